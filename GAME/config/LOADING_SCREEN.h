#pragma once
// The screen shown while the loading thread works: the edition's logos on a
// plain colour, then the floor, the loading picture and the percentage.
#include <cstdint>
#include <memory>

#include "config/GameContext.h"
#include "render/JST.h"

class JSPRITE;

namespace ZEM {
class ST_TIMER;
}

namespace GAME {

class LOADING_SCREEN : public JST::ST {
public:
    // Made on the loading thread while it holds cs.
    explicit LOADING_SCREEN(const GameContext& ctx);
    ~LOADING_SCREEN() override;
    LOADING_SCREEN(const LOADING_SCREEN&) = delete;
    LOADING_SCREEN& operator=(const LOADING_SCREEN&) = delete;

    // Runs out the logo time by its own clock (the main loop's does not run
    // while loading); a left click skips the current logo. Returns 0.
    int Update(float dt) override;
    // Returns 1.
    int Render() override;

    // Sets progress (the caller holds cs) and tells onProgress.
    void SetProgress(int p);
    // Told of every progress value, in order (for tests and diagnostics).
    static void (*onProgress)(int);

    GameContext ctx;
    float splashTime = 0.0f; // seconds of logos still to show
    std::unique_ptr<ZEM::ST_TIMER> timer;
    std::unique_ptr<JSPRITE> logo2;
    std::unique_ptr<JSPRITE> logo1;
    std::unique_ptr<JSPRITE> splashBack;
    std::unique_ptr<JSPRITE> loadingBack;
    std::unique_ptr<JSPRITE> floor;
    int32_t progress = 0; // 0...100, written by the loading thread
};

} // namespace GAME
