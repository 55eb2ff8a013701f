#pragma once
// The trophy panel: all seven trophy kinds at the player's current level
// (faded while not reached), each with its rule as a hover hint.
#include <memory>
#include <vector>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"

class JBUTTONMAP4;
class TROFEI;

namespace ZEM {
class JFONT;

class TROFEI_PANEL : public JSPRITE {
public:
    // Reads the player's levels once, now.
    // The engine's services it works with.
    GAME::GameContext ctx;
    TROFEI_PANEL(const GAME::GameContext& ctx, JFONT* font, GAME::PUZZLE_PLAYER_PROFILE* settings);
    ~TROFEI_PANEL() override;

    // -1 once closed (OK or Enter), else 0.
    int Update(float dt) override;
    int Render() override;
    int Message(int) override { return 1; }

    GAME::PUZZLE_PLAYER_PROFILE* settings; // not owned
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JSPRITE> picture;
    std::unique_ptr<JSPRITE> magnifier;
    JFONT* font; // not owned
    std::vector<std::unique_ptr<TROFEI>> items;
};

} // namespace ZEM
