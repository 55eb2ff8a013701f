/*
 * Runs a particle emitter: each update advances a timer, lets Emission spawn at most one particle
 * once the interval has passed, unlinks particles marked dead on the previous update, then ages,
 * recolours and moves the rest. Render hands the whole system to the renderer. Spawn copies the
 * template particle `model`, randomises its direction within the spread, its wobble amplitudes and
 * its life, and pushes it onto the head of a singly linked list in sys. SetType resets template
 * and system to a preset and empties the list, and PARTIC_CIRCLE replaces the spawn point with a
 * random one on a disc.
 */
#include "render/PARTIC.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/Globals.h"
#include "platform/iFile.h"
#include "app/Log.h"

namespace ZEM {

namespace {

// Falls back to the global renderer when there is no game object; callers skip their work when
// both are null.
ZEMGFX* Renderer() { return Game ? Game->GetGfx() : zem; }

// Without a game object both helpers return min, so every particle turns by exactly +spread/2 and
// lives half its template's life.
float RandomF(float min, float max) { return Game ? Game->GetRandom()->GetRandomF(min, max, 0) : min; }
int RandomI(int min, int max) { return Game ? Game->GetRandom()->GetRandomI(min, max, 0) : min; }

// Rotates (x, y) by angle radians and keeps its length: (1, 0) turned by pi/2 gives (0, 1).
void Turn(float& x, float& y, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float nx = x * c - y * s, ny = x * s + y * c;
    x = nx;
    y = ny;
}

} // namespace

PARTIC::PARTIC(const char* image, JENUM::IMGTYPE, int maxCount) {
    if (ZEMGFX* gfx = Renderer()) {
        sys.texture = ifile.currentPack ? gfx->TextureLoadZip(ifile.currentPack, image, ifile.currentPassword)
                                        : gfx->TextureLoad(image);
        // The particle size is the loaded image's height.
        sys.size = gfx->GetLastTextureSize().y;
    }
    sys.scale = 0.15f;
    sys.maxCount = maxCount;
    SetType(JP_DRIFT);
}

PARTIC::~PARTIC() {
    ZEM::Log(ZEM::LogLevel::Debug, "~PARTIC\n");
    if (ZEMGFX* gfx = Renderer()) gfx->TextureFree(sys.texture);
    Clear();
    ZEM::Log(ZEM::LogLevel::Debug, "~PARTIC OK!\n");
}

void PARTIC::Clear() {
    // Deletes node by node; count is zeroed at the end, not counted down.
    while (sys.particles) {
        ZEMPARTICLE* next = sys.particles->next;
        delete sys.particles;
        sys.particles = next;
    }
    sys.count = 0;
}

void PARTIC::SetEmission(float rate) {
    sys.rate = rate;
    // No rate: the emitter never emits on its own.
    sys.interval = rate == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / rate;
    // Resetting the timer makes the first particle at the new rate wait a full interval.
    emitTimer = 0;
}

void PARTIC::SetPos(float x, float y) {
    sys.emitX = x;
    sys.emitY = y;
}

void PARTIC::Feuer() {
    // SetType sets burst to 0, so nothing spawns here unless a caller sets burst; these spawn at
    // the template's position, not at emitX/emitY.
    for (int i = 0; i < burst; ++i) Spawn(model.x, model.y);
    emitting = true;
}

void PARTIC::Stoppen() { emitting = false; }

void PARTIC::Shoot(int n) { ShootAt(n, static_cast<int>(model.x), static_cast<int>(model.y)); }

void PARTIC::ShootAt(int n, int x, int y) {
    for (int i = 0; i < n; ++i) Spawn(static_cast<float>(x), static_cast<float>(y));
}

void PARTIC::Emission() {
    // At most one particle per update: rate 100 gives an interval of 0.01 s, but at 60 updates a
    // second only about 60 spawn each second. Nothing spawns once count reaches maxCount.
    if (!emitting || emitTimer < sys.interval || sys.count >= sys.maxCount) return;
    Spawn(sys.emitX, sys.emitY);
    emitTimer = 0;
}

void PARTIC::InDisc(float x, float y, int radius, float& ox, float& oy) {
    // The distance is drawn uniformly, not its square, so points crowd toward the centre.
    float d = static_cast<float>(RandomI(0, radius));
    float theta = RandomF(0.0f, 6.28318531f);
    ox = x + d * std::cos(theta);
    oy = y + d * std::sin(theta);
}

void PARTIC::Spawn(float x, float y) {
    auto* p = new ZEMPARTICLE(model);
    p->x = x;
    p->y = y;
    // Turned by a random angle within +-spread/2; the speed stays.
    Turn(p->vx, p->vy, sys.spread / 2.0f);
    // Spread 2.51327 gives a net turn between -1.2566 and +1.2566 radians.
    Turn(p->vx, p->vy, -RandomF(0.0f, sys.spread));
    p->wobbleSinX = RandomF(0.0f, model.wobbleSinX);
    p->wobbleSinY = RandomF(0.0f, model.wobbleSinY);
    p->wobbleCosX = RandomF(0.0f, model.wobbleCosX);
    p->wobbleCosY = RandomF(0.0f, model.wobbleCosY);
    // With model.life 3.5 a particle lives between 1.75 and 3.5 s.
    p->life = RandomF(model.life / 2.0f, model.life);
    p->next = sys.particles;
    sys.particles = p;
    ++sys.count;
}

int PARTIC::Update(float dt) {
    emitTimer += dt;
    Emission();
    // link points at the pointer holding the current node, so a dead node is unlinked without
    // tracking the previous one.
    for (ZEMPARTICLE** link = &sys.particles; *link;) {
        if (!(*link)->alive) {
            ZEMPARTICLE* dead = *link;
            *link = dead->next;
            delete dead;
            --sys.count;
        } else {
            link = &(*link)->next;
        }
    }
    // Colours are converted once per update, not per particle.
    startWork = ZEMCOLORRGBA(static_cast<unsigned long>(sys.startColor));
    midWork = ZEMCOLORRGBA(static_cast<unsigned long>(sys.midColor));
    endWork = ZEMCOLORRGBA(static_cast<unsigned long>(sys.endColor));
    for (ZEMPARTICLE* p = sys.particles; p; p = p->next) {
        if (!p->alive) continue;
        // Reaching its life it is still moved and drawn once, and goes next update.
        if (p->age >= p->life) p->alive = false;
        p->age += dt;
        // q runs 0 to 1 over the first half of life (start to mid) and 1 to 2 over the second (mid
        // to end): with life 4, age 1 is halfway from start to mid and age 3 halfway from mid to
        // end.
        float half = p->life / 2.0f, q = p->age / half;
        ZEMCOLORRGBA c = p->age < half ? startWork + (midWork - startWork) * q : midWork + (endWork - midWork) * (q - 1.0f);
        p->color = static_cast<uint32_t>(static_cast<unsigned long>(c));
        float s = std::sin(p->age * p->wobbleFreq), co = std::cos(p->age * p->wobbleFreq);
        p->vx += s * dt * p->wobbleSinX;
        p->vy += s * dt * p->wobbleSinY;
        p->vx += co * dt * p->wobbleCosX;
        p->vy += co * dt * p->wobbleCosY;
        p->vx += p->ax * dt;
        p->vy += p->ay * dt;
        p->vz += p->az * dt;
        // Drag takes a fixed amount per second off each component, whatever the direction of
        // motion.
        p->vx -= p->drag * dt;
        p->vy -= p->drag * dt;
        p->vz -= p->drag * dt;
        // The cap is per axis and from above only.
        if (p->vx > p->maxSpeed) p->vx = p->maxSpeed;
        if (p->vy > p->maxSpeed) p->vy = p->maxSpeed;
        if (p->vz > p->maxSpeed) p->vz = p->maxSpeed;
        p->x += p->vx * dt;
        p->y += p->vy * dt;
        p->z += p->vz * dt;
    }
    return 0;
}

int PARTIC::Render() {
    if (ZEMGFX* gfx = Renderer()) gfx->RenderJPARTIC(&sys);
    return 0;
}

void PARTIC::SetType(JPENUM t) {
    // The emitter point moves to the game's middle point when there is one; otherwise it stays
    // where it was.
    if (Game && Game->middle) {
        sys.emitX = static_cast<float>(Game->middle->x);
        sys.emitY = static_cast<float>(Game->middle->y);
    }
    // Presets are chosen right after construction; particles already
    // flying are let go rather than lost.
    Clear();
    model.alive = true;
    burst = 0;
    sys.blendMode = JENUM::BLEND_PARTICLE_ADD;
    model.x = sys.emitX;
    model.y = sys.emitY;
    emitting = false;
    auto wobble = [this](float a) { model.wobbleSinX = model.wobbleSinY = model.wobbleCosX = model.wobbleCosY = a; };
    auto colours = [this](uint32_t start, uint32_t mid, uint32_t end) {
        sys.startColor = start;
        sys.midColor = mid;
        sys.endColor = end;
        model.color = start;
    };
    // Sets life, starting velocity and acceleration; the z parts and drag are zeroed and the speed
    // cap is 100.
    auto motion = [this](float life, float vx, float vy, float ax, float ay) {
        model.z = 0;
        model.age = 0;
        model.life = life;
        model.vx = vx, model.vy = vy, model.vz = 0;
        model.drag = 0;
        model.maxSpeed = 100;
        model.ax = ax, model.ay = ay, model.az = 0;
    };
    switch (t) {
    case JP_DRIFT:
    // JP_FLAME takes the drift values first and then overrides scale, spread, life, acceleration,
    // colours, wobble and rate.
    case JP_FLAME:
        sys.scale = 0.3f;
        sys.spread = 0;
        motion(5, 0, 5, 0, 15);
        colours(0xFF003399u, 0x006077A6u, 0xFFFFFFFFu);
        wobble(0);
        model.wobbleFreq = 10;
        SetEmission(1);
        if (t == JP_FLAME) {
            sys.scale = 0.5f;
            sys.spread = 1.5708f;
            model.life = 4;
            model.ax = 0, model.ay = -8, model.az = 0;
            colours(0xFFFF2400u, 0xFFFF2400u, 0xFFFF2400u);
            wobble(1);
            model.wobbleFreq = 10;
            SetEmission(100);
        }
        break;
    case JP_SPARKS:
        sys.scale = 0.15f;
        sys.spread = 2.51327f;
        motion(3.5f, 3, 8, 6, 10);
        colours(0x00FF2400u, 0xFFFF2400u, 0x0003C03Cu);
        wobble(1);
        model.wobbleFreq = 10;
        SetEmission(15);
        break;
    // Sets no rate and leaves emission off, so particles come only from Shoot or ShootAt until
    // emission is started; the spread covers a full turn.
    case JP_RING:
        sys.scale = 0.12f;
        sys.spread = 6.28319f;
        motion(1.8f, 15, 0, 0, 0);
        colours(0x00FF2400u, 0xFFCFB53Bu, 0x00CCFF00u);
        wobble(2);
        model.wobbleFreq = 20;
        break;
    // Any other value gets only the reset above: an empty list, the template at the emitter point,
    // no burst, emission off.
    default:
        break;
    }
}

void PARTIC_CIRCLE::SetZone(int x, int y, int r) {
    zoneX = x;
    zoneY = y;
    zoneRadius = r;
}

void PARTIC_CIRCLE::ShootAt(int n, int x, int y) {
    for (int i = 0; i < n; ++i) {
        float px, py;
        // Each particle gets its own random point within zoneRadius of (x, y), not of the zone's
        // centre.
        InDisc(static_cast<float>(x), static_cast<float>(y), zoneRadius, px, py);
        Spawn(px, py);
    }
}

void PARTIC_CIRCLE::Emission() {
    // Same gate as PARTIC::Emission, but the point is random within the zone set by SetZone.
    if (!emitting || emitTimer < sys.interval || sys.count >= sys.maxCount) return;
    float px, py;
    InDisc(static_cast<float>(zoneX), static_cast<float>(zoneY), zoneRadius, px, py);
    Spawn(px, py);
    emitTimer = 0;
}

} // namespace ZEM
