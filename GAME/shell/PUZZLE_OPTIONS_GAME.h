#pragma once
// The in-game options of the play panel: music and sound volume, own cursor
// and the board's background colour. Working copies are written into the
// player's record on OK.
#include "JSPRITE.h"
#include "PUZZLE_PLAYER_PROFILE.h"

class JBUTTONMAP4;
class JBUTTONCHK;

namespace ZEM {
class JSLIDER_E;
}

namespace GAME {

class CHOICE_COLOR;

class PUZZLE_OPTIONS_GAME : public JSPRITE {
public:
    enum Result {
        NOTHING = 0, OK = 1, CANCELLED = -1, MUSIC_CHANGED = 5, SOUND_CHANGED = 6, CURSOR_CHANGED = 7,
        COLOR_CHANGED = 8
    };

    explicit PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_OPTIONS_GAME() override;

    int Update(int, float) override;
    int Render(int) override;
    void Reset();
    float GetMusicVolume() const { return music; }
    float GetSoundVolume() const { return sound; }
    bool GetCursorState() const { return cursor; }
    int GetColor() const { return color; }

    PUZZLE_PLAYER_PROFILE* profile;
    ZEM::JSLIDER_E* musicSlider = nullptr;
    ZEM::JSLIDER_E* soundSlider = nullptr;
    JBUTTONCHK* cursorBox = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    CHOICE_COLOR* colorChoice = nullptr;
    JSPRITE* gear = nullptr;
    JSPRITE* fortepiano = nullptr;
    JSPRITE* violin = nullptr;
    int color = -1;
    float music = 0.3f, sound = 0.3f;
    bool cursor = true;

private:
    void RenderLabel(const char* text, float y, ZEM::JENUM::HOT_SPOT align);
};

} // namespace GAME
