/*
 * Pairs a check button with a text label: position and update go straight to the button, and the
 * label is drawn 30 pixels to the right of the button's position, vertically centred, only when a
 * font was given.
 */
#include "shell/CHEBOX_TEXT.h"

#include "config/Config.h"
#include "ui/JBUTTONCHK.h"
#include "render/JFONT.h"

namespace GAME {

CHEBOX_TEXT::CHEBOX_TEXT(std::string t, ZEM::JFONT* f)
    : font(f), check(std::make_unique<JBUTTONCHK>(GAME::TheConfig().chPTNS_GM_CHBOX)), text(std::move(t)) {
    SetPos(0, 0);
}

CHEBOX_TEXT::~CHEBOX_TEXT() = default;

void CHEBOX_TEXT::SetPos(int x, int y) {
    pos = JST::iPOINT(x, y);
    check->SetPos(x, y);
}

int CHEBOX_TEXT::Update(float dt) { return check->Update(dt); }

void CHEBOX_TEXT::Render() {
    check->Render();
    if (!font) return;
    // The font is not owned, so its alignment is set on every draw.
    font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
    font->Render(pos.x + 30, pos.y, "%s", text.c_str());
}

} // namespace GAME
