/*
 * Builds the pocket panel from four stretched sprites and a four-frame button, and slides it
 * between a closed spot at (20, 20) and its open place. The constructor sets hot spots so that all
 * four sprites meet at position: the corner hangs right and below it, and the strips and body
 * reach left and up. Moving position alone therefore slides the whole panel. Update moves the
 * slide and reports the button, and Render and MouseInPocket both read the same position and
 * corner size.
 */
#include "puzzle/PUZZLE_POCKET.h"

#include <cstdio>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JSPRITE.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

PUZZLE_POCKET::PUZZLE_POCKET(const GameContext& ctx) : ctx(ctx) {
    const int screenW = ctx.app.GetScreenWidth(), screenH = ctx.app.GetScreenHeight();
    // The open panel is 60 % of the screen. For example, 1000 x 800 gives 600 x 480, and with an
    // 80 x 60 corner, openPosition becomes 520 x 420.
    size = JST::iPOINT(static_cast<int>(screenW * 0.6), static_cast<int>(screenH * 0.6));
    {
        // The sprites are created while pack lives, until the end of this block. A null image name
        // from the configuration is passed as an empty string.
        PackSelection pack(ctx.config.C_NAME_PACK_POCKET, ctx.config.C_PAS_POCKET);
        corner = std::make_unique<JSPRITE>(ctx.config.chPOCKETFIX ? ctx.config.chPOCKETFIX : "");
        bottomStrip = std::make_unique<JSPRITE>(ctx.config.chPOCKETTILEW ? ctx.config.chPOCKETTILEW : "");
        rightStrip = std::make_unique<JSPRITE>(ctx.config.chPOCKETTILEH ? ctx.config.chPOCKETTILEH : "");
        body = std::make_unique<JSPRITE>(ctx.config.chPOCKETTILEWH ? ctx.config.chPOCKETTILEWH : "");
        button = std::make_unique<JBUTTONMAP4>(ctx.config.chBTNPOCKET ? ctx.config.chBTNPOCKET : "");
    }
    // Open, position rests here, so the body spans from the screen's top-left to it and the corner
    // fills out the rest of size.
    openPosition = JST::iPOINT(size.x - CornerW(), size.y - CornerH());

    corner->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
    bottomStrip->SetSizePix(openPosition.x, bottomStrip->GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
    bottomStrip->StreckenTexelz();
    bottomStrip->CalculateHotSpot(ZEM::JENUM::HS_TOP_RIGHT);
    rightStrip->SetSizePix(rightStrip->GetMyTexWidth(ZEM::JENUM::POT_IMAGE), openPosition.y);
    rightStrip->StreckenTexelz();
    rightStrip->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_LEFT);
    body->SetSizePix(openPosition.x, openPosition.y);
    body->StreckenTexelz();
    body->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_RIGHT);
    position = JST::fPOINT(kClosedAt, kClosedAt);
    // The button's hit rectangle starts at the screen's top-left corner.
    button->SetPos(button->frameSize.x / 2, button->frameSize.y / 2);
    ZEM::TestLog("pocket-button", "at=%d,%d open_size=%d,%d", static_cast<int>(button->position.x),
                static_cast<int>(button->position.y), size.x, size.y);
    open = false;
    slide = 0;
}

// Defined here, where JSPRITE and JBUTTONMAP4 are complete types, as the unique_ptr members need
// them to delete.
PUZZLE_POCKET::~PUZZLE_POCKET() = default;

JST::iPOINT PUZZLE_POCKET::ClosedExtent() const {
    // From the textures drawn: a sprite whose image failed to load knows no
    // size of its own.
    const JST::iPOINT b = button ? ctx.gfx.GetTextureWH(button->GetTexture()) : JST::iPOINT(0, 0);
    const JST::iPOINT c = corner ? ctx.gfx.GetTextureWH(corner->GetTexture()) : JST::iPOINT(0, 0);
    const int bw = b.x / 4, bh = b.y; // four frames side by side
    // For example, a 256 x 64 button image gives a 64 x 64 frame, and an 80 x 60 corner drawn from
    // kClosedAt reaches 100 x 80, so the extent is 100 x 80.
    const int cw = static_cast<int>(kClosedAt) + c.x, ch = static_cast<int>(kClosedAt) + c.y;
    return JST::iPOINT(cw > bw ? cw : bw, ch > bh ? ch : bh);
}

int PUZZLE_POCKET::CornerW() const { return corner ? corner->GetMyTexWidth(ZEM::JENUM::POT_IMAGE) : 0; }
int PUZZLE_POCKET::CornerH() const { return corner ? corner->GetMyTexHeight(ZEM::JENUM::POT_IMAGE) : 0; }

int PUZZLE_POCKET::Update(float dt) {
    // Past the mark: snap fully open or fully closed.
    if (slide == 1 && (position.x > openPosition.x - 5 || position.y > openPosition.y - 5)) {
        slide = 0;
        position = JST::fPOINT(static_cast<float>(openPosition.x), static_cast<float>(openPosition.y));
        ZEM::TestLog("pocket", "state=open");
    }
    // Closing snaps once x drops under the corner's width. Both snap checks run before this
    // frame's step, so the panel can overshoot by one step, which the next call corrects.
    if (slide == -1 && position.x < CornerW()) {
        slide = 0;
        position = JST::fPOINT(kClosedAt, kClosedAt);
        ZEM::TestLog("pocket", "state=closed");
    }

    const bool clicked = button->Update(dt) == 1;
    if (clicked) {
        if (!open) {
            ctx.assets.eUsePocket->Render(0);
            open = true;
            slide = 1;
            // The fourth frame shows while the pocket is open; clicks still count.
            button->Activate(false);
        } else {
            ctx.assets.eClosePocket->Render(0);
            open = false;
            slide = -1;
            button->Activate(true);
        }
        ZEM::Log(ZEM::LogLevel::Debug, "Pocket %s\n", open ? "opens" : "closes");
    }

    // Open or closed within half a second.
    if (slide != 0) {
        // With size.x 600 at 60 frames a second, each frame moves 20 px, covering size in half a
        // second.
        position.x += slide * 2.0f * dt * size.x;
        position.y += slide * 2.0f * dt * size.y;
    }
    if (clicked) return kClicked;
    return button->pressed ? kButtonHeld : kNothing;
}

void PUZZLE_POCKET::Render() {
    const float x = position.x, y = position.y;
    if (ctx.assets.shadowSplain) {
        // A soft shadow beyond the panel's right and bottom edges.
        ctx.assets.shadowSplain->SetSizePix(size.x + 10, size.y + 10);
        ctx.assets.shadowSplain->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_RIGHT);
        // The shadow is 10 px larger than the open panel, and its bottom-right sits 20 px beyond
        // the corner's far edge.
        ctx.assets.shadowSplain->Render(x + CornerW() + 20, y + CornerH() + 20);
    }
    bottomStrip->Render(x, y);
    rightStrip->Render(x, y);
    body->Render(x, y);
    corner->Render(x, y);
}

void PUZZLE_POCKET::RenderButton() { button->Render(); }

bool PUZZLE_POCKET::MouseInPocket() const {
    const ZEM::ST_INPUT* input = &ctx.input;
    if (open)
        return input->IsMouseInFrame(-1, -1, static_cast<int>(position.x + CornerW()),
                                     static_cast<int>(position.y + CornerH()));
    // Closed, the test reaches 2 px past the button's far edge, since the button's centre sits
    // half a frame from the screen's corner.
    return input->IsMouseInFrame(-1, -1, static_cast<int>(button->position.x + button->frameSize.x / 2 + 2),
                                 static_cast<int>(button->position.y + button->frameSize.y / 2 + 2));
}

} // namespace GAME
