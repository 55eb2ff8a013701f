// Frames shown in part: where the window can be presented in part, each
// frame draws and shows only where it differs from the frame before, and
// what the window shows (and what the back buffer keeps) is exactly what
// drawing every frame whole shows. Changes the comparison cannot see (a
// texture's pixels, an uncovered window, a read-back) show the frame whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlWindow.h"
#include "../render/RenderTestUtil.h"
#include "render/ZEMGFX.h"
#include "render/ZEMPARTICSYS.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;

namespace {

constexpr int kW = 200, kH = 150;

// A board in miniature. Play order: piece A (top left), piece B (bottom
// right), piece C (beside A); a glow follows the piece it lights, so moving
// the glow from A to C takes one quad out before B and puts one in after it.
// After the layer: a dragged piece, a line and two particles; an overlay in
// the post pass.
struct Scene {
    ZEM::ZEMGFX& g;
    unsigned long back, piece, glow, dot, badge;
    char glowOn = 'A';
    float dragX = 60.0f, dragY = 20.0f;
    float particleX = 30.0f;
    uint32_t badgeColour = 0xFFFFFFFFu;
    ZEM::ZEMPARTICLE particles[2];
    ZEM::ZEMPARTICSYS sys;
    // A swarm of particles drawn under the pieces (a glue burst, falling
    // snow): many points that all move at once.
    bool swarmOn = false;
    float swarmShift = 0.0f;
    ZEM::ZEMPARTICLE swarm[80];
    ZEM::ZEMPARTICSYS swarmSys;

    explicit Scene(ZEM::ZEMGFX& gfx)
        : g(gfx),
          back(Solid(gfx, 8, 8, 0xFF205080u)),
          piece(TwoTone(gfx)),
          glow(Solid(gfx, 4, 4, 0x80406020u)),
          dot(Solid(gfx, 4, 4, 0xFFFFFFFFu)),
          badge(Solid(gfx, 4, 4, 0xFF30C030u)) {}

    void Piece(char name, float x, float y, float angle) {
        ZEM::ZEM4 p = Quad(30, 24, piece, 1, 0xC0FFFFFFu);
        g.RenderZEM4(&p, x, y, 1, 0, angle, 15, 12);
        if (glowOn != name) return;
        ZEM::ZEM4 l = Quad(34, 28, glow, 3, 0xFFFFFFFFu);
        g.RenderZEM4(&l, x, y, 1, 0, angle, 17, 14);
    }

    void Draw() {
        ZEM::ZEM4 b = Quad(kW, kH - 20, back, 0, 0xFFFFFFFFu);
        g.RenderZEM4(&b, 0, 10, 1, 0, 0, 0, 0);
        if (swarmOn) {
            for (int i = 0; i < 80; ++i) {
                swarm[i].alive = true;
                swarm[i].x = 100.0f + static_cast<float>(i % 10) * 4.0f + swarmShift;
                swarm[i].y = 20.0f + static_cast<float>(i / 10) * 2.5f;
                swarm[i].color = 0xFFFFFFFFu;
                swarm[i].next = i + 1 < 80 ? &swarm[i + 1] : nullptr;
            }
            swarmSys.particles = &swarm[0];
            swarmSys.texture = dot;
            swarmSys.size = 2;
            swarmSys.scale = 1.0f;
            swarmSys.blendMode = 1;
            g.RenderJPARTIC(&swarmSys);
        }
        Piece('A', 30, 40, 0.0f);
        g.SetAnisotropic(true);
        Piece('B', 160, 115, 0.3f);
        g.SetAnisotropic(false);
        Piece('C', 70, 45, 0.0f);
        g.EndLayer();
        ZEM::ZEM4 top = Quad(20, 20, piece, 1, 0xFFFFFFFFu);
        g.RenderZEM4(&top, dragX, dragY, 1, 0, 0, 0, 0);
        g.RenderLine(10, 140, 190, 140, 0xFF1E90FFu);
        particles[0].alive = particles[1].alive = true;
        particles[0].x = particleX, particles[0].y = 100;
        particles[1].x = 20, particles[1].y = 120;
        particles[0].color = particles[1].color = 0xFFFFFFFFu;
        particles[0].next = &particles[1];
        sys.particles = &particles[0];
        sys.texture = dot;
        sys.size = 4;
        sys.scale = 1.0f;
        sys.blendMode = 1;
        g.RenderJPARTIC(&sys);
    }
    void Post() {
        ZEM::ZEM4 q = Quad(16, 8, badge, 1, badgeColour);
        g.RenderZEM4(&q, 180, 2, 1, 0, 0, 0, 0);
    }
};

// One step of the test: what changes before the frame, and what part of the
// window the frame must show at 1:1 (whole, nothing, or at most the given
// rectangle, with the given point left out of it).
struct Step {
    const char* what;
    void (*change)(Scene&, ZEM::ZEMGFX&);
    // kApart: within the rectangle, as two or more rectangles none of
    // which holds the point left out.
    enum { kWhole, kNothing, kWithin, kApart } shown;
    Rect within;
    int outsideX, outsideY;  // -1: no point to leave out
};

const Step kSteps[] = {
    {"the first frame", [](Scene&, ZEM::ZEMGFX&) {}, Step::kWhole, {}, -1, -1},
    // The first frame handed the textures over mid-frame.
    {"the frame after textures changed", [](Scene&, ZEM::ZEMGFX&) {}, Step::kWhole, {}, -1, -1},
    {"nothing changed", [](Scene&, ZEM::ZEMGFX&) {}, Step::kNothing, {}, -1, -1},
    {"the dragged piece moves", [](Scene& s, ZEM::ZEMGFX&) { s.dragX += 7, s.dragY += 3; },
     Step::kWithin, {58, 18, 90, 46}, 160, 115},
    {"the glow goes from A to C, past B in the play order", [](Scene& s, ZEM::ZEMGFX&) { s.glowOn = 'C'; },
     Step::kWithin, {10, 22, 92, 66}, 160, 115},
    {"a particle moves", [](Scene& s, ZEM::ZEMGFX&) { s.particleX = 40; }, Step::kWithin, {24, 94, 46, 106}, 70,
     45},
    {"the overlay changes colour", [](Scene& s, ZEM::ZEMGFX&) { s.badgeColour = 0xFFFF8080u; }, Step::kWithin,
     {176, 0, 200, 12}, 70, 45},
    {"the dragged piece and a particle move, far apart",
     [](Scene& s, ZEM::ZEMGFX&) {
         s.dragX += 7, s.dragY += 3;
         s.particleX = 32;
     },
     Step::kApart, {24, 18, 98, 106}, 60, 70},
    {"a swarm of particles comes", [](Scene& s, ZEM::ZEMGFX&) { s.swarmOn = true; }, Step::kWithin,
     {96, 16, 146, 44}, 160, 115},
    // Every particle of the swarm moves, drawn before the pieces, and the
    // dragged piece after them: only the two places count, not the pieces
    // drawn between.
    {"the whole swarm and the dragged piece move",
     [](Scene& s, ZEM::ZEMGFX&) {
         s.swarmShift += 1.0f;
         s.dragX += 2, s.dragY += 1;
     },
     Step::kWithin, {64, 16, 147, 50}, 160, 115},
    {"nothing changed again", [](Scene&, ZEM::ZEMGFX&) {}, Step::kNothing, {}, -1, -1},
    {"the clear colour changes", [](Scene&, ZEM::ZEMGFX& g) { g.SetClearColor(0xFF402010u); }, Step::kWhole, {}, -1,
     -1},
    {"a texture's pixels change under the same quads",
     [](Scene& s, ZEM::ZEMGFX& g) {
         auto* p = static_cast<uint32_t*>(g.TextureLock(s.piece));
         p[17] = 0xFF00FFFFu;
         g.TextureUnlock(s.piece);
     },
     Step::kWhole, {}, -1, -1},
    {"the frame after textures changed", [](Scene&, ZEM::ZEMGFX&) {}, Step::kWhole, {}, -1, -1},
    {"the glow goes back", [](Scene& s, ZEM::ZEMGFX&) { s.glowOn = 'A'; }, Step::kWithin, {10, 22, 92, 66}, 160,
     115},
    {"the window was uncovered", [](Scene&, ZEM::ZEMGFX& g) { g.RepaintWindow(); }, Step::kWhole, {}, -1, -1},
    {"nothing changed after that", [](Scene&, ZEM::ZEMGFX&) {}, Step::kNothing, {}, -1, -1},
    {"the glow goes off", [](Scene& s, ZEM::ZEMGFX&) { s.glowOn = 0; }, Step::kWithin, {10, 22, 52, 60}, 160,
     115},
};

struct Shown {
    std::vector<uint32_t> window, back;
    ZEM::ZEMGFX::Area area;
    std::vector<ZEM::ZEMGFX::Area> areas;
};

// The steps' frames, as the game draws them (nothing read back mid-frame).
std::vector<Shown> RunSteps(bool partial, int backW, int backH) {
    std::vector<Shown> out;
    GlWindow win(kW, kH);
    EXPECT_TRUE(win.ok());
    if (!win.ok()) return out;
    if (backW != kW) win.SetMode(backW, backH, kW, kH);
    ZEM::ZEMGFX& g = win.gfx();
    g.SetPartialPresent(partial);
    Scene s(g);
    for (const Step& step : kSteps) {
        step.change(s, g);
        win.Present([&] { s.Draw(); }, [&] { s.Post(); });
        Shown shown{win.ReadWindow(), win.ReadBackBuffer(), g.GetPresentedLastFrame(),
                    g.GetPresentedAreasLastFrame()};
        for (uint32_t& p : shown.window) p &= 0x00FFFFFFu;
        for (uint32_t& p : shown.back) p &= 0x00FFFFFFu;
        out.push_back(std::move(shown));
    }
    return out;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

bool Inside(const ZEM::ZEMGFX::Area& a, int x, int y) { return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1; }

} // namespace

TEST(PartialPresent, FramesShownInPartLookExactlyLikeFramesDrawnWhole) {
    {
        GlWindow probe(kW, kH);
        ASSERT_TRUE(probe.ok());
        if (!probe.gfx().PartialPresentAvailable()) GTEST_SKIP() << "this window is always presented whole";
    }
    struct Layout {
        int backW, backH;
    };
    for (const Layout& l : {Layout{kW, kH}, Layout{400, 300}}) {
        const std::vector<Shown> whole = RunSteps(false, l.backW, l.backH);
        const std::vector<Shown> part = RunSteps(true, l.backW, l.backH);
        ASSERT_EQ(whole.size(), std::size(kSteps));
        ASSERT_EQ(part.size(), std::size(kSteps));
        for (size_t i = 0; i < part.size(); ++i) {
            const std::string what = std::string(kSteps[i].what) + " at " + std::to_string(l.backW);
            EXPECT_EQ(Differing(part[i].window, whole[i].window), 0) << what << ": the window";
            EXPECT_EQ(Differing(part[i].back, whole[i].window), 0) << what << ": the back buffer";
            EXPECT_EQ(whole[i].area.x1 - whole[i].area.x0, l.backW) << what << ": drawn whole when off";
        }
        if (l.backW != kW) continue;
        for (size_t i = 0; i < part.size(); ++i) {
            const Step& step = kSteps[i];
            const ZEM::ZEMGFX::Area a = part[i].area;
            switch (step.shown) {
            case Step::kWhole:
                EXPECT_TRUE(a.x0 == 0 && a.y0 == 0 && a.x1 == kW && a.y1 == kH)
                    << step.what << ": shown " << Rect{a.x0, a.y0, a.x1, a.y1};
                break;
            case Step::kNothing:
                EXPECT_TRUE(a.Empty()) << step.what << ": shown " << Rect{a.x0, a.y0, a.x1, a.y1};
                break;
            case Step::kApart:
                EXPECT_GE(part[i].areas.size(), 2u) << step.what;
                for (const ZEM::ZEMGFX::Area& r : part[i].areas)
                    EXPECT_FALSE(Inside(r, step.outsideX, step.outsideY))
                        << step.what << ": shown " << Rect{r.x0, r.y0, r.x1, r.y1};
                EXPECT_TRUE(a.x0 >= step.within.x0 && a.y0 >= step.within.y0 && a.x1 <= step.within.x1 &&
                            a.y1 <= step.within.y1)
                    << step.what << ": shown " << Rect{a.x0, a.y0, a.x1, a.y1} << ", allowed " << step.within;
                break;
            case Step::kWithin:
                EXPECT_FALSE(a.Empty()) << step.what;
                EXPECT_TRUE(a.x0 >= step.within.x0 && a.y0 >= step.within.y0 && a.x1 <= step.within.x1 &&
                            a.y1 <= step.within.y1)
                    << step.what << ": shown " << Rect{a.x0, a.y0, a.x1, a.y1} << ", allowed " << step.within;
                if (step.outsideX >= 0) {
                    EXPECT_FALSE(Inside(a, step.outsideX, step.outsideY)) << step.what;
                }
                break;
            }
        }
    }
}

// A frame that reads the window back mid-frame (a screenshot, the magnifier
// asking for the scene late) is drawn whole at that moment, shows what it
// drew, and the frame after is drawn whole again.
TEST(PartialPresent, AReadBackMidFrameDrawsTheFrameWhole) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    ZEM::ZEMGFX& g = win.gfx();
    if (!g.PartialPresentAvailable()) GTEST_SKIP() << "this window is always presented whole";
    Scene s(g);
    auto frame = [&](bool readBack) {
        std::vector<uint32_t> mid;
        win.Present([&] { s.Draw(); },
                    [&] {
                        s.Post();
                        if (readBack) mid = win.ReadBackBuffer();
                    });
        for (uint32_t& p : mid) p &= 0x00FFFFFFu;
        return mid;
    };
    frame(false);
    frame(false);
    s.dragX += 30;
    const std::vector<uint32_t> mid = frame(true);
    EXPECT_EQ(g.GetPresentedLastFrame().x1, kW) << "presented whole";
    std::vector<uint32_t> shown = win.ReadWindow();
    for (uint32_t& p : shown) p &= 0x00FFFFFFu;
    EXPECT_EQ(Differing(mid, shown), 0);
    EXPECT_EQ(Hex(Pixels(mid, kW)(s.dragX + 5, s.dragY + 5)), Hex(Pixels(shown, kW)(s.dragX + 5, s.dragY + 5)));
    s.dragX += 5;
    frame(false);
    EXPECT_EQ(g.GetPresentedLastFrame().x1 - g.GetPresentedLastFrame().x0, kW) << "the frame after, whole";
    s.dragX += 5;
    frame(false);
    EXPECT_LT(g.GetPresentedLastFrame().x1 - g.GetPresentedLastFrame().x0, kW) << "then in part again";
}

// Frames drawn into the window and shown in part need neither the scene
// texture nor the kept layer: neither holds a window's worth of pixels
// until the scene is asked for, and then it holds the frame.
TEST(PartialPresent, WindowSizedTargetsAreMadeOnlyWhenNeeded) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    ZEM::ZEMGFX& g = win.gfx();
    if (!g.PartialPresentAvailable()) GTEST_SKIP() << "this window is always presented whole";
    Scene s(g);
    for (int f = 0; f < 4; ++f) {
        s.dragX += 5;
        win.Present([&] { s.Draw(); }, [&] { s.Post(); });
    }
    EXPECT_EQ(g.TargetBytes(), 0);
    const unsigned long screen = g.SceneTextureHandle();
    std::vector<uint32_t> shown, scene;
    win.Present([&] { s.Draw(); },
                [&] {
                    g.GetScreen();
                    int w = 0, h = 0;
                    scene = win.ReadTexture(screen, w, h);
                });
    EXPECT_EQ(g.TargetBytes(), 4L * kW * kH);
    shown = win.ReadWindow();
    ASSERT_EQ(scene.size(), shown.size());
    // The texture's top row first, the window's as read: compare a pixel of
    // the dragged piece and one of the background.
    const int px = static_cast<int>(s.dragX) + 5, py = static_cast<int>(s.dragY) + 5;
    EXPECT_EQ(Hex(Pixels(scene, kW)(px, py) & 0x00FFFFFFu), Hex(Pixels(shown, kW)(px, py) & 0x00FFFFFFu));
    EXPECT_EQ(Hex(Pixels(scene, kW)(150, 100) & 0x00FFFFFFu), Hex(Pixels(shown, kW)(150, 100) & 0x00FFFFFFu));

    // Frames shown whole keep the board's layer in a texture; once frames
    // are shown in part again, it goes, and the frames still show the board.
    g.SetPartialPresent(false);
    for (int f = 0; f < 4; ++f) {
        s.dragX += 5;
        win.Present([&] { s.Draw(); }, [&] { s.Post(); });
    }
    EXPECT_TRUE(g.LayerReusedLastFrame());
    EXPECT_EQ(g.TargetBytes(), 4L * kW * kH);
    g.SetPartialPresent(true);
    for (int f = 0; f < 3; ++f) {
        s.dragX += 5;
        win.Present([&] { s.Draw(); }, [&] { s.Post(); });
    }
    EXPECT_EQ(g.TargetBytes(), 0);
    const std::vector<uint32_t> partial = win.ReadWindow();
    g.SetPartialPresent(false);
    g.SetLayerCache(false);
    win.Present([&] { s.Draw(); }, [&] { s.Post(); });
    g.SetLayerCache(true);
    EXPECT_EQ(partial, win.ReadWindow());
}
