#pragma once
// The sprite: a textured, coloured quad that can be placed, scaled and
// turned about its hot spot. It owns its texture.
#include "render/JST.h"
#include "app/JSTTypes.h"
#include "render/ZEMGFX.h"

class JSPRITE : public JST::STO {
public:
    // Loads the image from the selected resource pack, or from disk when no
    // pack is selected. The int is not used.
    JSPRITE(const char* file, int unused = 0);
    // Takes over a texture; the sprite's size is the renderer's last texture size.
    explicit JSPRITE(unsigned long tex);
    // No texture: for sprites that draw nothing of their own.
    JSPRITE();
    ~JSPRITE() override;
    JSPRITE(const JSPRITE&) = delete;
    JSPRITE& operator=(const JSPRITE&) = delete;

    int Update(float) override { return 0; }
    int Render() override;
    int Message(int) override { return 0; }
    int Render(float x, float y);
    int Render(float x, float y, float angle);
    int RenderMe(float x, float y, float sx, float sy, float angle, int hx, int hy);
    // What Render() draws (the sprite unturned), but only inside the
    // rectangle [x0, x1) x [y0, y1): the same texels in the same places.
    void RenderPart(float x0, float y0, float x1, float y1);
    // What Render() draws, except inside the hole [x0, x1) x [y0, y1): up to
    // four strips around it, for what something else hides there anyway. A
    // turned or mirrored sprite, or an empty hole, is drawn whole.
    void RenderAround(float x0, float y0, float x1, float y1);
    // Where Render() hides whatever lies under the sprite: its drawn
    // rectangle, when it is unturned, at full opacity, with a texture every
    // texel of which is opaque (as measured once it has been drawn).
    bool Hides(JST::fPOINT& topLeft, JST::fPOINT& bottomRight) const;

    void SetPos(int x, int y);
    void Move(int dx, int dy);
    // Distance from the position to (x, y) in image heights.
    float HowFarPsnt(int x, int y) const;
    // Drawn size in unscaled pixels; the texture stretches over it.
    void SetSizePix(int w, int h);
    void SetTexelCoord(float u0, float v0, float u1, float v1);
    // Repeats the image 1:1 over the drawn size instead of stretching it.
    void StreckenTexelz();
    // Pulls texels off the exact edges so filtering stays inside the image.
    void CompressTexture();
    void CalculateHotSpot(ZEM::JENUM::HOT_SPOT h);
    void SetHotSpot(int x, int y);
    unsigned long GetTexture() const { return quad.tex; }
    void SetTexture(unsigned long tex) { quad.tex = tex; }
    void SetBlendMode(ZEM::JENUM::BLEND_MODE m) { quad.blend = m; }
    int GetColor() const { return static_cast<int>(quad.colour); }
    void SetColor(int argb) { quad.colour = static_cast<uint32_t>(argb); }
    int GetMyTexWidth(ZEM::JENUM::POWER_OF_TWO p) const;
    int GetMyTexHeight(ZEM::JENUM::POWER_OF_TWO p) const;
    void Release();
    void ResizePix(int, int) {}

    ZEM::ZEMGFX* gfx = nullptr;
    ZEM::ZEM4 quad{};
    JST::iPOINT hotSpot{0, 0};
    JST::iPOINT imageSize{0, 0};
    JST::iPOINT textureSize{0, 0};

private:
    void Setup();
};
