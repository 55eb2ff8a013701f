#include "GlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "app/Globals.h"

// Last: X11's macros (None, Status, ...) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace testsupport {

GlWindow::GlWindow(int w, int h) : oldGame(Game), oldZem(zem), oldInput(INPUTNAME) {
    app = std::make_unique<ZEM::ST_GAME>();
    Game = app.get();
    zem = app->GetGfx();
    INPUTNAME = app->GetInput();
    app->SetClearColor(static_cast<int>(0xFF000000));
    // Keep the GL library loaded for the whole process: closing the last GL
    // window would otherwise unload the driver, and what the driver keeps for
    // itself would show up as leaks of a module that is gone.
    static bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
    // Made at its size: not every video driver resizes a GL surface later.
    app->GetApp()->fResizeWindow(w, h, false);
    app->GetApp()->fInit("kusochki-test");
    if (!app->GetWindow()) return;
    if (gfx().Init(app->GetWindow()) != 0) return;
    ready = true;
    SetMode(w, h, w, h);
}

GlWindow::~GlWindow() {
    SDL_Window* win = app->GetWindow();
    app.reset();  // the renderer lets its context go first
    if (win) SDL_DestroyWindow(win);
    Game = oldGame;
    zem = oldZem;
    INPUTNAME = oldInput;
}

void GlWindow::SetMode(int bw, int bh, int lw, int lh) {
    backW = bw;
    backH = bh;
    gfx().ChangeVideoMode(bw, bh, false);
    app->GetApp()->fResizeWindow(bw, bh, false);
    // Let the window system catch up with the new size.
    for (int i = 0; i < 50; ++i) {
        int dw = 0, dh = 0;
        SDL_PumpEvents();
        SDL_GL_GetDrawableSize(app->GetWindow(), &dw, &dh);
        if (dw == bw && dh == bh) break;
        SDL_Delay(10);
    }
    gfx().SetAdaptScreen(lw, lh);
    // The driver sizes its buffers anew at a present: one empty frame.
    if (gfx().BeginFrame() == 0) {
        gfx().EndFrame();
        gfx().BeginPostFrame();
        gfx().EndPostFrame();
    }
}

std::vector<uint32_t> GlWindow::ReadWindow() {
    gfx().Flush();
    glFinish();
    int w = backW, h = backH;
    SDL_GL_GetDrawableSize(app->GetWindow(), &w, &h);
    std::vector<uint32_t> out;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(app->GetWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return out;
    Display* dpy = info.info.x11.display;
    XSync(dpy, False);
    XImage* img = XGetImage(dpy, info.info.x11.window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
    if (!img) return out;
    out.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = 0xFF000000u | static_cast<uint32_t>(XGetPixel(img, x, y));
    XDestroyImage(img);
    return out;
}

std::vector<uint32_t> GlWindow::ReadBackBuffer() {
    gfx().Flush();
    glFinish();
    int w = backW, h = backH;
    SDL_GL_GetDrawableSize(app->GetWindow(), &w, &h);
    std::vector<uint32_t> rows(static_cast<size_t>(w) * h), out(static_cast<size_t>(w) * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = rows[static_cast<size_t>(h - 1 - y) * w + x];
    return out;
}

uint32_t GlWindow::Pixel(int x, int y) {
    std::vector<uint32_t> px = ReadBackBuffer();
    return px[static_cast<size_t>(y) * backW + x] | 0xFF000000u;
}

std::vector<uint32_t> GlWindow::ReadTexture(unsigned long tex, int& w, int& h) {
    gfx().Flush();
    unsigned int name = gfx().GetGlTexture(tex);
    JST::iPOINT size = gfx().GetTextureWH(tex);
    w = size.x;
    h = size.y;
    std::vector<uint32_t> px;
    if (!name || w <= 0 || h <= 0) return px;
    px.resize(static_cast<size_t>(w) * h);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    return px;
}

bool GlWindow::SavePng(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool NearRgb(uint32_t a, uint32_t b, int tol) {
    return std::abs(ChanR(a) - ChanR(b)) <= tol && std::abs(ChanG(a) - ChanG(b)) <= tol &&
           std::abs(ChanB(a) - ChanB(b)) <= tol;
}

std::string Hex(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", c);
    return buf;
}

} // namespace testsupport
