// The board's side of its input: what lies under the pointer, the selection
// box, the sounds of taking, dropping and turning.
#include "config/Config.h"
#include "puzzle/GAMETOOLS.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "platform/ST_A.h"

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

void PUZZLE_PIECES_SYSTEM::SelectionBox(int x, int y, int w, int h) {
    if (!selectionBox) return;
    if (w == 0 || h == 0) {
        selectionBox->SetSizePix(0, 0);
        return;
    }
    selectionBox->SetPos(x, y);
    selectionBox->SetSizePix(w, h);
}

void PUZZLE_PIECES_SYSTEM::Play(Sound s) {
    switch (s) {
    case Sound::PickUp:
        ctx.assets.eElPickUp->Render(0);
        break;
    case Sound::Put:
        ctx.assets.eElPut->Render(0);
        break;
    case Sound::Turn:
        ctx.assets.eElRotation->Render(0);
        break;
    case Sound::TurnRefused:
        ctx.assets.eElRotationWrong->Render(0);
        break;
    }
}

} // namespace GAME
