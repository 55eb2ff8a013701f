#include "render/ZEMCOLORRGBA.h"

namespace ZEM {

namespace {

// 1/255 in single precision (bit pattern 0x3B808081).
constexpr float kByteToUnit = 1.0f / 255.0f;

uint32_t PackChannel(float c) {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // also a colour that is not a number
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

} // namespace

ZEMCOLORRGBA::ZEMCOLORRGBA(unsigned long argb)
    : r(static_cast<float>((argb >> 16) & 0xFF) * kByteToUnit),
      g(static_cast<float>((argb >> 8) & 0xFF) * kByteToUnit),
      b(static_cast<float>(argb & 0xFF) * kByteToUnit),
      a(static_cast<float>((argb >> 24) & 0xFF) * kByteToUnit) {}

ZEMCOLORRGBA::operator unsigned long() const {
    return (static_cast<unsigned long>(PackChannel(a)) << 24) | (PackChannel(r) << 16) | (PackChannel(g) << 8) |
           PackChannel(b);
}

} // namespace ZEM
