// Atlas pages: regions that lock, size and free like textures of their own,
// pages that go with their last region, shelf packing with a transparent
// gutter, and drawing from a page exactly as from a texture of its own, with
// nothing of a neighbour filtered in.
#include <gtest/gtest.h>

#include <cmath>

#include "GlWindow.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "render/TextureAtlas.h"

using namespace rendertest;
using testsupport::GlWindow;

namespace {

uint32_t Pattern(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 13 & 0xFF) << 16 | static_cast<uint32_t>(y * 29 & 0xFF) << 8 |
           static_cast<uint32_t>((x ^ y) * 7 & 0xFF);
}

void Fill(ZEM::ZEMGFX& g, unsigned long tex, uint32_t (*colour)(int, int)) {
    const JST::iPOINT s = g.GetTextureWH(tex);
    auto* p = static_cast<uint32_t*>(g.TextureLock(tex));
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < s.y; ++y)
        for (int x = 0; x < s.x; ++x) p[y * s.x + x] = colour(x, y);
    g.TextureUnlock(tex);
}

} // namespace

TEST(TextureAtlas, RegionsLockSizeAndFreeLikeTexturesAndTakeTheirPageWithThem) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    const unsigned long page = g.TextureCreate(16, 8);
    EXPECT_EQ(g.TextureCreateRegion(page, 10, 0, 7, 4), 0u) << "must lie on the page";
    EXPECT_EQ(g.TextureCreateRegion(999999, 0, 0, 2, 2), 0u);
    const unsigned long a = g.TextureCreateRegion(page, 1, 1, 5, 4);
    const unsigned long b = g.TextureCreateRegion(page, 8, 2, 6, 5);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(g.TextureCreateRegion(a, 0, 0, 1, 1), 0u) << "no region of a region";
    EXPECT_EQ(g.GetLastTextureSize(), JST::iPOINT(6, 5)) << "a sprite made next takes the region's size";
    EXPECT_EQ(g.GetTextureWH(a), JST::iPOINT(5, 4));
    EXPECT_EQ(g.GetTexturePage(b), page);
    EXPECT_EQ(g.GetTexturePage(page), 0u);

    // A locked region is w x h words without padding; what is written lands
    // in its place on the page and nowhere else.
    Fill(g, a, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x << 8 | y); });
    Fill(g, b, [](int, int) { return 0xFFFFFFFFu; });
    auto* p = static_cast<uint32_t*>(g.TextureLock(page));
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t want = 0;
            if (x >= 1 && x < 6 && y >= 1 && y < 5) want = 0xFF000000u | static_cast<uint32_t>((x - 1) << 8 | (y - 1));
            if (x >= 8 && x < 14 && y >= 2 && y < 7) want = 0xFFFFFFFFu;
            ASSERT_EQ(p[y * 16 + x], want) << x << "," << y;
        }
    g.TextureUnlock(page);
    auto* r = static_cast<uint32_t*>(g.TextureLock(a));
    EXPECT_EQ(r[3 * 5 + 4], 0xFF000000u | (4u << 8 | 3u));
    g.TextureUnlock(a);

    // The page's owner lets go of it: it stays while its regions draw from it.
    EXPECT_EQ(g.TextureFree(page), 0);
    EXPECT_EQ(g.GetTextureWH(page), JST::iPOINT(16, 8));
    EXPECT_EQ(g.TextureCreateRegion(page, 0, 0, 1, 1), 0u) << "a page let go of takes no new regions";
    EXPECT_EQ(g.TextureFree(a), 0);
    EXPECT_EQ(g.GetTextureWH(page), JST::iPOINT(16, 8));
    EXPECT_EQ(g.TextureFree(b), 0);
    EXPECT_EQ(g.GetTextureWH(page), JST::iPOINT(-1, -1)) << "gone with its last region";
    EXPECT_EQ(g.TextureFree(b), -1);
}

TEST(TextureAtlas, ShelvesKeepAGutterAndPagesFitWhatIsExpected) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    const int g2 = ZEM::TextureAtlas::kGutter;
    std::vector<unsigned long> made;
    {
        ZEM::TextureAtlas atlas(&g);
        atlas.Expect(1000, 81, 81);
        for (int i = 0; i < 1000; ++i) made.push_back(atlas.Add(81, 81));
        EXPECT_EQ(atlas.PagesMade(), 1);
        // A larger one does not fit the page made to measure: a page of its own.
        made.push_back(atlas.Add(300, 200));
        EXPECT_EQ(atlas.PagesMade(), 2);
        EXPECT_EQ(atlas.Add(5000, 10), 0u) << "larger than any page";
    }
    const unsigned long page = g.GetTexturePage(made[0]);
    ASSERT_NE(page, 0u);
    const JST::iPOINT size = g.GetTextureWH(page);
    EXPECT_LE(size.x, ZEM::TextureAtlas::kMaxPageSide);
    EXPECT_LE(static_cast<long>(size.x) * size.y, 1000L * (81 + g2) * (81 + g2) * 11 / 10) << "not much wasted";
    // Every region has the gutter free around it: no two come closer.
    for (unsigned long r : made) {
        if (g.GetTexturePage(r) != page) continue;
        Fill(g, r, [](int, int) { return 0xFFFFFFFFu; });
    }
    auto* p = static_cast<uint32_t*>(g.TextureLock(page));
    int covered = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            if (!p[y * size.x + x]) continue;
            ++covered;
            // A covered pixel's row and column run into a gutter of g2 clear pixels.
            ASSERT_GE(x, g2);
            ASSERT_GE(y, g2);
            ASSERT_LT(x, size.x - g2);
            ASSERT_LT(y, size.y - g2);
        }
    g.TextureUnlock(page);
    EXPECT_EQ(covered, 1000 * 81 * 81) << "regions never overlap";
    for (unsigned long r : made) g.TextureFree(r);
    EXPECT_EQ(g.GetTextureWH(page), JST::iPOINT(-1, -1));
}

TEST(TextureAtlas, ARegionDrawsExactlyAsItsOwnTextureWouldAndNothingOfItsNeighbours) {
    GlWindow win(200, 200);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // A 20 x 16 image with a transparent rim, as a piece has: once on its own,
    // once in the middle of an atlas whose other regions are opaque red.
    const int w = 20, h = 16;
    auto image = [](int x, int y) -> uint32_t {
        return x == 0 || y == 0 || x == 19 || y == 15 ? 0u : Pattern(x, y);
    };
    const unsigned long own = g.TextureCreate(w, h);
    Fill(g, own, image);
    ZEM::TextureAtlas atlas(&g);
    atlas.Expect(9, w, h);
    unsigned long regions[9];
    for (unsigned long& r : regions) r = atlas.Add(w, h);
    atlas.Close();
    for (int i = 0; i < 9; ++i) {
        if (i == 4) continue;
        Fill(g, regions[i], [](int, int) { return 0xFFFF0000u; });
    }
    Fill(g, regions[4], image);

    // Drawn still, half a pixel off, turned and scaled; nearest and smooth filtering.
    struct Case {
        float x, y, scale, angle;
        bool smooth;
    } cases[] = {{100, 100, 1, 0, false}, {100, 100, 1, 0, true}, {100.5f, 99.5f, 1, 0, true},
                 {100, 100, 3.3f, 0.4f, true}, {100.25f, 100.75f, 2.0f, 1.5707964f, false}};
    for (const Case& c : cases) {
        auto draw = [&](unsigned long tex) {
            return win.Frame([&] {
                g.SetAnisotropic(c.smooth);
                ZEM::ZEM4 q = Quad(static_cast<float>(w), static_cast<float>(h), tex, 1, 0xFFFFFFFFu);
                g.RenderZEM4(&q, c.x, c.y, c.scale, c.scale, c.angle, w / 2, h / 2);
                g.SetAnisotropic(false);
            });
        };
        const std::vector<uint32_t> a = draw(own), b = draw(regions[4]);
        int differ = 0, red = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!testsupport::NearRgb(a[i], b[i], 2)) ++differ;
            if (testsupport::ChanR(b[i]) > 8 && testsupport::ChanG(b[i]) < 4 && testsupport::ChanB(b[i]) < 4 &&
                testsupport::ChanR(a[i]) < 4)
                ++red;
        }
        EXPECT_EQ(red, 0) << "a neighbour bleeds in at " << c.x << "," << c.y << " x" << c.scale;
        EXPECT_EQ(differ, 0) << "drawn at " << c.x << "," << c.y << " x" << c.scale << " turned " << c.angle;
    }
    for (unsigned long r : regions) g.TextureFree(r);
    g.TextureFree(own);
}

TEST(TextureAtlas, PagesLiveOnTheGraphicsSideAndRegionsWriteStraightThere) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    const size_t before = g.TexturePixelBytes();
    std::vector<unsigned long> regions;
    {
        ZEM::TextureAtlas atlas(&g);
        atlas.Expect(64, 40, 40);
        for (int i = 0; i < 64; ++i) regions.push_back(atlas.Add(40, 40));
    }
    for (size_t i = 0; i < regions.size(); ++i) {
        auto* p = static_cast<uint32_t*>(g.TextureLock(regions[i]));
        ASSERT_NE(p, nullptr);
        for (int k = 0; k < 40 * 40; ++k) ASSERT_EQ(p[k], 0u) << "a new region is transparent";
        for (int k = 0; k < 40 * 40; ++k) p[k] = 0xFF000000u | static_cast<uint32_t>(i * 3 + k % 7);
        g.TextureUnlock(regions[i]);
    }
    // Neither the page nor its regions keep pixels here once written.
    EXPECT_LT(g.TexturePixelBytes() - before, 40u * 40u * 4u) << "the page is held twice";

    // A region locked again reads back what it wrote; an edit shows when drawn.
    auto* p = static_cast<uint32_t*>(g.TextureLock(regions[5]));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0xFF000000u | 15u);
    EXPECT_EQ(p[40 * 40 - 1], 0xFF000000u | static_cast<uint32_t>(15 + (40 * 40 - 1) % 7));
    for (int k = 0; k < 40 * 40; ++k) p[k] = 0xFF00FF00u;
    g.TextureUnlock(regions[5]);
    const std::vector<uint32_t> frame = win.Frame([&] {
        ZEM::ZEM4 q = Quad(40, 40, regions[5], 1, 0xFFFFFFFFu);
        g.RenderZEM4(&q, 32, 32, 1, 1, 0, 20, 20);
    });
    EXPECT_TRUE(testsupport::NearRgb(frame[32 * 64 + 32], 0xFF00FF00u, 1));

    // The page locked whole comes back with every region's pixels in place.
    const unsigned long page = g.GetTexturePage(regions[0]);
    const JST::iPOINT size = g.GetTextureWH(page);
    auto* all = static_cast<uint32_t*>(g.TextureLock(page));
    ASSERT_NE(all, nullptr);
    int green = 0;
    for (int k = 0; k < size.x * size.y; ++k) green += all[k] == 0xFF00FF00u;
    g.TextureUnlock(page);
    EXPECT_EQ(green, 40 * 40);
    auto* again = static_cast<uint32_t*>(g.TextureLock(regions[6]));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[0], 0xFF000000u | 18u);
    g.TextureUnlock(regions[6]);
    for (unsigned long r : regions) g.TextureFree(r);
}

// A quad is drawn only over the part of its texture that shows something:
// the corners and texels move together, so the same pixels come out.
TEST(TrimToOpaque, QuadsShrinkToWhatTheirTextureShows) {
    GlWindow win(32, 32);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    ZEM::TextureStore::TexelMap map;
    map.ou0 = 0.25f, map.ov0 = 0.5f, map.ou1 = 0.75f, map.ov1 = 1.0f;
    namespace J = ZEM::JENUM;
    struct Case {
        const char* what;
        int blend;
        float uv[4][2];
        bool draws, moves;
        float x0, y0, x2, y2;  // corners 0 and 2 after
    } cases[] = {
        {"plain", J::BLEND_ALPHA, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, true, 25, 50, 75, 100},
        {"mirrored", J::BLEND_ALPHA, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, true, true, 25, 50, 75, 100},
        {"added light", J::BLEND_BRIGHTEN, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, true, 25, 50, 75, 100},
        {"opaque copy", J::BLEND_OPAQUE, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, false, 0, 0, 100, 100},
        {"repeated", J::BLEND_ALPHA, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, false, 0, 0, 100, 100},
        {"only the empty half", J::BLEND_ALPHA, {{0, 0}, {0, 0.4f}, {1, 0.4f}, {1, 0}}, false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float px[4] = {0, 0, 100, 100}, py[4] = {0, 100, 100, 0};
        float uv[4][2];
        std::copy(&c.uv[0][0], &c.uv[0][0] + 8, &uv[0][0]);
        const bool draws = g.TrimToOpaque(map, c.blend, px, py, uv);
        EXPECT_EQ(draws, c.draws) << c.what;
        if (!draws) continue;
        if (!c.moves) {
            EXPECT_EQ(px[0], 0.0f) << c.what;
            EXPECT_EQ(px[2], 100.0f) << c.what;
            continue;
        }
        EXPECT_FLOAT_EQ(px[0], c.x0) << c.what;
        EXPECT_FLOAT_EQ(py[0], c.y0) << c.what;
        EXPECT_FLOAT_EQ(px[2], c.x2) << c.what;
        EXPECT_FLOAT_EQ(py[2], c.y2) << c.what;
        // Each corner's texel is where the whole quad had it.
        for (int i = 0; i < 4; ++i) {
            const float s = px[i] / 100.0f, t = py[i] / 100.0f;
            EXPECT_NEAR(uv[i][0], c.uv[0][0] + s * (c.uv[3][0] - c.uv[0][0]), 1e-6f) << c.what << " corner " << i;
            EXPECT_NEAR(uv[i][1], c.uv[0][1] + t * (c.uv[1][1] - c.uv[0][1]), 1e-6f) << c.what << " corner " << i;
        }
    }
}

TEST(TrimToOpaque, APieceWithWideMarginsDrawsTheSamePixelsTrimmedOrWhole) {
    GlWindow win(200, 200);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // A blob with a soft edge in the middle of a wide transparent margin, on
    // a page as the board's pieces are, and as a texture of its own.
    const int w = 60, h = 50;
    auto blob = [](int x, int y) -> uint32_t {
        const float dx = (x - 27.5f) / 14.0f, dy = (y - 22.0f) / 10.0f, r = dx * dx + dy * dy;
        if (r >= 1.0f) return 0u;
        const uint32_t a = static_cast<uint32_t>(255 * std::min(1.0f, (1.0f - r) * 3.0f));
        return a << 24 | (Pattern(x, y) & 0xFFFFFFu);
    };
    const unsigned long own = g.TextureCreate(w, h);
    Fill(g, own, blob);
    ZEM::TextureAtlas atlas(&g);
    const unsigned long region = atlas.Add(w, h);
    atlas.Close();
    Fill(g, region, blob);
    struct Case {
        float x, y, scale, angle;
        bool smooth;
        int blend;
    } cases[] = {{100, 100, 1, 0, false, ZEM::JENUM::BLEND_ALPHA},     {100.5f, 99.5f, 1, 0, true, ZEM::JENUM::BLEND_ALPHA},
                 {100, 100, 2.7f, 0.4f, true, ZEM::JENUM::BLEND_ALPHA}, {100.3f, 100.6f, 0.63f, 1.5707964f, true, ZEM::JENUM::BLEND_ALPHA},
                 {99, 101, 1.3f, 2.0f, true, ZEM::JENUM::BLEND_BRIGHTEN}};
    for (unsigned long tex : {own, region}) {
        for (const Case& c : cases) {
            auto draw = [&](bool trim) {
                g.SetTrimToOpaque(trim);
                return win.Frame([&] {
                    g.SetAnisotropic(c.smooth);
                    ZEM::ZEM4 q = Quad(static_cast<float>(w), static_cast<float>(h), tex, c.blend, 0xC0FFFFFFu);
                    g.RenderZEM4(&q, c.x, c.y, c.scale, c.scale, c.angle, w / 2, h / 2);
                    g.SetAnisotropic(false);
                });
            };
            const std::vector<uint32_t> whole = draw(false), trimmed = draw(true);
            // Texels are interpolated along other triangles: a last bit may round apart.
            int differ = 0;
            for (size_t i = 0; i < whole.size(); ++i) differ += !testsupport::NearRgb(whole[i], trimmed[i], 1);
            EXPECT_EQ(differ, 0) << "at " << c.x << "," << c.y << " x" << c.scale << " turned " << c.angle;
        }
    }
    g.SetTrimToOpaque(true);
    g.TextureFree(region);
    g.TextureFree(own);
}

TEST(TrimToOpaque, APageWrittenWholeShowsWhatItsRegionsNowHold) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    const unsigned long page = g.TextureCreate(32, 32);
    const unsigned long region = g.TextureCreateRegion(page, 4, 4, 20, 20);
    // Only its middle shows at first...
    Fill(g, region, [](int x, int y) { return x == 10 && y == 10 ? 0xFFFF0000u : 0u; });
    auto draw = [&] {
        return win.Frame([&] {
            ZEM::ZEM4 q = Quad(20, 20, region, ZEM::JENUM::BLEND_ALPHA, 0xFFFFFFFFu);
            g.RenderZEM4(&q, 32, 32, 1, 1, 0, 10, 10);
        });
    };
    draw();
    // ...then the page is written whole: the region's corner shows too.
    auto* p = static_cast<uint32_t*>(g.TextureLock(page));
    ASSERT_NE(p, nullptr);
    std::fill(p, p + 32 * 32, 0xFF00FF00u);
    g.TextureUnlock(page);
    const std::vector<uint32_t> frame = draw();
    EXPECT_TRUE(testsupport::NearRgb(frame[22 * 64 + 22], 0xFF00FF00u, 1)) << "the corner was trimmed away";
    g.TextureFree(region);
    g.TextureFree(page);
}
