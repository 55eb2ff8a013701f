#pragma once
// The help window of a first puzzle: how to move and turn pieces (kind 0
// with rotation, kind 1 without), and what the pocket is for (kind 2).
// Kinds 0 and 1 appear three seconds after the puzzle starts; while the
// window is showing the main screen updates nothing else.
#include <memory>

#include "config/GameContext.h"
#include "render/JSPRITE.h"

class JBUTTONMAP4;

class FAQ_SCREEN : public JSPRITE {
public:
    enum Kind : int { kRotation = 0, kNoRotation = 1, kPocket = 2 };

    // Builds from the GUI pack (the caller selects it).
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit FAQ_SCREEN(const GAME::GameContext& ctx, int kind);
    ~FAQ_SCREEN() override;
    FAQ_SCREEN(const FAQ_SCREEN&) = delete;
    FAQ_SCREEN& operator=(const FAQ_SCREEN&) = delete;

    // 1 when the player closes it, else 0.
    int Update(float dt) override;
    int Render() override;

    bool visible = false;
    float timer = 0.0f;
    int kind = kRotation;
    std::unique_ptr<JSPRITE> picture;
    std::unique_ptr<JSPRITE> picture2;
    std::unique_ptr<JBUTTONMAP4> okButton;
};
