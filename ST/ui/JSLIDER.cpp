/*
 * Implements the slider on slider_track's geometry: percent (0 to 100) is the knob's place along
 * the bar, value is derived from it through min, max and curve, and PlaceKnob turns percent into
 * knobX. Setters that change percent or the track's origin call PlaceKnob. JSLIDER_E adds minus
 * and plus buttons, placed again whenever the track moves or changes length, and an Update that
 * drags the knob or steps the value by one unit.
 */
#include "ui/JSLIDER.h"

#include <cstdio>

#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/SliderTrack.h"
#include "app/Log.h"

namespace ZEM {

namespace track = slider_track;

JSLIDER::JSLIDER(const char* image) : JSPRITE(image, 0), input(INPUTNAME) {
    // The image holds four strips side by side, so StripWidth is a quarter of its width.
    imageWidth = static_cast<float>(imageSize.x);
    imageHeight = static_cast<float>(imageSize.y);
    // Default length is one strip plus 100: an image 400 wide gives 200.
    length = imageWidth / 4 + 100.0f;
    value = min;
    // The knob can be grabbed within half the image's height of its centre.
    grabRadius = imageHeight / 2;
    knobY = trackY;
    PlaceKnob();
    ZEM::Log(ZEM::LogLevel::Debug, "sliderX = %f\n", static_cast<double>(knobX));
}

void JSLIDER::PlaceKnob() { knobX = track::KnobAt(trackX, StripWidth(), length, percent); }

int JSLIDER::SetMin(int v) {
    min = static_cast<float>(v);
    // Resets value only; percent and the knob stay as they were.
    value = min;
    return 1;
}

int JSLIDER::SetMax(int v) {
    max = static_cast<float>(v);
    if (value > max) {
        // Example: min 0, value 10, SetMax(4) brings the value to 4; with max below min the value
        // becomes min.
        value = std::max(min, max);
        percent = track::PercentOf(min, max, value, curve);
        PlaceKnob();
    }
    return 1;
}

int JSLIDER::SetValue(int percentPosition) {
    percent = std::clamp(static_cast<float>(percentPosition), 0.0f, 100.0f);
    // An empty or inverted range pins the value to min.
    value = max > min ? track::ValueOf(min, max, percent, curve) : min;
    PlaceKnob();
    return 0;
}

int JSLIDER::SetPos(float x, float y) {
    trackX = x;
    trackY = y;
    PlaceKnob();
    // PlaceKnob sets only knobX, so knobY follows the track here.
    knobY = y;
    return 0;
}

int JSLIDER::SetTotalSize(float l) {
    // Only the length is stored; knobX is recomputed the next time PlaceKnob runs.
    length = l;
    return 0;
}

void JSLIDER::DrawStrip(int strip, float x, float y, float w, float h, float turn) {
    if (!gfx || w <= 0.0f) return;
    // Strip 2 spans 0.5 to 0.75 of the texture's width.
    float u = static_cast<float>(strip) * 0.25f;
    SetTexelCoord(u, 0.0f, u + 0.25f, 1.0f);
    quad.x0 = quad.x1 = 0.0f;
    quad.x2 = quad.x3 = w;
    quad.y0 = quad.y3 = 0.0f;
    quad.y1 = quad.y2 = h;
    // Placed by the top-left corner so that odd sizes stay exactly centred.
    if (turn == 0.0f)
        gfx->RenderZEM4(&quad, x - w / 2, y - h / 2, 1.0f, 1.0f, 0.0f, 0, 0);
    else // a quarter turn clockwise: the strip's top-left corner lands top-right
        gfx->RenderZEM4(&quad, x + h / 2, y - w / 2, 1.0f, 1.0f, turn, 0, 0);
}

int JSLIDER::Render() {
    float q = StripWidth(), h = imageHeight;
    DrawStrip(0, trackX, trackY, q, h, 0.0f);
    // The bar is stretched between the caps, which are centred on its ends: length 200 with 100 px
    // strips gives a bar over 50–150 and caps over -50–50 and 150–250.
    DrawStrip(1, trackX + length / 2, trackY, length - q, h, 0.0f);
    DrawStrip(2, trackX + length, trackY, q, h, 0.0f);
    // The knob is drawn last, on top of the bar.
    DrawStrip(3, knobX, knobY, q, h, 0.0f);
    return 1;
}

// ---------------------------------------------------------------- with buttons

JSLIDER_E::JSLIDER_E(const char* slider, const char* minus, const char* plus)
    : JSLIDER(slider), minusButton(std::make_unique<JBUTTONMAP4>(minus)),
      plusButton(std::make_unique<JBUTTONMAP4>(plus)) {
    PlaceButtons();
}

JSLIDER_E::~JSLIDER_E() = default;

void JSLIDER_E::PlaceButtons() {
    int m = minusButton->frameSize.x, p = plusButton->frameSize.x;
    // Minus stands left of the start by an eighth of its frame width, plus right of the end by a
    // quarter (integer division).
    minusButton->SetPos(static_cast<int>(trackX - static_cast<float>(m / 8)), static_cast<int>(trackY));
    plusButton->SetPos(static_cast<int>(trackX + length + static_cast<float>(p / 4)), static_cast<int>(trackY));
}

int JSLIDER_E::SetPos(float x, float y) {
    JSLIDER::SetPos(x, y);
    PlaceButtons();
    return 0;
}

int JSLIDER_E::SetTotalSize(float l) {
    JSLIDER::SetTotalSize(l);
    PlaceButtons();
    return 0;
}

// One unit up or down, kept within the range; an empty range has no steps.
int JSLIDER_E::Step(float by) {
    if (max <= min) return 0;
    // At the bound in the step's direction nothing changes and 0 reports no change.
    if (by < 0 ? value <= min : value >= max) return 0;
    value = std::clamp(value + by, min, max);
    percent = track::PercentOf(min, max, value, curve);
    PlaceKnob();
    return 1;
}

int JSLIDER_E::Update(float dt) {
    if (!input) return 0;
    // A drag starts only on Lkm() being 1 near the knob and then lasts while the button is held,
    // even off the knob.
    if (input->IsMouseNear(knobX, knobY, grabRadius) && input->Lkm() == 1) dragging = true;
    if (dragging && input->Lkm() != 0) {
        lastPercent = percent;
        float mx = 0, my = 0;
        input->GetMousePos(&mx, &my);
        percent = track::PercentAt(mx, trackX, StripWidth(), length);
        PlaceKnob();
        value = max > min ? track::ValueOf(min, max, percent, curve) : min;
        return percent != lastPercent ? 1 : 0;
    }
    // The buttons are read only while not dragging; if minus clicks, plus is not updated this
    // frame.
    dragging = false;
    if (minusButton->Update(dt)) return Step(-1.0f);
    if (plusButton->Update(dt)) return Step(+1.0f);
    return 0;
}

int JSLIDER_E::Render() {
    JSLIDER::Render();
    minusButton->Render();
    plusButton->Render();
    return 1;
}

} // namespace ZEM
