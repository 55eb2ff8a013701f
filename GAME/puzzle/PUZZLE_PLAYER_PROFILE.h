#pragma once
// The current player's settings and trophy counters, kept raw in the player's
// set.bin. The board reads the fast-assembly and help options from it.
#include <cstdint>

namespace GAME {

struct PUZZLE_PLAYER_PROFILE {
    int32_t resolution = 0;        // display mode code, 0 = desktop size
    bool fullScreen = false;
    bool fastCollector = false;    // a piece dropped near its place is put there
    uint8_t padding1[2] = {};
    int32_t color = -1;            // board background colour
    uint8_t trophyLevels[7] = {};  // collector, jigsaw master, endurance, meditation, inconstancy, sage, overlord
    uint8_t padding2 = 0;
    float musicVolume = 0.3f;
    float soundVolume = 0.3f;
    char reserved[20] = {};
    bool ownCursor = true;
    bool showHelp = true;          // help screens at the start of a puzzle
    uint8_t padding3[2] = {};
    int32_t playSeconds = 0;
    int32_t puzzlesCompleted = 0;
    uint32_t totalScore = 0;
    uint32_t piecesCollected = 0;
    int32_t reserved2 = 0;
    bool reserved3 = false;
    uint8_t padding4[3] = {};
};

static_assert(sizeof(PUZZLE_PLAYER_PROFILE) == 76, "set.bin holds exactly 76 bytes");

} // namespace GAME
