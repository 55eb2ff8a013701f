// A saved puzzle (.pzl): the board's pieces, groups and tools.
#include <string>

#include "FuzzSupport.h"
#include "puzzle/SAVED_PUZZLE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    GAME::SAVED_PUZZLE saved;
    std::string why;
    if (GAME::SAVED_PUZZLE::Parse(reinterpret_cast<const char*>(data), size, saved, why)) {
        // The board fits a save to its cut: try a square one and the recount.
        if (saved.FitsCut(saved.sideCount, saved.sideCount, why))
            (void)saved.Recount(saved.sideCount, saved.sideCount);
    }
    // The list of saves reads the same file for its summary.
    fuzz::WriteBytes("state.pzl", data, size);
    (void)GAME::SAVED_PUZZLE::Summary("state.pzl");
    return 0;
}
