#include "shell/PUZZLE_QUIT_QUEST.h"

#include "config/Config.h"

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST(const GAME::GameContext& ctx) : QUESTION_WINDOW(ctx, chEXITQ, chTEXT_EXIT_GAME) {}
