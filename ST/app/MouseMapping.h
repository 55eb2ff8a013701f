#pragma once
#include "JSTTypes.h"

namespace ZEM {

// Maps a window pixel to the logical screen that is letterboxed onto it:
// offset is the logical screen's top-left corner in the window, scaled its
// size there, logical its own size. Positions over the bars fall outside
// the logical screen and are passed on as they are.
inline JST::iPOINT MapWindowToLogical(int wx, int wy, JST::iPOINT offset, JST::iPOINT scaled, JST::iPOINT logical) {
    if (scaled.x <= 0 || scaled.y <= 0 || logical.x <= 0 || logical.y <= 0) return JST::iPOINT(wx, wy);
    float x0 = static_cast<float>((wx & 0xFFFF) - offset.x);
    float y0 = static_cast<float>((wy & 0xFFFF) - offset.y);
    float x = x0 - (x0 / static_cast<float>(scaled.x)) * static_cast<float>(scaled.x - logical.x);
    float y = y0 - (y0 / static_cast<float>(scaled.y)) * static_cast<float>(scaled.y - logical.y);
    return JST::iPOINT(static_cast<int>(x), static_cast<int>(y));
}

} // namespace ZEM
