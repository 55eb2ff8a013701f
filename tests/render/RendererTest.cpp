// The renderer drawing into a real window, read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GlWindow.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "render/ZEMGFX.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;
using testsupport::NearRgb;

TEST(Renderer, DrawsATexturedQuadAtItsPlace) {
    GlWindow win(320, 240);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    unsigned long t = Solid(g, 40, 20, 0xFF00FF00);
    ZEM::ZEM4 q = Quad(40, 20, t, 1, 0xFFFFFFFF);
    // RenderZEM4 takes the position, then x and y scale, angle and hot spot; a y scale of 0
    // follows the x scale (see the scale test), so this draw is 1:1 from its top-left corner.
    Pixels px(win.Frame([&] { g.RenderZEM4(&q, 100, 50, 1, 0, 0, 0, 0); }), 320);
    // The quad covers x 100...139 and y 50...69: the corner pixel (139, 69) is inside, and the
    // first pixel past the right, bottom and left edge stays the cleared black, so a shift of one
    // pixel fails.
    EXPECT_EQ(Hex(px(100, 50)), Hex(0xFF00FF00));
    EXPECT_EQ(Hex(px(139, 69)), Hex(0xFF00FF00));
    EXPECT_EQ(Hex(px(140, 50)), Hex(0xFF000000));
    EXPECT_EQ(Hex(px(100, 70)), Hex(0xFF000000));
    EXPECT_EQ(Hex(px(99, 50)), Hex(0xFF000000));
}

// Each blend mode over a known background: texture colour T, vertex colour V.
TEST(Renderer, BlendModesFollowTheirColourRules) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    const uint32_t bg = 0xFF306090;
    struct Case {
        int before;  // mode set just before (matters for mode 4)
        int mode;
        uint32_t tex, vert;
    } cases[] = {
        {1, 0, 0x80C08040, 0xFF808080}, {1, 1, 0xFFC08040, 0x80FFFFFF}, {1, 1, 0x80FFFFFF, 0xFF20C040},
        {1, 2, 0xFFC08040, 0x80FFFFFF}, {1, 3, 0xFF804020, 0x80406080}, {1, 4, 0xFFC08040, 0x80FF8000},
        {3, 4, 0xFF804020, 0x80406080}, {1, 5, 0xFFC08040, 0x80808080},
    };
    for (const auto& c : cases) {
        unsigned long t = Solid(g, 8, 8, c.tex);
        ZEM::ZEM4 back = Quad(64, 64, 0, 0, bg);
        // A fully transparent 1 x 1 quad at (60, 60), away from both sample points, sets the blend
        // mode that is current when q is drawn.
        ZEM::ZEM4 prev = Quad(1, 1, 0, c.before, 0x00000000);
        ZEM::ZEM4 q = Quad(8, 8, t, c.mode, c.vert);
        Pixels px(win.Frame([&] {
                      g.RenderZEM4(&back, 0, 0, 1, 0, 0, 0, 0);
                      g.RenderZEM4(&prev, 60, 60, 1, 0, 0, 0, 0);
                      g.RenderZEM4(&q, 20, 20, 1, 0, 0, 0, 0);
                  }),
                  64);
        // Mode 3 adds, and mode 4 adds only when it follows mode 3, so {3, 4} expects an additive
        // result while {1, 4} does not.
        bool add = c.mode == 3 || (c.mode == 4 && c.before == 3);
        uint32_t want = Expected(c.mode, add, c.tex, c.vert, bg);
        // A tolerance of 2 per channel allows for rounding in the blend; (22, 22) lies inside the
        // 8 x 8 quad at 20...27.
        EXPECT_TRUE(NearRgb(px(22, 22), want, 2))
            << "mode " << c.mode << " after " << c.before << ": got " << Hex(px(22, 22)) << " want " << Hex(want);
        // (40, 40) is outside the quad, so it must still show the background colour.
        EXPECT_EQ(Hex(px(40, 40)), Hex(bg)) << "background untouched";
        // Freeing each case's texture keeps the eight cases from piling textures up in the one
        // window.
        g.TextureFree(t);
    }
}

TEST(Renderer, SetBlendModeReportsRepeatsAndIgnoresUnknownModes) {
    ZEM::ZEMGFX g;
    // A fresh renderer reports 8, none of the modes the cases use, so the first SetBlendMode(2)
    // counts as a change and returns 0, while repeating it returns 1.
    EXPECT_EQ(g.GetBlendMode(), 8);
    EXPECT_EQ(g.SetBlendMode(2), 0);
    EXPECT_EQ(g.SetBlendMode(2), 1);
    EXPECT_EQ(g.GetBlendMode(), 2);
    // 6 and -1 are not accepted and leave mode 2 in place.
    g.SetBlendMode(6);
    g.SetBlendMode(-1);
    EXPECT_EQ(g.GetBlendMode(), 2);
}

// A 40 x 20 quad turned a quarter about its centre and about its corner.
TEST(Renderer, RotationTurnsAboutTheHotSpot) {
    GlWindow win(320, 240);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    unsigned long t = Solid(g, 40, 20, 0xFFFFFFFF);
    ZEM::ZEM4 q = Quad(40, 20, t, 1, 0xFFFFFFFF);
    // A quarter turn in radians.
    const float quarter = 1.5707963f;
    // About the centre: 20 wide, 40 high, still centred on (100, 100).
    Pixels a(win.Frame([&] { g.RenderZEM4(&q, 100, 100, 1, 1, quarter, 20, 10); }), 320);
    // The white area spans x 90 to 110 and y 80 to 120, ends exclusive: the 40 x 20 quad turned
    // about its centre (20, 10) becomes 20 x 40 around (100, 100).
    EXPECT_EQ(Box(a, 0xFFFFFFFF), (Rect{90, 80, 110, 120}));
    // About the top-left corner: the quad swings down to the left of (200, 100).
    Pixels b(win.Frame([&] { g.RenderZEM4(&q, 200, 100, 1, 1, quarter, 0, 0); }), 320);
    // Turned about (0, 0), the quad's width runs down from (200, 100) and its height runs left,
    // giving x 180...200 and y 100...140.
    EXPECT_EQ(Box(b, 0xFFFFFFFF), (Rect{180, 100, 200, 140}));
    // Half a turn about the centre puts the texture's first row at the bottom.
    unsigned long two = g.TextureCreate(1, 2);
    // The texture is one texel wide, so p[0] is the top texel and p[1] the bottom one: red over
    // blue.
    auto* p = static_cast<uint32_t*>(g.TextureLock(two));
    p[0] = 0xFFFF0000;
    p[1] = 0xFF0000FF;
    g.TextureUnlock(two);
    ZEM::ZEM4 r = Quad(10, 10, two, 1, 0xFFFFFFFF);
    // Half a turn about (5, 5) keeps the 10 x 10 quad on 45...55, so (50, 47) in its upper half
    // shows blue and (50, 53) in its lower half shows red.
    Pixels c(win.Frame([&] { g.RenderZEM4(&r, 50, 50, 1, 1, 3.14159265f, 5, 5); }), 320);
    EXPECT_EQ(Hex(c(50, 47)), Hex(0xFF0000FF));
    EXPECT_EQ(Hex(c(50, 53)), Hex(0xFFFF0000));
}

TEST(Renderer, ScaleHotSpotAndUniformScale) {
    GlWindow win(320, 240);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    ZEM::ZEM4 q = Quad(20, 10, Solid(g, 20, 10, 0xFFFFFFFF), 1, 0xFFFFFFFF);
    // sy = 0 means sy = sx: 2x about the hot spot (5, 5).
    Pixels a(win.Frame([&] { g.RenderZEM4(&q, 100, 100, 2, 0, 0, 5, 5); }), 320);
    // Hot spot (5, 5) scaled by 2 sits at (100, 100): left and top are 100 - 10 = 90, and 20 x 10
    // doubled reaches x 130 and y 110.
    EXPECT_EQ(Box(a, 0xFFFFFFFF), (Rect{90, 90, 130, 110}));
    // Layers outside 0...100 draw like any other.
    q.layer = 150;
    // Scale 1 by 3 from the top-left corner: 20 wide and 30 high at (10, 10), so x 10...30 and y
    // 10...40.
    Pixels b(win.Frame([&] { g.RenderZEM4(&q, 10, 10, 1, 3, 0, 0, 0); }), 320);
    EXPECT_EQ(Box(b, 0xFFFFFFFF), (Rect{10, 10, 30, 40}));
}

TEST(Renderer, TexelRectangleSelectsPartOfTheTexture) {
    GlWindow win(128, 128);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // Left half red, right half blue.
    unsigned long t = g.TextureCreate(4, 1);
    // TextureLock hands back the texels row by row as 32-bit words; the unlock comes before the
    // texture is drawn.
    auto* p = static_cast<uint32_t*>(g.TextureLock(t));
    p[0] = p[1] = 0xFFFF0000;
    p[2] = p[3] = 0xFF0000FF;
    g.TextureUnlock(t);
    ZEM::ZEM4 q = Quad(40, 40, t, 1, 0xFFFFFFFF);
    q.u2 = q.u3 = 0.5f;  // only the red half
    // With u from 0 to 0.5 the two red texels stretch over all 40 pixels, so the red area is the
    // whole quad.
    Pixels a(win.Frame([&] { g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0); }), 128);
    EXPECT_EQ(Box(a, 0xFFFF0000), (Rect{0, 0, 40, 40}));
    // Texels past 1 repeat the texture.
    q.u2 = q.u3 = 2.0f;
    // u from 0 to 2 fits the 4-texel texture twice in 40 pixels, 5 pixels per texel: red at 0...9,
    // blue at 10...19, red at 20...29 and blue at 30...39, which the samples at 5, 15, 25 and 35
    // check.
    Pixels b(win.Frame([&] { g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0); }), 128);
    EXPECT_EQ(Hex(b(5, 5)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(b(15, 5)), Hex(0xFF0000FF));
    EXPECT_EQ(Hex(b(25, 5)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(b(35, 5)), Hex(0xFF0000FF));
}

TEST(Renderer, LaterDrawsCoverEarlierOnesWhateverTheirLayer) {
    GlWindow win(128, 128);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    ZEM::ZEM4 red = Quad(30, 30, Solid(g, 4, 4, 0xFFFF0000), 1, 0xFFFFFFFF);
    ZEM::ZEM4 green = Quad(30, 30, Solid(g, 4, 4, 0xFF00FF00), 1, 0xFFFFFFFF);
    // Texture 0 draws untextured, so the quad takes its white vertex colour.
    ZEM::ZEM4 white = Quad(30, 30, 0, 1, 0xFFFFFFFF);
    red.layer = 100;
    green.layer = 0;
    Pixels px(win.Frame([&] {
                  g.RenderZEM4(&red, 10, 10, 1, 1, 0, 0, 0);
                  g.RenderZEM4(&green, 20, 20, 1, 1, 0, 0, 0);
                  g.RenderZEM4(&red, 30, 30, 1, 1, 0, 0, 0);
                  g.RenderZEM4(&white, 45, 45, 1, 1, 0, 0, 0);  // untextured: white
              }),
              128);
    // Each quad is 30 x 30; (25, 25) lies in the first red and in green, and green wins though its
    // layer 0 is below red's 100, since it was drawn later; (35, 35) goes to the second red, drawn
    // after green, and (55, 55) to the white quad drawn last.
    EXPECT_EQ(Hex(px(15, 15)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(px(25, 25)), Hex(0xFF00FF00));
    EXPECT_EQ(Hex(px(35, 35)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(px(55, 55)), Hex(0xFFFFFFFF));
}

TEST(Renderer, LinesAndBoxes) {
    GlWindow win(128, 128);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // Mode 1 is set before the frame begins, since the box and line calls take no blend argument.
    g.SetBlendMode(1);
    Pixels px(win.Frame([&] {
                  // The box from (10, 10) to (50, 40) has its outline in the first colour on both
                  // end rows and columns, and its inside in the second.
                  g.RenderBox(10, 10, 50, 40, 0xFFFF0000, 0xFF0000FF);
                  g.RenderLine(60, 70, 100, 70, 0xFF00FF00);
                  g.RenderLine(70, 80, 70, 120, 0xFFFFFF00);
              }),
              128);
    EXPECT_EQ(Hex(px(30, 25)), Hex(0xFF0000FF));  // fill
    EXPECT_EQ(Hex(px(30, 10)), Hex(0xFFFF0000));  // top edge
    EXPECT_EQ(Hex(px(10, 25)), Hex(0xFFFF0000));  // left edge
    EXPECT_EQ(Hex(px(30, 40)), Hex(0xFFFF0000));  // bottom edge
    EXPECT_EQ(Hex(px(50, 25)), Hex(0xFFFF0000));  // right edge
    EXPECT_EQ(Hex(px(80, 70)), Hex(0xFF00FF00));
    // The line at y = 70 is one pixel thick: rows 69 and 71 stay black.
    EXPECT_EQ(Hex(px(80, 69)), Hex(0xFF000000));
    EXPECT_EQ(Hex(px(80, 71)), Hex(0xFF000000));
    EXPECT_EQ(Hex(px(70, 100)), Hex(0xFFFFFF00));
}

TEST(Renderer, FrameStatesGoInOrder) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // The frame calls report -1 when out of order and 0 when accepted; from the idle state only
    // BeginFrame is accepted.
    EXPECT_EQ(g.EndFrame(), -1);
    EXPECT_EQ(g.BeginPostFrame(), -1);
    EXPECT_EQ(g.EndPostFrame(), -1);
    EXPECT_EQ(g.BeginFrame(), 0);
    // A second BeginFrame inside a frame fails, as does jumping to the post pass before EndFrame.
    EXPECT_EQ(g.BeginFrame(), -1);
    EXPECT_EQ(g.BeginPostFrame(), -1);
    EXPECT_EQ(g.EndFrame(), 0);
    EXPECT_EQ(g.EndFrame(), -1);
    // The post pass opens only after EndFrame and is state 3; EndPostFrame brings the state back
    // to 0.
    EXPECT_EQ(g.BeginPostFrame(), 0);
    EXPECT_EQ(g.GetFrameState(), 3);
    EXPECT_EQ(g.EndPostFrame(), 0);
    EXPECT_EQ(g.GetFrameState(), 0);
    // Drawing outside a frame is ignored.
    ZEM::ZEM4 q = Quad(10, 10, 0, 1, 0xFFFFFFFF);
    // With no frame open the draw is dropped and counts no draw call.
    g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(g.GetDrawCallsThisFrame(), 0);
}

TEST(Renderer, WithoutAWindowNothingDrawsButTexturesWork) {
    ZEM::ZEMGFX g;
    // Without a window no frame can begin.
    EXPECT_EQ(g.BeginFrame(), -1);
    g.ChangeVideoMode(800, 600, false);
    // ChangeVideoMode still records the back buffer size, and with no logical screen set the back
    // width reports that size.
    EXPECT_EQ(g.GetBackBufferSize(), JST::iPOINT(800, 600));
    EXPECT_EQ(g.GetBackWidth(), 800);  // no logical screen yet
    unsigned long t = g.TextureCreate(5, 7);
    // A texture is made even with no window and gets a non-zero handle.
    EXPECT_NE(t, 0u);
    EXPECT_EQ(g.GetTextureWH(t), JST::iPOINT(5, 7));
    EXPECT_EQ(g.GetLastTextureSize(), JST::iPOINT(5, 7));
    // Freeing returns 0, after which the handle's width reads -1.
    EXPECT_EQ(g.TextureFree(t), 0);
    EXPECT_EQ(g.GetTextureW(t), -1);
}

// The scene lands in the scene texture (top row first), which draws like any texture.
TEST(Renderer, SceneTextureHoldsTheSceneAndDrawsInThePostPass) {
    GlWindow win(200, 100);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // The scene texture matches the 200 x 100 window and belongs to the renderer: freeing it
    // returns -1 and locking it gives nullptr.
    unsigned long screen = g.GetScreen();
    EXPECT_EQ(g.GetTextureWH(screen), JST::iPOINT(200, 100));
    EXPECT_EQ(g.TextureFree(screen), -1);
    EXPECT_EQ(g.TextureLock(screen), nullptr);
    ZEM::ZEM4 red = Quad(10, 10, 0, 1, 0xFFFF0000);
    ZEM::ZEM4 glass = Quad(40, 40, screen, 0, 0xFFFFFFFF);
    // The glass shows the scene's 20 x 20 pixels at (0, 0), doubled, at (100, 50).
    glass.u2 = glass.u3 = 0.1f;
    // Corners 2 and 3 hold the right edge and corners 1 and 2 the bottom, so u 0...0.1 and v
    // 0...0.2 take 20 of 200 columns and 20 of 100 rows.
    glass.v1 = glass.v2 = 0.2f;
    std::vector<uint32_t> scene;
    // The first function is the scene pass; the second runs in the post pass, after the scene has
    // reached the scene texture.
    Pixels px(win.Frame([&] { g.RenderZEM4(&red, 0, 0, 1, 1, 0, 0, 0); },
                        [&] {
                            int w, h;
                            // The read comes before the glass draws, so scene holds only the red
                            // quad on black.
                            scene = win.ReadTexture(screen, w, h);
                            g.RenderZEM4(&glass, 100, 50, 1, 1, 0, 0, 0);
                        }),
              200);
    ASSERT_EQ(scene.size(), 200u * 100u);
    // Row 5, column 5 is index 5 * 200 + 5 because the first row is the top one; the OR sets alpha
    // so only colour is compared.
    EXPECT_EQ(Hex(scene[5 * 200 + 5] | 0xFF000000u), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(scene[50 * 200 + 50] | 0xFF000000u), Hex(0xFF000000));
    // Red is the quad at 0...10 plus the glass showing the scene's 0...20 doubled, 100...120 by
    // 50...70, so together they span 0, 0 to 120, 70.
    EXPECT_EQ(Box(px, 0xFFFF0000), (Rect{0, 0, 120, 70}));
    EXPECT_EQ(Hex(px(5, 5)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(px(110, 60)), Hex(0xFFFF0000));
    // (130, 80) lies in the glass over scene pixel (15, 15), which is black.
    EXPECT_EQ(Hex(px(130, 80)), Hex(0xFF000000));
}

// 1024 x 768 on 1920 x 1080: 1440 x 1080 in the middle, bars of 240.
TEST(Renderer, LetterboxesTheLogicalScreenAndMapsTheMouse) {
    GlWindow win(1920, 1080);
    ASSERT_TRUE(win.ok());
    win.SetMode(1920, 1080, 1024, 768);
    auto& g = win.gfx();
    EXPECT_EQ(g.GetScreenOffset(), JST::iPOINT(240, 0));
    EXPECT_EQ(g.GetScaledSize(), JST::iPOINT(1440, 1080));
    // The scale is 1080 / 768 = 1.40625, the smaller of the two ratios (1920 / 1024 = 1.875), so
    // the width is 1024 * 1.40625 = 1440 and the offset (1920 - 1440) / 2 = 240.
    EXPECT_FLOAT_EQ(g.GetScaleX(), 1.40625f);
    EXPECT_FLOAT_EQ(g.GetScaleY(), 1.40625f);
    EXPECT_EQ(g.GetBackWidth(), 1024);
    EXPECT_EQ(g.GetBackHeight(), 768);
    ZEM::ZEM4 screen = Quad(1024, 768, 0, 1, 0xFFFFFFFF);
    ZEM::ZEM4 cursor = Quad(10, 10, 0, 1, 0xFF00FF00);
    Pixels px(win.Frame([&] { g.RenderZEM4(&screen, 0, 0, 1, 1, 0, 0, 0); },
                        [&] { g.RenderZEM4(&cursor, 100, 200, 1, 1, 0, 0, 0); }),
              1920);
    // Setting KUSO_DEBUG_WINDOW writes the frame to a PNG for a look by eye.
    if (std::getenv("KUSO_DEBUG_WINDOW")) GlWindow::SavePng("/tmp/letterbox.png", px.data, 1920, 1080);
    // The logical screen starts at column 240 and ends at 1679, that is 240 + 1440 - 1; the bottom
    // row 1079 is still inside.
    EXPECT_EQ(Hex(px(239, 540)), Hex(0xFF000000));
    EXPECT_EQ(Hex(px(240, 540)), Hex(0xFFFFFFFF));
    EXPECT_EQ(Hex(px(1679, 540)), Hex(0xFFFFFFFF));
    EXPECT_EQ(Hex(px(1680, 540)), Hex(0xFF000000));
    EXPECT_EQ(Hex(px(1679, 1079)), Hex(0xFFFFFFFF));
    // Overlays use the same transform: logical (100, 200) is (380.6, 281.25).
    EXPECT_EQ(Box(px, 0xFF00FF00), (Rect{381, 281, 395, 295}));
    struct Case {
        int wx, wy, x, y;
    } cases[] = {{960, 540, 512, 384}, {240, 0, 0, 0}, {1679, 1079, 1023, 767}, {100, 540, 0, 384}};
    for (const auto& c : cases) {
        // MapMouse subtracts the offset, divides by the scale and clamps to the logical screen:
        // (960 - 240) / 1.40625 = 512 and 540 / 1.40625 = 384; 1679 gives 1023.3, kept as 1023; x
        // 100 in the left bar clamps to 0.
        JST::iPOINT p = win.game().MapMouse(c.wx, c.wy);
        EXPECT_EQ(p, JST::iPOINT(c.x, c.y)) << c.wx << "," << c.wy;
    }
}

TEST(Renderer, LetterboxesOntoATallerScreenAndLeavesAnEqualOneAlone) {
    {
        // 1024 x 768 on 1280 x 1024: scale 1.25, bars of 32 above and below.
        GlWindow win(1280, 1024);
        ASSERT_TRUE(win.ok());
        win.SetMode(1280, 1024, 1024, 768);
        auto& g = win.gfx();
        // The scale is min(1280 / 1024, 1024 / 768) = 1.25, so 768 becomes 960 and the 64 rows
        // left over split into 32 above and 32 below.
        EXPECT_EQ(g.GetScreenOffset(), JST::iPOINT(0, 32));
        EXPECT_EQ(g.GetScaledSize(), JST::iPOINT(1280, 960));
        EXPECT_FLOAT_EQ(g.GetScaleX(), 1.25f);
        ZEM::ZEM4 screen = Quad(1024, 768, 0, 1, 0xFFFFFFFF);
        Pixels px(win.Frame([&] { g.RenderZEM4(&screen, 0, 0, 1, 1, 0, 0, 0); }), 1280);
        // White fills rows 32 to 991 across the full width.
        EXPECT_EQ(Box(px, 0xFFFFFFFF), (Rect{0, 32, 1280, 992}));
    }
    // The same size: no scale, no offset.
    GlWindow win(1024, 768);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    EXPECT_EQ(g.GetScreenOffset(), JST::iPOINT(0, 0));
    EXPECT_EQ(g.GetScaledSize(), JST::iPOINT(1024, 768));
    EXPECT_FLOAT_EQ(g.GetScaleX(), 1.0f);
    // At scale 1 with no offset the mouse passes through unchanged.
    EXPECT_EQ(win.game().MapMouse(333, 444), JST::iPOINT(333, 444));
}

TEST(Renderer, TexturesSurviveAVideoModeChange) {
    GlWindow win(160, 120);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    unsigned long t = Solid(g, 16, 16, 0xFF8040C0);
    ZEM::ZEM4 q = Quad(16, 16, t, 1, 0xFFFFFFFF);
    Pixels a(win.Frame([&] { g.RenderZEM4(&q, 10, 10, 1, 1, 0, 0, 0); }), 160);
    EXPECT_EQ(Hex(a(12, 12)), Hex(0xFF8040C0));
    win.SetMode(320, 200, 320, 200);
    // After SetMode the scene texture follows the new 320 x 200 size.
    EXPECT_EQ(g.GetTextureWH(g.GetScreen()), JST::iPOINT(320, 200));
    std::vector<uint32_t> scene;
    win.Frame([&] { g.RenderZEM4(&q, 300, 180, 1, 1, 0, 0, 0); }, [&] { scene = win.ReadScene(); });
    ASSERT_EQ(scene.size(), 320u * 200u);
    // The quad at (300, 180) covers 300...315 and 180...195, so (305, 185) shows the texture made
    // before the mode change.
    EXPECT_EQ(Hex(scene[185 * 320 + 305] | 0xFF000000u), Hex(0xFF8040C0));
}

TEST(Renderer, FilteringIsNearestUnlessSmoothingIsOn) {
    GlWindow win(200, 20);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    unsigned long t = g.TextureCreate(2, 1);
    auto* p = static_cast<uint32_t*>(g.TextureLock(t));
    p[0] = 0xFF000000;
    p[1] = 0xFFFFFFFF;
    g.TextureUnlock(t);
    ZEM::ZEM4 q = Quad(200, 20, t, 0, 0xFFFFFFFF);
    q.u0 = q.u1 = 0.25f;  // texel centres at the quad's edges
    q.u2 = q.u3 = 0.75f;
    // SetAnisotropic picks the filtering: off gives nearest texels, on blends between them.
    g.SetAnisotropic(false);
    Pixels sharp(win.Frame([&] { g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0); }), 200);
    g.SetAnisotropic(true);
    Pixels smooth(win.Frame([&] { g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0); }), 200);
    g.SetAnisotropic(false);
    // Nearest: the switch from black to white falls at u = 0.5, the middle column, so the left
    // half is black and the right half white.
    EXPECT_EQ(Hex(sharp(50, 10)), Hex(0xFF000000));
    EXPECT_EQ(Hex(sharp(150, 10)), Hex(0xFFFFFFFF));
    // Smoothed, the middle lies halfway between the two texel centres, so its red channel sits
    // near 128, and at x = 50 it is darker than in the middle.
    int mid = testsupport::ChanR(smooth(100, 10));
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 155);
    EXPECT_LT(testsupport::ChanR(smooth(50, 10)), mid);
}

TEST(Renderer, SmoothingIsForcedWhenTheScreenIsScaled) {
    GlWindow win(1280, 1024);
    ASSERT_TRUE(win.ok());
    EXPECT_FALSE(win.gfx().GetAnisotropic()) << "nearest texels at first";
    win.SetMode(1280, 1024, 1024, 768);
    // Once the logical screen is scaled, smoothing turns on and SetAnisotropic(false) is ignored.
    EXPECT_TRUE(win.gfx().GetAnisotropic()) << "smooth as soon as the screen is scaled";
    win.gfx().SetAnisotropic(false);
    EXPECT_TRUE(win.gfx().GetAnisotropic());
    // Back at equal sizes the setting can be turned off again.
    win.SetMode(1280, 1024, 1280, 1024);
    win.gfx().SetAnisotropic(false);
    EXPECT_FALSE(win.gfx().GetAnisotropic());
}

TEST(Renderer, MultisamplingSoftensEdgesWhenAskedFor) {
    GlWindow win(128, 128);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    ZEM::ZEM4 q = Quad(60, 60, 0, 0, 0xFFFFFFFF);
    // Counts pixels whose red channel lies strictly between 20 and 235: the partly covered edge
    // pixels of a white quad turned 0.3 radians on black.
    auto greys = [&] {
        std::vector<uint32_t> scene;
        win.Frame([&] { g.RenderZEM4(&q, 64, 64, 1, 1, 0.3f, 30, 30); }, [&] { scene = win.ReadScene(); });
        int n = 0;
        for (uint32_t c : scene) {
            int r = testsupport::ChanR(c);
            if (r > 20 && r < 235) ++n;
        }
        return n;
    };
    // Without multisampling every edge pixel is full white or full black.
    EXPECT_EQ(greys(), 0);
    g.SetQuality(1);
    win.SetMode(130, 128, 130, 128);  // takes effect with the next mode change
    // Where no 4x multisampling is given the test is skipped instead of failing.
    if (!g.IsMultisampled()) GTEST_SKIP() << "no 4x multisampling here";
    EXPECT_GT(greys(), 20);
}

// Quads in a row that share a blend mode go out together, also with
// different textures (one per texture unit), and still in call order.
TEST(Renderer, BatchesQuadsInCallOrder) {
    // One pass with one texture unit per draw and one with 16, chosen through KUSO_GL_UNITS before
    // the window opens.
    for (const char* units : {"1", "16"}) {
        testsupport::ScopedEnv env("KUSO_GL_UNITS", units);
        GlWindow win(256, 64);
        ASSERT_TRUE(win.ok());
        auto& g = win.gfx();
        ASSERT_EQ(g.GetTextureUnitsPerDraw(), std::atoi(units));
        std::vector<unsigned long> tex;
        // Texture i is opaque with red i * 6 (at most 234) and blue 0x40, so each piece has its
        // own colour.
        for (int i = 0; i < 40; ++i) tex.push_back(Solid(g, 4, 4, 0xFF000000u | static_cast<uint32_t>(i * 6) << 16 | 0x40));
        // Each piece: its shadow (its own texture in black), then itself, overlapping the last.
        Pixels px(win.Frame([&] {
                      for (int i = 0; i < 40; ++i) {
                          ZEM::ZEM4 shadow = Quad(8, 8, tex[i], 1, 0xFF000000);
                          ZEM::ZEM4 piece = Quad(8, 8, tex[i], 1, 0xFFFFFFFF);
                          // The shadow sits 2 pixels right of and below its piece; both use
                          // texture i, so the pair needs one texture unit.
                          g.RenderZEM4(&shadow, i * 6 + 2, 12, 1, 1, 0, 0, 0);
                          g.RenderZEM4(&piece, i * 6, 10, 1, 1, 0, 0, 0);
                      }
                  }),
                  256);
        // Only 39 pieces are checked, since each check also looks at piece i + 1.
        for (int i = 0; i < 39; ++i) {
            uint32_t want = 0xFF000000u | static_cast<uint32_t>(i * 6) << 16 | 0x40;
            // (i * 6 + 1, 11) lies in piece i and in piece i - 1, which ends at i * 6 + 1; piece i
            // was drawn later so it must show, and no shadow reaches row 11.
            EXPECT_EQ(Hex(px(i * 6 + 1, 11)), Hex(want)) << "piece " << i << " with " << units;
            // (i * 6 + 7, 17) lies in piece i, its shadow and piece i + 1, which starts at i * 6 +
            // 6 and was drawn last.
            EXPECT_EQ(Hex(px(i * 6 + 7, 17)), Hex(0xFF000000u | static_cast<uint32_t>(i * 6 + 6) << 16 | 0x40))
                << "the next piece covers this one and its shadow";
            // Row 19 is below every piece (rows 10...17), and x = i * 6 + 5 lies only in shadow i,
            // which spans i * 6 + 2 to i * 6 + 9.
            EXPECT_EQ(Hex(px(i * 6 + 5, 19)), Hex(0xFF000000)) << "the shadow below";
        }
        // 40 textures: 40 draws on one unit, 3 over 16 units (the scene is
        // drawn straight into the window: no copy).
        int expected = std::string(units) == "1" ? 40 : 3;
        EXPECT_EQ(g.GetDrawCallsLastFrame(), expected) << units;
        // A blend change in between splits the run.
        win.Frame([&] {
            // a and b differ only in blend mode, 1 and 2.
            ZEM::ZEM4 a = Quad(8, 8, tex[0], 1, 0xFFFFFFFF), b = Quad(8, 8, tex[0], 2, 0xFFFFFFFF);
            g.RenderZEM4(&a, 0, 0, 1, 1, 0, 0, 0);
            g.RenderZEM4(&a, 10, 0, 1, 1, 0, 0, 0);
            g.RenderZEM4(&b, 20, 0, 1, 1, 0, 0, 0);
            g.RenderZEM4(&a, 30, 0, 1, 1, 0, 0, 0);
        });
        // The order a, a, then b, then a makes three runs, whatever the number of units.
        EXPECT_EQ(g.GetDrawCallsLastFrame(), 3);
    }
}

namespace {

// Waits until the window system has given the window its new size.
bool WaitForDrawable(SDL_Window* w, int dw, int dh) {
    // Polls up to 100 times with 10 ms sleeps, about a second, pumping events so the resize
    // reaches SDL before the drawable size is read.
    for (int i = 0; i < 100; ++i) {
        int x = 0, y = 0;
        SDL_PumpEvents();
        SDL_GL_GetDrawableSize(w, &x, &y);
        if (x == dw && y == dh) return true;
        SDL_Delay(10);
    }
    return false;
}

SDL_Event Motion(int x, int y) {
    // Only the type and position are set; the rest of the event is zeroed.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

} // namespace

// A window manager that gives the window another size than asked for (a
// panel, a tiling manager, a late resize): the screen is laid out on the
// size the window really has, and the mouse maps onto that layout.
TEST(Renderer, FollowsTheWindowsRealDrawableSize) {
    GlWindow win(1024, 768);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    auto& game = win.game();
    // The window is resized outside the renderer, as a window manager would do it.
    SDL_SetWindowSize(game.GetWindow(), 1024, 700);
    ASSERT_TRUE(WaitForDrawable(game.GetWindow(), 1024, 700));
    // FollowDrawable reports true when it takes up a new drawable size and false when there is
    // nothing new.
    EXPECT_TRUE(g.FollowDrawable());
    EXPECT_FALSE(g.FollowDrawable()); // nothing more to follow
    EXPECT_EQ(g.GetBackBufferSize(), JST::iPOINT(1024, 700));
    EXPECT_EQ(g.GetBackHeight(), 768); // the logical screen stays
    // 700 / 768 of the logical screen, centred: 933 x 700 with bars of 45.
    EXPECT_EQ(g.GetScaledSize(), JST::iPOINT(933, 700));
    // The scale 700 / 768 = 0.9115 gives 1024 * 0.9115 = 933.3, kept as 933, and (1024 - 933) / 2
    // = 45.5, kept as 45.
    EXPECT_EQ(g.GetScreenOffset(), JST::iPOINT(45, 0));
    ZEM::ZEM4 screen = Quad(1024, 768, 0, 1, 0xFFFFFFFF);
    Pixels px(win.Frame([&] { g.RenderZEM4(&screen, 0, 0, 1, 1, 0, 0, 0); }), 1024);
    ASSERT_EQ(px.h(), 700);
    // White spans 45 to 45 + 933 = 978 across all 700 rows.
    EXPECT_EQ(Box(px, 0xFFFFFFFF), (Rect{45, 0, 978, 700}));
    // (512 - 45) / 0.9115 = 512.4 and 350 / 0.9115 = 384.
    EXPECT_EQ(game.MapMouse(512, 350), JST::iPOINT(512, 384));

    // Pointer moves inside, and outside in all four directions while captured.
    struct Case {
        int wx, wy, x, y;
    } cases[] = {{512, 350, 512, 384}, {-5, 350, 0, 384},   {512, -5, 512, 0},
                 {1030, 350, 1023, 384}, {512, 710, 512, 767}, {20, 350, 0, 384}};
    for (const auto& c : cases) {
        // HandleEvent maps the motion the same way and clamps it to 0...1023 and 0...767, so
        // points left of the screen (x -5, and x 20 in the bar) give 0, and points past the right
        // or bottom edge give 1023 or 767.
        game.HandleEvent(Motion(c.wx, c.wy));
        EXPECT_EQ(JST::iPOINT(game.GetInput()->GetMouseX(), game.GetInput()->GetMouseY()), JST::iPOINT(c.x, c.y))
            << c.wx << "," << c.wy;
    }

    // A size asked for and refused: the layout follows what the window got.
    SDL_SetWindowMaximumSize(game.GetWindow(), 800, 600);
    // The window asks for 1024 x 768 but its maximum is 800 x 600.
    game.ChangeResolution(1024, 768, false);
    ASSERT_TRUE(WaitForDrawable(game.GetWindow(), 800, 600));
    g.FollowDrawable();
    EXPECT_EQ(g.GetBackBufferSize(), JST::iPOINT(800, 600));
    // 800 x 600 is exactly 0.78125 of 1024 x 768, so the screen fills it with no bars and the
    // centre maps to the logical centre.
    EXPECT_EQ(g.GetScaledSize(), JST::iPOINT(800, 600));
    EXPECT_EQ(game.MapMouse(400, 300), JST::iPOINT(512, 384));
}
