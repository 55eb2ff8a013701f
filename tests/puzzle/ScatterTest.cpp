// Where pieces are first laid out: spread over the free board, seldom on top
// of one another, different from start to start and repeatable from a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "puzzle/PUZZLE_SCATTER.h"

namespace {

using GAME::SCATTER_RECT;

struct ScatterCase {
    const char* name;
    int n, cell;
    SCATTER_RECT board;
};

// The boards of 1024 x 768 and 1920 x 1080 screens with pieces of the size
// the game cuts for them.
class Scatter : public ::testing::TestWithParam<ScatterCase> {
protected:
    // The closed pocket and the score panel at the top, the play panel below.
    static std::vector<SCATTER_RECT> KeepClear(const SCATTER_RECT& b) {
        const int w = b.right + 50, h = b.bottom + 50;
        return {{0, 0, 150, 150}, {w / 2 - 200, 0, w / 2 + 200, 90}, {w / 2 - 420, h - 120, w / 2 + 420, h}};
    }
};

TEST_P(Scatter, EveryPieceLiesOnTheFreeBoardApartFromTheOthers) {
    const ScatterCase& c = GetParam();
    ZEM::ST_RANDOM random;
    random.Seed(77);
    const std::vector<SCATTER_RECT> keep = KeepClear(c.board);
    const std::vector<JST::iPOINT> places = GAME::ScatterPlaces(c.n, c.cell, c.cell, c.board, keep, random);
    ASSERT_EQ(static_cast<int>(places.size()), c.n);
    const int half = c.cell / 2;
    for (size_t i = 0; i < places.size(); ++i) {
        const JST::iPOINT p = places[i];
        const SCATTER_RECT piece{p.x - half, p.y - half, p.x + half, p.y + half};
        EXPECT_GE(piece.left, c.board.left) << i;
        EXPECT_GE(piece.top, c.board.top) << i;
        EXPECT_LE(piece.right, c.board.right) << i;
        EXPECT_LE(piece.bottom, c.board.bottom) << i;
        for (const SCATTER_RECT& k : keep) EXPECT_FALSE(piece.Overlaps(k)) << i;
        // No two cells overlap: a piece covers at most the tabs of another.
        for (size_t j = 0; j < i; ++j) {
            const JST::iPOINT q = places[j];
            EXPECT_TRUE(std::abs(p.x - q.x) >= c.cell || std::abs(p.y - q.y) >= c.cell) << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, Scatter,
                         ::testing::Values(ScatterCase{"Small1024", 12, 110, {50, 50, 974, 718}},
                                           ScatterCase{"Forty1024", 40, 70, {50, 50, 974, 718}},
                                           ScatterCase{"SixtyThree1920", 63, 90, {50, 50, 1870, 1030}},
                                           ScatterCase{"Small1920", 12, 200, {50, 50, 1870, 1030}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScatterSeed, TheSameSeedLaysTheSamePlacesAnotherSeedOthers) {
    const SCATTER_RECT board{50, 50, 974, 718};
    auto lay = [&](float seed) {
        ZEM::ST_RANDOM random;
        random.Seed(seed);
        return GAME::ScatterPlaces(12, 110, 110, board, {}, random);
    };
    const auto a = lay(1234.0f), b = lay(1234.0f), c = lay(98765.0f);
    ASSERT_EQ(a.size(), c.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    int same = 0;
    for (size_t i = 0; i < a.size(); ++i) same += a[i] == c[i];
    EXPECT_LT(same, 3);
}

TEST(ScatterSeed, WithoutRoomEveryPieceStillGetsAPlaceOnTheBoard) {
    const SCATTER_RECT board{50, 50, 350, 350}; // room for 9 cells of 100
    ZEM::ST_RANDOM random;
    random.Seed(5);
    const auto places = GAME::ScatterPlaces(30, 100, 100, board, {}, random);
    ASSERT_EQ(places.size(), 30u);
    for (const JST::iPOINT& p : places) {
        EXPECT_GE(p.x, board.left);
        EXPECT_LE(p.x, board.right);
        EXPECT_GE(p.y, board.top);
        EXPECT_LE(p.y, board.bottom);
    }
}

} // namespace
