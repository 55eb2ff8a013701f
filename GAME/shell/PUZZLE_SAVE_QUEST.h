#pragma once
// The question whether to save the puzzle being left. Any click on OK, with
// either button, answers yes.
#include "QUESTION_WINDOW.h"

class PUZZLE_SAVE_QUEST : public GAME::QUESTION_WINDOW {
public:
    PUZZLE_SAVE_QUEST();

protected:
    bool OkChosen() override;
};
