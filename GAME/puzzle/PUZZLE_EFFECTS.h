#pragma once
// The short-lived effects of a join: the floating "+N" that swells over the
// join, and the spark that flies from the join to the score.
#include <string>

#include "config/GameContext.h"
#include "render/JST.h"

class JSPRITE;

namespace ZEM {
class JFONT;
class PARTIC;
} // namespace ZEM

namespace GAME {

// A text that swells from size 1 towards 3 while it lives.
class PUZZLE_EXPENSE : public JST::STE {
public:
    PUZZLE_EXPENSE(const GameContext& ctx, ZEM::JFONT* font, float life, const char* text, int x, int y);

    long long Update() override;
    void Render() override;

    GameContext ctx; // the frame time and the renderer
    float life;
    float phase = 0.0f;
    ZEM::JFONT* font; // not owned
    std::string text;
};

// A spark that flies to its target in half a second, trailing particles,
// and ends once it has passed the target's height.
class PARTICLE_BULLET : public JST::STE {
public:
    PARTICLE_BULLET(const GameContext& ctx, ZEM::PARTIC* trail, JSPRITE* sprite, JST::iPOINT from, JST::iPOINT to);

    long long Update() override;
    void Render() override;

    GameContext ctx; // the frame time and the screen's width
    ZEM::PARTIC* trail; // not owned
    JSPRITE* sprite;    // not owned
    JST::iPOINT from, to;
    float left, right, top, bottom;
    float trailTimer = 0.0f;
};

} // namespace GAME
