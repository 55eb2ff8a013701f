#pragma once
// The settings dialog of the main menu: music and sound volume, own cursor,
// fast collecting, the language of the game, and the way to the display-mode
// dialog and the credits. It edits working copies and writes them into the
// player's record (the language into language.xml) on OK.
#include <memory>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "config/Language.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"
#include "shell/VOLUME_BLOCK.h"

class JBUTTONMAP4;
class JBUTTONCHK;

namespace ZEM {
class JFONT;
} // namespace ZEM

namespace GAME {

class PUZZLE_RESOLUTION;

class PUZZLE_SETTINGS : public JSPRITE {
public:
    enum Result {
        NOTHING = 0, OK = 1, CANCELLED = -1, FULL_SCREEN_TOGGLED = 3, MUSIC_CHANGED = 5, SOUND_CHANGED = 6,
        CURSOR_CHANGED = 7, FAST_CHANGED = 8, APPLY_MODE = -15,
        // A new display mode was confirmed: it may now be written for good.
        MODE_CONFIRMED = 16,
        // Update's first argument that lays the dialog out again.
        RELAYOUT = 15
    };

    // The engine's services it works with.

    GAME::GameContext ctx;

    PUZZLE_SETTINGS(const GAME::GameContext& ctx, const char* checkBoxImage, ZEM::JFONT* font,
                    PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_SETTINGS() override;

    int Update(float dt) override { return Update(0, dt); }
    // relayout RELAYOUT lays the dialog out again before the frame.
    int Update(int relayout, float dt);
    int Render() override;
    void Reset();
    float GetMusicVolume() const { return volume.music; }
    float GetSoundVolume() const { return volume.sound; }
    bool GetCursorState() const { return volume.cursor; }

    PUZZLE_PLAYER_PROFILE* profile;
    ZEM::JFONT* font;
    VOLUME_BLOCK volume;
    std::unique_ptr<JBUTTONCHK> fastBox;
    std::unique_ptr<JBUTTONMAP4> resolutionButton;
    std::unique_ptr<JBUTTONMAP4> authorsButton;
    // Shows the language chosen here; each click turns to the other one.
    std::unique_ptr<JBUTTONMAP4> languageButton;
    Language language = gLanguage;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;
    std::unique_ptr<JSPRITE> gear;
    std::unique_ptr<JST::ST> authors;
    std::unique_ptr<PUZZLE_RESOLUTION> resolutionDialog;
    bool fast = false;

private:
    int UpdateLayers(float dt);
    int UpdateControls(float dt);
    void RenderLabel(const char* text, float y);
    void RenderCaption(JBUTTONMAP4* button, const char* caption);
    void RenderLanguage();
};

} // namespace GAME
