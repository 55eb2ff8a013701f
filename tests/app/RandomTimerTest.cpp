#include <gtest/gtest.h>

#include "app/FrameScheduler.h"
#include "app/ST_RANDOM.h"
#include "app/ST_TIMER.h"

using ZEM::ST_RANDOM;

TEST(Random, StatelessHashMatchesKnownValues) {
    struct Case {
        int x, expected;
    } cases[] = {{0, 0}, {1, 16838}, {2, 909}, {-1, 15930}, {123456, 20798}, {2147483647, 15929}, {-2147483647 - 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ST_RANDOM::Rand(c.x), c.expected) << "x=" << c.x;
        EXPECT_EQ(ST_RANDOM::RandB(c.x), (c.expected & 1) != 0) << "x=" << c.x;
    }
}

TEST(Random, SequenceOfDrawsIsReproducible) {
    // Each draw: min, max, seed -> value, state afterwards.
    struct Draw {
        int min, max;
        unsigned seed;
        int value;
        uint32_t state;
    } draws[] = {
        {0, 9, 7, 0, 4029102u},          {0, 9, 0, 5, 3289492150u},    {0, 9, 0, 6, 1701788318u},
        {5, 5, 0, 5, 189278950u},        {-10, 10, 0, -8, 2322102798u}, {0, 1000000, 12345, 573956, 2644521496u},
        {0, 9, 7, 0, 4029102u},
    };
    ST_RANDOM r;
    for (const auto& d : draws) {
        EXPECT_EQ(r.GetRandomI(d.min, d.max, d.seed), d.value);
        EXPECT_EQ(r.GetState(), d.state);
    }
}

TEST(Random, SameSeedRepeatsTheFollowingDraws) {
    ST_RANDOM a, b;
    a.GetRandomI(0, 100, 4242);
    b.GetRandomI(0, 5, 99); // b wanders elsewhere first
    b.GetRandomI(0, 100, 4242);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.GetRandomI(-50, 50, 0), b.GetRandomI(-50, 50, 0));
}

TEST(Random, FloatDrawsStayInRange) {
    ST_RANDOM r;
    EXPECT_FLOAT_EQ(r.GetRandomF(0.0f, 1.0f, 1), 0.00062561990f);
    EXPECT_FLOAT_EQ(r.GetRandomF(-5.0f, 5.0f, 99), -4.9449148f);
    for (int i = 0; i < 1000; ++i) {
        float v = r.GetRandomF(2.0f, 3.0f, 0);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

TEST(Random, SeedTruncatesTowardZero) {
    ST_RANDOM r;
    r.Seed(12345.9f);
    EXPECT_EQ(r.GetState(), 12345u);
    r.Seed(-1.5f);
    EXPECT_EQ(r.GetState(), 0xFFFFFFFFu);
}

namespace {
struct FakeClock {
    uint32_t now = 0;
    ZEM::ST_TIMER::Clock fn() {
        return [this] { return now; };
    }
};
} // namespace

TEST(Timer, StepsAreClampedToTheMaximum) {
    FakeClock clock;
    clock.now = 1000;
    ZEM::ST_TIMER t(0.18f, clock.fn());
    clock.now = 1016;
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.016f);
    EXPECT_EQ(t.GetCurTime(), 1016u);
    clock.now = 6016; // a five-second stall
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.18f);
    EXPECT_NEAR(t.GetRatio(), 0.18f / 5.0f, 1e-6);
}

TEST(Timer, ZeroMaximumNeverClamps) {
    FakeClock clock;
    ZEM::ST_TIMER t(0.0f, clock.fn());
    clock.now = 7000;
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 7.0f);
}

// After the main loop slept on purpose the step is the real time slept (up
// to the allowance), once; a stall is clamped as before.
TEST(Timer, ALongStepIsAllowedOnceAfterASleep) {
    FakeClock clock;
    clock.now = 1000;
    ZEM::ST_TIMER t(0.18f, clock.fn());
    struct Case {
        uint32_t ms;
        float allowance;  // 0: none
        float step;
    } cases[] = {{400, 1.0f, 0.4f}, {400, 0.0f, 0.18f}, {3000, 1.0f, 1.0f}, {10, 1.0f, 0.01f}, {300, 0.0f, 0.18f}};
    for (const Case& c : cases) {
        if (c.allowance > 0.0f) t.AllowLongStep(c.allowance);
        clock.now += c.ms;
        t.Update();
        EXPECT_FLOAT_EQ(t.GetDelta(), c.step) << c.ms << " ms";
    }
}

TEST(Timer, WrapOfTheMillisecondClockGivesASmallStep) {
    FakeClock clock;
    clock.now = 0xFFFFFFF0u;
    ZEM::ST_TIMER t(0.18f, clock.fn());
    clock.now = 0x10u; // 32 ms later, across the wrap
    t.Update();
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.032f);
}

// The main loop's frames: drawn while anything changes or input comes,
// asleep until the next event (waking now and then) once nothing does.
TEST(FrameScheduler, DrawsWhileTheScreenChangesAndSleepsOnceItStops) {
    ZEM::FrameScheduler::Rules rules;
    rules.rate = 100, rules.quietFramesToSleep = 3, rules.idleWakeMs = 250;
    ZEM::FrameScheduler s(rules);
    uint32_t now = 5000;
    EXPECT_EQ(s.WaitMs(now), 0u) << "the first frame is due at once";
    s.FrameDrawn(now, true);
    EXPECT_EQ(s.WaitMs(now), 10u);
    EXPECT_EQ(s.WaitMs(now + 4), 6u);
    EXPECT_TRUE(s.FrameDue(now + 10));
    // An animation: frames at the rate for as long as they change.
    for (int i = 0; i < 50; ++i) {
        now += 10;
        ASSERT_TRUE(s.FrameDue(now));
        s.FrameDrawn(now, true);
        ASSERT_FALSE(s.Asleep());
    }
    // It ends: a few unchanged frames at the rate, then sleep.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.Asleep()) << i;
        now += 10;
        ASSERT_TRUE(s.FrameDue(now));
        s.FrameDrawn(now, false);
    }
    EXPECT_TRUE(s.Asleep());
    EXPECT_EQ(s.WaitMs(now), 250u) << "asleep: the loop waits for events";
    EXPECT_FALSE(s.FrameDue(now + 249));
    // Waking on its own: still nothing changed, still asleep.
    now += 250;
    ASSERT_TRUE(s.FrameDue(now));
    s.FrameDrawn(now, false);
    EXPECT_TRUE(s.Asleep());
    // Something timed changed the screen: frames at the rate again.
    now += 250;
    s.FrameDrawn(now, true);
    EXPECT_FALSE(s.Asleep());
    EXPECT_EQ(s.WaitMs(now), 10u);
}

TEST(FrameScheduler, InputWakesTheLoopAndKeepsItAwakeForTheFramesAfter) {
    ZEM::FrameScheduler::Rules rules;
    rules.rate = 100, rules.quietFramesToSleep = 2, rules.idleWakeMs = 1000;
    ZEM::FrameScheduler s(rules);
    uint32_t now = 0xFFFFFF00u;  // across the wrap of the millisecond clock
    s.FrameDrawn(now, false);
    s.FrameDrawn(now += 10, false);
    s.FrameDrawn(now += 10, false);
    ASSERT_TRUE(s.Asleep());
    // A pointer move half a second later: the frame is due at once.
    now += 500;
    s.Wake();
    EXPECT_FALSE(s.Asleep());
    EXPECT_TRUE(s.FrameDue(now));
    // That frame answered the input but showed nothing new: the loop still
    // draws the frames after it at the rate before it sleeps.
    s.FrameDrawn(now, false);
    EXPECT_FALSE(s.Asleep());
    EXPECT_EQ(s.WaitMs(now), 10u);
    s.FrameDrawn(now += 10, false);
    EXPECT_FALSE(s.Asleep());
    s.FrameDrawn(now += 10, false);
    EXPECT_TRUE(s.Asleep());
    // Input right after a frame waits for the frame time, no longer.
    s.Wake();
    EXPECT_EQ(s.WaitMs(now + 3), 7u);
}
