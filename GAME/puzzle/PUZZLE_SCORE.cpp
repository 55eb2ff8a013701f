/*
 * Counts a displayed score toward its target. SetScore picks a rate that closes the gap in two
 * seconds, Update advances shown each frame, and Render draws it truncated to an int.
 */
#include "puzzle/PUZZLE_SCORE.h"

#include "config/Config.h"
#include "render/JFONT.h"
#include "config/TextFormat.h"

namespace GAME {

void PUZZLE_SCORE::SetScore(int s) {
    if (s <= 0) return;
    // For example, with shown at 100 and s at 500, the rate is 200 a second. Zero or negative
    // scores are ignored.
    rate = (static_cast<float>(s) - shown) / 2.0f;
    target = s;
}

void PUZZLE_SCORE::ShowAt(int s) {
    target = s;
    shown = static_cast<float>(s);
    rate = 0.0f;
}

void PUZZLE_SCORE::Update(float dt) {
    if (shown > static_cast<float>(target)) shown = static_cast<float>(target);
    if (shown < static_cast<float>(target)) {
        shown += rate * dt;
        // Never past the target: the last step of the count lands on it.
        if (shown > static_cast<float>(target)) shown = static_cast<float>(target);
    }
}

void PUZZLE_SCORE::Render(int x, int y) {
    if (!font) return;
    font->align = ZEM::JENUM::HS_CENTER;
    font->Render(
        x, y,
        CheckedFormat(GAME::TheConfig().chTEXT_PUZZLE_SCORE_UP, DefaultText(&GAME::GameConfig::chTEXT_PUZZLE_SCORE_UP)),
        static_cast<int>(shown));
}

} // namespace GAME
