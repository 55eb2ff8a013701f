#pragma once
// The pocket: a denim panel that slides out of the top-left corner of the
// board and keeps pieces the player parks in it. Closed, only its corner
// with the pocket button shows; open, it covers the top-left 60 % of the
// screen. The board owns one and keeps the pieces' in-pocket marks; the
// pocket itself knows only its panel, its slide and its button.
#include <memory>
#include "app/JSTTypes.h"
#include "config/GameContext.h"

class JSPRITE;
class JBUTTONMAP4;

namespace GAME {

class PUZZLE_POCKET {
public:
    // Values of Update.
    enum : int { kNothing = 0, kClicked = 1, kButtonHeld = -2 };

    // Loads its images from the pocket pack and lays itself out closed.
    explicit PUZZLE_POCKET(const GameContext& ctx);
    ~PUZZLE_POCKET();
    PUZZLE_POCKET(const PUZZLE_POCKET&) = delete;
    PUZZLE_POCKET& operator=(const PUZZLE_POCKET&) = delete;

    // The slide and the button, once a frame, dt seconds long.
    int Update(float dt);
    // The shadow and the panel.
    void Render();
    void RenderButton();
    // The cursor is over the open panel, or over the button while closed.
    bool MouseInPocket() const;

    // Where pieces in the pocket are drawn relative to their stored place:
    // (0, 0) fully open, negative while closed or sliding.
    JST::fPOINT SlideOffset() const {
        return JST::fPOINT(position.x - openPosition.x, position.y - openPosition.y);
    }
    bool IsOpen() const { return open; }
    // The part of the screen the closed pocket takes: its corner and button.
    JST::iPOINT ClosedExtent() const;
    bool IsSliding() const { return slide != 0; }

    std::unique_ptr<JSPRITE> corner;
    std::unique_ptr<JSPRITE> bottomStrip;
    std::unique_ptr<JSPRITE> rightStrip;
    std::unique_ptr<JSPRITE> body;
    std::unique_ptr<JBUTTONMAP4> button;
    JST::fPOINT position{20.0f, 20.0f};
    JST::iPOINT size{0, 0};
    JST::iPOINT openPosition{0, 0};
    bool open = false;
    int slide = 0; // 1 opening, -1 closing, 0 still

private:
    static constexpr float kClosedAt = 20.0f;
    GameContext ctx;
    int CornerW() const;
    int CornerH() const;
};

} // namespace GAME
