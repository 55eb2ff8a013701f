/*
 * Backs the sound slots and the lookup of the shared asset set. A SoundSlot owns at most one sound
 * and otherwise points at the shared silent sound. TheAssets returns the set given to UseAssets,
 * or a local one of its own.
 */
#include "config/GameAssets.h"

#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "ui/JMOUSEB.h"
#include "platform/ST_A.h"

namespace GAME {

SoundSlot::SoundSlot() : current(ZEM::ST_A::Silent()) {}

SoundSlot::~SoundSlot() = default;

void SoundSlot::reset(ZEM::ST_A* sound) {
    // The silent sound is shared, never owned.
    if (sound == ZEM::ST_A::Silent()) sound = nullptr;
    // The previously held sound is freed here, before current is moved on.
    owned.reset(sound);
    // reset(nullptr), or reset with the silent sound itself, leaves owned empty and current on
    // Silent().
    current = sound ? sound : ZEM::ST_A::Silent();
}

GameAssets::GameAssets() = default;

GameAssets::~GameAssets() = default;

// The 25 pointers are read at the call. A slot reset later does not change a vector already
// returned.
std::vector<ZEM::ST_A*> GameAssets::SoundEffects() const {
    return {eButtonDisabled, eButtonOver,  eButtonPlay,      eButton,       eClosePocket,     eElArrive,
            eConHi,          eConMi,       eConLo,           eElPickUp,     eElPut,           eElRotation,
            eElRotationWrong, eGroupsArrive, eGuiClick,      eLevelWin,     ePuzzleOver,      ePuzzleSelection,
            eToolHint,       eToolSort,    eUsePocket,       eWindowClose,  eWindowOpen,      eToolOn,
            eToolOff};
}

namespace {
GameAssets* registered = nullptr;
} // namespace

GameAssets& TheAssets() {
    // Built on the first call even when a set is registered.
    static GameAssets own;
    return registered ? *registered : own;
}

// Passing null falls back to the local set.
void UseAssets(GameAssets* assets) { registered = assets; }

} // namespace GAME
