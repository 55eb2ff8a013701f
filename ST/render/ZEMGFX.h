#pragma once
// The game's only drawing device: a 2-D quad renderer on OpenGL 3.3 core.
#include <cstdint>
#include <vector>

#include "JSTTypes.h"

struct SDL_Window;

namespace ZEM {

class ZEMPARTICSYS;

// The quad record every sprite hands to the renderer. Vertex order:
// 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
struct ZEM4 {
    float x0, y0, u0, v0;
    float x1, y1, u1, v1;
    float x2, y2, u2, v2;
    float x3, y3, u3, v3;
    unsigned long tex;
    int32_t blend;
    int32_t layer;
    uint32_t colour;
};

class ZEMGFX {
public:
    ZEMGFX();
    ~ZEMGFX();
    ZEMGFX(const ZEMGFX&) = delete;
    ZEMGFX& operator=(const ZEMGFX&) = delete;

    // Setup and frames
    int Init(SDL_Window* window);
    int BeginFrame();
    int EndFrame();
    int BeginPostFrame();
    int EndPostFrame();
    void ResetDevice();
    void ChangeVideoMode(int w, int h, bool full);
    void SetQuality(int q);
    void SetAdaptScreen(int w, int h);
    int GetBackWidth() const;
    int GetBackHeight() const;
    void fGetAvailableResolution(std::vector<JST::iPOINT>& out);
    void SetClearColor(uint32_t argb) { clearColour = argb; }

    // Screen adaptation, read by the window layer to map the mouse.
    JST::iPOINT GetScreenOffset() const { return screenOffset; }
    JST::iPOINT GetScaledSize() const { return scaledSize; }
    JST::iPOINT GetLogicalSize() const { return logicalSize; }
    JST::iPOINT GetBackBufferSize() const { return backBuffer; }
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }

    // Textures
    unsigned long TextureCreate(int w, int h);
    unsigned long TextureLoad(const char* path);
    unsigned long TextureLoadZip(const char* pack, const char* name, const char* password);
    int TextureFree(unsigned long tex);
    int GetTextureW(unsigned long tex);
    int GetTextureH(unsigned long tex);
    JST::iPOINT GetTextureWH(unsigned long tex);
    void* TextureLock(unsigned long tex);
    int TextureUnlock(unsigned long tex);
    unsigned long GetScreen();
    JST::iPOINT GetLastTextureSize() const { return lastTextureSize; }
    unsigned long GetDefaultTexture() const { return defaultTexture; }

    // Drawing
    void RenderZEM4(ZEM4* q, float x, float y, float sx, float sy, float angle, int hx, int hy);
    void RenderLine(float x1, float y1, float x2, float y2, unsigned long colour);
    void RenderBox(float x1, float y1, float x2, float y2, unsigned long border, unsigned long fill);
    void RenderJPARTIC(ZEMPARTICSYS* s);
    int SetBlendMode(int mode);
    int GetBlendMode() const { return blendMode; }
    void SetAnisotropic(bool on);
    void SetDefaultView();
    void SetWorldScale(float sx, float sy, bool keep);
    void SetWorldPosition(float x, float y, float z);

    int GetFrameState() const { return frameState; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    int frameState = 0;
    int blendMode = 8;
    int quality = 0;
    uint32_t clearColour = 0;
    unsigned long defaultTexture = 0;
    JST::iPOINT lastTextureSize{0, 0};
    JST::iPOINT backBuffer{0, 0};
    JST::iPOINT logicalSize{0, 0};
    JST::iPOINT screenOffset{0, 0};
    JST::iPOINT scaledSize{0, 0};
    float scaleX = 1.0f, scaleY = 1.0f;
    struct Mode {
        int w = 0, h = 0;
        bool full = false;
    } currentMode;
};

} // namespace ZEM
