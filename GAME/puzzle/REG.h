#pragma once
// The result of one finished puzzle: when it was finished, how long it took,
// its size and score, and the trophy levels it newly reached. A plain record
// of 18 signed 32-bit values, all zero when created.
#include <cstdint>

namespace GAME {

struct REG {
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t pieces = 0;
    int32_t score = 0;
    int32_t speedBonus = 0;
    int32_t hints = 0;
    int32_t rotated = 0;
    // Trophy levels newly reached with this puzzle, 0 for none.
    int32_t collector = 0;
    int32_t jigsawMaster = 0;
    int32_t endurance = 0;
    int32_t meditation = 0;
    int32_t inconstancy = 0;
    int32_t sage = 0;
    int32_t overlord = 0;
};

static_assert(sizeof(REG) == 72, "the result record holds 18 values");

} // namespace GAME
