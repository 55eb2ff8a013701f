#pragma once
// Values from a player's record are checked before they reach the sound
// system or a slider: a damaged set.bin may hold anything.
#include <cmath>

namespace GAME {

constexpr float kNewPlayerVolume = 0.3f;

// A volume within 0...1; a value that is no number at all gives the new player's.
inline float ClampVolume(float v) {
    if (!std::isfinite(v)) return kNewPlayerVolume;
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

} // namespace GAME
