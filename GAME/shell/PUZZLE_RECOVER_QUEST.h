#pragma once
// The offer, at start, to go on with a puzzle that the game did not close
// itself (a crash, a kill, a power cut): its picture's thumbnail and
// "Продолжить собирать?"; OK continues it, Cancel discards it, Escape puts
// the question off (the autosave stays on the saves page).
#include <string>

#include "config/GameContext.h"
#include "shell/QUESTION_WINDOW.h"

class PUZZLE_RECOVER_QUEST : public GAME::QUESTION_WINDOW {
public:
    // Built from the GUI pack (the caller selects it); the thumbnail comes
    // from the preview pack.
    PUZZLE_RECOVER_QUEST(const GAME::GameContext& ctx, const std::string& thumbnail, std::string autosaveFile);

    // 1 continue, -1 discard, kLater put off, 0 no answer yet.
    static constexpr int kLater = 2;
    int Update(float dt) override;
    // The thumbnail above the question, the buttons as every question's.
    void Reset();
    int Render() override;

    const std::string file; // the autosave offered

private:
    JST::iPOINT thumbSize{0, 0}; // the thumbnail's own size
    int textY = 0;               // the middle of the question's line
};
