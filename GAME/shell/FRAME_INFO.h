#pragma once
// The plate under a thumbnail: how many pieces the puzzle has, whether it is
// played with turned pieces and, for a saved puzzle, how far it is done.
#include <cstdint>

#include "config/GameContext.h"

class JBUTTON;

class FRAME_INFO {
public:
    // percent < 0: no completion plate.
    FRAME_INFO(const GAME::GameContext& ctx, int count, int percent, bool rotation);

    // Draws the plate below the owner's lower right corner.
    void Render(JBUTTON* owner);
    void SetPercent(int p);
    int Update() { return 1; }

    GAME::GameContext ctx;
    int32_t percent = -1;
    int32_t count = 0;
    bool rotation = false;
    int32_t plateHeight = 0;
    int32_t plateWidth = 0;
    int32_t percentWidth = 0;
};
