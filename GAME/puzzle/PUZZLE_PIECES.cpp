/*
 * Implements a jigsaw piece: it owns its sprite and its outline list, glides from a place towards
 * a destination, lifts for its shadow, makes animated quarter turns about a pivot, fades, and
 * draws itself with tints and highlights. InitPiece resets all of this state and turns the outline
 * to the starting rotation. Update advances lift, turn, fade and glide by the frame time, with
 * Rotation computing each step of a turn. Move, Remap and ChangeRot change place, destination,
 * pivot and turn start together, so that a glide or a turn in progress stays consistent.
 */
#include "puzzle/PUZZLE_PIECES.h"

#include <cmath>
#include <cstdlib>

#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "render/ZEMCOLORRGBA.h"

namespace GAME {

namespace {

constexpr float kQuarter = 1.570796325f;

int Sign(float v) { return (v > 0.0f) - (v < 0.0f); }

unsigned long Colour(float r, float g, float b, float a) {
    return static_cast<unsigned long>(ZEM::ZEMCOLORRGBA(r, g, b, a));
}

} // namespace

PUZZLE_PIECES::~PUZZLE_PIECES() {
    delete sprite;
    FreeCutVector(outline);
}

void PUZZLE_PIECES::SetPoints(ZEMCUTVECTOR* head) {
    // The piece takes ownership of the new list; the old one is freed unless it is the same head.
    if (outline != head) FreeCutVector(outline);
    outline = head;
}

void PUZZLE_PIECES::InitPiece(const PIECE_OPT& opt) {
    delete sprite;
    sprite = new JSPRITE(opt.texture);
    place = JST::fPOINT(static_cast<float>(opt.startX), static_cast<float>(opt.startY));
    destination = JST::iPOINT(opt.x, opt.y);
    // The speed is 0.5 to 0.8 of the whole offset per second: from (0, 0) to (400, 300) with k =
    // 0.6 it is (240, 180) pixels a second.
    const float k = Game->GetRandom()->GetRandomF(0.5f, 0.8f, 0);
    velocity = JST::iPOINT(static_cast<int>((opt.x - place.x) * k), static_cast<int>((opt.y - place.y) * k));
    row = opt.row;
    col = opt.col;
    cell = JST::iPOINT(opt.cellW, opt.cellH);
    border = opt.border;
    rotation = opt.rotation;
    lift = 0.0f;
    liftDirection = 0;
    turn = 0.0f;
    hint = false;
    visibility = 1.0f;
    selected = false;
    glow = false;
    locked = false;
    inPocket = false;
    pivot = JST::fPOINT(0.0f, 0.0f);
    group = 0;
    angle = rotation * kQuarter;
    // Only an outline set before this call is turned to the starting rotation.
    TurnOutline(angle);
}

void PUZZLE_PIECES::TurnOutline(float angle) {
    if (!outline) return;
    const float c = std::cos(angle), s = std::sin(angle);
    // The head node holds no point and is skipped; every following point is turned by the standard
    // rotation matrix.
    for (ZEMCUTVECTOR* n = outline->next; n; n = n->next) {
        const float x = n->x, y = n->y;
        n->x = x * c - y * s;
        n->y = x * s + y * c;
    }
}

void PUZZLE_PIECES::TurnOutlineQuarter() {
    if (!outline) return;
    // (x, y) becomes (-y, x), the same sense as TurnOutline with a quarter: (10, 0) becomes (0,
    // 10).
    for (ZEMCUTVECTOR* n = outline->next; n; n = n->next) {
        const float x = n->x;
        n->x = -n->y;
        n->y = x;
    }
}

void PUZZLE_PIECES::Update(bool fadeLoose, float dt) {
    // Most pieces of a big board rest: nothing to advance.
    const bool faded = border || group != 0 || visibility == (fadeLoose ? 0.0f : 1.0f);
    // A piece that is not lifting, turning or gliding, and whose visibility is already at its end
    // value or not faded at all, is left untouched.
    if (liftDirection == 0 && turn <= 0.0f && velocity.x == 0 && velocity.y == 0 && faded) return;
    if (liftDirection == 1) {
        lift += 2.0f * dt;
        if (lift > 1.0f) {
            lift = 1.0f;
            liftDirection = 0;
        }
    } else if (liftDirection == -1) {
        lift -= 2.0f * dt;
        if (lift < 0.0f) {
            lift = 0.0f;
            liftDirection = 0;
        }
    }
    if (turn > 0.0f) {
        // ChangeRot starts turn at 0.001; at 9 a second it reaches a quarter, turn ≈ 1, about 0.11
        // seconds later.
        turn += 9.0f * dt;
        Rotation();
    }
    // Loose inner pieces fade out while only the border is shown.
    if (!border && group == 0) visibility += fadeLoose ? -dt : dt;
    if (visibility < 0.0f) visibility = 0.0f;
    if (visibility > 1.0f) visibility = 1.0f;

    auto glide = [dt](float& pos, int& dest, int& speed) {
        if (std::abs(dest - static_cast<int>(pos)) < 6) {
            // The glide ends a few pixels short; where the piece rests is
            // then its destination, so that the two never disagree (a join
            // lines up where pieces lie, and a group's members would
            // otherwise keep destinations up to 5 pixels apart).
            if (speed != 0) dest = static_cast<int>(std::lround(pos));
            speed = 0;
            return;
        }
        // A step that flips the sign of the remaining distance has overshot, so the piece snaps to
        // the destination: at 100 towards 110, speed 600 and dt 0.02 would give 112, so it lands
        // on 110.
        const int before = Sign(dest - pos);
        pos += speed * dt;
        if (Sign(dest - pos) != before) {
            pos = static_cast<float>(dest);
            speed = 0;
        }
    };
    glide(place.x, destination.x, velocity.x);
    glide(place.y, destination.y, velocity.y);
}

void PUZZLE_PIECES::Move(float dx, float dy) {
    // A move by a part of a pixel (a drag on a zoomed board) moves the
    // destination by the whole pixels the piece crosses, so that many small
    // moves add up instead of each being cut off.
    auto shifted = [](int dest, float pos, float d) {
        // Whole-pixel moves shift the destination directly. Otherwise it moves by the whole pixels
        // crossed: from 10.7 by 0.5 it gains 1, but from 10.2 by 0.5 it gains 0.
        if (d == std::floor(d)) return static_cast<int>(dest + d);
        return dest + static_cast<int>(std::floor(pos + d) - std::floor(pos));
    };
    const float x0 = place.x, y0 = place.y;
    place.x += dx;
    place.y += dy;
    destination = JST::iPOINT(shifted(destination.x, x0, dx), shifted(destination.y, y0, dy));
    // The pivot and turn start move too, so that a turn in progress carries on about the moved
    // centre.
    pivot.x += dx;
    pivot.y += dy;
    turnStart.x += dx;
    turnStart.y += dy;
}

void PUZZLE_PIECES::Remap(float scale, float dx, float dy) {
    // Every position maps as v·scale + d; the velocity is only scaled and the destination is
    // rounded to whole pixels.
    auto map = [=](float v, float d) { return v * scale + d; };
    place = JST::fPOINT(map(place.x, dx), map(place.y, dy));
    destination = JST::iPOINT(static_cast<int>(std::lround(map(static_cast<float>(destination.x), dx))),
                              static_cast<int>(std::lround(map(static_cast<float>(destination.y), dy))));
    velocity = JST::iPOINT(static_cast<int>(velocity.x * scale), static_cast<int>(velocity.y * scale));
    pivot = JST::fPOINT(map(pivot.x, dx), map(pivot.y, dy));
    turnStart = JST::fPOINT(map(turnStart.x, dx), map(turnStart.y, dy));
}

void PUZZLE_PIECES::ChangeRot(float cx, float cy) {
    if (locked) return;
    pivot = JST::fPOINT(cx, cy);
    turn = 0.001f;
    turnStart = place;
    // The outline takes the new quarter at once, while the sprite's angle and place catch up
    // through Rotation.
    TurnOutlineQuarter();
}

void PUZZLE_PIECES::Rotation() {
    if (turn <= 0.0f) return;
    const float a = turn * static_cast<float>(1.5708);
    const float rx = turnStart.x - pivot.x, ry = turnStart.y - pivot.y;
    // Below a quarter, place is turnStart turned by a about the pivot.
    if (a < 1.570796f) {
        angle = a + rotation * static_cast<float>(1.5708);
        const double c = std::cos(static_cast<double>(a)), s = std::sin(static_cast<double>(a));
        place.x = static_cast<float>(pivot.x + rx * c - ry * s);
        place.y = static_cast<float>(pivot.y + rx * s + ry * c);
    } else {
        // Always end on an exact quarter.
        rotation = (rotation + 1) % 4;
        angle = rotation * 1.5707999467849731f;
        if (angle >= 6.28319f) angle = 0.0f;
        // The end place is the offset turned by exactly 90°: with rx = 10 and ry = 0 the piece
        // ends at (pivot.x, pivot.y + 10).
        place = JST::fPOINT(pivot.x - ry, pivot.y + rx);
        turn = 0.0f;
    }
    // The destination follows the place, so that the glide does not pull the piece back during the
    // turn.
    destination = JST::iPOINT(static_cast<int>(place.x), static_cast<int>(place.y));
}

void PUZZLE_PIECES::RotationPoint() {
    for (int i = 0; i < rotation; ++i) TurnOutlineQuarter();
}

void PUZZLE_PIECES::SetDestPoint(JST::iPOINT p) {
    destination = p;
    float x = 0.0f, y = 0.0f;
    GetPos(&x, &y);
    // The velocity is the whole offset per second, so the glide takes about one second.
    velocity = JST::iPOINT(static_cast<int>(p.x - x), static_cast<int>(p.y - y));
}

void PUZZLE_PIECES::SetPos(int x, int y) {
    place = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
    destination = JST::iPOINT(x, y);
    velocity = JST::iPOINT(0, 0);
}

void PUZZLE_PIECES::GetPos(float* x, float* y) const {
    *x = place.x;
    *y = place.y;
}

int PUZZLE_PIECES::GetPosX() const { return static_cast<int>(place.x); }
int PUZZLE_PIECES::GetPosY() const { return static_cast<int>(place.y); }

bool PUZZLE_PIECES::PieceInFrame(int x1, int y1, int x2, int y2) const {
    // Only a fully visible piece counts; the corners may be given in either order.
    if (visibility != 1.0f) return false;
    const float x = place.x, y = place.y;
    const int left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    const int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    return x >= left && x <= right && y >= top && y <= bottom;
}

void PUZZLE_PIECES::DrawAt(float x, float y, bool glowEvenIfLocked) {
    if (!sprite) return;
    sprite->SetBlendMode(ZEM::JENUM::BLEND_ALPHA);
    // A selected piece is tinted blue.
    const float rg = selected ? 0.55f : 1.0f;
    sprite->SetColor(static_cast<int>(Colour(rg, rg, 1.0f, visibility)));
    sprite->Render(x, y, angle);
    // A piece that is not fully visible gets neither the hint nor the glow.
    if (visibility < 1.0f) return;
    if (hint) {
        const double t = Game->GetTimer()->GetCurTime();
        // The strength 1 - sin(0.005·t) swings between 0 and 2, so the hint pulses.
        RenderHelpAt(x, y, static_cast<float>(1.0 - std::sin(0.005 * t)));
    } else if (glow && (glowEvenIfLocked || !locked)) {
        RenderHelpAt(x, y, 0.2f);
    }
}

void PUZZLE_PIECES::Render() {
    DrawAt(place.x, place.y, false);
}

void PUZZLE_PIECES::Render(float x, float y) { DrawAt(x, y, true); }

void PUZZLE_PIECES::RenderHelpAt(float x, float y, float strength) {
    if (!sprite) return;
    sprite->SetBlendMode(ZEM::JENUM::BLEND_BRIGHTEN);
    sprite->SetColor(static_cast<int>(Colour(1.0f, 1.0f, 1.0f, 0.4f * strength)));
    sprite->Render(x, y, angle);
    // The colour goes back to opaque white, so the next draw starts from it.
    sprite->SetColor(static_cast<int>(0xFFFFFFFFu));
}

void PUZZLE_PIECES::RenderHelp(float strength) {
    RenderHelpAt(place.x, place.y, strength);
}

void PUZZLE_PIECES::RenderShadowAt(float x, float y) {
    if (visibility != 1.0f || !sprite) return;
    sprite->SetBlendMode(ZEM::JENUM::BLEND_ALPHA);
    // At rest the shadow has alpha 0.8 and lies 2 pixels off; fully lifted it has 0.4 and lies 12
    // pixels off, snapped to whole pixels.
    sprite->SetColor(static_cast<int>(Colour(0.0f, 0.0f, 0.0f, 0.4f + 0.4f * (1.0f - lift))));
    sprite->Render(static_cast<float>(static_cast<int>(x + 10.0f * lift + 2.0f)),
                   static_cast<float>(static_cast<int>(y + 10.0f * lift + 2.0f)), angle);
    sprite->SetColor(static_cast<int>(0xFFFFFFFFu));
}

void PUZZLE_PIECES::RenderShadow() {
    RenderShadowAt(place.x, place.y);
}

void PUZZLE_PIECES::RenderShadow(float x, float y) { RenderShadowAt(x, y); }

} // namespace GAME
