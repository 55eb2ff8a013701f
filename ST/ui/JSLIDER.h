#pragma once
// The horizontal slider: a knob sliding along a bar drawn from one image of
// four strips (start cap, bar, end cap, knob), with a "minus" and a "plus"
// step button at the bar's ends in the JSLIDER_E form that screens build.
#include <memory>

#include "render/JSPRITE.h"

class JBUTTONMAP4;

namespace ZEM {
class ST_INPUT;

class JSLIDER : public JSPRITE {
public:
    explicit JSLIDER(const char* image);

    int Render() override;
    int Message(int) override { return 1; }

    int SetMin(int v);
    // A new maximum below the value brings the value (and the knob) down to it.
    int SetMax(int v);
    float GetValue() const { return value; }
    // Takes a knob position in percent (0...100), not a value.
    int SetValue(int percentPosition);
    virtual int SetPos(float x, float y);
    virtual int SetTotalSize(float l);

    float trackX = 100.0f, trackY = 100.0f;
    float length = 0.0f;
    float min = 0.0f, max = 100.0f;
    float percent = 0.0f;
    float value = 0.0f;
    // Above 1: the low values take more of the bar (see slider_track::ValueOf).
    float curve = 1.0f;
    float lastPercent = 0.0f;
    bool dragging = false;
    float imageWidth = 0.0f, imageHeight = 0.0f;
    float knobX = 0.0f, knobY = 0.0f;
    float grabRadius = 0.0f;
    ST_INPUT* input;

protected:
    float StripWidth() const { return imageWidth / 4; }
    void PlaceKnob();
    // One strip of the image drawn w x h, centred at (x, y).
    void DrawStrip(int strip, float x, float y, float w, float h, float turn);
};

class JSLIDER_E : public JSLIDER {
public:
    JSLIDER_E(const char* slider, const char* minus, const char* plus);
    ~JSLIDER_E() override;

    // 1 when the value changed this frame, else 0.
    int Update(float dt) override;
    int Render() override;
    int SetPos(float x, float y) override;
    int SetTotalSize(float l) override;

    std::unique_ptr<JBUTTONMAP4> minusButton;
    std::unique_ptr<JBUTTONMAP4> plusButton;

private:
    void PlaceButtons();
    int Step(float by);
};

} // namespace ZEM
