/*
 * Holds the keyboard and mouse state: event methods raise counters and flags, and Update ages each
 * counter by one and clears the one-update flags. Buttons read 1 on press and -1 on release; a
 * released key byte is 255, which Update wraps to 0.
 */
#include "app/ST_INPUT.h"
#include "app/Log.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace ZEM {

void ST_INPUT::GetMousePos(int* x, int* y) const {
    *x = mouse.position.x;
    *y = mouse.position.y;
}

void ST_INPUT::GetMousePos(float* x, float* y) const {
    *x = static_cast<float>(mouse.position.x);
    *y = static_cast<float>(mouse.position.y);
}

void ST_INPUT::GetMouseOffset(int* dx, int* dy) const {
    *dx = mouse.offset.x;
    *dy = mouse.offset.y;
}

bool ST_INPUT::IsMouseInFrame(int x, int y, int w, int h) const {
    const auto& p = mouse.position;
    // Edges are outside: with x 10 and w 5, only 11 to 14 count.
    return x < p.x && p.x < x + w && y < p.y && p.y < y + h;
}

bool ST_INPUT::IsMouseNear(float x, float y, float r) const {
    if (lock) return false;
    float dx = static_cast<float>(mouse.position.x) - x;
    float dy = static_cast<float>(mouse.position.y) - y;
    return std::sqrt(dx * dx + dy * dy) < r;
}

void ST_INPUT::EventMouseMove(int x, int y) {
    mouse.previous = mouse.position;
    mouse.position = JST::iPOINT(x, y);
    mouseEvent = true;
    mouse.offset = JST::iPOINT(mouse.position.x - mouse.previous.x, mouse.position.y - mouse.previous.y);
}

// A release of a pressed button reads -1 until Update adds one; a release while already up leaves
// 0.
void ST_INPUT::ButtonEvent(int32_t& state, bool down) {
    if (down)
        state += 1;
    else if (state > 0)
        state = -1;
    mouseEvent = true;
}

void ST_INPUT::SetCharText(const char16_t* text) {
    int i = 0;
    // Copies at most 15 units, then terminates.
    for (; text && text[i] && i < 15; ++i) charBuffer[i] = text[i];
    charBuffer[i] = 0;
}

void ST_INPUT::EventText() {
    if (charBuffer[0] != 0) charEvent = true;
}

void ST_INPUT::EventKeyDown(int vk) {
    vk &= 0xFF;
    // While the latch is 1, shift repeats only advance the count rather than restart it at 1;
    // Update never ages the latch, and only key-up clears it.
    if (vk == kShiftKey) {
        if (keyMap[kShiftLatch] == 1) {
            keyMap[kShiftKey] += 1;
        } else {
            keyMap[kShiftLatch] = 1;
            keyMap[kShiftKey] = 1;
        }
        return;
    }
    keyMap[vk] += 1;
    lastKey = vk;
    lastChar = static_cast<char>(vk);
    switch (vk) {
    // The listed codes never raise a character event.
    case 8: case 13: case 17: case 35: case 36: case 37: case 38: case 39: case 40:
    case 45: case 46: case 107:
        return;
    default:
        break;
    }
    if ((charBuffer[0] & 0xFF) != 0) charEvent = true;
}

void ST_INPUT::EventKeyUp(int vk) {
    vk &= 0xFF;
    if (vk == kShiftKey) {
        keyMap[kShiftLatch] = 0;
        ZEM::Log(ZEM::LogLevel::Debug, "shift unlock\n");
    }
    if (keyMap[vk] != 0) keyMap[vk] = 255;
}

int ST_INPUT::Update(int) {
    UnLock();
    for (int32_t* b : {&leftButton, &middleButton, &rightButton}) {
        // A held button runs up to 128, then restarts: 127, 128, then 3.
        if (*b > 127) *b = 2;
        if (*b != 0) *b += 1;
    }
    for (int vk = 0; vk < 256; ++vk) {
        if (vk == kShiftLatch) continue;
        if (keyMap[vk] != 0) {
            keyMap[vk] = static_cast<unsigned char>(keyMap[vk] + 1);
            // A held key wraps from 127 to 2, and a 255 release becomes 0.
            if (keyMap[vk] >= 128) keyMap[vk] = 2;
        }
    }
    lastKey = 0;
    lastChar = 0;
    charEvent = false;
    doubleClick = false;
    wheel = 0;
    mouse.offset = JST::iPOINT(0, 0);
    return 1;
}

void ST_INPUT::DropMouse() {
    leftButton = rightButton = middleButton = 0;
}

} // namespace ZEM
