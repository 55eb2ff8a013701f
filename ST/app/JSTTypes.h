#pragma once
// Small value types shared by every layer of the engine and the game.
#include <cstdint>

namespace JST {

struct iPOINT {
    int32_t x, y;
    iPOINT() = default;
    iPOINT(int32_t px, int32_t py) : x(px), y(py) {}
    bool operator==(const iPOINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const iPOINT& o) const { return !(*this == o); }
};

struct iPOINT3 {
    int32_t x, y, z;
};

struct fPOINT {
    float x, y;
    fPOINT() = default;
    fPOINT(float px, float py) : x(px), y(py) {}
    fPOINT& operator=(float v) { x = y = v; return *this; }
    fPOINT& operator/=(float v) { x /= v; y /= v; return *this; }
    fPOINT operator/(float v) const { return fPOINT(x / v, y / v); }
    fPOINT& operator-=(const fPOINT& o) { x -= o.x; y -= o.y; return *this; }
    fPOINT operator-(const fPOINT& o) const { return fPOINT(x - o.x, y - o.y); }
};

} // namespace JST

namespace ZEM {
namespace JENUM {

// Activity of the application: the loop only updates and draws while active.
enum GAMESTATE : int32_t { GS_ACTIVE = 0, GS_INACTIVE = 1 };

// A screen resolution code: width x height in pixels, 0 for the desktop size.
using SCREEN_RES = int32_t;

enum BLEND_MODE : int32_t {
    BLEND_OPAQUE = 0,
    BLEND_ALPHA = 1,
    BLEND_ADD = 2,
    BLEND_BRIGHTEN = 3,
    BLEND_PARTICLE_ALPHA = 4,
    BLEND_PARTICLE_ADD = 5,
};

enum HOT_SPOT : int32_t {
    HS_CENTER = 0,
    HS_TOP_LEFT = 1,
    HS_TOP_RIGHT = 2,
    HS_BOTTOM_LEFT = 3,
    HS_BOTTOM_RIGHT = 4,
    HS_TOP_CENTER = 5,
    HS_NONE = 6,
    HS_MIDDLE_LEFT = 7,
    HS_MIDDLE_RIGHT = 8,
};

enum POWER_OF_TWO : int32_t { POT_TEXTURE = 0, POT_IMAGE = 1 };

} // namespace JENUM
} // namespace ZEM
