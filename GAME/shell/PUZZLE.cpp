// The main screen's flow: construction, the frame's update, starting and
// leaving a puzzle, the player's preferences and the button callbacks.
#include "shell/PUZZLE.h"

#include <algorithm>
#include <cstdio>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "shell/FAQ_SCREEN.h"
#include "shell/FRAME.h"
#include "puzzle/FLUING_FRAME.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "ui/JBUTTONMAP4.h"
#include "puzzle/GAMETOOLS.h"
#include "shell/GREETING_PLATE.h"
#include "app/Globals.h"
#include "ui/JBUTTON.h"
#include "ui/JMOUSEB.h"
#include "shell/JDIALOGWIN.h"
#include "render/JSPRITE.h"
#include "shell/LIDER_BOARD.h"
#include "render/PARTIC.h"
#include "shell/PLAY_PANEL.h"
#include "shell/PROFILE.h"
#include "shell/PUZZLE_BOOK.h"
#include "shell/PUZZLE_FAKE.h"
#include "shell/PUZZLE_IMG_HCANGE_SCREEN.h"
#include "shell/PUZZLE_OPTIONS_GAME.h"
#include "shell/PUZZLE_SETTINGS.h"
#include "shell/SettingsValues.h"
#include "puzzle/PUZZLE_PIECES.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "shell/PUZZLE_QUIT_QUEST.h"
#include "shell/PUZZLE_RECOVER_QUEST.h"
#include "shell/PUZZLE_SAVE_QUEST.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "shell/PUZZLE_SAVEPANEL.h"
#include "config/PackSelection.h"
#include "shell/PhotoWorker.h"
#include "config/Resources.h"
#include "shell/SCORE_BOARD.h"
#include "platform/ST_A.h"
#include "shell/TROFEI_PANEL.h"
#include "shell/Resolutions.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

constexpr int kCtrl = 0x11, kKeyQ = 0x51, kEnter = 0x0D, kEscape = 0x1B, kF1 = 0x70;

// Seconds of the steady clock, for the autosave's rule.
double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

PUZZLE::PUZZLE(const GameContext& ctx) : ctx(ctx) {
    ZEM::TestLog("main-screen");
    FindOwnPictures();
    profile = std::make_unique<PROFILE>(ctx, ctx.assets.big);
    SetVolume(profile->GetSettings()->soundVolume);
    SetVolumeMelody(profile->GetSettings()->musicVolume);

    page = 1;
    haveSaves = false;
    screenWidth = ctx.app.GetScreenWidth();
    screenHeight = ctx.app.GetScreenHeight();
    MakeMenuButtons();

    LoadFramesList();
    book = std::make_unique<PUZZLE_BOOK>(ctx); // selects its own packs
    {
        PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        JST::iPOINT mid = *ctx.app.middle;
        background = std::make_unique<JSPRITE>(ctx.config.chMAIN_MENU_LENOLIUM, 0);
        background->SetSizePix(2 * mid.x, 2 * mid.y);
        background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        background->StreckenTexelz();
        background->SetPos(mid.x, mid.y);
        border = std::make_unique<JSPRITE>(ctx.config.chMAIN_MENU_BORDER, 0);
        border->SetHotSpot(0, 0);
        border->SetSize(0.5f, 2.1f);
        border->SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
    }

    ActivateButton(1);
    board = nullptr;
    imageOptions = nullptr;
    state = kMenu;
    LoadSaves();

    {
        PackSelection pack(ctx.config.C_NAME_PACK_EFFECTS, ctx.config.C_PAS_EFFECTS);
        snowCursor = std::make_unique<ZEM::PARTIC>(ctx.config.chPARTIC_SNOW_CURSOR, ZEM::JENUM::IMG_PNG, 40);
        snowCursor->SetType(ZEM::JP_SPARKS);
        blowCursor = std::make_unique<ZEM::PARTIC>(ctx.config.chPARTIC_BLOW_CURSOR, ZEM::JENUM::IMG_PNG, 0);
        blowCursor->SetType(ZEM::JP_RING);
        blowCursor->model.life = 1.0f;
    }
    {
        PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        leftCorner = std::make_unique<JSPRITE>(ctx.config.chMAIN_MENU_LEFT_CORNER, 0);
        leftCorner->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_LEFT);
        rightCorner = std::make_unique<JSPRITE>(ctx.config.chMAIN_MENU_RIGHT_CORNER, 0);
        rightCorner->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_RIGHT);
    }

    dataDir = "DATA/puzzles/";
    dataDir += "low/";
    resolution = 480000;
    // Closes with OK on the first frame, which so applies the player's settings.
    settingsDialog = std::make_unique<PUZZLE_FAKE>();
    snowCursor->Feuer();
    Reset(ctx.app.screenRes);
    CheckScoreBoard();
    StartOwnPictures();
}

void PUZZLE::MakeMenuButtons() {
    PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
    changePlayer = std::make_unique<JSPRITE>(ctx.config.chCHANGE_PLAYER, 0);
    changePlayer->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    upPanel = std::make_unique<JBUTTON>(ctx.config.chMAIN_MENU_UP_PANELKA);
    upPanel->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    greetingPlate = std::make_unique<GREETING_PLATE>(upPanel.get(), changePlayer.get());
    menuPanel = std::make_unique<JSPRITE>(ctx.config.chMAIN_MENU_DWN_PANELKA, 0);
    menuPanel->CompressTexture();
    menuPanel->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    auto Make = [this](const char* image, const char* caption, void (*action)()) {
        auto b = std::make_unique<BUTTONACT>(image, action);
        b->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        b->tip = caption ? caption : "";
        b->tipFont = ctx.assets.comix;
        b->tipBackColor = static_cast<uint32_t>(ctx.config.PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
        b->tipBorderColor = static_cast<uint32_t>(ctx.config.PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
        b->SetOver(ctx.assets.eButtonOver);
        return b;
    };
    trophiesButton = Make(ctx.config.chBUTTONTROP, ctx.config.chTEXT_DWNPANELKA_TROFEI, nullptr);
    topButton = Make(ctx.config.chMAIN_MENU_DWN_PANELKA_TOP, ctx.config.chTEXT_DWNPANELKA_TOP, nullptr);
    scoresButton = Make(ctx.config.chMAIN_MENU_DWN_PANELKA_SCORE, ctx.config.chTEXT_DWNPANELKA_SCORS, nullptr);
    playButton = Make(ctx.config.chMAIN_MENU_DWN_PANELKA_PLAY, ctx.config.chTEXT_DWNPANELKA_PLAY, StartPuz);
    changeButton = Make(ctx.config.chMAIN_MENU_DWN_PANELKA_CUT, ctx.config.chTEXT_DWNPANELKA_CHANGE, SetPuzzleOptions);
    optionsButton = Make(ctx.config.chMAIN_MENU_DWN_PANELKA_OPTIONS, ctx.config.chTEXT_DWNPANELKA_OPTIONS, nullptr);
    exitButton = Make(ctx.config.chMAIN_MENU_DWN_PANELKA_EXIT, ctx.config.chTEXT_DWNPANELKA_EXIT, Quit);
}

PUZZLE::~PUZZLE() = default;

// ---------------------------------------------------------------- the frame

int PUZZLE::Update(float dt) {
    // The board's particles die away whatever is shown over it.
    if (board) board->UpdateEmitters(dt);
    // Once per press of the pair, whichever key came last.
    const bool ctrlQ = ctx.input.IsKeyDown(kCtrl) && ctx.input.IsKeyDown(kKeyQ) &&
                       (ctx.input.Key(kCtrl) == 1 || ctx.input.Key(kKeyQ) == 1);
    if (ctrlQ) GoodCloseGame();
    if (UpdateCursorEffects(dt)) return 0;
    // Photos are taken in once the first frame has applied the settings.
    if (!settingsDialog) UpdateOwnPictures();
    // A notice waits for its OK before anything else moves.
    if (notice) {
        if (notice->Update(dt) != 0) {
            notice.reset();
        }
        return 0;
    }
    if (settingsDialog) {
        UpdateSettingsDialog(dt);
        return 0;
    }
    const PROFILE::ManagerResult r = profile->Update(dt);
    if (r == PROFILE::ManagerResult::Busy) return 0;
    if (r == PROFILE::ManagerResult::PlayerChanged) {
        ReloadSaves();
        SetPrefences();
        OfferRecovery();
    }
    if (UpdateHelp(dt)) return 0;
    if (quitQuestion) {
        UpdateQuitQuestion(dt);
        return 0;
    }
    if (recoverQuestion) {
        UpdateRecoverQuestion(dt);
        return 0;
    }
    if (UpdateRecordDialogs(dt)) return 0;
    if (state == kPlaying) {
        UpdatePlaying(dt);
        return 0;
    }
    if (state == kImageOptions) {
        UpdateImageOptions(dt);
        return 0;
    }
    UpdateMenu(dt);
    return 0;
}

bool PUZZLE::UpdateCursorEffects(float dt) {
    int mx = ctx.input.GetMouseX(), my = ctx.input.GetMouseY();
    bool magnifier = board && board->magnifierOn;
    if (ctx.input.Lkm() == 1) {
        blowCursor->ShootAt(30, mx, my);
        if (magnifier) {
            board->SetMagnifer();
            if (playPanel) playPanel->DropButton(PLAY_PANEL::kMagnifier);
            ZEM::TestLog("tool", "name=magnifier state=off");
            return true;
        }
    }
    if (ctx.input.Rkm() == 1 && magnifier) {
        board->SetMagnifer();
        if (playPanel) playPanel->DropButton(PLAY_PANEL::kMagnifier);
        ZEM::TestLog("tool", "name=magnifier state=off");
        return true;
    }
    snowCursor->SetPos(static_cast<float>(mx + 16), static_cast<float>(my + 24));
    // Snow falls from a moving pointer: once it rests, the last flakes fall
    // and the screen (and the machine) rest too. A pointer carrying a piece
    // lets the piece be seen: no snow under it.
    constexpr float kSnowAfterRest = 1.0f;
    if (ctx.input.Lkm() > 0) {
        snowX = mx, snowY = my;
        snowCursor->Stoppen();
    } else if (mx != snowX || my != snowY) {
        snowX = mx, snowY = my;
        snowRest = 0.0f;
        snowCursor->emitting = true;
    } else if ((snowRest += dt) > kSnowAfterRest) {
        snowCursor->Stoppen();
    }
    snowCursor->Update(dt);
    blowCursor->Update(dt);
    return false;
}

void PUZZLE::UpdateGameOptions(float dt) {
    switch (gameOptions->Update(dt)) {
    case PUZZLE_OPTIONS_GAME::COLOR_CHANGED:
        if (board) board->SetColored(gameOptions->GetColor());
        break;
    case PUZZLE_OPTIONS_GAME::CURSOR_CHANGED: ChooseCursor(gameOptions->GetCursorState()); break;
    case PUZZLE_OPTIONS_GAME::MUSIC_CHANGED: SetVolumeMelody(gameOptions->GetMusicVolume()); break;
    case PUZZLE_OPTIONS_GAME::SOUND_CHANGED: SetVolume(gameOptions->GetSoundVolume()); break;
    case PUZZLE_OPTIONS_GAME::OK:
    case PUZZLE_OPTIONS_GAME::CANCELLED:
        SetPrefences();
        if (board) board->SetColored(profile->GetSettings()->color);
        LevelOptOnOff();
        break;
    case PUZZLE_OPTIONS_GAME::HELP:
        // As F1 does; the help waits for no open dialog, so this one closes as Cancel.
        SetPrefences();
        if (board) board->SetColored(profile->GetSettings()->color);
        LevelOptOnOff();
        if (board) ShowHelpOnRequest(board->rotationAllowed ? FAQ_SCREEN::kRotation : FAQ_SCREEN::kNoRotation);
        break;
    default: break;
    }
}

void PUZZLE::UpdateSettingsDialog(float dt) {
    int r = settingsDialog->Update(dt);
    auto* settings = dynamic_cast<PUZZLE_SETTINGS*>(settingsDialog.get());
    switch (r) {
    case PUZZLE_SETTINGS::OK:
    case PUZZLE_SETTINGS::CANCELLED:
        SetPrefences();
        SettingsOff();
        break;
    case PUZZLE_SETTINGS::CURSOR_CHANGED:
        if (settings) ChooseCursor(settings->GetCursorState());
        break;
    case PUZZLE_SETTINGS::MUSIC_CHANGED:
        if (settings) SetVolumeMelody(settings->GetMusicVolume());
        break;
    case PUZZLE_SETTINGS::SOUND_CHANGED:
        if (settings) SetVolume(settings->GetSoundVolume());
        break;
    case PUZZLE_SETTINGS::APPLY_MODE:
        // The new (or restored) mode is shown at once but written to
        // game.xml only once the player confirms it.
        SetPrefences(false);
        if (auto* again = dynamic_cast<PUZZLE_SETTINGS*>(settingsDialog.get()))
            again->Update(PUZZLE_SETTINGS::RELAYOUT, dt);
        break;
    case PUZZLE_SETTINGS::MODE_CONFIRMED:
        profile->SaveSettings();
        break;
    default:
        break;
    }
}

// The first open one of the leaderboard, the completed-puzzles board and the
// trophy panel takes the frame; closing it closes it for good.
bool PUZZLE::UpdateRecordDialogs(float dt) {
    if (leaders) {
        if (leaders->Update(dt) == -1) OnOffLiders();
        return true;
    }
    if (scores) {
        if (scores->Update(dt) == -1) OnOffScores();
        return true;
    }
    if (trophies) {
        if (trophies->Update(dt) == -1) OnOffTrofeis();
        return true;
    }
    return false;
}

bool PUZZLE::UpdateHelp(float dt) {
    // The help waits (its clock stopped) while the player answers a question
    // or sets options: it must not come up over them and take their clicks.
    if (!help || quitQuestion || saveQuestion || gameOptions) return false;
    if (help->Update(dt)) {
        if (board) board->input.helpPageClosed = true;
        ZEM::TestLog("help-closed");
        const bool pocketNext = helpOnRequest && help->kind != FAQ_SCREEN::kPocket;
        help.reset();
        helpOnRequest = false;
        // Help asked for with F1 goes on to the pocket's page.
        if (pocketNext) ShowHelpOnRequest(FAQ_SCREEN::kPocket);
        return true;
    }
    return help->visible;
}

void PUZZLE::UpdateQuitQuestion(float dt) {
    int r = quitQuestion->Update(dt);
    if (r == 0) return;
    quitQuestion.reset();
    ZEM::TestLog("quit-answer", "answer=%s", r == 1 ? "yes" : "no");
    if (r != 1) return;
    ZEM::Log(ZEM::LogLevel::Debug, "Puzzle quit +1\n");
    profile->SaveSettings();
    if (state == kPlaying && board) {
        // Any join is work worth keeping, scored or not.
        if (board->points != 0 || board->joins != 0) {
            PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
            saveQuestion = std::make_unique<PUZZLE_SAVE_QUEST>(ctx);
            ZEM::TestLog("save-question", "ok=%d,%d", static_cast<int>(saveQuestion->okButton->position.x),
                        static_cast<int>(saveQuestion->okButton->position.y));
            return;
        }
        LeaveBoard();
    } else if (state == kMenu) {
        ctx.app.Off();
    }
}

void PUZZLE::UpdatePlaying(float dt) {
    if (!board) {
        state = kMenu;
        return;
    }
    if (saveQuestion) {
        UpdateSaveQuestion(dt);
        return;
    }
    if (gameOptions) {
        UpdateGameOptions(dt);
        return;
    }
    if (ctx.input.Key(kF1) == 1) {
        ShowHelpOnRequest(board->rotationAllowed ? FAQ_SCREEN::kRotation : FAQ_SCREEN::kNoRotation);
        return;
    }
    // The board goes on every frame (the cut, the pieces' flight), whatever
    // the panel reports; only a press on a panel button is the panel's.
    // While the keyboard highlights a piece, Escape lets go of it (the
    // board sees to that); only an Escape without one leaves the board.
    const bool escapeForBoard = board->input.KeysTakeEscape() && ctx.input.Key(kEscape) == 1;
    if (playPanel && !escapeForBoard) {
        const int code = playPanel->Update(dt);
        if (code > 0) RunTool(code);
        if (state != kPlaying || !board) return;
        board->input.pressesBlocked = playPanel->MouseOnButton();
    }
    const int code = UpdateBoard(dt);
    ReactToBoardEvents();
    ReactToBoard(code);
    KeepAutosave();
    if (board && board->points != loggedPoints) {
        loggedPoints = board->points;
        ZEM::TestLog("score", "points=%d joins=%d", static_cast<int>(board->points), static_cast<int>(board->joins));
    }
    if (!startReported && board && !board->pieces.empty()) {
        startReported = true;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startClock);
        // A point inside the top piece where it will land (for watching
        // tools): the middle of its outline laid at its destination.
        const PUZZLE_PIECES* top = board->pieces.front();
        const int dx = top->destination.x, dy = top->destination.y;
        const int span = top->cell.x + top->cell.y;
        long sumX = 0, sumY = 0, count = 0;
        for (int y0 = dy - span; y0 <= dy + span; y0 += 4)
            for (int x0 = dx - span; x0 <= dx + span; x0 += 4)
                if (GAMETOOLS::InsideObj(top->outline, dx, dy, x0, y0)) {
                    sumX += x0;
                    sumY += y0;
                    ++count;
                }
        const int bx = count ? static_cast<int>(sumX / count) : dx, by = count ? static_cast<int>(sumY / count) : dy;
        const JST::iPOINT seen = board->ScreenPoint(JST::fPOINT(static_cast<float>(bx), static_cast<float>(by)));
        const int x = seen.x, y = seen.y;
        ZEM::TestLog("puzzle-cut", "ms=%d pieces=%d top=%d,%d", static_cast<int>(ms.count()),
                    static_cast<int>(board->pieces.size()), x, y);
    }
}

void PUZZLE::UpdateSaveQuestion(float dt) {
    int r = saveQuestion->Update(dt);
    if (r == 0) return;
    saveQuestion.reset();
    ZEM::TestLog("save-answer", "answer=%s", r == 1 ? "yes" : "no");
    if (r == 1) {
        // A save that fails keeps the board open, and the player is told.
        if (board->joins != 0 && !SavePuzzleForLater()) return;
        LeaveBoard();
        ReloadSaves();
    } else {
        profile->SaveSettings();
        LeaveBoard();
    }
}

void PUZZLE::RunTool(int code) {
    board->HelpOff();
    auto Show = [this](int button, bool on) {
        if (on)
            playPanel->PushButton(button);
        else
            playPanel->DropButton(button);
    };
    auto Say = [](const char* tool, bool on) { ZEM::TestLog("tool", "name=%s state=%s", tool, on ? "on" : "off"); };
    switch (code) {
    case PLAY_PANEL::kFrame: {
        const bool on = board->bShowFrame();
        Show(code, on);
        Say("frame", on);
        break;
    }
    case PLAY_PANEL::kExit: OnPuzzleExit(); break;
    case PLAY_PANEL::kBorder: {
        const bool on = board->SetBorder();
        Show(code, on);
        Say("border", on);
        break;
    }
    case PLAY_PANEL::kHint: {
        const bool on = board->Help();
        Show(code, on);
        if (on)
            ZEM::TestLog("tool", "name=hint state=on a=%d,%d b=%d,%d", board->hintA.x, board->hintA.y, board->hintB.x,
                        board->hintB.y);
        else
            Say("hint", false);
        break;
    }
    case PLAY_PANEL::kPreview:
        if (board->bShowLitleFrame()) {
            playPanel->PushButton(code);
            board->input.selecting = false;
            if (board->flyFrame)
                ZEM::TestLog("tool", "name=preview state=on close=%d,%d",
                            static_cast<int>(board->flyFrame->closeButton->position.x),
                            static_cast<int>(board->flyFrame->closeButton->position.y));
        } else {
            playPanel->DropButton(code);
            Say("preview", false);
        }
        break;
    case PLAY_PANEL::kSort:
        board->Sort();
        ZEM::TestLog("pieces-sorted");
        break;
    case PLAY_PANEL::kMagnifier: {
        const bool on = board->SetMagnifer();
        Show(code, on);
        Say("magnifier", on);
        break;
    }
    case PLAY_PANEL::kSettings: LevelOptOnOff(); break;
    default: break;
    }
}

int PUZZLE::UpdateBoard(float dt) {
    // A save from another screen size: the board waits for the answer; the
    // question's cancel leaves the board.
    if (resolutionQuestion) {
        const int r = resolutionQuestion->Update(dt);
        if (r != 1 && r != -1) return PUZZLE_PIECES_SYSTEM::kNothing;
        resolutionQuestion.reset();
        board->waitsForAnswer = false;
        return r == -1 ? PUZZLE_PIECES_SYSTEM::kBackToMenu : PUZZLE_PIECES_SYSTEM::kNothing;
    }
    int code = board->Update(dt);
    // The win dialog waits for its OK; then the board is left.
    if (code == PUZZLE_PIECES_SYSTEM::kAssembled && winDialog && board->finale == -2 &&
        winDialog->Update(dt) == -1)
        code = PUZZLE_PIECES_SYSTEM::kBackToMenu;
    return code;
}

void PUZZLE::ReactToBoardEvents() {
    if (!board) return;
    for (BoardEvent e : board->TakeEvents()) {
        if (e == BoardEvent::Finished && board->result) {
            winDialog = MakeWinDialog(ctx, *board->result, board->smallImageName);
        } else if (e == BoardEvent::BorderFinished) {
            // The border-only view has ended: its button comes up.
            if (playPanel) playPanel->DropButton(PLAY_PANEL::kBorder);
        } else if (e == BoardEvent::OtherScreenSize) {
            resolutionQuestion = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>(ctx);
            const BUTTONACT& ok = *resolutionQuestion->okButton;
            const BUTTONACT& cancel = *resolutionQuestion->cancelButton;
            ZEM::TestLog("screen-size-question", "ok=%d,%d cancel=%d,%d", static_cast<int>(ok.position.x),
                         static_cast<int>(ok.position.y), static_cast<int>(cancel.position.x),
                         static_cast<int>(cancel.position.y));
        }
    }
}

void PUZZLE::ReactToBoard(int code) {
    switch (code) {
    case PUZZLE_PIECES_SYSTEM::kAssembled:
        // The save goes only once the completion is recorded (SaveComplitePuzzle).
        if (playPanel) playPanel->Deactivate();
        break;
    case PUZZLE_PIECES_SYSTEM::kCompleted: SaveComplitePuzzle(); break;
    case PUZZLE_PIECES_SYSTEM::kBackToMenu:
        LeaveBoard();
        ReloadSaves();
        CheckScoreBoard();
        // A finished save may have been the last: the book is back on a
        // picture page, where pictures can be cut anew.
        changeButton->Activate(page != kSavesPage && !groups.empty());
        break;
    case PUZZLE_PIECES_SYSTEM::kMagnifierOff:
        if (playPanel) playPanel->DropButton(PLAY_PANEL::kMagnifier);
        ZEM::TestLog("tool", "name=magnifier state=off");
        break;
    case PUZZLE_PIECES_SYSTEM::kFlyFrameOff:
        if (playPanel) playPanel->DropButton(PLAY_PANEL::kPreview);
        ZEM::TestLog("tool", "name=preview state=off");
        break;
    case PUZZLE_PIECES_SYSTEM::kHintOff:
        if (playPanel) playPanel->DropButton(PLAY_PANEL::kHint);
        break;
    case PUZZLE_PIECES_SYSTEM::kSecondHelpPage: OnOffFAQ(2); break;
    default: break;
    }
}

void PUZZLE::UpdateImageOptions(float dt) {
    if (!imageOptions || !board) {
        CloseImageOptions();
        return;
    }
    switch (imageOptions->Update(dt)) {
    case PUZZLE_IMG_HCANGE_SCREEN::kChanged:
        board->SetOptions(imageOptions->GetCount(), static_cast<float>(imageOptions->GetDistort()) / 100.0f,
                          imageOptions->GetRotAccept(), 0);
        board->DrawGrid(0xFFFFFFFFu, 1, 0);
        ZEM::TestLog("image-options-count", "count=%d cols=%d rows=%d", imageOptions->GetCount(), static_cast<int>(board->cols),
                    static_cast<int>(board->rows));
        break;
    case PUZZLE_IMG_HCANGE_SCREEN::kAccept:
        // The puzzle keeps the size a puzzle started from the book has: the
        // preview was fitted into the room above the options panel.
        board->SetSize(1.0f, 1.0f);
        board->Reset(static_cast<int>(0.7f * static_cast<float>(screenWidth)));
        imageOptions.reset();
        startClock = std::chrono::steady_clock::now();
        board->state = PUZZLE_PIECES_SYSTEM::kToCut;
        state = kPlaying;
        startReported = false;
        loggedPoints = 0;
        InitPlayPanel();
    KeepPanelClear();
        OnOffFAQ(1);
        break;
    case PUZZLE_IMG_HCANGE_SCREEN::kBack:
        CloseImageOptions();
        break;
    default:
        break;
    }
}

void PUZZLE::CloseImageOptions() {
    imageOptions.reset();
    if (board) {
        board->Exit();
        board.reset();
    }
    state = kMenu;
}

void PUZZLE::UpdateMenu(float dt) {
    // The delete question of the saves page waits for its answer.
    if (savePanel && savePanel->Asking()) {
        if (savePanel->Update(dt) == -1) ReloadSaves();
        return;
    }
    if (UpdateOwnDelete(dt)) return;
    if (greetingPlate->Update()) {
        ctx.assets.eButton->Render(0);
        profile->SaveSettings();
        profile->AddProfile();
    }
    playButton->Update(dt);
    if (state != kMenu) return;
    if (scoresButton->Update(dt) && scoresButton->active) {
        ctx.assets.eButton->Render(0);
        OnOffScores();
    }
    if (changeButton->active) changeButton->Update(dt);
    if (state != kMenu) return;
    if (topButton->Update(dt) && topButton->active) {
        ctx.assets.eButton->Render(0);
        OnOffLiders();
    }
    if (trophiesButton->Update(dt) && trophiesButton->active) {
        ctx.assets.eButton->Render(0);
        OnOffTrofeis();
    }
    if (optionsButton->Update(dt) && optionsButton->active) {
        ctx.assets.eButton->Render(0);
        SetMainOptions();
    }
    exitButton->Update(dt);
    if (quitQuestion) return;
    if (ctx.input.Key(kEscape) == 1) {
        OnPuzzleExit();
        return;
    }
    if (ctx.input.Key(kEnter) == 1) {
        StartNow();
        return;
    }

    book->Update(dt);
    if (haveSaves && page == kSavesPage && savePanel) {
        const int r = savePanel->Update(dt);
        if (r == -1) ReloadSaves();
        if (r == PUZZLE_SAVEPANEL::kResume) {
            StartNow();
            return;
        }
    }
    // The saved puzzles' page comes with the save panel.
    if (!groups.empty() && page >= 1 && page <= PUZZLE_PACK_COUNT) {
        if (groups[static_cast<size_t>(page - 1)]->Update(dt) == 999) StartNow();
    }
}

// ---------------------------------------------------------------- starting and leaving

void PUZZLE::ActivateButton(int newPage) {
    ctx.assets.eButton->Render(0);
    book->DropButton(newPage);
    changeButton->Activate(!groups.empty());
    if (newPage == kSavesPage && !haveSaves) return;
    if (page != newPage) ZEM::TestLog("book-page", "page=%d", newPage);
    page = newPage;
    // Saved puzzles cannot be cut again.
    if (page == kSavesPage) changeButton->Activate(false);
}

FRAME* PUZZLE::SelectedFrame() {
    if (page < 1 || page > PUZZLE_PACK_COUNT || static_cast<size_t>(page) > groups.size()) return nullptr;
    currentGroup = groups[static_cast<size_t>(page - 1)];
    if (currentGroup->frames.empty()) return nullptr;
    // A selection past the last picture (a category of one) takes the last.
    int last = static_cast<int>(currentGroup->frames.size()) - 1;
    if (currentGroup->selected < 0) currentGroup->selected = 0;
    if (currentGroup->selected > last) currentGroup->selected = last;
    return currentGroup->frames[static_cast<size_t>(currentGroup->selected)].get();
}

void PUZZLE::StartNow() {
    ZEM::Log(ZEM::LogLevel::Debug, "PUZZLE::StartNow()\n");
    startClock = std::chrono::steady_clock::now();
    ctx.assets.eButtonPlay->Render(0);
    // Saves resume even without picture categories.
    if (page == kSavesPage) {
        StartSaved();
        return;
    }
    if (groups.empty()) return;
    FRAME* frame = SelectedFrame();
    if (!frame) return;
    imagePath = frame->picturePath;
    ZEM::TestLog("picture-started", "file=%s", imagePath.c_str());
    LeaveBoard();
    board = std::make_unique<PUZZLE_PIECES_SYSTEM>(ctx);
    {
        // An own picture names its stored file, which the board finds in the store.
        const bool own = !frame->ownId.empty();
        PackSelection pack(own ? OWN_PICTURES::kPackName : ctx.config.C_NAME_PACK_IMAGE_SMAL,
                           own ? "" : ctx.config.C_PAS_IMAGE_SMAL);
        board->Init(imagePath.c_str(), frame->minCount, static_cast<int>(0.7f * static_cast<float>(screenWidth)),
                    profile->GetSettings(), frame->rotation, 1.0f, 0);
    }
    board->SetSmImg(frame->thumbPath.c_str());
    board->state = PUZZLE_PIECES_SYSTEM::kToCut;
    board->SetColored(profile->GetSettings()->color);
    state = kPlaying;
    startReported = false;
    loggedPoints = 0;
    InitPlayPanel();
    KeepPanelClear();
    OnOffFAQ(1);
}

void PUZZLE::StartSaved() {
    FRAME* save = haveSaves && savePanel ? savePanel->Selected() : nullptr;
    if (save) ResumeSave(save);
}

bool PUZZLE::ResumeSave(FRAME* save) {
    LeaveBoard();
    board = std::make_unique<PUZZLE_PIECES_SYSTEM>(ctx);
    if (board->LoadPuzzleState(save->saveFile.c_str(), profile->GetSettings(), resolution) !=
        PUZZLE_PIECES_SYSTEM::kStateOk) {
        // The file stays as it is; the page shows it as damaged. A save whose
        // own picture was taken out of the book stays as it was: the
        // picture's file put back brings it back.
        const bool gone = board->pictureMissing && OWN_PICTURES::IsStoredName(board->imageName);
        LeaveBoard();
        if (gone) {
            ShowNotice(ctx.config.chTEXT_PHOTO_MISSING);
            return false;
        }
        savePanel->MarkDamaged(save);
        ShowNotice(ctx.config.chTEXT_SAVE_DAMAGED);
        return false;
    }
    ReactToBoardEvents();
    board->state = PUZZLE_PIECES_SYSTEM::kPlaying;
    board->Reset(0);
    board->SetColored(profile->GetSettings()->color);
    state = kPlaying;
    startReported = false;
    loggedPoints = 0;
    InitPlayPanel();
    KeepPanelClear();
    // Resumed from the autosave, the puzzle's fate is again the player's.
    if (AUTOSAVE::IsAutosave(save->saveFile)) BeginAutosave(true);
    ZEM::TestLog("save-resumed", "file=%s", save->saveFile.c_str());
    return true;
}

void PUZZLE::LeaveBoard() {
    // The help and the tools belong to the board and go with it.
    help.reset();
    helpOnRequest = false;
    playPanel.reset();
    // The player's choice is made: saved, left or finished. A finished
    // puzzle whose record is not on disk yet keeps its autosave meanwhile.
    if (profile->PendingCompletions() == 0) EndAutosave();
    autosavePath.clear();
    autosaveOff = false;
    winDialog.reset();
    resolutionQuestion.reset();
    if (board) {
        board->Exit();
        board.reset();
    }
    if (state == kPlaying) {
        state = kMenu;
        ctx.input.DropMouse();
        ZEM::TestLog("back-to-menu");
        // The book opens again: files put into the pictures folder meanwhile come in.
        if (photos) photos->Scan();
    }
}

void PUZZLE::SetPzlOpt() {
    ctx.assets.eButton->Render(0);
    if (page == kSavesPage || groups.empty()) return;
    // Never the options state without a picture to show.
    FRAME* frame = SelectedFrame();
    if (!frame) return;
    imagePath = frame->picturePath;
    ZEM::TestLog("picture-started", "file=%s", imagePath.c_str());
    LeaveBoard();
    imageOptions.reset();
    // The frame's bottom rail is the left half of its image, turned.
    imageOptions = std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>(ctx, border->GetMyTexWidth(ZEM::JENUM::POT_IMAGE) / 2);
    board = std::make_unique<PUZZLE_PIECES_SYSTEM>(ctx);
    {
        const bool own = !frame->ownId.empty();
        PackSelection pack(own ? OWN_PICTURES::kPackName : ctx.config.C_NAME_PACK_IMAGE_SMAL,
                           own ? "" : ctx.config.C_PAS_IMAGE_SMAL);
        board->Init(imagePath.c_str(), PUZZLE_IMG_HCANGE_SCREEN::kMinCount, screenHeight - imageOptions->GetWidth(),
                    profile->GetSettings(), imageOptions->GetRotAccept(), 0.0f, 0);
    }
    board->SetSmImg(frame->thumbPath.c_str());
    // As many pieces as the picture's sharp copy allows.
    imageOptions->SetMostCount(board->MostSideCount());
    board->state = PUZZLE_PIECES_SYSTEM::kWait2;
    board->ShowPreview(screenHeight - imageOptions->GetWidth());
    board->DrawGrid(0xFFFFFFFFu, 1, 0);
    board->SetColored(profile->GetSettings()->color);
    state = kImageOptions;
}

// ---------------------------------------------------------------- help and closing

void PUZZLE::KeepPanelClear() {
    if (!board || !playPanel) return;
    // The panel, and above it the room its buttons rise into.
    const int w = playPanel->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    const int h = playPanel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    const int rise = playPanel->hintButton ? playPanel->hintButton->frameSize.y : 0;
    const int x = static_cast<int>(playPanel->position.x), y = static_cast<int>(playPanel->position.y);
    board->coveredAreas = {SCATTER_RECT{x - w / 2, y - std::max(h / 2, rise), x + w / 2, screenHeight}};
}

void PUZZLE::ShowHelpOnRequest(int kind) {
    if (state != kPlaying || !board) return;
    help.reset();
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    help = std::make_unique<FAQ_SCREEN>(ctx, kind);
    // Shown at once, not after the first puzzle's delay.
    help->timer = 3.01f;
    helpOnRequest = true;
    ZEM::TestLog("help", "kind=%d request=yes", kind);
}

void PUZZLE::OnCloseRequest(bool sessionEnds) {
    if (state != kPlaying || !board) {
        ZEM::TestLog("close-request", "action=leave");
        ctx.app.Off();
        return;
    }
    // Put together, its show still on: the completion is recorded now, as
    // the show's end would, and nothing is left to ask about.
    if (board->unitsLeft < 2 && !board->completionSaved) {
        ZEM::TestLog("close-request", "action=record");
        SaveComplitePuzzle();
        std::fflush(stdout);
        ctx.app.Off();
        return;
    }
    // The first request asks, as Escape does; the player may still stay.
    if (!sessionEnds && !quitQuestion && !saveQuestion) {
        ZEM::TestLog("close-request", "action=ask");
        OnPuzzleExit();
        return;
    }
    // Asked again, or the session ends: keep the puzzle as the question's
    // "yes" would, and leave.
    ZEM::TestLog("close-request", "action=save");
    if (GameInProgress() && !SavePuzzleForLater()) {
        ZEM::TestLog("close-request", "action=save-failed");
        // The player is told and stays, unless the session is ending anyway:
        // then the autosave keeps the puzzle, up to this moment.
        if (!sessionEnds) return;
        if (!autosavePath.empty()) {
            if (!autosave) autosave = std::make_unique<AUTOSAVE>();
            autosave->Write(autosavePath, board->Snapshot(resolution));
            autosave->Settle();
        }
        autosavePath.clear();
    }
    EndAutosave();
    std::fflush(stdout);
    ctx.app.Off();
}

// ---------------------------------------------------------------- preferences

void PUZZLE::ChooseCursor(bool own) {
    ctx.app.ShowCursor(!own);
    if (ctx.assets.Mouse) ctx.assets.Mouse->SetColor(own ? static_cast<int>(0xFFFFFFFFu) : 0);
}

void PUZZLE::SetPrefences(bool writeConfig) {
    PUZZLE_PLAYER_PROFILE* s = profile->GetSettings();
    if (state != kPlaying) {
        int w = 0, h = 0;
        if (s->resolution == kDesktopResolution)
            ctx.app.ChangeResolution(ctx.app.systemResolution.x, ctx.app.systemResolution.y, s->fullScreen);
        else if (ResolutionSize(s->resolution, w, h))
            ctx.app.ChangeResolution(w, h, s->fullScreen);
        else
            ctx.app.ChangeResolution(ctx.app.resX, ctx.app.resY, ctx.app.FullScreen);
    }
    ChooseCursor(s->ownCursor);
    s->soundVolume = ClampVolume(s->soundVolume);
    s->musicVolume = ClampVolume(s->musicVolume);
    SetVolume(s->soundVolume);
    SetVolumeMelody(s->musicVolume);
    Reset(s->resolution);
    if (writeConfig) profile->SaveSettings();
    CheckScoreBoard();
    ActivateButton(1);
}

void PUZZLE::SettingsOff() {
    const bool first = !settingsClosedOnce;
    if (first) {
        settingsClosedOnce = true;
        SetPrefences();
    }
    ctx.assets.eButton->Render(0);
    settingsDialog.reset();
    // The menu is ready: a puzzle an unclean end interrupted is offered.
    if (first) OfferRecovery();
}

// ---------------------------------------------------------------- autosave

void PUZZLE::KeepAutosave() {
    if (!board || state != kPlaying || board->state != PUZZLE_PIECES_SYSTEM::kPlaying) return;
    // A finished puzzle is the record's business, not the autosave's.
    if (board->unitsLeft < 2 || board->result || board->finale != -1 || board->completionSaved) return;
    const double now = SecondsNow();
    if (autosaveOff) return;
    if (autosavePath.empty()) {
        BeginAutosave(false);
        return;
    }
    if (board->joins != autosaveJoins) {
        autosaveJoins = board->joins;
        autosaveRule.Joined();
    } else if (!autosaveRule.Pending()) {
        const uint64_t layout = board->LayoutFingerprint();
        if (layout != autosaveLayout) {
            autosaveLayout = layout;
            autosaveRule.Moved();
        }
    }
    if (!autosaveRule.Due(now)) return;
    if (!autosave) autosave = std::make_unique<AUTOSAVE>();
    autosave->Write(autosavePath, board->Snapshot(resolution));
    autosaveLayout = board->LayoutFingerprint();
    autosaveRule.Written(now);
}

void PUZZLE::BeginAutosave(bool resumedFromIt) {
    // The pieces lie ready: what the player does from here is kept. An
    // autosave left from before is another puzzle's: it is kept as a save.
    const std::string path = AUTOSAVE::PathIn(profile->GetPlayerDir());
    if (!autosave) autosave = std::make_unique<AUTOSAVE>();
    if (!resumedFromIt && !autosave->KeepAsSave(path, profile->GetPlayerDir(), MaxSaves())) {
        autosaveOff = true;
        return;
    }
    autosavePath = path;
    autosaveLayout = board->LayoutFingerprint();
    autosaveJoins = board->joins;
    autosaveRule.Begin(SecondsNow());
}

void PUZZLE::EndAutosave() {
    if (autosavePath.empty()) return;
    if (!autosave) autosave = std::make_unique<AUTOSAVE>();
    autosave->Remove(autosavePath);
    autosavePath.clear();
}

void PUZZLE::OfferRecovery() {
    if (state != kMenu || recoverQuestion || !savePanel) return;
    const std::string file = AUTOSAVE::PathIn(profile->GetPlayerDir());
    for (size_t i = 0; i < savePanel->frames.size(); ++i) {
        const FRAME* f = savePanel->frames[i].get();
        if (f->saveFile != file || savePanel->damaged[i]) continue;
        PackSelection gui(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
        recoverQuestion = std::make_unique<PUZZLE_RECOVER_QUEST>(ctx, f->thumbPath, file);
        ZEM::TestLog("recovery-offered", "file=%s ok=%d,%d cancel=%d,%d thumbnail=%d,%d", file.c_str(),
                    static_cast<int>(recoverQuestion->okButton->position.x),
                    static_cast<int>(recoverQuestion->okButton->position.y),
                    static_cast<int>(recoverQuestion->cancelButton->position.x),
                    static_cast<int>(recoverQuestion->cancelButton->position.y),
                    static_cast<int>(recoverQuestion->logo->position.x),
                    static_cast<int>(recoverQuestion->logo->position.y));
        return;
    }
}

void PUZZLE::UpdateRecoverQuestion(float dt) {
    const int r = recoverQuestion->Update(dt);
    if (r == 0) return;
    const std::string file = recoverQuestion->file;
    recoverQuestion.reset();
    if (r == 1) {
        ZEM::TestLog("recovery", "answer=continue");
        for (const auto& f : savePanel->frames)
            if (f->saveFile == file) {
                ResumeSave(f.get());
                return;
            }
        return;
    }
    if (r == PUZZLE_RECOVER_QUEST::kLater) {
        // Kept, and shown where it can be resumed or deleted later.
        ZEM::TestLog("recovery", "answer=later");
        ActivateButton(kSavesPage);
        return;
    }
    // Discarded: as a "no" to the save question would have.
    ZEM::TestLog("recovery", "answer=discard");
    autosavePath = file;
    EndAutosave();
    ReloadSaves();
}

void PUZZLE::SetVolume(float v) {
    for (ZEM::ST_A* s : ctx.assets.SoundEffects()) s->setVolume(v);
}

void PUZZLE::SetVolumeMelody(float v) {
    if (ctx.assets.eBack1) ctx.assets.eBack1->setVolume(v);
    if (ctx.assets.eBack2) ctx.assets.eBack2->setVolume(v);
}

// ---------------------------------------------------------------- callbacks

void StartPuz() {
    if (puzzle) puzzle->StartNow();
}

void SetPuzzleOptions() {
    if (puzzle) puzzle->SetPzlOpt();
}

void Quit() {
    if (!puzzle) return;
    puzzle->ctx.assets.eButton->Render(0);
    puzzle->OnPuzzleExit();
}

void ButtonPackClick(void* button) {
    if (puzzle && button) puzzle->ActivateButton(static_cast<BUTTONACT*>(button)->tag);
}

void SetP() {}

// A C callback of the application: it reaches the application and the main
// screen through the process-wide pointers.
void CloseRequested(bool sessionEnds) {
    // While loading, the main screen does not exist yet (or is being built).
    if (Game->loading != 0 || !puzzle) {
        Game->Off();
        return;
    }
    puzzle->OnCloseRequest(sessionEnds);
}

} // namespace GAME

// A C callback of the application, as CloseRequested.
void PuzzleReset() {
    if (puzzle) puzzle->Reset(Game->screenRes);
}
