#pragma once
// Where the main menu's corner art stands: the pencils and the USB stick keep
// to the room the menu panel and the book's tabs leave them.
#include <vector>

#include "app/JSTTypes.h"

namespace GAME {

// A rectangle on the screen; right and bottom edges lie outside it.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(int w, int h) const { return left >= 0 && top >= 0 && right <= w && bottom <= h; }
};

// A rectangle of the given size centred on a point.
ScreenRect CentredRect(int x, int y, int w, int h);

// The lower menu panel: its art centred along the bottom edge.
ScreenRect MenuPanelRect(int screenW, int screenH, JST::iPOINT panelArt);

// Art standing in a bottom corner of the screen, scaled down as far as it
// must be to clear every obstacle (by staying beside it or below it), never
// above full size nor above half the screen's height; the scale is rounded
// down to hundredths.
struct CornerPlace {
    float scale = 1.0f;
    ScreenRect rect;
};
CornerPlace PlaceCorner(int screenW, int screenH, JST::iPOINT art, bool leftCorner,
                        const std::vector<ScreenRect>& obstacles);

} // namespace GAME
