/*
 * Measures the step between Update calls from an injected or steady clock and caps it, noting the
 * cut as a ratio.
 */
#include "app/ST_TIMER.h"

#include <chrono>

namespace ZEM {

uint32_t ST_TIMER::SystemMilliseconds() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms);
}

ST_TIMER::ST_TIMER(float maxDeltaSeconds, Clock c)
    : clock(std::move(c)), delta(0.0f), maxDelta(maxDeltaSeconds), ratio(0.0f) {
    startTime = currentTime = lastTime = Now();
}

uint32_t ST_TIMER::Now() const { return clock ? clock() : SystemMilliseconds(); }

int ST_TIMER::Init() {
    startTime = currentTime = lastTime = Now();
    delta = 0.0f;
    ratio = 0.0f;
    return 0;
}

int ST_TIMER::Update() {
    uint32_t now = Now();
    currentTime = now;
    // Unsigned difference: a wrap of the millisecond counter still gives a small step.
    delta = static_cast<float>(static_cast<uint32_t>(now - lastTime) / 1000.0);
    lastTime = now;
    // A one-shot allowance from AllowLongStep can raise the cap for this step only; a maxDelta of
    // zero turns clamping off.
    const float most = nextMax > maxDelta ? nextMax : maxDelta;
    nextMax = 0.0f;
    if (maxDelta != 0.0f && delta > most) {
        // With a cap of 0.18 and a 2 second stall, ratio becomes 0.09 and delta 0.18.
        ratio = most / delta;
        delta = most;
    }
    if (delta < 0.0f) delta = 0.0f;
    return 0;
}

} // namespace ZEM
