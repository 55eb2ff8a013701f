/*
 * Implements the two join effects as JST::STE objects that the caller advances once per frame;
 * Update returns -1 when the effect is over and 0 while it runs. The text spends its life and
 * turns a phase that sets its font size. The spark steps towards its target by the frame time and
 * drops trail particles on the way.
 */
#include "puzzle/PUZZLE_EFFECTS.h"

#include <cmath>

#include "app/ST_GAME.h"
#include "render/ZEMGFX.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "render/PARTIC.h"

namespace GAME {

namespace {
constexpr float kPi = 3.1415927f;
}

PUZZLE_EXPENSE::PUZZLE_EXPENSE(const GameContext& ctx, ZEM::JFONT* font, float life, const char* text, int x,
                               int y)
    : ctx(ctx), life(life), font(font), text(text ? text : "") {
    position = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
}

long long PUZZLE_EXPENSE::Update() {
    // Life is tested before it is spent, so the frame that takes life to zero still returns 0 and
    // the next returns -1.
    if (life <= 0.0f) return -1;
    const float dt = ctx.app.GetDt();
    life -= dt;
    // The phase grows by π/2 a second, so the size 2·sin(phase)+1 is 1 at the start, 3 after one
    // second and 1 again after two.
    phase += dt * kPi / 2;
    return 0;
}

void PUZZLE_EXPENSE::Render() {
    if (!font) return;
    ctx.gfx.SetAnisotropic(true);
    font->SetSize(2.0f * std::sin(phase) + 1.0f);
    font->align = ZEM::JENUM::HS_CENTER;
    font->Rende(static_cast<int>(position.x), static_cast<int>(position.y), text.c_str());
    // The font is not owned, so its size goes back to 1 for whoever draws with it next.
    font->SetSize(1.0f);
    ctx.gfx.SetAnisotropic(false);
}

PARTICLE_BULLET::PARTICLE_BULLET(const GameContext& ctx, ZEM::PARTIC* trail, JSPRITE* sprite, JST::iPOINT from,
                                 JST::iPOINT to)
    : ctx(ctx), trail(trail), sprite(sprite), from(from), to(to), left(-1000.0f),
      right(static_cast<float>(ctx.app.GetScreenWidth()) + 1000.0f), top(-1000.0f), bottom(static_cast<float>(to.y)) {
    position = JST::fPOINT(static_cast<float>(from.x), static_cast<float>(from.y));
}

long long PARTICLE_BULLET::Update() {
    // The spark ends once it is inside this box: within 1000 pixels of the screen sideways and
    // above the target's row. Starting below the target, it climbs until its y passes to.y.
    if (position.x > left && position.x < right && position.y > top && position.y < bottom) return -1;
    const float dt = ctx.app.GetDt();
    // Each second covers twice the whole offset, so the trip takes half a second: from (100, 500)
    // to (300, 40) with dt 0.016 moves by (6.4, -14.72).
    position.x += 2.0f * dt * static_cast<float>(to.x - from.x);
    position.y += 2.0f * dt * static_cast<float>(to.y - from.y);
    trailTimer += dt;
    if (trailTimer > 0.01f) {
        if (trail) trail->ShootAt(5, static_cast<int>(position.x), static_cast<int>(position.y));
        trailTimer = 0.0f;
    }
    return 0;
}

void PARTICLE_BULLET::Render() {
    if (sprite) sprite->Render(position.x, position.y);
}

} // namespace GAME
