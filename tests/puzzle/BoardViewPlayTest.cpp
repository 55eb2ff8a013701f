// Playing a board larger than the screen through its view: picking, carrying,
// snapping, selecting, turning, zooming with the wheel and keys, and panning
// with a button or the keys, at zooms other than 1.
#include <cmath>

#include "BoardTestSupport.h"
#include "app/VirtualKeys.h"

namespace boardtest {
namespace {

class BoardViewPlay : public BoardTest {
protected:
    // A 1600 x 1200 picture in 8 x 6 pieces of 200 pixels: the board it needs
    // is about twice the screen each way.
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> MakeBigBoard(bool rotation = false) {
        auto b = MakeBoard(1600, 1200, 6, rotation);
        // Every piece at rest where the test puts it, far from the others.
        for (PUZZLE_PIECES* p : b->allPieces)
            p->SetPos(b->board.left + 150 + 280 * p->col, b->board.top + 150 + 280 * p->row);
        return b;
    }

    static JST::iPOINT OnScreen(const PUZZLE_PIECES_SYSTEM& b, JST::fPOINT board) {
        const JST::fPOINT s = b.view.ToScreen(board);
        return JST::iPOINT(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
    // Presses on the screen point, moves in a few steps to the other and lets go.
    void DragOnScreen(PUZZLE_PIECES_SYSTEM& b, JST::iPOINT from, JST::iPOINT to) {
        Press(b, from.x, from.y);
        for (int step = 1; step <= 4; ++step)
            MoveTo(b, from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
        Release(b);
    }
    int Key(PUZZLE_PIECES_SYSTEM& b, int vk) {
        INPUTNAME->EventKeyDown(vk);
        const int r = Frame(b);
        INPUTNAME->EventKeyUp(vk);
        Frame(b);
        return r;
    }
};

TEST_F(BoardViewPlay, ABoardLargerThanTheScreenIsSeenWholeAtFirst) {
    auto b = MakeBigBoard();
    EXPECT_FALSE(b->view.BoardFitsScreen());
    EXPECT_LT(b->view.Zoom(), 0.6f);
    const GAME::ViewRect seen = b->view.VisibleRect();
    EXPECT_LE(seen.left, b->board.left);
    EXPECT_GE(seen.right, b->board.right);
    EXPECT_LE(seen.top, b->board.top);
    EXPECT_GE(seen.bottom, b->board.bottom);
    // The board holds the picture with room for its pieces.
    const double area = static_cast<double>(b->board.right - b->board.left) * (b->board.bottom - b->board.top);
    EXPECT_GE(area, 2.0 * 1600 * 1200 * 0.99);
}

// Every picture that leaves half the screen's board free keeps that board and
// is seen at zoom 1 as before, however long or tall it is.
TEST_F(BoardViewPlay, APictureThatLeavesHalfTheBoardFreeKeepsTheScreensBoard) {
    const struct {
        int w, h;
    } pictures[] = {{640, 480}, {400, 600}, {880, 340}, {300, 300}};
    for (const auto& pic : pictures) {
        auto b = MakeBoard(pic.w, pic.h, 3);
        EXPECT_TRUE(b->view.IsIdentity()) << pic.w << " x " << pic.h << ": zoom " << b->view.Zoom();
        EXPECT_TRUE(b->view.BoardFitsScreen()) << pic.w << " x " << pic.h;
    }
}

TEST_F(BoardViewPlay, ASmallBoardIsSeenAsItIsAndStillZooms) {
    auto b = MakeBoard();
    EXPECT_TRUE(b->view.IsIdentity());
    EXPECT_EQ(b->board.left, 50);
    EXPECT_EQ(b->board.right, 974);
    INPUTNAME->EventMouseMove(300, 200);
    INPUTNAME->EventMouseWheel(1);
    SetDt(1.0f);
    Frame(*b);
    Frame(*b);
    EXPECT_FLOAT_EQ(b->view.Zoom(), 1.25f);
    const JST::fPOINT s = b->view.ToScreen(JST::fPOINT(300, 200));
    EXPECT_NEAR(s.x, 300, 0.01);
    EXPECT_NEAR(s.y, 200, 0.01);
    Key(*b, ZEM::VK::HOME);
    EXPECT_TRUE(b->view.IsIdentity());
}

TEST_F(BoardViewPlay, SnappingToleranceIsScreenPixelsAtEveryZoom) {
    struct Case {
        float zoom;
        int off; // board pixels piece 1 lands right of its place beside piece 0
        bool joins;
    } cases[] = {
        {0.5f, 14, true}, {0.5f, 22, false}, // 7 and 11 screen pixels
        {1.0f, 8, true},  {1.0f, 12, false},
        {2.0f, 4, true},  {2.0f, 6, false}, // 8 and 12 screen pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", " << c.off << " board pixels off");
        auto b = MakeBigBoard();
        // The rest out of the way.
        for (PUZZLE_PIECES* p : b->allPieces) p->SetPos(b->board.right - 150, b->board.bottom - 150);
        const JST::fPOINT at0(static_cast<float>(b->board.left + 600), static_cast<float>(b->board.top + 600));
        Piece(*b, 0)->SetPos(static_cast<int>(at0.x), static_cast<int>(at0.y));
        b->view.Set(c.zoom, JST::fPOINT(0, 0));
        b->view.CenterOn(at0);
        // Whole screen pixels: the view's offset is whole at these zooms.
        b->view.Set(c.zoom, JST::fPOINT(std::round(b->view.Offset().x), std::round(b->view.Offset().y)));
        ASSERT_FLOAT_EQ(b->view.Zoom(), c.zoom);
        EXPECT_NEAR(b->SnapTolerance(), 9.0f / c.zoom, 1e-4);
        PUZZLE_PIECES* p1 = Piece(*b, 1);
        const JST::fPOINT from(at0.x + 200, at0.y + 300); // below its place
        p1->SetPos(static_cast<int>(from.x), static_cast<int>(from.y));
        const JST::fPOINT target(at0.x + 200 + static_cast<float>(c.off), at0.y);
        DragOnScreen(*b, OnScreen(*b, from), OnScreen(*b, target));
        EXPECT_NEAR(Pos(p1).x, c.joins ? at0.x + 200 : target.x, c.joins ? 0.01 : 1.01);
        EXPECT_EQ(p1->group != 0, c.joins);
        EXPECT_EQ(p1->group, Piece(*b, 0)->group);
    }
}

TEST_F(BoardViewPlay, AtZoomTwoPiecesArePickedWhereTheyAreSeenAndFollowThePointer) {
    auto b = MakeBigBoard();
    PUZZLE_PIECES* p = Piece(*b, 9);
    const JST::fPOINT place = Pos(p);
    b->view.Set(2.0f, JST::fPOINT(0, 0));
    b->view.CenterOn(place);
    // Where the piece is seen it is found; where its board pixels would be on
    // the screen there is another piece or none.
    const JST::iPOINT seen = OnScreen(*b, JST::fPOINT(place.x + 20, place.y + 10));
    EXPECT_EQ(b->WhoIn(seen.x, seen.y), b->IndexOf(p) + 1);
    // 160 board pixels right of its middle is beyond it, though only 160
    // screen pixels would be within a piece seen twice as large.
    EXPECT_NE(b->WhoIn(seen.x + 300, seen.y), b->IndexOf(p) + 1);
    EXPECT_EQ(b->WhoIn(seen.x + 150, seen.y), b->IndexOf(p) + 1);

    Press(*b, seen.x, seen.y);
    ASSERT_EQ(b->pieces.front(), p);
    const JST::fPOINT grip = b->view.ToBoard(JST::fPOINT(static_cast<float>(seen.x), static_cast<float>(seen.y)));
    const JST::fPOINT offset(grip.x - Pos(p).x, grip.y - Pos(p).y);
    struct Step {
        int dx, dy;
        int panKey; // a key held for this frame, 0 none
    } steps[] = {{7, 3, 0}, {31, -12, 0}, {0, 0, ZEM::VK::RIGHT}, {-5, 40, 0}, {0, 0, ZEM::VK::DOWN}, {3, 1, 0}};
    JST::iPOINT pointer = seen;
    SetDt(0.05f);
    for (const Step& s : steps) {
        pointer = JST::iPOINT(pointer.x + s.dx, pointer.y + s.dy);
        if (s.panKey) INPUTNAME->EventKeyDown(s.panKey);
        MoveTo(*b, pointer.x, pointer.y);
        if (s.panKey) INPUTNAME->EventKeyUp(s.panKey);
        // The board point under the pointer is the one the piece was taken by.
        const JST::fPOINT under =
            b->view.ToBoard(JST::fPOINT(static_cast<float>(pointer.x), static_cast<float>(pointer.y)));
        EXPECT_NEAR(under.x - Pos(p).x, offset.x, 0.01) << s.dx << "," << s.dy << " key " << s.panKey;
        EXPECT_NEAR(under.y - Pos(p).y, offset.y, 0.01) << s.dx << "," << s.dy << " key " << s.panKey;
    }
    Release(*b);
    // The keys panned the view while the piece was carried.
    EXPECT_NE(b->view.Offset().x, 0.0f);
}

TEST_F(BoardViewPlay, TheRubberBandSelectsWhatItCoversOnTheScreenAtAZoom) {
    auto b = MakeBigBoard();
    b->view.Set(1.5f, JST::fPOINT(0, 0));
    const JST::fPOINT p9 = Pos(Piece(*b, 9)), p10 = Pos(Piece(*b, 10));
    b->view.CenterOn(JST::fPOINT((p9.x + p10.x) / 2, p9.y));
    // Pieces 9 and 10 lie 280 board pixels apart: 420 on the screen. The
    // band starts in the empty corner between four pieces.
    const JST::iPOINT from = OnScreen(*b, JST::fPOINT(p9.x - 140, p9.y - 140));
    ASSERT_EQ(b->WhoIn(from.x, from.y), 0);
    // A band that misses the pieces' centres: nothing.
    DragOnScreen(*b, from, OnScreen(*b, JST::fPOINT(p10.x + 140, p10.y - 40)));
    EXPECT_FALSE(Piece(*b, 9)->selected || Piece(*b, 10)->selected);
    // Over both centres: both, and nothing beside them.
    DragOnScreen(*b, from, OnScreen(*b, JST::fPOINT(p10.x + 40, p10.y + 40)));
    EXPECT_TRUE(Piece(*b, 9)->selected);
    EXPECT_TRUE(Piece(*b, 10)->selected);
    EXPECT_FALSE(Piece(*b, 11)->selected);
    EXPECT_FALSE(Piece(*b, 8)->selected);
}

TEST_F(BoardViewPlay, RightOrMiddleDragOnEmptyBoardPansAndARightClickStillTurns) {
    auto b = MakeBigBoard(true);
    b->view.Set(1.0f, JST::fPOINT(0, 0));
    b->view.CenterOn(Pos(Piece(*b, 9)));
    struct Case {
        bool middle;
        int dx, dy;
    } cases[] = {{false, -120, 45}, {true, 80, -60}};
    for (const Case& c : cases) {
        const JST::fPOINT before = b->view.Offset();
        // Empty board between pieces.
        const JST::iPOINT start = OnScreen(*b, JST::fPOINT(Pos(Piece(*b, 9)).x + 140, Pos(Piece(*b, 9)).y + 140));
        ASSERT_EQ(b->WhoIn(start.x, start.y), 0);
        INPUTNAME->EventMouseMove(start.x, start.y);
        if (c.middle)
            INPUTNAME->EventMouseMkm(true);
        else
            INPUTNAME->EventMouseRkm(true);
        Frame(*b);
        for (int step = 1; step <= 3; ++step) MoveTo(*b, start.x + c.dx * step / 3, start.y + c.dy * step / 3);
        if (c.middle)
            INPUTNAME->EventMouseMkm(false);
        else
            INPUTNAME->EventMouseRkm(false);
        Frame(*b);
        EXPECT_NEAR(b->view.Offset().x - before.x, c.dx, 0.01) << (c.middle ? "middle" : "right");
        EXPECT_NEAR(b->view.Offset().y - before.y, c.dy, 0.01) << (c.middle ? "middle" : "right");
    }
    // A right click that does not move turns the piece under it and pans nothing.
    const JST::fPOINT before = b->view.Offset();
    const JST::iPOINT on = OnScreen(*b, Pos(Piece(*b, 9)));
    RightClick(*b, on.x, on.y);
    EXPECT_GT(Piece(*b, 9)->turn, 0.0f);
    EXPECT_EQ(b->view.Offset().x, before.x);
    EXPECT_EQ(b->view.Offset().y, before.y);
}

TEST_F(BoardViewPlay, WheelAndKeysZoomAboutTheirPointAndSpacePans) {
    auto b = MakeBigBoard();
    const float fit = b->view.Zoom();
    SetDt(1.0f); // every zoom ends within its frame
    const JST::iPOINT pointer(700, 300);
    const JST::fPOINT under = b->view.ToBoard(JST::fPOINT(700, 300));
    INPUTNAME->EventMouseMove(pointer.x, pointer.y);
    INPUTNAME->EventMouseWheel(2);
    Frame(*b);
    Frame(*b);
    EXPECT_NEAR(b->view.Zoom(), fit * 1.5625f, 1e-4);
    const JST::fPOINT s = b->view.ToScreen(under);
    EXPECT_NEAR(s.x, 700, 0.05);
    EXPECT_NEAR(s.y, 300, 0.05);

    struct Case {
        int vk;
        float factor;
    } keys[] = {{ZEM::VK::ADD, 1.25f}, {187, 1.25f}, {ZEM::VK::SUBTRACT, 0.8f}, {189, 0.8f}};
    for (const Case& k : keys) {
        const float z = b->view.Zoom();
        Key(*b, k.vk);
        EXPECT_NEAR(b->view.Zoom(), z * k.factor, 1e-4) << k.vk;
    }
    // Space held: the board follows the pointer.
    const JST::fPOINT before = b->view.Offset();
    INPUTNAME->EventKeyDown(ZEM::VK::SPACE);
    Frame(*b);
    MoveTo(*b, pointer.x - 40, pointer.y - 25);
    INPUTNAME->EventKeyUp(ZEM::VK::SPACE);
    Frame(*b);
    EXPECT_NEAR(b->view.Offset().x - before.x, -40, 0.01);
    EXPECT_NEAR(b->view.Offset().y - before.y, -25, 0.01);
    // Nothing was taken or selected meanwhile.
    EXPECT_EQ(b->held, 0);
    EXPECT_FALSE(b->input.selecting);

    Key(*b, ZEM::VK::HOME);
    EXPECT_FLOAT_EQ(b->view.Zoom(), fit);
}

TEST_F(BoardViewPlay, SpaceDoesNotPanWhileAPieceIsInTheHand) {
    auto b = MakeBigBoard();
    PUZZLE_PIECES* p = Piece(*b, 9);
    const JST::iPOINT at = OnScreen(*b, Pos(p));
    Press(*b, at.x, at.y);
    ASSERT_EQ(b->held, 1);
    const JST::fPOINT before = b->view.Offset();
    INPUTNAME->EventKeyDown(ZEM::VK::SPACE);
    Frame(*b);
    MoveTo(*b, at.x + 40, at.y + 25);
    INPUTNAME->EventKeyUp(ZEM::VK::SPACE);
    Frame(*b);
    // The view stays; the piece follows the pointer.
    EXPECT_FLOAT_EQ(b->view.Offset().x, before.x);
    EXPECT_FLOAT_EQ(b->view.Offset().y, before.y);
    const JST::iPOINT now = OnScreen(*b, Pos(p));
    EXPECT_NEAR(now.x, at.x + 40, 1);
    EXPECT_NEAR(now.y, at.y + 25, 1);
    Release(*b);
}

TEST_F(BoardViewPlay, APieceGoesIntoThePocketAtScreenSizeAndComesBackWhereItIsDropped) {
    auto b = MakeBigBoard();
    b->view.Set(2.0f, JST::fPOINT(0, 0));
    PUZZLE_PIECES* p = Piece(*b, 9);
    b->view.CenterOn(Pos(p));
    b->SetInPocket(p, true);
    // In the pocket it lies where it was seen.
    EXPECT_NEAR(Pos(p).x, 512, 0.5);
    EXPECT_NEAR(Pos(p).y, 384, 0.5);
    b->view.Pan(-100, 0);
    b->SetInPocket(p, false);
    // Out of it, at the board point now under that screen point.
    const JST::fPOINT at = b->view.ToScreen(Pos(p));
    EXPECT_NEAR(at.x, 512, 0.5);
    EXPECT_NEAR(at.y, 384, 0.5);
}

TEST_F(BoardViewPlay, AZoomedBoardLeavesOutOnlyPiecesThatCannotReachTheScreen) {
    auto b = MakeBigBoard();
    PUZZLE_PIECES* p = Piece(*b, 0);
    const float tw = static_cast<float>(b->cut.texW), th = static_cast<float>(b->cut.texH);
    b->view.Set(2.0f, JST::fPOINT(0, 0));
    b->view.CenterOn(JST::fPOINT(static_cast<float>(b->board.left + 1200), static_cast<float>(b->board.top + 800)));
    const GAME::ViewRect seen = b->view.VisibleRect();
    struct Case {
        float x, y; // where piece 0 lies
        bool drawn;
    } cases[] = {
        {(seen.left + seen.right) / 2, (seen.top + seen.bottom) / 2, true},
        {seen.left - tw / 2 + 2, seen.top + 50, true},     // its edge still on the screen
        {seen.right + tw / 2 - 2, seen.bottom - 50, true}, // the same on the other side
        {seen.left - 3 * tw, seen.top + 50, false},
        {seen.left + 50, seen.bottom + 3 * th, false},
    };
    for (const Case& c : cases) {
        p->SetPos(static_cast<int>(c.x), static_cast<int>(c.y));
        b->UpdateCulling();
        EXPECT_EQ(!b->OffScreen(p), c.drawn) << c.x << "," << c.y;
    }
    // Seen as it is, every piece is drawn.
    b->view.Fit();
    b->view.Set(1.0f, JST::fPOINT(0, 0));
    b->UpdateCulling();
    if (b->view.IsIdentity()) {
        EXPECT_FALSE(b->OffScreen(p));
    }
}

TEST_F(BoardViewPlay, TheHintBringsAnUnseenPairIntoView) {
    auto b = MakeBigBoard();
    b->view.Set(2.0f, JST::fPOINT(0, 0));
    b->view.CenterOn(Pos(Piece(*b, 0)));
    ASSERT_TRUE(b->Help());
    PUZZLE_PIECES* a = nullptr;
    PUZZLE_PIECES* c = nullptr;
    for (PUZZLE_PIECES* p : b->allPieces)
        if (p->hint) (a ? c : a) = p;
    ASSERT_TRUE(a && c);
    const float margin = 50.0f;
    EXPECT_TRUE(b->view.Shows(Pos(a), margin) || b->view.Shows(Pos(c), margin));
    const JST::fPOINT mid((Pos(a).x + Pos(c).x) / 2, (Pos(a).y + Pos(c).y) / 2);
    EXPECT_TRUE(b->view.Shows(mid, 0.0f));
}

} // namespace
} // namespace boardtest
