/*
 * Builds the loading screen's sprites and runs it in two phases. The constructor loads whichever
 * edition logos exist, each adding two seconds to splashTime. It also stretches a one-pixel
 * splash-colour texture over the window and loads the loading picture and the floor. Update counts
 * splashTime down by the screen's own timer. Render shows the logos while splashTime is positive
 * and the floor, picture and percentage afterwards. SetProgress stores the percentage and passes
 * it to the static onProgress hook.
 */
#include "config/LOADING_SCREEN.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "config/Config.h"
#include "config/EDITION_CONF.h"
#include "app/Globals.h"
#include "app/ST_GAME.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "config/PackSelection.h"
#include "app/ST_TIMER.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

void (*LOADING_SCREEN::onProgress)(int) = nullptr;

namespace {

// A missing file gives null and adds no time, so splashTime counts only the logos actually found.
std::unique_ptr<JSPRITE> LogoIfPresent(const GameContext& ctx, const std::string& name, float& splashTime) {
    if (!ctx.files.CheckFileExist(name.c_str())) return nullptr;
    auto logo = std::make_unique<JSPRITE>(name.c_str(), 0);
    logo->SetPos(ctx.app.middle->x, ctx.app.middle->y);
    splashTime += 2.0f;
    return logo;
}

} // namespace

LOADING_SCREEN::LOADING_SCREEN(const GameContext& ctx) : ctx(ctx) {
    ZEM::Log(ZEM::LogLevel::Debug, "Loading screen: start\n");
    std::string name1 = gEdition.splash1.empty() ? "logo1.png" : gEdition.splash1;
    std::string name2 = gEdition.splash2.empty() ? "logo2.png" : gEdition.splash2;
    splashTime = 0.0f;
    logo2 = LogoIfPresent(ctx, name2, splashTime);
    logo1 = LogoIfPresent(ctx, name1, splashTime);
    progress = 0;

    JST::iPOINT mid = *ctx.app.middle;
    ZEM::ZEMGFX* gfx = &ctx.gfx;
    {
        // Each PackSelection ends with its braces, before the next one is made.
        PackSelection pack(ctx.config.C_NAME_PACK_LOADING, ctx.config.C_PAS_LOADING);
        unsigned long tex = gfx->TextureCreate(1, 1);
        // The single pixel takes the splash colour only when the lock succeeds.
        if (auto* px = static_cast<uint32_t*>(gfx->TextureLock(tex))) {
            px[0] = static_cast<uint32_t>(ctx.config.C_COLOR_SPLASH);
            gfx->TextureUnlock(tex);
        }
        splashBack = std::make_unique<JSPRITE>(tex);
        // mid is half the window, so this covers it: for mid (400,300), 800x600 centred at
        // (400,300).
        splashBack->SetSizePix(2 * mid.x, 2 * mid.y);
        splashBack->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        splashBack->SetPos(mid.x, mid.y);
        loadingBack = std::make_unique<JSPRITE>(ctx.config.chLOADBACK, 0);
    }
    {
        PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        floor = std::make_unique<JSPRITE>(ctx.config.chMAIN_MENU_LENOLIUM, 0);
        floor->SetSizePix(2 * mid.x, 2 * mid.y);
        floor->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        floor->StreckenTexelz();
        floor->SetPos(mid.x, mid.y);
    }
    ZEM::Log(ZEM::LogLevel::Debug, "Loading screen: made\n");
    timer = std::make_unique<ZEM::ST_TIMER>(0.0f);
}

LOADING_SCREEN::~LOADING_SCREEN() = default;

void LOADING_SCREEN::SetProgress(int p) {
    progress = p;
    if (onProgress) onProgress(p);
}

int LOADING_SCREEN::Update(float) {
    timer->Update();
    const float before = splashTime;
    splashTime -= timer->GetDelta();
    // For example, with both logos splashTime starts at 4: logo1 shows while it is above 2 and
    // logo2 after that.
    if (splashTime > 0.0f) {
        // A click takes away two seconds: with 3.5 left it drops to 1.5, and logo2 shows.
        if (ctx.input.Lkm() == 1) splashTime -= 2.0f;
        // The main loop does not age the input while loading.
        ctx.input.Update(0);
    }
    // Fires once, on the update that crosses from zero or above to below zero. This includes the
    // case of no logos, where splashTime starts at 0.
    if (before >= 0.0f && splashTime < 0.0f) ZEM::TestLog("logos-done");
    return 0;
}

int LOADING_SCREEN::Render() {
    if (splashTime > 0.0f) {
        if (splashBack) splashBack->Render();
        // With a single logo this always picks the one that was found. If only logo2 exists,
        // splashTime starts at 2, so logo2 shows.
        JSPRITE* logo = (splashTime > 2.0f || !logo2 ? logo1 : logo2).get();
        if (logo) logo->Render();
        return 1;
    }
    JST::iPOINT mid = *ctx.app.middle;
    floor->Render();
    loadingBack->Render(static_cast<float>(mid.x), static_cast<float>(mid.y));
    if (ctx.assets.loadingFont) {
        ctx.assets.loadingFont->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.loadingFont->Render(mid.x - 10, mid.y + 130, "%i%%", progress);
        if (ctx.config.chTEXT_COPYRIGHT2) {
            ctx.assets.loadingFont->align = ZEM::JENUM::HS_CENTER;
            ctx.assets.loadingFont->Render(mid.x + ctx.config.COPYRIGHT_TITLE_POS_X,
                                           2 * mid.y + ctx.config.COPYRIGHT_TITLE_POS_Y, "%s",
                                           ctx.config.chTEXT_COPYRIGHT2);
        }
    }
    return 1;
}

} // namespace GAME
