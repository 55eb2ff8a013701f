/*
 * Draws a centred help window for a first puzzle: a background sprite with one or two pictures, a
 * header, text lines and an OK button. The constructor picks the background and pictures by kind,
 * treating any unknown kind as the pocket help. It lays everything out from the screen middle and
 * the background's texture size. Update advances the timer and returns 1 when OK, Enter or Escape
 * closes the window; Escape counts only once the window is visible. Render draws nothing until the
 * timer passes kShowAfter.
 */
#include "shell/FAQ_SCREEN.h"

#include <cstdio>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/TestLog.h"

namespace {

constexpr float kShowAfter = 3.0f; // seconds before the first help appears

const char* Text(const char* s) { return s ? s : ""; }

} // namespace

FAQ_SCREEN::FAQ_SCREEN(const GAME::GameContext& ctx, int k)
    : JSPRITE(k == kRotation ? ctx.config.chSTBACK : ctx.config.chWINDOWMINI, 0), ctx(ctx), kind(k) {
    if (kind != kRotation && kind != kNoRotation) kind = kPocket;
    visible = kind == kPocket;
    // The pocket help starts at 5 seconds, already past kShowAfter, so it shows on its first draw.
    timer = kind == kPocket ? 5.0f : 0.0f;
    int x = ctx.app.middle->x, y = ctx.app.middle->y;
    int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    SetPos(x, y);
    // Without rotation the one page tells how to move a piece (the left
    // button); the right button's turning would only puzzle the player.
    const char* first = kind == kPocket       ? ctx.config.chFAQ_POCKET
                        : kind == kNoRotation ? ctx.config.chFAQ_MOUSE_2
                                              : ctx.config.chFAQ_MOUSE;
    picture = std::make_unique<JSPRITE>(first, 0);
    picture->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    // With two pictures, they sit a sixth of the height above and below the middle; a single
    // picture is centred vertically. Either way they sit a quarter of the width left of centre.
    picture->SetPos(x - w / 4, kind == kRotation ? y - h / 6 : y);
    if (kind == kRotation) {
        picture2 = std::make_unique<JSPRITE>(ctx.config.chFAQ_MOUSE_2, 0);
        picture2->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        picture2->SetPos(x - w / 4, y + h / 6);
    }
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    okButton->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    // The OK button sits below the centre by the background height times the configured factor.
    okButton->SetPos(x, y + static_cast<int>(static_cast<float>(h) * ctx.config.BUTTONSOKANDCANCELINDENTY));
}

FAQ_SCREEN::~FAQ_SCREEN() = default;

int FAQ_SCREEN::Update(float dt) {
    timer += dt;
    // Escape closes the help once it shows; before that it is the board's
    // (the quit question).
    if (okButton->Update(dt) == 1 || ctx.input.Key(0x0D) == 1 || (visible && ctx.input.Key(0x1B) == 1)) {
        ctx.assets.eButton->Render(0);
        return 1;
    }
    return 0;
}

int FAQ_SCREEN::Render() {
    // Render returns here before visible is set, so for kinds 0 and 1 Update ignores Escape until
    // the window has been drawn once.
    if (timer <= kShowAfter) return 0;
    if (!visible) ZEM::TestLog("help-shown");
    visible = true;
    int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
    int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    JSPRITE::Render();
    picture->Render();
    if (picture2) picture2->Render();
    okButton->Render();
    // The header goes 0.4 of the height above centre in the two-picture window and 0.25 in the
    // others.
    float headerY = kind == kRotation ? static_cast<float>(y) - 0.4f * static_cast<float>(h)
                                      : static_cast<float>(y) - 0.25f * static_cast<float>(h);
    if (ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->Render(x, static_cast<int>(headerY), "%s", Text(ctx.config.chTEXT_FAQ_HEADER));
    }
    if (!ctx.assets.comix) return 0;
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    // Each text line is left-aligned, starting an eighth of the width left of centre, at the
    // height it is given.
    auto Line = [&](int ty, const char* text) {
        ctx.assets.comix->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        ctx.assets.comix->Render(x - w / 8, ty, "%s", Text(text));
    };
    switch (kind) {
    case kRotation:
        Line(static_cast<int>(picture->position.y), ctx.config.chTEXT_FAQ_MOUSE);
        Line(static_cast<int>(picture2->position.y), ctx.config.chTEXT_FAQ_MOUSE_ROTATION);
        break;
    case kNoRotation:
        Line(y, ctx.config.chTEXT_FAQ_MOUSE_ROTATION);
        break;
    default:
        // The pocket text sits 20 pixels above the centre.
        Line(y - 20, ctx.config.chTEXT_FAQ_POCKET);
        break;
    }
    return 0;
}
