#include "shell/FRAME_INFO.h"

#include <algorithm>
#include <cstdio>

#include "config/Config.h"
#include "ui/JBUTTON.h"
#include "render/JFONT.h"
#include "config/GameAssets.h"

namespace {

int TextWidth(ZEM::JFONT* font, const char* text) { return font ? font->GetStringLenght(text) : 0; }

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

FRAME_INFO::FRAME_INFO(const GAME::GameContext& context, int c, int p, bool r)
    : ctx(context), percent(p), count(c), rotation(r) {
    // Sized for four digits, whatever the count.
    plateHeight = (ctx.assets.comix ? ctx.assets.comix->GetStringHeight("9990") : 0) + 8;
    plateWidth = TextWidth(ctx.assets.comix, "9990") + 25;
    if (percent >= 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", percent);
        percentWidth = TextWidth(ctx.assets.comix, digits) + 10;
    }
}

void FRAME_INFO::SetPercent(int p) {
    percent = p;
    if (p < 0) return;
    // Wide enough for the text actually drawn ("100 %" is wider than the sample).
    char text[24];
    std::snprintf(text, sizeof text, "%d %%", p);
    percentWidth = std::max(TextWidth(ctx.assets.comix, "99%%"), TextWidth(ctx.assets.comix, text)) + 10;
}

void FRAME_INFO::Render(JBUTTON* owner) {
    if (!owner) return;
    const float w = (owner->quad.x3 - owner->quad.x0) * owner->size.x;
    const float h = (owner->quad.y1 - owner->quad.y0) * owner->size.y;
    const float x = owner->position.x, y = owner->position.y;
    const int ax = static_cast<int>(x + w / 2 + 10), ay = static_cast<int>(y + h / 2 + 48);

    DrawPlate(ctx.assets.sprInfoBack, plateWidth, plateHeight, ZEM::JENUM::HS_BOTTOM_RIGHT, ax, ay);
    DrawPlate(rotation ? ctx.assets.sprRotPzl : ctx.assets.sprNotRotPzl, plateHeight, plateHeight,
              ZEM::JENUM::HS_BOTTOM_RIGHT, ax, ay);
    if (ctx.assets.comix) {
        ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.comix->align = ZEM::JENUM::HS_BOTTOM_RIGHT;
        ctx.assets.comix->Render(ax - plateHeight - 5, ay - 5, "%i", count);
    }
    if (percent < 0) return;
    const int top = static_cast<int>(y - h / 2);
    DrawPlate(ctx.assets.sprInfoBack, percentWidth, plateHeight, ZEM::JENUM::HS_TOP_RIGHT, ax, top);
    if (ctx.assets.comix) {
        // This plate lies on the picture: light text reads on its dark glass.
        ctx.assets.comix->SetColor(static_cast<int>(0xFFFFFFFFu));
        ctx.assets.comix->align = ZEM::JENUM::HS_TOP_RIGHT;
        ctx.assets.comix->Render(ax - 5, top + 5, "%i %%", percent);
        ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    }
}
