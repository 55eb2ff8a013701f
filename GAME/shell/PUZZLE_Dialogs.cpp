// The main screen's dialogs: opening and closing them.
#include "PUZZLE.h"

#include <cstdio>

#include "BUTTONACT.h"
#include "Config.h"
#include "FAQ_SCREEN.h"
#include "Globals.h"
#include "PLAY_PANEL.h"
#include "PROFILE.h"
#include "JBUTTONMAP4.h"
#include "PUZZLE_BOOK.h"
#include "PUZZLE_MESSAGE_RESOLUTION.h"
#include "PUZZLE_PIECES_SYSTEM.h"
#include "PUZZLE_QUIT_QUEST.h"
#include "PUZZLE_SAVEPANEL.h"
#include "PackSelection.h"
#include "Resources.h"
#include "ST_A.h"

namespace GAME {

void PUZZLE::OnPuzzleExit() {
    if (quitQuestion) return;
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    quitQuestion = new PUZZLE_QUIT_QUEST();
    std::printf("Quit question, OK at %d %d\n", static_cast<int>(quitQuestion->okButton->position.x),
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
    delete help;
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    help = new FAQ_SCREEN(faqKind);
    std::printf("Help of kind %d\n", faqKind);
}

void PUZZLE::InitPlayPanel() {
    delete playPanel;
    PackSelection pack(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
    playPanel = new PLAY_PANEL(chGAME_PLAY_PANEL);
    playPanel->SetPos(screenWidth / 2, static_cast<int>(static_cast<float>(screenHeight) * 0.97f));
    // The in-game options come with the settings dialogs.
    playPanel->settingsButton->Activate(false);
    std::printf("Play panel exit at %d %d\n", static_cast<int>(playPanel->exitButton->position.x),
                static_cast<int>(playPanel->exitButton->position.y));
}

void PUZZLE::SetMainOptions() {
    // The settings dialog comes with the settings; nothing opens until then.
}

void PUZZLE::LevelOptOnOff() {
    // The in-game options dialog comes with the settings; nothing opens until then.
}

void PUZZLE::OnOffLiders() {
    // The leaderboard comes with the records; nothing opens until then.
}

void PUZZLE::OnOffScores() {
    // The completed-puzzles board comes with the records; nothing opens until then.
}

void PUZZLE::OnOffTrofeis() {
    // The trophy panel comes with the trophies; nothing opens until then.
}

void PUZZLE::LoadSaves() {
    eButtonPlay->Render(0);
    delete savePanel;
    savePanel = new PUZZLE_SAVEPANEL();
    haveSaves = savePanel->Fill(profile->GetPlayerDir()) > 0;
    book->Saves(haveSaves);
    if (haveSaves) savePanel->SetPos(screenWidth, screenHeight);
    LogSavesButton();
}

void PUZZLE::ReloadSaves() {
    if (!savePanel) savePanel = new PUZZLE_SAVEPANEL();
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
    LogSavesButton();
}

void PUZZLE::LogSavesButton() {
    if (!haveSaves || book->buttons.empty()) return;
    const BUTTONACT* b = book->buttons.back();
    std::printf("Book saves button at %d %d\n", static_cast<int>(b->position.x), static_cast<int>(b->position.y));
}

bool PUZZLE::GameInProgress() const {
    return state == kPlaying && board && board->state == PUZZLE_PIECES_SYSTEM::kPlaying && board->joins > 0 &&
           board->unitsLeft >= 2 && !board->winDialog && board->finale == -1;
}

void PUZZLE::ShowNotice(const char* text) {
    delete notice;
    PackSelection gui(C_NAME_PACK_GUI, C_PAS_GUI);
    notice = new PUZZLE_MESSAGE_RESOLUTION(text, false);
    std::printf("Notice, OK at %d %d\n", static_cast<int>(notice->okButton->position.x),
                static_cast<int>(notice->okButton->position.y));
}

bool PUZZLE::SavePuzzleForLater() {
    const int r = board->SavePuzzleState(profile->GetPlayerDir(), resolution);
    if (r == PUZZLE_PIECES_SYSTEM::kStateOk) return true;
    // The board stays open: the player's work is not lost with it.
    ShowNotice(r == PUZZLE_PIECES_SYSTEM::kNoFreeSlot ? chTEXT_SAVES_FULL : chTEXT_SAVE_FAILED);
    return false;
}

void PUZZLE::SaveComplitePuzzle() {
    // The completed-puzzles record comes with scoring; the panel still stops.
    if (playPanel) playPanel->Deactivate();
    profile->SaveSettings();
}

bool PUZZLE::CheckScoreBoard() {
    // The completed-puzzles board comes with the records: its button keeps
    // the disabled look until then.
    scoresButton->Activate(false);
    scoresButton->SetState(JBUTTONMAP4::DISABLED);
    return true;
}

void PUZZLE::GoodCloseGame() {
    // Held keys repeat this every frame: a failed save is told once and waits.
    if (notice) return;
    if (GameInProgress() && !SavePuzzleForLater()) return;
    Game->Off();
}

} // namespace GAME
