#pragma once
// The particle records the renderer draws: one particle, and the system that
// every emitter embeds and hands to ZEMGFX::RenderJPARTIC.
#include <cstdint>

namespace ZEM {

struct ZEMPARTICLE {
    bool alive = false;
    float x = 0, y = 0, z = 0;
    uint32_t color = 0;  // 0xAARRGGBB
    float age = 0;       // seconds lived
    float life = 0;      // seconds it lives
    float vx = 0, vy = 0, vz = 0;  // pixels per second
    float drag = 0;                // speed lost per second on each axis
    float maxSpeed = 0;            // upper bound of each velocity component
    float ax = 0, ay = 0, az = 0;  // pixels per second squared
    float wobbleSinX = 0, wobbleSinY = 0, wobbleCosX = 0, wobbleCosY = 0;
    float wobbleFreq = 0;  // radians per second
    ZEMPARTICLE* next = nullptr;
};

struct ZEMPARTICSYS {
    float scale = 0;      // point size factor
    int32_t size = 0;     // height of the particle image; point size = scale x size
    float rate = 0;       // particles per second given to SetEmission
    int32_t count = 0;    // particles in the list
    int32_t maxCount = 0; // most particles the steady emission keeps alive
    float interval = 0;   // seconds between emitted particles
    float spread = 0;     // radians over which start velocities are spread
    unsigned long texture = 0;
    ZEMPARTICLE* particles = nullptr;  // newest first
    int32_t blendMode = 5;
    uint32_t startColor = 0, midColor = 0, endColor = 0;
    float emitX = 0, emitY = 0;
};

} // namespace ZEM
