// set.bin: a player's settings and trophy counters.
#include "FuzzSupport.h"
#include "shell/PROFILE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    fuzz::WriteBytes("set.bin", data, size);
    GAME::PUZZLE_PLAYER_PROFILE record;
    GAME::PROFILE::ReadRecord("set.bin", record);
    return 0;
}
