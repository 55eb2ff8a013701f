/*
 * The image is four frames side by side. Update decides state from the mouse and the pending
 * press, then shows the frame whose index is state. It reports 1 when Lkm() gives -1 over the
 * button while a press that started there is pending.
 */
#include "ui/JBUTTONMAP4.h"

#include "app/Globals.h"

JBUTTONMAP4::JBUTTONMAP4(const char* image) : JSPRITE(image, 0), input(INPUTNAME) {
    frameSize = JST::iPOINT(imageSize.x / 4, imageSize.y);
    // Only a quarter of the image's width is shown.
    JST::STO::SetSize(0.25f, 1.0f);
    SetTexelCoord(0.0f, 0.0f, 0.25f, 1.0f);
}

void JBUTTONMAP4::ShowFrame(int frame) {
    float u = static_cast<float>(frame) * 0.25f;
    // Frame 2 uses u from 0.5 to 0.75.
    SetTexelCoord(u, 0.0f, u + 0.25f, 1.0f);
}

int JBUTTONMAP4::Update(float) {
    state = NORMAL;
    int left = static_cast<int>(position.x - static_cast<float>(frameSize.x / 2));
    int top = static_cast<int>(position.y - static_cast<float>(frameSize.y / 2));
    if (input && input->IsMouseInFrame(left, top, frameSize.x, frameSize.y)) {
        // Returns before ShowFrame, so the previously shown frame stays for this frame.
        if (pressed && input->Lkm() == -1) return 1;
        state = HOVER;
        if (input->Lkm() == 1) {
            state = PRESSED;
            pressed = true;
        } else if (pressed && input->Lkm() != 0) {
            state = PRESSED;
        } else {
            pressed = false;
        }
    } else {
        // Leaving the button drops a pending press: no click on release.
        pressed = false;
    }
    // pressed is still tracked while inactive; only the shown frame is DISABLED.
    if (!active) state = DISABLED;
    ShowFrame(state);
    return 0;
}

// A scale of 1 shows one frame at full size.
void JBUTTONMAP4::SetSize(float sx, float sy) { JSPRITE::SetSize(sx * 0.25f, sy); }

int JBUTTONMAP4::GetW() const { return static_cast<int>((quad.x3 - quad.x0) / 4); }

int JBUTTONMAP4::GetHeight() const { return static_cast<int>(quad.y1 - quad.y0); }

void JBUTTONMAP4::Activate(bool on) {
    active = on;
    state = on ? NORMAL : DISABLED;
    ShowFrame(state);
}

void JBUTTONMAP4::SetState(int s) {
    state = s;
    ShowFrame(s);
}
