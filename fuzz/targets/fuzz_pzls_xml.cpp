// pzls.xml: the book's categories and pictures.
#include <cstdlib>

#include "FuzzSupport.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "app/Globals.h"
#include "app/ST_GAME.h"
#include "config/Config.h"
#include "config/GameAssets.h"
#include "config/GameContext.h"

// The globals and the context are set up once, because the frames list reaches the game through
// them. The groups returned are owned by the caller and are deleted every run, so repeated inputs
// do not pile up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    static ZEM::ST_GAME* game = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto* g = new ZEM::ST_GAME();
        Game = g;
        zem = g->GetGfx();
        INPUTNAME = g->GetInput();
        return g;
    }();
    static const GAME::GameContext ctx(*game, GAME::TheConfig(), GAME::TheAssets());
    fuzz::WriteBytes("pzls.xml", data, size);
    for (FRAME_CHOISE_GROUP* group : GAME::ReadFramesList(ctx, "pzls.xml")) delete group;
    return 0;
}
