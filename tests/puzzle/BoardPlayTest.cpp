// The board as the player meets it: the join flash's length, presses that
// belong to the play panel, the first grab of a new player, the scatter and
// the sort keeping clear of what lies over the board.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardTestSupport.h"

namespace boardtest {
namespace {

TEST_F(BoardTest, TheJoinFlashLastsASecond) {
    auto b = MakeBoard();
    Spread(*b);
    Drop(*b, 6, 450, 350); // beside piece 5
    ASSERT_EQ(b->joins, 1);
    ASSERT_GT(b->flashGroup, 0);
    SetDt(0.1f);
    int frames = 0;
    while (b->flashGroup > 0 && frames < 100) {
        MoveTo(*b, 900, 700);
        ++frames;
    }
    SetDt(0.0f);
    // pi at pi per second: ten frames of a tenth, give or take the last.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
}

TEST_F(BoardTest, APressOverThePanelTakesNothingAndSelectsNothing) {
    auto b = MakeBoard();
    Spread(*b);
    PUZZLE_PIECES* p = Piece(*b, 5);
    b->input.pressesBlocked = true;
    Press(*b, 350, 350);
    EXPECT_EQ(b->held, 0);
    EXPECT_FALSE(b->input.selecting);
    MoveTo(*b, 420, 400);
    b->input.pressesBlocked = false; // the pointer has left the panel
    MoveTo(*b, 450, 420);
    Release(*b);
    EXPECT_FLOAT_EQ(Pos(p).x, 350.0f);
    EXPECT_FLOAT_EQ(Pos(p).y, 350.0f);
    // Off the panel the same press takes the piece.
    Press(*b, 350, 350);
    EXPECT_EQ(b->pieces.front(), p);
    EXPECT_EQ(b->held, 1);
    Release(*b);
}

TEST_F(BoardTest, TheFirstGrabOfANewPlayerTakesThePieceAndThePocketHelpFollows) {
    auto b = MakeBoard();
    Spread(*b);
    GAME::PUZZLE_PLAYER_PROFILE player;
    player.showHelp = true;
    b->profile = &player;
    b->input.helpPageClosed = true;
    PUZZLE_PIECES* p = Piece(*b, 5);
    EXPECT_EQ(Press(*b, 350, 350), PUZZLE_PIECES_SYSTEM::kNothing);
    EXPECT_EQ(b->held, 1);
    EXPECT_EQ(MoveTo(*b, 380, 360), PUZZLE_PIECES_SYSTEM::kNothing);
    EXPECT_FLOAT_EQ(Pos(p).x, 380.0f);
    Release(*b);
    EXPECT_EQ(Frame(*b), PUZZLE_PIECES_SYSTEM::kSecondHelpPage);
    EXPECT_EQ(Frame(*b), PUZZLE_PIECES_SYSTEM::kNothing);
}

TEST_F(BoardTest, EachCutScattersAfreshAndTheSameSeedScattersAlike) {
    auto lay = [&](float seed) {
        Game->GetRandom()->Seed(seed);
        auto b = MakeBoard();
        std::vector<JST::iPOINT> places;
        for (const PUZZLE_PIECES* p : b->allPieces) places.push_back(p->destination);
        return places;
    };
    const auto a = lay(11.0f), again = lay(11.0f), other = lay(12345.0f);
    EXPECT_EQ(a, again);
    int same = 0;
    for (size_t i = 0; i < a.size(); ++i) same += a[i] == other[i];
    EXPECT_LT(same, 3);
}

// No piece covers another's cell, none lies on what is kept clear.
void ExpectApartAndClear(const PUZZLE_PIECES_SYSTEM& b, const std::vector<GAME::SCATTER_RECT>& keep) {
    for (const PUZZLE_PIECES* p : b.allPieces) {
        const int half = std::max(p->cell.x, p->cell.y) / 2;
        const JST::iPOINT d = p->destination;
        const GAME::SCATTER_RECT piece{d.x - half, d.y - half, d.x + half, d.y + half};
        for (const GAME::SCATTER_RECT& k : keep)
            EXPECT_FALSE(piece.Overlaps(k)) << "piece " << p->row * b.cols + p->col << " at " << d.x << " " << d.y;
        for (const PUZZLE_PIECES* q : b.allPieces) {
            if (q == p) continue;
            const JST::iPOINT e = q->destination;
            EXPECT_TRUE(std::abs(d.x - e.x) >= 2 * half || std::abs(d.y - e.y) >= 2 * half)
                << d.x << " " << d.y << " and " << e.x << " " << e.y;
        }
    }
}

TEST_F(BoardTest, PiecesAreScatteredAndSortedClearOfThePocketAndThePanel) {
    for (float seed : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(seed);
        Game->GetRandom()->Seed(seed);
        auto b = MakeBoard();
        // The board's own: the closed pocket and the score panel.
        ASSERT_EQ(b->KeepClear().size(), 2u);
        ExpectApartAndClear(*b, b->KeepClear());
        b->coveredAreas = {GAME::SCATTER_RECT{100, 650, 924, 768}}; // a play panel
        b->Sort();
        ExpectApartAndClear(*b, b->KeepClear());
    }
}

} // namespace
} // namespace boardtest
