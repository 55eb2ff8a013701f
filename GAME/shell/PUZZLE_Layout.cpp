// The main screen's layout for the current screen size.
#include "shell/PUZZLE.h"
#include "shell/PUZZLE_IMG_HCANGE_SCREEN.h"

#include <cstdio>

#include "ui/BUTTONACT.h"
#include "shell/FRAME.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "app/Globals.h"
#include "ui/JBUTTON.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JSPRITE.h"
#include "shell/MenuLayout.h"
#include "shell/PLAY_PANEL.h"
#include "shell/PROFILE.h"
#include "shell/PUZZLE_BOOK.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "shell/PUZZLE_SAVEPANEL.h"
#include "config/Resources.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

int TexHeight(const JSPRITE* s) { return s->GetMyTexHeight(ZEM::JENUM::POT_IMAGE); }
int TexWidth(const JSPRITE* s) { return s->GetMyTexWidth(ZEM::JENUM::POT_IMAGE); }

} // namespace

// Does nothing until the book, the menu panel and both corners exist. Each corner is scaled by
// PlaceCorner to keep clear of every obstacle, then anchored at its bottom corner of the screen.
void PUZZLE::PlaceCorners() {
    if (!book || !menuPanel || !leftCorner || !rightCorner) return;
    const int w = screenWidth, h = screenHeight;
    // The pencils and the USB stick keep clear of the menu panel and the tabs
    // shown (the saves tab comes and goes with the saves).
    std::vector<ScreenRect> obstacles = book->TabRects();
    obstacles.push_back(MenuPanelRect(w, h, {TexWidth(menuPanel.get()), TexHeight(menuPanel.get())}));
    const struct {
        JSPRITE* art;
        bool left;
    } corners[] = {{leftCorner.get(), true}, {rightCorner.get(), false}};
    for (const auto& c : corners) {
        const CornerPlace place = PlaceCorner(w, h, {TexWidth(c.art), TexHeight(c.art)}, c.left, obstacles);
        c.art->SetSize(place.scale, place.scale);
        c.art->CalculateHotSpot(c.left ? ZEM::JENUM::HS_BOTTOM_LEFT : ZEM::JENUM::HS_BOTTOM_RIGHT);
        c.art->SetPos(c.left ? 0 : w, h);
        ZEM::Log(ZEM::LogLevel::Debug, "Menu %s corner at scale %.2f\n", c.left ? "left" : "right", static_cast<double>(place.scale));
    }
}

// Lays the whole main screen out again for the current size. The screen size is stored first
// because every later step reads screenWidth and screenHeight.
void PUZZLE::Reset(ZEM::JENUM::SCREEN_RES res) {
    if (ctx.assets.blackTranslucent) {
        ctx.assets.blackTranslucent->SetSizePix(ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight());
        ctx.assets.blackTranslucent->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        ctx.assets.blackTranslucent->SetPos(ctx.app.middle->x, ctx.app.middle->y);
    }
    screenWidth = ctx.app.GetScreenWidth();
    screenHeight = ctx.app.GetScreenHeight();
    resolution = res;
    const int w = screenWidth, h = screenHeight;

    // The border strip keeps its texture width and takes the screen width as its length;
    // RenderMenuBorder turns it to cover the edges.
    border->SetSizePix(TexWidth(border.get()), w);
    upPanel->SetPos(w / 2, TexHeight(upPanel.get()) / 2);
    changePlayer->SetPos(static_cast<int>(upPanel->position.x) + 360, static_cast<int>(upPanel->position.y) + 50);

    menuPanel->SetPos(w / 2, h - TexHeight(menuPanel.get()) / 2);
    // Buttons stand at multiples of 0.8 of the play button's width from the centre. With a width
    // of 100 and w = 1024, the step is 80, trophies stands at 256, play at 512 and exit at 768.
    const int step = static_cast<int>(0.8f * static_cast<float>(playButton->GetW()));
    const int buttonY = h - TexHeight(menuPanel.get()) / 2;
    const struct {
        BUTTONACT* button;
        float k;
    } places[] = {{trophiesButton.get(), -3.2f}, {topButton.get(), -2.2f},     {scoresButton.get(), -1.2f},
                  {playButton.get(), 0.0f},      {changeButton.get(), 1.2f},  {optionsButton.get(), 2.2f},
                  {exitButton.get(), 3.2f}};
    for (const auto& p : places)
        p.button->SetPos(static_cast<int>(static_cast<float>(w / 2) + p.k * static_cast<float>(step)), buttonY);

    if (imageOptions) imageOptions->Reset();
    if (board) {
        board->SetClip(w, h);
        // While image options are open, the board previews in the screen height minus the panel's
        // height; otherwise it resets to the full height.
        if (imageOptions)
            board->ShowPreview(h - imageOptions->GetWidth());
        else
            board->Reset(h);
    }
    // The play panel's centre is placed at 97% of the screen height.
    if (playPanel) playPanel->SetPos(w / 2, static_cast<int>(static_cast<float>(h) * 0.97f));
    for (FRAME_CHOISE_GROUP* g : groups) g->SetPos(w / 2, h / 2);
    if (savePanel) savePanel->SetPos(w, h);
    if (notice) notice->Reset();
    ZEM::Log(ZEM::LogLevel::Info, "Data directory %s\n", GetDataDirectory());

    background->SetSizePix(w, h);
    background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    background->StreckenTexelz();
    background->SetPos(w / 2, h / 2);

    // The first group may have no frames, so the test log entry needs both checks before indexing.
    if (!groups.empty() && !groups[0]->frames.empty()) {
        const FRAME* first = groups[0]->frames[0].get();
        ZEM::TestLog("book-frame", "index=1 at=%d,%d", static_cast<int>(first->position.x), static_cast<int>(first->position.y));
    }
    // The book is reset before PlaceCorners because the corners avoid its tab rectangles, which
    // come from its layout.
    book->Reset(w, h);
    PlaceCorners();
    // Where the book's page buttons and the first category's next arrow lie.
    for (size_t i = 0; i < book->buttons.size(); ++i)
        ZEM::TestLog("book-page-button", "page=%d at=%d,%d", static_cast<int>(i + 1),
                    static_cast<int>(book->buttons[i]->position.x), static_cast<int>(book->buttons[i]->position.y));
    if (!groups.empty())
        ZEM::TestLog("book-next-arrow", "at=%d,%d", static_cast<int>(groups[0]->nextButton->position.x),
                    static_cast<int>(groups[0]->nextButton->position.y));
    // The profile lays itself out from the same width and height as everything else.
    profile->Reset(w, h);
    ZEM::TestLog("menu-buttons", "y=%d play=%d exit=%d", buttonY, static_cast<int>(playButton->position.x),
                static_cast<int>(exitButton->position.x));
    ZEM::TestLog("menu-button", "name=exit at=%d,%d", static_cast<int>(exitButton->position.x),
                static_cast<int>(exitButton->position.y));
    const struct {
        const char* name;
        const BUTTONACT* button;
    } logged[] = {{"trophies", trophiesButton.get()},
                  {"top", topButton.get()},
                  {"scores", scoresButton.get()},
                  {"change", changeButton.get()}};
    for (const auto& b : logged)
        ZEM::TestLog("menu-button", "name=%s at=%d,%d", b.name, static_cast<int>(b.button->position.x),
                    static_cast<int>(b.button->position.y));
    ZEM::Log(ZEM::LogLevel::Debug, "Reset puzzle ok\n");
}

} // namespace GAME
