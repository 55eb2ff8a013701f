#pragma once
// The game as a benchmark starts it: in its game folder with its
// configuration read, silent, and with a real OpenGL window of the given
// size, Game, zem and INPUTNAME pointing at app.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "config/Config.h"
#include "app/Globals.h"
#include "app/ST_GAME.h"

namespace bench {

// False (said on stdout, named after who) when the game folder or the window is missing.
inline bool StartGame(ZEM::ST_GAME& app, const char* who, int w, int h) {
    if (chdir(KUSO_GAME_DIR) != 0) {
        std::printf("%s: no game folder %s (build the game's data)\n", who, KUSO_GAME_DIR);
        return false;
    }
    LoadConfig(GAME::TheConfig());
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // its sounds are not what is measured
    Game = &app;
    zem = app.GetGfx();
    INPUTNAME = app.GetInput();
    app.GetApp()->fInit("kusochki-bench");
    if (!app.GetWindow() || zem->Init(app.GetWindow()) != 0) {
        std::printf("%s: no OpenGL window (run it under xvfb-run)\n", who);
        return false;
    }
    zem->ChangeVideoMode(w, h, false);
    return true;
}

} // namespace bench
