// The main screen's dialogs: opening and closing them.
#include "shell/PUZZLE.h"

#include <cstdio>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "shell/FAQ_SCREEN.h"
#include "app/Globals.h"
#include "shell/PLAY_PANEL.h"
#include "shell/PROFILE.h"
#include "ui/JBUTTONMAP4.h"
#include "shell/PUZZLE_BOOK.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "shell/LIDER_BOARD.h"
#include "shell/PROGRESS_FILE.h"
#include "shell/PUZZLE_QUIT_QUEST.h"
#include "shell/PUZZLE_SAVEPANEL.h"
#include "shell/PUZZLE_OPTIONS_GAME.h"
#include "shell/PUZZLE_SETTINGS.h"
#include "config/Resources.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "shell/SCORE_BOARD.h"
#include "shell/TROFEI_PANEL.h"
#include "platform/iFile.h"
#include "app/TestLog.h"

namespace GAME {

void PUZZLE::OnPuzzleExit() {
    if (quitQuestion) return;
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    quitQuestion = std::make_unique<PUZZLE_QUIT_QUEST>(ctx);
    ZEM::TestLog("quit-question", "ok=%d,%d", static_cast<int>(quitQuestion->okButton->position.x),
                static_cast<int>(quitQuestion->okButton->position.y));
}

void PUZZLE::OnOffFAQ(int kind) {
    PUZZLE_PLAYER_PROFILE* s = profile->GetSettings();
    if (!s->showHelp) return;
    int faqKind = FAQ_SCREEN::kPocket;
    if (kind == 1)
        faqKind = board && board->rotationAllowed ? FAQ_SCREEN::kRotation : FAQ_SCREEN::kNoRotation;
    else
        s->showHelp = false; // the help sequence runs in one puzzle only
    help.reset();
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    help = std::make_unique<FAQ_SCREEN>(ctx, faqKind);
    ZEM::TestLog("help", "kind=%d request=no", faqKind);
}

void PUZZLE::InitPlayPanel() {
    playPanel.reset();
    PackSelection pack(ctx.config.C_NAME_PACK_LEVEL, ctx.config.C_PAS_LEVEL);
    playPanel = std::make_unique<PLAY_PANEL>(ctx, ctx.config.chGAME_PLAY_PANEL);
    playPanel->SetPos(screenWidth / 2, static_cast<int>(static_cast<float>(screenHeight) * 0.97f));
    ZEM::TestLog("play-panel-button", "name=exit at=%d,%d", static_cast<int>(playPanel->exitButton->position.x),
                static_cast<int>(playPanel->exitButton->position.y));
}

void PUZZLE::SetMainOptions() {
    if (settingsDialog) return;
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    settingsDialog =
        std::make_unique<PUZZLE_SETTINGS>(ctx, ctx.config.chPTNS_GM_CHBOX, ctx.assets.comix, profile->GetSettings());
}

void PUZZLE::LevelOptOnOff() {
    if (gameOptions) {
        gameOptions.reset();
        return;
    }
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    gameOptions = std::make_unique<PUZZLE_OPTIONS_GAME>(ctx, profile->GetSettings());
}

// The leaderboard: every player folder whose settings can be read, with its score.
void PUZZLE::OnOffLiders() {
    if (leaders) {
        leaders.reset();
        return;
    }
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    leaders = std::make_unique<LIDER_BOARD>(ctx, ctx.assets.comix);
    for (ZEM::ZEMVECPTR<char*>* n = profile->GetNames(); n; n = n->next) {
        if (!n->value) continue;
        const int score = profile->GetScore4Player(n->value);
        if (score != -1) {
            leaders->AddLider(LIDER_OPT{n->value, score});
            ZEM::TestLog("leaderboard-row", "name=%s score=%d", n->value, score);
        }
    }
}

// The completed-puzzles board, filled from the player's progress file.
void PUZZLE::OnOffScores() {
    if (scores) {
        scores.reset();
        return;
    }
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    scores = std::make_unique<SCORE_BOARD>(ctx, ctx.assets.comix);
    int shown = 0;
    for (const PROGRESS_ENTRY& e : PROGRESS_FILE(ProgressFilePath()).Read()) {
        scores->AddScoreItem(ScoreRecord(e.score, e.count, e.time), e.face.c_str());
        ++shown;
    }
    ZEM::TestLog("scores-board", "entries=%d", shown);
}

void PUZZLE::OnOffTrofeis() {
    if (trophies) {
        trophies.reset();
        return;
    }
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    PUZZLE_PLAYER_PROFILE* s = profile->GetSettings();
    trophies = std::make_unique<ZEM::TROFEI_PANEL>(ctx, ctx.assets.comix, s);
    const uint8_t* l = s->trophyLevels;
    ZEM::TestLog("trophy-panel", "levels=%d,%d,%d,%d,%d,%d,%d total=%u", l[0], l[1], l[2], l[3], l[4], l[5],
                l[6], s->totalScore);
}

std::string PUZZLE::ProgressFilePath() {
    return ZEM::iFile::SafeJoin(profile->GetPlayerDir(),
                                ctx.config.C_NAME_PROGRESS_FILE ? ctx.config.C_NAME_PROGRESS_FILE : "");
}

void PUZZLE::LoadSaves() {
    ctx.assets.eButtonPlay->Render(0);
    savePanel.reset();
    savePanel = std::make_unique<PUZZLE_SAVEPANEL>(ctx);
    haveSaves = savePanel->Fill(profile->GetPlayerDir()) > 0;
    book->Saves(haveSaves);
    if (haveSaves) savePanel->SetPos(screenWidth, screenHeight);
    PlaceCorners();
    LogSavesButton();
}

void PUZZLE::ReloadSaves() {
    if (!savePanel) savePanel = std::make_unique<PUZZLE_SAVEPANEL>(ctx);
    savePanel->Clear();
    if (savePanel->Fill(profile->GetPlayerDir()) > 0) {
        haveSaves = true;
        book->Saves(true);
        savePanel->SetPos(screenWidth, screenHeight);
    } else {
        book->Saves(false);
        book->DropButton(1);
        haveSaves = false;
        page = 1;
    }
    PlaceCorners();
    LogSavesButton();
}

void PUZZLE::LogSavesButton() {
    if (!haveSaves || book->buttons.empty()) return;
    const BUTTONACT* b = book->buttons.back().get();
    ZEM::TestLog("book-saves-button", "at=%d,%d", static_cast<int>(b->position.x), static_cast<int>(b->position.y));
}

bool PUZZLE::GameInProgress() const {
    return state == kPlaying && board && board->state == PUZZLE_PIECES_SYSTEM::kPlaying && board->joins > 0 &&
           board->unitsLeft >= 2 && !board->result && board->finale == -1;
}

void PUZZLE::ShowNotice(const char* text) {
    notice.reset();
    PackSelection gui(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    notice = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>(ctx, text, false);
    ZEM::TestLog("notice", "ok=%d,%d", static_cast<int>(notice->okButton->position.x),
                static_cast<int>(notice->okButton->position.y));
}

bool PUZZLE::SavePuzzleForLater() {
    // The autosave's write under way ends first: once the save is on disk,
    // the autosave goes at once, leaving no moment with both.
    if (autosave) autosave->Settle();
    const int r = board->SavePuzzleState(profile->GetPlayerDir(), resolution);
    if (r == PUZZLE_PIECES_SYSTEM::kStateOk) {
        EndAutosave();
        return true;
    }
    // The board stays open: the player's work is not lost with it.
    ShowNotice(r == PUZZLE_PIECES_SYSTEM::kNoFreeSlot ? ctx.config.chTEXT_SAVES_FULL : ctx.config.chTEXT_SAVE_FAILED);
    return false;
}

// Appends the finished puzzle to the player's progress file and stores the
// trophy counters. A resumed puzzle's save file goes only once the completion
// is safely on disk, so a failed write never loses both.
void PUZZLE::SaveComplitePuzzle() {
    if (!board || board->completionSaved) return;
    board->completionSaved = true;
    PROGRESS_ENTRY entry;
    entry.face = board->smallImageName;
    entry.score = board->points;
    entry.count = board->cols * board->rows;
    entry.rotated = board->rotationAllowed;
    entry.time = board->playTime;
    // What cannot be written now stays with the profile and is tried again;
    // the player is told, and a resumed puzzle keeps its save meanwhile.
    const bool recorded = profile->RecordCompletion(entry);
    if (recorded)
        ZEM::TestLog("completion-recorded", "score=%d pieces=%d time=%.1f", static_cast<int>(entry.score),
                    static_cast<int>(entry.count), static_cast<double>(entry.time));
    else
        ZEM::TestLog("completion-not-recorded", "file=%s", ProgressFilePath().c_str());
    if (recorded) {
        board->ForgetSave();
        EndAutosave();
    }
    else ShowNotice(ctx.config.chTEXT_RECORD_FAILED);
    if (playPanel) playPanel->Deactivate();
}

bool PUZZLE::CheckScoreBoard() {
    const std::string path = ProgressFilePath();
    const bool any = !path.empty() && PROGRESS_FILE(path).Exists();
    scoresButton->Activate(any);
    scoresButton->SetState(any ? JBUTTONMAP4::NORMAL : JBUTTONMAP4::DISABLED);
    return true;
}

void PUZZLE::GoodCloseGame() {
    // An open notice is only acknowledged: it closes and the quit goes on. A
    // save that fails brings its notice back, and the game stays.
    notice.reset();
    if (GameInProgress() && !SavePuzzleForLater()) return;
    EndAutosave();
    ctx.app.Off();
}

} // namespace GAME
