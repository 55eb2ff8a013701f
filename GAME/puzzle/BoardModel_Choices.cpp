// The player's and the tools' choices on plain data: what a turn or a
// selection takes, which pair the hint shows, where sort lays pieces out,
// what the pocket takes, where the keyboard's highlight may stop.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

#include "puzzle/BoardModel.h"

namespace GAME {

// ---- Play order, turns and the selection -----------------------------------------

void BoardModel::ToTop(PUZZLE_PIECES* p) {
    const int i = IndexOf(p);
    if (i < 0) return;
    pieces.erase(pieces.begin() + i);
    pieces.push_front(p);
}

void BoardModel::RotStr(int group, int x, int y) {
    if (group == 0 || !GroupTurnable(group)) return;
    for (PUZZLE_PIECES* p : pieces)
        if (p->group == group && p->turn == 0.0f) p->ChangeRot(static_cast<float>(x), static_cast<float>(y));
}

bool BoardModel::GroupTurnable(int group) const {
    if (group == 0) return true;
    for (const PUZZLE_PIECES* p : pieces)
        if (p->group == group && p->locked) return false;
    return true;
}

bool BoardModel::SelectionTurnable() const {
    for (const PUZZLE_PIECES* p : pieces)
        if (p->selected && (p->locked || !GroupTurnable(p->group))) return false;
    return true;
}

int BoardModel::VidelStr(int index) {
    if (index < 0 || index >= static_cast<int>(pieces.size())) return index + 1;
    const int group = pieces[static_cast<size_t>(index)]->group;
    size_t i = 0;
    while (i < pieces.size() && pieces[i]->group != group) ++i;
    while (i < pieces.size() && pieces[i]->group == group) pieces[i++]->selected = true;
    return std::max(static_cast<int>(i), index + 1);
}

void BoardModel::ResetAllocation() {
    for (PUZZLE_PIECES* p : allPieces) p->selected = false;
}

void BoardModel::CheckCountAllocation() {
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

bool BoardModel::IsHintPiece(const PUZZLE_PIECES* p) const {
    return (p->col == hintA.x && p->row == hintA.y) || (p->col == hintB.x && p->row == hintB.y);
}

// ---- Hint ------------------------------------------------------------------

bool BoardModel::HintUsable(const PUZZLE_PIECES* p, bool pocketOpen) const {
    if (borderOnly && !p->border) return false;
    return !p->inPocket || pocketOpen;
}

PUZZLE_PIECES* BoardModel::HintPartner(const PUZZLE_PIECES* a, bool pocketOpen) const {
    for (PUZZLE_PIECES* b : pieces) {
        if (b == a || !HintUsable(b, pocketOpen)) continue;
        if (a->group != 0 && b->group == a->group) continue;
        const bool sideBySide = (b->col == a->col && std::abs(b->row - a->row) == 1) ||
                                (b->row == a->row && std::abs(b->col - a->col) == 1);
        if (sideBySide) return b;
    }
    return nullptr;
}

void BoardModel::RaiseForHint(PUZZLE_PIECES* p) {
    if (p->group == 0)
        ToTop(p);
    else if (!p->border)
        SwapStrDown(p->group, 0, true);
}

PUZZLE_PIECES* BoardModel::TryHint(PUZZLE_PIECES* a, bool pocketOpen) {
    hintA = JST::iPOINT(a->col, a->row);
    RaiseForHint(a);
    HelpOff();
    a->hint = true;
    PUZZLE_PIECES* b = HintPartner(a, pocketOpen);
    if (!b) {
        a->hint = false;
        return nullptr;
    }
    b->hint = true;
    RaiseForHint(b);
    hintB = JST::iPOINT(b->col, b->row);
    hintActive = true;
    ++hintsUsed;
    return b;
}

std::pair<PUZZLE_PIECES*, PUZZLE_PIECES*> BoardModel::ChooseHint(const std::function<int(int)>& pick,
                                                                  bool pocketOpen) {
    if (unitsLeft <= 1 || pieces.empty()) return {nullptr, nullptr};
    // Random pieces first, away from the rows and columns of the last pair,
    // so that asking again shows another place.
    const int n = static_cast<int>(pieces.size());
    for (int attempt = 0; attempt < 2 * cols * rows; ++attempt) {
        PUZZLE_PIECES* a = pieces[static_cast<size_t>(pick(n))];
        if (!HintUsable(a, pocketOpen)) continue;
        if (a->row == hintA.y || a->row == hintB.y || a->col == hintA.x || a->col == hintB.x) continue;
        if (PUZZLE_PIECES* b = TryHint(a, pocketOpen)) return {a, b};
    }
    // Luck ran out while a pair may still exist (a small board, the last
    // pair's rows and columns taken): look at every piece once.
    for (PUZZLE_PIECES* a : allPieces)
        if (HintUsable(a, pocketOpen) && HintPartner(a, pocketOpen))
            if (PUZZLE_PIECES* b = TryHint(a, pocketOpen)) return {a, b};
    HelpOff();
    return {nullptr, nullptr};
}

// ---- Sort ------------------------------------------------------------------

namespace {

// What sort lays out in one quarter of the board: the picture's corner piece
// of that quarter (when it is loose), then a run of the other loose pieces.
struct SortQuarter {
    PUZZLE_PIECES* corner = nullptr;
    std::vector<PUZZLE_PIECES*> run;
    int Count() const { return static_cast<int>(run.size()) + (corner ? 1 : 0); }
};

// The pieces outside the pocket, in number order, cut into four runs of
// about a quarter each; the picture's corners go to the board's corners.
// A piece fixed in its place by fast assembly stays there: it could never
// be taken back.
std::array<SortQuarter, 4> SortQuarters(const std::vector<PUZZLE_PIECES*>& allPieces, int cols, int rows) {
    const int corners[4] = {0, cols - 1, cols * rows - cols, cols * rows - 1};
    std::vector<PUZZLE_PIECES*> list;
    for (PUZZLE_PIECES* p : allPieces)
        if (!p->inPocket) list.push_back(p);
    const int m = static_cast<int>(list.size()) / 4 + 1;
    std::array<SortQuarter, 4> quarters;
    for (size_t j = 0; j < list.size(); ++j) {
        PUZZLE_PIECES* p = list[j];
        if (p->group != 0 || p->visibility == 0.0f || p->locked) continue;
        const int* corner = std::find(corners, corners + 4, p->row * cols + p->col);
        if (corner != corners + 4)
            quarters[static_cast<size_t>(corner - corners)].corner = p;
        else
            quarters[static_cast<size_t>(std::min(3, static_cast<int>(j) / m))].run.push_back(p);
    }
    return quarters;
}

} // namespace

std::vector<BoardModel::SortPlace> BoardModel::SortPlaces(JST::iPOINT middle,
                                                          const std::vector<SCATTER_RECT>& keepClear) const {
    std::vector<SortPlace> out;
    if (allPieces.empty()) return out;
    const int cx = middle.x, cy = middle.y;
    // The quarters of the board: top left, top right, bottom left, bottom right.
    const SCATTER_RECT areas[4] = {{board.left, board.top, cx, cy},
                                   {cx, board.top, board.right, cy},
                                   {board.left, cy, cx, board.bottom},
                                   {cx, cy, board.right, board.bottom}};
    const std::array<SortQuarter, 4> quarters = SortQuarters(allPieces, cols, rows);

    // Each quarter is laid out in slots at least a piece apart, off the
    // pocket and the panels; its corner piece takes the slot nearest the
    // board's corner.
    const int cell = std::max(allPieces[0]->cell.x, allPieces[0]->cell.y);
    for (int q = 0; q < 4; ++q) {
        const SortQuarter& quarter = quarters[static_cast<size_t>(q)];
        if (quarter.Count() == 0) continue;
        JST::iPOINT slot;
        std::vector<JST::iPOINT> slots = ScatterSlots(quarter.Count(), cell, cell, areas[q], keepClear, &slot);
        const JST::iPOINT far((q % 2) ? board.right : board.left, q >= 2 ? board.bottom : board.top);
        auto distance = [&](JST::iPOINT a) {
            return std::abs(a.x - far.x) + std::abs(a.y - far.y);
        };
        // Nearest the board's corner first: the run fills outwards from it.
        std::stable_sort(slots.begin(), slots.end(),
                         [&](JST::iPOINT a, JST::iPOINT b) { return distance(a) < distance(b); });
        size_t next = 0;
        auto place = [&](PUZZLE_PIECES* p) {
            // More pieces than slots: the rest lie a third of a piece further
            // from the board's corner.
            const size_t i = next % slots.size();
            const int shift = static_cast<int>(next / slots.size()) * cell / 3;
            const int sx = (q % 2) ? -shift : shift, sy = q >= 2 ? -shift : shift;
            out.push_back(SortPlace{p, JST::iPOINT(slots[i].x + sx, slots[i].y + sy)});
            ++next;
        };
        if (quarter.corner) place(quarter.corner);
        for (PUZZLE_PIECES* p : quarter.run) place(p);
    }
    return out;
}

// ---- Pocket ----------------------------------------------------------------

std::vector<PUZZLE_PIECES*> BoardModel::PocketTakes() const {
    std::vector<PUZZLE_PIECES*> taken;
    for (PUZZLE_PIECES* p : pieces)
        if (p->selected && p->group == 0) taken.push_back(p);
    return taken;
}

JST::iPOINT BoardModel::ClosedPocketPlace(JST::iPOINT size, int cell, const std::function<int(int, int)>& rand) {
    // A cell larger than the pocket puts the piece at its top-left corner
    // rather than asking for a range that ends before it starts.
    const int y = rand(0, std::max(0, size.y - cell));
    const int x = rand(0, std::max(0, size.x - cell));
    return JST::iPOINT(x, y);
}

// ---- Keyboard play ---------------------------------------------------------------

bool BoardModel::KeyReachable(const PUZZLE_PIECES* p) const {
    // Pieces in the pocket are left to the pointer: the pocket is a panel of
    // the screen, not a place on the board the highlight walks over.
    if (!p || p->inPocket || p->locked || TakenByBorder(p)) return false;
    if (borderOnly && !p->border && p->group == 0) return false;
    return true;
}

KEY_STOP BoardModel::StopOf(PUZZLE_PIECES* p) const {
    KEY_STOP s{p, p->place, p->row * cols + p->col};
    if (p->group == 0) return s;
    JST::fPOINT sum{0.0f, 0.0f};
    int n = 0;
    for (const PUZZLE_PIECES* q : allPieces) {
        if (q->group != p->group) continue;
        const JST::fPOINT c = q->place;
        sum.x += c.x;
        sum.y += c.y;
        ++n;
    }
    s.centre = JST::fPOINT(sum.x / n, sum.y / n);
    return s;
}

std::vector<KEY_STOP> BoardModel::KeyStops() const {
    // Groups by number: the sum of their pieces' places, and the piece
    // nearest their middle, which stands for the group.
    struct Gathered {
        JST::fPOINT sum{0.0f, 0.0f};
        int n = 0;
    };
    std::unordered_map<int, Gathered> groups;
    std::vector<KEY_STOP> stops;
    for (PUZZLE_PIECES* p : allPieces) {
        if (!KeyReachable(p)) continue;
        if (p->group == 0) {
            stops.push_back(KEY_STOP{p, p->place, p->row * cols + p->col});
            continue;
        }
        Gathered& g = groups[p->group];
        const JST::fPOINT c = p->place;
        g.sum.x += c.x;
        g.sum.y += c.y;
        ++g.n;
    }
    std::unordered_map<int, KEY_STOP> groupStops;
    for (PUZZLE_PIECES* p : allPieces) {
        if (!KeyReachable(p) || p->group == 0) continue;
        const Gathered& g = groups[p->group];
        const JST::fPOINT mid(g.sum.x / g.n, g.sum.y / g.n);
        const JST::fPOINT c = p->place;
        const float d = (c.x - mid.x) * (c.x - mid.x) + (c.y - mid.y) * (c.y - mid.y);
        auto it = groupStops.find(p->group);
        if (it == groupStops.end()) {
            groupStops.emplace(p->group, KEY_STOP{p, mid, p->row * cols + p->col});
            continue;
        }
        const JST::fPOINT best = it->second.piece->place;
        if (d < (best.x - mid.x) * (best.x - mid.x) + (best.y - mid.y) * (best.y - mid.y))
            it->second = KEY_STOP{p, mid, p->row * cols + p->col};
    }
    for (const auto& g : groupStops) stops.push_back(g.second);
    return stops;
}

} // namespace GAME
