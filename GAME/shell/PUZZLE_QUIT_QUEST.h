#pragma once
// The question "leave?" asked before leaving a puzzle or the game.
#include "QUESTION_WINDOW.h"

class PUZZLE_QUIT_QUEST : public GAME::QUESTION_WINDOW {
public:
    PUZZLE_QUIT_QUEST();
};
