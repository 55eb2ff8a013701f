/*
 * Computes screen rectangles for the menu's layout. PlaceCorner starts the art at full size,
 * capped at half the screen height. It tests each obstacle in turn against the rectangle at the
 * scale reached so far, shrinking the art beside or below each one it hits.
 */
#include "shell/MenuLayout.h"

#include <algorithm>
#include <cmath>

namespace GAME {

// Right is left plus w, so odd sizes keep their width: x = 100, w = 5 gives 98..103.
ScreenRect CentredRect(int x, int y, int w, int h) { return {x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h}; }

ScreenRect MenuPanelRect(int screenW, int screenH, JST::iPOINT panelArt) {
    return CentredRect(screenW / 2, screenH - panelArt.y / 2, panelArt.x, panelArt.y);
}

namespace {

ScreenRect CornerRect(int screenW, int screenH, JST::iPOINT art, bool leftCorner, float scale) {
    const int w = static_cast<int>(std::lround(static_cast<float>(art.x) * scale));
    const int h = static_cast<int>(std::lround(static_cast<float>(art.y) * scale));
    return leftCorner ? ScreenRect{0, screenH - h, w, screenH} : ScreenRect{screenW - w, screenH - h, screenW, screenH};
}

} // namespace

CornerPlace PlaceCorner(int screenW, int screenH, JST::iPOINT art, bool leftCorner,
                        const std::vector<ScreenRect>& obstacles) {
    CornerPlace place;
    if (art.x <= 0 || art.y <= 0) return place;
    const float artW = static_cast<float>(art.x), artH = static_cast<float>(art.y);
    // Example: a 800 x 600 screen with 200 x 400 art starts at min(1, 300 / 400) = 0.75, which is
    // 150 x 300.
    float scale = std::min(1.0f, static_cast<float>(screenH / 2) / artH);
    for (const ScreenRect& o : obstacles) {
        if (!CornerRect(screenW, screenH, art, leftCorner, scale).Overlaps(o)) continue;
        // Beside the obstacle, or under it: whichever leaves the art larger.
        const float room = static_cast<float>(leftCorner ? o.left : screenW - o.right);
        const float beside = room / artW;
        const float below = static_cast<float>(screenH - o.bottom) / artH;
        // Continuing the example, a left-corner obstacle {100, 450, 700, 600} overlaps. Beside
        // gives 100 / 200 = 0.5 and below gives 0 / 400 = 0, so the scale becomes 0.5 and the art
        // stands at {0, 400, 100, 600}.
        scale = std::min(scale, std::max(beside, below));
    }
    // Rounds down to hundredths. The 1e-3 keeps a value like 0.57999 at 0.58, and the result is
    // never negative.
    place.scale = std::max(0.0f, std::floor(scale * 100.0f + 1e-3f) / 100.0f);
    place.rect = CornerRect(screenW, screenH, art, leftCorner, place.scale);
    return place;
}

} // namespace GAME
