#pragma once
// The trophy rules: seven kinds with their levels, counted into the player's
// settings record when a puzzle is won. Levels come from the thresholds of
// the configuration (a counter reaches a threshold when it is at least it).
#include <cstdint>

#include "puzzle/PUZZLE_PLAYER_PROFILE.h"
#include "puzzle/REG.h"

namespace GAME {

enum TROPHY_KIND : int {
    kCollector = 0,
    kJigsawMaster = 1,
    kEndurance = 2,
    kMeditation = 3,
    kInconstancy = 4,
    kSage = 5,
    kOverlord = 6,
    kTrophyKinds = 7,
};

// The highest level of each kind.
int TrophyMaxLevel(int kind);

// Level of a kind for a counter value (overlord has no counter: 0).
int TrophyLevel(int kind, int64_t counter);

// Brings stored levels into their tables (set.bin may hold anything).
void ClampTrophyLevels(PUZZLE_PLAYER_PROFILE& player);

// What the board knows of a won puzzle.
struct WON_PUZZLE {
    int32_t pieces = 0;          // columns x rows
    int32_t borderGroupSize = 0; // pieces in the group that holds the border
    int32_t points = 0;          // final score
    float playTime = 0.0f;       // seconds of play
    int32_t quickJoins = 0;
    int32_t hintsUsed = 0;
    bool pocketUsed = false;
    bool sortUsed = false;
};

// Counts a win into the player's counters and levels and writes the newly
// reached levels (0 = none) into the result's trophy fields.
void CountTrophies(PUZZLE_PLAYER_PROFILE& player, const WON_PUZZLE& won, REG& result);

} // namespace GAME
