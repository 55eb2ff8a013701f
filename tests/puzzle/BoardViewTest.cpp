// The board's camera: screen and board points, zoom about the pointer,
// limits, panning and fitting.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/BoardView.h"

namespace {

using GAME::BoardView;
using GAME::ViewRect;
using JST::fPOINT;

// Every view in these tests maps onto this 1024 x 768 screen, so its middle, 512,384, is where Fit
// and CenterOn bring the board's points.
const ViewRect kScreen{0, 0, 1024, 768};
// A board three times the screen's width and twice its height.
const ViewRect kBigWorld{-200, -100, 2872, 1436};
// The board of a small puzzle, inside the screen.
const ViewRect kSmallWorld{50, 50, 974, 718};

// Fit right after SetBoard starts the view at its smallest zoom, with the whole board in sight.
// This board is 3072 x 1536, so that zoom is min(1024/3072, 768/1536) = 1/3.
BoardView Big() {
    BoardView v;
    v.SetBoard(kBigWorld, kScreen);
    v.Fit();
    return v;
}

// The board covers the screen, or lies inside it when smaller.
void ExpectBoardHoldsScreen(const BoardView& v) {
    // These are the board's top-left and bottom-right corners as they appear on the screen.
    fPOINT a = v.ToScreen(fPOINT(v.World().left, v.World().top));
    fPOINT b = v.ToScreen(fPOINT(v.World().right, v.World().bottom));
    const float eps = 0.01f;
    // Each axis is judged on its own. If the board is at least as wide as the screen it must cover
    // the screen with no gap at either edge; otherwise it must lie wholly inside it. At zoom 1/3
    // the big board is 1024 wide, so it covers, and 512 tall, so it lies inside. eps absorbs float
    // rounding.
    if (b.x - a.x >= kScreen.Width() - eps) {
        EXPECT_LE(a.x, kScreen.left + eps);
        EXPECT_GE(b.x, kScreen.right - eps);
    } else {
        EXPECT_GE(a.x, kScreen.left - eps);
        EXPECT_LE(b.x, kScreen.right + eps);
    }
    if (b.y - a.y >= kScreen.Height() - eps) {
        EXPECT_LE(a.y, kScreen.top + eps);
        EXPECT_GE(b.y, kScreen.bottom - eps);
    } else {
        EXPECT_GE(a.y, kScreen.top - eps);
        EXPECT_LE(b.y, kScreen.bottom + eps);
    }
}

// The expected screen point is board times zoom plus offset. For the fourth case, 1000 * 0.5 + 112
// = 612 and 600 * 0.5 + 0 = 300.
TEST(BoardView, ScreenAndBoardPointsRoundTripAtEveryZoomAndPan) {
    struct Case {
        float zoom;
        fPOINT offset;
        fPOINT board;
        fPOINT screen; // where the board point is seen
    } cases[] = {
        {1.0f, {0, 0}, {300, 200}, {300, 200}},
        {2.0f, {0, 0}, {300, 200}, {600, 400}},
        {2.0f, {-1000, -500}, {700, 450}, {400, 400}},
        {0.5f, {112, 0}, {1000, 600}, {612, 300}},
        {0.75f, {0, 0}, {-200, -100}, {-150, -75}},
    };
    for (const Case& c : cases) {
        BoardView v;
        // The board is made far larger than any case needs, so no limit changes the zoom or offset
        // given to Set; the assert below depends on that.
        v.SetBoard(ViewRect{-10000, -10000, 10000, 10000}, kScreen);
        v.Set(c.zoom, c.offset);
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " offset " << c.offset.x << "," << c.offset.y);
        ASSERT_FLOAT_EQ(v.Zoom(), c.zoom);
        fPOINT s = v.ToScreen(c.board);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        fPOINT b = v.ToBoard(s);
        EXPECT_NEAR(b.x, c.board.x, 1e-3);
        EXPECT_NEAR(b.y, c.board.y, 1e-3);
        // Board lengths are screen lengths divided by the zoom: 20 screen pixels at zoom 2 are 10
        // board pixels.
        EXPECT_NEAR(v.ToBoardLength(20.0f) * c.zoom, 20.0f, 1e-4);
    }
}

TEST(BoardView, ZoomAroundThePointerKeepsTheBoardPointUnderIt) {
    struct Case {
        fPOINT pointer;
        float factor;
    } cases[] = {
        {{512, 384}, 2.0f}, {{10, 10}, 1.25f},  {{1000, 700}, 1.6f},
        {{300, 600}, 4.0f}, {{700, 100}, 0.8f}, {{512, 384}, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << "," << c.pointer.y << " x" << c.factor);
        BoardView v = Big();
        // 2.5 times the fit zoom of 1/3 gives about 0.83, at which the board is 2560 x 1280 on the
        // screen and covers it both ways.
        v.ZoomAroundNow(fPOINT(512, 384), 2.5f); // somewhere in the middle first
        fPOINT under = v.ToBoard(c.pointer);
        v.ZoomAroundNow(c.pointer, c.factor);
        fPOINT now = v.ToScreen(under);
        EXPECT_NEAR(now.x, c.pointer.x, 0.05);
        EXPECT_NEAR(now.y, c.pointer.y, 0.05);
        ExpectBoardHoldsScreen(v);
    }
}

TEST(BoardView, ZoomStaysBetweenTheWholeBoardAndTwice) {
    BoardView v = Big();
    // 1024/3072 is the smaller ratio, so the fit zoom is 1/3.
    float fit = std::min(1024.0f / 3072.0f, 768.0f / 1536.0f);
    EXPECT_FLOAT_EQ(v.MinZoom(), fit);
    EXPECT_FLOAT_EQ(v.Zoom(), fit);
    // Twenty steps of 1.5 overshoot any sensible zoom many times over, so ending exactly at
    // kMaxZoom shows the clamp. The twenty steps of 0.5 below likewise show the floor at fit.
    for (int i = 0; i < 20; ++i) v.ZoomAroundNow(fPOINT(100, 100), 1.5f);
    EXPECT_FLOAT_EQ(v.Zoom(), BoardView::kMaxZoom);
    ExpectBoardHoldsScreen(v);
    for (int i = 0; i < 20; ++i) v.ZoomAroundNow(fPOINT(900, 700), 0.5f);
    EXPECT_FLOAT_EQ(v.Zoom(), fit);
    ExpectBoardHoldsScreen(v);
    // A NaN zoom and a non-finite offset must leave the view at the fit zoom, with the board still
    // held to the screen.
    v.Set(NAN, fPOINT(NAN, INFINITY));
    EXPECT_FLOAT_EQ(v.Zoom(), fit);
    ExpectBoardHoldsScreen(v);
}

TEST(BoardView, PanningStopsWhereTheBoardWouldLeaveTheScreen) {
    struct Case {
        float zoom;
        fPOINT pan;
    } cases[] = {
        {2.0f, {100000, 0}}, {2.0f, {-100000, 0}}, {2.0f, {0, 100000}}, {2.0f, {0, -100000}},
        {1.0f, {5000, -5000}}, {0.4f, {-5000, 5000}}, {0.1f, {3000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pan " << c.pan.x << "," << c.pan.y);
        // Each case starts from the fitted view, takes its zoom and then a pan far past any edge.
        BoardView v = Big();
        v.Set(c.zoom, v.Offset());
        v.Pan(c.pan.x, c.pan.y);
        ExpectBoardHoldsScreen(v);
        // It went as far as it could: a step back the same way is refused.
        fPOINT before = v.Offset();
        // The step repeats the direction of the big pan by 10 pixels on each axis that moved. An
        // axis that did not move gets 0.
        v.Pan(c.pan.x > 0 ? 10.0f : (c.pan.x < 0 ? -10.0f : 0.0f), c.pan.y > 0 ? 10.0f : (c.pan.y < 0 ? -10.0f : 0.0f));
        EXPECT_FLOAT_EQ(v.Offset().x, before.x);
        EXPECT_FLOAT_EQ(v.Offset().y, before.y);
    }
    // At zoom 2 a small pan stays inside the limits, so it shifts the offset by exactly the screen
    // pixels given.
    BoardView v = Big();
    v.Set(2.0f, v.Offset());
    fPOINT before = v.Offset();
    v.Pan(-30, 20);
    EXPECT_FLOAT_EQ(v.Offset().x, before.x - 30);
    EXPECT_FLOAT_EQ(v.Offset().y, before.y + 20);
}

TEST(BoardView, FitShowsTheWholeBoardCentred) {
    BoardView v = Big();
    v.ZoomAroundNow(fPOINT(0, 0), 3.0f);
    v.Pan(-400, -300);
    v.Fit();
    ViewRect seen = v.VisibleRect();
    EXPECT_LE(seen.left, kBigWorld.left + 0.01f);
    EXPECT_LE(seen.top, kBigWorld.top + 0.01f);
    EXPECT_GE(seen.right, kBigWorld.right - 0.01f);
    EXPECT_GE(seen.bottom, kBigWorld.bottom - 0.01f);
    // The board's middle, 1336,668, must land on the screen's middle.
    fPOINT middle = v.ToScreen(fPOINT((kBigWorld.left + kBigWorld.right) / 2, (kBigWorld.top + kBigWorld.bottom) / 2));
    EXPECT_NEAR(middle.x, 512, 0.01);
    EXPECT_NEAR(middle.y, 384, 0.01);
}

TEST(BoardView, ASmallBoardIsSeenAsItIs) {
    BoardView v;
    // This board is 924 x 668, inside the screen, so nothing needs shrinking and the smallest zoom
    // is 1.
    v.SetBoard(kSmallWorld, kScreen);
    EXPECT_TRUE(v.BoardFitsScreen());
    v.Fit();
    EXPECT_TRUE(v.IsIdentity());
    EXPECT_FLOAT_EQ(v.MinZoom(), 1.0f);
    // Zoomed in and back out, it is the same again.
    v.ZoomAroundNow(fPOINT(600, 300), 2.0f);
    EXPECT_FLOAT_EQ(v.Zoom(), 2.0f);
    ExpectBoardHoldsScreen(v);
    // 2.0 * 0.25 = 0.5 is below the smallest zoom, so the view settles at 1.
    v.ZoomAroundNow(fPOINT(200, 500), 0.25f);
    EXPECT_FLOAT_EQ(v.Zoom(), 1.0f);
    // At zoom 1 it may not be pushed off its place further than the screen allows.
    v.Pan(-1000, -1000);
    ExpectBoardHoldsScreen(v);
    v.Fit();
    EXPECT_TRUE(v.IsIdentity());
}

TEST(BoardView, VisibleRectIsTheScreenInBoardPixels) {
    BoardView v = Big();
    // The visible rect is the screen minus the offset, divided by the zoom. Left is (0 + 600) / 2
    // = 300, right (1024 + 600) / 2 = 812, top (0 + 400) / 2 = 200 and bottom (768 + 400) / 2 =
    // 584.
    v.Set(2.0f, fPOINT(-600, -400));
    ViewRect r = v.VisibleRect();
    EXPECT_FLOAT_EQ(r.left, 300);
    EXPECT_FLOAT_EQ(r.top, 200);
    EXPECT_FLOAT_EQ(r.right, 300 + 512);
    EXPECT_FLOAT_EQ(r.bottom, 200 + 384);
    EXPECT_TRUE(v.Shows(fPOINT(400, 300), 10));
    // The margin counts screen pixels. 305 is 5 board pixels, which is 10 screen pixels, inside
    // the left edge at 300. That is less than the margin of 20, so the point does not count as
    // shown.
    EXPECT_FALSE(v.Shows(fPOINT(305, 300), 20)); // 10 screen pixels in, not 20
    EXPECT_FALSE(v.Shows(fPOINT(1000, 300), 0));
}

TEST(BoardView, CenterOnBringsABoardPointToTheMiddleAsFarAsItMay) {
    struct Case {
        fPOINT point;
        fPOINT expectedScreen;
    } cases[] = {
        {{1300, 700}, {512, 384}},  // far from the edges: right in the middle
        {{-200, -100}, {0, 0}},     // the board's corner: the view stops at it
        {{2872, 700}, {1024, 384}}, // the right edge
    };
    // CenterOn keeps the zoom and moves the offset only as far as the panning limits allow, so
    // points near an edge stop short of the middle.
    for (const Case& c : cases) {
        BoardView v = Big();
        v.Set(2.0f, v.Offset());
        v.CenterOn(c.point);
        fPOINT s = v.ToScreen(c.point);
        EXPECT_NEAR(s.x, c.expectedScreen.x, 0.01) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(s.y, c.expectedScreen.y, 0.01) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(v.Zoom(), 2.0f);
    }
}

TEST(BoardView, ASmoothZoomReachesItsTargetInAMomentWithThePointStill) {
    BoardView v = Big();
    // From the fit zoom of 1/3 this gives 0.5, so the target of 2.0 below is 1.0, and after the
    // second step 1.5.
    v.ZoomAroundNow(fPOINT(512, 384), 1.5f); // the board covers the screen: nothing stops the zoom
    fPOINT pointer(700, 250);
    fPOINT under = v.ToBoard(pointer);
    float from = v.Zoom();
    v.ZoomAround(pointer, 2.0f);
    EXPECT_TRUE(v.Animating());
    EXPECT_FLOAT_EQ(v.TargetZoom(), from * 2.0f);
    float last = v.Zoom();
    // Six frames of 1/60 s fall short of the zoom's duration. Each frame must raise the zoom, or
    // keep it, and hold the board point under the pointer.
    for (int frame = 0; frame < 6; ++frame) {
        v.Update(1.0f / 60.0f);
        EXPECT_GE(v.Zoom(), last);
        last = v.Zoom();
        fPOINT s = v.ToScreen(under);
        EXPECT_NEAR(s.x, pointer.x, 0.05);
        EXPECT_NEAR(s.y, pointer.y, 0.05);
    }
    EXPECT_TRUE(v.Animating());
    EXPECT_GT(v.Zoom(), from);
    EXPECT_LT(v.Zoom(), from * 2.0f);
    // A second wheel step during the zoom goes on from the target.
    v.ZoomAround(pointer, 1.5f);
    EXPECT_FLOAT_EQ(v.TargetZoom(), from * 3.0f);
    // One update of the full zoom time finishes the animation at its target.
    v.Update(BoardView::kZoomTime);
    EXPECT_FALSE(v.Animating());
    EXPECT_FLOAT_EQ(v.Zoom(), from * 3.0f);
    fPOINT s = v.ToScreen(under);
    EXPECT_NEAR(s.x, pointer.x, 0.05);
    EXPECT_NEAR(s.y, pointer.y, 0.05);
}

TEST(BoardView, ANewBoardKeepsTheViewInsideItsLimits) {
    BoardView v = Big();
    v.Set(0.5f, fPOINT(0, 0));
    // Setting a new board clamps the current zoom of 0.5 up to the new smallest zoom, 1.
    v.SetBoard(kSmallWorld, kScreen); // the smallest zoom is now 1
    EXPECT_FLOAT_EQ(v.Zoom(), 1.0f);
    ExpectBoardHoldsScreen(v);
}

} // namespace
