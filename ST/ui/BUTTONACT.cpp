/*
 * Each frame, Update first shows the tip or hides it, using the hover state that the previous
 * frame left behind. It then lets JBUTTONMAP4::Update decide the state and the click, and plays
 * the over sound once for each hover. On a click it runs both callbacks that are set. RenderTip
 * reads showTip and draws a box and text above the button.
 */
#include "ui/BUTTONACT.h"

#include "app/Globals.h"
#include "render/JFONT.h"
#include "platform/ST_A.h"

BUTTONACT::BUTTONACT(const char* image, void (*a)()) : JBUTTONMAP4(image), action(a) { Activate(true); }

BUTTONACT::BUTTONACT(const char* image, void (*a)(void*), void* d) : JBUTTONMAP4(image), dataAction(a), data(d) {
    Activate(true);
}

BUTTONACT::BUTTONACT(const char* image, void (*a)(void*), int t)
    : JBUTTONMAP4(image), tag(t), dataAction(a), data(this) {
    Activate(true);
}

int BUTTONACT::Update(float dt) {
    if (!tip.empty() && tipFont) {
        // The state is the previous frame's: the tip follows the hover.
        if (state == HOVER) {
            tipTimer += dt;
            if (tipTimer > 0) {
                showTip = true;
                tipTimer = 0;
            }
        } else {
            showTip = false;
        }
    }
    // On the frame that clicks, the base Update returns before it sets HOVER, so state is NORMAL.
    // NoShershe then runs, and the over sound plays again on the next hovered frame.
    int clicked = JBUTTONMAP4::Update(dt);
    if (state != HOVER)
        NoShershe();
    else if (!overPlayed)
        Shershe();
    if (!clicked) return 0;
    // If a button has both callbacks, both run, action first.
    if (action) action();
    if (dataAction) dataAction(data);
    return 1;
}

int BUTTONACT::Render() {
    JSPRITE::Render();
    return 0;
}

void BUTTONACT::Shershe() {
    if (overSound) overSound->Render(0);
    overPlayed = true;
}

void BUTTONACT::RenderTip() {
    if (!showTip || !tipFont || !gfx) return;
    int textWidth = tipFont->GetStringLenght(tip.c_str());
    // position is the sprite's middle, so topEdge lies half the scaled frame height above it.
    float topEdge = position.y - size.y * static_cast<float>(frameSize.y) / 2;
    float lineHeight = static_cast<float>(tipFont->height);
    // textWidth / 2 is integer division. The box reaches 5 pixels left of the text and 13 right.
    // With textWidth 100 and x 200, it spans 145 to 263.
    float left = static_cast<float>(static_cast<int>(position.x - static_cast<float>(textWidth / 2)) - 5);
    float right = static_cast<float>(static_cast<int>(position.x + static_cast<float>(textWidth / 2) + 8) + 5);
    // The box starts 0.7 of a line above topEdge and ends 0.9 below it. With height 20, that is
    // topEdge-14 to topEdge+18.
    float top = static_cast<float>(static_cast<int>(topEdge - lineHeight * 1.4f / 2));
    float bottom = static_cast<float>(static_cast<int>(topEdge + lineHeight * 1.8f / 2));
    gfx->RenderBox(left, top, right, bottom, tipBorderColor, tipBackColor);
    tipFont->align = ZEM::JENUM::HS_CENTER;
    // The tip is text, never a format: a "%" in it is drawn as it is.
    tipFont->Render(static_cast<int>(position.x), static_cast<int>(topEdge), "%s", tip.c_str());
}
