#pragma once
// The vertical slider that scrolls lists and boards: the horizontal
// slider's image turned a quarter turn, its value a row number, with the
// "minus" button above the bar and the "plus" button below it in the
// JVSLIDER_E form that screens build.
#include <memory>

#include "render/JSPRITE.h"

class JBUTTONMAP4;

namespace ZEM {
class ST_INPUT;

class JVSLIDER : public JSPRITE {
public:
    explicit JVSLIDER(const char* image);

    // Draws nothing when there is nothing to scroll.
    int Render() override;
    int Message(int) override { return 1; }

    int SetMaxMin(int lo, int hi);
    // A new maximum below the value brings the value (and the knob) down to it.
    int SetMax(int v);
    int GetValue() const { return static_cast<int>(value); }
    // Takes a value, kept within the range.
    int SetValue(int v);
    virtual int SetPos(float x, float y);
    virtual int SetTotalSize(float l);

    float trackX = 100.0f, trackY = 100.0f;
    float length = 0.0f;
    float min = 0.0f, max = 100.0f;
    float percent = 0.0f;
    float value = 0.0f;
    float lastPercent = 0.0f;
    bool dragging = false;
    float imageWidth = 0.0f, imageHeight = 0.0f;
    float knobX = 0.0f, knobY = 0.0f;
    float grabRadius = 0.0f;
    ST_INPUT* input;

protected:
    float StripWidth() const { return imageWidth / 4; }
    bool HasRange() const { return max > 0.0f && max > min; }
    void PlaceKnob();
    void DrawStrip(int strip, float x, float y, float w, float h);
};

} // namespace ZEM

class JVSLIDER_E : public ZEM::JVSLIDER {
public:
    JVSLIDER_E(const char* slider, const char* minus, const char* plus);
    ~JVSLIDER_E() override;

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
