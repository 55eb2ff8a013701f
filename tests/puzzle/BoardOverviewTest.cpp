// The board's miniature: where it lies, board and miniature points both
// ways, a click or a drag there moving the view, what it paints and when.
#include <gtest/gtest.h>

#include <vector>

#include "BoardOverview.h"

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
    o.Repaint({});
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
    o.Repaint({});
    for (int f = 0; f < 100; ++f) EXPECT_FALSE(o.RepaintDue(0.016f, look));
}

} // namespace
