#pragma once
#include <algorithm>

#include "app/JSTTypes.h"

namespace ZEM {

// Maps a window pixel to the logical screen that is letterboxed onto it:
// offset is the logical screen's top-left corner in the window, scaled its
// size there, logical its own size. Window positions are signed: while a
// button is held the pointer is captured and may lie outside the window.
// The result always lies on the logical screen (over the bars, or outside
// the window, it sticks to the nearest edge), so nothing dragged can be
// dropped out of reach.
inline JST::iPOINT MapWindowToLogical(int wx, int wy, JST::iPOINT offset, JST::iPOINT scaled, JST::iPOINT logical) {
    if (scaled.x <= 0 || scaled.y <= 0 || logical.x <= 0 || logical.y <= 0) return JST::iPOINT(wx, wy);
    float x0 = static_cast<float>(wx - offset.x);
    float y0 = static_cast<float>(wy - offset.y);
    float x = x0 - (x0 / static_cast<float>(scaled.x)) * static_cast<float>(scaled.x - logical.x);
    float y = y0 - (y0 / static_cast<float>(scaled.y)) * static_cast<float>(scaled.y - logical.y);
    x = std::clamp(x, 0.0f, static_cast<float>(logical.x - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(logical.y - 1));
    return JST::iPOINT(static_cast<int>(x), static_cast<int>(y));
}

} // namespace ZEM
