/*
 * Shows a modal question at the screen centre: the window sprite, a logo left of centre, the
 * question to the logo's right, and OK and Cancel side by side at the window's bottom edge. The
 * constructor loads every part and calls Reset to place them. Update turns a click or key into 1,
 * -1 or 0 each frame. Render draws blackTranslucent first, when it is present, so the dialog lies
 * over the screen.
 */
#include "shell/QUESTION_WINDOW.h"

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "platform/ST_A.h"

namespace GAME {

QUESTION_WINDOW::QUESTION_WINDOW(const GAME::GameContext& ctx, const char* logoImage, const char* text)
    : JSPRITE(ctx.config.chWINDOWMINI, 0), ctx(ctx), question(text ? text : "") {
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    logo = std::make_unique<JSPRITE>(logoImage, 0);
    logo->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    okButton->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    cancelButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_CANCEL);
    cancelButton->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    Reset();
}

QUESTION_WINDOW::~QUESTION_WINDOW() = default;

void QUESTION_WINDOW::Reset() {
    int x = ctx.app.middle->x, y = ctx.app.middle->y;
    int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    SetPos(x, y);
    // The logo's centre sits a quarter of the window's width left of centre; a 600-pixel window
    // puts it 150 pixels left.
    logo->SetPos(x - w / 4, y);
    // The widths are those of the whole four-frame images: the two buttons
    // meet at the centre line.
    const int okW = okButton->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    const int cancelW = cancelButton->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    // A frame is a quarter of the image, so okW/8 is half a frame: with okW 400, OK spans x-100 to
    // x and Cancel spans x to x+100.
    okButton->SetPos(x - okW / 8, y + h / 2 - okButton->GetHeight() / 4);
    cancelButton->SetPos(x + cancelW / 8, y + h / 2 - cancelButton->GetHeight() / 4);
}

bool QUESTION_WINDOW::MouseOver(const JBUTTONMAP4* b) const {
    // Buttons are centred on their position, so the frame's top-left corner is half a frame up and
    // to the left of it.
    int left = static_cast<int>(b->position.x) - b->frameSize.x / 2;
    int top = static_cast<int>(b->position.y) - b->frameSize.y / 2;
    return ctx.input.IsMouseInFrame(left, top, b->frameSize.x, b->frameSize.y);
}

bool QUESTION_WINDOW::OkChosen(float dt) { return okButton->Update(dt) == 1; }

int QUESTION_WINDOW::Update(float dt) {
    // OK and Enter are tested before Cancel and Escape, so when both come in one frame the answer
    // is yes.
    if (OkChosen(dt) || ctx.input.Key(0x0D) == 1) {
        ctx.assets.eButton->Render(0);
        return 1;
    }
    if (cancelButton->Update(dt) == 1 || ctx.input.Key(0x1B) == 1) {
        ctx.assets.eButton->Render(0);
        return -1;
    }
    return 0;
}

int QUESTION_WINDOW::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    logo->Render();
    if (ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        // The text starts at the logo's right edge and is vertically centred on the window.
        ctx.assets.big->Render(static_cast<int>(logo->position.x) + logo->GetMyTexWidth(ZEM::JENUM::POT_IMAGE) / 2,
                               static_cast<int>(position.y), "%s", question.c_str());
    }
    okButton->Render();
    cancelButton->Render();
    return 1;
}

} // namespace GAME
