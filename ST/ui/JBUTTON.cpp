/*
 * The button turns its image size times its scale into a hit rectangle centred on position, and
 * Update reports one mouse event inside it. HowFar and HowFarPsnt measure a point's distance from
 * the middle, the second in button heights.
 */
#include "ui/JBUTTON.h"

#include <cmath>

#include "app/Globals.h"

JBUTTON::JBUTTON(const char* image) : JSPRITE(image, 0), input(INPUTNAME) {
    width = imageSize.x;
    height = imageSize.y;
}

JBUTTON::JBUTTON(unsigned long texture) : JSPRITE(texture), input(INPUTNAME) {
    // Without gfx, the hit size falls back to imageSize.
    width = gfx ? gfx->GetTextureW(texture) : imageSize.x;
    height = gfx ? gfx->GetTextureH(texture) : imageSize.y;
}

bool JBUTTON::IsMouseInButton() const {
    int w = static_cast<int>(width * size.x);
    int h = static_cast<int>(height * size.y);
    // width / 2 is integer division before scaling. With width 101 the left edge is 50 pixels from
    // the middle, but w is 101.
    int left = static_cast<int>(position.x - (width / 2) * size.x);
    int top = static_cast<int>(position.y - (height / 2) * size.y);
    return input && input->IsMouseInFrame(left, top, w, h);
}

int JBUTTON::Update(float) {
    if (!IsMouseInButton()) return NONE;
    // If several events happen in one frame, only one is reported: double click first, then left
    // press, then right press.
    if (input->IsDoubleClick()) return DOUBLE_CLICK;
    if (input->Lkm() == 1) return LEFT_PRESS;
    if (input->Rkm() == 1) return RIGHT_PRESS;
    return NONE;
}

float JBUTTON::HowFar(int x, int y) const {
    float dx = position.x - static_cast<float>(x);
    float dy = position.y - static_cast<float>(y);
    return std::sqrt(dx * dx + dy * dy);
}

// A distance of 20 with height 40 gives 0.5. A zero height gives 0 rather than dividing.
float JBUTTON::HowFarPsnt(int x, int y) const { return height ? HowFar(x, y) / static_cast<float>(height) : 0.0f; }

void JBUTTON::Move(float dx, float dy) {
    position.x += dx;
    position.y += dy;
}

void JBUTTON::SetSizePix(int w, int h) {
    width = w;
    height = h;
    // Keeps the hit size in step with the drawn size.
    JSPRITE::SetSizePix(w, h);
}
