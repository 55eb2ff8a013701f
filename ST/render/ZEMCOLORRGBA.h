#pragma once
// A colour as four floats, nominally 0...1, made from and packed back to a
// 0xAARRGGBB word. Arithmetic does not clamp; packing does.
#include <cstdint>

namespace ZEM {

struct ZEMCOLORRGBA {
    float r = 0, g = 0, b = 0, a = 0;

    ZEMCOLORRGBA() = default;
    ZEMCOLORRGBA(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    ZEMCOLORRGBA(unsigned long argb);

    operator unsigned long() const;
    ZEMCOLORRGBA operator+(const ZEMCOLORRGBA& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    ZEMCOLORRGBA operator-(const ZEMCOLORRGBA& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    ZEMCOLORRGBA operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    // True when any of red, green or blue is above 0 (alpha does not count).
    bool ThisIsColor() const { return r > 0.0f || g > 0.0f || b > 0.0f; }
};

} // namespace ZEM
