// Keyboard play on the board: the highlight, taking and dropping by Enter,
// turning by R or the menu key. Every move goes the mouse's way, so joins,
// scores and sounds are the same whichever hand played.
#include <algorithm>
#include <cfloat>
#include <unordered_map>

#include "app/Globals.h"
#include "app/TestLog.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "app/ST_INPUT.h"
#include "app/VirtualKeys.h"

namespace GAME {

namespace {

constexpr unsigned long kHighlightColour = 0xFFFFD21Eu, kHighlightRim = 0xC0000000u;

bool Pressed(const ZEM::ST_INPUT& in, int vk) { return in.Key(vk) == 1; }

bool TurnKey(const ZEM::ST_INPUT& in) { return Pressed(in, 'R') || Pressed(in, ZEM::VK::APPS); }

JST::fPOINT PosOf(const PUZZLE_PIECES* p) {
    JST::fPOINT f;
    p->GetPos(&f.x, &f.y);
    return f;
}

} // namespace

bool PUZZLE_PIECES_SYSTEM::KeyReachable(const PUZZLE_PIECES* p) const {
    // Pieces in the pocket are left to the pointer: the pocket is a panel of
    // the screen, not a place on the board the highlight walks over.
    if (!p || p->inPocket || p->locked || TakenByBorder(p)) return false;
    if (borderOnly && !p->border && p->group == 0) return false;
    return true;
}

KEY_STOP PUZZLE_PIECES_SYSTEM::StopOf(PUZZLE_PIECES* p) const {
    KEY_STOP s{p, PosOf(p), p->row * cols + p->col};
    if (p->group == 0) return s;
    JST::fPOINT sum{0.0f, 0.0f};
    int n = 0;
    for (const PUZZLE_PIECES* q : allPieces) {
        if (q->group != p->group) continue;
        const JST::fPOINT c = PosOf(q);
        sum.x += c.x;
        sum.y += c.y;
        ++n;
    }
    s.centre = JST::fPOINT(sum.x / n, sum.y / n);
    return s;
}

std::vector<KEY_STOP> PUZZLE_PIECES_SYSTEM::KeyStops() const {
    // Groups by number: the sum of their pieces' places, and the piece
    // nearest their middle, which stands for the group.
    struct Gathered {
        JST::fPOINT sum{0.0f, 0.0f};
        int n = 0;
    };
    std::unordered_map<int, Gathered> groups;
    std::vector<KEY_STOP> stops;
    for (PUZZLE_PIECES* p : allPieces) {
        if (!KeyReachable(p)) continue;
        if (p->group == 0) {
            stops.push_back(KEY_STOP{p, PosOf(p), p->row * cols + p->col});
            continue;
        }
        Gathered& g = groups[p->group];
        const JST::fPOINT c = PosOf(p);
        g.sum.x += c.x;
        g.sum.y += c.y;
        ++g.n;
    }
    std::unordered_map<int, KEY_STOP> groupStops;
    for (PUZZLE_PIECES* p : allPieces) {
        if (!KeyReachable(p) || p->group == 0) continue;
        const Gathered& g = groups[p->group];
        const JST::fPOINT mid(g.sum.x / g.n, g.sum.y / g.n);
        const JST::fPOINT c = PosOf(p);
        const float d = (c.x - mid.x) * (c.x - mid.x) + (c.y - mid.y) * (c.y - mid.y);
        auto it = groupStops.find(p->group);
        if (it == groupStops.end()) {
            groupStops.emplace(p->group, KEY_STOP{p, mid, p->row * cols + p->col});
            continue;
        }
        const JST::fPOINT best = PosOf(it->second.piece);
        if (d < (best.x - mid.x) * (best.x - mid.x) + (best.y - mid.y) * (best.y - mid.y))
            it->second = KEY_STOP{p, mid, p->row * cols + p->col};
    }
    for (const auto& g : groupStops) stops.push_back(g.second);
    return stops;
}

// Keys while nothing is in the hand: Tab walks, Escape lets go, R turns,
// Enter takes.
int PUZZLE_PIECES_SYSTEM::KeysOnBoard(int mx, int my) {
    if (Pressed(ctx.input, ZEM::VK::TAB)) {
        const float rowHeight = allPieces.empty() ? 1.0f : static_cast<float>(allPieces[0]->cell.y);
        const std::vector<KEY_STOP> stops = KeyStops();
        const bool back = ctx.input.IsKeyDown(ZEM::VK::SHIFT);
        if (!keys.Placed() && !view.BoardFitsScreen()) {
            // From the first row wholly on the screen (its last, going back).
            const ViewRect seen = view.VisibleRect();
            keys.StartFrom(back ? JST::fPOINT(seen.right, seen.bottom - rowHeight)
                                : JST::fPOINT(seen.left, seen.top + rowHeight));
        }
        if (const KEY_STOP* s = keys.Step(stops, back, rowHeight)) {
            // The view follows the highlight onto a part of the board not shown.
            const float margin = static_cast<float>(allPieces[0]->cell.y) * view.Zoom() / 2;
            if (!view.Shows(s->centre, margin)) view.CenterOn(s->centre);
            // For tests that play by keys: what Tab reached, and where it is on the screen.
            const JST::iPOINT at = ScreenPoint(s->centre);
            const auto index = std::find(allPieces.begin(), allPieces.end(), s->piece) - allPieces.begin();
            ZEM::TestLog("keyboard-highlight", "index=%d at=%d,%d", static_cast<int>(index), at.x, at.y);
        }
        return kNothing;
    }
    PUZZLE_PIECES* p = keys.Highlighted();
    if (!p) return kNothing;
    if (Pressed(ctx.input, ZEM::VK::ESCAPE)) {
        keys.Clear();
        return kNothing;
    }
    if (TurnKey(ctx.input)) {
        // About its own middle, so it stays where the player is looking;
        // where the pointer is does not matter.
        const JST::iPOINT c = ScreenPoint(StopOf(p).centre);
        int result = kNothing;
        TurnUnit(p, c.x, c.y, false, result);
        return result;
    }
    if (Pressed(ctx.input, ZEM::VK::RETURN)) return TakeByKeys(mx, my);
    return kNothing;
}

// Enter: the highlighted piece or group comes to the pointer, lifted as a
// press of the left button lifts it, and follows the pointer from there.
int PUZZLE_PIECES_SYSTEM::TakeByKeys(int mx, int my) {
    PUZZLE_PIECES* p = keys.Highlighted();
    if (!KeyReachable(p)) {
        keys.Lose();
        return kNothing;
    }
    if (profile && profile->showHelp && helpPageClosed) pocketHelpDue = true;
    const JST::fPOINT from = PosOf(p);
    const KEY_STOP s = StopOf(p);
    pressInPocket = MouseInPocket();
    selecting = false;
    const JST::fPOINT at = view.ToBoard(JST::fPOINT(static_cast<float>(mx), static_cast<float>(my)));
    MovePiece(p, at.x - s.centre.x, at.y - s.centre.y);
    const int result = TakePiece(p);
    SetHeld(IndexOf(p) + 1);
    dragOrigin = JST::iPOINT(mx, my);
    dragBoard = at;
    keys.Take(from);
    return result;
}

// While Enter carries a piece the pointer moves it; Enter or a click puts it
// down as a mouse drop does, Escape puts it back where it was taken from.
int PUZZLE_PIECES_SYSTEM::CarryByKeys(int mx, int my) {
    if (!heldPiece) {
        keys.Drop();
        return kNothing;
    }
    int result = kNothing;
    if (TurnKey(ctx.input) || ctx.input.Rkm() == 1) {
        if (TurnUnit(heldPiece, mx, my, MouseInPocket(), result)) return result;
    }
    const bool escape = Pressed(ctx.input, ZEM::VK::ESCAPE);
    if (escape) {
        // Taken over the open pocket, it is the pocket's now: it drops there.
        const JST::fPOINT from = keys.TakenFrom(), now = PosOf(heldPiece);
        if (!heldPiece->inPocket) MovePiece(heldPiece, from.x - now.x, from.y - now.y);
    } else {
        DragHeld(mx, my);
    }
    if (escape || Pressed(ctx.input, ZEM::VK::RETURN) || ctx.input.Lkm() == 1) {
        keys.Drop();
        const int dropped = Release();
        return dropped != kNothing ? dropped : result;
    }
    return result;
}

// Every frame: the highlighted unit glows and the highlight keeps up with it.
void PUZZLE_PIECES_SYSTEM::ShowHighlight() {
    PUZZLE_PIECES* p = keys.Highlighted();
    if (!p) return;
    if (!keys.Carrying() && !KeyReachable(p)) {
        keys.Lose();
        return;
    }
    keys.Follow(StopOf(p));
    if (p->group != 0)
        GlowNstr(p->group);
    else
        p->glow = true;
}

// A frame round the highlighted unit, bright with a dark rim so it shows on
// any picture. A carried one needs none: it is in the hand.
void PUZZLE_PIECES_SYSTEM::RenderHighlight() {
    const PUZZLE_PIECES* h = keys.Highlighted();
    if (!h || keys.Carrying()) return;
    float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
    for (const PUZZLE_PIECES* p : allPieces) {
        if (p != h && (h->group == 0 || p->group != h->group)) continue;
        const JST::fPOINT c = PosOf(p);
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
