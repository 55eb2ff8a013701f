#pragma once
// A plain image that reports which mouse event happened over it this frame.
#include "render/JSPRITE.h"

namespace ZEM {
class ST_INPUT;
}

class JBUTTON : public JSPRITE {
public:
    enum Event { NONE = 0, LEFT_PRESS = 1, RIGHT_PRESS = 2, DOUBLE_CLICK = 3 };

    explicit JBUTTON(const char* image);
    // Takes over a texture; the hit size is the texture's size.
    explicit JBUTTON(unsigned long texture);

    // The event of this frame over the button (Event).
    int Update(float dt) override;
    bool IsMouseInButton() const;
    float HowFar(int x, int y) const;
    float HowFarPsnt(int x, int y) const;
    void SetSize(float s) { JST::STO::SetSize(s, s); }
    using JSPRITE::SetSize;
    void Move(float dx, float dy);
    void SetSizePix(int w, int h);

    ZEM::ST_INPUT* input;
    int32_t width = 0, height = 0;
};
