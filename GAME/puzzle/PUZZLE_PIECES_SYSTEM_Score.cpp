// Rewards of play: the points and sound of a join, its floating text and
// sparks, the light running round the finished border, the flashes of the
// finished puzzle and the win dialog. Scoring is not built yet: a join scores
// nothing and makes no sound, and the completion show never starts, so the
// board reports an assembled puzzle (1) but never a completed one (54).
#include "PUZZLE_PIECES_SYSTEM.h"

namespace GAME {

// The score step of a join (after the counters are updated); returns its points.
int PUZZLE_PIECES_SYSTEM::ScoreJoin() {
    sinceJoin = 0.0f;
    return 0;
}

// The effects of a join at (x, y): floating "+gain", glue particles of the
// given radius and a spark flying to the score.
void PUZZLE_PIECES_SYSTEM::JoinEffects(int, int, int, int) {}

// The join that completes the border starts the light running round it.
void PUZZLE_PIECES_SYSTEM::StartBorderWalk() { borderWalk = 0; }

// Every playing frame: the join flash, the border walk, the final show, the
// hint sparkle timer.
void PUZZLE_PIECES_SYSTEM::UpdateShow(float) {}

// Strength of the light drawn over a grouped piece (by number), or -1 for none.
float PUZZLE_PIECES_SYSTEM::GroupOverlay(int) const { return -1.0f; }

// Runs once the final show is over: records the result and opens the win dialog.
void PUZZLE_PIECES_SYSTEM::LevelWin() {}

void PUZZLE_PIECES_SYSTEM::UpdateScore() {}
void PUZZLE_PIECES_SYSTEM::RenderScore() {}
void PUZZLE_PIECES_SYSTEM::RenderParticles() {}

} // namespace GAME
