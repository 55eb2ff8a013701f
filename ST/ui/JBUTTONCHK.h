#pragma once
// A check box: the image holds the empty box in its left half and the tick
// in its right half. It toggles on the press, not on the release.
#include "render/JSPRITE.h"

namespace ZEM {
class ST_INPUT;
}

class JBUTTONCHK : public JSPRITE {
public:
    explicit JBUTTONCHK(const char* image);

    // 1 when toggled this frame.
    int Update(float dt) override;
    int Render() override;
    int GetState() const { return state; }

    int32_t state = 0;
    int32_t radius = 0;
    ZEM::ST_INPUT* input;
    bool drawBox = true;
};
