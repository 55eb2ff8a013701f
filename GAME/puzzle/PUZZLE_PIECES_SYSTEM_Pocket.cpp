// The board's side of the pocket: which pieces are in it, where they are
// drawn while it slides, and where pieces dropped on its closed button land.
#include "app/Globals.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "puzzle/PUZZLE_POCKET.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::UpdatePocket(float dt) { return pocket ? pocket->Update(dt) : 0; }
bool PUZZLE_PIECES_SYSTEM::PocketOpen() const { return pocket && pocket->IsOpen(); }
bool PUZZLE_PIECES_SYSTEM::PocketSliding() const { return pocket && pocket->IsSliding(); }
bool PUZZLE_PIECES_SYSTEM::MouseInPocket() const { return pocket && pocket->MouseInPocket(); }

// Pieces in the pocket keep their place in the frame of the fully open
// pocket; they are drawn shifted by how far it still has to slide.
JST::fPOINT PUZZLE_PIECES_SYSTEM::PocketOffset() const {
    return pocket ? pocket->SlideOffset() : JST::fPOINT(0.0f, 0.0f);
}

// A resting piece in the pocket drifts away from the pocket's right and
// bottom edges (with its selection, like any move).
void PUZZLE_PIECES_SYSTEM::KeepInPocket(PUZZLE_PIECES* p, float dt) {
    if (!pocket || !p->inPocket) return;
    if (p->lift != 0.0f || p->liftDirection != 0 || p->velocity.x != 0 || p->velocity.y != 0) return;
    float x = 0.0f, y = 0.0f;
    p->GetPos(&x, &y);
    const float step = 1000.0f * dt;
    float dx = 0.0f, dy = 0.0f;
    if (x > pocket->size.x - p->cell.x / 1.2f) dx = -step;
    if (y > pocket->size.y - p->cell.y / 1.2f) dy = -step;
    if (dx != 0.0f || dy != 0.0f) MovePiece(p, dx, dy);
}

// A random place inside the pocket for a piece dropped on its closed button.
void PUZZLE_PIECES_SYSTEM::PlaceInClosedPocket(PUZZLE_PIECES* p) {
    if (!pocket || allPieces.empty()) return;
    const auto rand = [this](int lo, int hi) { return ctx.app.Rand(lo, hi); };
    const JST::iPOINT at = ClosedPocketPlace(pocket->size, allPieces[0]->cell.x, rand);
    p->SetPos(at.x, at.y);
}

void PUZZLE_PIECES_SYSTEM::VK(bool on) {
    for (PUZZLE_PIECES* p : PocketTakes()) {
        SetInPocket(p, on);
        if (on && !PocketOpen()) PlaceInClosedPocket(p);
    }
}

void PUZZLE_PIECES_SYSTEM::PutIntoPocket(PUZZLE_PIECES* p) {
    SetInPocket(p, true);
    if (!PocketOpen()) PlaceInClosedPocket(p);
}

void PUZZLE_PIECES_SYSTEM::RenderPocket() {
    if (pocket) pocket->Render();
}

void PUZZLE_PIECES_SYSTEM::RenderPocketButton() {
    if (pocket) pocket->RenderButton();
}

} // namespace GAME
