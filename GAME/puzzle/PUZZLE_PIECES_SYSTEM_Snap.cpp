// Around the join (which the model makes): the counters set afresh, the
// finished border moved into its place, fast assembly.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace GAME {

namespace {

// Squared in a wide type: pieces far apart must not overflow.
double Distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

} // namespace

// ---- Counting --------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::ResetRegistr() {
    unitsLeft = cols * rows;
    borderUnits = 2 * (cols + rows - 2);
    borderGroupSize = mergedSize = unitA = unitB = speedSum = quickJoins = 0;
    pocketUsed = sortUsed = false;
    if (state != kPlaying) {
        playTime = sinceJoin = 0.0f;
        hintsUsed = joins = points = 0;
        return;
    }
    // After a load: rebuild from the loaded groups.
    const int borderGroup = BorderGroup();
    for (size_t k = 0; k < allPieces.size(); ++k) {
        PUZZLE_PIECES* p = allPieces[k];
        if (k > 0 && borderGroup != 0 && p->group == borderGroup && p->border) --borderUnits;
        if (p->group != 0) SwapStrUp(p->group, true);
    }
    if (BorderComplete()) {
        borderGroupSize = 0;
        for (const PUZZLE_PIECES* p : allPieces)
            if (p->group == borderGroup) ++borderGroupSize;
    }
    unitsLeft -= joins;
    if (BorderComplete()) {
        SwapStrUp(borderGroup, true);
        borderWalk = -2;
    }
}

// ---- Fast assembly, the border in place ---------------------------------------

bool PUZZLE_PIECES_SYSTEM::TestFastCollector(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size()) || allPieces.empty() || !picture) return false;
    PUZZLE_PIECES* p = pieces[static_cast<size_t>(index)];
    if (p->rotation != 0) return false;
    const PUZZLE_PIECES* first = allPieces[0];
    const float shownW = picture->GetMyTexWidth(ZEM::JENUM::POT_TEXTURE) * picture->size.x;
    const float shownH = picture->GetMyTexHeight(ZEM::JENUM::POT_TEXTURE) * picture->size.y;
    // Where the piece lies in the picture shown centred on the screen.
    const int tx = static_cast<int>(first->cell.x / 2 + (ctx.app.middleScreen.x - shownW / 2)) + p->col * first->cell.x;
    const int ty = static_cast<int>(first->cell.y / 2 + (ctx.app.middleScreen.y - shownH / 2)) + p->row * first->cell.y;
    float x = 0.0f, y = 0.0f;
    p->GetPos(&x, &y);
    const double d = std::floor(Distance(tx - p->GetPosX(), ty - p->GetPosY()));
    if (d < p->cell.x / 3 || d < p->cell.y / 3) {
        MovePiece(p, tx - x, ty - y);
        DisablePieces(IndexOf(p));
        return true;
    }
    return false;
}

void PUZZLE_PIECES_SYSTEM::BorderToCenter() {
    SetFrame();
    if (allPieces.empty() || !picture) return;
    PUZZLE_PIECES* first = allPieces[0];
    const int group = first->group;
    if (group == 0) return;
    // Upright first, a quarter-turn at a time about the corner piece.
    if (first->rotation > 0 && first->turn == 0.0f) RotStr(group, first->GetPosX(), first->GetPosY());
    const float shownW = picture->GetMyTexWidth(ZEM::JENUM::POT_TEXTURE) * picture->size.x;
    const float shownH = picture->GetMyTexHeight(ZEM::JENUM::POT_TEXTURE) * picture->size.y;
    const int tx = static_cast<int>(first->cell.x / 2 + picture->position.x - shownW / 2);
    const int ty = static_cast<int>(first->cell.y / 2 + picture->position.y - shownH / 2);
    const int dx = tx - first->GetPosX(), dy = ty - first->GetPosY();
    if (dx == 0 && dy == 0) return;
    borderMoveAllowed = true;
    MoveStr(group, dx, dy);
    borderMoveAllowed = false;
}

} // namespace GAME
