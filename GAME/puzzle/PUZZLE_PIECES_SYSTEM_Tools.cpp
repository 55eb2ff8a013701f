// The play tools that act on the board. Only what the board itself needs is
// here so far: switching the hint off and centring the picture. The hint, the
// sort, the magnifier, the picture frame, the border-only view and the small
// picture window come with the play panel.
#include "Globals.h"
#include "JSPRITE.h"
#include "PUZZLE_PIECES_SYSTEM.h"

namespace GAME {

void PUZZLE_PIECES_SYSTEM::HelpOff() {
    hintActive = false;
    for (PUZZLE_PIECES* p : allPieces) p->hint = false;
}

void PUZZLE_PIECES_SYSTEM::SetFrame() {
    if (picture) picture->SetPos(Game->middleScreen.x, Game->middleScreen.y);
}

// The play panel's tools. They come with the tools themselves; until then
// each leaves the board as it is and reports its tool as it stands (off).
bool PUZZLE_PIECES_SYSTEM::bShowFrame() { return frameShown; }
bool PUZZLE_PIECES_SYSTEM::SetBorder() { return borderOnly; }
bool PUZZLE_PIECES_SYSTEM::Help() { return false; }
bool PUZZLE_PIECES_SYSTEM::bShowLitleFrame() { return flyFrameShown; }
void PUZZLE_PIECES_SYSTEM::Sort() {}
bool PUZZLE_PIECES_SYSTEM::SetMagnifer() {
    MagnifierOff();
    return magnifierOn;
}

void PUZZLE_PIECES_SYSTEM::InitTools() {}
void PUZZLE_PIECES_SYSTEM::ResetTools() {}

void PUZZLE_PIECES_SYSTEM::MagnifierOff() { magnifierOn = false; }

// The small picture window's input step: 0 when the mouse is not its, 5 when
// it was closed, any other value when it took the mouse this frame.
int PUZZLE_PIECES_SYSTEM::UpdateFlyFrame() { return 0; }

// Sparkles over the two hinted pieces.
void PUZZLE_PIECES_SYSTEM::HintSparkles(PUZZLE_PIECES*) {}

void PUZZLE_PIECES_SYSTEM::RenderTools() {}
void PUZZLE_PIECES_SYSTEM::PostRenderTools() {}

} // namespace GAME
