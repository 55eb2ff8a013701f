/*
 * Draws a vertical slider from one image cut into four equal strips (start cap, bar, end cap,
 * knob), each turned a quarter turn. It keeps value, percent and the knob in step: setters change
 * value or percent and then call PlaceKnob, which derives knobY through slider_track. JVSLIDER_E
 * moves its two buttons whenever the track moves or changes length, and its Update turns drags and
 * button presses into a new value.
 */
#include "ui/JVSLIDER.h"

#include <cstdio>

#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/SliderTrack.h"
#include "app/Log.h"

namespace ZEM {

namespace track = slider_track;

namespace {
// A quarter turn in radians, the rotation handed to RenderZEM4.
constexpr float kQuarterTurn = 1.5708f;
}

JVSLIDER::JVSLIDER(const char* image) : JSPRITE(image, 0), input(INPUTNAME) {
    imageWidth = static_cast<float>(imageSize.x);
    imageHeight = static_cast<float>(imageSize.y);
    // One strip plus 100 pixels, so the knob's travel starts at 100.
    length = imageWidth / 4 + 100.0f;
    value = min;
    grabRadius = imageHeight / 2;
    knobX = trackX;
    PlaceKnob();
}

// A track at 100 with strip width 20, length 220 and percent 50 puts the knob at 100 + 10 + 50 x
// 200 / 100 = 210.
void JVSLIDER::PlaceKnob() { knobY = track::KnobAt(trackY, StripWidth(), length, percent); }

int JVSLIDER::SetMaxMin(int lo, int hi) {
    min = static_cast<float>(lo);
    max = static_cast<float>(hi);
    value = min;
    return 0;
}

int JVSLIDER::SetMax(int v) {
    max = static_cast<float>(v);
    if (value > max) {
        value = std::max(min, max);
        percent = track::PercentOf(min, max, value);
        PlaceKnob();
    }
    return 0;
}

int JVSLIDER::SetValue(int v) {
    value = max > min ? std::clamp(static_cast<float>(v), min, max) : min;
    percent = track::PercentOf(min, max, value);
    PlaceKnob();
    return 0;
}

int JVSLIDER::SetPos(float x, float y) {
    trackX = x;
    trackY = y;
    knobX = x;
    PlaceKnob();
    return 0;
}

int JVSLIDER::SetTotalSize(float l) {
    length = l;
    return 0;
}

// One strip whose own width w runs down the screen and height h across it.
void JVSLIDER::DrawStrip(int strip, float x, float y, float w, float h) {
    // A zero or negative width draws nothing, so the bar strip vanishes once length is no more
    // than one strip.
    if (!gfx || w <= 0.0f) return;
    float u = static_cast<float>(strip) * 0.25f;
    SetTexelCoord(u, 0.0f, u + 0.25f, 1.0f);
    quad.x0 = quad.x1 = 0.0f;
    quad.x2 = quad.x3 = w;
    quad.y0 = quad.y3 = 0.0f;
    quad.y1 = quad.y2 = h;
    // Turned a quarter clockwise about its top-left corner, which lands top-right.
    gfx->RenderZEM4(&quad, x + h / 2, y - w / 2, 1.0f, 1.0f, kQuarterTurn, 0, 0);
}

int JVSLIDER::Render() {
    if (!HasRange()) return 0;
    float q = StripWidth(), h = imageHeight;
    DrawStrip(0, trackX, trackY, q, h);
    DrawStrip(1, trackX, trackY + length / 2, length - q, h);
    DrawStrip(2, trackX, trackY + length, q, h);
    DrawStrip(3, knobX, knobY, q, h);
    return 0;
}

} // namespace ZEM

// ---------------------------------------------------------------- with buttons

JVSLIDER_E::JVSLIDER_E(const char* slider, const char* minus, const char* plus)
    : JVSLIDER(slider), minusButton(std::make_unique<JBUTTONMAP4>(minus)),
      plusButton(std::make_unique<JBUTTONMAP4>(plus)) {
    PlaceButtons();
}

JVSLIDER_E::~JVSLIDER_E() = default;

void JVSLIDER_E::PlaceButtons() {
    int m = minusButton->frameSize.x, p = plusButton->frameSize.x;
    // These are integer divisions: 64-pixel buttons sit 8 above trackY and 16 below the track's
    // end.
    minusButton->SetPos(static_cast<int>(trackX), static_cast<int>(trackY - static_cast<float>(m / 8)));
    plusButton->SetPos(static_cast<int>(trackX), static_cast<int>(trackY + length + static_cast<float>(p / 4)));
}

int JVSLIDER_E::SetPos(float x, float y) {
    JVSLIDER::SetPos(x, y);
    PlaceButtons();
    return 0;
}

int JVSLIDER_E::SetTotalSize(float l) {
    JVSLIDER::SetTotalSize(l);
    PlaceButtons();
    return 0;
}

// One row up or down, kept within the range; an empty range has no steps.
int JVSLIDER_E::Step(float by) {
    if (max <= min) return 0;
    // At the limit in the step's direction, nothing changes and 0 is returned.
    if (by < 0 ? value <= min : value >= max) return 0;
    const char* sign = by < 0 ? "--" : "++";
    ZEM::Log(ZEM::LogLevel::Debug, "%sb v=%f rv=%f\n", sign, static_cast<double>(percent), static_cast<double>(value));
    value = std::clamp(value + by, min, max);
    ZEM::Log(ZEM::LogLevel::Debug, "%sa v=%f rv=%f\n", sign, static_cast<double>(percent), static_cast<double>(value));
    percent = ZEM::slider_track::PercentOf(min, max, value);
    PlaceKnob();
    return 1;
}

int JVSLIDER_E::Update(float dt) {
    namespace track = ZEM::slider_track;
    if (!input) return 0;
    // A drag starts only when Lkm() returns 1 with the pointer within grabRadius of the knob. It
    // then lasts while Lkm() is nonzero, wherever the pointer goes.
    if (input->IsMouseNear(knobX, knobY, grabRadius) && input->Lkm() == 1) dragging = true;
    if (dragging && input->Lkm() != 0) {
        lastPercent = percent;
        float mx = 0, my = 0;
        input->GetMousePos(&mx, &my);
        // Only the pointer's y counts, clamped to the knob's travel, so dragging past an end holds
        // the percent at 0 or 100.
        percent = track::PercentAt(my, trackY, StripWidth(), length);
        PlaceKnob();
        value = max > min ? track::ValueOf(min, max, percent) : min;
        minusButton->SetState(JBUTTONMAP4::NORMAL);
        plusButton->SetState(JBUTTONMAP4::NORMAL);
        // During a drag the buttons are reset and not updated, so no button step happens in the
        // same frame.
        return percent != lastPercent ? 1 : 0;
    }
    dragging = false;
    // When the minus button reports, the plus button is not updated this frame.
    if (minusButton->Update(dt)) return Step(-1.0f);
    if (plusButton->Update(dt)) return Step(+1.0f);
    return 0;
}

int JVSLIDER_E::Render() {
    if (!HasRange()) return 0;
    JVSLIDER::Render();
    minusButton->Render();
    plusButton->Render();
    return 0;
}
