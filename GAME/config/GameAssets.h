#pragma once
// The fonts, sprites, cursor and sounds every screen shares (GAME::GameAssets).
#include <memory>
#include <vector>

class JSPRITE;
class JMOUSEB;

namespace ZEM {
class JFONT;
class ST_A;
} // namespace ZEM

namespace GAME {

// One shared font or sprite the assets own, or none yet. It reads as the
// plain pointer the drawing code takes, so that a use passes it on as it is.
template <class T>
class AssetSlot {
public:
    AssetSlot() = default;
    AssetSlot(const AssetSlot&) = delete;
    AssetSlot& operator=(const AssetSlot&) = delete;

    // Takes the object over (null: none), freeing the one held before.
    void reset(T* object = nullptr) { owned.reset(object); }
    T* get() const { return owned.get(); }
    operator T*() const { return owned.get(); }
    T* operator->() const { return owned.get(); }
    T& operator*() const { return *owned; }

private:
    std::unique_ptr<T> owned;
};

// One sound the assets own. Never null: without one (not loaded yet, its file
// missing, no audio device) it leads to the shared silent sound, on which
// every call does nothing.
class SoundSlot {
public:
    SoundSlot();
    ~SoundSlot();
    SoundSlot(const SoundSlot&) = delete;
    SoundSlot& operator=(const SoundSlot&) = delete;

    // Takes the sound over (null: back to silence), freeing the one held before.
    void reset(ZEM::ST_A* sound = nullptr);
    ZEM::ST_A* get() const { return current; }
    operator ZEM::ST_A*() const { return current; }
    ZEM::ST_A* operator->() const { return current; }

private:
    std::unique_ptr<ZEM::ST_A> owned;
    ZEM::ST_A* current; // owned, or the silent sound
};

// The shared fonts, sprites, cursor and sounds, as one object. The game makes
// one where it starts (main) and the start-up loader fills it on the loading
// thread; after loading it belongs to the main thread and lives as long as
// the game. Screens, dialogs and the board reach it through their context
// (ctx.assets). As made, before loading or without a DATA folder, it has no
// fonts, sprites or cursor (null: drawing code skips them) and every sound is
// silent.
struct GameAssets {
    GameAssets();
    ~GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    // Fonts.
    AssetSlot<ZEM::JFONT> loadingFont;
    AssetSlot<ZEM::JFONT> comix;
    AssetSlot<ZEM::JFONT> big;
    AssetSlot<ZEM::JFONT> expenseFont;

    // Shared sprites.
    AssetSlot<JSPRITE> shadowSplain;
    AssetSlot<JSPRITE> whiteSplain;
    AssetSlot<JSPRITE> sprRotPzl;
    AssetSlot<JSPRITE> sprNotRotPzl;
    AssetSlot<JSPRITE> sprInfoBack;
    AssetSlot<JSPRITE> blackTranslucent;

    // The game's cursor.
    AssetSlot<JMOUSEB> Mouse;

    // Music and sound effects.
    SoundSlot eBack1;
    SoundSlot eBack2;
    SoundSlot eButtonDisabled;
    SoundSlot eButtonOver;
    SoundSlot eButtonPlay;
    SoundSlot eButton;
    SoundSlot eClosePocket;
    SoundSlot eElArrive;
    SoundSlot eConHi;
    SoundSlot eConMi;
    SoundSlot eConLo;
    SoundSlot eElPickUp;
    SoundSlot eElPut;
    SoundSlot eElRotation;
    SoundSlot eElRotationWrong;
    SoundSlot eGroupsArrive;
    SoundSlot eGuiClick;
    SoundSlot eLevelWin;
    SoundSlot ePuzzleOver;
    SoundSlot ePuzzleSelection;
    SoundSlot eToolHint;
    SoundSlot eToolSort;
    SoundSlot eUsePocket;
    SoundSlot eWindowClose;
    SoundSlot eWindowOpen;
    SoundSlot eToolOn;
    SoundSlot eToolOff;

    // The sound effects: every sound but the two pieces of music (eBack1,
    // eBack2), whose volume is set apart.
    std::vector<ZEM::ST_A*> SoundEffects() const;
};

// The game's assets for code that is not handed a context: the game itself
// reaches them through ctx.assets only, the tests' fixtures through this.
// It is the object the game registered with UseAssets or, where none is
// (tests, tools), one of its own.
GameAssets& TheAssets();
void UseAssets(GameAssets* assets);

} // namespace GAME
