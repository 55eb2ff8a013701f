// Keyboard play on the board: the highlight, taking and dropping by Enter,
// turning by R or the menu key. Every move goes the mouse's way, so joins,
// scores and sounds are the same whichever hand played.
#include <algorithm>

#include "app/ST_INPUT.h"
#include "app/TestLog.h"
#include "app/VirtualKeys.h"
#include "puzzle/BoardInput.h"

namespace GAME {

namespace {

bool Pressed(const ZEM::ST_INPUT& in, int vk) { return in.Key(vk) == 1; }

bool TurnKey(const ZEM::ST_INPUT& in) { return Pressed(in, 'R') || Pressed(in, ZEM::VK::APPS); }

} // namespace

// Keys while nothing is in the hand: Tab walks, Escape lets go, R turns,
// Enter takes.
int BoardInput::KeysOnBoard(int mx, int my) {
    if (Pressed(in, ZEM::VK::TAB)) {
        const float rowHeight = model.allPieces.empty() ? 1.0f : static_cast<float>(model.allPieces[0]->cell.y);
        const std::vector<KEY_STOP> stops = model.KeyStops();
        const bool back = in.IsKeyDown(ZEM::VK::SHIFT);
        if (!keys.Placed() && !view.BoardFitsScreen()) {
            // From the first row wholly on the screen (its last, going back).
            const ViewRect seen = view.VisibleRect();
            keys.StartFrom(back ? JST::fPOINT(seen.right, seen.bottom - rowHeight)
                                : JST::fPOINT(seen.left, seen.top + rowHeight));
        }
        if (const KEY_STOP* s = keys.Step(stops, back, rowHeight)) {
            // The view follows the highlight onto a part of the board not shown.
            const float margin = static_cast<float>(model.allPieces[0]->cell.y) * view.Zoom() / 2;
            if (!view.Shows(s->centre, margin)) view.CenterOn(s->centre);
            // For tests that play by keys: what Tab reached, and where it is on the screen.
            const JST::iPOINT at = host.ScreenPoint(s->centre);
            const auto index =
                std::find(model.allPieces.begin(), model.allPieces.end(), s->piece) - model.allPieces.begin();
            ZEM::TestLog("keyboard-highlight", "index=%d at=%d,%d", static_cast<int>(index), at.x, at.y);
        }
        return kNothing;
    }
    PUZZLE_PIECES* p = keys.Highlighted();
    if (!p) return kNothing;
    if (Pressed(in, ZEM::VK::ESCAPE)) {
        keys.Clear();
        return kNothing;
    }
    if (TurnKey(in)) {
        // About its own middle, so it stays where the player is looking;
        // where the pointer is does not matter.
        const JST::iPOINT c = host.ScreenPoint(model.StopOf(p).centre);
        int result = kNothing;
        TurnUnit(p, c.x, c.y, false, result);
        return result;
    }
    if (Pressed(in, ZEM::VK::RETURN)) return TakeByKeys(mx, my);
    return kNothing;
}

// Enter: the highlighted piece or group comes to the pointer, lifted as a
// press of the left button lifts it, and follows the pointer from there.
int BoardInput::TakeByKeys(int mx, int my) {
    PUZZLE_PIECES* p = keys.Highlighted();
    if (!model.KeyReachable(p)) {
        keys.Lose();
        return kNothing;
    }
    if (model.profile && model.profile->showHelp && helpPageClosed) pocketHelpDue = true;
    const JST::fPOINT from = p->place;
    const KEY_STOP s = model.StopOf(p);
    pressInPocket = host.MouseInPocket();
    selecting = false;
    const JST::fPOINT at = PointerOnBoard(mx, my);
    model.MovePiece(p, at.x - s.centre.x, at.y - s.centre.y);
    const int result = TakePiece(p);
    model.SetHeld(model.IndexOf(p) + 1);
    dragOrigin = JST::iPOINT(mx, my);
    dragBoard = at;
    keys.Take(from);
    return result;
}

// While Enter carries a piece the pointer moves it; Enter or a click puts it
// down as a mouse drop does, Escape puts it back where it was taken from.
int BoardInput::CarryByKeys(int mx, int my) {
    PUZZLE_PIECES* held = model.HeldPiece();
    if (!held) {
        keys.Drop();
        return kNothing;
    }
    int result = kNothing;
    if (TurnKey(in) || in.Rkm() == 1) {
        if (TurnUnit(held, mx, my, host.MouseInPocket(), result)) return result;
    }
    const bool escape = Pressed(in, ZEM::VK::ESCAPE);
    if (escape) {
        // Taken over the open pocket, it is the pocket's now: it drops there.
        const JST::fPOINT from = keys.TakenFrom(), now = held->place;
        if (!held->inPocket) model.MovePiece(held, from.x - now.x, from.y - now.y);
    } else {
        DragHeld(mx, my);
    }
    if (escape || Pressed(in, ZEM::VK::RETURN) || in.Lkm() == 1) {
        keys.Drop();
        const int dropped = Release();
        return dropped != kNothing ? dropped : result;
    }
    return result;
}

// Every frame: the highlighted unit glows and the highlight keeps up with it.
void BoardInput::ShowHighlight() {
    PUZZLE_PIECES* p = keys.Highlighted();
    if (!p) return;
    if (!keys.Carrying() && !model.KeyReachable(p)) {
        keys.Lose();
        return;
    }
    keys.Follow(model.StopOf(p));
    if (p->group != 0)
        model.GlowNstr(p->group);
    else
        p->glow = true;
}

} // namespace GAME
