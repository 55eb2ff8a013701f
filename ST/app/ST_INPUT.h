#pragma once
#include <cstdint>

#include "app/JSTTypes.h"

namespace ZEM {

// Keyboard and mouse state. The window layer feeds events in; the main loop
// ages the state once per update, so a press is seen as 1, a hold as 2...128
// and a release as -1 by exactly one update.
class ST_INPUT {
public:
    struct INP_MOUSE {
        JST::iPOINT position{0, 0};
        JST::iPOINT previous{0, 0};
        JST::iPOINT offset{0, 0};
    };

    static constexpr int kShiftKey = 16;
    static constexpr int kShiftLatch = 20; // the caps-lock byte doubles as the shift latch
    static constexpr int kCharBufferSize = 30;

    // Queries
    int GetMouseX() const { return mouse.position.x; }
    int GetMouseY() const { return mouse.position.y; }
    void GetMousePos(int* x, int* y) const;
    void GetMousePos(float* x, float* y) const;
    void GetMouseOffset(int* dx, int* dy) const;
    int Lkm() const { return leftButton; }
    int Rkm() const { return rightButton; }
    int Mkm() const { return middleButton; }
    // Wheel steps since the last update: up (away from the user) positive.
    int Wheel() const { return wheel; }
    unsigned char Key(int vk) const { return keyMap[vk & 0xFF]; }
    // Pressed or held now (a key released since the last update is not).
    bool IsKeyDown(int vk) const { return Key(vk) >= 1 && Key(vk) <= 127; }
    unsigned char* GetKeysMap() { return keyMap; }
    bool Event() const { return charEvent; }
    char GetLastChar() const { return charEvent ? lastChar : 0; }
    int GetLastKey() const { return lastKey; }
    bool IsMouseInFrame(int x, int y, int w, int h) const;
    bool IsMouseNear(float x, float y, float r) const;
    bool IsMouseEvent() const { return mouseEvent; }
    bool IsDoubleClick() const { return doubleClick; }
    bool IsLocked() const { return lock; }
    // UTF-16 text the last key press produced, zero-terminated.
    char16_t* GetCharBuffer() { return charBuffer; }
    const char16_t* GetCharBuffer() const { return charBuffer; }

    // Events from the window layer
    void EventMouseMove(int x, int y);
    void EventMouseLkm(bool down) { ButtonEvent(leftButton, down); }
    void EventMouseRkm(bool down) { ButtonEvent(rightButton, down); }
    void EventMouseMkm(bool down) { ButtonEvent(middleButton, down); }
    void EventMouseDblClick() { doubleClick = true; }
    void EventMouseWheel(int steps) {
        wheel += steps;
        mouseEvent = true;
    }
    void EventMouseIn() { mouseEvent = true; }
    void EventKeyDown(int vk);
    void EventKeyUp(int vk);
    // Text produced by a key, written before EventKeyDown for that key.
    void SetCharText(const char16_t* text);
    // Text typed by a key that has no virtual-key code: the character buffer
    // holds it and the update sees it as typed.
    void EventText();

    // Housekeeping
    int Update(int);
    void Lock() { lock = true; }
    void UnLock() { lock = false; }
    void DropMouse();

private:
    void ButtonEvent(int32_t& state, bool down);

    INP_MOUSE mouse;
    int32_t leftButton = 0;
    int32_t rightButton = 0;
    int32_t middleButton = 0;
    int32_t wheel = 0;
    bool lock = false;
    bool mouseEvent = false;
    bool doubleClick = false;
    unsigned char keyMap[256] = {};
    int32_t lastKey = 0;
    char lastChar = 0;
    bool charEvent = false;
    char16_t charBuffer[kCharBufferSize] = {};
};

} // namespace ZEM
