/*
 * Each reference is bound once: the engine services come from the application's getters, and the
 * files from ZEM::ifile.
 */
#include "config/GameContext.h"

#include "app/ST_GAME.h"
#include "platform/iFile.h"

namespace GAME {

GameContext::GameContext(ZEM::ST_GAME& app, GameConfig& config, GameAssets& assets)
    : app(app), gfx(*app.GetGfx()), input(*app.GetInput()), files(ZEM::ifile), sound(*app.GetSoundSystem()),
      config(config), assets(assets) {}

} // namespace GAME
