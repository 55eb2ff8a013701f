// game.xml: the player's display configuration.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/ST_GAME.h"

// The game object is built once per process with the dummy video driver. A fixed 1920 x 1080
// desktop keeps the size checks on each input repeatable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    static ZEM::ST_GAME* game = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto* g = new ZEM::ST_GAME();
        g->systemResolution = JST::iPOINT(1920, 1080);
        return g;
    }();
    fuzz::WriteBytes("game.xml", data, size);
    game->ReadGameConfig("game.xml");
    return 0;
}
