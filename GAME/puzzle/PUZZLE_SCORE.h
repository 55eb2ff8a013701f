#pragma once
// The score shown at the top of the board: a new score counts up to its
// target in two seconds.
#include <cstdint>

namespace ZEM {
class JFONT;
}

namespace GAME {

class PUZZLE_SCORE {
public:
    explicit PUZZLE_SCORE(ZEM::JFONT* font) : font(font) {}

    void SetScore(int s);
    // Shows a score at once, without counting up (a resumed puzzle).
    void ShowAt(int s);
    // dt: the frame time in seconds.
    void Update(float dt);
    // Centred at (x, y).
    void Render(int x, int y);
    // Stored only: the display draws at the font's own size and colour.
    void SetSize(float s) { size = s; }
    void SetColor(int c) { colour = c; }

    float shown = 0.0f;
    int32_t target = 0;
    ZEM::JFONT* font; // not owned
    float size = 1.0f;
    int32_t colour = 0;
    float rate = 0.0f; // points per second
};

} // namespace GAME
