// Thumbnails of the book: piece counts from the thumbnail's shape, the
// sizes drawn for missing or odd counts.
#include <gtest/gtest.h>

#include "BookTestSupport.h"
#include "shell/FRAME.h"
#include "shell/FRAME_INFO.h"
#include "config/PackSelection.h"

namespace booktest {
namespace {

class FrameThumbnail : public HeadlessBookTest {
protected:
    std::unique_ptr<FRAME> Make(const char* thumb, int amount, bool rotation = false) {
        // The thumbnail is loaded while the preview pack is selected, so the sizes of the test
        // thumbnails are known.
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_IMAGE_PREV, GAME::TheConfig().C_PAS_IMAGE);
        return std::make_unique<FRAME>(ctx, thumb, amount, rotation);
    }
};

TEST_F(FrameThumbnail, PieceCountsFollowTheThumbnailsShape) {
    struct Case {
        const char* thumb;
        int count, minFromCount;
        int min, countFromMin;
    } cases[] = {
        // 4:3: q = 0.75, a = trunc(sqrt(133.3)) = 11, 100 / 11 = 9; 9 x trunc(12.5) = 108.
        {"wide.png", 100, 9, 9, 108},
        {"tall.png", 100, 9, 9, 108},
        {"square.png", 100, 10, 10, 100},
        {"wide.png", 12, 3, 3, 12},
        {"wide.png", 360, 17, 15, 300},  // a = 21, 360 / 21 = 17
        // Fewer than two on a side is never handed to the board.
        {"wide.png", 5, 2, 2, 6},
        {"wide.png", 1, 2, 1, 1},
        {"wide.png", 0, 2, 0, 0},
        {"wide.png", -7, 2, 4, 20},
        {"square.png", 3, 2, 2, 4},
    };
    for (const Case& c : cases) {
        // Each frame is made with a count of 100. The lookups depend only on the thumbnail's
        // shape, and tall gives the same results as wide. GetMinFromCount never goes below 2, but
        // GetCountFromMin is not clamped: 1 gives 1 and 0 gives 0. At 4:3, a side of 4 gives 4 ×
        // trunc(5.33) = 20.
        auto f = Make(c.thumb, 100);
        EXPECT_EQ(f->GetMinFromCount(c.count), c.minFromCount) << c.thumb << " " << c.count;
        EXPECT_EQ(f->GetCountFromMin(c.min), c.countFromMin) << c.thumb << " " << c.min;
    }
}

TEST_F(FrameThumbnail, AThumbnailWithoutASizeCountsAsASquare) {
    // No renderer at all: the sprite has no texture and no size.
    ZEM::ST_GAME* keepGame = Game;
    ZEM::ZEMGFX* keepZem = zem;
    // With no game or renderer while the frame is constructed, its sprite gets no texture. Both
    // globals are restored straight afterwards for the rest of the test.
    Game = nullptr;
    zem = nullptr;
    FRAME f(ctx, "wide.png", 100, false);
    Game = keepGame;
    zem = keepZem;
    EXPECT_EQ(f.GetMyTexWidth(ZEM::JENUM::POT_IMAGE), 0);
    // A width of 0 is treated as a square: 100 gives side 10, side 9 gives 81, and -1 gives 2.
    EXPECT_EQ(f.GetMinFromCount(100), 10);
    EXPECT_EQ(f.GetCountFromMin(9), 81);
    EXPECT_EQ(f.GetMinFromCount(-1), 2);
    EXPECT_EQ(f.minCount, 10);
}

TEST_F(FrameThumbnail, ThePlateShowsTheCountAndTheBoardGetsTheSide) {
    struct Case {
        int amount;
        int minCount, plate;
    } cases[] = {
        {100, 9, 100},  // the plate keeps the list's count
        {24, 4, 24},
        {3, 2, 6},      // too few for two on a side: the plate shows what is played
        {1, 2, 6},
    };
    for (const Case& c : cases) {
        auto f = Make("wide.png", c.amount, true);
        EXPECT_EQ(f->minCount, c.minCount) << c.amount;
        ASSERT_NE(f->info, nullptr);
        EXPECT_EQ(f->info->count, c.plate) << c.amount;
        EXPECT_EQ(f->info->percent, -1);
        EXPECT_TRUE(f->rotation);
        EXPECT_TRUE(f->info->rotation);
        EXPECT_EQ(f->thumbPath, "wide.png");
    }
}

TEST_F(FrameThumbnail, NoCountOrANegativeOneGivesARandomSizeFrom3To12) {
    // Zero is repeated so the random side is drawn several times. The plate always matches the
    // side that will actually be played.
    for (int amount : {0, -5, 0, 0, -1, 0}) {
        auto f = Make("wide.png", amount);
        EXPECT_GE(f->minCount, 3) << amount;
        EXPECT_LE(f->minCount, 12) << amount;
        EXPECT_EQ(f->info->count, f->GetCountFromMin(f->minCount));
    }
}

TEST_F(FrameThumbnail, ASavedPuzzleKeepsItsSideAndShowsItsTotal) {
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_IMAGE_PREV, GAME::TheConfig().C_PAS_IMAGE);
    // This constructor takes a saved side rather than a count. Side 9 on a 4:3 thumbnail totals
    // 108. A side of -3 is raised to 2, which totals 6.
    FRAME saved(ctx, "wide.png", true, 9);
    EXPECT_EQ(saved.minCount, 9);
    EXPECT_EQ(saved.info->count, 108);
    FRAME damaged(ctx, "wide.png", false, -3);
    EXPECT_EQ(damaged.minCount, 2);
    EXPECT_EQ(damaged.info->count, 6);
    saved.info->SetPercent(40);
    EXPECT_EQ(saved.info->percent, 40);
    // Setting a percent gives the plate a progress bar with a width above zero.
    EXPECT_GT(saved.info->percentWidth, 0);
}

TEST_F(FrameThumbnail, NoTiltWhenTheMaximumTiltIsZero) {
    // The tilt limit is a shared configuration value, so the test sets it back to 0 at the end.
    // With a limit of 0.1, every angle stays within ±0.1, and at least one of five frames must
    // actually tilt.
    GAME::TheConfig().C_BOOKMAXFRAMEROTATION = 0;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Make("wide.png", 100)->angle, 0.0f);
    GAME::TheConfig().C_BOOKMAXFRAMEROTATION = 0.1f;
    bool tilted = false;
    for (int i = 0; i < 5; ++i) {
        const float a = Make("wide.png", 100)->angle;
        EXPECT_LE(a, 0.1f);
        EXPECT_GE(a, -0.1f);
        tilted = tilted || a != 0.0f;
    }
    EXPECT_TRUE(tilted);
    GAME::TheConfig().C_BOOKMAXFRAMEROTATION = 0;
}

} // namespace
} // namespace booktest
