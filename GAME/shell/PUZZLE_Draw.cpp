// The main screen's drawing: the board layer, and everything over it.
#include "shell/PUZZLE.h"
#include "shell/PUZZLE_IMG_HCANGE_SCREEN.h"

#include "shell/PUZZLE_OPTIONS_GAME.h"

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "shell/FAQ_SCREEN.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "shell/GREETING_PLATE.h"
#include "shell/PUZZLE_RECOVER_QUEST.h"
#include "app/Globals.h"
#include "ui/JBUTTON.h"
#include "render/JFONT.h"
#include "shell/JDIALOGWIN.h"
#include "render/JSPRITE.h"
#include "shell/LIDER_BOARD.h"
#include "render/PARTIC.h"
#include "shell/PLAY_PANEL.h"
#include "shell/PROFILE.h"
#include "shell/PUZZLE_BOOK.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "shell/PUZZLE_QUIT_QUEST.h"
#include "shell/PUZZLE_SAVE_QUEST.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "shell/PUZZLE_SAVEPANEL.h"
#include "config/Resources.h"
#include "shell/SCORE_BOARD.h"
#include "shell/TROFEI_PANEL.h"

namespace GAME {

namespace {

constexpr float kHalfPi = 1.5707963f;

} // namespace

// Render draws only during play; later calls draw over earlier ones, so the floor goes first and
// the play panel last. Every other state draws its whole screen in PostRender.
int PUZZLE::Render() {
    if (state != kPlaying) return 0;
    RenderFloor();
    RenderMenuBorder();
    if (board) board->Render();
    if (playPanel) playPanel->Render();
    return 0;
}

void PUZZLE::RenderFloor() {
    // Where the board's background hides the floor, drawing it is work for
    // nothing, every frame (on a software renderer, a large share of one).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The board fills the four coordinates only when it reports a hidden area. Otherwise they stay
    // at zero and the whole background is drawn.
    if (board && board->HiddenByBackground(x0, y0, x1, y1))
        background->RenderAround(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                 static_cast<float>(y1));
    else
        background->Render();
}

// Runs after Render each frame. Everything here is drawn over the board layer, and the three
// branches match the screen states.
void PUZZLE::PostRender() {
    if (state == kPlaying) {
        if (gameOptions) gameOptions->Render();
        if (playPanel) playPanel->PostRender();
        if (board) board->PostRender();
        if (board && board->finale == -2 && winDialog) winDialog->Render();
        if (resolutionQuestion) resolutionQuestion->Render();
        if (help) help->Render();
        // Questions stay on top of everything the board shows.
        if (saveQuestion) saveQuestion->Render();
        if (quitQuestion) quitQuestion->Render();
    } else if (state == kImageOptions) {
        background->Render();
        if (imageOptions && board)
            imageOptions->Render(static_cast<int>(board->distortion * 100), board->cols * board->rows);
        if (board) board->Render();
        RenderMenuBorder();
    } else {
        RenderMenu();
    }
    if (state != kPlaying && state != kImageOptions) {
        book->Render();
        // page is 1-based and groups is 0-based. A page past either the pack count or the loaded
        // groups draws no category, so page 3 with two groups shows none.
        if (page >= 1 && page <= PUZZLE_PACK_COUNT && static_cast<size_t>(page) <= groups.size())
            groups[static_cast<size_t>(page - 1)]->Render();
        if (page == kSavesPage && haveSaves && savePanel) savePanel->Render();
        book->RenderActiveButtons();
        RenderMenuButtons();
        profile->Render();
        RenderDialogs();
        if (savePanel) savePanel->RenderQuestion();
        RenderOwnPictures();
        if (recoverQuestion) recoverQuestion->Render();
    }
    // The notice and both cursors are drawn in every state, after everything else, so the cursors
    // stay on top.
    if (notice) notice->Render();
    snowCursor->Render();
    blowCursor->Render();
}

void PUZZLE::RenderMenu() {
    ZEM::ZEMGFX* gfx = ctx.app.GetGfx();
    background->Render();
    // Anisotropic filtering is switched on only for the scaled corner art and switched off again
    // before the frame and panel.
    gfx->SetAnisotropic(true);
    leftCorner->Render();
    rightCorner->Render();
    gfx->SetAnisotropic(false);
    RenderMenuBorder();
    menuPanel->Render();
    greetingPlate->Render(ctx.assets.big, ctx.assets.comix,
                          GREETING_PLATE::GreetingText(ctx.config.chTEXT_MAIN_HEADER, profile->name),
                          ctx.config.chTEXT_CHANGE_PLAYER);
}

void PUZZLE::RenderMenuButtons() {
    BUTTONACT* order[] = {optionsButton.get(), scoresButton.get(),    changeButton.get(), exitButton.get(),
                          playButton.get(),    trophiesButton.get(), topButton.get()};
    for (BUTTONACT* b : order) b->Render();
    // Tips go in a second pass after every button is drawn, so no button covers another button's
    // tip.
    for (BUTTONACT* b : order) b->RenderTip();
}

void PUZZLE::RenderDialogs() {
    if (settingsDialog) settingsDialog->Render();
    if (leaders) leaders->Render();
    if (scores) scores->Render();
    if (trophies) trophies->Render();
    // The quit question is drawn here in the menu states; in play it is drawn at the end of
    // PostRender's playing branch.
    if (quitQuestion) quitQuestion->Render();
}

void PUZZLE::RenderMenuBorder() {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float sx = border->size.x, sy = border->size.y;
    // The strip's width is the horizontal extent of its quad, passed to two of the four calls as
    // an offset.
    const int stripWidth = static_cast<int>(border->quad.x3 - border->quad.x0);
    border->RenderMe(0, 0, sx, sy, 0, 0, 0);
    // The same strip is drawn four times: two as it stands and two turned a quarter turn. Reset
    // sizes its length to the screen width.
    border->RenderMe(0, h, sx, sy, -kHalfPi, 0, 0);
    border->RenderMe(w, 0, sx, sy, 0, stripWidth, 0);
    border->RenderMe(0, 0, sx, sy, -kHalfPi, stripWidth, 0);
}

} // namespace GAME
