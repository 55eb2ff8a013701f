// The board's miniature: where it lies, board and miniature points both
// ways, a click or a drag there moving the view, what it paints and when.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/BoardOverview.h"
#include "BoardTestSupport.h"

namespace {

using GAME::BoardOverview;
using GAME::BoardView;
using GAME::OVERVIEW_DOT;
using GAME::ViewRect;

TEST(BoardOverview, FitsTheTopRightCornerKeepingTheBoardsProportions) {
    struct Case {
        ViewRect world;
        float screenWidth, top;
        ViewRect frame;
    } cases[] = {
        // Wide: as wide as allowed (220), 0.055 of the board.
        {{0, 0, 4000, 2400}, 1920, 0, {1688, 12, 1908, 144}},
        // Tall: as high as allowed (160).
        {{0, 0, 1000, 3000}, 1920, 0, {1855, 12, 1908, 172}},
        // A board that starts away from 0, below a 40-pixel strip, on 1024.
        {{-500, 100, 2700, 2100}, 1024, 40, {792, 52, 1012, 190}},
    };
    for (const Case& c : cases) {
        BoardOverview o;
        o.Place(c.world, c.screenWidth, c.top);
        EXPECT_NEAR(o.Frame().left, c.frame.left, 0.51f) << c.world.right;
        EXPECT_NEAR(o.Frame().top, c.frame.top, 0.51f) << c.world.right;
        EXPECT_NEAR(o.Frame().right, c.frame.right, 0.51f) << c.world.right;
        EXPECT_NEAR(o.Frame().bottom, c.frame.bottom, 0.51f) << c.world.right;
        EXPECT_LE(o.Frame().Width(), BoardOverview::kMaxWidth);
        EXPECT_LE(o.Frame().Height(), BoardOverview::kMaxHeight);
    }
}

TEST(BoardOverview, BoardAndMiniaturePointsBothWays) {
    BoardOverview o;
    o.Place({0, 0, 4000, 2400}, 1920, 0); // frame 1688..1908 x 12..144, 0.055
    struct Case {
        JST::fPOINT board, overview;
    } cases[] = {
        {{0, 0}, {1688, 12}},
        {{4000, 2400}, {1908, 144}},
        {{2000, 1200}, {1798, 78}},
        {{1000, 2000}, {1743, 122}},
    };
    for (const Case& c : cases) {
        const JST::fPOINT s = o.ToOverview(c.board);
        EXPECT_NEAR(s.x, c.overview.x, 0.01f);
        EXPECT_NEAR(s.y, c.overview.y, 0.01f);
        const JST::fPOINT b = o.ToBoard(c.overview);
        EXPECT_NEAR(b.x, c.board.x, 0.1f);
        EXPECT_NEAR(b.y, c.board.y, 0.1f);
    }
    // Off the miniature: the nearest board point.
    const JST::fPOINT off = o.ToBoard({1600, 300});
    EXPECT_NEAR(off.x, 0.0f, 0.1f);
    EXPECT_NEAR(off.y, 2400.0f, 0.1f);
}

TEST(BoardOverview, AClickPutsTheViewsMiddleThereAsFarAsTheBoardAllows) {
    struct Case {
        const char* what;
        JST::fPOINT click;    // on the screen
        JST::fPOINT middle;   // of what the screen shows afterwards, board pixels
    } cases[] = {
        {"the board's middle", {1798, 78}, {2000, 1200}},
        {"right and low", {1853, 111}, {3000, 1800}},
        // Near a corner the view stops at the board's edge: half a screen in.
        {"the top left corner", {1690, 13}, {960, 540}},
        {"the bottom right corner", {1907, 143}, {3040, 1860}},
    };
    for (const Case& c : cases) {
        BoardView view;
        view.SetBoard({0, 0, 4000, 2400}, {0, 0, 1920, 1080});
        view.Set(1.0f, JST::fPOINT(0, 0));
        BoardOverview o;
        o.Place(view.World(), 1920, 0);
        EXPECT_TRUE(o.Pointer(c.click, 1, view)) << c.what;
        const ViewRect v = view.VisibleRect();
        EXPECT_NEAR((v.left + v.right) / 2, c.middle.x, 1.0f) << c.what;
        EXPECT_NEAR((v.top + v.bottom) / 2, c.middle.y, 1.0f) << c.what;
        EXPECT_FLOAT_EQ(view.Zoom(), 1.0f) << c.what;
        // The outline drawn on the miniature is the part shown.
        const ViewRect outline = o.VisibleOutline(view);
        EXPECT_NEAR(outline.Width(), 1920 * o.Scale(), 0.5f) << c.what;
        EXPECT_NEAR((outline.left + outline.right) / 2, o.ToOverview(c.middle).x, 0.5f) << c.what;
    }
}

TEST(BoardOverview, ADragStartedOnItMovesTheViewUntilReleased) {
    BoardView view;
    view.SetBoard({0, 0, 4000, 2400}, {0, 0, 1920, 1080});
    view.Set(1.0f, JST::fPOINT(0, 0));
    BoardOverview o;
    o.Place(view.World(), 1920, 0);
    // A press elsewhere is not the miniature's, nor is the drag after it.
    EXPECT_FALSE(o.Pointer({900, 500}, 1, view));
    EXPECT_FALSE(o.Pointer({1798, 78}, 2, view));
    EXPECT_FLOAT_EQ(view.VisibleRect().left, 0.0f);

    EXPECT_TRUE(o.Pointer({1743, 50}, 1, view));
    EXPECT_TRUE(o.Pointer({1798, 78}, 2, view));
    EXPECT_NEAR(view.VisibleRect().left, 2000.0f - 960.0f, 1.0f);
    // Dragged off the miniature it keeps following, to the board's edge.
    EXPECT_TRUE(o.Pointer({1500, 78}, 3, view));
    EXPECT_NEAR(view.VisibleRect().left, 0.0f, 1.0f);
    EXPECT_TRUE(o.Pointer({1500, 78}, -1, view)); // the release is still its own
    EXPECT_FALSE(o.Dragging());
    EXPECT_FALSE(o.Pointer({1798, 78}, 0, view));
}

TEST(BoardOverview, PaintsEveryPieceAsAPatchOfItsColour) {
    BoardOverview o;
    o.Place({0, 0, 4000, 2400}, 1920, 0); // 220 x 132 pixels, 0.055
    const std::vector<OVERVIEW_DOT> dots = {
        {{2000, 1200}, {100, 100}, 0xFFFF0000u}, // 5.5 pixels, drawn 4 wide
        {{40, 40}, {4, 4}, 0xFF00FF00u},         // smaller than a pixel: still one
        {{4100, 100}, {100, 100}, 0xFF0000FFu},  // off the board's right edge: cut
    };
    const std::vector<uint32_t> px = o.Paint(dots);
    ASSERT_EQ(px.size(), 220u * 132u);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 220 + x]; };
    EXPECT_EQ(at(110, 66), 0xFFFF0000u);
    EXPECT_EQ(at(108, 64), 0xFFFF0000u);
    EXPECT_EQ(at(114, 66), BoardOverview::kBackground);
    EXPECT_EQ(at(1, 1), 0xFF00FF00u);
    EXPECT_EQ(at(0, 0), BoardOverview::kBackground);
    EXPECT_EQ(at(219, 5), BoardOverview::kBackground);
}

TEST(BoardOverview, RepaintsOnlyWhenPiecesMovedAndLooksAFewTimesASecond) {
    BoardOverview o;
    o.Place({0, 0, 4000, 2400}, 1920, 0);
    uint64_t layout = 7;
    int looks = 0;
    auto look = [&] {
        ++looks;
        return layout;
    };
    EXPECT_TRUE(o.RepaintDue(0.016f, look)); // never painted
    o.Repaint(nullptr, {});
    // Nothing moved: never due, and the pieces are looked at once a pause.
    looks = 0;
    for (int f = 0; f < 100; ++f) EXPECT_FALSE(o.RepaintDue(0.016f, look));
    const int pauses = static_cast<int>(100 * 0.016f / BoardOverview::kRepaintEvery);
    EXPECT_GE(looks, pauses - 1);
    EXPECT_LE(looks, pauses + 1);
    // Moved (a drop): due at the next look, not before.
    layout = 8;
    int frames = 1;
    while (!o.RepaintDue(0.016f, look) && frames < 100) ++frames;
    EXPECT_LE(frames, static_cast<int>(BoardOverview::kRepaintEvery / 0.016f) + 1);
    o.Repaint(nullptr, {});
    for (int f = 0; f < 100; ++f) EXPECT_FALSE(o.RepaintDue(0.016f, look));
}

using boardtest::BoardTest;
using GAME::PUZZLE_PIECES;

// On a board larger than the screen the miniature is shown, no piece is
// laid out under it, and a click there moves the view and takes nothing.
TEST_F(BoardTest, TheMiniatureOfABigBoardKeepsPiecesClearAndTakesItsClicks) {
    auto small = MakeBoard();
    EXPECT_FALSE(small->OverviewShown());

    auto b = MakeBoard(1600, 1200, 6);
    ASSERT_TRUE(b->OverviewShown());
    const ViewRect f = b->OverviewFrame();
    const JST::fPOINT a = b->view.ToBoard({f.left, f.top}), c = b->view.ToBoard({f.right, f.bottom});
    for (const PUZZLE_PIECES* p : b->allPieces) {
        const bool under = p->destination.x >= a.x && p->destination.x <= c.x && p->destination.y >= a.y &&
                           p->destination.y <= c.y;
        EXPECT_FALSE(under) << p->row << " " << p->col;
    }
    SetDt(0.05f);
    for (int f2 = 0; f2 < 80; ++f2) Frame(*b);
    SetDt(0.0f);

    b->view.Set(2.0f, JST::fPOINT(0, 0));
    const JST::fPOINT middle((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    Press(*b, static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_EQ(b->held, 0);
    EXPECT_FALSE(b->input.selecting);
    const ViewRect world = b->view.World(), v = b->view.VisibleRect();
    EXPECT_NEAR((v.left + v.right) / 2, (world.left + world.right) / 2, 8.0f);
    EXPECT_NEAR((v.top + v.bottom) / 2, (world.top + world.bottom) / 2, 8.0f);
    // Dragged to its left edge, the view follows to the board's left edge.
    MoveTo(*b, static_cast<int>(f.left) - 30, static_cast<int>(middle.y));
    EXPECT_NEAR(b->view.VisibleRect().left, world.left, 1.0f);
    Release(*b);
    EXPECT_FALSE(b->overview.Dragging());
    EXPECT_FALSE(b->input.selecting);
}

} // namespace

namespace boardtest {
namespace {

// The miniature as drawn: the outline of what the screen shows, white, where
// the view is; after a click on the miniature, where the click put it.
TEST_F(BoardDrawTest, TheMiniatureShowsWhereTheViewIs) {
    auto b = MakeBoard(1600, 1200, 6);
    b->scorePanel->SetColor(0); // its image is not in the test's packs
    SetDt(0.05f);
    for (int f = 0; f < 60; ++f) Frame(*b);
    SetDt(0.0f);
    ASSERT_TRUE(b->OverviewShown());
    b->view.Set(2.0f, JST::fPOINT(0, 0));
    Frame(*b);
    auto draw = [&] { return window->Frame([&] { b->Render(); }, [&] { b->PostRender(); }); };
    auto white = [](uint32_t c) {
        return testsupport::ChanR(c) > 240 && testsupport::ChanG(c) > 240 && testsupport::ChanB(c) > 240;
    };
    auto at = [](const std::vector<uint32_t>& px, float x, float y) {
        return px[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)];
    };
    // A line lands on one of the pixels next to its coordinate.
    auto whiteNear = [&](const std::vector<uint32_t>& px, float x, float y) {
        for (float dy = -1; dy <= 1; ++dy)
            for (float dx = -1; dx <= 1; ++dx)
                if (white(at(px, x + dx, y + dy))) return true;
        return false;
    };
    const std::vector<uint32_t> before = draw();
    EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/puzzle_board_miniature.png", before, 1024, 768));
    const ViewRect o1 = b->overview.VisibleOutline(b->view);
    EXPECT_TRUE(whiteNear(before, (o1.left + o1.right) / 2, o1.top));
    EXPECT_TRUE(whiteNear(before, o1.left, (o1.top + o1.bottom) / 2));
    // Inside the miniature, away from the outline: pieces or the dark ground, never white.
    const ViewRect f = b->overview.Frame();
    EXPECT_FALSE(whiteNear(before, f.right - 3, f.bottom - 3));

    const JST::fPOINT target(f.right - 30, f.bottom - 25);
    Press(*b, static_cast<int>(target.x), static_cast<int>(target.y));
    Release(*b);
    const std::vector<uint32_t> after = draw();
    const ViewRect o2 = b->overview.VisibleOutline(b->view);
    EXPECT_GT(o2.left, o1.left + 20);
    EXPECT_TRUE(whiteNear(after, (o2.left + o2.right) / 2, o2.top));
    EXPECT_FALSE(whiteNear(after, (o1.left + o1.right) / 2, o1.top));
}

} // namespace
} // namespace boardtest
