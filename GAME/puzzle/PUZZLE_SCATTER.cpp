#include "puzzle/PUZZLE_SCATTER.h"

#include <algorithm>

namespace GAME {

namespace {

// The free slots of a grid of slot x slot cells laid over area, centred.
std::vector<JST::iPOINT> FreeSlots(int slot, const SCATTER_RECT& area, const std::vector<SCATTER_RECT>& keepClear) {
    std::vector<JST::iPOINT> slots;
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (slot <= 0 || w < slot || h < slot) return slots;
    const int gx = w / slot, gy = h / slot;
    const int x0 = area.left + (w - gx * slot) / 2, y0 = area.top + (h - gy * slot) / 2;
    for (int r = 0; r < gy; ++r)
        for (int c = 0; c < gx; ++c) {
            const SCATTER_RECT s{x0 + c * slot, y0 + r * slot, x0 + (c + 1) * slot, y0 + (r + 1) * slot};
            bool clear = true;
            for (const SCATTER_RECT& k : keepClear) clear = clear && !s.Overlaps(k);
            if (clear) slots.emplace_back(s.left + slot / 2, s.top + slot / 2);
        }
    return slots;
}

} // namespace

std::vector<JST::iPOINT> ScatterSlots(int n, int cellW, int cellH, const SCATTER_RECT& area,
                                      const std::vector<SCATTER_RECT>& keepClear, JST::iPOINT* slotSize) {
    const int cell = std::max(1, std::max(cellW, cellH));
    // The largest slot that still gives every piece its own, from two cells
    // (plenty of room) down to one (pieces side by side, tabs touching).
    std::vector<JST::iPOINT> slots;
    int slot = cell;
    for (int tenth = 20; tenth >= 10; --tenth) {
        slot = cell * tenth / 10;
        slots = FreeSlots(slot, area, keepClear);
        if (static_cast<int>(slots.size()) >= n) break;
    }
    if (slots.empty()) {
        // Not even one free slot: the middle of the area (slot 0 marks it).
        slot = 0;
        slots.emplace_back((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }
    if (slotSize) *slotSize = JST::iPOINT(slot, slot);
    return slots;
}

std::vector<JST::iPOINT> ScatterPlaces(int n, int cellW, int cellH, const SCATTER_RECT& area,
                                       const std::vector<SCATTER_RECT>& keepClear, ZEM::ST_RANDOM& random) {
    std::vector<JST::iPOINT> places;
    if (n <= 0) return places;
    JST::iPOINT slot;
    std::vector<JST::iPOINT> slots = ScatterSlots(n, cellW, cellH, area, keepClear, &slot);
    // Every slot is dealt once before any is dealt again.
    const int cell = std::max(1, std::max(cellW, cellH));
    const int jitter = std::max(0, (slot.x - cell) / 2);
    auto clamp = [](int v, int lo, int hi) { return lo > hi ? (lo + hi) / 2 : std::min(std::max(v, lo), hi); };
    while (static_cast<int>(places.size()) < n) {
        for (size_t i = slots.size(); i > 1; --i)
            std::swap(slots[i - 1], slots[static_cast<size_t>(random.GetRandomI(0, static_cast<int>(i) - 1, 0))]);
        for (const JST::iPOINT& s : slots) {
            if (static_cast<int>(places.size()) >= n) break;
            // Shared slots (too little room) spread their pieces over a cell,
            // on the board; pieces larger than the board lie in its middle.
            const bool shared = static_cast<int>(places.size()) >= static_cast<int>(slots.size());
            const int j = slot.x == 0 ? 0 : (shared ? cell / 2 : jitter);
            const int x = s.x + random.GetRandomI(-j, j, 0), y = s.y + random.GetRandomI(-j, j, 0);
            places.emplace_back(clamp(x, area.left + cellW / 2, area.right - cellW / 2),
                                clamp(y, area.top + cellH / 2, area.bottom - cellH / 2));
        }
    }
    return places;
}

} // namespace GAME
