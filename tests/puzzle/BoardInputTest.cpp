/*
 * Tests how the board turns mouse input into play: a press takes the piece under the cursor or
 * starts a rubber-band selection, moves carry what is held, a release drops it, and a right click
 * turns a piece. Each test builds a board with MakeBoard, lays it out with Spread, then drives
 * Press, MoveTo, Release, RightClick and Frame and checks the pieces' fields. SetDt sets the time
 * each Frame advances, so lifting, turning and flying only progress while it is nonzero.
 */
#include "BoardTestSupport.h"

namespace boardtest {
namespace {

TEST_F(BoardTest, PickCarryAndDrop) {
    auto b = MakeBoard();
    Spread(*b);
    PUZZLE_PIECES* p = Piece(*b, 5);
    Press(*b, 350, 350);
    // Taking a piece brings it to the front of the play order.
    EXPECT_EQ(b->pieces.front(), p);
    EXPECT_EQ(b->held, 1);
    EXPECT_EQ(p->liftDirection, 1);
    // Three moves of (10, 7) carry the piece by the same offsets: 350 + 30 = 380 and 350 + 21 =
    // 371.
    for (int step = 1; step <= 3; ++step) MoveTo(*b, 350 + 10 * step, 350 + 7 * step);
    EXPECT_FLOAT_EQ(Pos(p).x, 380.0f);
    EXPECT_FLOAT_EQ(Pos(p).y, 371.0f);
    EXPECT_TRUE(p->glow);
    Release(*b);
    EXPECT_EQ(b->held, 0);
    EXPECT_EQ(p->liftDirection, -1);
    // Dropped away from its neighbours, the piece joins nothing, so twelve units remain.
    EXPECT_EQ(b->unitsLeft, 12);
    // Without a press, moving the mouse moves nothing; what it is over glows.
    MoveTo(*b, 350, 550);
    EXPECT_FLOAT_EQ(Pos(p).x, 380.0f);
    EXPECT_TRUE(Piece(*b, 9)->glow);
    EXPECT_FALSE(p->glow);
}

TEST_F(BoardTest, PressOnEmptyBoardStartsASelectionKeptOnlyForMoreThanOneUnit) {
    auto b = MakeBoard();
    Spread(*b);
    struct Case {
        int toX, toY;
        bool kept;
    } cases[] = {
        {450, 450, false}, // piece 5 alone
        {650, 450, true},  // pieces 5 and 6
    };
    for (const Case& c : cases) {
        Press(*b, 250, 250);
        EXPECT_TRUE(b->input.selecting);
        EXPECT_EQ(b->held, 0);
        // The rectangle runs from (250, 250); it covers only piece 5 at (450, 450) and pieces 5
        // and 6 at (650, 450). The move is sent twice before checking.
        MoveTo(*b, c.toX, c.toY);
        MoveTo(*b, c.toX, c.toY);
        EXPECT_TRUE(Piece(*b, 5)->selected);
        Release(*b);
        EXPECT_FALSE(b->input.selecting);
        // On release, a rectangle holding a single unit is cleared and one holding two or more is
        // kept.
        EXPECT_EQ(Piece(*b, 5)->selected, c.kept);
        EXPECT_EQ(Piece(*b, 6)->selected, c.kept);
        EXPECT_FALSE(Piece(*b, 9)->selected);
    }
    // A group alone is one unit; a group and a loose piece are two.
    Press(*b, 250, 250); // a click on the empty board clears the selection
    Release(*b);
    // Piece 6 is placed a cell to the right of piece 5 so the two join into one group.
    Drop(*b, 6, 450, 350);
    ASSERT_NE(Piece(*b, 6)->group, 0);
    // Reaching (560, 420) covers only the group of 5 and 6, one unit; reaching (560, 600) also
    // takes loose piece 9, making two units.
    for (const Case& c : {Case{560, 420, false}, Case{560, 600, true}}) {
        Press(*b, 250, 250);
        MoveTo(*b, c.toX, c.toY);
        MoveTo(*b, c.toX, c.toY);
        Release(*b);
        EXPECT_EQ(Piece(*b, 5)->selected, c.kept);
        EXPECT_EQ(Piece(*b, 6)->selected, c.kept);
        EXPECT_EQ(Piece(*b, 9)->selected, c.kept);
    }
}

TEST_F(BoardTest, ASelectionMovesTogetherAndStopsHalfACellInsideTheBoard) {
    auto b = MakeBoard();
    Spread(*b);
    Press(*b, 250, 250);
    MoveTo(*b, 650, 450);
    MoveTo(*b, 650, 450);
    Release(*b);
    ASSERT_TRUE(Piece(*b, 5)->selected && Piece(*b, 6)->selected);

    // Take the selection and hold it until it is lifted.
    Press(*b, 550, 350);
    EXPECT_EQ(b->pieces[0], Piece(*b, 5));
    EXPECT_EQ(b->pieces[1], Piece(*b, 6));
    SetDt(0.1f);
    // Six frames of 0.1 s finish the lift; dt is reset so later frames change nothing.
    for (int f = 0; f < 6; ++f) Frame(*b);
    SetDt(0.0f);
    ASSERT_EQ(Piece(*b, 6)->liftDirection, 0);
    // Sixty steps of 10 pixels would run past the edge; both pieces end within ten pixels below
    // 924 with y unchanged.
    for (int step = 1; step <= 60; ++step) MoveTo(*b, 550 + 10 * step, 350);
    // The right edge of the board is at 974; half a cell is 50.
    for (int n : {5, 6}) {
        EXPECT_LE(Pos(Piece(*b, n)).x, 924.0f) << n;
        EXPECT_GT(Pos(Piece(*b, n)).x, 914.0f) << n;
        EXPECT_FLOAT_EQ(Pos(Piece(*b, n)).y, 350.0f) << n;
    }
    // Piece 7 is not selected, so it stays where it was.
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 7)).x, 750.0f);
    Release(*b);
    EXPECT_EQ(Piece(*b, 5)->liftDirection, -1);
    EXPECT_TRUE(Piece(*b, 5)->selected);
}

TEST_F(BoardTest, RightButtonTurnsAPieceAboutTheCursor) {
    auto b = MakeBoard();
    Spread(*b);
    PUZZLE_PIECES* p = Piece(*b, 5);
    // Turning disabled: a complaint and nothing else.
    RightClick(*b, 360, 350);
    EXPECT_EQ(p->turn, 0.0f);
    EXPECT_EQ(p->rotation, 0);

    b->rotationAllowed = true;
    // The outline's second point is recorded to check that a quarter-turn maps (x, y) to (-y, x).
    const float x0 = p->outline->next->x, y0 = p->outline->next->y;
    RightClick(*b, 360, 350);
    EXPECT_GT(p->turn, 0.0f);
    EXPECT_FLOAT_EQ(p->outline->next->x, -y0); // the outline turns at once
    EXPECT_FLOAT_EQ(p->outline->next->y, x0);
    SetDt(0.05f);
    // Five frames of 0.05 s end the turn, and rotation counts one quarter-turn.
    for (int f = 0; f < 5; ++f) Frame(*b);
    EXPECT_EQ(p->turn, 0.0f);
    EXPECT_EQ(p->rotation, 1);
    // Turned by 90 degrees about (360, 350).
    EXPECT_FLOAT_EQ(Pos(p).x, 360.0f);
    EXPECT_FLOAT_EQ(Pos(p).y, 340.0f);
    EXPECT_EQ(b->held, 0);
}

TEST_F(BoardTest, LockedPiecesStartASelectionInstead) {
    auto b = MakeBoard();
    Spread(*b);
    PUZZLE_PIECES* p = Piece(*b, 5);
    p->locked = true;
    Press(*b, 350, 350);
    EXPECT_TRUE(b->input.selecting);
    EXPECT_EQ(b->held, 0);
    MoveTo(*b, 380, 380);
    EXPECT_FLOAT_EQ(Pos(p).x, 350.0f);
    MoveTo(*b, 380, 380);
    EXPECT_FALSE(p->selected); // locked pieces are never selected
    Release(*b);
}

TEST_F(BoardTest, TheMagnifierSwallowsTheFirstClick) {
    auto b = MakeBoard();
    Spread(*b);
    b->magnifierOn = true;
    // Press reports the flag; with the magnifier on, the click only switches it off.
    EXPECT_EQ(Press(*b, 350, 350), PUZZLE_PIECES_SYSTEM::kMagnifierOff);
    EXPECT_FALSE(b->magnifierOn);
    EXPECT_EQ(b->held, 0);
    Release(*b);
    b->magnifierOn = true;
    b->rotationAllowed = true;
    EXPECT_EQ(RightClick(*b, 350, 350), PUZZLE_PIECES_SYSTEM::kMagnifierOff);
    EXPECT_EQ(Piece(*b, 5)->turn, 0.0f);
}

TEST_F(BoardTest, ARightClickOnEmptyBoardSwitchesTheHintOff) {
    auto b = MakeBoard();
    Spread(*b);
    b->rotationAllowed = true;
    b->hintActive = true;
    Piece(*b, 5)->hint = true;
    EXPECT_EQ(RightClick(*b, 250, 250), PUZZLE_PIECES_SYSTEM::kHintOff);
    EXPECT_FALSE(b->hintActive);
    EXPECT_FALSE(Piece(*b, 5)->hint);
    // Taking another piece switches it off too; a hinted piece does not.
    b->hintActive = true;
    b->hintA = JST::iPOINT(1, 1);
    b->hintB = JST::iPOINT(2, 1);
    // Piece 5 is one of the hinted pair, so taking it returns 0 and the hint stays on.
    EXPECT_EQ(Press(*b, 350, 350), 0);
    Release(*b);
    EXPECT_TRUE(b->hintActive);
    EXPECT_EQ(Press(*b, 150, 150), PUZZLE_PIECES_SYSTEM::kHintOff);
    EXPECT_EQ(b->pieces.front(), Piece(*b, 0));
    MoveTo(*b, 160, 150);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 0)).x, 160.0f); // still in the hand
    Release(*b);
}

TEST_F(BoardTest, PiecesFlyInFromOutsideTheScreenAndComeToRest) {
    auto b = MakeBoard();
    for (PUZZLE_PIECES* p : b->allPieces) {
        const float dx = Pos(p).x - 512, dy = Pos(p).y - 384;
        // Before any frame, every piece starts more than 600 pixels from (512, 384).
        EXPECT_GT(dx * dx + dy * dy, 600.0f * 600.0f);
    }
    SetDt(0.05f);
    // Eighty frames of 0.05 s, four seconds, are enough for every piece to stop.
    for (int f = 0; f < 80; ++f) Frame(*b);
    for (PUZZLE_PIECES* p : b->allPieces) {
        EXPECT_EQ(p->velocity.x, 0);
        EXPECT_EQ(p->velocity.y, 0);
        EXPECT_NEAR(Pos(p).x, p->destination.x, 6.0f);
        EXPECT_NEAR(Pos(p).y, p->destination.y, 6.0f);
        // Pieces rest within 6 pixels of half a cell (50) inside the board's edges.
        EXPECT_GE(Pos(p).x, b->board.left + 50.0f - 6);
        EXPECT_LE(Pos(p).x, b->board.right - 50.0f + 6);
    }
}

TEST_F(BoardTest, PiecesNearTheBoardEdgeDriftBackInside) {
    auto b = MakeBoard();
    Spread(*b);
    PUZZLE_PIECES* p = Piece(*b, 5);
    p->SetPos(60, 700);
    SetDt(0.01f);
    // After 20 frames of 0.01 s, the piece placed at (60, 700) has moved to x between 100 and 115
    // and up to y of at most 668.
    for (int f = 0; f < 20; ++f) Frame(*b);
    EXPECT_GE(Pos(p).x, 100.0f);
    EXPECT_LE(Pos(p).y, 668.0f);
    EXPECT_LT(Pos(p).x, 115.0f);
}

} // namespace
} // namespace boardtest
