// The board's rules on plain data: counters, the play order, groups held
// rigid, the result of a finished puzzle.
#include "puzzle/BoardModel.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "puzzle/PUZZLE_TROPHIES.h"

namespace GAME {

// Pieces are freed through allPieces alone, so any pointer still kept in pieces or heldPiece
// dangles once the model is gone.
BoardModel::~BoardModel() {
    for (PUZZLE_PIECES* p : allPieces) delete p;
}

// With no camera set, a default-constructed view is returned; it is static so the returned
// reference stays valid after the call.
const BoardView& BoardModel::Camera() const {
    static const BoardView kScreen;
    return camera ? *camera : kScreen;
}

// An odd rotation swaps width and height: a 40×30 cell at rotation 1 or 3 gives 30×40, at rotation
// 0 or 2 it stays 40×30.
JST::iPOINT BoardModel::CellOnScreen(const PUZZLE_PIECES* p) {
    return (p->rotation % 2) ? JST::iPOINT(p->cell.y, p->cell.x) : p->cell;
}

// A linear search of the play order, so the result changes whenever the order is rearranged; -1
// when the piece is not in it.
int BoardModel::IndexOf(const PUZZLE_PIECES* piece) const {
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == piece) return static_cast<int>(i);
    return -1;
}

// held is 1-based, with 0 meaning nothing held: SetHeld(3) holds pieces[2], and 0 or an index past
// the end clears heldPiece.
void BoardModel::SetHeld(int index) {
    held = index;
    heldPiece = index > 0 && index <= static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(index - 1)] : nullptr;
}

// Called after each reordering so held keeps naming the same piece; if that piece has left the
// play order, nothing is held.
void BoardModel::FollowHeld() {
    if (held <= 0 || !heldPiece) return;
    const int i = IndexOf(heldPiece);
    SetHeld(i >= 0 ? i + 1 : 0);
}

// 1 for neighbours in the same grid row, 2 for the same column, 0 when they cannot join: different
// rotation, already one group, or either not fully visible. Row 2 col 3 and row 2 col 4 give 1.
int BoardModel::TestTwo(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const {
    if (a->rotation != b->rotation) return 0;
    if (a->group != 0 && a->group == b->group) return 0;
    if (a->visibility != 1.0f || b->visibility != 1.0f) return 0;
    if (a->row == b->row && std::abs(a->col - b->col) == 1) return 1;
    if (a->col == b->col && std::abs(a->row - b->row) == 1) return 2;
    return 0;
}

// Group 0 marks loose pieces and is never renumbered, since that would put every loose piece into
// one group.
void BoardModel::SetNewStrTo(int oldGroup, int newGroup) {
    if (oldGroup == 0) return;
    for (PUZZLE_PIECES* p : allPieces)
        if (p->group == oldGroup) p->group = newGroup;
}

// Sizes are counted over the play order. borderUnits drops by one when two border groups meet
// without a border piece between them, or when a border piece reaches a border group. Sizes 5 and
// 1 give mergedSize 6.
void BoardModel::CheckRegistr(int groupA, int groupB, bool borderPiece) {
    int countA = 0, countB = 0;
    bool borderA = false, borderB = false;
    for (const PUZZLE_PIECES* p : pieces) {
        if (p->group == groupA) {
            ++countA;
            if (groupA != 0 && p->border) borderA = true;
        }
        if (p->group == groupB) {
            ++countB;
            if (groupB != 0 && p->border) borderB = true;
        }
    }
    unitA = countA;
    unitB = countB;
    if (borderA && borderB && !borderPiece) --borderUnits;
    if (borderPiece && (borderA || borderB)) --borderUnits;
    mergedSize = unitA + unitB;
}

// Puts the group at the front of the play order in its old relative order (pushed to the front
// from its last piece); with lift the pieces start rising, otherwise their lift is reset. The
// second argument is unused.
void BoardModel::SwapStrDown(int group, int, bool lift) {
    if (group == 0) return;
    std::vector<PUZZLE_PIECES*> run;
    std::deque<PUZZLE_PIECES*> rest;
    for (PUZZLE_PIECES* p : pieces) (p->group == group ? run.push_back(p) : rest.push_back(p));
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        PUZZLE_PIECES* p = *it;
        if (lift)
            p->liftDirection = 1;
        else
            p->lift = 0.0f;
        rest.push_front(p);
    }
    pieces.swap(rest);
    FollowHeld();
}

// Puts the group at the back, just before the places kept for the complete border: with 20 other
// pieces and a border of 8, it goes in at index 12. The border is kept last only while at least
// two units remain.
void BoardModel::SwapStrUp(int group, bool settle) {
    if (group == 0) return;
    std::vector<PUZZLE_PIECES*> run;
    std::deque<PUZZLE_PIECES*> rest;
    for (PUZZLE_PIECES* p : pieces) (p->group == group ? run.push_back(p) : rest.push_back(p));
    if (run.empty()) return;
    // The last places belong to the complete border until the puzzle is done.
    int at = static_cast<int>(rest.size());
    if (BorderComplete() && unitsLeft >= 2 && group != BorderGroup()) at -= borderGroupSize;
    if (at < 0) at = 0;
    for (PUZZLE_PIECES* p : run)
        if (settle) p->liftDirection = -1;
    rest.insert(rest.begin() + at, run.begin(), run.end());
    pieces.swap(rest);
    FollowHeld();
}

// Selected pieces go to the front in their old order and start rising.
void BoardModel::SwapVstr() {
    std::vector<PUZZLE_PIECES*> chosen;
    std::deque<PUZZLE_PIECES*> rest;
    for (PUZZLE_PIECES* p : pieces) (p->selected ? chosen.push_back(p) : rest.push_back(p));
    for (PUZZLE_PIECES* p : chosen) p->liftDirection = 1;
    rest.insert(rest.begin(), chosen.begin(), chosen.end());
    pieces.swap(rest);
    FollowHeld();
}

// Only a loose piece moves. The walk back stops at the last loose piece, so the piece lands after
// it: [L0, P, L2, G3, G4] with index 1 becomes [L0, L2, P, G3, G4].
void BoardModel::SwapDown(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return;
    PUZZLE_PIECES* p = pieces[static_cast<size_t>(index)];
    if (p->group != 0) return;
    // Below every loose piece, above the groups lying at the bottom.
    int target = static_cast<int>(pieces.size()) - 1;
    if (BorderComplete() && unitsLeft >= 2 && p->group != BorderGroup()) target -= borderGroupSize;
    if (target < 0) target = 0;
    while (target > 0 && pieces[static_cast<size_t>(target)]->group != 0) --target;
    pieces.erase(pieces.begin() + index);
    pieces.insert(pieces.begin() + target, p);
    p->liftDirection = -1;
    FollowHeld();
}

void BoardModel::GlowNstr(int group) {
    if (group == 0) return;
    for (PUZZLE_PIECES* p : pieces)
        if (p->group == group) p->glow = true;
}

// A negative direction lowers, anything else raises; immediate jumps lift straight to 0 or 1.
void BoardModel::ChangeShadow(int direction, int group, bool immediate) {
    for (PUZZLE_PIECES* p : pieces) {
        if (p->group != group) continue;
        p->liftDirection = direction >= 0 ? 1 : -1;
        if (immediate) p->lift = direction >= 0 ? 1.0f : 0.0f;
    }
}

// Unlike ChangeShadow, direction is stored as given.
void BoardModel::ChangeShadowVstr(int direction) {
    for (PUZZLE_PIECES* p : pieces)
        if (p->selected) p->liftDirection = direction;
}

// index is in play order; a loose piece is locked alone, a grouped one locks its whole group.
void BoardModel::DisablePieces(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return;
    PUZZLE_PIECES* p = pieces[static_cast<size_t>(index)];
    if (p->group == 0) {
        p->locked = true;
        return;
    }
    for (PUZZLE_PIECES* q : pieces)
        if (q->group == p->group) q->locked = true;
}

// number indexes allPieces, in grid order, not the play order.
void BoardModel::PieceMoveRot(int number, float dx, float dy) {
    if (number < 0 || number >= static_cast<int>(allPieces.size())) return;
    allPieces[static_cast<size_t>(number)]->Move(dx, dy);
}

// Moves a beside b by one cell of a's on-screen size. With w 40, a at x 100 and b at 55, dx is -45
// and a moves by -5 to 95, which is 55 plus 40.
void BoardModel::GlueTwoRot(int a, int b) {
    const int n = static_cast<int>(allPieces.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    const PUZZLE_PIECES* pa = allPieces[static_cast<size_t>(a)];
    const PUZZLE_PIECES* pb = allPieces[static_cast<size_t>(b)];
    const JST::iPOINT cell = CellOnScreen(pa);
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    pa->GetPos(&ax, &ay);
    pb->GetPos(&bx, &by);
    const float dx = bx - ax, dy = by - ay;
    const float w = static_cast<float>(cell.x), h = static_cast<float>(cell.y);
    if (std::fabs(ax - bx) >= h / 1.5f && std::fabs(ay - by) < w / 1.5f)
        PieceMoveRot(a, ax > bx ? dx + w : dx - w, dy);
    else if (std::fabs(ax - bx) < h / 1.5f)
        PieceMoveRot(a, dx, ay > by ? dy + h : dy - h);
}

// allPieces is in grid order, n = row × cols + col; loose pieces and pieces still turning are
// skipped.
void BoardModel::KeepGroupsRigid() {
    for (int n = 0; n < static_cast<int>(allPieces.size()); ++n) {
        const PUZZLE_PIECES* p = allPieces[static_cast<size_t>(n)];
        if (p->group == 0 || p->turn > 0.0f) continue;
        auto same = [&](int m) { return allPieces[static_cast<size_t>(m)]->group == p->group; };
        // The neighbours above and to the left pull this piece into place;
        // this piece pulls those to the right and below.
        if (p->row > 0 && same(n - cols)) GlueTwoRot(n, n - cols);
        if (p->col > 0 && same(n - 1)) GlueTwoRot(n, n - 1);
        if (p->col < cols - 1 && same(n + 1)) GlueTwoRot(n + 1, n);
        if (p->row < rows - 1 && same(n + cols)) GlueTwoRot(n + cols, n);
    }
}

// Runs once the final show is over: counts the trophies and makes the result
// the main screen shows. The save file of a resumed puzzle stays until the
// main screen has written the completion record.
void BoardModel::LevelWin() {
    // Each call replaces any earlier result.
    result = std::make_unique<REG>();
    WON_PUZZLE won;
    won.pieces = cols * rows;
    won.borderGroupSize = borderGroupSize;
    won.points = points;
    won.playTime = playTime;
    won.quickJoins = quickJoins;
    won.hintsUsed = hintsUsed;
    won.pocketUsed = pocketUsed;
    won.sortUsed = sortUsed;
    if (profile) CountTrophies(*profile, won, *result);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be read, the date fields keep REG's defaults.
    if (localtime_r(&now, &local)) {
        result->day = local.tm_mday;
        result->month = local.tm_mon + 1;
        result->year = local.tm_year + 1900;
    }
    // NaN or negative time counts as 0, and the cap keeps the int casts in range; 3725 s gives 1 h
    // 2 min 5 s.
    const float t = std::isfinite(playTime) && playTime > 0.0f ? std::min(playTime, 2.0e9f) : 0.0f;
    result->hours = static_cast<int>(t / 3600.0f);
    result->minutes = (static_cast<int>(t) / 60) % 60;
    result->seconds = static_cast<int>(t) % 60;
    result->score = points;
    result->pieces = cols * rows;
    result->speedBonus = speedSum;
    result->hints = hintsUsed;
    result->rotated = rotationAllowed ? 1 : 0;

    events.Report(BoardEvent::Finished);
    const REG& r = *result;
    // Finished comes first, then one TrophyEarned for each trophy whose level is nonzero.
    for (int32_t level : {r.collector, r.jigsawMaster, r.endurance, r.meditation, r.inconstancy, r.sage, r.overlord})
        if (level != 0) events.Report(BoardEvent::TrophyEarned);
}

} // namespace GAME
