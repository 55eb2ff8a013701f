#pragma once
#include <cstdint>

namespace ZEM {

// When the main loop draws a frame and how long it may sleep in between.
// Frames come at most `rate` a second while the screen changes or input
// comes in. After a few frames in a row that showed nothing new and had no
// input, the loop sleeps until an event comes, waking every idleWakeMs for
// one frame in case something timed is due (a frame that then changes
// wakes the loop fully). Times are milliseconds of a clock that may wrap.
class FrameScheduler {
public:
    struct Rules {
        // Most displays show 60 frames a second: more would be drawn for nothing.
        int rate = 60;
        int quietFramesToSleep = 3;
        // How late a timed change (a help that comes after a while) may show
        // while the loop sleeps.
        uint32_t idleWakeMs = 400;
    };

    FrameScheduler() : FrameScheduler(Rules{}) {}
    explicit FrameScheduler(Rules r) : rules(r), interval(r.rate > 0 ? 1000u / static_cast<uint32_t>(r.rate) : 0u) {}

    // Milliseconds the loop may wait for an event from now; 0 when a frame is due.
    uint32_t WaitMs(uint32_t now) const {
        if (!drawnAny) return 0;
        const uint32_t due = Asleep() ? rules.idleWakeMs : interval;
        const uint32_t elapsed = now - lastFrame;
        return elapsed >= due ? 0 : due - elapsed;
    }
    bool FrameDue(uint32_t now) const { return WaitMs(now) == 0; }
    // Something the next frame must answer arrived (input, a window that
    // needs repainting): no sleeping until it has been drawn.
    void Wake() { woken = true; }
    // A frame was drawn at now; changed: it showed something the one before
    // did not.
    void FrameDrawn(uint32_t now, bool changed) {
        drawnAny = true;
        lastFrame = now;
        if (changed || woken)
            quiet = 0;
        else if (quiet < rules.quietFramesToSleep)
            ++quiet;
        woken = false;
    }
    // Nothing changed for a while and nothing came in: the loop waits for events.
    bool Asleep() const { return !woken && quiet >= rules.quietFramesToSleep; }

private:
    Rules rules;
    uint32_t interval;
    uint32_t lastFrame = 0;
    bool drawnAny = false;
    bool woken = true;
    int quiet = 0;
};

} // namespace ZEM
