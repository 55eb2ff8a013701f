// The main screen's dialogs: opening and closing them.
#include "PUZZLE.h"

#include <cstdio>

#include "BUTTONACT.h"
#include "Config.h"
#include "FAQ_SCREEN.h"
#include "Globals.h"
#include "PLAY_PANEL.h"
#include "PROFILE.h"
#include "PUZZLE_BOOK.h"
#include "PUZZLE_PIECES_SYSTEM.h"
#include "JBUTTONMAP4.h"
#include "PUZZLE_OPTIONS_GAME.h"
#include "PUZZLE_QUIT_QUEST.h"
#include "PUZZLE_SETTINGS.h"
#include "Resources.h"
#include "PackSelection.h"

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
    std::printf("Play panel exit at %d %d\n", static_cast<int>(playPanel->exitButton->position.x),
                static_cast<int>(playPanel->exitButton->position.y));
}

void PUZZLE::SetMainOptions() {
    if (settingsDialog) return;
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    settingsDialog = new PUZZLE_SETTINGS(chPTNS_GM_CHBOX, comix, profile->GetSettings());
}

void PUZZLE::LevelOptOnOff() {
    if (gameOptions) {
        delete gameOptions;
        gameOptions = nullptr;
        return;
    }
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    gameOptions = new PUZZLE_OPTIONS_GAME(profile->GetSettings());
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
    // The saved puzzles' page comes with the save panel; until then there are none.
    haveSaves = false;
    book->Saves(false);
}

void PUZZLE::ReloadSaves() {
    // The saved puzzles' page comes with the save panel; until then there are none.
    haveSaves = false;
    book->Saves(false);
    if (page == kSavesPage) page = 1;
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
    // Saving the puzzle on the way out comes with the state file.
    Game->Off();
}

} // namespace GAME
