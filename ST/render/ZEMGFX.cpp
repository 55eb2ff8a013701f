// Minimal renderer: an OpenGL context, the frame state machine and screen
// adaptation. Textures and drawing come with the full renderer.
#include "ZEMGFX.h"

#include <SDL.h>
#include <GL/gl.h>

#include <cstdio>

namespace ZEM {

ZEMGFX::ZEMGFX() {}

ZEMGFX::~ZEMGFX() {}

int ZEMGFX::Init(SDL_Window* w) {
    window = w;
    if (!window) return -2;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        std::printf("GL context: %s\n", SDL_GetError());
        return -2;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(window, &backBuffer.x, &backBuffer.y);
    currentMode = {backBuffer.x, backBuffer.y, false};
    frameState = 0;
    std::printf("Grafix ok\n");
    return 0;
}

int ZEMGFX::BeginFrame() {
    if (frameState != 0) return -1;
    float a = ((clearColour >> 24) & 0xFF) / 255.0f, r = ((clearColour >> 16) & 0xFF) / 255.0f;
    float g = ((clearColour >> 8) & 0xFF) / 255.0f, b = (clearColour & 0xFF) / 255.0f;
    glViewport(0, 0, backBuffer.x, backBuffer.y);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    frameState = 1;
    return 0;
}

int ZEMGFX::EndFrame() {
    if (frameState != 1) return -1;
    frameState = 2;
    return 0;
}

int ZEMGFX::BeginPostFrame() {
    if (frameState != 2) return -1;
    frameState = 3;
    return 0;
}

int ZEMGFX::EndPostFrame() {
    if (frameState != 3) return -1;
    SDL_GL_SwapWindow(window);
    frameState = 0;
    return 0;
}

void ZEMGFX::ResetDevice() {}

void ZEMGFX::ChangeVideoMode(int w, int h, bool full) {
    if (currentMode.w == w && currentMode.h == h && currentMode.full == full) return;
    backBuffer = JST::iPOINT(w, h);
    currentMode = {w, h, full};
}

void ZEMGFX::SetQuality(int q) {
    if (q == 0 || q == 1) quality = q;
}

void ZEMGFX::SetAdaptScreen(int w, int h) {
    logicalSize = JST::iPOINT(w, h);
    float bw = static_cast<float>(backBuffer.x), bh = static_cast<float>(backBuffer.y);
    scaleX = (bw - w) / w + 1.0f;
    scaleY = (bh - h) / h + 1.0f;
    if (scaleX != 1.0f || scaleY != 1.0f) {
        float s = scaleX < scaleY ? scaleX : scaleY;
        scaleX = scaleY = s;
    }
    scaledSize = JST::iPOINT(static_cast<int>(scaleX * w), static_cast<int>(scaleY * h));
    screenOffset = JST::iPOINT((backBuffer.x - scaledSize.x) / 2, (backBuffer.y - scaledSize.y) / 2);
    std::printf("shiftWidth %d\nshiftHeight %d\nwidthNew %d\nheightNew %d\npercentCompressionX %f\n"
                "percentCompressionY %f\n",
                screenOffset.x, screenOffset.y, scaledSize.x, scaledSize.y, scaleX, scaleY);
}

int ZEMGFX::GetBackWidth() const { return logicalSize.x ? logicalSize.x : backBuffer.x; }
int ZEMGFX::GetBackHeight() const { return logicalSize.y ? logicalSize.y : backBuffer.y; }

void ZEMGFX::fGetAvailableResolution(std::vector<JST::iPOINT>& out) {
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        if (SDL_BITSPERPIXEL(m.format) < 24 || m.refresh_rate != 60 || m.w < m.h) continue;
        out.emplace_back(m.w, m.h);
    }
}

unsigned long ZEMGFX::TextureCreate(int, int) { return 0; }
unsigned long ZEMGFX::TextureLoad(const char*) { return 0; }
unsigned long ZEMGFX::TextureLoadZip(const char*, const char*, const char*) { return 0; }
int ZEMGFX::TextureFree(unsigned long) { return -1; }
int ZEMGFX::GetTextureW(unsigned long) { return -1; }
int ZEMGFX::GetTextureH(unsigned long) { return -1; }
JST::iPOINT ZEMGFX::GetTextureWH(unsigned long) { return JST::iPOINT(-1, -1); }
void* ZEMGFX::TextureLock(unsigned long) { return nullptr; }
int ZEMGFX::TextureUnlock(unsigned long) { return -1; }
unsigned long ZEMGFX::GetScreen() { return 0; }
void ZEMGFX::RenderZEM4(ZEM4*, float, float, float, float, float, int, int) {}
void ZEMGFX::RenderLine(float, float, float, float, unsigned long) {}
void ZEMGFX::RenderBox(float, float, float, float, unsigned long, unsigned long) {}
void ZEMGFX::RenderJPARTIC(ZEMPARTICSYS*) {}
int ZEMGFX::SetBlendMode(int mode) {
    if (mode == blendMode) return 1;
    if (mode > 5) return 0;
    blendMode = mode;
    return 0;
}
void ZEMGFX::SetAnisotropic(bool) {}
void ZEMGFX::SetDefaultView() {}
void ZEMGFX::SetWorldScale(float, float, bool) {}
void ZEMGFX::SetWorldPosition(float, float, float) {}

} // namespace ZEM
