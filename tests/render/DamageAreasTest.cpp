// Where two frames differ, as the few rectangles a frame shown in part
// draws and shows: changes far apart stay apart, close ones are joined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ZEMGFX.h"

namespace {

using Area = ZEM::ZEMGFX::Area;

long Pixels(const std::vector<Area>& areas) {
    long n = 0;
    for (const Area& a : areas) n += static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0);
    return n;
}

bool Covers(const std::vector<Area>& areas, float x0, float y0, float x1, float y1) {
    for (const Area& a : areas)
        if (a.x0 <= x0 && a.y0 <= y0 && a.x1 >= x1 && a.y1 >= y1) return true;
    return false;
}

} // namespace

TEST(DamageAreas, ChangesFarApartAreShownApartAndCloseOnesTogether) {
    struct Case {
        const char* what;
        std::vector<float> boxes;  // x0, y0, x1, y1 each
        size_t areas;
        long mostPixels;
    } cases[] = {
        {"nothing", {}, 0, 0},
        {"one quad", {10.2f, 20.5f, 40.0f, 60.0f}, 1, 33 * 42},
        // A dragged piece in the middle and the pocket's corner far away:
        // not the span between them.
        {"a piece and a far corner", {900, 500, 980, 580, 0, 0, 30, 30}, 2, 2 * 82 * 82},
        // The piece's old and new place, a step apart: one rectangle.
        {"old and new place of a piece", {900, 500, 980, 580, 905, 503, 985, 583}, 1, 88 * 86},
        // Sparkles falling under the pointer: one small rectangle.
        {"a trail of sparkles", {500, 500, 504, 504, 502, 520, 506, 524, 498, 540, 502, 544}, 1, 12 * 48},
        // Overlapping quads are one area.
        {"overlapping", {0, 0, 100, 100, 50, 50, 150, 150}, 1, 152 * 152},
    };
    for (const Case& c : cases) {
        const std::vector<Area> areas = ZEM::ZEMGFX::JoinAreas(c.boxes, 1920, 1080, 24);
        EXPECT_EQ(areas.size(), c.areas) << c.what;
        EXPECT_LE(Pixels(areas), c.mostPixels) << c.what;
        for (size_t i = 0; i + 4 <= c.boxes.size(); i += 4)
            EXPECT_TRUE(Covers(areas, c.boxes[i], c.boxes[i + 1], c.boxes[i + 2], c.boxes[i + 3]))
                << c.what << ": box " << i / 4 << " not shown";
    }
}

TEST(DamageAreas, ManyScatteredChangesBecomeAFewRectanglesThatCoverThemAll) {
    // Forty changes spread over the window (sparkles everywhere, a hundred
    // pixels apart): at most the limit, every change inside one of them.
    std::vector<float> boxes;
    for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>((i * 397) % 1800), y = static_cast<float>((i * 211) % 1000);
        boxes.insert(boxes.end(), {x, y, x + 6, y + 6});
    }
    const std::vector<Area> areas = ZEM::ZEMGFX::JoinAreas(boxes, 1920, 1080, 24);
    EXPECT_LE(areas.size(), ZEM::ZEMGFX::kMaxAreas);
    EXPECT_GE(areas.size(), 2u);
    for (size_t i = 0; i < boxes.size(); i += 4)
        EXPECT_TRUE(Covers(areas, boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3])) << "box " << i / 4;
    // Within the window, whatever the boxes said.
    const std::vector<Area> clipped = ZEM::ZEMGFX::JoinAreas({-50, -50, 10, 10, 1900, 1070, 2000, 1200}, 1920, 1080, 24);
    ASSERT_EQ(clipped.size(), 2u);
    for (const Area& a : clipped) EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= 1920 && a.y1 <= 1080);
}
