#pragma once
#include <cstdint>
#include <functional>

namespace ZEM {

// Frame timer: the time step between updates in seconds, clamped so that a
// long stall never advances the game by more than the maximum step.
class ST_TIMER {
public:
    // Source of milliseconds; replaceable so tests can drive the clock.
    using Clock = std::function<uint32_t()>;

    explicit ST_TIMER(float maxDelta, Clock clock = {});

    int Init();
    int Update();
    float GetDelta() const { return delta; }
    uint32_t GetCurTime() const { return currentTime; }
    // Used by the main loop so a drawn frame sees the time since the last drawn frame.
    void SetDelta(float d) { delta = d; }
    // The next step may be as long as seconds: the main loop slept on
    // purpose with nothing moving, and what is timed (a help that comes
    // after a while) keeps real time. Only stalls are clamped.
    void AllowLongStep(float seconds) { nextMax = seconds; }
    float GetRatio() const { return ratio; }

    // Milliseconds of a monotonic clock (wraps after about 49.7 days like any 32-bit tick).
    static uint32_t SystemMilliseconds();

private:
    uint32_t Now() const;

    Clock clock;
    uint32_t startTime;
    float delta;
    uint32_t currentTime;
    uint32_t lastTime;
    float maxDelta;
    float nextMax = 0.0f;
    float ratio;
};

} // namespace ZEM
