// The pointer on the board: picking, dragging, turning, selecting and
// dropping pieces; zooming and panning the view.
#include "puzzle/BoardInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/ST_INPUT.h"
#include "app/TestLog.h"
#include "app/VirtualKeys.h"

namespace GAME {

namespace {

// How far, in screen pixels, a right or middle press moves before it pans.
constexpr int kPanStart = 4;
// Arrows and WASD pan this many screen pixels a second.
constexpr float kKeyPanSpeed = 900.0f;
// One wheel notch or +/- zooms by this factor.
constexpr float kZoomStep = 1.25f;
// The main keyboard's = (+ with shift) and - keys.
constexpr int kPlusKey = 187, kMinusKey = 189;

} // namespace

BoardInput::BoardInput(BoardModel& model, BoardView& view, ZEM::ST_INPUT& in, BoardInputHost& host)
    : model(model), view(view), in(in), host(host) {}

JST::fPOINT BoardInput::PointerOnBoard(int mx, int my) const {
    return view.ToBoard(JST::fPOINT(static_cast<float>(mx), static_cast<float>(my)));
}

JST::fPOINT BoardInput::PivotFor(const PUZZLE_PIECES* p, int mx, int my) const {
    const JST::fPOINT m(static_cast<float>(mx), static_cast<float>(my));
    return p->inPocket ? m : view.ToBoard(m);
}

int BoardInput::PlayerActivity(float dt) {
    model.FollowHeld();
    const int mx = in.GetMouseX(), my = in.GetMouseY();
    if (pocketHelpDue && model.held == 0) {
        pocketHelpDue = false;
        return kSecondHelpPage;
    }
    ShowHighlight();
    // A press on the miniature and its drag move the view, nothing else.
    if (model.held == 0 && !selecting && !keys.Carrying() &&
        host.OverviewTakes(JST::fPOINT(static_cast<float>(mx), static_cast<float>(my)), in.Lkm()))
        return kNothing;
    // While Enter carries a piece, the pointer only moves it.
    if (keys.Carrying()) return CarryByKeys(mx, my);

    // The small picture window takes the mouse while it is over it.
    if (model.held == 0 && !selecting && !host.MouseInPocket()) {
        const BoardInputHost::FrameTook r = host.FlyFrameInput(dt);
        if (r == BoardInputHost::FrameTook::Closed) return kFlyFrameOff;
        if (r != BoardInputHost::FrameTook::Nothing) return kNothing;
    }

    // Right button: a quarter-turn about the cursor. A release of the left
    // button in the same frame is still seen below.
    if (in.Rkm() == 1 && !selecting && !pressesBlocked) {
        int result = kNothing;
        if (TurnUnderCursor(mx, my, result)) return result;
    }

    const int left = in.Lkm();
    if (left == 1 && pressesBlocked) {
        // Not a press on the board: nothing is taken and no selection starts.
        selecting = false;
        model.SetHeld(0);
        return kNothing;
    }
    if (left == 1) return PressOnBoard(mx, my);
    if (left == 0) {
        Hover(mx, my);
        return KeysOnBoard(mx, my);
    }
    if (left >= 2) return DragHeld(mx, my);
    return Release();
}

// Turns what is under the cursor (or in the hand) a quarter; true when the
// frame's activity ends here with result.
bool BoardInput::TurnUnderCursor(int mx, int my, int& result) {
    if (host.MagnifierOn()) {
        host.MagnifierOff();
        model.SetHeld(0);
        result = kMagnifierOff;
        return true;
    }
    const bool picked = model.held == 0;
    if (model.rotationAllowed && picked) model.SetHeld(host.WhoIn(mx, my));
    if (model.rotationAllowed && model.held == 0) {
        if (model.hintActive) {
            model.HelpOff();
            result = kHintOff;
            return true;
        }
        return false;
    }
    PUZZLE_PIECES* p = model.held ? model.pieces[static_cast<size_t>(model.held - 1)] : nullptr;
    const bool ends = TurnUnit(p, mx, my, host.MouseInPocket(), result);
    if (picked) model.SetHeld(0);
    return ends;
}

bool BoardInput::TurnUnit(PUZZLE_PIECES* p, int mx, int my, bool overPocket, int& result) {
    if (!model.rotationAllowed || !p) {
        host.Play(BoardInputHost::Sound::TurnRefused);
        return false;
    }
    bool turned = false;
    if (p->inPocket && !host.PocketOpen()) {
        host.Play(BoardInputHost::Sound::TurnRefused);
    } else if (p->selected && !model.SelectionTurnable()) {
        host.Play(BoardInputHost::Sound::TurnRefused);
    } else if (p->selected) {
        host.Play(BoardInputHost::Sound::Turn);
        for (PUZZLE_PIECES* q : model.pieces)
            if (q->selected && q->turn == 0.0f) {
                const JST::fPOINT c = PivotFor(q, mx, my);
                q->ChangeRot(c.x, c.y);
            }
        turned = true;
    } else if (p->group == 0) {
        if (!p->inPocket && overPocket) {
            host.Play(BoardInputHost::Sound::TurnRefused);
        } else {
            if (p->turn == 0.0f) {
                host.Play(BoardInputHost::Sound::Turn);
                const JST::fPOINT c = PivotFor(p, mx, my);
                p->ChangeRot(c.x, c.y);
            }
            turned = true;
        }
    } else if (model.TakenByBorder(p) || !model.GroupTurnable(p->group)) {
        // A group with a piece fixed in its place turns whole or not at all.
        host.Play(BoardInputHost::Sound::TurnRefused);
    } else {
        host.Play(BoardInputHost::Sound::Turn);
        const JST::iPOINT c = host.PointOnBoard(mx, my);
        model.RotStr(p->group, c.x, c.y);
        turned = true;
    }
    if (turned && model.hintActive && !model.IsHintPiece(p)) {
        model.HelpOff();
        result = kHintOff;
        return true;
    }
    return false;
}

// Left button pressed: take a piece, or start a selection rectangle.
int BoardInput::PressOnBoard(int mx, int my) {
    selecting = false;
    if (host.MagnifierOn()) {
        host.MagnifierOff();
        return kMagnifierOff;
    }
    pressInPocket = host.MouseInPocket();
    dragOrigin = JST::iPOINT(mx, my);
    dragBoard = PointerOnBoard(mx, my);
    model.SetHeld(host.WhoIn(mx, my));
    if (model.held == 0) {
        if (!(host.PocketOpen() && pressInPocket)) SelectionStart();
        return kNothing;
    }
    // The first piece a new player takes brings the pocket's help once
    // it is let go.
    if (model.profile && model.profile->showHelp && helpPageClosed) pocketHelpDue = true;
    PUZZLE_PIECES* p = model.pieces[static_cast<size_t>(model.held - 1)];
    if ((p->inPocket && !host.PocketOpen()) || p->locked || (!p->inPocket && pressInPocket) ||
        model.TakenByBorder(p)) {
        model.SetHeld(0);
        SelectionStart();
        return kNothing;
    }
    const int result = TakePiece(p);
    // The taken piece is on top now.
    model.SetHeld(host.WhoIn(mx, my));
    return result;
}

int BoardInput::TakePiece(PUZZLE_PIECES* p) {
    int result = kNothing;
    if (p->selected) {
        model.SwapVstr();
        host.Play(BoardInputHost::Sound::PickUp);
        if (host.PocketOpen()) host.VK(true);
    } else if (p->group != 0) {
        model.GlowNstr(p->group);
        model.SwapStrDown(p->group, model.IndexOf(p), true);
        host.Play(BoardInputHost::Sound::PickUp);
    } else {
        model.ToTop(p);
        p->liftDirection = 1;
        p->glow = true;
        if (host.PocketOpen()) model.SetInPocket(p, true);
        host.Play(BoardInputHost::Sound::PickUp);
        if (model.hintActive && !model.IsHintPiece(p)) {
            model.HelpOff();
            result = kHintOff;
        }
        model.ResetAllocation();
    }
    return result;
}

// Hovering: highlight what the cursor is over.
int BoardInput::Hover(int mx, int my) {
    if (host.MagnifierOn()) return kNothing;
    pressInPocket = host.MouseInPocket();
    const int under = host.WhoIn(mx, my);
    if (under) {
        PUZZLE_PIECES* p = model.pieces[static_cast<size_t>(under - 1)];
        const bool visible = !(p->inPocket && !host.PocketOpen());
        if (visible && (!pressInPocket || p->inPocket)) {
            if (p->group != 0) {
                if (!model.TakenByBorder(p) && p->group != host.FlashGroup()) model.GlowNstr(p->group);
            } else if (!pressInPocket || !host.PocketSliding()) {
                p->glow = true;
            }
        }
    }
    model.SetHeld(0);
    return kNothing;
}

// Held: drag the piece in the hand, or stretch the selection rectangle.
int BoardInput::DragHeld(int mx, int my) {
    if (model.held) {
        PUZZLE_PIECES* p = model.pieces[static_cast<size_t>(model.held - 1)];
        if (p->group != 0)
            model.GlowNstr(p->group);
        else
            p->glow = true;
        // On the board the piece keeps the board point it was taken by under
        // the pointer, whatever the zoom and however the view moves.
        const JST::fPOINT now = PointerOnBoard(mx, my);
        if (p->inPocket)
            model.PieceMove(model.held - 1, static_cast<float>(mx - dragOrigin.x), static_cast<float>(my - dragOrigin.y));
        else
            model.PieceMove(model.held - 1, now.x - dragBoard.x, now.y - dragBoard.y);
        dragOrigin = JST::iPOINT(mx, my);
        dragBoard = now;
    } else if (selecting) {
        selectionCorner = JST::iPOINT(mx, my);
        selectionAnchor = host.ScreenPoint(selectionAnchorBoard);
        UpdateSelectionBox();
    }
    return kNothing;
}

// Released: drop what is in the hand.
int BoardInput::Release() {
    if (selecting) {
        HideSelection();
        selecting = false;
        model.CheckCountAllocation();
        return kNothing;
    }
    if (!model.held) return kNothing;
    host.Play(BoardInputHost::Sound::Put);
    HideSelection();
    PUZZLE_PIECES* p = model.pieces[static_cast<size_t>(model.held - 1)];
    const bool overPocket = host.MouseInPocket();
    bool fastPlaced = false;
    if (model.profile && model.profile->fastCollector && !overPocket) fastPlaced = host.TestFastCollector(model.held - 1);

    int result = kNothing;
    if (p->selected) {
        model.ChangeShadowVstr(-1);
        if (overPocket) {
            host.VK(true);
            model.HelpOff();
            model.ResetAllocation();
            model.SetHeld(0);
            return kHintOff;
        }
        host.VK(false);
    } else if (p->group != 0) {
        if (!model.TakenByBorder(p)) {
            model.justDropped = p->group;
            model.SwapStrDown(p->group, model.IndexOf(p), true);
            model.ChangeShadow(-1, p->group, false);
            model.GlueNstr(model.IndexOf(p));
            if (!model.pieces.empty()) model.GlowNstr(model.pieces.front()->group);
            if (fastPlaced) model.SwapDown(model.IndexOf(p));
        }
    } else {
        DropOnBoard(p, fastPlaced, result);
    }
    model.SetHeld(0);
    host.LogPieces();
    return result;
}

void BoardInput::DropOnBoard(PUZZLE_PIECES* p, bool fastPlaced, int& result) {
    const bool fromPocket = p->inPocket;
    model.SetInPocket(p, false);
    p->liftDirection = -1;
    p->glow = true;
    bool joined = false;
    while (model.Banzai(model.IndexOf(p))) joined = true;
    if (joined) {
        model.HelpOff();
        result = kHintOff;
        return;
    }
    if (host.MouseInPocket()) {
        model.HelpOff();
        host.PutIntoPocket(p);
        ZEM::TestLog("piece-to-pocket", "cell=%d,%d", p->col, p->row);
        result = kHintOff;
        return;
    }
    if (fromPocket) ZEM::TestLog("piece-from-pocket", "cell=%d,%d", p->col, p->row);
    if (fastPlaced) model.SwapDown(model.IndexOf(p));
}

// ---- The selection rectangle ---------------------------------------------------

void BoardInput::HideSelection() {
    host.SelectionBox(0, 0, 0, 0);
    selectionAnchor = selectionCorner = JST::iPOINT(0, 0);
}

void BoardInput::EndSelection() {
    selecting = false;
    HideSelection();
}

void BoardInput::UpdateSelectionBox() {
    if (selectionCorner.x == selectionAnchor.x || selectionCorner.y == selectionAnchor.y) return;
    host.SelectionBox(std::min(selectionAnchor.x, selectionCorner.x), std::min(selectionAnchor.y, selectionCorner.y),
                      std::abs(selectionCorner.x - selectionAnchor.x), std::abs(selectionCorner.y - selectionAnchor.y));
}

void BoardInput::SelectionStart() {
    HideSelection();
    model.ResetAllocation();
    model.SetHeld(0);
    selecting = true;
    const JST::iPOINT cursor(in.GetMouseX(), in.GetMouseY());
    selectionAnchor = selectionCorner = cursor;
    selectionAnchorBoard = PointerOnBoard(cursor.x, cursor.y);
}

void BoardInput::CheckTheSelection() {
    const bool overPocket = host.MouseInPocket();
    const bool pocketOpen = host.PocketOpen();
    // On the board the rectangle is the board's part under it; in the pocket, the screen's.
    const JST::iPOINT a = BoardModel::RoundPoint(selectionAnchorBoard);
    const JST::iPOINT c = host.PointOnBoard(selectionCorner.x, selectionCorner.y);
    size_t i = 0;
    while (i < model.pieces.size()) {
        PUZZLE_PIECES* p = model.pieces[i];
        const bool inFrame = p->inPocket ? p->PieceInFrame(selectionAnchor.x, selectionAnchor.y, selectionCorner.x,
                                                           selectionCorner.y)
                                         : p->PieceInFrame(a.x, a.y, c.x, c.y);
        const bool take = inFrame && !model.TakenByBorder(p) && !(p->inPocket && !pocketOpen) && !p->locked &&
                          (overPocket ? p->inPocket : !p->inPocket);
        if (take && p->group != 0) {
            // A group is taken whole; the walk goes on after its run.
            i = static_cast<size_t>(model.VidelStr(static_cast<int>(i)));
            continue;
        }
        p->selected = take;
        ++i;
    }
}

// ---- Zoom and pan ------------------------------------------------------------------

bool BoardInput::ViewInput(float dt) {
    view.Update(dt);
    const int mx = in.GetMouseX(), my = in.GetMouseY();
    const bool busy = model.held != 0 || selecting || host.MagnifierOn();
    const JST::iPOINT moved(mx - lastPointer.x, my - lastPointer.y);
    lastPointer = JST::iPOINT(mx, my);
    ZoomAndPanKeys(JST::fPOINT(static_cast<float>(mx), static_cast<float>(my)), dt);
    // Space held: the board follows the pointer.
    if (in.IsKeyDown(ZEM::VK::SPACE) && !busy) {
        view.Pan(static_cast<float>(moved.x), static_cast<float>(moved.y));
        return true;
    }
    return ButtonPan(mx, my, moved, busy);
}

void BoardInput::ZoomAndPanKeys(JST::fPOINT pointer, float dt) {
    // The wheel zooms about the pointer.
    if (const int steps = in.Wheel(); steps != 0 && !host.MagnifierOn())
        view.ZoomAround(pointer, std::pow(kZoomStep, static_cast<float>(steps)));

    // Keys: +/- zoom about the middle of the screen, Home fits, arrows and
    // WASD pan. Not while a text or dialog has the keys (the main screen
    // calls this only while the board has them).
    const ViewRect s = view.Screen();
    const JST::fPOINT middle((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    if (in.Key(ZEM::VK::ADD) == 1 || in.Key(kPlusKey) == 1) view.ZoomAround(middle, kZoomStep);
    if (in.Key(ZEM::VK::SUBTRACT) == 1 || in.Key(kMinusKey) == 1) view.ZoomAround(middle, 1.0f / kZoomStep);
    if (in.Key(ZEM::VK::HOME) == 1) view.Fit();
    // Letters with Ctrl held are commands (Ctrl+Q), not moves.
    const bool letters = !in.IsKeyDown(ZEM::VK::CONTROL);
    float kx = 0.0f, ky = 0.0f;
    if (in.IsKeyDown(ZEM::VK::LEFT) || (letters && in.IsKeyDown('A'))) kx += 1.0f;
    if (in.IsKeyDown(ZEM::VK::RIGHT) || (letters && in.IsKeyDown('D'))) kx -= 1.0f;
    if (in.IsKeyDown(ZEM::VK::UP) || (letters && in.IsKeyDown('W'))) ky += 1.0f;
    if (in.IsKeyDown(ZEM::VK::DOWN) || (letters && in.IsKeyDown('S'))) ky -= 1.0f;
    if (kx != 0.0f || ky != 0.0f) view.Pan(kx * kKeyPanSpeed * dt, ky * kKeyPanSpeed * dt);
}

// A right or middle press on empty board pans once it moves.
bool BoardInput::ButtonPan(int mx, int my, JST::iPOINT moved, bool busy) {
    const int right = in.Rkm(), middleButton = in.Mkm();
    if (panButton == 0 && !busy && !pressesBlocked && !host.MouseInPocket()) {
        if ((right == 1 || middleButton == 1) && host.WhoIn(mx, my) == 0) {
            panButton = right == 1 ? 2 : 3;
            panFrom = JST::iPOINT(mx, my);
            panning = false;
        }
    }
    if (panButton == 0) return false;
    const int state = panButton == 2 ? right : middleButton;
    if (state <= 0) {
        panButton = 0;
        const bool was = panning;
        panning = false;
        return was; // a release that ends a pan does nothing else
    }
    if (!panning && (std::abs(mx - panFrom.x) > kPanStart || std::abs(my - panFrom.y) > kPanStart)) {
        panning = true;
        view.Pan(static_cast<float>(mx - panFrom.x), static_cast<float>(my - panFrom.y));
    } else if (panning) {
        view.Pan(static_cast<float>(moved.x), static_cast<float>(moved.y));
    }
    return panning;
}

} // namespace GAME
