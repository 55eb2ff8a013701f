#pragma once
// Where loose pieces are laid out on the board: a jittered grid of slots over
// the free part of the board, as large as the room allows, so that pieces
// seldom cover one another. Used for the first scatter and for sorting.
#include <vector>

#include "app/JSTTypes.h"
#include "app/ST_RANDOM.h"

namespace GAME {

// A rectangle in screen pixels, right and bottom exclusive.
struct SCATTER_RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const SCATTER_RECT& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Centres for n pieces whose cells are cellW x cellH (turned pieces may be
// either way round): each in a slot of its own within area, the slots kept
// off every rectangle of keepClear, dealt out in random order and jittered
// inside their slot. With less room than n slots of one cell, the remaining
// pieces share slots (still off keepClear where any slot is).
std::vector<JST::iPOINT> ScatterPlaces(int n, int cellW, int cellH, const SCATTER_RECT& area,
                                       const std::vector<SCATTER_RECT>& keepClear, ZEM::ST_RANDOM& random);

// The slots of ScatterPlaces in reading order, without shuffling or jitter:
// the spacing sorted pieces are laid out with.
std::vector<JST::iPOINT> ScatterSlots(int n, int cellW, int cellH, const SCATTER_RECT& area,
                                      const std::vector<SCATTER_RECT>& keepClear, JST::iPOINT* slotSize = nullptr);

} // namespace GAME
