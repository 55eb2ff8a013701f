#pragma once
// The credits window: who made the game, over the big dialog window.
#include "JSPRITE.h"

class JBUTTONMAP4;

namespace GAME {

// Pixels above the window centre: the header and the two company blocks.
constexpr int startText = 255;
constexpr int startTextOmbril = 200;
constexpr int startTextVantero = 80;

class PUZZLE_AUTHORS : public JSPRITE {
public:
    // Builds from the GUI pack (the caller selects it).
    PUZZLE_AUTHORS();
    ~PUZZLE_AUTHORS() override;
    PUZZLE_AUTHORS(const PUZZLE_AUTHORS&) = delete;
    PUZZLE_AUTHORS& operator=(const PUZZLE_AUTHORS&) = delete;

    // 1 when closed, else 0.
    int Update(int, float) override;
    int Render(int) override;

    JSPRITE* picture = nullptr;
    JBUTTONMAP4* okButton = nullptr;
};

} // namespace GAME
