/*
 * Moves the cursor sprite to the mouse on each Update and, in Render, first fills the screen
 * margins around the scaled game view with a stretched 2x2 texture, then draws the cursor. The
 * bars sprite exists only when gfx was there at construction; otherwise only the cursor is drawn.
 */
#include "ui/JMOUSEB.h"

#include <cstdint>

#include "app/Globals.h"

JMOUSEB::JMOUSEB(const char* image) : JSPRITE(image, 0), input(INPUTNAME) {
    if (!gfx) return;
    // All four pixels get the same value, so stretching gives a flat bar of any size.
    unsigned long tex = gfx->TextureCreate(2, 2);
    if (auto* px = static_cast<uint32_t*>(gfx->TextureLock(tex))) {
        for (int i = 0; i < 4; ++i) px[i] = 0xFF000000u;
        gfx->TextureUnlock(tex);
    }
    bars = std::make_unique<JSPRITE>(tex);
    bars->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
}

JMOUSEB::~JMOUSEB() = default;

int JMOUSEB::Update(float) {
    if (input) {
        position.x = static_cast<float>(input->GetMouseX());
        position.y = static_cast<float>(input->GetMouseY());
    }
    return 0;
}

int JMOUSEB::Render() {
    if (!gfx) return 0;
    if (bars) {
        // The bars lie outside the adapted view: draw them in screen pixels.
        gfx->SetDefaultView();
        // Example: back buffer 1920 wide, view 1440, margin 240 gives bars over 0–240 and
        // 1680–1920.
        JST::iPOINT margin = gfx->GetScreenOffset();
        JST::iPOINT view = gfx->GetScaledSize();
        JST::iPOINT back = gfx->GetBackBufferSize();
        if (margin.x > 0) {
            bars->SetSizePix(margin.x, back.y);
            bars->Render(0.0f, 0.0f);
            bars->Render(static_cast<float>(margin.x + view.x), 0.0f);
        }
        if (margin.y > 0) {
            bars->SetSizePix(back.x, margin.y);
            bars->Render(0.0f, 0.0f);
            bars->Render(0.0f, static_cast<float>(margin.y + view.y));
        }
        gfx->RestoreAdaptView();
    }
    JSPRITE::Render();
    return 0;
}
