/*
 * Points the globals Game, zem and INPUTNAME at a windowless application while the object lives,
 * then restores their earlier values.
 */
#include "HeadlessGame.h"

#include "app/Globals.h"

namespace testsupport {

HeadlessGame::HeadlessGame(int w, int h) : oldGame(Game), oldZem(zem), oldInput(INPUTNAME) {
    app = std::make_unique<ZEM::ST_GAME>();
    Game = app.get();
    zem = app->GetGfx();
    INPUTNAME = app->GetInput();
    // Video and logical screen both get w x h.
    gfx().ChangeVideoMode(w, h, false);
    gfx().SetAdaptScreen(w, h);
}

HeadlessGame::~HeadlessGame() {
    app.reset();
    Game = oldGame;
    zem = oldZem;
    INPUTNAME = oldInput;
}

} // namespace testsupport
