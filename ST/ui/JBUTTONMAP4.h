#pragma once
// A button whose image holds four frames side by side (normal, hover,
// pressed, disabled). A click is a press and a release both inside it.
#include "render/JSPRITE.h"

namespace ZEM {
class ST_INPUT;
}

class JBUTTONMAP4 : public JSPRITE {
public:
    enum State { NORMAL = 0, HOVER = 1, PRESSED = 2, DISABLED = 3 };

    explicit JBUTTONMAP4(const char* image);

    // 1 when a click completes this frame (also while inactive: the owner
    // decides), else 0.
    int Update(float dt) override;
    // The scale of one frame: x is a quarter of the whole image's.
    void SetSize(float sx, float sy) override;
    void SetSize(float s) { SetSize(s, s); }
    // Width of one frame and height, in unscaled pixels.
    int GetW() const;
    int GetHeight() const;
    void Activate(bool on);
    int GetState() const { return state; }
    void SetState(int s);

    JST::iPOINT frameSize{0, 0};
    bool active = true;
    bool pressed = false;
    int32_t state = HOVER;
    ZEM::ST_INPUT* input;

protected:
    void ShowFrame(int frame);
};
