/*
 * Builds the leave question from the configured exit picture and text.
 */
#include "shell/PUZZLE_QUIT_QUEST.h"

#include "config/Config.h"

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST(const GAME::GameContext& ctx)
    : QUESTION_WINDOW(ctx, ctx.config.chEXITQ, ctx.config.chTEXT_EXIT_GAME) {}
