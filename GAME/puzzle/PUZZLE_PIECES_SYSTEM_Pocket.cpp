// The pocket, where pieces can be parked. It is not built yet: the board acts
// as if the cursor were never over it and it were always closed, so no piece
// ever enters it.
#include "PUZZLE_PIECES_SYSTEM.h"

namespace GAME {

// The pocket's slide and button: 1 after a click on its button, -2 while the
// button is pressed, else 0.
int PUZZLE_PIECES_SYSTEM::UpdatePocket() { return 0; }
bool PUZZLE_PIECES_SYSTEM::PocketOpen() const { return false; }
bool PUZZLE_PIECES_SYSTEM::PocketSliding() const { return false; }
bool PUZZLE_PIECES_SYSTEM::MouseInPocket() const { return false; }
// Where pieces in the pocket are drawn relative to their stored position.
JST::fPOINT PUZZLE_PIECES_SYSTEM::PocketOffset() const { return JST::fPOINT(0.0f, 0.0f); }
// Keeps a resting piece in the pocket away from the pocket's right and bottom edges.
void PUZZLE_PIECES_SYSTEM::KeepInPocket(PUZZLE_PIECES*, float) {}

// Selected loose pieces go into (on) or out of the pocket.
void PUZZLE_PIECES_SYSTEM::VK(bool on) {
    for (PUZZLE_PIECES* p : pieces)
        if (p->selected && p->group == 0) p->inPocket = on;
}

void PUZZLE_PIECES_SYSTEM::VKoffNSTR(int group) {
    for (PUZZLE_PIECES* p : pieces)
        if (p->group == group) p->inPocket = false;
}

void PUZZLE_PIECES_SYSTEM::PutIntoPocket(PUZZLE_PIECES* p) { p->inPocket = true; }

void PUZZLE_PIECES_SYSTEM::RenderPocket() {}
void PUZZLE_PIECES_SYSTEM::RenderPocketButton() {}

} // namespace GAME
