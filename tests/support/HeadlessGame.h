#pragma once
// The application object without a window or OpenGL, for tests of rules that
// make textures and sprites but never look at pixels: textures live in the
// renderer's store, drawing does nothing. Game, zem and INPUTNAME point at it
// while it lives, as with GlWindow.
#include <memory>

#include "config/Config.h"
#include "config/GameContext.h"
#include "app/ST_GAME.h"

namespace testsupport {

class HeadlessGame {
public:
    // A logical screen of w x h pixels.
    HeadlessGame(int w, int h);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool ok() const { return true; }
    ZEM::ST_GAME& game() { return *app; }
    ZEM::ZEMGFX& gfx() { return *app->GetGfx(); }
    // The context screens and dialogs are made with, on this application.
    GAME::GameContext context() { return GAME::GameContext(*app, GAME::TheConfig(), GAME::TheAssets()); }

private:
    std::unique_ptr<ZEM::ST_GAME> app;
    ZEM::ST_GAME* oldGame;
    ZEM::ZEMGFX* oldZem;
    ZEM::ST_INPUT* oldInput;
};

} // namespace testsupport
