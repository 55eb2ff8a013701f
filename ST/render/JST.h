#pragma once
// Scene objects: everything on screen updates and draws through these.
#include "app/JSTTypes.h"

namespace JST {

// Screen-level object. dt: the seconds since the previous frame, handed down
// from the main loop through whoever owns the object.
class ST {
public:
    virtual int Update(float dt) = 0;
    virtual int Render() = 0;
    virtual ~ST() = default;
};

// A scene object with a position, an angle (radians) and scale factors.
class STO : public ST {
public:
    int Update(float) override { return 0; }
    int Render() override { return 0; }
    virtual int Message(int) { return 0; }
    virtual void SetSize(float sx, float sy) {
        size.x = sx;
        size.y = sy;
    }

    fPOINT position{0.0f, 0.0f};
    float angle = 0.0f;
    fPOINT size{1.0f, 1.0f};
};

// A short-lived effect. Update returns -1 when it is finished; its owner then
// deletes it and drops it from its list.
class STE {
public:
    virtual long long Update() { return 0; }
    virtual void Render() {}
    virtual ~STE() = default;

    fPOINT position{0.0f, 0.0f};
};

} // namespace JST
