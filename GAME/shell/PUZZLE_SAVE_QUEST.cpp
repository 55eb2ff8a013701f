/*
 * Asks whether to save the puzzle being left. OK counts when the base window accepts it, or when
 * the pointer is over OK and either Rkm() reports 1 or there is a double click.
 */
#include "shell/PUZZLE_SAVE_QUEST.h"

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST(const GAME::GameContext& ctx)
    : QUESTION_WINDOW(ctx, ctx.config.chSAVELOGO, ctx.config.chTEXT_SAVE_PUZZLE) {}

bool PUZZLE_SAVE_QUEST::OkChosen(float dt) {
    bool left = QUESTION_WINDOW::OkChosen(dt);
    if (left) return true;
    return MouseOver(okButton.get()) && (ctx.input.Rkm() == 1 || ctx.input.IsDoubleClick());
}
