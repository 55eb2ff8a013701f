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
#include "render/ZEMGFX.h"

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
    uint32_t backColour = 0xFFFFFFFFu;
    // Asks the renderer to take the rest of the layer from the last frame,
    // once the background is drawn, as a caller sure of it being alike does.
    bool askRepeat = false;

    explicit Scene(ZEM::ZEMGFX& gfx)
        : g(gfx), back(Solid(gfx, 8, 8, 0xFF205080u)), piece(TwoTone(gfx)), glow(Solid(gfx, 4, 4, 0x80406020u)) {}

    void Draw() {
        ZEM::ZEM4 b = Quad(kW, kH, back, 0, backColour);
        g.RenderZEM4(&b, 0, 0, 1, 0, 0, 0, 0);
        if (!(askRepeat && withLayer && g.RepeatLayer())) DrawLayerRest();
        ZEM::ZEM4 top = Quad(20, 20, piece, 1, 0xFFFFFFFFu);
        g.RenderZEM4(&top, 150, 20, 1, 0, 0, 0, 0);
        g.RenderLine(10, 140, 190, 140, 0xFF1E90FFu);
    }
    void DrawLayerRest() {
        ZEM::ZEM4 p = Quad(40, 30, piece, 1, pieceColour);
        g.RenderZEM4(&p, pieceX, 40, 1, 0, 0, 0, 0);
        g.RenderZEM4(&p, 80, 55, 1, 0, 0.6f, 20, 15);
        g.SetAnisotropic(true);
        g.RenderZEM4(&p, 120.5f, 70.25f, 1.3f, 0, 0.2f, 20, 15);
        g.SetAnisotropic(false);
        ZEM::ZEM4 l = Quad(30, 30, glow, glowBlend, 0xFFFFFFFFu);
        g.RenderZEM4(&l, 95, 90, 1, 0, 0, 0, 0);
        if (withLayer) g.EndLayer();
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
    win.gfx().SetPartialPresent(false);  // the layer is kept for frames drawn whole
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
    win.gfx().SetPartialPresent(false);  // the layer is kept for frames drawn whole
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
    win.gfx().SetPartialPresent(false);  // the layer is kept for frames drawn whole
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
        win.gfx().SetPartialPresent(false);  // the layer is kept for frames drawn whole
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

// A caller that knows its layer is alike asks to repeat it: the frame then
// shows exactly what drawing it shows, and the renderer itself refuses
// whenever what the caller cannot see changed (a texture's pixels, the clear
// colour, what the frame drew before asking, a frame without a layer), both
// for frames drawn whole and for frames shown in part.
TEST(LayerCache, ARepeatedLayerShowsWhatDrawingItShowsAndIsRefusedWhenItCannot) {
    struct Change {
        std::string what;
        std::function<void(Scene&)> apply;
        bool repeatedAfter;
    };
    const Change changes[] = {
        {"nothing", [](Scene&) {}, true},
        {"a texture's pixels under the same handle",
         [](Scene& s) {
             auto* p = static_cast<uint32_t*>(s.g.TextureLock(s.piece));
             for (int i = 0; i < 64; ++i) p[i] = 0xFF803020u;
             s.g.TextureUnlock(s.piece);
         },
         false},
        {"the clear colour", [](Scene& s) { s.g.SetClearColor(0xFF00FF00u); }, false},
        {"what was drawn before asking", [](Scene& s) { s.backColour = 0xFFFF8080u; }, false},
    };
    for (const bool inPart : {false, true}) {
        for (const Change& c : changes) {
            GlWindow win(kW, kH);
            ASSERT_TRUE(win.ok());
            if (inPart && !win.gfx().PartialPresentAvailable()) GTEST_SKIP() << "this window is always shown whole";
            win.gfx().SetPartialPresent(inPart);
            Scene s(win.gfx());
            s.askRepeat = true;
            auto frame = [&] {
                if (!inPart) return win.Frame([&] { s.Draw(); });
                win.Present([&] { s.Draw(); }, [] {});
                return win.ReadBackBuffer();
            };
            const std::string how = c.what + (inPart ? ", shown in part" : ", drawn whole");
            for (int f = 0; f < 4; ++f) frame();
            ASSERT_TRUE(win.gfx().LayerRepeatedLastFrame()) << how;
            c.apply(s);
            const std::vector<uint32_t> got = frame();
            EXPECT_EQ(win.gfx().LayerRepeatedLastFrame(), c.repeatedAfter) << how;
            win.gfx().SetPartialPresent(false);
            EXPECT_EQ(Differing(got, Reference(win, s)), 0) << how;
        }
    }
}

// Checking: the renderer draws every layer a caller asks to repeat and
// counts those that differ from the last frame's, so a caller that misses a
// change shows up in a test run instead of on a player's screen.
TEST(LayerCache, CheckingCountsALayerAskedToRepeatThatChanged) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    win.gfx().SetPartialPresent(false);
    win.gfx().SetLayerRepeatCheck(true);
    Scene s(win.gfx());
    s.askRepeat = true;
    for (int f = 0; f < 4; ++f) win.Frame([&] { s.Draw(); });
    EXPECT_FALSE(win.gfx().LayerRepeatedLastFrame()) << "checking never repeats";
    EXPECT_EQ(win.gfx().LayerRepeatMismatches(), 0);
    s.pieceX += 3.0f;  // changed, though the caller asks to repeat
    win.Frame([&] { s.Draw(); });
    EXPECT_EQ(win.gfx().LayerRepeatMismatches(), 1);
    win.Frame([&] { s.Draw(); });
    EXPECT_EQ(win.gfx().LayerRepeatMismatches(), 1) << "alike again";
    s.backColour = 0xFFFF8080u;  // before the ask: the renderer would refuse, no fault
    win.Frame([&] { s.Draw(); });
    EXPECT_EQ(win.gfx().LayerRepeatMismatches(), 1);
}

// A scene drawn straight into the window (it shows the back buffer texel for
// pixel) looks exactly like one drawn into the scene texture and copied to
// the window, its kept layer included: drawn, kept and taken from the texture.
TEST(SceneTarget, StraightIntoTheWindowShowsWhatTheSceneTextureShows) {
    struct Layout {
        int backW, backH;
    };
    for (const Layout& l : {Layout{kW, kH}, Layout{400, 225}}) {
        std::vector<std::vector<uint32_t>> frames[2];
        for (int direct = 0; direct < 2; ++direct) {
            GlWindow win(kW, kH);
            ASSERT_TRUE(win.ok());
            win.gfx().SetPartialPresent(false);  // the layer is kept for frames drawn whole
            if (l.backW != kW) win.SetMode(l.backW, l.backH, kW, kH);
            win.gfx().SetDirectScene(direct == 1);
            Scene s(win.gfx());
            for (int f = 0; f < 5; ++f) {
                bool wentDirect = false;
                std::vector<uint32_t> px = win.Frame([&] {
                    wentDirect = win.gfx().SceneIsDirect();
                    s.Draw();
                });
                EXPECT_EQ(wentDirect, direct == 1) << l.backW;
                for (uint32_t& p : px) p &= 0x00FFFFFFu;  // what the window shows
                frames[direct].push_back(std::move(px));
            }
            EXPECT_TRUE(win.gfx().LayerReusedLastFrame());
        }
        for (size_t f = 0; f < frames[0].size(); ++f)
            EXPECT_EQ(Differing(frames[0][f], frames[1][f]), 0) << l.backW << " frame " << f;
    }
}

// With the scene in the window, the scene texture is filled for those who ask:
// asked before the scene ends, it holds that scene; asked only later, the
// window as it is then (overlays drawn so far included), and from the next
// frame on the scene again.
TEST(SceneTarget, TheSceneTextureIsFilledWhenAskedFor) {
    GlWindow win(kW, kH);
    ASSERT_TRUE(win.ok());
    ZEM::ZEMGFX& g = win.gfx();
    const unsigned long screen = g.GetScreen();
    const unsigned long blue = Solid(g, 4, 4, 0xFF0000FFu);
    auto frame = [&](uint32_t sceneColour, bool askInScene, bool askInPost) {
        const unsigned long tex = Solid(g, 4, 4, sceneColour);
        std::vector<uint32_t> scene;
        win.Frame(
            [&] {
                ZEM::ZEM4 q = Quad(10, 10, tex, 0, 0xFFFFFFFFu);
                g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0);
                if (askInScene) g.GetScreen();
            },
            [&] {
                ZEM::ZEM4 q = Quad(10, 10, blue, 0, 0xFFFFFFFFu);
                g.RenderZEM4(&q, 20, 20, 1, 1, 0, 0, 0);
                g.Flush();
                if (askInPost) g.GetScreen();
                int w, h;
                scene = win.ReadTexture(screen, w, h);
            });
        EXPECT_TRUE(g.GetFrameState() == 0);
        return Pixels(scene, kW);
    };
    frame(0xFF808080u, false, false);  // handed out before the frame: drawn into the texture
    Pixels asked = frame(0xFFFF0000u, true, false);
    EXPECT_EQ(Hex(asked(5, 5)), Hex(0xFFFF0000u));
    EXPECT_EQ(Hex(asked(25, 25)), Hex(0xFF000000u)) << "the overlay is not part of the scene";
    Pixels late = frame(0xFF00FF00u, false, true);
    EXPECT_EQ(Hex(late(5, 5)), Hex(0xFF00FF00u));
    EXPECT_EQ(Hex(late(25, 25)), Hex(0xFF0000FFu)) << "asked late: the window as it is";
    Pixels next = frame(0xFFFFFF00u, false, true);
    EXPECT_EQ(Hex(next(5, 5)), Hex(0xFFFFFF00u));
    EXPECT_EQ(Hex(next(25, 25)), Hex(0xFF000000u)) << "asked the frame before: the scene alone";
}
