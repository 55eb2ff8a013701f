/*
 * A seeded linear congruential state feeds the ranged draws, while Rand hashes its argument alone
 * and touches no state.
 */
#include "app/ST_RANDOM.h"

#include <cstring>

namespace ZEM {

void ST_RANDOM::Seed(float s) {
    state = static_cast<uint32_t>(static_cast<int64_t>(s));
}

void ST_RANDOM::Step(unsigned seed) {
    // A zero seed continues from the current state, stepping it by one first.
    if (seed != 0)
        state = seed;
    else
        state = state + 1;
    state = state * 214013u + 2531011u;
}

int ST_RANDOM::GetRandomI(int min, int max, unsigned seed) {
    Step(seed);
    uint32_t r = state ^ (state >> 15);
    // For min 1 and max 6 the span is 6, so the offset is 0 to 5 and the result 1 to 6.
    uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    // A full 32-bit range wraps the span to 0; every value is then in range.
    uint32_t offset = span ? r % span : r;
    return static_cast<int>(static_cast<uint32_t>(min) + offset);
}

float ST_RANDOM::GetRandomF(float min, float max, unsigned seed) {
    Step(seed);
    uint32_t r = state >> 16;
    const uint32_t kBits = 0x37800080u; // 1/65535 in single precision
    float k;
    std::memcpy(&k, &kBits, sizeof k);
    return min + (max - min) * (static_cast<float>(r) * k);
}

int ST_RANDOM::Rand(int x) {
    uint32_t v = static_cast<uint32_t>(x) * 1103515245u + 12345u;
    int32_t sv = static_cast<int32_t>(v);
    return (sv / 65536) & 0x7FFF;
}

} // namespace ZEM
