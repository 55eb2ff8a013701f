// The size of the picture a puzzle is cut from: the usual counts as they
// always were, big counts from the sharp copy with comfortable pieces, the
// slider's end where the source would have to be enlarged too much, and the
// resampling that makes the big cut's picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "config/Config.h"
#include "puzzle/PUZZLE_CUT.h"
#include "puzzle/PUZZLE_PICTURE_SIZE.h"

namespace {

using JST::iPOINT;

// Boards of a 1024 x 768 and a 1920 x 1080 screen.
const iPOINT kSmallBoard(924, 668), kWideBoard(1820, 980);

struct SizeCase {
    const char* name;
    iPOINT shown, sharp;
    int sideCount;
    iPOINT board;
    iPOINT size;        // on the board
    bool sharpCut;
    double enlargement; // of the source, for a sharp cut
};

const SizeCase kSizes[] = {
    // The usual counts: the board picture as it is, whatever the sharp copy.
    {"book_three", {640, 480}, {2560, 1920}, 3, kWideBoard, {640, 480}, false, 1.0},
    {"book_fifteen", {640, 480}, {2560, 1920}, 15, kSmallBoard, {640, 480}, false, 1.0},
    // An own picture larger than half the board is laid out smaller, as always.
    {"own_shrunk", {2048, 1536}, {0, 0}, 3, kSmallBoard, {641, 481}, false, 1.0},
    // Past the usual range: 48-pixel cells on the grid the board picture shows.
    {"book_sixteen", {640, 480}, {2560, 1920}, 16, kSmallBoard, {21 * 48, 16 * 48}, true, 768.0 / 1920},
    {"book_forty_wide", {690, 460}, {2559, 1706}, 40, kWideBoard, {60 * 48, 40 * 48}, true, 2880.0 / 2559},
    {"book_forty_16_9", {720, 405}, {2560, 1440}, 40, kSmallBoard, {71 * 48, 40 * 48}, true, 1920.0 / 1440},
    {"book_tall", {420, 560}, {1920, 2560}, 30, kWideBoard, {30 * 48, 40 * 48}, true, 1440.0 / 1920},
    // An own picture is its own sharp copy; its grid is the one of its board size.
    {"own_twenty", {2048, 1536}, {0, 0}, 20, kSmallBoard, {27 * 48, 20 * 48}, true, 1296.0 / 2048},
    // No sharp copy: the board picture stands in, and needs enlarging.
    {"no_sharp_copy", {640, 480}, {0, 0}, 16, kSmallBoard, {21 * 48, 16 * 48}, true, 768.0 / 480},
};

class PictureForCut : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureForCut, SizeOnTheBoardAndEnlargement) {
    const SizeCase& c = GetParam();
    const GAME::CUT_PICTURE p = GAME::PictureForCut(c.shown, c.sharp, c.sideCount, c.board);
    EXPECT_EQ(p.size.x, c.size.x);
    EXPECT_EQ(p.size.y, c.size.y);
    EXPECT_EQ(p.sharp, c.sharpCut);
    if (c.sharpCut) {
        EXPECT_NEAR(p.enlargement, c.enlargement, 1e-3);
    }
    // The cut lays the same grid on the big picture as the image options
    // showed on the board picture, every cell exactly one size.
    GAME::PUZZLE_CUT shown, cut;
    shown.sideCount = cut.sideCount = c.sideCount;
    ASSERT_TRUE(cut.Layout(p.size.x, p.size.y));
    ASSERT_TRUE(shown.Layout(c.size.x, c.size.y));
    EXPECT_EQ(cut.cols, shown.cols);
    EXPECT_EQ(cut.rows, shown.rows);
    if (c.sharpCut) {
        EXPECT_EQ(cut.cellW, GAME::kBigCutCell);
        EXPECT_EQ(cut.cellH, GAME::kBigCutCell);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureForCut, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

struct MostCase {
    const char* name;
    iPOINT shown, sharp;
    int configured;
    int most;
};

const MostCase kMost[] = {
    {"sharp_4_3", {640, 480}, {2560, 1920}, 40, 40},
    {"sharp_16_10", {720, 450}, {2560, 1600}, 40, 40},
    // 1,020 x 680: 20 rows need 960 pixels, 21 rows 1,008 from 680 (x 1.48)
    // but 32 columns 1,536 from 1,020 (x 1.506).
    {"small_source", {690, 460}, {1020, 680}, 40, 20},
    {"no_sharp_copy", {640, 480}, {0, 0}, 40, 15},
    {"configured_less", {640, 480}, {2560, 1920}, 25, 25},
    {"configured_below_the_book", {640, 480}, {2560, 1920}, 10, 10},
    {"configured_too_many", {640, 480}, {2560, 1920}, 99, 40},
    // An own picture of the store's largest size.
    {"own_2048", {2048, 1536}, {0, 0}, 40, 40},
    {"own_panorama", {2048, 683}, {0, 0}, 40, 21},
};

class MostSideCount : public ::testing::TestWithParam<MostCase> {};

TEST_P(MostSideCount, StopsWhereTheSourceWouldBeEnlargedTooMuch) {
    const MostCase& c = GetParam();
    const int most = GAME::MostSideCount(c.shown, c.sharp, c.configured, kSmallBoard);
    EXPECT_EQ(most, c.most);
    // The count past it (within the configured range) would need more.
    if (most >= GAME::kUsualSideCount && most < std::min(c.configured, GAME::kMostSideCount)) {
        EXPECT_GT(GAME::PictureForCut(c.shown, c.sharp, most + 1, kSmallBoard).enlargement, GAME::kMostEnlargement);
    }
    if (most > GAME::kUsualSideCount) {
        EXPECT_LE(GAME::PictureForCut(c.shown, c.sharp, most, kSmallBoard).enlargement, GAME::kMostEnlargement);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MostSideCount, ::testing::ValuesIn(kMost),
                         [](const ::testing::TestParamInfo<MostCase>& i) { return std::string(i.param.name); });

TEST(MostSideCountConfig, MissingOrUnusableValueMeansForty) {
    const int32_t old = GAME::TheConfig().C_MOST_SIDE_COUNT;
    const std::pair<int32_t, int> cases[] = {{0, 40}, {2, 40}, {41, 40}, {-5, 40}, {3, 3}, {24, 24}, {40, 40}};
    for (const auto& [value, most] : cases) {
        GAME::TheConfig().C_MOST_SIDE_COUNT = value;
        EXPECT_EQ(GAME::ConfiguredMostSideCount(), most) << value;
    }
    GAME::TheConfig().C_MOST_SIDE_COUNT = old;
}

// ---------------------------------------------------------------- resampling

uint32_t Channel(uint32_t p, int c) { return (p >> (8 * c)) & 0xFFu; }

TEST(ScaleCrop, TakesTheCroppedPartOnly) {
    // Left half red, right half blue; the right half's crop is all blue.
    std::vector<uint32_t> src(40 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) src[static_cast<size_t>(y * 40 + x)] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
    for (const iPOINT to : {iPOINT(10, 5), iPOINT(20, 10), iPOINT(30, 15)}) {
        const std::vector<uint32_t> out = GAME::ScaleCrop(src.data(), {40, 10}, {20, 0, 20, 10}, to);
        ASSERT_EQ(out.size(), static_cast<size_t>(to.x * to.y));
        for (uint32_t p : out) ASSERT_EQ(p, 0xFF0000FFu) << to.x;
    }
}

TEST(ScaleCrop, ShrinkingAveragesAndGrowingInterpolates) {
    // Columns alternately black and white: halved, every pixel is grey.
    std::vector<uint32_t> stripes(8 * 2);
    for (int i = 0; i < 16; ++i) stripes[static_cast<size_t>(i)] = (i % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    for (uint32_t p : GAME::ScaleCrop(stripes.data(), {8, 2}, {0, 0, 8, 2}, {4, 1}))
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(static_cast<int>(Channel(p, c)), 128, 1);
    // A ramp grown by 1.5 keeps rising, from its first value to its last.
    std::vector<uint32_t> ramp(100);
    for (int x = 0; x < 100; ++x) ramp[static_cast<size_t>(x)] = 0xFF000000u | static_cast<uint32_t>(x * 2);
    const std::vector<uint32_t> grown = GAME::ScaleCrop(ramp.data(), {100, 1}, {0, 0, 100, 1}, {150, 1});
    ASSERT_EQ(grown.size(), 150u);
    EXPECT_EQ(Channel(grown.front(), 0), 0u);
    EXPECT_EQ(Channel(grown.back(), 0), 198u);
    for (size_t i = 1; i < grown.size(); ++i) EXPECT_GE(Channel(grown[i], 0), Channel(grown[i - 1], 0)) << i;
}

TEST(ScaleCrop, RefusesCropsOutsideTheSource) {
    std::vector<uint32_t> src(10 * 10, 0xFF000000u);
    const GAME::CUT_CROP bad[] = {{-1, 0, 5, 5}, {0, 0, 11, 5}, {6, 6, 5, 5}, {0, 0, 0, 5}};
    for (const GAME::CUT_CROP& c : bad) EXPECT_TRUE(GAME::ScaleCrop(src.data(), {10, 10}, c, {4, 4}).empty());
    EXPECT_TRUE(GAME::ScaleCrop(src.data(), {10, 10}, {0, 0, 10, 10}, {0, 4}).empty());
}

} // namespace
