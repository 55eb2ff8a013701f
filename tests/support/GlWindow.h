#pragma once
// A real window with the game's OpenGL renderer, for tests that draw and read
// the pixels back. It builds the application object the way the game does
// (Game, zem and INPUTNAME point at it while the fixture lives), so sprites,
// fonts and particles find their renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/GameContext.h"
#include "app/ST_GAME.h"

namespace testsupport {

class GlWindow {
public:
    // A window of w x h pixels showing a logical screen of the same size.
    GlWindow(int w, int h);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool ok() const { return ready; }
    ZEM::ST_GAME& game() { return *app; }
    ZEM::ZEMGFX& gfx() { return *app->GetGfx(); }
    // The context screens and dialogs are made with, on this application.
    GAME::GameContext context() { return GAME::GameContext(*app, GAME::TheConfig(), GAME::TheAssets()); }

    // Back buffer and logical screen of other sizes (the window follows the back buffer).
    void SetMode(int backW, int backH, int logicalW, int logicalH);

    // The back buffer as 0xAARRGGBB words, top row first; call inside the
    // post pass (before EndPostFrame), after drawing.
    std::vector<uint32_t> ReadBackBuffer();
    // What the window shows on the X display, top row first, alpha 0xFF:
    // read after EndPostFrame. Empty when the window is not an X11 one.
    std::vector<uint32_t> ReadWindow();
    // One back-buffer pixel (x to the right, y downwards), alpha forced to 0xFF.
    uint32_t Pixel(int x, int y);
    // The scene texture (the last scene pass), top row first.
    std::vector<uint32_t> ReadScene() {
        int w, h;
        return ReadTexture(gfx().GetScreen(), w, h);
    }
    // The pixels of a texture as the graphics side holds it, top row first.
    std::vector<uint32_t> ReadTexture(unsigned long tex, int& w, int& h);
    // Writes pixels (top row first) as a PNG file.
    static bool SavePng(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h);

    // A whole frame: scene drawn by scene(), then overlays by post(), and
    // the back buffer read before presenting.
    template <class Scene, class Post>
    std::vector<uint32_t> Frame(Scene&& scene, Post&& post) {
        gfx().BeginFrame();
        scene();
        gfx().EndFrame();
        gfx().BeginPostFrame();
        post();
        std::vector<uint32_t> px = ReadBackBuffer();
        gfx().EndPostFrame();
        return px;
    }
    template <class Scene>
    std::vector<uint32_t> Frame(Scene&& scene) {
        return Frame(scene, [] {});
    }
    // A whole frame as the game draws it: nothing read back before it is
    // shown (a read-back mid-frame draws a frame shown in part whole).
    template <class Scene, class Post>
    void Present(Scene&& scene, Post&& post) {
        gfx().BeginFrame();
        scene();
        gfx().EndFrame();
        gfx().BeginPostFrame();
        post();
        gfx().EndPostFrame();
    }

    int width() const { return backW; }
    int height() const { return backH; }

private:
    std::unique_ptr<ZEM::ST_GAME> app;
    ZEM::ST_GAME* oldGame;
    ZEM::ZEMGFX* oldZem;
    ZEM::ST_INPUT* oldInput;
    bool ready = false;
    int backW = 0, backH = 0;
};

// 0xAARRGGBB channel helpers for comparisons with a tolerance.
inline int ChanA(uint32_t c) { return (c >> 24) & 0xFF; }
inline int ChanR(uint32_t c) { return (c >> 16) & 0xFF; }
inline int ChanG(uint32_t c) { return (c >> 8) & 0xFF; }
inline int ChanB(uint32_t c) { return c & 0xFF; }
// True when red, green and blue each differ by at most tol.
bool NearRgb(uint32_t a, uint32_t b, int tol = 2);
std::string Hex(uint32_t c);

} // namespace testsupport
