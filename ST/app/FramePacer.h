#pragma once

namespace ZEM {

// Decides, per loop iteration, whether a frame is due: at most `rate` frames
// a second, with the time of all skipped iterations handed to the drawn frame.
class FramePacer {
public:
    explicit FramePacer(int rate = 90) : renderRate(rate) {}

    // Adds one iteration's time step. True when a frame is due now; then
    // FrameDelta() is the time since the previous drawn frame.
    bool Step(float dt) {
        accumulator += dt * static_cast<float>(renderRate);
        sinceLastFrame += dt;
        if (accumulator < 1.0f) return false;
        frameDelta = sinceLastFrame;
        accumulator -= 1.0f;
        sinceLastFrame = 0.0f;
        return true;
    }
    float FrameDelta() const { return frameDelta; }
    float Accumulator() const { return accumulator; }

private:
    int renderRate;
    float accumulator = 0.0f;
    float sinceLastFrame = 0.0f;
    float frameDelta = 0.0f;
};

} // namespace ZEM
