#pragma once
// The three configuration files: one of them takes the input, the other two
// keep the defaults the game writes, and the whole configuration is loaded.
#include "config/Config.h"
#include "FuzzSupport.h"

namespace fuzz {

inline int LoadConfigWith(const char* file, const uint8_t* data, size_t size) {
    ScratchFolder();
    Quiet();
    static const bool defaults = [] {
        SaveDefaultResource();
        SaveDefaultConfig();
        SaveDefaultStrings();
        return true;
    }();
    (void)defaults;
    WriteBytes(file, data, size);
    LoadConfig(GAME::TheConfig());
    (void)CheckMenuResources(GAME::TheConfig());
    return 0;
}

} // namespace fuzz
