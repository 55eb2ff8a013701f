#pragma once
// The in-game options of the play panel: music and sound volume, own cursor,
// the board's background colour, and the way back to the help pages. Working copies are written into the
// player's record on OK.
#include <memory>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"
#include "shell/VOLUME_BLOCK.h"

class JBUTTONMAP4;

namespace GAME {

class CHOICE_COLOR;

class PUZZLE_OPTIONS_GAME : public JSPRITE {
public:
    enum Result {
        NOTHING = 0, OK = 1, CANCELLED = -1, MUSIC_CHANGED = 5, SOUND_CHANGED = 6, CURSOR_CHANGED = 7,
        COLOR_CHANGED = 8, HELP = 9
    };

    // The engine's services it works with.

    GAME::GameContext ctx;

    explicit PUZZLE_OPTIONS_GAME(const GAME::GameContext& ctx, PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_OPTIONS_GAME() override;

    int Update(float dt) override;
    int Render() override;
    void Reset();
    float GetMusicVolume() const { return volume.music; }
    float GetSoundVolume() const { return volume.sound; }
    bool GetCursorState() const { return volume.cursor; }
    int GetColor() const { return color; }

    PUZZLE_PLAYER_PROFILE* profile;
    VOLUME_BLOCK volume;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;
    // Closes the dialog (as Cancel) and shows the help pages again.
    std::unique_ptr<JBUTTONMAP4> helpButton;
    std::unique_ptr<CHOICE_COLOR> colorChoice;
    std::unique_ptr<JSPRITE> gear;
    int color = -1;

private:
    void RenderLabel(const char* text, float y, ZEM::JENUM::HOT_SPOT align);
};

} // namespace GAME
