// The board's join on the model: where pieces lie, how they move, the three
// tests of a join, the pull into line, the group it makes, its counters and
// its points.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "puzzle/BoardModel.h"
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

// A sum of points as an int, stopped at the most one puzzle can hold.
int32_t Saturated(double v) {
    const double most = SAVED_PUZZLE::kMaxScore;
    return static_cast<int32_t>(std::isnan(v) || v < 0.0 ? 0.0 : (v > most ? most : v));
}

} // namespace

// ---- Places and moves ------------------------------------------------------

// Places in the pocket are screen pixels of the open pocket.
JST::fPOINT BoardModel::BoardPosition(const PUZZLE_PIECES* p) const {
    float x = 0.0f, y = 0.0f;
    p->GetPos(&x, &y);
    return p->inPocket ? Camera().ToBoard(JST::fPOINT(x, y)) : JST::fPOINT(x, y);
}

JST::iPOINT BoardModel::BoardPlace(const PUZZLE_PIECES* p) const {
    if (!p->inPocket || Camera().IsIdentity()) return JST::iPOINT(p->GetPosX(), p->GetPosY());
    return RoundPoint(BoardPosition(p));
}

void BoardModel::SetInPocket(PUZZLE_PIECES* p, bool on) {
    if (p->inPocket == on) return;
    p->inPocket = on;
    const BoardView& view = Camera();
    if (view.IsIdentity()) return;
    const float z = view.Zoom();
    const JST::fPOINT o = view.Offset();
    if (on)
        p->Remap(z, o.x, o.y);
    else
        p->Remap(1.0f / z, -o.x / z, -o.y / z);
}

JST::iPOINT BoardModel::RoundPoint(JST::fPOINT p) {
    return JST::iPOINT(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

float BoardModel::SnapTolerance() const { return Camera().ToBoardLength(snapScreenPixels); }

void BoardModel::PieceMove(int index, float dx, float dy) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return;
    MovePiece(pieces[static_cast<size_t>(index)], dx, dy);
}

void BoardModel::MovePiece(PUZZLE_PIECES* p, float dx, float dy) {
    if (p->selected)
        MoveVstr(dx, dy);
    else if (p->group != 0)
        MoveStr(p->group, dx, dy);
    else
        p->Move(dx, dy);
}

void BoardModel::MoveStr(int group, float dx, float dy) {
    if (group == 0) return;
    // The complete border stays where it is.
    if (BorderComplete() && group == BorderGroup() && !borderMoveAllowed) return;
    for (PUZZLE_PIECES* p : pieces)
        if (p->group == group) p->Move(dx, dy);
}

void BoardModel::MoveStr(int group, int dx, int dy) {
    MoveStr(group, static_cast<float>(dx), static_cast<float>(dy));
}

void BoardModel::MoveVstr(float dx, float dy) {
    for (PUZZLE_PIECES* p : pieces) {
        if (!p->selected || TakenByBorder(p)) continue;
        float mx = dx, my = dy;
        // A loose piece at rest stops half a cell inside the board.
        if (p->group == 0 && p->liftDirection == 0 && p->turn == 0.0f) {
            float x = 0.0f, y = 0.0f;
            p->GetPos(&x, &y);
            const int half = p->cell.x / 2;
            if ((dx > 0.0f && x + dx > board.right - half) || (dx < 0.0f && x + dx < board.left + half)) mx = 0.0f;
            if ((dy > 0.0f && y + dy > board.bottom - half) || (dy < 0.0f && y + dy < board.top + half)) my = 0.0f;
        }
        p->Move(mx, my);
    }
}

void BoardModel::VKoffNSTR(int group) {
    for (PUZZLE_PIECES* p : pieces)
        if (p->group == group) SetInPocket(p, false);
}

// ---- The three tests of a join -------------------------------------------

bool BoardModel::RadiusTest(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const {
    const JST::iPOINT pa = BoardPlace(a), pb = BoardPlace(b);
    const double d = std::floor(Distance(pb.x - pa.x, pb.y - pa.y));
    const double tolerance = SnapTolerance();
    return std::fabs(d - b->cell.y) <= tolerance || std::fabs(d - b->cell.x) <= tolerance;
}

// The arrangement on the screen must match the grid's for their common turn.
bool BoardModel::GlueTest(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const {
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

bool BoardModel::Banzai(int index) {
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
void BoardModel::GlueTwo(PUZZLE_PIECES* a, const PUZZLE_PIECES* b) {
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

void BoardModel::Campai(PUZZLE_PIECES* a, PUZZLE_PIECES* b) {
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

void BoardModel::GlueNstr(int index) {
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

void BoardModel::HelpOff() {
    hintActive = false;
    for (PUZZLE_PIECES* p : allPieces) p->hint = false;
}

// ---- Counting --------------------------------------------------------------

int BoardModel::CalculateRegistr(PUZZLE_PIECES* a, PUZZLE_PIECES* b) {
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

// The score step of a join (after the counters are updated); returns its points.
int BoardModel::ScoreJoin() {
    const float t = sinceJoin;
    // Sums stop at the most a puzzle can hold: a resumed score near the end
    // of the integer, or a join a moment after the last, never wraps round.
    const double k = t > 0.0f ? 2.0 / static_cast<double>(t) : 2.0;
    speedSum = Saturated(static_cast<double>(speedSum) + k);
    const int gain = Saturated(static_cast<double>(mergedSize) * k + 12.0);
    points = Saturated(static_cast<double>(points) + gain);
    if (unitsLeft < 2) {
        points = Saturated(static_cast<double>(points) + static_cast<double>(cols) * rows);
        if (!assembled) {
            assembled = true;
            events.Report(BoardEvent::Assembled);
        }
    }
    events.Report(BoardEvent::ScoreChanged);
    sinceJoin = 0.0f;
    return gain;
}

} // namespace GAME
