// The book: its pages and page buttons laid out on the screen, which page
// button stands for the current page, and what the player sees of a real
// category (screenshots book_*.png in the build folder).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <iterator>
#include <pugixml.hpp>

#include "ui/BUTTONACT.h"
#include "BookTestSupport.h"
#include "shell/FRAME.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "ui/JTILE_MAP_9.h"
#include "shell/MenuLayout.h"
#include "shell/PUZZLE.h"
#include "shell/PUZZLE_BOOK.h"
#include "config/PackSelection.h"
#include "config/Resources.h"

namespace GAME {
// The main screen switches pages; a test binary without it links this stand-in.
__attribute__((weak)) void ButtonPackClick(void*) {}
} // namespace GAME

namespace booktest {
namespace {

// Both the book and the menu folders must exist under the game folder; stat returns 0 only when
// the path exists, and without them every fixture skips its tests rather than failing them.
bool ShippedData() {
    struct stat st;
    return stat(KUSO_GAME_DIR "/DATA/book", &st) == 0 && stat(KUSO_GAME_DIR "/DATA/menu", &st) == 0;
}

// A page's outer rectangle: left, top, right, bottom.
struct Box {
    int l, t, r, b;
    // Equality and the printer below let EXPECT_EQ compare boxes and show both sides as "(l,
    // t)-(r, b)" when they differ.
    bool operator==(const Box& o) const { return l == o.l && t == o.t && r == o.r && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.l << ", " << b.t << ")-(" << b.r << ", " << b.b << ")";
}
// The page's outer box comes from its nine-slice tiles: tile 0 (top left) gives left and top as
// position minus hot spot, and tile 8 (bottom right) gives right and bottom by adding its own
// width W(8) and height H(8) to its corner.
Box PageBox(const GAME::JTILE_MAP_9& p) {
    const JSPRITE* tl = p.tiles[0].get();
    const JSPRITE* br = p.tiles[8].get();
    return {static_cast<int>(tl->position.x) - tl->hotSpot.x, static_cast<int>(tl->position.y) - tl->hotSpot.y,
            static_cast<int>(br->position.x) - br->hotSpot.x + p.W(8),
            static_cast<int>(br->position.y) - br->hotSpot.y + p.H(8)};
}

// Sprite positions are floats; the cast truncates them so they compare exactly with integer
// points.
JST::iPOINT Pos(const JSPRITE* s) { return {static_cast<int>(s->position.x), static_cast<int>(s->position.y)}; }

class PuzzleBook : public HeadlessBookTest {
protected:
    void SetUp() override {
        HeadlessBookTest::SetUp();
        // The skip comes after the base SetUp, so the base fixture is set up whether or not the
        // data exists.
        if (!ShippedData()) GTEST_SKIP() << "the game's data is not built";
    }
    // PUZZLE_PACK_COUNT is global and each test sets its own, so it goes back to 0 before the next
    // test runs.
    void TearDown() override { GAME::PUZZLE_PACK_COUNT = 0; }
};

TEST_F(PuzzleBook, OnePageButtonPerCategoryAndOneForTheSaves) {
    for (int categories : {0, 1, 5, 9, 12}) {
        GAME::PUZZLE_PACK_COUNT = categories;
        GAME::PUZZLE_BOOK book(ctx);
        // No more than nine category tabs are made: 12 categories give nine tabs plus the saves
        // tab, and 0 categories give only the saves tab.
        const int shown = std::min(categories, 9);
        ASSERT_EQ(book.buttons.size(), static_cast<size_t>(shown + 1)) << categories;
        for (int i = 0; i <= shown; ++i) {
            const BUTTONACT* b = book.buttons[static_cast<size_t>(i)].get();
            // Category tabs are tagged 1 to shown and the saves tab is tagged 10; with 5
            // categories the tags are 1..5, then 10 at index 5.
            EXPECT_EQ(b->tag, i < shown ? i + 1 : 10);
            EXPECT_EQ(b->dataAction, &GAME::ButtonPackClick);
            EXPECT_EQ(b->data, b);
            EXPECT_EQ(b->overSound, GAME::TheAssets().eButtonOver);
        }
        // A new book starts with the saves tab hidden.
        EXPECT_FALSE(book.showSaves);
    }
}

TEST_F(PuzzleBook, PagesAndTabsAt1920x1080) {
    GAME::PUZZLE_PACK_COUNT = 5;
    GAME::PUZZLE_BOOK book(ctx);
    book.Reset(1920, 1080);
    // These corners sit a tenth of the width and 15% of the height in from each edge: 192 = 1920 /
    // 10, 162 = 1080 × 0.15, 1728 = 1920 − 192 and 918 = 1080 − 162.
    EXPECT_EQ(book.topLeft, JST::iPOINT(192, 162));
    EXPECT_EQ(book.bottomRight, JST::iPOINT(1728, 918));
    EXPECT_EQ(book.spineWidth, 96);
    // The pages meet over the spine, drawn once by the right page.
    EXPECT_EQ(PageBox(*book.leftPage), (Box{192, 162, 1008, 918}));
    // Each page is 816 wide; the left one ends at 1008 and the right one starts at 911, so they
    // share 97 columns over the spine.
    EXPECT_EQ(PageBox(*book.rightPage), (Box{911, 162, 1727, 918}));
    // Tiles 2, 5 and 8 form the left page's right-hand column. They carry no texture, so only the
    // right page draws the shared strip.
    for (int i : {2, 5, 8}) EXPECT_EQ(book.leftPage->tiles[i]->GetTexture(), 0u) << i;
    for (const auto& s : book.rightPage->tiles) EXPECT_NE(s->GetTexture(), 0u);
    // Tabs 67 apart (1.2 tab heights), the saves tab near the bottom.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Pos(book.buttons[static_cast<size_t>(i)].get()), JST::iPOINT(218, 262 + 67 * i)) << i;
    // The saves tab sits 100 above the book's bottom (918 − 100), just as the first tab sits 100
    // below its top (162 + 100 = 262).
    EXPECT_EQ(Pos(book.SavesButton()), JST::iPOINT(218, 818));

    // 1024 x 768: the book spans (102, 115)-(921, 652); the pages, 458 x 537,
    // centred on their quarter points, round to a pixel inside (the odd
    // paper height overlaps the bottom edge by a pixel).
    book.Reset(1024, 768);
    // At 1024 × 768 each page is 458 wide; the left one spans 103..561 and the right one 462..920.
    EXPECT_EQ(PageBox(*book.leftPage), (Box{103, 116, 561, 652}));
    EXPECT_EQ(PageBox(*book.rightPage), (Box{462, 116, 920, 652}));
}

TEST_F(PuzzleBook, NineCategoriesOnALowScreenStayAboveTheSavesTab) {
    GAME::PUZZLE_PACK_COUNT = 9;
    GAME::PUZZLE_BOOK book(ctx);
    for (const JST::iPOINT size : {JST::iPOINT(1024, 768), JST::iPOINT(1440, 900), JST::iPOINT(1920, 1080)}) {
        // The same book is reset at three sizes. Each time, the ninth tab must end at least one
        // tab height above the saves tab, and the first tab must stay 100 below the book's top.
        book.Reset(size.x, size.y);
        const int tab = book.SavesButton()->GetHeight();
        const int last = Pos(book.buttons[8].get()).y, saves = Pos(book.SavesButton()).y;
        EXPECT_GE(saves - last, tab) << size.x;
        // Still far enough apart to read each caption.
        EXPECT_GE(Pos(book.buttons[1].get()).y - Pos(book.buttons[0].get()).y, 30) << size.x;
        EXPECT_EQ(Pos(book.buttons[0].get()).y, book.topLeft.y + 100) << size.x;
    }
}

// Formats a ScreenRect for failure messages, in the same form as the Box printer.
std::string Str(const GAME::ScreenRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The pencils and the USB stick, placed as the menu places them, stay on the
// screen and off the menu panel and every shown tab, on a low screen as on a
// large one, where they keep their full size until the saves tab comes.
TEST_F(PuzzleBook, CornerArtClearsThePanelAndTheTabs) {
    GAME::PUZZLE_PACK_COUNT = 5;
    GAME::PUZZLE_BOOK book(ctx);
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
    JSPRITE panel(GAME::TheConfig().chMAIN_MENU_DWN_PANELKA, 0), pencils(GAME::TheConfig().chMAIN_MENU_LEFT_CORNER, 0),
        stick(GAME::TheConfig().chMAIN_MENU_RIGHT_CORNER, 0);
    // Measures the art by its image size (POT_IMAGE), not by its on-screen size.
    auto Size = [](const JSPRITE& s) {
        return JST::iPOINT(s.GetMyTexWidth(ZEM::JENUM::POT_IMAGE), s.GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
    };
    // A zero width means the pencil art did not load, and the placement checks below would prove
    // nothing.
    ASSERT_GT(Size(pencils).x, 0);
    // Each case gives a screen size, whether the saves tab shows, and the expected scale of each
    // corner. At 1920 × 1080 only the pencils shrink (to 0.78), and only when the saves tab is
    // shown.
    const struct {
        int w, h;
        bool saves;
        float leftScale, rightScale; // 0: any scale that keeps clear
    } screens[] = {{1024, 768, false, 0.38f, 0.40f}, {1024, 768, true, 0.38f, 0.40f}, {1920, 1080, false, 1.0f, 1.0f},
                   {1920, 1080, true, 0.78f, 1.0f}, {1280, 720, true, 0.0f, 0.0f}};
    for (const auto& sc : screens) {
        book.Reset(sc.w, sc.h);
        book.Saves(sc.saves);
        // The obstacles are one rect per shown tab (five categories, plus the saves tab when
        // shown) and then the menu panel.
        std::vector<GAME::ScreenRect> obstacles = book.TabRects();
        ASSERT_EQ(obstacles.size(), sc.saves ? 6u : 5u);
        const GAME::ScreenRect panelRect = GAME::MenuPanelRect(sc.w, sc.h, Size(panel));
        obstacles.push_back(panelRect);
        EXPECT_TRUE(panelRect.Inside(sc.w, sc.h)) << sc.w;
        for (bool left : {true, false}) {
            // left selects the pencils, anchored bottom-left, or the stick, anchored bottom-right;
            // the checks below hold each to the screen's bottom edge and its own side.
            const GAME::CornerPlace place =
                GAME::PlaceCorner(sc.w, sc.h, Size(left ? pencils : stick), left, obstacles);
            EXPECT_TRUE(place.rect.Inside(sc.w, sc.h)) << sc.w << " " << left << " " << Str(place.rect);
            EXPECT_EQ(place.rect.bottom, sc.h);
            EXPECT_EQ(left ? place.rect.left : place.rect.right, left ? 0 : sc.w);
            for (const GAME::ScreenRect& o : obstacles)
                EXPECT_FALSE(place.rect.Overlaps(o)) << sc.w << "x" << sc.h << (left ? " pencils " : " stick ")
                                                      << Str(place.rect) << " over " << Str(o);
            // Still art to see, not a speck.
            EXPECT_GE(place.rect.right - place.rect.left, 100) << sc.w << " " << left;
            // The 1280 × 720 case has zero scales, so there only clearance and minimum size are
            // checked.
            if (sc.leftScale > 0) {
                EXPECT_FLOAT_EQ(place.scale, left ? sc.leftScale : sc.rightScale) << sc.w << " " << sc.saves;
            }
        }
    }
}

TEST_F(PuzzleBook, TheCurrentPagesTabIsTheInactiveOne) {
    GAME::PUZZLE_PACK_COUNT = 3;
    GAME::PUZZLE_BOOK book(ctx);
    struct Case {
        int page;
        std::vector<bool> active; // three categories, then the saves
    } cases[] = {{1, {false, true, true, true}},  {3, {true, true, false, true}}, {10, {true, true, true, false}},
                 {0, {true, true, true, true}},   {4, {true, true, true, true}},  {-2, {true, true, true, true}}};
    for (const Case& c : cases) {
        // The cases run on one book in order, so each DropButton must also reactivate the tab it
        // dropped before: after page 1, page 3's case expects tab 0 active again.
        book.DropButton(c.page);
        for (size_t i = 0; i < c.active.size(); ++i) EXPECT_EQ(book.buttons[i]->active, c.active[i]) << c.page << " " << i;
    }
}

TEST_F(PuzzleBook, TheSavesTabAnswersOnlyWhenShown) {
    GAME::PUZZLE_PACK_COUNT = 2;
    GAME::PUZZLE_BOOK book(ctx);
    book.Reset(1920, 1080);
    const BUTTONACT* saves = book.SavesButton();
    const int x = static_cast<int>(saves->position.x), y = static_cast<int>(saves->position.y);
    // While the saves tab is hidden, a click on its spot leaves lastClicked at 0.
    Click(book, x, y);
    EXPECT_EQ(book.lastClicked, 0);
    book.Saves(true);
    Click(book, x, y);
    // Once shown, the saves tab reports 3 and the second category tab reports 2; Update then
    // returns 1.
    EXPECT_EQ(book.lastClicked, 3);
    const BUTTONACT* second = book.buttons[1].get();
    Click(book, static_cast<int>(second->position.x), static_cast<int>(second->position.y));
    EXPECT_EQ(book.lastClicked, 2);
    EXPECT_EQ(book.Update(app.GetDt()), 1);
}

TEST_F(PuzzleBook, CaptionsComeFromTheStringsOrTheNumber) {
    // A non-empty name is used as given. An empty name (index 1) or an index past the list (index
    // 6) falls back to the index plus one: "2" and "7".
    GAME::TheConfig().chCATEGORIES_NAMES = {"Цветы", ""};
    EXPECT_EQ(GAME::PUZZLE_BOOK::CategoryCaption(0), "Цветы");
    EXPECT_EQ(GAME::PUZZLE_BOOK::CategoryCaption(1), "2");
    EXPECT_EQ(GAME::PUZZLE_BOOK::CategoryCaption(6), "7");
}

// ---------------------------------------------------------------- screenshots

// The book with the shipped frames list and art, drawn as the menu draws it.
class PuzzleBookScreenshot : public ::testing::Test {
protected:
    // PUZZLE_PACK_COUNT is set from the frames list before the book is built, because the
    // constructor makes its tabs from that count.
    void SetUp() override {
        if (!ShippedData()) GTEST_SKIP() << "the game's data is not built";
        ASSERT_TRUE(win.ok());
        background = MakeBookArt();
        groups = GAME::ReadFramesList(ctx, "pzls.xml");
        GAME::PUZZLE_PACK_COUNT = static_cast<int>(groups.size());
        book = new GAME::PUZZLE_BOOK(ctx);
    }
    void TearDown() override {
        // The book and groups are owned by raw pointers and are freed here; the count is reset for
        // the next suite.
        delete book;
        for (FRAME_CHOISE_GROUP* g : groups) delete g;
        FreeBookArt(background);
        GAME::PUZZLE_PACK_COUNT = 0;
    }

    // Sets the window mode, stretches the background to fill the screen around its centre, lays
    // out the book, and centres every category group.
    void Layout(int w, int h) {
        win.SetMode(w, h, w, h);
        background->SetSizePix(w, h);
        background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        background->StreckenTexelz();
        background->SetPos(w / 2, h / 2);
        book->Reset(w, h);
        for (FRAME_CHOISE_GROUP* g : groups) g->SetPos(w / 2, h / 2);
    }

    // Draw marks the page's tab current and draws the frame back to front: background, book, the
    // group for that page (index page − 1, so page runs from 1 to groups.size()), then the active
    // tabs on top. It saves the frame as a PNG and returns its pixels.
    std::vector<uint32_t> Draw(int page, const std::string& file) {
        book->DropButton(page);
        auto px = win.Frame([] {}, [&] {
            background->Render();
            book->Render();
            groups[static_cast<size_t>(page - 1)]->Render();
            book->RenderActiveButtons();
        });
        EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/" + file, px, win.width(), win.height()));
        return px;
    }
    // Pixels are stored row by row, so (x, y) is at y × width + x.
    uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
        return px[static_cast<size_t>(y) * static_cast<size_t>(win.width()) + static_cast<size_t>(x)];
    }

    ScratchGameDir dir;
    testsupport::GlWindow win{1920, 1080};
    // Members are built in declaration order, and ctx is built from win's context, so win must
    // stay declared above ctx.
    GAME::GameContext ctx{win.context()};
    JSPRITE* background = nullptr;
    std::vector<FRAME_CHOISE_GROUP*> groups;
    GAME::PUZZLE_BOOK* book = nullptr;
};

TEST_F(PuzzleBookScreenshot, TheShippedCategoriesAt1920x1080And1024x768) {
    ASSERT_GE(groups.size(), 2u);
    book->Saves(true);
    for (const JST::iPOINT size : {JST::iPOINT(1920, 1080), JST::iPOINT(1024, 768)}) {
        Layout(size.x, size.y);
        const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
        FRAME_CHOISE_GROUP* first = groups[0];
        auto px = Draw(1, "book_" + tag + ".png");

        // The selected picture: its own pixels inside, its white border around it.
        const FRAME* f = first->GetSelectedFrame();
        ASSERT_NE(f, nullptr);
        const int x = static_cast<int>(f->position.x), y = static_cast<int>(f->position.y);
        const int halfH = static_cast<int>(f->quad.y1 - f->quad.y0) / 2;
        // The border is sampled 5 pixels above the selected frame's top edge, found from half its
        // quad height. High red and blue there mean near white, while the frame's centre must not
        // be white.
        const uint32_t border = At(px, x, y - halfH - 5);
        EXPECT_GT(testsupport::ChanR(border), 225) << testsupport::Hex(border);
        EXPECT_GT(testsupport::ChanB(border), 225) << testsupport::Hex(border);
        EXPECT_FALSE(testsupport::NearRgb(At(px, x, y), 0xFFFFFFFFu, 10)) << "thumbnail missing";

        // When the category has a second spread, frame 8 on that spread is drawn, then spread 0
        // with frame 1 selected is restored, so the next screen size starts from the same state.
        if (first->spreadCount > 1) {
            first->spread = 1;
            first->selected = 8;
            first->CheckButtons();
            Draw(1, "book_" + tag + "_spread2.png");
            first->spread = 0;
            first->selected = 1;
            first->CheckButtons();
        }
        Draw(2, "book_" + tag + "_page2.png");
    }
}

TEST_F(PuzzleBookScreenshot, NineCategoriesAt1024x768) {
    // The shipped categories repeated up to nine, with their own names.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file("pzls.xml"));
    pugi::xml_node root = doc.document_element();
    // Counts the top-level children of the shipped list, then appends renamed copies of its first
    // category until there are nine.
    const int shipped = static_cast<int>(std::distance(root.children().begin(), root.children().end()));
    for (int i = shipped; i < 9; ++i) {
        pugi::xml_node copy = root.append_copy(root.child("category"));
        copy.attribute("name") = ("Ещё " + std::to_string(i + 1)).c_str();
    }
    ASSERT_TRUE(doc.save_file("nine.xml"));
    // The old book and groups are freed before nine.xml is read. The count is set to 9 before the
    // new book is built, so it makes nine tabs; TearDown frees the new objects.
    delete book;
    for (FRAME_CHOISE_GROUP* g : groups) delete g;
    groups = GAME::ReadFramesList(ctx, "nine.xml");
    ASSERT_EQ(groups.size(), 9u);
    GAME::PUZZLE_PACK_COUNT = 9;
    book = new GAME::PUZZLE_BOOK(ctx);
    book->Saves(true);
    Layout(1024, 768);
    Draw(9, "book_nine_categories_1024x768.png");
}

} // namespace
} // namespace booktest
