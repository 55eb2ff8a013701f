#pragma once
// Asks the player to keep a new display mode, counting down; without an
// answer the old mode comes back.
#include <memory>

#include "config/GameContext.h"
#include "render/JSPRITE.h"

class JBUTTONMAP4;

class APPLY_RESOLUTION : public JSPRITE {
public:
    enum Result { NOTHING = 0, CONFIRMED = 1, REVERT = -15 };

    // The engine's services it works with.

    GAME::GameContext ctx;

    explicit APPLY_RESOLUTION(const GAME::GameContext& ctx);
    ~APPLY_RESOLUTION() override;

    // CONFIRMED, REVERT (Cancel or time out) or NOTHING; the frame time is the game's.
    int Update(float dt) override;
    // The same with an explicit frame time.
    int Step(float dt);
    int Render() override;
    int Message(int) override { return 1; }
    void Reset();
    // The seconds shown: the time left, rounded.
    int SecondsShown() const { return static_cast<int>(timeLeft + 0.5f); }

    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;
    float timeLeft = 15.0f;
};
