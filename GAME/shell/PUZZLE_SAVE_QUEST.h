#pragma once
// The question whether to save the puzzle being left. Any click on OK, with
// either button, answers yes.
#include "config/GameContext.h"
#include "shell/QUESTION_WINDOW.h"

class PUZZLE_SAVE_QUEST : public GAME::QUESTION_WINDOW {
public:
    explicit PUZZLE_SAVE_QUEST(const GAME::GameContext& ctx);

protected:
    bool OkChosen(float dt) override;
};
