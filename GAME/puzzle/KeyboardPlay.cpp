/*
 * Keeps the keyboard highlight's place as a KEY_STOP and picks the next stop by reading order
 * relative to that place, not by position in a stored list. The board passes the current stops to
 * Step each time; every other method only sets highlight, at, placed or carrying.
 */
#include "puzzle/KeyboardPlay.h"

#include <cmath>

#include "puzzle/PUZZLE_PIECES.h"

namespace GAME {

bool KeyboardPlay::ReadsBefore(const KEY_STOP& a, const KEY_STOP& b, float rowHeight) {
    // Rows are bands h pixels high, with h at least 1: with h = 100, stops at y = 130 and y = 190
    // share row 1 and go by x.
    const float h = rowHeight > 1.0f ? rowHeight : 1.0f;
    const float rowA = std::floor(a.centre.y / h), rowB = std::floor(b.centre.y / h);
    if (rowA != rowB) return rowA < rowB;
    if (a.centre.x != b.centre.x) return a.centre.x < b.centre.x;
    return a.number < b.number;
}

const KEY_STOP* KeyboardPlay::Step(const std::vector<KEY_STOP>& stops, bool back, float rowHeight) {
    // "Earlier" in the direction of travel.
    auto earlier = [&](const KEY_STOP& a, const KEY_STOP& b) {
        return back ? ReadsBefore(b, a, rowHeight) : ReadsBefore(a, b, rowHeight);
    };
    auto sameUnit = [&](const KEY_STOP& s) {
        // The highlighted piece and the rest of its group never count as next; group 0 means no
        // group.
        return highlight && (s.piece == highlight || (highlight->group != 0 && s.piece->group == highlight->group));
    };
    const KEY_STOP* next = nullptr;  // the nearest stop past the highlight
    const KEY_STOP* first = nullptr; // where a wrap lands
    for (const KEY_STOP& s : stops) {
        if (!s.piece) continue;
        if (!first || earlier(s, *first)) first = &s;
        // Without a place nothing counts as next, so the step lands on first.
        if (!placed || sameUnit(s) || !earlier(at, s)) continue;
        if (!next || earlier(s, *next)) next = &s;
    }
    // Past the last stop it wraps round; alone on the board, it stays.
    if (!next) next = first;
    if (!next) {
        Clear();
        return nullptr;
    }
    Follow(*next);
    return next;
}

void KeyboardPlay::StartFrom(JST::fPOINT point) {
    highlight = nullptr;
    carrying = false;
    // Number -1 sorts before any stop with a non-negative number at the same point, so a stop
    // exactly there is still reached.
    at = KEY_STOP{nullptr, point, -1};
    placed = true;
}

void KeyboardPlay::Follow(const KEY_STOP& stop) {
    highlight = stop.piece;
    at = stop;
    placed = true;
}

void KeyboardPlay::Clear() {
    Lose();
    at = KEY_STOP{};
    placed = false;
}

void KeyboardPlay::Lose() {
    highlight = nullptr;
    carrying = false;
}

void KeyboardPlay::Take(JST::fPOINT from) {
    carrying = highlight != nullptr;
    takenFrom = from;
}

} // namespace GAME
