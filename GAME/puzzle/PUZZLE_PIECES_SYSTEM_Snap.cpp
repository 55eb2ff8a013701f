// Snapping: fitting neighbours join into groups and a join is counted; the
// finished border moves into its place; fast assembly.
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

// Numbers the groups afresh from 1 in piece order; gives the highest number
// given.
int32_t RenumberGroups(const std::vector<PUZZLE_PIECES*>& all) {
    std::map<int32_t, int32_t> fresh;
    for (PUZZLE_PIECES* p : all) {
        if (p->group == 0) continue;
        auto it = fresh.emplace(p->group, static_cast<int32_t>(fresh.size()) + 1).first;
        p->group = it->second;
    }
    return static_cast<int32_t>(fresh.size());
}

} // namespace

// ---- The three tests of a join -------------------------------------------

bool PUZZLE_PIECES_SYSTEM::RadiusTest(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const {
    const JST::iPOINT pa = BoardPlace(a), pb = BoardPlace(b);
    const double d = std::floor(Distance(pb.x - pa.x, pb.y - pa.y));
    const double tolerance = SnapTolerance();
    return std::fabs(d - b->cell.y) <= tolerance || std::fabs(d - b->cell.x) <= tolerance;
}

// The arrangement on the screen must match the grid's for their common turn.
bool PUZZLE_PIECES_SYSTEM::GlueTest(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const {
    const JST::iPOINT pa = BoardPlace(a), pb = BoardPlace(b);
    const int ax = pa.x, ay = pa.y, bx = pb.x, by = pb.y;
    const float tolerance = SnapTolerance();
    const bool inColumn = std::abs(ax - bx) <= tolerance, inRow = std::abs(ay - by) <= tolerance;
    // For each turn: which grid neighbour lies below, left, above and right on the screen.
    struct Side {
        bool byRow;
        int step; // a's row (or column) = b's + step
    };
    static const Side kBelow[4] = {{true, 1}, {false, 1}, {true, -1}, {false, -1}};
    static const Side kLeft[4] = {{false, -1}, {true, 1}, {false, 1}, {true, -1}};
    const int r = ((a->rotation % 4) + 4) % 4;
    auto holds = [&](Side s, int sign) {
        return s.byRow ? a->row == b->row + sign * s.step : a->col == b->col + sign * s.step;
    };
    if (ay > by && inColumn && holds(kBelow[r], 1)) return true;  // a below b
    if (ax < bx && inRow && holds(kLeft[r], 1)) return true;      // a left of b
    if (ay < by && inColumn && holds(kBelow[r], -1)) return true; // a above b
    if (ax > bx && inRow && holds(kLeft[r], -1)) return true;     // a right of b
    return false;
}

// ---- Joining -------------------------------------------------------------

bool PUZZLE_PIECES_SYSTEM::Banzai(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return false;
    PUZZLE_PIECES* a = pieces[static_cast<size_t>(index)];
    // Joins reorder the pieces; walk the order as it was, bottom to top.
    const std::vector<PUZZLE_PIECES*> order(pieces.begin(), pieces.end());
    bool joined = false;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        PUZZLE_PIECES* b = *it;
        if (b == a) continue;
        if (RadiusTest(a, b) && TestTwo(a, b) && GlueTest(a, b)) {
            GlueTwo(a, b);
            Campai(a, b);
            joined = true;
        }
    }
    return joined;
}

// Moves a (with its selection or group) exactly beside b.
void PUZZLE_PIECES_SYSTEM::GlueTwo(PUZZLE_PIECES* a, const PUZZLE_PIECES* b) {
    if (!RadiusTest(a, b)) return;
    const JST::iPOINT cell = CellOnScreen(a);
    // b may lie in the pocket: where it is on the board counts.
    float ax = 0.0f, ay = 0.0f;
    a->GetPos(&ax, &ay);
    const JST::fPOINT pb = BoardPosition(b);
    const JST::iPOINT ib = BoardPlace(b);
    const float dx = pb.x - ax, dy = pb.y - ay;
    const float tolerance = SnapTolerance();
    if (std::abs(a->GetPosX() - ib.x) <= tolerance) {
        MovePiece(a, dx, a->GetPosY() > ib.y ? dy + cell.y : dy - cell.y);
    } else if (std::abs(ib.y - a->GetPosY()) <= tolerance) {
        MovePiece(a, a->GetPosX() > ib.x ? dx + cell.x : dx - cell.x, dy);
    }
}

void PUZZLE_PIECES_SYSTEM::Campai(PUZZLE_PIECES* a, PUZZLE_PIECES* b) {
    if (heldTime < 2.0f) ++quickJoins;
    const float sinceLast = sinceJoin;
    const bool wasAssembled = assembled;
    const int gain = CalculateRegistr(a, b);
    SetInPocket(a, false);
    SetInPocket(b, false);

    // Group numbers stay within what a save may hold, so a save of this
    // board always loads again.
    if (nextGroup >= SAVED_PUZZLE::kMaxGroup) nextGroup = RenumberGroups(allPieces);
    const int group = ++nextGroup;
    if (a->group != 0)
        SetNewStrTo(a->group, group);
    else
        a->group = group;
    if (b->group != 0)
        SetNewStrTo(b->group, group);
    else
        b->group = group;
    // A join with a piece in the pocket takes the whole group out of it.
    VKoffNSTR(group);

    // The new group jumps up and settles.
    a->lift = 0.0f;
    SwapStrDown(group, 0, true);
    ChangeShadow(1, group, true);
    ChangeShadow(-1, group, false);
    justDropped = group;
    HelpOff();
    events.Report(BoardEvent::Joined);
    BoardJoin join;
    join.a = a;
    join.b = b;
    join.group = group;
    join.gain = gain;
    join.sinceLast = sinceLast;
    join.assembled = assembled && !wasAssembled;
    ShowJoin(join);
}

void PUZZLE_PIECES_SYSTEM::GlueNstr(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return;
    PUZZLE_PIECES* p = pieces[static_cast<size_t>(index)];
    if (p->group == 0) {
        Banzai(IndexOf(p));
        return;
    }
    std::vector<PUZZLE_PIECES*> members;
    for (PUZZLE_PIECES* q : pieces)
        if (q->group == p->group) members.push_back(q);
    for (PUZZLE_PIECES* q : members) Banzai(IndexOf(q));
}

// ---- Counting --------------------------------------------------------------

int PUZZLE_PIECES_SYSTEM::CalculateRegistr(PUZZLE_PIECES* a, PUZZLE_PIECES* b) {
    const int borderGroup = BorderGroup();
    --unitsLeft;
    if (a->group == 0 && b->group == 0) {
        unitA = unitB = 1;
        if (a->border && b->border) --borderUnits;
    } else if (a->group != 0 && b->group == 0) {
        CheckRegistr(a->group, 0, b->border);
        unitB = 1;
    } else if (a->group == 0) {
        CheckRegistr(0, b->group, a->border);
        unitA = 1;
    } else {
        CheckRegistr(a->group, b->group, false);
    }
    mergedSize = unitA + unitB;

    if (BorderComplete()) {
        if (borderGroupSize == 0) {
            // The border is whole: the border-only view ends.
            events.Report(BoardEvent::BorderFinished);
            borderOnly = false;
            borderGroupSize = mergedSize;
        } else if (borderGroup != 0 && a->group == borderGroup) {
            borderGroupSize += unitB;
        } else if (borderGroup != 0 && b->group == borderGroup) {
            borderGroupSize += unitA;
        }
    }
    ++joins;
    return ScoreJoin();
}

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
    const int tx = static_cast<int>(first->cell.x / 2 + (Game->middleScreen.x - shownW / 2)) + p->col * first->cell.x;
    const int ty = static_cast<int>(first->cell.y / 2 + (Game->middleScreen.y - shownH / 2)) + p->row * first->cell.y;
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
