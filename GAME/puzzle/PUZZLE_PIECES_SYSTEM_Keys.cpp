// The keyboard's highlight on the board, drawn.
#include <algorithm>
#include <cfloat>

#include "app/Globals.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"

namespace GAME {

namespace {

constexpr unsigned long kHighlightColour = 0xFFFFD21Eu, kHighlightRim = 0xC0000000u;

} // namespace

// A frame round the highlighted unit, bright with a dark rim so it shows on
// any picture. A carried one needs none: it is in the hand.
void PUZZLE_PIECES_SYSTEM::RenderHighlight() {
    const PUZZLE_PIECES* h = input.keys.Highlighted();
    if (!h || input.keys.Carrying()) return;
    float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
    for (const PUZZLE_PIECES* p : allPieces) {
        if (p != h && (h->group == 0 || p->group != h->group)) continue;
        const JST::fPOINT c = p->place;
        for (const ZEMCUTVECTOR* v = p->outline ? p->outline->next : nullptr; v; v = v->next) {
            left = std::min(left, c.x + v->x);
            right = std::max(right, c.x + v->x);
            top = std::min(top, c.y + v->y);
            bottom = std::max(bottom, c.y + v->y);
        }
    }
    if (left > right) return;
    // Drawn over the floating layer, on the screen.
    const JST::fPOINT a = view.ToScreen(JST::fPOINT(left, top)), b = view.ToScreen(JST::fPOINT(right, bottom));
    left = a.x, top = a.y, right = b.x, bottom = b.y;
    const float pad = 4.0f;
    auto box = [&](float grow, unsigned long colour) {
        const float x1 = left - pad - grow, y1 = top - pad - grow, x2 = right + pad + grow, y2 = bottom + pad + grow;
        ctx.gfx.RenderLine(x1, y1, x2, y1, colour);
        ctx.gfx.RenderLine(x2, y1, x2, y2, colour);
        ctx.gfx.RenderLine(x2, y2, x1, y2, colour);
        ctx.gfx.RenderLine(x1, y2, x1, y1, colour);
    };
    box(-1.0f, kHighlightRim);
    for (float grow : {0.0f, 1.0f, 2.0f}) box(grow, kHighlightColour);
    box(3.0f, kHighlightRim);
}

} // namespace GAME
