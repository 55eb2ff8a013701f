#pragma once
// Particle emitters: particles spawned from a template at a steady rate or
// in bursts, moved with velocity, acceleration, drag and a wobble, faded
// through three colours over their life, and drawn by the renderer as points.
#include <cstdint>

#include "render/JST.h"
#include "render/ZEMCOLORRGBA.h"
#include "render/ZEMPARTICSYS.h"

namespace ZEM {

namespace JENUM {
// Kind of image an emitter is made from (not used).
enum IMGTYPE : int32_t { IMG_PNG = 0, IMG_JPG = 1 };
} // namespace JENUM

// The emitter presets.
enum JPENUM : int32_t {
    JP_SPARKS = 0,  // red sparks that glow up and fade to green, spread to one side
    JP_FLAME = 1,   // rising red flame
    JP_RING = 2,    // a ring of gold sparks all around
    JP_DRIFT = 3,   // slow blue-to-white falling drift (the default)
};

class PARTIC : public JST::ST {
public:
    // Loads the particle image from the selected pack, or from disk when
    // none is selected; then the JP_DRIFT preset.
    PARTIC(const char* image, JENUM::IMGTYPE type, int maxCount);
    ~PARTIC() override;
    PARTIC(const PARTIC&) = delete;
    PARTIC& operator=(const PARTIC&) = delete;

    int Update(float dt) override;
    int Render() override;
    virtual void Shoot(int n);
    virtual void ShootAt(int n, int x, int y);
    virtual void Emission();

    void SetType(JPENUM t);
    void SetEmission(float rate);
    void SetPos(float x, float y);
    // Spawns the burst at the template's position and starts the steady emission.
    void Feuer();
    void Stoppen();

    float emitTimer = 0;
    ZEMCOLORRGBA startWork, midWork, endWork;
    int32_t burst = 0;
    bool emitting = false;
    ZEMPARTICLE model;
    ZEMPARTICSYS sys;

protected:
    void Spawn(float x, float y);
    // A point at most radius pixels from (x, y).
    void InDisc(float x, float y, int radius, float& ox, float& oy);

private:
    void Clear();
};

// An emitter that spawns its particles anywhere on a disc.
class PARTIC_CIRCLE : public PARTIC {
public:
    PARTIC_CIRCLE(const char* image, JENUM::IMGTYPE type, int maxCount) : PARTIC(image, type, maxCount) {}

    void Shoot(int) override {}
    void ShootAt(int n, int x, int y) override;
    void Emission() override;
    void SetZone(int x, int y, int r);

    int32_t zoneX = 0, zoneY = 0, zoneRadius = 0;
};

} // namespace ZEM
