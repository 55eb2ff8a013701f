// The renderer's kept layer: a frame that takes the layer from its texture
// shows exactly what drawing it again would show, and any change to what the
// layer draws (a place, a colour, a texture's pixels, the clear colour, a
// frame without a layer) is drawn anew, never shown stale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GlWindow.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "ZEMGFX.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;

namespace {

constexpr int kW = 200, kH = 150;

// A board in miniature: an opaque background, overlapping translucent and
// turned quads, a smoothly filtered one and an added glow; then, after the
// layer, a "dragged" quad and a line, as the board draws them.
struct Scene {
    ZEM::ZEMGFX& g;
    unsigned long back, piece, glow;
    float pieceX = 60.0f;
    uint32_t pieceColour = 0xC0FFFFFFu;
    int glowBlend = 3;
    bool withLayer = true;

    explicit Scene(ZEM::ZEMGFX& gfx)
        : g(gfx), back(Solid(gfx, 8, 8, 0xFF205080u)), piece(TwoTone()), glow(Solid(gfx, 4, 4, 0x80406020u)) {}

    unsigned long TwoTone() {
        unsigned long t = g.TextureCreate(16, 16);
        auto* p = static_cast<uint32_t*>(g.TextureLock(t));
        for (int i = 0; i < 256; ++i) p[i] = (i / 16 + i % 16) % 2 ? 0xFFE0C040u : 0x80FF2020u;
        g.TextureUnlock(t);
        return t;
    }

    void Draw() {
        ZEM::ZEM4 b = Quad(kW, kH, back, 0, 0xFFFFFFFFu);
        g.RenderZEM4(&b, 0, 0, 1, 0, 0, 0, 0);
        ZEM::ZEM4 p = Quad(40, 30, piece, 1, pieceColour);
        g.RenderZEM4(&p, pieceX, 40, 1, 0, 0, 0, 0);
        g.RenderZEM4(&p, 80, 55, 1, 0, 0.6f, 20, 15);
        g.SetAnisotropic(true);
        g.RenderZEM4(&p, 120.5f, 70.25f, 1.3f, 0, 0.2f, 20, 15);
        g.SetAnisotropic(false);
        ZEM::ZEM4 l = Quad(30, 30, glow, glowBlend, 0xFFFFFFFFu);
        g.RenderZEM4(&l, 95, 90, 1, 0, 0, 0, 0);
        if (withLayer) g.EndLayer();
        ZEM::ZEM4 top = Quad(20, 20, piece, 1, 0xFFFFFFFFu);
        g.RenderZEM4(&top, 150, 20, 1, 0, 0, 0, 0);
        g.RenderLine(10, 140, 190, 140, 0xFF1E90FFu);
    }
};

// The same scene drawn with no kept layer at all.
std::vector<uint32_t> Reference(GlWindow& win, Scene& s) {
    win.gfx().SetLayerCache(false);
    std::vector<uint32_t> px = win.Frame([&] { s.Draw(); });
    win.gfx().SetLayerCache(true);
    return px;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

} // namespace

TEST(LayerCache, AKeptLayerShowsExactlyWhatDrawingItShows) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    Scene s(win.gfx());
    const std::vector<uint32_t> want = Reference(win, s);
    // The first frame after the reference draws its layer as it is, the
    // second (alike) keeps it in the texture, the ones after take it from there.
    const bool reusedWant[] = {false, false, true, true, true};
    for (int f = 0; f < 5; ++f) {
        const std::vector<uint32_t> got = win.Frame([&] { s.Draw(); });
        EXPECT_EQ(Differing(got, want), 0) << "frame " << f;
        EXPECT_EQ(win.gfx().LayerReusedLastFrame(), reusedWant[f]) << "frame " << f;
    }
    // Taken from the texture, the layer is one draw call.
    const int reusedCalls = win.gfx().GetDrawCallsLastFrame();
    Reference(win, s);
    EXPECT_LT(reusedCalls, win.gfx().GetDrawCallsLastFrame());
}

TEST(LayerCache, ALayerThatChangesEveryFrameIsDrawnStraightIntoTheScene) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    Scene s(win.gfx());
    for (int f = 0; f < 6; ++f) {
        s.pieceColour = 0x80FFFFFFu + static_cast<uint32_t>(f) * 0x08000000u;  // a pulse
        const std::vector<uint32_t> want = Reference(win, s);
        const std::vector<uint32_t> got = win.Frame([&] { s.Draw(); });
        EXPECT_FALSE(win.gfx().LayerReusedLastFrame()) << "frame " << f;
        EXPECT_EQ(Differing(got, want), 0) << "frame " << f;
        // No copy: as many draw calls as without a layer.
        const int calls = win.gfx().GetDrawCallsLastFrame();
        Reference(win, s);
        EXPECT_EQ(calls, win.gfx().GetDrawCallsLastFrame()) << "frame " << f;
    }
}

TEST(LayerCache, ALaidOutScreenKeepsItsLayerExactlyToo) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    win.SetMode(400, 225, kW, kH);  // scaled by 1.5 and letterboxed
    Scene s(win.gfx());
    const std::vector<uint32_t> want = Reference(win, s);
    for (int f = 0; f < 4; ++f) win.Frame([&] { s.Draw(); });
    EXPECT_TRUE(win.gfx().LayerReusedLastFrame());
    EXPECT_EQ(Differing(win.Frame([&] { s.Draw(); }), want), 0);
}

TEST(LayerCache, EveryChangeToTheLayerIsDrawnAnew) {
    struct Change {
        std::string what;
        std::function<void(Scene&)> apply;
        bool reusedAfter;  // a layer frame right after the change
    };
    const Change changes[] = {
        {"a quad moved by a pixel", [](Scene& s) { s.pieceX += 1.0f; }, false},
        {"a quad's colour", [](Scene& s) { s.pieceColour = 0xC080FF80u; }, false},
        {"a blend mode", [](Scene& s) { s.glowBlend = 1; }, false},
        {"a texture's pixels under the same handle",
         [](Scene& s) {
             auto* p = static_cast<uint32_t*>(s.g.TextureLock(s.back));
             for (int i = 0; i < 64; ++i) p[i] = 0xFF803020u;
             s.g.TextureUnlock(s.back);
         },
         false},
        {"the clear colour", [](Scene& s) { s.g.SetClearColor(0xFF00FF00u); }, false},
        {"a frame without a layer", [](Scene& s) { s.withLayer = false; }, false},
        {"nothing", [](Scene&) {}, true},
    };
    for (const Change& c : changes) {
        GlWindow win(kW, kH);
        ASSERT_TRUE(win.ok());
        Scene s(win.gfx());
        for (int f = 0; f < 4; ++f) win.Frame([&] { s.Draw(); });
        ASSERT_TRUE(win.gfx().LayerReusedLastFrame()) << c.what;
        c.apply(s);
        const std::vector<uint32_t> got = win.Frame([&] { s.Draw(); });
        EXPECT_EQ(win.gfx().LayerReusedLastFrame(), c.reusedAfter) << c.what;
        const std::vector<uint32_t> want = Reference(win, s);
        EXPECT_EQ(Differing(got, want), 0) << c.what;
        // Back to layers: the frames after are right as well, drawn, kept
        // and taken from the texture.
        s.withLayer = true;
        win.Frame([&] { s.Draw(); });
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(Differing(win.Frame([&] { s.Draw(); }), Reference(win, s)), 0) << c.what << ", later " << f;
    }
}
