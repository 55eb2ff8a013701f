// Particle emitters: emission, motion, colour over life, presets, drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "GlWindow.h"
#include "app/Globals.h"
#include "render/PARTIC.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "app/Log.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;
using testsupport::TempDir;

namespace {

// Fixture for every particle test: a 160 x 120 GL window, the game's middle screen set to its
// centre and a 16 x 16 all-white PNG written to a temporary folder, whose path each emitter is
// built from.
class Particles : public ::testing::Test {
protected:
    // Runs before each test; the window must be usable first, since writing and loading images and
    // all later drawing go through it.
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        // Emitters built after this take their emission point and template position from the
        // middle screen, which is why the tests expect (80, 60) right after construction.
        win.game().middleScreen = JST::iPOINT(80, 60);
        ASSERT_TRUE(WriteImage(dir / "dot.png", 16, 16, [](int, int) { return 0xFFFFFFFFu; }));
        image = dir / "dot.png";
    }
    // Sets the game timer's delta and feeds the timer's dt to Update, so every update of the run
    // sees the same step: Step(p, 0.25f, 8) is eight updates of 0.25 s, two seconds in all.
    void Step(ZEM::PARTIC& p, float dt, int times = 1) {
        win.game().GetTimer()->SetDelta(dt);
        for (int i = 0; i < times; ++i) p.Update(win.game().GetDt());
    }
    // Walks the emitter's linked list and also checks it against the stored count, so a list and
    // counter that drift apart fail whichever test counts.
    static int Count(const ZEM::PARTIC& p) {
        int n = 0;
        for (auto* q = p.sys.particles; q; q = q->next) ++n;
        EXPECT_EQ(n, p.sys.count);
        return n;
    }

    GlWindow win{160, 120};
    TempDir dir;
    std::string image;
};

} // namespace

TEST_F(Particles, AFreshEmitterWaitsForFeuerThenEmitsOncePerSecond) {
    ZEM::PARTIC p(image.c_str(), ZEM::JENUM::IMG_PNG, 100);
    EXPECT_EQ(p.sys.size, 16);
    EXPECT_FLOAT_EQ(p.sys.scale, 0.3f);
    EXPECT_EQ(p.sys.emitX, 80.0f);
    EXPECT_EQ(p.sys.emitY, 60.0f);
    // Two seconds pass without Feuer: nothing is emitted, yet that waiting time counts towards the
    // first emission.
    Step(p, 0.25f, 8);
    EXPECT_EQ(Count(p), 0);
    p.SetPos(10, 20);
    p.Feuer();
    // The time waited so far counts: the first particle comes at once.
    Step(p, 0.25f);
    ASSERT_EQ(Count(p), 1);
    // Born at the emission point and moved once: straight down (spread 0, no wobble).
    EXPECT_EQ(p.sys.particles->x, 10.0f);
    // One update of 0.25 s with vy 5 and ay 15: the velocity is updated first to 5 + 15 * 0.25 =
    // 8.75, then moves the particle 8.75 * 0.25 = 2.1875 down, to 22.1875.
    EXPECT_FLOAT_EQ(p.sys.particles->y, 20.0f + (5.0f + 15.0f * 0.25f) * 0.25f);
    // Three more quarter seconds make one second since the first particle, so only the fourth step
    // brings the second.
    Step(p, 0.25f, 3);
    EXPECT_EQ(Count(p), 1);
    Step(p, 0.25f);
    EXPECT_EQ(Count(p), 2);
    EXPECT_EQ(p.sys.particles->x, 10.0f);
    // Stopping ends emission but keeps the living particles: over the next two seconds none are
    // born and none die.
    p.Stoppen();
    Step(p, 0.25f, 8);
    EXPECT_EQ(Count(p), 2);
}

TEST_F(Particles, BurstsIgnoreTheLimitAndTheSteadyRateIsCappedByUpdates) {
    // A limit of 0 stops steady emission entirely, while ShootAt below places all 30 at (5, 6)
    // regardless.
    ZEM::PARTIC none(image.c_str(), ZEM::JENUM::IMG_PNG, 0);
    none.Feuer();
    Step(none, 1.5f, 3);
    EXPECT_EQ(Count(none), 0);
    none.ShootAt(30, 5, 6);
    EXPECT_EQ(Count(none), 30);
    EXPECT_EQ(none.sys.particles->x, 5.0f);

    ZEM::PARTIC fast(image.c_str(), ZEM::JENUM::IMG_PNG, 1000);
    fast.SetEmission(100);
    fast.Feuer();
    // A rate of 100 per second over 60 updates of 1/60 s gives 60, not 100: each update emits at
    // most one particle.
    Step(fast, 1.0f / 60.0f, 60);
    EXPECT_EQ(Count(fast), 60);

    ZEM::PARTIC burst(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    // A burst makes Feuer emit that many at once, at the template's x, and leaves the emitter
    // emitting.
    burst.burst = 7;
    burst.model.x = 33;
    burst.Feuer();
    EXPECT_EQ(Count(burst), 7);
    EXPECT_EQ(burst.sys.particles->x, 33.0f);
    EXPECT_TRUE(burst.emitting);
    burst.Shoot(2);
    EXPECT_EQ(Count(burst), 9);
    // No rate: never emits on its own.
    burst.SetEmission(0);
    EXPECT_TRUE(std::isinf(burst.sys.interval));
    Step(burst, 100.0f);
}

TEST_F(Particles, ColourRunsThroughThreeStopsAndTheParticleGoesAfterItsLife) {
    ZEM::PARTIC p(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    p.sys.startColor = p.model.color = 0xFF000000;
    p.sys.midColor = 0x80FF0000;
    p.sys.endColor = 0x0000FF00;
    p.ShootAt(1, 0, 0);
    ZEM::ZEMPARTICLE* q = p.sys.particles;
    // With a life of 2 s, each step of 0.5 s is a quarter of it. At a quarter, each channel lies
    // halfway from the start stop to the middle one: alpha (0xFF + 0x80) / 2 = 191.5 rounds to
    // 0xC0, red 127.5 to 0x80.
    q->life = 2.0f;
    EXPECT_EQ(Hex(q->color), Hex(0xFF000000));
    Step(p, 0.5f);
    EXPECT_EQ(Hex(q->color), Hex(0xC0800000));  // a quarter of the way: halfway to the middle stop
    Step(p, 0.5f);
    EXPECT_EQ(Hex(q->color), Hex(0x80FF0000));
    Step(p, 0.5f, 2);
    EXPECT_EQ(Hex(q->color), Hex(0x0000FF00));
    EXPECT_TRUE(q->alive) << "drawn in the frame its age reaches its life";
    // Past its life the particle is marked dead but stays in the list for this update; the next
    // update removes it.
    Step(p, 0.5f);
    EXPECT_FALSE(q->alive);
    EXPECT_EQ(Count(p), 1);
    Step(p, 0.5f);
    EXPECT_EQ(Count(p), 0);
}

TEST_F(Particles, MotionDragAndSpeedLimit) {
    ZEM::PARTIC p(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    p.model.vx = 1;
    p.model.vy = 50;
    p.model.ax = 0;
    p.model.ay = 0;
    p.model.drag = 10;
    p.model.maxSpeed = 30;
    p.ShootAt(1, 100, 100);
    ZEM::ZEMPARTICLE* q = p.sys.particles;
    // Spread 0: exactly the template's velocity.
    EXPECT_EQ(q->vx, 1.0f);
    EXPECT_EQ(q->vy, 50.0f);
    // With dt 0.5 and drag 10, drag takes 5 off every component whatever its sign: vx 1 becomes
    // -4, vz 0 becomes -5, vy 50 becomes 45 and is then capped at 30. The position moves with the
    // final velocity: 100 - 4 * 0.5 = 98 and 100 + 30 * 0.5 = 115.
    Step(p, 0.5f);
    EXPECT_FLOAT_EQ(q->vx, -4.0f) << "drag turns a slow component round";
    EXPECT_FLOAT_EQ(q->vy, 30.0f) << "capped from above";
    EXPECT_FLOAT_EQ(q->vz, -5.0f) << "no lower bound";
    EXPECT_FLOAT_EQ(q->x, 98.0f);
    EXPECT_FLOAT_EQ(q->y, 115.0f);
    // A spread turns the start velocity but keeps its length.
    p.sys.spread = 2.0f;
    p.ShootAt(20, 0, 0);
    // New particles go to the head of the list, so walking from the head up to q visits exactly
    // the 20 just shot. A spread of 2 allows turns of at most 1 radian either way, and each life
    // lies between half the template's life and all of it.
    for (auto* r = p.sys.particles; r != q; r = r->next) {
        EXPECT_NEAR(std::hypot(r->vx, r->vy), std::hypot(1.0f, 50.0f), 1e-3);
        EXPECT_LE(std::fabs(std::atan2(r->vx, r->vy) - std::atan2(1.0f, 50.0f)), 1.0f + 1e-4);
        EXPECT_GE(r->life, p.model.life / 2);
        EXPECT_LE(r->life, p.model.life);
    }
}

TEST_F(Particles, Presets) {
    ZEM::PARTIC p(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    struct Case {
        ZEM::JPENUM type;
        float scale, spread, life, vx, vy, ax, ay, wobble, freq, rate;
        uint32_t start, mid, end;
    } cases[] = {
        {ZEM::JP_DRIFT, 0.3f, 0, 5, 0, 5, 0, 15, 0, 10, 1, 0xFF003399, 0x006077A6, 0xFFFFFFFF},
        {ZEM::JP_FLAME, 0.5f, 1.5708f, 4, 0, 5, 0, -8, 1, 10, 100, 0xFFFF2400, 0xFFFF2400, 0xFFFF2400},
        {ZEM::JP_SPARKS, 0.15f, 2.51327f, 3.5f, 3, 8, 6, 10, 1, 10, 15, 0x00FF2400, 0xFFFF2400, 0x0003C03C},
        {ZEM::JP_RING, 0.12f, 6.28319f, 1.8f, 15, 0, 0, 0, 2, 20, 15, 0x00FF2400, 0xFFCFB53B, 0x00CCFF00},
    };
    for (const auto& c : cases) {
        // A burst and emission are set before each preset so that the checks below show SetType
        // resetting both.
        p.burst = 5;
        p.emitting = true;
        p.SetType(c.type);
        EXPECT_FLOAT_EQ(p.sys.scale, c.scale) << c.type;
        EXPECT_FLOAT_EQ(p.sys.spread, c.spread) << c.type;
        EXPECT_FLOAT_EQ(p.model.life, c.life) << c.type;
        EXPECT_EQ(p.model.vx, c.vx) << c.type;
        EXPECT_EQ(p.model.vy, c.vy) << c.type;
        EXPECT_EQ(p.model.ax, c.ax) << c.type;
        EXPECT_EQ(p.model.ay, c.ay) << c.type;
        EXPECT_EQ(p.model.maxSpeed, 100.0f);
        EXPECT_EQ(p.model.wobbleCosY, c.wobble) << c.type;
        EXPECT_EQ(p.model.wobbleFreq, c.freq) << c.type;
        // The cases run in order: the ring's expected rate of 15 is the one the sparks preset
        // left.
        EXPECT_EQ(p.sys.rate, c.rate) << c.type << " (the ring keeps the rate before it)";
        EXPECT_EQ(Hex(p.sys.startColor), Hex(c.start));
        EXPECT_EQ(Hex(p.sys.midColor), Hex(c.mid));
        EXPECT_EQ(Hex(p.sys.endColor), Hex(c.end));
        EXPECT_EQ(p.model.color, c.start);
        EXPECT_EQ(p.sys.blendMode, 5);
        EXPECT_EQ(p.burst, 0);
        EXPECT_FALSE(p.emitting);
        EXPECT_TRUE(p.model.alive);
        EXPECT_EQ(p.model.x, 80.0f);
        EXPECT_EQ(p.model.y, 60.0f);
    }
    // Any other type sets only the common part.
    p.sys.scale = 9;
    // Type 7 matches none of the presets, so the scale set just before stays.
    p.SetType(static_cast<ZEM::JPENUM>(7));
    EXPECT_EQ(p.sys.scale, 9.0f);
}

TEST_F(Particles, CircleEmittersSpawnOnTheirDisc) {
    ZEM::PARTIC_CIRCLE c(image.c_str(), ZEM::JENUM::IMG_PNG, 100);
    EXPECT_EQ(c.zoneRadius, 0);
    // A zone of radius 10 around (50, 40); ShootAt below still spawns on a disc of that radius
    // around the point it is given, (20, 30).
    c.SetZone(50, 40, 10);
    c.Shoot(5);
    EXPECT_EQ(c.sys.count, 0) << "Shoot does nothing on a disc";
    c.ShootAt(100, 20, 30);
    for (auto* q = c.sys.particles; q; q = q->next) EXPECT_LE(std::hypot(q->x - 20, q->y - 30), 10.001f);
    ZEM::PARTIC_CIRCLE steady(image.c_str(), ZEM::JENUM::IMG_PNG, 100);
    steady.SetZone(50, 40, 3);
    steady.SetType(ZEM::JP_RING);
    // Four per second is one every 0.25 s, so the single update of 0.25 s below yields exactly one
    // particle.
    steady.SetEmission(4);
    steady.Feuer();
    win.game().GetTimer()->SetDelta(0.25f);
    steady.Update(win.game().GetDt());
    ASSERT_EQ(steady.sys.count, 1);
    ZEM::ZEMPARTICLE* q = steady.sys.particles;
    // Spawned on the disc, then moved once.
    EXPECT_LE(std::hypot(q->x - q->vx * 0.25f - 50, q->y - q->vy * 0.25f - 40), 3.01f);
}

TEST_F(Particles, DestructorFreesTheImageAndSaysSo) {
    auto* p = new ZEM::PARTIC(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    unsigned long tex = p->sys.texture;
    p->ShootAt(3, 0, 0);
    EXPECT_EQ(win.gfx().GetTextureW(tex), 16);
    // The two destructor lines are printed only at debug level, and stdout is captured around the
    // delete alone.
    ZEM::ScopedLogLevel steps(ZEM::LogLevel::Debug);
    testing::internal::CaptureStdout();
    delete p;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "~PARTIC\n~PARTIC OK!\n");
    // After the delete the texture's width reads -1: the emitter released its image.
    EXPECT_EQ(win.gfx().GetTextureW(tex), -1);
}

TEST_F(Particles, DrawnAsPointsInTheirColour) {
    ZEM::PARTIC p(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    p.sys.scale = 1.0f;
    p.sys.blendMode = ZEM::JENUM::BLEND_PARTICLE_ALPHA;
    p.model.color = 0xFFFF0000;
    p.ShootAt(1, 40, 60);
    p.model.color = 0xFF00FF00;
    p.ShootAt(1, 120, 60);
    p.model.alive = false;
    p.model.color = 0xFF0000FF;
    // Template's alive flag is copied into the particle, so this blue one is in the list but
    // absent from the frame, and Box finds no blue pixel, leaving x1 at -1.
    p.ShootAt(1, 80, 30);  // not alive: not drawn
    Pixels px(win.Frame([&] { p.Render(); }), 160);
    EXPECT_EQ(Hex(px(40, 60)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(px(120, 60)), Hex(0xFF00FF00));
    EXPECT_EQ(Box(px, 0xFF0000FF).x1, -1);
    // 16 pixels at scale 1, seen by the camera: a little over 13 pixels across.
    // The camera frames 121 rows for a 120-row screen.
    EXPECT_NEAR(win.gfx().PointDiameter(16.0f, 80.5f, 60.5f), 16.0f * 2.0f * std::tan(3.14159265f / 8.0f) * 120 / 121, 0.01f);
    float d = win.gfx().PointDiameter(16.0f, 40, 60);
    EXPECT_LT(d, win.gfx().PointDiameter(16.0f, 80.5f, 60.5f)) << "smaller away from the middle";
    Rect red = Box(px, 0xFFFF0000);
    EXPECT_NEAR(red.x1 - red.x0, d, 1.5f);
    EXPECT_NEAR(red.y1 - red.y0, d, 1.5f);
    // Additive particles add onto what is there.
    p.sys.blendMode = ZEM::JENUM::BLEND_PARTICLE_ADD;
    // Prepending puts the blue particle first, then green, then red: two steps from the head is
    // the red one at (40, 60).
    ZEM::ZEMPARTICLE* first = p.sys.particles->next->next;
    first->color = 0x800000FF;
    // Fills the frame with dark red before the points, so the additive result can be checked
    // against it: 0x40 red stays and about half of full blue (alpha 0x80) is added.
    ZEM::ZEM4 back = Quad(160, 120, 0, 0, 0xFF400000);
    Pixels add(win.Frame([&] {
                   win.gfx().RenderZEM4(&back, 0, 0, 1, 1, 0, 0, 0);
                   p.Render();
               }),
               160);
    EXPECT_TRUE(testsupport::NearRgb(add(40, 60), 0xFF400080, 2)) << Hex(add(40, 60));
}

// A logical screen shown twice as large keeps its particles' pixel size.
TEST_F(Particles, PointSizesDoNotGrowWithTheScreenScale) {
    ZEM::PARTIC p(image.c_str(), ZEM::JENUM::IMG_PNG, 10);
    p.sys.scale = 1.0f;
    p.sys.blendMode = ZEM::JENUM::BLEND_PARTICLE_ALPHA;
    p.model.color = 0xFFFF0000;
    p.ShootAt(1, 80, 60);
    // Diameter at the logical screen's centre before the mode change, the reference for the scaled
    // one.
    float unscaled = win.gfx().PointDiameter(16.0f, 80.5f, 60.5f);
    Pixels one(win.Frame([&] { p.Render(); }), 160);
    Rect small = Box(one, 0xFFFF0000);
    // Shows the 160 x 120 logical screen in a 320 x 240 window, a scale of 2 on each axis.
    win.SetMode(320, 240, 160, 120);
    EXPECT_FLOAT_EQ(win.gfx().GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(win.gfx().PointDiameter(16.0f, 80.5f, 60.5f), unscaled);
    Pixels two(win.Frame([&] { p.Render(); }), 320);
    Rect big = Box(two, 0xFFFF0000);
    EXPECT_NEAR(big.x1 - big.x0, small.x1 - small.x0, 1.5f);
    EXPECT_NEAR(big.y1 - big.y0, small.y1 - small.y0, 1.5f);
    // Drawn where the scaled screen puts (80, 60).
    EXPECT_NEAR((big.x0 + big.x1) / 2.0f, 160.0f, 1.5f);
    EXPECT_NEAR((big.y0 + big.y1) / 2.0f, 120.0f, 1.5f);
}
