#pragma once
// Boards for the model's tests: pieces as plain records, no window.
#include "puzzle/BoardModel.h"

namespace modeltest {

// A fresh cols x rows board of 100-pixel cells: every piece loose and
// upright, in play order by number, counters as a new puzzle has them; with
// spread, each on its own spot 200 pixels from the next.
inline void LayOut(GAME::BoardModel& m, int cols, int rows, bool spread = false) {
    m.cols = cols;
    m.rows = rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto* p = new GAME::PUZZLE_PIECES();
            p->row = r;
            p->col = c;
            p->cell = {100, 100};
            p->visibility = 1.0f;
            p->border = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
            if (spread) p->SetPos(150 + 200 * c, 150 + 200 * r);
            m.allPieces.push_back(p);
            m.pieces.push_back(p);
        }
    m.unitsLeft = cols * rows;
    m.borderUnits = 2 * (cols + rows - 2);
    m.state = GAME::BoardModel::kPlaying;
}

} // namespace modeltest
