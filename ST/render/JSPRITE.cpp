/*
 * Draws one textured quad through the renderer, with position, scale, angle and hot spot kept on
 * the sprite and handed to RenderZEM4 on each draw. Constructors load or adopt a texture and then
 * Setup fits the quad and texels to it. The quad's corners run 0 top-left, 1 bottom-left, 2
 * bottom-right, 3 top-right, and each corner carries its own texel. RenderPart and RenderAround
 * draw clipped pieces by cutting the texel range in step with the rectangle, and Hides reports the
 * screen rectangle a sprite fully covers. The destructor frees the texture through Release.
 */
#include "render/JSPRITE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Globals.h"
#include "platform/iFile.h"
#include "app/Log.h"

namespace {

// The game's renderer when a game exists, the global one otherwise; it may be null, so every draw
// and texture call checks gfx first.
ZEM::ZEMGFX* Renderer() { return Game ? Game->GetGfx() : zem; }

} // namespace

JSPRITE::JSPRITE(const char* file, int) : gfx(Renderer()) {
    if (gfx) {
        // The file is read from the selected pack with its password, or from disk when no pack is
        // selected.
        if (ZEM::ifile.currentPack)
            quad.tex = gfx->TextureLoadZip(ZEM::ifile.currentPack, file, ZEM::ifile.currentPassword);
        else
            quad.tex = gfx->TextureLoad(file);
    }
    // Setup runs even without a renderer; sizes are then zero and the texels span 0 to 1.
    Setup();
}

JSPRITE::JSPRITE(unsigned long tex) : gfx(Renderer()) {
    quad.tex = tex;
    Setup();
}

JSPRITE::JSPRITE() : gfx(Renderer()) {
    // Sets only colour, blend and layer: no texture is loaded and Setup is not run.
    ZEM::Log(ZEM::LogLevel::Debug, "FAKE_____FAKE\n");
    quad.colour = 0xFFFFFFFFu;
    quad.blend = ZEM::JENUM::BLEND_ALPHA;
    quad.layer = 50;
}

JSPRITE::~JSPRITE() { Release(); }

void JSPRITE::Setup() {
    // Both sizes come from the renderer's last loaded texture, so Setup must follow its load with
    // no other texture load between them.
    imageSize = textureSize = gfx ? gfx->GetLastTextureSize() : JST::iPOINT(0, 0);
    float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    quad.x0 = 0, quad.y0 = 0;
    // Example for a 64 by 32 image: corner 1 is (0, 32), corner 2 is (64, 32) and corner 3 is (64,
    // 0).
    quad.x1 = 0, quad.y1 = h;
    quad.x2 = w, quad.y2 = h;
    quad.x3 = w, quad.y3 = 0;
    // Image size over texture size: the whole texture, as both are the same.
    float u = textureSize.x ? w / textureSize.x : 1.0f, v = textureSize.y ? h / textureSize.y : 1.0f;
    SetTexelCoord(0, 0, u, v);
    quad.colour = 0xFFFFFFFFu;
    quad.blend = ZEM::JENUM::BLEND_ALPHA;
    quad.layer = 50;
    // Centred by default: a 64 by 32 image gets a hot spot of (32, 16).
    hotSpot = JST::iPOINT(imageSize.x / 2, imageSize.y / 2);
    position = JST::fPOINT(0, 0);
    angle = 0;
    size = JST::fPOINT(1, 1);
}

int JSPRITE::Render() {
    if (gfx) gfx->RenderZEM4(&quad, position.x, position.y, size.x, size.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int JSPRITE::Render(float x, float y) {
    if (gfx) gfx->RenderZEM4(&quad, x, y, size.x, size.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int JSPRITE::Render(float x, float y, float a) {
    if (gfx) gfx->RenderZEM4(&quad, x, y, size.x, size.y, a, hotSpot.x, hotSpot.y);
    // This overload returns 1, where the others return 0.
    return 1;
}

int JSPRITE::RenderMe(float x, float y, float sx, float sy, float a, int hx, int hy) {
    if (gfx) gfx->RenderZEM4(&quad, x, y, sx, sy, a, hx, hy);
    return 0;
}

namespace {

// The sprite's drawn rectangle as Render() places it, unturned.
void DrawnRect(const JSPRITE& s, float& left, float& top, float& width, float& height) {
    // Width spans corners 0 to 3 and height spans corners 0 to 1, both scaled. Example: a quad 64
    // wide at size.x 2 with hotSpot.x 32 is 128 wide, and its left edge is position.x minus 64.
    width = (s.quad.x3 - s.quad.x0) * s.size.x;
    height = (s.quad.y1 - s.quad.y0) * s.size.y;
    left = s.position.x - static_cast<float>(s.hotSpot.x) * s.size.x;
    top = s.position.y - static_cast<float>(s.hotSpot.y) * s.size.y;
}

} // namespace

void JSPRITE::RenderPart(float x0, float y0, float x1, float y1) {
    if (!gfx) return;
    float left, top, width, height;
    DrawnRect(*this, left, top, width, height);
    if (width <= 0.0f || height <= 0.0f) return;
    x0 = std::max(x0, left);
    y0 = std::max(y0, top);
    x1 = std::min(x1, left + width);
    y1 = std::min(y1, top + height);
    if (x0 >= x1 || y0 >= y1) return;
    // Texels run along the quad's sides (u from corner 0 to 3, v from 0 to
    // 1): the part takes the same run over its share of each side.
    const float s0 = (x0 - left) / width, s1 = (x1 - left) / width;
    // Example: left 100, width 200, x0 150, x1 250 gives s0 0.25 and s1 0.75, so texels u0 0 to u3
    // 1 become 0.25 to 0.75.
    const float t0 = (y0 - top) / height, t1 = (y1 - top) / height;
    const float ua = quad.u0, ub = quad.u3, va = quad.v0, vb = quad.v1;
    ZEM::ZEM4 part = quad;
    part.x0 = part.x1 = 0.0f;
    part.y0 = part.y3 = 0.0f;
    // The corners are in unscaled units because RenderZEM4 scales them by size again; with a zero
    // hot spot the piece lands at (x0, y0), unturned.
    part.x2 = part.x3 = (x1 - x0) / size.x;
    part.y1 = part.y2 = (y1 - y0) / size.y;
    const float u0 = ua + s0 * (ub - ua), u1 = ua + s1 * (ub - ua);
    const float v0 = va + t0 * (vb - va), v1 = va + t1 * (vb - va);
    part.u0 = part.u1 = u0;
    part.u2 = part.u3 = u1;
    part.v0 = part.v3 = v0;
    part.v1 = part.v2 = v1;
    gfx->RenderZEM4(&part, x0, y0, size.x, size.y, 0.0f, 0, 0);
}

void JSPRITE::RenderAround(float x0, float y0, float x1, float y1) {
    float left, top, width, height;
    DrawnRect(*this, left, top, width, height);
    const float right = left + width, bottom = top + height;
    // An empty hole, a turned sprite or an empty sprite is drawn whole.
    if (x0 >= x1 || y0 >= y1 || angle != 0.0f || width <= 0.0f || height <= 0.0f) {
        Render();
        return;
    }
    // The bands above and below span the full width, while the side bands cover only the hole's
    // rows, so no pixel is drawn twice; RenderPart skips bands that clip to nothing.
    RenderPart(left, top, right, y0);                     // above
    RenderPart(left, y1, right, bottom);                  // below
    RenderPart(left, std::max(y0, top), x0, std::min(y1, bottom));  // left
    RenderPart(x1, std::max(y0, top), right, std::min(y1, bottom)); // right
}

bool JSPRITE::Hides(JST::fPOINT& topLeft, JST::fPOINT& bottomRight) const {
    // Reports a rectangle only for an unturned sprite with full alpha in its colour, alpha
    // blending and a texture the renderer calls solid.
    if (!gfx || angle != 0.0f || (quad.colour >> 24) != 0xFFu) return false;
    if (quad.blend != ZEM::JENUM::BLEND_ALPHA || !gfx->TextureSolid(quad.tex)) return false;
    float left, top, width, height;
    DrawnRect(*this, left, top, width, height);
    if (width <= 0.0f || height <= 0.0f) return false;
    topLeft = JST::fPOINT(left, top);
    bottomRight = JST::fPOINT(left + width, top + height);
    return true;
}

void JSPRITE::SetPos(int x, int y) { position = JST::fPOINT(static_cast<float>(x), static_cast<float>(y)); }

void JSPRITE::Move(int dx, int dy) {
    position.x += static_cast<float>(dx);
    position.y += static_cast<float>(dy);
}

float JSPRITE::HowFarPsnt(int x, int y) const {
    float dx = position.x - static_cast<float>(x), dy = position.y - static_cast<float>(y);
    // Distance measured in image heights: a point 50 pixels from a sprite 100 pixels tall gives
    // 0.5.
    return std::sqrt(dx * dx + dy * dy) / static_cast<float>(imageSize.y);
}

void JSPRITE::SetSizePix(int w, int h) {
    // Corner 0 stays put and the texels are unchanged, so the same texture region stretches to the
    // new size.
    quad.x2 = quad.x3 = quad.x0 + static_cast<float>(w);
    quad.y1 = quad.y2 = quad.y0 + static_cast<float>(h);
}

void JSPRITE::SetTexelCoord(float u0, float v0, float u1, float v1) {
    quad.u0 = u0, quad.v0 = v0;
    quad.u1 = u0, quad.v1 = v1;
    quad.u2 = u1, quad.v2 = v1;
    quad.u3 = u1, quad.v3 = v0;
}

void JSPRITE::StreckenTexelz() {
    if (imageSize.x <= 0 || imageSize.y <= 0) return;
    // Sets one texel per pixel: a quad 32 wide on a 64-wide image gets u from 0 to 0.5.
    int w = static_cast<int>(quad.x3 - quad.x0), h = static_cast<int>(quad.y1 - quad.y0);
    SetTexelCoord(0, 0, static_cast<float>(w) / static_cast<float>(imageSize.x),
                  static_cast<float>(h) / static_cast<float>(imageSize.y));
}

void JSPRITE::CompressTexture() {
    float* texels[] = {&quad.u0, &quad.v0, &quad.u1, &quad.v1, &quad.u2, &quad.v2, &quad.u3, &quad.v3};
    for (float* t : texels) {
        // Only texels exactly on an edge move 0.005 inward; values in between are left as they
        // are.
        if (*t == 0.0f)
            *t = 0.005f;
        else if (*t == 1.0f)
            *t = 0.995f;
    }
}

void JSPRITE::CalculateHotSpot(ZEM::JENUM::HOT_SPOT h) {
    auto I = [](float v) { return static_cast<int>(v); };
    switch (h) {
    case ZEM::JENUM::HS_CENTER: hotSpot = JST::iPOINT(I((quad.x3 - quad.x0) / 2), I((quad.y2 - quad.y0) / 2)); break;
    case ZEM::JENUM::HS_TOP_LEFT: hotSpot = JST::iPOINT(0, 0); break;
    case ZEM::JENUM::HS_TOP_RIGHT: hotSpot = JST::iPOINT(I(quad.x3 - quad.x0), 0); break;
    case ZEM::JENUM::HS_BOTTOM_LEFT: hotSpot = JST::iPOINT(0, I(quad.y1)); break;
    case ZEM::JENUM::HS_BOTTOM_RIGHT: hotSpot = JST::iPOINT(I(quad.x2), I(quad.y2)); break;
    case ZEM::JENUM::HS_TOP_CENTER: hotSpot = JST::iPOINT(I((quad.x2 - quad.x0) / 2), 0); break;
    case ZEM::JENUM::HS_MIDDLE_LEFT: hotSpot = JST::iPOINT(0, I((quad.y2 - quad.y0) / 2)); break;
    case ZEM::JENUM::HS_MIDDLE_RIGHT: hotSpot = JST::iPOINT(I(quad.x2), I((quad.y2 - quad.y0) / 2)); break;
    default: break;  // no anchor: the hot spot stays
    }
}

void JSPRITE::SetHotSpot(int x, int y) { hotSpot = JST::iPOINT(x, y); }

int JSPRITE::GetMyTexWidth(ZEM::JENUM::POWER_OF_TWO p) const {
    // POT_IMAGE picks the image size and any other value picks the texture size; Setup gives both
    // the same value.
    return p == ZEM::JENUM::POT_IMAGE ? imageSize.x : textureSize.x;
}

int JSPRITE::GetMyTexHeight(ZEM::JENUM::POWER_OF_TWO p) const {
    return p == ZEM::JENUM::POT_IMAGE ? imageSize.y : textureSize.y;
}

void JSPRITE::Release() {
    if (quad.tex && gfx) gfx->TextureFree(quad.tex);
    // Zeroed so that a later Release or the destructor does not free the texture a second time.
    quad.tex = 0;
}
