/*
 * Holds the working music and sound volumes and the own-cursor flag for a settings dialog,
 * together with the widgets that edit them. The constructor clamps the given volumes, builds two
 * sliders on a 0 to 100 scale, and sets the check box from the flag. Each frame, Update polls the
 * controls and copies a changed widget value back into its working copy. Nothing reaches the
 * player's profile until StoreIn is called.
 */
#include "shell/VOLUME_BLOCK.h"

#include <utility>

#include "config/Config.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JSLIDER.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"
#include "config/Resources.h"
#include "config/GameAssets.h"
#include "platform/ST_A.h"
#include "shell/SettingsValues.h"

namespace GAME {

namespace {

// Sliders work in whole percent, so both volume sliders share this 0 to 100 range.
std::unique_ptr<ZEM::JSLIDER_E> MakeVolumeSlider(float volume) {
    auto s = std::make_unique<ZEM::JSLIDER_E>(GAME::TheConfig().chPTNS_GM_SLIDER, GAME::TheConfig().chBUTTONMINUS,
                                              GAME::TheConfig().chBUTTONPLUS);
    s->SetMin(0);
    s->SetMax(100);
    // Rounds to the nearest percent: 0.734 gives 73.4 + 0.5 = 73.9, which truncates to 73, while
    // 0.735 gives 74.
    s->SetValue(static_cast<int>(volume * 100.0f + 0.5f));
    return s;
}

} // namespace

VOLUME_BLOCK::VOLUME_BLOCK(const GameAssets& a, float m, float s, bool c, const char* checkBoxImage)
    : assets(a),
      music(ClampVolume(m)),
      sound(ClampVolume(s)),
      cursor(c),
      musicSlider(MakeVolumeSlider(music)),
      soundSlider(MakeVolumeSlider(sound)),
      cursorBox(std::make_unique<JBUTTONCHK>(checkBoxImage)),
      violin(std::make_unique<JSPRITE>(GAME::TheConfig().chVIOLIN, 0)),
      fortepiano(std::make_unique<JSPRITE>(GAME::TheConfig().chFORTEPIANO, 0)) {
    // The check box shows the flag through its state, where 1 means checked.
    cursorBox->state = cursor ? 1 : 0;
}

void VOLUME_BLOCK::StoreIn(PUZZLE_PLAYER_PROFILE& record) const {
    record.ownCursor = cursor;
    record.musicVolume = music;
    record.soundVolume = sound;
}

VOLUME_BLOCK::~VOLUME_BLOCK() = default;

void VOLUME_BLOCK::SetPos(float x, float y, float w, float h) {
    // With y = 300 and h = 400, the music slider sits at 220 and the sound slider at 280.
    for (auto [slider, sy] :
         {std::pair{musicSlider.get(), y - 0.2f * h}, std::pair{soundSlider.get(), y - 0.05f * h}}) {
        slider->SetTotalSize(w / 2.5f);
        slider->SetPos(x - 50.0f, sy);
    }
    cursorBox->SetPos(static_cast<int>(x - 50.0f), static_cast<int>(y + 46.0f));
    // Each instrument is drawn on its slider's row, 80 pixels to the left of it.
    violin->SetPos(static_cast<int>(x - 130.0f), static_cast<int>(y - 0.2f * h));
    fortepiano->SetPos(static_cast<int>(x - 130.0f), static_cast<int>(y - 0.05f * h));
}

// Controls are checked in order, and the first one that reports a change ends the call. At most
// one change is handled per frame, and later controls are not updated in that frame.
VOLUME_BLOCK::Change VOLUME_BLOCK::Update(float dt) {
    if (musicSlider->Update(dt) == 1) {
        music = ClampVolume(musicSlider->GetValue() / 100.0f);
        return MUSIC;
    }
    if (soundSlider->Update(dt) == 1) {
        sound = ClampVolume(soundSlider->GetValue() / 100.0f);
        // The player hears the new loudness at once.
        assets.ePuzzleSelection->Render(0);
        return SOUND;
    }
    if (cursorBox->Update(dt) == 1) {
        cursor = cursorBox->state != 0;
        return CURSOR;
    }
    return NONE;
}

void VOLUME_BLOCK::RenderInstruments() {
    violin->Render();
    fortepiano->Render();
}

void VOLUME_BLOCK::RenderControls(const std::function<void(const char*, float)>& label) {
    label(GAME::TheConfig().chTEXT_SETTINGS_GAME_MUSIC, musicSlider->trackY);
    musicSlider->Render();
    label(GAME::TheConfig().chTEXT_SETTINGS_GAME_SOUND, soundSlider->trackY);
    soundSlider->Render();
    label(GAME::TheConfig().chTEXT_SETTINGS_GAME_CURSOR, cursorBox->position.y);
    cursorBox->Render();
}

} // namespace GAME
