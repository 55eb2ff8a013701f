#pragma once
// The usual button of every screen: a four-frame button that runs an action
// on click, plays a sound when the mouse comes over it and can show a tool tip.
#include <string>

#include "ui/JBUTTONMAP4.h"

namespace ZEM {
class ST_A;
class JFONT;
} // namespace ZEM

class BUTTONACT : public JBUTTONMAP4 {
public:
    BUTTONACT(const char* image, void (*action)());
    BUTTONACT(const char* image, void (*dataAction)(void*), void* data);
    // The action receives the button itself, so it can read tag.
    BUTTONACT(const char* image, void (*dataAction)(void*), int tag);

    // 1 when clicked this frame, after running the actions.
    int Update(float dt) override;
    int Render() override;
    // Draws the tool tip; screens call it after the rest of their drawing.
    void RenderTip();
    void SetOver(ZEM::ST_A* sound) { overSound = sound; }
    // Plays the over sound once for the current hover.
    void Shershe();
    void NoShershe() { overPlayed = false; }

    int32_t tag = 0;
    ZEM::ST_A* overSound = nullptr;
    ZEM::JFONT* tipFont = nullptr;
    bool overPlayed = false;
    void (*action)() = nullptr;
    void (*dataAction)(void*) = nullptr;
    void* data = nullptr;
    float tipTimer = 0.0f;
    std::string tip;
    bool showTip = false;
    uint32_t tipBackColor = 0x88000000;
    uint32_t tipBorderColor = 0xFFFFCC00;
};
