// The board's input: picking, dragging, turning, selecting and dropping pieces.
#include <cstdio>
#include <cstdlib>

#include "config/Config.h"
#include "puzzle/GAMETOOLS.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "app/TestLog.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::WhoIn(int x, int y) {
    // Over the open pocket only what lies in it can be reached: pieces on
    // the board under the panel are hidden by it.
    const bool overOpenPocket = PocketOpen() && MouseInPocket();
    // Pieces in the pocket lie in screen pixels, the rest on the board.
    const JST::iPOINT onBoard = PointOnBoard(x, y);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PUZZLE_PIECES* p = pieces[i];
        if (borderOnly && !p->border && p->group == 0) continue;
        if (p->inPocket && !PocketOpen()) continue;
        if (overOpenPocket && !p->inPocket) continue;
        const JST::iPOINT at = p->inPocket ? JST::iPOINT(x, y) : onBoard;
        if (GAMETOOLS::InsideObj(p->outline, p->GetPosX(), p->GetPosY(), at.x, at.y)) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool PUZZLE_PIECES_SYSTEM::IsHintPiece(const PUZZLE_PIECES* p) const {
    return (p->col == hintA.x && p->row == hintA.y) || (p->col == hintB.x && p->row == hintB.y);
}

void PUZZLE_PIECES_SYSTEM::ToTop(PUZZLE_PIECES* p) {
    const int i = IndexOf(p);
    if (i < 0) return;
    pieces.erase(pieces.begin() + i);
    pieces.push_front(p);
}

int PUZZLE_PIECES_SYSTEM::PlayerActivity(float dt) {
    FollowHeld();
    const int mx = ctx.input.GetMouseX(), my = ctx.input.GetMouseY();
    if (pocketHelpDue && held == 0) {
        pocketHelpDue = false;
        return kSecondHelpPage;
    }
    ShowHighlight();
    // A press on the miniature and its drag move the view, nothing else.
    if (OverviewInput()) return kNothing;
    // While Enter carries a piece, the pointer only moves it.
    if (keys.Carrying()) return CarryByKeys(mx, my);

    // The small picture window takes the mouse while it is over it.
    if (flyFrameShown && held == 0 && !selecting && !MouseInPocket()) {
        const int r = UpdateFlyFrame(dt);
        if (r == 5) return kFlyFrameOff;
        if (r != 0) return kNothing;
    }

    // Right button: a quarter-turn about the cursor. A release of the left
    // button in the same frame is still seen below.
    if (ctx.input.Rkm() == 1 && !selecting && !pressesBlocked) {
        int result = kNothing;
        if (TurnUnderCursor(mx, my, result)) return result;
    }

    const int left = ctx.input.Lkm();
    if (left == 1 && pressesBlocked) {
        // Not a press on the board: nothing is taken and no selection starts.
        selecting = false;
        SetHeld(0);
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
bool PUZZLE_PIECES_SYSTEM::TurnUnderCursor(int mx, int my, int& result) {
    if (magnifierOn) {
        MagnifierOff();
        SetHeld(0);
        result = kMagnifierOff;
        return true;
    }
    const bool picked = held == 0;
    if (rotationAllowed && picked) SetHeld(WhoIn(mx, my));
    if (rotationAllowed && held == 0) {
        if (hintActive) {
            HelpOff();
            result = kHintOff;
            return true;
        }
        return false;
    }
    PUZZLE_PIECES* p = held ? pieces[static_cast<size_t>(held - 1)] : nullptr;
    const bool ends = TurnUnit(p, mx, my, MouseInPocket(), result);
    if (picked) SetHeld(0);
    return ends;
}

bool PUZZLE_PIECES_SYSTEM::TurnUnit(PUZZLE_PIECES* p, int mx, int my, bool overPocket, int& result) {
    if (!rotationAllowed || !p) {
        ctx.assets.eElRotationWrong->Render(0);
        return false;
    }
    bool turned = false;
    if (p->inPocket && !PocketOpen()) {
        ctx.assets.eElRotationWrong->Render(0);
    } else if (p->selected && !SelectionTurnable()) {
        ctx.assets.eElRotationWrong->Render(0);
    } else if (p->selected) {
        ctx.assets.eElRotation->Render(0);
        for (PUZZLE_PIECES* q : pieces)
            if (q->selected && q->turn == 0.0f) {
                const JST::fPOINT c = PivotFor(q, mx, my);
                q->ChangeRot(c.x, c.y);
            }
        turned = true;
    } else if (p->group == 0) {
        if (!p->inPocket && overPocket) {
            ctx.assets.eElRotationWrong->Render(0);
        } else {
            if (p->turn == 0.0f) {
                ctx.assets.eElRotation->Render(0);
                const JST::fPOINT c = PivotFor(p, mx, my);
                p->ChangeRot(c.x, c.y);
            }
            turned = true;
        }
    } else if (TakenByBorder(p) || !GroupTurnable(p->group)) {
        // A group with a piece fixed in its place turns whole or not at all.
        ctx.assets.eElRotationWrong->Render(0);
    } else {
        ctx.assets.eElRotation->Render(0);
        const JST::iPOINT c = PointOnBoard(mx, my);
        RotStr(p->group, c.x, c.y);
        turned = true;
    }
    if (turned && hintActive && !IsHintPiece(p)) {
        HelpOff();
        result = kHintOff;
        return true;
    }
    return false;
}

// Left button pressed: take a piece, or start a selection rectangle.
int PUZZLE_PIECES_SYSTEM::PressOnBoard(int mx, int my) {
    selecting = false;
    if (magnifierOn) {
        MagnifierOff();
        return kMagnifierOff;
    }
    pressInPocket = MouseInPocket();
    dragOrigin = JST::iPOINT(mx, my);
    dragBoard = view.ToBoard(JST::fPOINT(static_cast<float>(mx), static_cast<float>(my)));
    SetHeld(WhoIn(mx, my));
    if (held == 0) {
        if (!(PocketOpen() && pressInPocket)) SelectionStart();
        return kNothing;
    }
    // The first piece a new player takes brings the pocket's help once
    // it is let go.
    if (profile && profile->showHelp && helpPageClosed) pocketHelpDue = true;
    PUZZLE_PIECES* p = pieces[static_cast<size_t>(held - 1)];
    if ((p->inPocket && !PocketOpen()) || p->locked || (!p->inPocket && pressInPocket) || TakenByBorder(p)) {
        SetHeld(0);
        SelectionStart();
        return kNothing;
    }
    const int result = TakePiece(p);
    // The taken piece is on top now.
    SetHeld(WhoIn(mx, my));
    return result;
}

int PUZZLE_PIECES_SYSTEM::TakePiece(PUZZLE_PIECES* p) {
    int result = kNothing;
    if (p->selected) {
        SwapVstr();
        ctx.assets.eElPickUp->Render(0);
        if (PocketOpen()) VK(true);
    } else if (p->group != 0) {
        GlowNstr(p->group);
        SwapStrDown(p->group, IndexOf(p), true);
        ctx.assets.eElPickUp->Render(0);
    } else {
        ToTop(p);
        p->liftDirection = 1;
        p->glow = true;
        if (PocketOpen()) SetInPocket(p, true);
        ctx.assets.eElPickUp->Render(0);
        if (hintActive && !IsHintPiece(p)) {
            HelpOff();
            result = kHintOff;
        }
        ResetAllocation();
    }
    return result;
}

// Hovering: highlight what the cursor is over.
int PUZZLE_PIECES_SYSTEM::Hover(int mx, int my) {
    if (magnifierOn) return kNothing;
    pressInPocket = MouseInPocket();
    const int under = WhoIn(mx, my);
    if (under) {
        PUZZLE_PIECES* p = pieces[static_cast<size_t>(under - 1)];
        const bool visible = !(p->inPocket && !PocketOpen());
        if (visible && (!pressInPocket || p->inPocket)) {
            if (p->group != 0) {
                if (!TakenByBorder(p) && p->group != flashGroup) GlowNstr(p->group);
            } else if (!pressInPocket || !PocketSliding()) {
                p->glow = true;
            }
        }
    }
    SetHeld(0);
    return kNothing;
}

// Held: drag the piece in the hand, or stretch the selection rectangle.
int PUZZLE_PIECES_SYSTEM::DragHeld(int mx, int my) {
    if (held) {
        PUZZLE_PIECES* p = pieces[static_cast<size_t>(held - 1)];
        if (p->group != 0)
            GlowNstr(p->group);
        else
            p->glow = true;
        // On the board the piece keeps the board point it was taken by under
        // the pointer, whatever the zoom and however the view moves.
        const JST::fPOINT now = view.ToBoard(JST::fPOINT(static_cast<float>(mx), static_cast<float>(my)));
        if (p->inPocket)
            PieceMove(held - 1, static_cast<float>(mx - dragOrigin.x), static_cast<float>(my - dragOrigin.y));
        else
            PieceMove(held - 1, now.x - dragBoard.x, now.y - dragBoard.y);
        dragOrigin = JST::iPOINT(mx, my);
        dragBoard = now;
    } else if (selecting) {
        selectionCorner = JST::iPOINT(mx, my);
        selectionAnchor = ScreenPoint(selectionAnchorBoard);
        UpdateSelectionBox();
    }
    return kNothing;
}

// Released: drop what is in the hand.
int PUZZLE_PIECES_SYSTEM::Release() {
    if (selecting) {
        HideSelection();
        selecting = false;
        CheckCountAllocation();
        return kNothing;
    }
    if (!held) return kNothing;
    ctx.assets.eElPut->Render(0);
    HideSelection();
    PUZZLE_PIECES* p = pieces[static_cast<size_t>(held - 1)];
    const bool overPocket = MouseInPocket();
    bool fastPlaced = false;
    if (profile && profile->fastCollector && !overPocket) fastPlaced = TestFastCollector(held - 1);

    int result = kNothing;
    if (p->selected) {
        ChangeShadowVstr(-1);
        if (overPocket) {
            VK(true);
            HelpOff();
            ResetAllocation();
            SetHeld(0);
            return kHintOff;
        }
        VK(false);
    } else if (p->group != 0) {
        if (!TakenByBorder(p)) {
            justDropped = p->group;
            SwapStrDown(p->group, IndexOf(p), true);
            ChangeShadow(-1, p->group, false);
            GlueNstr(IndexOf(p));
            if (!pieces.empty()) GlowNstr(pieces.front()->group);
            if (fastPlaced) SwapDown(IndexOf(p));
        }
    } else {
        DropOnBoard(p, fastPlaced, result);
    }
    SetHeld(0);
    LogPieces();
    return result;
}

void PUZZLE_PIECES_SYSTEM::DropOnBoard(PUZZLE_PIECES* p, bool fastPlaced, int& result) {
    const bool fromPocket = p->inPocket;
    SetInPocket(p, false);
    p->liftDirection = -1;
    p->glow = true;
    bool joined = false;
    while (Banzai(IndexOf(p))) joined = true;
    if (joined) {
        HelpOff();
        result = kHintOff;
        return;
    }
    if (MouseInPocket()) {
        HelpOff();
        PutIntoPocket(p);
        ZEM::TestLog("piece-to-pocket", "cell=%d,%d", p->col, p->row);
        result = kHintOff;
        return;
    }
    if (fromPocket) ZEM::TestLog("piece-from-pocket", "cell=%d,%d", p->col, p->row);
    if (fastPlaced) SwapDown(IndexOf(p));
}

bool PUZZLE_PIECES_SYSTEM::SelectionTurnable() const {
    for (const PUZZLE_PIECES* p : pieces)
        if (p->selected && (p->locked || !GroupTurnable(p->group))) return false;
    return true;
}

void PUZZLE_PIECES_SYSTEM::RotStr(int group, int x, int y) {
    if (group == 0 || !GroupTurnable(group)) return;
    for (PUZZLE_PIECES* p : pieces)
        if (p->group == group && p->turn == 0.0f) p->ChangeRot(static_cast<float>(x), static_cast<float>(y));
}

void PUZZLE_PIECES_SYSTEM::HideSelection() {
    if (selectionBox) selectionBox->SetSizePix(0, 0);
    selectionAnchor = selectionCorner = JST::iPOINT(0, 0);
}

void PUZZLE_PIECES_SYSTEM::UpdateSelectionBox() {
    if (!selectionBox) return;
    if (selectionCorner.x == selectionAnchor.x || selectionCorner.y == selectionAnchor.y) return;
    const int x = GAMETOOLS::MinInt(selectionAnchor.x, selectionCorner.x);
    const int y = GAMETOOLS::MinInt(selectionAnchor.y, selectionCorner.y);
    selectionBox->SetPos(x, y);
    selectionBox->SetSizePix(std::abs(selectionCorner.x - selectionAnchor.x),
                             std::abs(selectionCorner.y - selectionAnchor.y));
}

void PUZZLE_PIECES_SYSTEM::SelectionStart() {
    HideSelection();
    ResetAllocation();
    SetHeld(0);
    selecting = true;
    const JST::iPOINT cursor(ctx.input.GetMouseX(), ctx.input.GetMouseY());
    selectionAnchor = selectionCorner = cursor;
    selectionAnchorBoard = view.ToBoard(JST::fPOINT(static_cast<float>(cursor.x), static_cast<float>(cursor.y)));
}

void PUZZLE_PIECES_SYSTEM::CheckTheSelection() {
    const bool overPocket = MouseInPocket();
    // On the board the rectangle is the board's part under it; in the pocket, the screen's.
    const JST::iPOINT a = RoundPoint(selectionAnchorBoard), c = PointOnBoard(selectionCorner.x, selectionCorner.y);
    size_t i = 0;
    while (i < pieces.size()) {
        PUZZLE_PIECES* p = pieces[i];
        const bool inFrame = p->inPocket ? p->PieceInFrame(selectionAnchor.x, selectionAnchor.y, selectionCorner.x,
                                                           selectionCorner.y)
                                         : p->PieceInFrame(a.x, a.y, c.x, c.y);
        const bool take = inFrame &&
                          !TakenByBorder(p) && !(p->inPocket && !PocketOpen()) && !p->locked &&
                          (overPocket ? p->inPocket : !p->inPocket);
        if (take && p->group != 0) {
            // A group is taken whole; the walk goes on after its run.
            i = static_cast<size_t>(VidelStr(static_cast<int>(i)));
            continue;
        }
        p->selected = take;
        ++i;
    }
}

int PUZZLE_PIECES_SYSTEM::VidelStr(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return index + 1;
    const int group = pieces[static_cast<size_t>(index)]->group;
    size_t i = 0;
    while (i < pieces.size() && pieces[i]->group != group) ++i;
    while (i < pieces.size() && pieces[i]->group == group) pieces[i++]->selected = true;
    return GAMETOOLS::MaxInt(static_cast<int>(i), index + 1);
}

void PUZZLE_PIECES_SYSTEM::ResetAllocation() {
    for (PUZZLE_PIECES* p : allPieces) p->selected = false;
}

void PUZZLE_PIECES_SYSTEM::CheckCountAllocation() {
    // A selection is kept only when it spans more than one unit.
    int units = 0, firstGroup = 0;
    for (const PUZZLE_PIECES* p : allPieces) {
        if (!p->selected) continue;
        if (p->group == 0) {
            ++units;
        } else if (firstGroup == 0) {
            firstGroup = p->group;
            ++units;
        } else if (p->group != firstGroup) {
            ++units;
        }
    }
    if (units <= 1) ResetAllocation();
}

} // namespace GAME
