#pragma once
// The row of four board-background swatches of the in-game options.
#include <memory>

#include "app/JSTTypes.h"

class JBUTTON;
class JSPRITE;

namespace GAME {

class CHOICE_COLOR {
public:
    // color: the current background colour; the first swatch of that colour
    // is selected (the first one when none matches).
    explicit CHOICE_COLOR(int color);
    ~CHOICE_COLOR();
    CHOICE_COLOR(const CHOICE_COLOR&) = delete;
    CHOICE_COLOR& operator=(const CHOICE_COLOR&) = delete;

    // The swatch that got a mouse press this frame (and is now selected), or -1.
    int Update(float dt);
    void SetPos(int x, int y);
    void Render();
    int GetColor() const { return colors[selected]; }

    static constexpr int kCount = 4;
    static constexpr int kStep = 95;
    std::unique_ptr<JBUTTON> swatch[kCount];
    std::unique_ptr<JSPRITE> front;
    std::unique_ptr<JSPRITE> shadow;
    int selected = 0;
    JST::iPOINT pos{0, 0};
    int colors[kCount] = {};
};

} // namespace GAME
