#include "shell/PUZZLE_RECOVER_QUEST.h"

#include <algorithm>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"

PUZZLE_RECOVER_QUEST::PUZZLE_RECOVER_QUEST(const GAME::GameContext& ctx, const std::string& thumbnail,
                                           std::string autosaveFile)
    : QUESTION_WINDOW(ctx, ctx.config.chSAVELOGO, ctx.config.chTEXT_CONTINUE_PUZZLE),
      file(std::move(autosaveFile)) {
    // The thumbnail takes the place of the usual picture.
    {
        PackSelection previews(ctx.config.C_NAME_PACK_IMAGE_PREV, ctx.config.C_PAS_IMAGE);
        logo = std::make_unique<JSPRITE>(thumbnail.c_str(), 0);
    }
    thumbSize = {std::max(1, logo->GetMyTexWidth(ZEM::JENUM::POT_IMAGE)),
                 std::max(1, logo->GetMyTexHeight(ZEM::JENUM::POT_IMAGE))};
    Reset();
}

void PUZZLE_RECOVER_QUEST::Reset() {
    QUESTION_WINDOW::Reset();
    if (thumbSize.x <= 0) return; // the base's layout, before the thumbnail is in
    // The picture above the question, both centred, within the window's
    // upper part (the buttons sit on its lower edge).
    const int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    const float scale = std::min({1.0f, 0.5f * static_cast<float>(w) / static_cast<float>(thumbSize.x),
                                  0.42f * static_cast<float>(h) / static_cast<float>(thumbSize.y)});
    const int tw = std::max(1, static_cast<int>(static_cast<float>(thumbSize.x) * scale));
    const int th = std::max(1, static_cast<int>(static_cast<float>(thumbSize.y) * scale));
    logo->SetSizePix(tw, th);
    logo->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    const int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
    logo->SetPos(x, y - h / 2 + h / 8 + th / 2);
    textY = y - h / 2 + h / 8 + th + h / 8;
}

int PUZZLE_RECOVER_QUEST::Update(float dt) {
    // Escape is no answer to a question that deletes: it only puts it off.
    if (ctx.input.Key(0x1B) == 1) {
        ctx.assets.eButton->Render(0);
        return kLater;
    }
    return QUESTION_WINDOW::Update(dt);
}

int PUZZLE_RECOVER_QUEST::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    logo->Render();
    if (ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->Render(static_cast<int>(position.x), textY, "%s", question.c_str());
    }
    okButton->Render();
    cancelButton->Render();
    return 1;
}
