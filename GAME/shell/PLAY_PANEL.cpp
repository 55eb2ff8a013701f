/*
 * Builds and runs the tool panel shown while a puzzle is played: a sprite cut from its image, plus
 * eight buttons with hints laid out in a row around the panel's position. Each frame, Update first
 * restores the resting layout with Repos. It then swells and lifts the button nearest the mouse,
 * pushes its neighbours aside, updates every button and reports the first click (once armed) or
 * hover as a Code. PushButton and DropButton call Activate on one tool by its code. Render draws
 * the panel and buttons; PostRender draws the hints later, above the board.
 */
#include "shell/PLAY_PANEL.h"

#include <cstdio>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "app/TestLog.h"

namespace {

constexpr float kNear = 0.7f;      // distance (in button heights) at which a button starts to swell
constexpr float kRestScale = 0.7f;

} // namespace

PLAY_PANEL::PLAY_PANEL(const GAME::GameContext& ctx, const char* image)
    : JSPRITE(image, 0), ctx(ctx), input(&ctx.input) {
    // Drops the top 5% of the texture; the height below is scaled by 0.95 so the sprite keeps the
    // texture's proportions.
    SetTexelCoord(0.0f, 0.05f, 1.0f, 1.0f);
    SetSizePix(GetMyTexWidth(ZEM::JENUM::POT_IMAGE),
               static_cast<int>(static_cast<float>(GetMyTexHeight(ZEM::JENUM::POT_IMAGE)) * 0.95f));
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    exitButton = MakeButton(ctx.config.chBUTTONDOOR, ctx.config.chTEXT_PLAY_PANEL_EXIT);
    borderButton = MakeButton(ctx.config.chBUTTONBORDER, ctx.config.chTEXT_PLAY_PANEL_BORDER);
    frameButton = MakeButton(ctx.config.chBUTTONFRAME, ctx.config.chTEXT_PLAY_PANEL_ISO);
    hintButton = MakeButton(ctx.config.chBUTTONHELP, ctx.config.chTEXT_PLAY_PANEL_HELP);
    previewButton = MakeButton(ctx.config.chBUTTONFLY, ctx.config.chTEXT_PLAY_PANEL_FLY);
    sortButton = MakeButton(ctx.config.chBUTTONSORT, ctx.config.chTEXT_PLAY_PANEL_SORT);
    magnifierButton = MakeButton(ctx.config.chBUTTONMAG, ctx.config.chTEXT_PLAY_PANEL_MAG);
    settingsButton = MakeButton(ctx.config.chBUTTONSETTINGS, ctx.config.chTEXT_PLAY_PANEL_SETTINGS);
}

PLAY_PANEL::~PLAY_PANEL() = default;

std::unique_ptr<BUTTONACT> PLAY_PANEL::MakeButton(const char* image, const char* hint) {
    // No callback: a click is read from the button's Update result inside PLAY_PANEL::Update.
    auto b = std::make_unique<BUTTONACT>(image, static_cast<void (*)()>(nullptr));
    b->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    b->tip = hint ? hint : "";
    b->tipFont = ctx.assets.comix;
    b->tipBackColor = static_cast<uint32_t>(ctx.config.PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
    b->tipBorderColor = static_cast<uint32_t>(ctx.config.PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    b->SetOver(ctx.assets.eButtonOver);
    b->SetSize(kRestScale);
    return b;
}

// The position is kept in place so Repos can rebuild the row from it every frame; the test log
// lists the seven tools but not exit.
void PLAY_PANEL::SetPos(int x, int y) {
    place = JST::iPOINT(x, y);
    JSPRITE::SetPos(x, y);
    Repos();
    const struct {
        const char* name;
        const BUTTONACT* button;
    } tools[] = {{"preview", previewButton.get()}, {"frame", frameButton.get()}, {"magnifier", magnifierButton.get()},
                 {"border", borderButton.get()},   {"hint", hintButton.get()},   {"sort", sortButton.get()},
                 {"settings", settingsButton.get()}};
    for (const auto& t : tools)
        ZEM::TestLog("play-panel-button", "name=%s at=%d,%d", t.name, static_cast<int>(t.button->position.x),
                    static_cast<int>(t.button->position.y));
}

// Tools sit 85 px apart, centred on the hint button; settings and exit sit at wider, fixed offsets
// to the right.
void PLAY_PANEL::Repos() {
    int x = place.x, y = place.y;
    previewButton->SetPos(x - 340, y);
    frameButton->SetPos(x - 255, y);
    magnifierButton->SetPos(x - 170, y);
    borderButton->SetPos(x - 85, y);
    hintButton->SetPos(x, y);
    sortButton->SetPos(x + 85, y);
    settingsButton->SetPos(static_cast<int>(static_cast<float>(x) + 212.5f), y);
    exitButton->SetPos(x + 306, y);
}

std::array<BUTTONACT*, 8> PLAY_PANEL::Buttons() const {
    return {exitButton.get(),   borderButton.get(),    frameButton.get(),     hintButton.get(),
            previewButton.get(), sortButton.get(), magnifierButton.get(), settingsButton.get()};
}

BUTTONACT* PLAY_PANEL::ButtonFor(int code) const {
    switch (code) {
    case kFrame: return frameButton.get();
    case kExit: return exitButton.get();
    case kBorder: return borderButton.get();
    case kHint: return hintButton.get();
    case kPreview: return previewButton.get();
    case kSort: return sortButton.get();
    case kMagnifier: return magnifierButton.get();
    case kSettings: return settingsButton.get();
    default: return nullptr;
    }
}

int PLAY_PANEL::Update(float dt) {
    if (!active) return kNothing;
    int mx = input->GetMouseX(), my = input->GetMouseY();
    // Resetting first keeps the Move offsets applied last frame from adding up frame after frame.
    Repos();
    // Escape works like the exit button and is taken even before the panel is armed.
    if (input->Key(0x1B) == 1) return kExit;
    age += dt;
    // Once armed, the panel stays armed; a press still held when the settle time ends keeps it
    // unarmed until the button is released.
    if (!armed && age >= kSettleTime && input->Lkm() == 0) armed = true;

    struct Dock {
        BUTTONACT* button;
        int code;
        BUTTONACT* left;
        BUTTONACT* right;
    };
    // Each entry names the neighbours pushed aside when that button swells; the array order
    // decides which button wins when more than one reports.
    const Dock order[] = {
        {settingsButton.get(), kSettings, nullptr, exitButton.get()},
        {magnifierButton.get(), kMagnifier, frameButton.get(), borderButton.get()},
        {sortButton.get(), kSort, hintButton.get(), nullptr},
        {previewButton.get(), kPreview, nullptr, frameButton.get()},
        {hintButton.get(), kHint, borderButton.get(), sortButton.get()},
        {borderButton.get(), kBorder, magnifierButton.get(), hintButton.get()},
        {exitButton.get(), kExit, settingsButton.get(), nullptr},
        {frameButton.get(), kFrame, previewButton.get(), magnifierButton.get()},
    };
    // Every button is sized and updated every frame, so that one the mouse
    // has left shrinks back and hides its hint; the first click or hover wins.
    int result = kNothing;
    for (const Dock& d : order) {
        BUTTONACT* b = d.button;
        // A button with zero frame height counts as exactly kNear away, so it stays at rest.
        // Example: far = 0.2 gives k = 0.5, scale 1.2, a lift of 22 px, and neighbours pushed 10
        // px each way.
        float far = b->frameSize.y ? b->HowFarPsnt(mx, my) : kNear;
        if (far < kNear) {
            float k = kNear - far;
            b->SetSize(1.4f - far);
            b->Move(0, -static_cast<int>(45.0f * k));
            int aside = static_cast<int>(20.0f * k);
            if (d.left) d.left->Move(-aside, 0);
            if (d.right) d.right->Move(aside, 0);
        } else {
            b->SetSize(kRestScale);
        }
        // Called before the result check, so buttons after the winner still update, shrink and
        // hide their hints.
        const bool clicked = b->Update(dt) != 0;
        if (result != kNothing) continue;
        if (clicked && armed)
            result = d.code;
        else if (b->GetState() == JBUTTONMAP4::HOVER)
            result = kHover;
    }
    return result;
}

bool PLAY_PANEL::MouseOnButton() const {
    if (!active || !input) return false;
    // The same frame a button takes its clicks in.
    for (const BUTTONACT* b : Buttons()) {
        // frameSize is halved with integer division, matching the centred hotspot set in
        // MakeButton.
        const int left = static_cast<int>(b->position.x - static_cast<float>(b->frameSize.x / 2));
        const int top = static_cast<int>(b->position.y - static_cast<float>(b->frameSize.y / 2));
        if (input->IsMouseInFrame(left, top, b->frameSize.x, b->frameSize.y)) return true;
    }
    return false;
}

int PLAY_PANEL::Render() {
    // Anisotropic filtering is switched on only around the panel's own drawing and switched off
    // again before returning.
    gfx->SetAnisotropic(true);
    JSPRITE::Render();
    for (BUTTONACT* b : Buttons())
        b->Render();
    gfx->SetAnisotropic(false);
    return 0;
}

void PLAY_PANEL::PostRender() {
    // Hints are drawn in a translucent colour, then the shared font gets the main colour back for
    // other users.
    if (ctx.assets.comix) ctx.assets.comix->SetColor(static_cast<int>(0x88000000u));
    for (BUTTONACT* b : Buttons())
        b->RenderTip();
    if (ctx.assets.comix) ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
}

void PLAY_PANEL::PushButton(int code) {
    // The range stops at kMagnifier, so kSettings is ignored here; only DropButtons reaches it.
    if (code < kFrame || code > kMagnifier) return;
    ButtonFor(code)->Activate(false);
}

void PLAY_PANEL::DropButton(int code) {
    if (code < kFrame || code > kMagnifier) return;
    BUTTONACT* b = ButtonFor(code);
    b->Activate(true);
    // Frame and border are also put back to NORMAL, besides calling Activate(true).
    if (code == kFrame || code == kBorder) b->SetState(JBUTTONMAP4::NORMAL);
}

void PLAY_PANEL::DropButtons() {
    for (int code = kFrame; code <= kSettings; ++code) ButtonFor(code)->Activate(true);
}
