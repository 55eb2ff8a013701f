#include "shell/FRAME_INFO.h"

#include <algorithm>
#include <cstdio>

#include "config/Config.h"
#include "ui/JBUTTON.h"
#include "render/JFONT.h"
#include "config/Resources.h"
#include "config/GameAssets.h"

namespace {

int TextWidth(const char* text) { return GAME::TheAssets().comix ? GAME::TheAssets().comix->GetStringLenght(text) : 0; }

// Draws a shared plate sprite at w x h with its lower (hot spot 4) or upper
// (hot spot 2) right corner on (x, y).
void DrawPlate(JSPRITE* s, int w, int h, ZEM::JENUM::HOT_SPOT corner, int x, int y) {
    if (!s) return;
    s->SetSizePix(w, h);
    s->CalculateHotSpot(corner);
    s->SetPos(x, y);
    s->Render();
}

} // namespace

FRAME_INFO::FRAME_INFO(int c, int p, bool r) : percent(p), count(c), rotation(r) {
    // Sized for four digits, whatever the count.
    plateHeight = (GAME::TheAssets().comix ? GAME::TheAssets().comix->GetStringHeight("9990") : 0) + 8;
    plateWidth = TextWidth("9990") + 25;
    if (percent >= 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", percent);
        percentWidth = TextWidth(digits) + 10;
    }
}

void FRAME_INFO::SetPercent(int p) {
    percent = p;
    if (p < 0) return;
    // Wide enough for the text actually drawn ("100 %" is wider than the sample).
    char text[24];
    std::snprintf(text, sizeof text, "%d %%", p);
    percentWidth = std::max(TextWidth("99%%"), TextWidth(text)) + 10;
}

void FRAME_INFO::Render(JBUTTON* owner) {
    if (!owner) return;
    const float w = (owner->quad.x3 - owner->quad.x0) * owner->size.x;
    const float h = (owner->quad.y1 - owner->quad.y0) * owner->size.y;
    const float x = owner->position.x, y = owner->position.y;
    const int ax = static_cast<int>(x + w / 2 + 10), ay = static_cast<int>(y + h / 2 + 48);

    DrawPlate(GAME::TheAssets().sprInfoBack, plateWidth, plateHeight, ZEM::JENUM::HS_BOTTOM_RIGHT, ax, ay);
    DrawPlate(rotation ? GAME::TheAssets().sprRotPzl : GAME::TheAssets().sprNotRotPzl, plateHeight, plateHeight,
              ZEM::JENUM::HS_BOTTOM_RIGHT, ax, ay);
    if (GAME::TheAssets().comix) {
        GAME::TheAssets().comix->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
        GAME::TheAssets().comix->align = ZEM::JENUM::HS_BOTTOM_RIGHT;
        GAME::TheAssets().comix->Render(ax - plateHeight - 5, ay - 5, "%i", count);
    }
    if (percent < 0) return;
    const int top = static_cast<int>(y - h / 2);
    DrawPlate(GAME::TheAssets().sprInfoBack, percentWidth, plateHeight, ZEM::JENUM::HS_TOP_RIGHT, ax, top);
    if (GAME::TheAssets().comix) {
        // This plate lies on the picture: light text reads on its dark glass.
        GAME::TheAssets().comix->SetColor(static_cast<int>(0xFFFFFFFFu));
        GAME::TheAssets().comix->align = ZEM::JENUM::HS_TOP_RIGHT;
        GAME::TheAssets().comix->Render(ax - 5, top + 5, "%i %%", percent);
        GAME::TheAssets().comix->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
    }
}
