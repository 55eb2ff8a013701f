#pragma once
// Small helpers for the renderer's pixel tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "render/ZEMGFX.h"

namespace rendertest {

// A w x h texture with every pixel set to argb.
inline unsigned long Solid(ZEM::ZEMGFX& g, int w, int h, uint32_t argb) {
    unsigned long t = g.TextureCreate(w, h);
    auto* p = static_cast<uint32_t*>(g.TextureLock(t));
    for (int i = 0; i < w * h; ++i) p[i] = argb;
    g.TextureUnlock(t);
    return t;
}

// A 16 x 16 checkerboard of opaque yellow and half-transparent red: every
// blend and filter shows on it.
inline unsigned long TwoTone(ZEM::ZEMGFX& g) {
    unsigned long t = g.TextureCreate(16, 16);
    auto* p = static_cast<uint32_t*>(g.TextureLock(t));
    for (int i = 0; i < 256; ++i) p[i] = (i / 16 + i % 16) % 2 ? 0xFFE0C040u : 0x80FF2020u;
    g.TextureUnlock(t);
    return t;
}

// A w x h quad record showing the whole texture.
inline ZEM::ZEM4 Quad(float w, float h, unsigned long tex, int blend, uint32_t colour) {
    ZEM::ZEM4 q{};
    q.x1 = 0, q.y1 = h, q.v1 = 1;
    q.x2 = w, q.y2 = h, q.u2 = 1, q.v2 = 1;
    q.x3 = w, q.u3 = 1;
    q.tex = tex;
    q.blend = blend;
    q.layer = 50;
    q.colour = colour;
    return q;
}

// A read-back image, alpha forced to opaque when read through ().
struct Pixels {
    std::vector<uint32_t> data;
    int w;
    Pixels(std::vector<uint32_t> d, int width) : data(std::move(d)), w(width) {}
    int h() const { return w ? static_cast<int>(data.size()) / w : 0; }
    uint32_t operator()(int x, int y) const { return data[static_cast<size_t>(y) * w + x] | 0xFF000000u; }
};

struct Rect {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool operator==(const Rect& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")";
}

// The smallest rectangle holding every pixel of the given colour.
inline Rect Box(const Pixels& px, uint32_t colour) {
    Rect r{1 << 30, 1 << 30, -1, -1};
    for (int y = 0; y < px.h(); ++y)
        for (int x = 0; x < px.w; ++x)
            if (px(x, y) == (colour | 0xFF000000u)) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
    return r;
}

// What a blend mode makes of texture colour t and vertex colour v over dst.
inline uint32_t Expected(int mode, bool add, uint32_t t, uint32_t v, uint32_t dst) {
    auto ch = [](uint32_t c, int s) { return ((c >> s) & 0xFF) / 255.0f; };
    float a = ch(t, 24) * ch(v, 24);
    uint32_t out = 0xFF000000u;
    for (int s = 0; s <= 16; s += 8) {
        float src = add ? std::min(1.0f, ch(t, s) + ch(v, s)) : ch(t, s) * ch(v, s);
        float d = ch(dst, s), r;
        switch (mode) {
        case 0: r = src; break;
        case 1:
        case 4: r = src * a + d * (1 - a); break;
        default: r = std::min(1.0f, src * a + d); break;
        }
        out |= static_cast<uint32_t>(std::lround(r * 255.0f)) << s;
    }
    return out;
}

} // namespace rendertest

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

namespace rendertest {

// Writes a w x h image whose pixel (x, y) is f(x, y), as PNG or (jpeg true) JPEG.
inline bool WriteImage(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& f,
                       bool jpeg = false) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = f(x, y);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = (jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str())) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace rendertest
