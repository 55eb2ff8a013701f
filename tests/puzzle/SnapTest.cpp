#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardTestSupport.h"

namespace boardtest {
namespace {

constexpr float kQuarter = 1.5707964f;

// Turns a piece to r quarter-turns at once, outline and sprite included.
void TurnTo(PUZZLE_PIECES* p, int r) {
    while (p->rotation != r) {
        float x = 0.0f, y = 0.0f;
        p->GetPos(&x, &y);
        p->ChangeRot(x, y);
        p->turn = 10.0f; // the next step ends the quarter-turn
        p->Rotation();
    }
    p->angle = r * kQuarter;
}

struct SnapCase {
    const char* name;
    int a;          // the piece dropped
    int rotation;   // quarter-turns of both pieces (b's differs when turnedB is set)
    int turnedB;    // quarter-turns of piece 5 when it differs, else -1
    int dx, dy;     // where a is dropped, relative to piece 5
    bool joins;
    int ex, ey;     // where a lies afterwards, relative to piece 5, when it joins
};

class Snapping : public BoardTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snapping, DroppedBesidePieceFive) {
    const SnapCase& c = GetParam();
    auto b = MakeBoard();
    Spread(*b);
    PUZZLE_PIECES* fixed = Piece(*b, 5);
    PUZZLE_PIECES* moved = Piece(*b, c.a);
    fixed->SetPos(400, 400);
    TurnTo(fixed, c.turnedB >= 0 ? c.turnedB : c.rotation);
    TurnTo(moved, c.rotation);

    Drop(*b, c.a, 400 + c.dx, 400 + c.dy);

    if (c.joins) {
        EXPECT_NE(moved->group, 0);
        EXPECT_EQ(moved->group, fixed->group);
        EXPECT_EQ(b->unitsLeft, 11);
        EXPECT_EQ(b->joins, 1);
        EXPECT_FLOAT_EQ(Pos(moved).x, 400.0f + c.ex);
        EXPECT_FLOAT_EQ(Pos(moved).y, 400.0f + c.ey);
        EXPECT_FLOAT_EQ(Pos(fixed).x, 400.0f);
        EXPECT_FLOAT_EQ(Pos(fixed).y, 400.0f);
    } else {
        EXPECT_EQ(moved->group, 0);
        EXPECT_EQ(fixed->group, 0);
        EXPECT_EQ(b->unitsLeft, 12);
        EXPECT_FLOAT_EQ(Pos(moved).x, 400.0f + c.dx);
        EXPECT_FLOAT_EQ(Pos(moved).y, 400.0f + c.dy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Snapping,
    ::testing::Values(SnapCase{"RightNineLow", 6, 0, -1, 100, 9, true, 100, 0},
                      SnapCase{"RightTenLow", 6, 0, -1, 100, 10, false, 0, 0},
                      SnapCase{"RightNineHigh", 6, 0, -1, 100, -9, true, 100, 0},
                      SnapCase{"RightNineTooFar", 6, 0, -1, 109, 0, true, 100, 0},
                      SnapCase{"RightTenTooFar", 6, 0, -1, 110, 0, false, 0, 0},
                      SnapCase{"RightNineTooNear", 6, 0, -1, 91, 0, true, 100, 0},
                      SnapCase{"RightOnTheWrongSide", 6, 0, -1, -100, 0, false, 0, 0},
                      SnapCase{"LeftNeighbour", 4, 0, -1, -100, 3, true, -100, 0},
                      SnapCase{"BelowNineAside", 9, 0, -1, 9, 100, true, 0, 100},
                      SnapCase{"BelowTenAside", 9, 0, -1, 10, 100, false, 0, 0},
                      SnapCase{"AboveNeighbour", 1, 0, -1, 0, -100, true, 0, -100},
                      SnapCase{"NotANeighbour", 7, 0, -1, 100, 0, false, 0, 0},
                      SnapCase{"DiagonalIsNoNeighbour", 10, 0, -1, 100, 100, false, 0, 0},
                      SnapCase{"TurnedDifferently", 6, 1, 0, 100, 0, false, 0, 0},
                      SnapCase{"TurnedDifferentlyBelow", 6, 1, 0, 0, 100, false, 0, 0},
                      SnapCase{"BothTurnedOnceRightLiesBelow", 6, 1, -1, 0, 100, true, 0, 100},
                      SnapCase{"BothTurnedOnceRightIsNotRight", 6, 1, -1, 100, 0, false, 0, 0},
                      SnapCase{"BothTurnedTwiceRightLiesLeft", 6, 2, -1, -100, 0, true, -100, 0},
                      SnapCase{"BothTurnedThriceRightLiesAbove", 6, 3, -1, 0, -100, true, 0, -100},
                      SnapCase{"BothTurnedOnceBelowLiesLeft", 9, 1, -1, -100, 0, true, -100, 0}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ADropBetweenTwoFittingNeighboursMakesTwoJoins) {
    auto b = MakeBoard();
    Spread(*b);
    Piece(*b, 4)->SetPos(300, 400);
    Piece(*b, 6)->SetPos(500, 400);
    Drop(*b, 5, 402, 405);
    EXPECT_EQ(b->joins, 2);
    EXPECT_EQ(b->unitsLeft, 10);
    const int g = Piece(*b, 5)->group;
    EXPECT_NE(g, 0);
    EXPECT_EQ(Piece(*b, 4)->group, g);
    EXPECT_EQ(Piece(*b, 6)->group, g);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 5)).x, 400.0f);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 5)).y, 400.0f);
    // The new group lies together on top of the play order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b->pieces[i]->group, g);
}

TEST_F(BoardTest, GroupsAreCountedAndMergedWithNewNumbers) {
    auto b = MakeBoard();
    Spread(*b);
    // Two loose border pieces: one border unit less.
    Piece(*b, 0)->SetPos(300, 250);
    Drop(*b, 1, 400, 250);
    EXPECT_EQ(b->borderUnits, 9);
    const int first = Piece(*b, 0)->group;
    // A loose inner piece joining the border group changes no border unit.
    Drop(*b, 5, 400, 350);
    EXPECT_EQ(b->borderUnits, 9);
    EXPECT_NE(Piece(*b, 5)->group, first); // every join makes a new number
    EXPECT_EQ(Piece(*b, 0)->group, Piece(*b, 5)->group);
    EXPECT_EQ(b->unitA + b->unitB, 3);
    EXPECT_EQ(b->mergedSize, 3);
    // An inner piece joining a loose border piece changes no border unit either.
    Piece(*b, 10)->SetPos(700, 550);
    Drop(*b, 6, 700, 450);
    EXPECT_EQ(b->borderUnits, 9);
    // Joining the two groups: both hold border pieces.
    const int groups = b->unitsLeft;
    Drop(*b, 6, 500, 350);
    EXPECT_EQ(b->unitsLeft, groups - 1);
    EXPECT_EQ(b->borderUnits, 8);
    EXPECT_EQ(b->mergedSize, 5);
    for (int n : {0, 1, 5, 6, 10}) EXPECT_EQ(Piece(*b, n)->group, Piece(*b, 0)->group);
    // The whole group moved rigidly with the dropped piece.
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 10)).x, 500.0f);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 10)).y, 450.0f);
}

// Border pieces of the 4 x 3 puzzle, and their grid places.
const int kBorderOrder[] = {1, 2, 3, 7, 11, 10, 9, 8, 4};

TEST_F(BoardTest, TheCompleteBorderEndsTheBorderViewAndMovesToTheCentredFrame) {
    auto b = MakeBoard();
    Spread(*b);
    b->borderOnly = true;
    b->TakeEvents();
    Piece(*b, 0)->SetPos(300, 250);
    for (int n : kBorderOrder) {
        PUZZLE_PIECES* p = Piece(*b, n);
        EXPECT_FALSE(b->BorderComplete());
        Drop(*b, n, 300 + 100 * p->col, 250 + 100 * p->row);
    }
    EXPECT_TRUE(b->BorderComplete());
    EXPECT_EQ(b->borderUnits, 1);
    EXPECT_EQ(b->borderGroupSize, 10);
    // Told once, so the play panel releases its border button.
    const std::vector<GAME::BoardEvent> events = b->TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), GAME::BoardEvent::BorderFinished), 1);
    EXPECT_FALSE(b->borderOnly);
    EXPECT_EQ(b->borderWalk, 0);

    Frame(*b);
    // Piece 0 lies where the top-left cell of the centred picture is.
    for (int n : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}) {
        PUZZLE_PIECES* p = Piece(*b, n);
        EXPECT_FLOAT_EQ(Pos(p).x, 362.0f + 100 * p->col) << n;
        EXPECT_FLOAT_EQ(Pos(p).y, 284.0f + 100 * p->row) << n;
    }
    // Now it can be neither taken nor selected.
    Press(*b, 462, 284);
    EXPECT_TRUE(b->input.selecting);
    EXPECT_EQ(b->held, 0);
    MoveTo(*b, 700, 600);
    Release(*b);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 1)).x, 462.0f);
    for (PUZZLE_PIECES* p : b->allPieces) EXPECT_FALSE(p->selected);

    // Nor turned.
    b->rotationAllowed = true;
    RightClick(*b, 462, 284);
    EXPECT_EQ(Piece(*b, 1)->turn, 0.0f);

    // It lies at the bottom of the play order; a group that settles after a
    // drop goes to the bottom too, but above the border.
    Piece(*b, 5)->SetPos(150, 650);
    Piece(*b, 6)->SetPos(350, 650);
    Drop(*b, 6, 250, 650);
    ASSERT_NE(Piece(*b, 5)->group, 0);
    SetDt(0.1f);
    for (int f = 0; f < 8; ++f) Frame(*b);
    SetDt(0.0f);
    const size_t n = b->pieces.size();
    for (size_t i = n - 10; i < n; ++i) EXPECT_EQ(b->pieces[i]->group, Piece(*b, 0)->group) << i;
    EXPECT_EQ(b->pieces[n - 11]->group, Piece(*b, 5)->group);
    EXPECT_EQ(b->pieces[n - 12]->group, Piece(*b, 5)->group);

    // The inner group joins it: the puzzle is assembled.
    Drop(*b, 5, 462, 384);
    EXPECT_EQ(b->unitsLeft, 1);
    EXPECT_EQ(Piece(*b, 6)->group, Piece(*b, 0)->group);
    EXPECT_EQ(b->borderGroupSize, 12);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 6)).x, 562.0f);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 6)).y, 384.0f);
    EXPECT_EQ(Frame(*b), PUZZLE_PIECES_SYSTEM::kAssembled);
}

TEST_F(BoardTest, ATurnedBorderTurnsUprightAboutItsCornerAndMovesToTheFrame) {
    auto b = MakeBoard(400, 300, 3, true);
    Spread(*b);
    for (PUZZLE_PIECES* p : b->allPieces) TurnTo(p, 1);
    // Turned once clockwise: the next column lies below, the next row to the left.
    auto place = [](const PUZZLE_PIECES* p) { return JST::iPOINT(500 - 100 * p->row, 200 + 100 * p->col); };
    int i = 0;
    for (int n : kBorderOrder) Piece(*b, n)->SetPos(100 + 85 * i++, 650);
    Piece(*b, 5)->SetPos(900, 200);
    Piece(*b, 6)->SetPos(900, 400);
    Piece(*b, 0)->SetPos(500, 200);
    for (int n : kBorderOrder) {
        const JST::iPOINT at = place(Piece(*b, n));
        Drop(*b, n, at.x, at.y);
    }
    ASSERT_TRUE(b->BorderComplete());
    EXPECT_EQ(Piece(*b, 11)->rotation, 1);

    SetDt(0.05f);
    for (int f = 0; f < 60; ++f) Frame(*b);
    for (int n : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}) {
        PUZZLE_PIECES* p = Piece(*b, n);
        EXPECT_EQ(p->rotation, 0) << n;
        EXPECT_FLOAT_EQ(Pos(p).x, 362.0f + 100 * p->col) << n;
        EXPECT_FLOAT_EQ(Pos(p).y, 284.0f + 100 * p->row) << n;
    }
}

TEST_F(BoardTest, FastAssemblyFixesAPieceNearItsPlace) {
    auto b = MakeBoard(400, 300, 3, true);
    Spread(*b);
    for (PUZZLE_PIECES* p : b->allPieces) TurnTo(p, 0);
    GAME::PUZZLE_PLAYER_PROFILE player;
    player.fastCollector = true;
    player.showHelp = false;
    b->profile = &player;
    // Piece 5's place in the picture centred on the screen is (462, 384).
    Drop(*b, 5, 462 + 20, 384 + 10);
    PUZZLE_PIECES* p = Piece(*b, 5);
    EXPECT_FLOAT_EQ(Pos(p).x, 462.0f);
    EXPECT_FLOAT_EQ(Pos(p).y, 384.0f);
    EXPECT_TRUE(p->locked);
    // It can no longer be taken or turned.
    RightClick(*b, 462, 384);
    EXPECT_EQ(p->turn, 0.0f);
    Press(*b, 462, 384);
    EXPECT_TRUE(b->input.selecting);
    MoveTo(*b, 600, 500);
    Release(*b);
    EXPECT_FLOAT_EQ(Pos(p).x, 462.0f);
    // A piece a third of a cell away, or a turned one, is not placed.
    Drop(*b, 6, 562 + 30, 384 + 20);
    EXPECT_FALSE(Piece(*b, 6)->locked);
    TurnTo(Piece(*b, 9), 2);
    Drop(*b, 9, 362 + 3, 484);
    EXPECT_FALSE(Piece(*b, 9)->locked);
}

TEST_F(BoardTest, AFastAssembledPieceSinksBelowTheLoosePieces) {
    auto b = MakeBoard();
    Spread(*b);
    GAME::PUZZLE_PLAYER_PROFILE player;
    player.fastCollector = true;
    b->profile = &player;
    Drop(*b, 5, 462, 384);
    ASSERT_TRUE(Piece(*b, 5)->locked);
    EXPECT_EQ(b->pieces.back(), Piece(*b, 5));
    EXPECT_EQ(Piece(*b, 5)->liftDirection, -1);
}

} // namespace
} // namespace boardtest
