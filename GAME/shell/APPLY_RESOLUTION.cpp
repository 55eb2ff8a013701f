/*
 * A countdown dialog sprite centred on the screen, with OK and Cancel buttons. Each Update or Step
 * lowers timeLeft, polls both buttons and turns the outcome into CONFIRMED, REVERT or NOTHING.
 * Render draws the window, the prompt and the rounded seconds left, then the buttons. Reset places
 * the sprite and its buttons, and the constructor runs it once.
 */
#include "shell/APPLY_RESOLUTION.h"

#include <cstdio>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "shell/ShellText.h"
#include "app/TestLog.h"

APPLY_RESOLUTION::APPLY_RESOLUTION(const GAME::GameContext& ctx) : JSPRITE(ctx.config.chWINDOWMINI, 0), ctx(ctx) {
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    cancelButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_CANCEL);
    // A countdown from the configuration that is zero or negative falls back to 15 seconds.
    timeLeft = ctx.config.C_TIME_FOR_RESET_VIDEO_MODE > 0.0f ? ctx.config.C_TIME_FOR_RESET_VIDEO_MODE : 15.0f;
    Reset();
}

APPLY_RESOLUTION::~APPLY_RESOLUTION() = default;

void APPLY_RESOLUTION::Reset() {
    // The buttons sit a quarter of their height above the window's lower edge (position plus half
    // the window's height), offset by an eighth of their width either side of the window's x. For
    // a window at (400,300) with height 200 and 80x40 buttons: OK at (390,390), Cancel at
    // (410,390).
    SetPos(ctx.app.middle->x, ctx.app.middle->y);
    float x = position.x, y = position.y, h = static_cast<float>(imageSize.y);
    okButton->SetPos(static_cast<int>(x - static_cast<float>(okButton->imageSize.x) / 8.0f),
                     static_cast<int>(y + h / 2.0f - static_cast<float>(okButton->imageSize.y) * 0.25f));
    cancelButton->SetPos(static_cast<int>(x + static_cast<float>(cancelButton->imageSize.x) / 8.0f),
                         static_cast<int>(y + h / 2.0f - static_cast<float>(cancelButton->imageSize.y) * 0.25f));
    ZEM::TestLog("apply-resolution", "ok=%d,%d cancel=%d,%d", static_cast<int>(okButton->position.x),
                static_cast<int>(okButton->position.y), static_cast<int>(cancelButton->position.x),
                static_cast<int>(cancelButton->position.y));
}

// Both buttons are updated every frame. The timeout is tested first, so an OK on the frame where
// time runs out still reverts.
int APPLY_RESOLUTION::Step(float dt) {
    timeLeft -= dt;
    bool ok = okButton->Update(dt) == 1;
    bool cancel = cancelButton->Update(dt) == 1;
    if (timeLeft <= 0.0f) return REVERT;
    if (ok) return CONFIRMED;
    if (cancel) return REVERT;
    return NOTHING;
}

int APPLY_RESOLUTION::Update(float dt) { return Step(dt); }

int APPLY_RESOLUTION::Render() {
    JSPRITE::Render();
    if (ctx.assets.comix) {
        int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
        ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.comix->Render(x, y, "%s", GAME::Txt(ctx.config.chTEXT_DIALOG_APPLY_RESOLUTION));
        ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
        // The seconds are drawn 1.2 font heights below the prompt.
        ctx.assets.comix->Render(
            x, static_cast<int>(static_cast<float>(y) + static_cast<float>(ctx.assets.comix->height) * 1.2f), "%i",
            SecondsShown());
    }
    okButton->Render();
    cancelButton->Render();
    return 0;
}
