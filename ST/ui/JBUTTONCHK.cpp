/*
 * The image's two halves are drawn separately by choosing texels. A left press within radius of
 * the middle flips state and reports 1.
 */
#include "ui/JBUTTONCHK.h"

#include "app/Globals.h"

JBUTTONCHK::JBUTTONCHK(const char* image) : JSPRITE(image, 0), input(INPUTNAME) {
    // The hit circle's radius is half the image height.
    radius = imageSize.y / 2;
    JST::STO::SetSize(0.5f, 1.0f);
}

int JBUTTONCHK::Update(float) {
    if (!input || !input->IsMouseNear(position.x, position.y, static_cast<float>(radius)) || input->Lkm() != 1)
        return 0;
    state = state == 0 ? 1 : 0;
    return 1;
}

int JBUTTONCHK::Render() {
    // The tick half is drawn over the box half, unless drawBox is off.
    if (drawBox || state == 0) {
        SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
        JSPRITE::Render();
    }
    if (state != 0) {
        SetTexelCoord(0.5f, 0.0f, 1.0f, 1.0f);
        JSPRITE::Render();
    }
    return 0;
}
