#pragma once
// The engine's services as the game's screens and dialogs use them: the
// application (clock, window, random numbers, the main loop), the renderer,
// the input state, the files and the sound; and the game's configuration and
// shared assets (fonts, sprites, cursor, sounds). Made once where the game
// starts and handed to each screen and dialog when it is made.
//
// It is a handful of references to objects that live as long as the
// process, cheap to copy: a screen keeps its own copy.
#include "config/GameAssets.h"

namespace ZEM {
class ST_GAME;
class ZEMGFX;
class ST_INPUT;
class ST_SS;
class iFile;
} // namespace ZEM

namespace GAME {

struct GameConfig;

struct GameContext {
    // The services of one application object (the files are the process's),
    // the configuration the game read at start-up and the assets it loaded.
    GameContext(ZEM::ST_GAME& app, GameConfig& config, GameAssets& assets);

    ZEM::ST_GAME& app;
    ZEM::ZEMGFX& gfx;
    ZEM::ST_INPUT& input;
    ZEM::iFile& files;
    ZEM::ST_SS& sound;
    GameConfig& config;
    GameAssets& assets;
};

} // namespace GAME
