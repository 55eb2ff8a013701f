#pragma once
// The small picture window of the board: the picture in one of three sizes,
// a row of size buttons along its top edge and a close button at its top
// right corner. The player drags it about with either mouse button. Its
// position is its top-left corner in screen pixels.
#include <memory>
#include "render/JST.h"
#include "app/JSTTypes.h"
#include "config/GameContext.h"

class JBUTTONMAP4;

namespace ZEM {
class ST_INPUT;
}

namespace GAME {

class FLUING_FRAME : public JST::STO {
public:
    // Values of Update.
    enum : int {
        kFree = 0,      // the mouse is not the frame's
        kSize1 = 1,     // a size button was clicked
        kSize2 = 2,
        kSize3 = 3,
        kDrag = 4,      // move the frame by this frame's mouse offset
        kClose = 5,     // the close button was clicked
        kMouseOver = -3 // the mouse is over the frame or its close button
    };

    // A frame for a picture of w x h pixels. The buttons are loaded from the
    // pack selected by the caller.
    FLUING_FRAME(const GameContext& ctx, int w, int h);
    ~FLUING_FRAME() override;
    FLUING_FRAME(const FLUING_FRAME&) = delete;
    FLUING_FRAME& operator=(const FLUING_FRAME&) = delete;

    int Update(float dt) override;
    // The four buttons, over the picture the board has drawn.
    int Render() override;
    int Message(int) override { return 1; }
    using JST::STO::SetSize;

    void SetPos(int x, int y);
    void Move(int dx, int dy);
    // Size step 1, 2 or 3: the picture at 0.3, 0.6 or 0.9 of its size.
    void SetSize(int step);
    // Keeps the frame on the screen and places the buttons.
    void Repos();

    GameContext ctx;
    ZEM::ST_INPUT* input = nullptr;
    std::unique_ptr<JBUTTONMAP4> sizeButton1;
    std::unique_ptr<JBUTTONMAP4> sizeButton2;
    std::unique_ptr<JBUTTONMAP4> sizeButton3;
    std::unique_ptr<JBUTTONMAP4> closeButton;
    JST::iPOINT pictureSize{0, 0};
    JST::iPOINT box{0, 0};
    float scale = 0.6f;
    bool dragging = false;
};

} // namespace GAME
