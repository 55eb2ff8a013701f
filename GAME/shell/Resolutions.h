#pragma once
// The window sizes a player can choose, by the code the settings file
// stores for each (width times height; 0 stands for the desktop's own size).
#include <cstdint>

namespace GAME {

struct RESOLUTION_MODE {
    int32_t code;
    int w, h;
};

constexpr int32_t kDesktopResolution = 0;
constexpr RESOLUTION_MODE kResolutionModes[] = {
    {1024 * 768, 1024, 768},
    {1440 * 900, 1440, 900},
    {1920 * 1080, 1920, 1080},
};

// The size a stored code stands for; false for the desktop's and for unknown codes.
inline bool ResolutionSize(int32_t code, int& w, int& h) {
    for (const RESOLUTION_MODE& m : kResolutionModes)
        if (m.code == code) {
            w = m.w;
            h = m.h;
            return true;
        }
    return false;
}

inline bool KnownResolution(int32_t code) {
    int w = 0, h = 0;
    return code == kDesktopResolution || ResolutionSize(code, w, h);
}

} // namespace GAME
