/*
 * Builds the main menu's book: two nine-part page frames that share a spine column, and a column
 * of tabs, one per category up to kMaxCategories plus a last one for the saves page. The pages are
 * built under the book pack and the tabs under the menu pack, each PackSelection held only for its
 * block. Reset sizes and places pages and tabs from the screen size and the book layout's ratios.
 * Update stores the 1-based number of a clicked tab in lastClicked. Saves decides whether the
 * saves tab is updated, drawn and listed by TabRects, and DropButton disables the tab of the page
 * shown.
 */
#include "shell/PUZZLE_BOOK.h"

#include <algorithm>
#include <string>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "ui/JTILE_MAP_9.h"
#include "shell/PUZZLE.h"
#include "config/PackSelection.h"

namespace GAME {

PUZZLE_BOOK::PUZZLE_BOOK(const GAME::GameContext& ctx) : ctx(ctx) {
    {
        PackSelection pack(ctx.config.C_NAME_PACK_BOOK, ctx.config.C_PAS_BOOK);
        // Left page takes tile columns 1-3, right page 3-5; column 3 is shared, so the left copy's
        // middle tiles are disabled.
        leftPage = std::make_unique<JTILE_MAP_9>(ctx.config.chBOOK_1_1, ctx.config.chBOOK_2_1, ctx.config.chBOOK_3_1,
                                                 ctx.config.chBOOK_1_2, ctx.config.chBOOK_2_2, ctx.config.chBOOK_3_2,
                                                 ctx.config.chBOOK_1_3, ctx.config.chBOOK_2_3, ctx.config.chBOOK_3_3);
        rightPage = std::make_unique<JTILE_MAP_9>(ctx.config.chBOOK_3_1, ctx.config.chBOOK_4_1, ctx.config.chBOOK_5_1,
                                                  ctx.config.chBOOK_3_2, ctx.config.chBOOK_4_2, ctx.config.chBOOK_5_2,
                                                  ctx.config.chBOOK_3_3, ctx.config.chBOOK_4_3, ctx.config.chBOOK_5_3);
        // The spine is the middle column of both; the right page draws it.
        for (int code : {13, 23, 33}) leftPage->DisableSprite(code);
    }
    {
        PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        const int categories = std::clamp(PUZZLE_PACK_COUNT, 0, kMaxCategories);
        // The <= makes one more button than categories, the last tagged kSavesPage: 4 categories
        // give tags 1-4 and 10; a count of 12 is clamped to 9.
        for (int i = 0; i <= categories; ++i) {
            const int page = i < categories ? i + 1 : kSavesPage;
            buttons.push_back(std::make_unique<BUTTONACT>(ctx.config.chGALLERY_BUTTON, ButtonPackClick, page));
            buttons.back()->SetOver(ctx.assets.eButtonOver);
        }
    }
    // Places everything once; the saves tab then stays hidden until Saves(true).
    Reset(ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight());
    showSaves = false;
}

PUZZLE_BOOK::~PUZZLE_BOOK() = default;

void PUZZLE_BOOK::Reset(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const BookLayout book = BookLayoutInUse(ctx.config);
    topLeft = JST::iPOINT(static_cast<int>(fw * book.ulx), static_cast<int>(fh * book.uly));
    bottomRight = JST::iPOINT(static_cast<int>(fw * book.drx), static_cast<int>(fh * book.dry));
    const int left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    // The spine width is taken from the width of the right page's first tile.
    spineWidth = rightPage->tiles[0]->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);

    // Each page spans from the left edge to the screen middle plus half the spine: w=1280,
    // left=100, spine=40 give 580.
    const int pageW = (w / 2 - left) + spineWidth / 2, pageH = bottom - top;
    for (JTILE_MAP_9* page : {leftPage.get(), rightPage.get()}) page->SetSizePix(pageW, pageH);
    // Page centres sit a quarter of the book's width from the middle, pulled in by a quarter
    // spine; the right page is 1 px further left.
    leftPage->SetPos(w / 2 - (right - left) / 4 + spineWidth / 4, h / 2);
    rightPage->SetPos(w / 2 + (right - left) / 4 - spineWidth / 4 - 1, h / 2);

    // Tabs down the left margin, the saves tab near the bottom.
    const int count = static_cast<int>(buttons.size());
    // The constructor always adds the saves button, so there is a front button and count is at
    // least 1.
    const int tabHeight = buttons.front()->GetHeight();
    // Step is the smaller of an equal share of the book's height and 1.2 tab heights.
    int step = std::min((bottom - top) / count, static_cast<int>(1.2f * static_cast<float>(tabHeight)));
    // Many categories on a low screen: the tabs close up so that the last
    // one stays a tab's height above the saves tab.
    const int categories = CategoryButtons();
    // top=50, bottom=650, tabHeight=60 and 9 categories give (550-60-150)/8 = 42.
    if (categories > 1) step = std::min(step, (bottom - 100 - tabHeight - (top + 100)) / (categories - 1));
    for (int i = 0; i < count; ++i) {
        BUTTONACT* b = buttons[static_cast<size_t>(i)].get();
        // Every tab, saves included, starts 100 px below the top; the saves tab is moved after the
        // loop.
        const int x = left - b->GetMyTexWidth(ZEM::JENUM::POT_IMAGE) / 8 + book.offsetFromPage + 47;
        b->SetPos(x, static_cast<int>(static_cast<float>(top + i * step) + 100.0f));
    }
    BUTTONACT* saves = SavesButton();
    saves->SetPos(left - saves->GetMyTexWidth(ZEM::JENUM::POT_IMAGE) / 8 + book.offsetFromPage + 47, bottom - 100);
}

std::vector<ScreenRect> PUZZLE_BOOK::TabRects() const {
    std::vector<ScreenRect> rects;
    for (const auto& b : buttons) {
        // A hidden saves tab has no rectangle.
        if (b.get() == SavesButton() && !showSaves) continue;
        rects.push_back(CentredRect(static_cast<int>(b->position.x), static_cast<int>(b->position.y), b->frameSize.x,
                                    b->frameSize.y));
    }
    return rects;
}

// Only the first clicked category counts; lastClicked is never cleared here.
int PUZZLE_BOOK::Update(float dt) {
    for (int i = 0; i < CategoryButtons(); ++i)
        if (buttons[static_cast<size_t>(i)]->Update(dt)) {
            lastClicked = static_cast<uint8_t>(i + 1);
            break;
        }
    // The saves tab records buttons.size(), i.e. categories+1, not kSavesPage: 4 categories give
    // 5.
    if (showSaves && SavesButton()->Update(dt)) lastClicked = static_cast<uint8_t>(buttons.size());
    return 1;
}

void PUZZLE_BOOK::Render() {
    leftPage->Render();
    rightPage->Render();
    for (int i = 0; i < CategoryButtons(); ++i) buttons[static_cast<size_t>(i)]->Render();
    if (showSaves) SavesButton()->Render();
}

std::string PUZZLE_BOOK::CategoryCaption(int i) {
    // Reads the global config, not ctx, since the method is static; out of range or empty names
    // fall back to i+1.
    if (i >= 0 && i < static_cast<int>(GAME::TheConfig().chCATEGORIES_NAMES.size()) &&
        !GAME::TheConfig().chCATEGORIES_NAMES[static_cast<size_t>(i)].empty())
        return GAME::TheConfig().chCATEGORIES_NAMES[static_cast<size_t>(i)];
    return std::to_string(i + 1);
}

void PUZZLE_BOOK::RenderActiveButtons() {
    // Without the comix font no captions are drawn.
    if (!ctx.assets.comix) return;
    savedFontValue = ctx.assets.comix->GetColor();
    for (int i = 0; i < CategoryButtons(); ++i) {
        const BUTTONACT* b = buttons[static_cast<size_t>(i)].get();
        ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
        // Names come from a file: drawn as text, never as a format.
        ctx.assets.comix->Render(static_cast<int>(b->position.x), static_cast<int>(b->position.y) - 5, "%s",
                                 CategoryCaption(i).c_str());
    }
    if (showSaves) {
        const BUTTONACT* b = SavesButton();
        ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.comix->Render(static_cast<int>(b->position.x), static_cast<int>(b->position.y) - 5, "%s",
                                 ctx.config.chTEXT_BOOK_SAVE ? ctx.config.chTEXT_BOOK_SAVE : "");
    }
    // The font is left in the main colour.
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
}

void PUZZLE_BOOK::DropButton(int page) {
    for (const auto& b : buttons) b->Activate(true);
    // A page outside 1..categories that isn't kSavesPage leaves every tab active.
    if (page >= 1 && page <= CategoryButtons()) buttons[static_cast<size_t>(page - 1)]->Activate(false);
    if (page == kSavesPage) SavesButton()->Activate(false);
}

void PUZZLE_BOOK::Saves(bool show) { showSaves = show; }

} // namespace GAME
