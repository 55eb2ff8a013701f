/*
 * Builds the trophy panel once from the player's stored levels: one TROFEI per kind, in two rows
 * around the screen centre, with the kind's caption as its hint. Update advances every trophy's
 * hover fade before checking OK, Enter and Escape. Render draws all trophies before any hint, so a
 * hint box lies over the neighbouring trophies.
 */
#include "shell/TROFEI_PANEL.h"

#include <algorithm>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "puzzle/PUZZLE_TROPHIES.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "shell/TROFEI.h"

namespace ZEM {

namespace {

constexpr int kEnter = 0x0D, kEscape = 0x1B;
constexpr uint32_t kNotReached = 0x33FFFFFFu;

const char* Text(const char* t) { return t ? t : ""; }

// Where each kind stands, from the screen centre and the trophy's width.
JST::iPOINT PanelPlace(int kind, JST::iPOINT c, int w) {
    // The top row holds, left to right, meditation, collector, jigsaw master and endurance at
    // y-100; the bottom row holds the default kind, inconstancy and sage at y+100. With w 100, the
    // top row stands at x-180, x-60, x+60 and x+180, and the bottom row at x-110, x and x+110.
    switch (kind) {
    case GAME::kCollector: return {c.x - w / 2 - 10, c.y - 100};
    case GAME::kJigsawMaster: return {c.x + w / 2 + 10, c.y - 100};
    case GAME::kEndurance: return {c.x + 3 * (w / 2) + 30, c.y - 100};
    case GAME::kMeditation: return {c.x - 3 * (w / 2) - 30, c.y - 100};
    case GAME::kInconstancy: return {c.x, c.y + 100};
    case GAME::kSage: return {c.x + w + 10, c.y + 100};
    default: return {c.x - w - 10, c.y + 100};
    }
}

} // namespace

TROFEI_PANEL::TROFEI_PANEL(const GAME::GameContext& ctx, JFONT* font, GAME::PUZZLE_PLAYER_PROFILE* settings)
    : JSPRITE(Text(ctx.config.chSTBACK), 0), ctx(ctx), settings(settings), font(font) {
    const JST::iPOINT c = ctx.app.middleScreen;
    SetPos(c.x, c.y);
    picture = std::make_unique<JSPRITE>(Text(ctx.config.chTROFEIPIC), 0);
    picture->SetPos(c.x, c.y - 230);
    okButton = std::make_unique<JBUTTONMAP4>(Text(ctx.config.chBUTTON_OK));
    okButton->SetPos(c.x, c.y + imageSize.y / 2 - okButton->GetHeight() / 4);
    magnifier = std::make_unique<JSPRITE>(Text(ctx.config.chMagnifer), 0);
    magnifier->SetPos(c.x - 80, c.y + imageSize.y / 2 - 60);

    // The trophy pictures are created while pack is in scope.
    PackSelection pack(ctx.config.C_NAME_PACK_TROFEI, ctx.config.C_PAS_TROFEI);
    for (int kind = 0; kind < GAME::kTrophyKinds; ++kind) {
        // Levels from set.bin are kept within their tables.
        const int stored = settings ? settings->trophyLevels[kind] : 0;
        const int level = std::min(stored, GAME::TrophyMaxLevel(kind));
        // An unreached trophy still shows its level 1 picture, tinted with kNotReached.
        auto t = std::make_unique<TROFEI>(GAME::TrophyPicture(kind, std::max(level, 1)).c_str(), 0);
        if (level == 0) t->SetColor(static_cast<int>(kNotReached));
        t->hint = GAME::TrophyCaption(kind);
        t->hintFont = ctx.assets.comix;
        const JST::iPOINT place = PanelPlace(kind, c, t->imageSize.x);
        t->SetPos(place.x, place.y);
        items.push_back(std::move(t));
    }
}

TROFEI_PANEL::~TROFEI_PANEL() = default;

int TROFEI_PANEL::Update(float dt) {
    for (const auto& t : items) t->Update(dt);
    // Trophies are updated even on the frame the panel closes.
    if (okButton->Update(dt) == 1 || ctx.input.Key(kEnter) == 1 || ctx.input.Key(kEscape) == 1) {
        ctx.assets.eButton->Render(0);
        return -1;
    }
    return 0;
}

int TROFEI_PANEL::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    picture->Render();
    magnifier->Render();
    okButton->Render();
    if (ctx.assets.big) {
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->align = JENUM::HS_CENTER;
        ctx.assets.big->Rende(static_cast<int>(position.x), static_cast<int>(position.y) - 255,
                              Text(ctx.config.chTEXT_TROFEI_BOARD_HEADER));
    }
    for (const auto& t : items) t->Render();
    for (const auto& t : items) t->RenderHint();
    // After the hints are drawn, the font's size is set back to 1.
    if (font) font->SetSize(1.0f);
    return 0;
}

} // namespace ZEM
