#pragma once
// The question "leave?" asked before leaving a puzzle or the game.
#include "config/GameContext.h"
#include "shell/QUESTION_WINDOW.h"

class PUZZLE_QUIT_QUEST : public GAME::QUESTION_WINDOW {
public:
    explicit PUZZLE_QUIT_QUEST(const GAME::GameContext& ctx);
};
