// Sprites and colours.
#include <gtest/gtest.h>

#include <cmath>

#include "GlWindow.h"
#include "render/JSPRITE.h"
#include "PackWriter.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "render/ZEMCOLORRGBA.h"
#include "app/Log.h"
#include "platform/iFile.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;
using testsupport::TempDir;

namespace {

// 64 x 32: left half red, right half blue.
uint32_t Halves(int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF0000FFu; }

// Each test gets a 320 x 240 window and a temporary directory holding halves.png; SetUp stops the
// test if the window failed or the image could not be written.
class Sprites : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        ASSERT_TRUE(WriteImage(dir / "halves.png", 64, 32, Halves));
    }
    GlWindow win{320, 240};
    TempDir dir;
};

} // namespace

TEST_F(Sprites, DrawsCentredOnItsPositionByDefault) {
    JSPRITE s((dir / "halves.png").c_str());
    // A sprite loaded from a file starts with its hot spot at the image centre, (64 / 2, 32 / 2),
    // layer 50, blend 1 and opaque white.
    EXPECT_EQ(s.hotSpot, JST::iPOINT(32, 16));
    EXPECT_EQ(s.GetMyTexWidth(ZEM::JENUM::POT_IMAGE), 64);
    EXPECT_EQ(s.GetMyTexHeight(ZEM::JENUM::POT_TEXTURE), 32);
    EXPECT_EQ(s.quad.layer, 50);
    EXPECT_EQ(s.quad.blend, 1);
    EXPECT_EQ(static_cast<uint32_t>(s.GetColor()), 0xFFFFFFFFu);
    // Render returns 0 for this unturned draw; the half-turned draw in the next test returns 1.
    Pixels px(win.Frame([&] { EXPECT_EQ(s.Render(100.0f, 100.0f), 0); }), 320);
    // Centred on (100, 100), the image starts at 100 - 32 = 68 and 100 - 16 = 84.
    EXPECT_EQ(Box(px, 0xFFFF0000), (Rect{68, 84, 100, 116}));
    EXPECT_EQ(Box(px, 0xFF0000FF), (Rect{100, 84, 132, 116}));
}

TEST_F(Sprites, SizeInPixelsStretchesAndTexelStretchingRepeatsInstead) {
    JSPRITE s((dir / "halves.png").c_str());
    s.CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
    s.SetPos(10, 10);
    // The 64 x 32 image is squeezed into 10 x 10: the red half takes columns 10...14 and the blue
    // half 15...19.
    s.SetSizePix(10, 10);
    Pixels squeezed(win.Frame([&] { s.Render(); }), 320);
    EXPECT_EQ(Box(squeezed, 0xFFFF0000), (Rect{10, 10, 15, 20}));
    EXPECT_EQ(Box(squeezed, 0xFF0000FF), (Rect{15, 10, 20, 20}));
    // StreckenTexelz sets the texel rectangle to the pixel size over the image size, here 10 / 64
    // by 10 / 32, so one texel covers one pixel and only the red corner shows.
    s.StreckenTexelz();
    EXPECT_FLOAT_EQ(s.quad.u2, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(s.quad.v2, 10.0f / 32.0f);
    Pixels cropped(win.Frame([&] { s.Render(); }), 320);
    EXPECT_EQ(Box(cropped, 0xFFFF0000), (Rect{10, 10, 20, 20}));
    // Larger than the image: tiled, 1:1.
    s.SetSizePix(160, 40);
    // 160 / 64 = 2.5 and 40 / 32 = 1.25 repeats: x 40 is texel 40 (blue), x 70 is texel 6 of the
    // second copy (red), x 100 is texel 36 (blue), and row 33 is row 1 again (red).
    s.StreckenTexelz();
    Pixels tiled(win.Frame([&] { s.Render(); }), 320);
    EXPECT_EQ(Hex(tiled(10 + 40, 15)), Hex(0xFF0000FF));
    EXPECT_EQ(Hex(tiled(10 + 70, 15)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(tiled(10 + 100, 15)), Hex(0xFF0000FF));
    EXPECT_EQ(Hex(tiled(10 + 5, 10 + 33)), Hex(0xFFFF0000));
    // Red turns up in the first and last of the three copies, so its bounding box is the whole
    // sprite.
    EXPECT_EQ(Box(tiled, 0xFFFF0000), (Rect{10, 10, 170, 50}));
}

TEST_F(Sprites, ScaleAndAngleTurnAboutTheHotSpot) {
    JSPRITE s((dir / "halves.png").c_str());
    s.SetPos(160, 120);
    // At half size the hot spot moves to (16, 8): the red half spans 160 - 16 = 144 to 160 and 120
    // - 8 = 112 to 128.
    s.SetSize(0.5f, 0.5f);
    Pixels half(win.Frame([&] { s.Render(); }), 320);
    EXPECT_EQ(Box(half, 0xFFFF0000), (Rect{144, 112, 160, 128}));
    s.SetSize(1, 1);
    // Half a turn: the blue half comes to the left.
    Pixels turned(win.Frame([&] { EXPECT_EQ(s.Render(160.0f, 120.0f, 3.14159265f), 1); }), 320);
    // Turned half a turn about the centre, blue covers 128 to 160 and 104 to 136.
    EXPECT_EQ(Box(turned, 0xFF0000FF), (Rect{128, 104, 160, 136}));
    // The red half lands at (0, 0), so the sprite's own hot spot of (32, 16) plays no part in this
    // call.
    Pixels general(win.Frame([&] { s.RenderMe(0, 0, 1, 1, 0, 0, 0); }), 320);
    EXPECT_EQ(Box(general, 0xFFFF0000), (Rect{0, 0, 32, 32}));
}

TEST_F(Sprites, HotSpotsFromAnchors) {
    JSPRITE s((dir / "halves.png").c_str());
    struct Case {
        ZEM::JENUM::HOT_SPOT h;
        int x, y;
    } cases[] = {{ZEM::JENUM::HS_CENTER, 32, 16},     {ZEM::JENUM::HS_TOP_LEFT, 0, 0},
                 {ZEM::JENUM::HS_TOP_RIGHT, 64, 0},    {ZEM::JENUM::HS_BOTTOM_LEFT, 0, 32},
                 {ZEM::JENUM::HS_BOTTOM_RIGHT, 64, 32}, {ZEM::JENUM::HS_TOP_CENTER, 32, 0},
                 {ZEM::JENUM::HS_MIDDLE_LEFT, 0, 16},   {ZEM::JENUM::HS_MIDDLE_RIGHT, 64, 16}};
    for (const auto& c : cases) {
        // The hot spot is set to -7 first, so an anchor that left it alone would show.
        s.SetHotSpot(-7, -7);
        s.CalculateHotSpot(c.h);
        EXPECT_EQ(s.hotSpot, JST::iPOINT(c.x, c.y)) << c.h;
    }
    s.SetHotSpot(3, 4);
    // HS_NONE keeps the hot spot set by hand.
    s.CalculateHotSpot(ZEM::JENUM::HS_NONE);
    EXPECT_EQ(s.hotSpot, JST::iPOINT(3, 4));
    s.SetSizePix(21, 11);
    // Anchors use the sprite's pixel size, with halves rounded down: 21 x 11 gives (10, 5).
    s.CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    EXPECT_EQ(s.hotSpot, JST::iPOINT(10, 5));
}

TEST_F(Sprites, CompressTexturePullsOnlyExactEdgesIn) {
    JSPRITE s((dir / "halves.png").c_str());
    // Coordinates exactly at 0 become 0.005 and those exactly at 1 become 0.995.
    s.CompressTexture();
    EXPECT_EQ(s.quad.u0, 0.005f);
    EXPECT_EQ(s.quad.v0, 0.005f);
    EXPECT_EQ(s.quad.u2, 0.995f);
    EXPECT_EQ(s.quad.v2, 0.995f);
    EXPECT_EQ(s.quad.u3, 0.995f);
    EXPECT_EQ(s.quad.v1, 0.995f);
    // A second call changes nothing, since no edge is exactly 0 or 1 any more.
    s.CompressTexture();
    EXPECT_EQ(s.quad.u0, 0.005f);
    EXPECT_EQ(s.quad.u2, 0.995f);
    s.SetTexelCoord(0.25f, 0, 1, 0.5f);
    // 0.25 and 0.5 are left as set; only the edges at 0 and 1 move.
    s.CompressTexture();
    EXPECT_EQ(s.quad.u0, 0.25f);
    EXPECT_EQ(s.quad.v0, 0.005f);
    EXPECT_EQ(s.quad.u2, 0.995f);
    EXPECT_EQ(s.quad.v2, 0.5f);
}

TEST_F(Sprites, PlacesAndDistances) {
    JSPRITE s((dir / "halves.png").c_str());
    s.SetPos(10, 20);
    // Move adds to the position: (10, 20) + (5, -4) = (15, 16).
    s.Move(5, -4);
    EXPECT_EQ(s.position.x, 15.0f);
    EXPECT_EQ(s.position.y, 16.0f);
    // The point is 30 right and 40 down, 50 pixels away, which HowFarPsnt reports as 50 / 32.
    EXPECT_FLOAT_EQ(s.HowFarPsnt(15 + 30, 16 + 40), 50.0f / 32.0f);
}

TEST_F(Sprites, LoadFromTheSelectedPackOrFromDisk) {
    // WritePack returns an empty string on success; the pack holds the image as pack.png under
    // password pw.
    ASSERT_EQ(tools::WritePack(dir / "menu", "pw", {{"pack.png", testsupport::ReadFile(dir / "halves.png")}}), "");
    std::string pack = dir / "menu";
    // With currentPack and currentPassword set, the next load reads from the pack; clearing them
    // afterwards sends later loads to disk.
    ZEM::ifile.currentPack = pack.c_str();
    ZEM::ifile.currentPassword = "pw";
    JSPRITE fromPack("pack.png");
    ZEM::ifile.currentPack = nullptr;
    ZEM::ifile.currentPassword = nullptr;
    // A load that worked gives a texture other than the default one.
    EXPECT_NE(fromPack.GetTexture(), win.gfx().GetDefaultTexture());
    EXPECT_EQ(fromPack.imageSize, JST::iPOINT(64, 32));
    // Not on disk under that name.
    JSPRITE missing("pack.png");
    // With no pack selected, pack.png is not found on disk and the sprite falls back to the
    // default texture.
    EXPECT_EQ(missing.GetTexture(), win.gfx().GetDefaultTexture());
    EXPECT_EQ(missing.imageSize, JST::iPOINT(64, 32)) << "a failed load keeps the last size";
}

TEST_F(Sprites, OwnsItsTextureButNotOneGivenLater) {
    auto& g = win.gfx();
    unsigned long mine = g.TextureCreate(4, 6);
    unsigned long other = g.TextureCreate(2, 2);
    g.TextureLock(mine);  // the sprite takes the size locked last
    g.TextureUnlock(mine);
    auto* s = new JSPRITE(mine);
    // The 4 x 6 size comes from that lock, so the hot spot is the centre (2, 3).
    EXPECT_EQ(s->imageSize, JST::iPOINT(4, 6));
    EXPECT_EQ(s->hotSpot, JST::iPOINT(2, 3));
    s->SetTexture(other);
    EXPECT_EQ(g.GetTextureW(mine), 4) << "replacing does not free";
    delete s;
    EXPECT_EQ(g.GetTextureW(other), -1) << "the sprite freed the texture it held";
    JSPRITE def(g.GetDefaultTexture());
    // Release sets the handle to 0 but leaves the default texture, which stays 8 texels wide.
    def.Release();
    EXPECT_EQ(def.GetTexture(), 0u);
    EXPECT_EQ(g.GetTextureW(g.GetDefaultTexture()), 8) << "the default texture stays";
    // Debug logging for the rest of the test, so the constructor's message reaches stdout.
    ZEM::ScopedLogLevel steps(ZEM::LogLevel::Debug);
    testing::internal::CaptureStdout();
    // A sprite made with no texture prints that line and holds handle 0.
    JSPRITE fake;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FAKE_____FAKE\n");
    EXPECT_EQ(fake.GetTexture(), 0u);
}

// A floor tiled over most of the window and a hole in it that something
// opaque covers: drawn around the hole, every pixel outside it is the one a
// whole draw gives, and inside it nothing is drawn. Whether a sprite hides
// what lies under it depends on its texture being opaque throughout, its
// colour and its turn.
TEST_F(Sprites, DrawnAroundAHoleItIsTheWholeDrawOutsideIt) {
    auto& g = win.gfx();
    // 32 x 16, opaque, no two neighbours alike: any shift of a texel shows.
    const unsigned long tex = g.TextureCreate(32, 16);
    auto* p = static_cast<uint32_t*>(g.TextureLock(tex));
    for (int i = 0; i < 32 * 16; ++i)
        p[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) >> 8 & 0xFFFFFFu);
    g.TextureUnlock(tex);
    JSPRITE floor(tex);
    JST::fPOINT a, b;
    // Hides fills a and b only after a draw has measured the sprite.
    EXPECT_FALSE(floor.Hides(a, b)) << "not measured before it is drawn";
    floor.SetSizePix(250, 170);
    floor.CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    floor.StreckenTexelz();
    // The 250 x 170 floor centred on (160, 110) spans 35...285 by 25...195, and StreckenTexelz
    // maps it 1:1, repeating the 32 x 16 texture.
    floor.SetPos(160, 110);
    const unsigned long cover = Solid(g, 4, 4, 0xFFFF00FFu);
    const Rect hole{60, 50, 230, 150};
    Pixels whole(win.Frame([&] { floor.Render(); }), 320);
    Pixels around(win.Frame([&] {
                      // The cover fills the hole in magenta; SetTexture(0) before it goes out of
                      // scope keeps its destructor from freeing cover, since a replaced texture is
                      // not freed.
                      JSPRITE c(cover);
                      c.SetSizePix(hole.x1 - hole.x0, hole.y1 - hole.y0);
                      c.CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
                      c.Render(static_cast<float>(hole.x0), static_cast<float>(hole.y0));
                      c.SetTexture(0);
                      // RenderAround draws the floor only outside (60, 50) to (230, 150).
                      floor.RenderAround(hole.x0, hole.y0, hole.x1, hole.y1);
                  }),
                  320);
    int outsideDiffer = 0, insideDrawn = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool in = x >= hole.x0 && x < hole.x1 && y >= hole.y0 && y < hole.y1;
            // Inside, any pixel that is not magenta means the floor drew over the cover; outside,
            // any pixel unlike the whole draw means a texel moved.
            if (in)
                insideDrawn += around(x, y) != 0xFFFF00FFu;
            else
                outsideDiffer += around(x, y) != whole(x, y);
        }
    EXPECT_EQ(outsideDiffer, 0);
    EXPECT_EQ(insideDrawn, 0);

    // After a draw the floor reports the rectangle it hides, its 35...285 by 25...195 extent.
    ASSERT_TRUE(floor.Hides(a, b));
    EXPECT_FLOAT_EQ(a.x, 35.0f);
    EXPECT_FLOAT_EQ(a.y, 25.0f);
    EXPECT_FLOAT_EQ(b.x, 285.0f);
    EXPECT_FLOAT_EQ(b.y, 195.0f);
    // Alpha F0 in the colour makes the floor translucent, so it no longer hides.
    floor.SetColor(static_cast<int>(0xF0FFFFFFu));
    EXPECT_FALSE(floor.Hides(a, b)) << "translucent";
    floor.SetColor(static_cast<int>(0xFFFFFFFFu));
    floor.angle = 0.5f;
    EXPECT_FALSE(floor.Hides(a, b)) << "turned";
    floor.angle = 0.0f;
    // One texel that lets anything through is enough.
    p = static_cast<uint32_t*>(g.TextureLock(tex));
    // Clearing the lowest alpha bit of one texel leaves it at FE, not fully opaque.
    p[77] &= 0xFEFFFFFFu;
    g.TextureUnlock(tex);
    // The sprite is drawn again so that Hides measures the changed texture.
    win.Frame([&] { floor.Render(); });
    EXPECT_FALSE(floor.Hides(a, b));
}

TEST(Colour, FromAndToPackedWords) {
    // The top byte 0x80 is alpha: 128 / 255 = 0.502; red FF gives 1.0.
    ZEM::ZEMCOLORRGBA c(0x80FF0000ul);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_NEAR(c.a, 0.502f, 0.001f);
    EXPECT_EQ(static_cast<unsigned long>(c), 0x80FF0000ul);
    // Packing clamps each channel to 0...1 and rounds: 1.5 gives FF, -0.2 gives 00, and 0.5 gives
    // 127.5, stored as 0x80.
    EXPECT_EQ(static_cast<unsigned long>(ZEM::ZEMCOLORRGBA(1.5f, -0.2f, 0.5f, 1.0f)), 0xFFFF0080ul);
    // Opaque black does not count as a colour here, while a faint blue with alpha 0 does.
    EXPECT_FALSE(ZEM::ZEMCOLORRGBA(0, 0, 0, 1).ThisIsColor());
    EXPECT_TRUE(ZEM::ZEMCOLORRGBA(0, 0, 0.01f, 0).ThisIsColor());
    // These words survive the trip to floats and back exactly.
    for (unsigned long w : {0x00000000ul, 0xFFFFFFFFul, 0x12345678ul, 0xFE01807Ful})
        EXPECT_EQ(static_cast<unsigned long>(ZEM::ZEMCOLORRGBA(w)), w) << std::hex << w;
    // Arithmetic is unclamped until packed.
    ZEM::ZEMCOLORRGBA a(0.8f, 0.2f, 0.0f, 1.0f), b(0.6f, 0.4f, 0.0f, 0.0f);
    ZEM::ZEMCOLORRGBA sum = a + b, diff = b - a, scaled = a * 2.0f;
    EXPECT_FLOAT_EQ(sum.r, 1.4f);
    EXPECT_FLOAT_EQ(diff.r, -0.2f);
    EXPECT_FLOAT_EQ(scaled.a, 2.0f);
    // Packed, 1.4 clamps to FF, 0.6 becomes 0.6 * 255 = 153 = 0x99, blue stays 0 and alpha 1 gives
    // FF.
    EXPECT_EQ(static_cast<unsigned long>(sum), 0xFFFF9900ul);
}
