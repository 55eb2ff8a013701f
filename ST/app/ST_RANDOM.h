#pragma once
#include <cstdint>

namespace ZEM {

// 32-bit linear congruential generator. Every draw takes an explicit seed:
// a nonzero seed restarts the sequence, so a puzzle cut can be repeated exactly.
class ST_RANDOM {
public:
    void Seed(float s);
    int GetRandomI(int min, int max, unsigned seed);
    float GetRandomF(float min, float max, unsigned seed);
    // Stateless hash of x, 0...32767.
    static int Rand(int x);
    static bool RandB(int x) { return (Rand(x) & 1) != 0; }

    uint32_t GetState() const { return state; }

private:
    void Step(unsigned seed);
    uint32_t state = 0;
};

} // namespace ZEM
