#pragma once
// The controls the menu's settings and the in-game options share: the music
// and sound sliders beside their instruments, and the own-cursor check box,
// with the working copies of the three values they edit.
#include <functional>
#include <memory>

class JBUTTONCHK;
class JSPRITE;

namespace ZEM {
class JSLIDER_E;
}

namespace GAME {

struct GameAssets;
struct PUZZLE_PLAYER_PROFILE;

class VOLUME_BLOCK {
public:
    enum Change { NONE = 0, MUSIC = 1, SOUND = 2, CURSOR = 3 };

    // assets: the sound the sound slider plays as it moves.
    VOLUME_BLOCK(const GameAssets& assets, float music, float sound, bool cursor, const char* checkBoxImage);
    ~VOLUME_BLOCK();
    VOLUME_BLOCK(const VOLUME_BLOCK&) = delete;
    VOLUME_BLOCK& operator=(const VOLUME_BLOCK&) = delete;

    // Lays the controls out in a dialog of w x h centred at (x, y).
    void SetPos(float x, float y, float w, float h);
    // The control the player changed this frame, its working copy updated.
    Change Update(float dt);
    void RenderInstruments();
    // Each control under its label; label(text, y) draws a label at the
    // dialog's left edge.
    void RenderControls(const std::function<void(const char* text, float y)>& label);
    // Keeps the working copies in the player's record (on OK).
    void StoreIn(PUZZLE_PLAYER_PROFILE& record) const;

    const GameAssets& assets;
    float music, sound;
    bool cursor;
    std::unique_ptr<ZEM::JSLIDER_E> musicSlider;
    std::unique_ptr<ZEM::JSLIDER_E> soundSlider;
    std::unique_ptr<JBUTTONCHK> cursorBox;
    std::unique_ptr<JSPRITE> violin;
    std::unique_ptr<JSPRITE> fortepiano;
};

} // namespace GAME
