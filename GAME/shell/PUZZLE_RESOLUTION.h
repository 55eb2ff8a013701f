#pragma once
// The display-mode dialog: the fixed sizes the desktop can hold, the desktop
// size itself and full screen. It edits the player's record directly and
// puts the old values back on Cancel or when the new mode is not confirmed.
#include <memory>

#include "config/GameContext.h"
#include "shell/Resolutions.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"

class JBUTTONMAP4;
class BUTTONACT;
class APPLY_RESOLUTION;

namespace ZEM {
class JFONT;
}

namespace GAME {

class CHEBOX_TEXT;

class PUZZLE_RESOLUTION : public JSPRITE {
public:
    enum Result { NOTHING = 0, UNCHANGED = 1, CLOSED = -1, FULL_SCREEN_TOGGLED = 3, APPLY_MODE = -15 };
    static constexpr int kXga = kResolutionModes[0].code, kMacAir = kResolutionModes[1].code,
                         kFullHd = kResolutionModes[2].code, kDesktop = kDesktopResolution;

    // The engine's services it works with.

    GAME::GameContext ctx;

    PUZZLE_RESOLUTION(const GAME::GameContext& ctx, ZEM::JFONT* font, PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_RESOLUTION() override;

    // UNCHANGED (OK without a change), CLOSED (Cancel, or the new mode was
    // confirmed), FULL_SCREEN_TOGGLED, APPLY_MODE (apply the record's mode:
    // the new one after OK, the old one after a revert) or NOTHING.
    int Update(float dt) override;
    int Render() override;
    int Message(int) override { return 1; }
    void ChangeResolution(int code);
    void DeselectAllResolution();
    void Reset();
    bool Confirming() const { return confirm != nullptr; }
    // True once the player confirmed a new mode (it may be saved for good).
    bool confirmed = false;

    PUZZLE_PLAYER_PROFILE* profile;
    PUZZLE_PLAYER_PROFILE backup;
    std::unique_ptr<JSPRITE> picture;
    std::unique_ptr<CHEBOX_TEXT> xgaBox;
    std::unique_ptr<CHEBOX_TEXT> macAirBox;
    std::unique_ptr<CHEBOX_TEXT> fullHdBox;
    std::unique_ptr<CHEBOX_TEXT> systemBox;
    std::unique_ptr<CHEBOX_TEXT> fullScreenBox;
    std::unique_ptr<APPLY_RESOLUTION> confirm;
    ZEM::JFONT* font;
    std::unique_ptr<BUTTONACT> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;

private:
    int UpdateConfirmation(float dt);
    void ChooseSize(float dt);
    void Restore();
};

} // namespace GAME
