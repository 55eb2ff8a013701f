/*
 * The game settings dialog. The constructor seeds the volume block from the player's profile, or
 * from new-player defaults when there is none, copies the profile's colour, and lays itself out.
 * Update reports one event per frame, in this order: colour swatch, then volume block, OK or
 * Enter, Cancel or Escape, and help. Only OK writes the chosen volumes and colour back into the
 * profile. Render draws the dimming layer, the window, the gear, the volume controls with their
 * labels, the buttons and the colour choice.
 */
#include "shell/PUZZLE_OPTIONS_GAME.h"

#include <cstdio>

#include "shell/CHOICE_COLOR.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JSLIDER.h"
#include "platform/ST_A.h"
#include "shell/SettingsValues.h"
#include "shell/ShellText.h"
#include "app/VirtualKeys.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

// A null profile gives both volumes kNewPlayerVolume and the own cursor switched on.
PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME(const GAME::GameContext& ctx, PUZZLE_PLAYER_PROFILE* p)
    : JSPRITE(ctx.config.chSTBACK, 0), ctx(ctx), profile(p),
      volume(ctx.assets, p ? p->musicVolume : kNewPlayerVolume, p ? p->soundVolume : kNewPlayerVolume,
             p ? p->ownCursor : true, ctx.config.chPTNS_GM_CHBOX) {
    // Without a profile, color keeps its initial value, and OK later writes nothing.
    if (profile)
        color = profile->color;
    else
        ZEM::Log(ZEM::LogLevel::Error, "Uncorrect profile in  PUZZLE_OPTIONS_GAME\n");
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    cancelButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_CANCEL);
    helpButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTONFLAT);
    gear = std::make_unique<JSPRITE>(ctx.config.chGEAR, 0);
    colorChoice = std::make_unique<CHOICE_COLOR>(color);
    Reset();
}

PUZZLE_OPTIONS_GAME::~PUZZLE_OPTIONS_GAME() = default;

void PUZZLE_OPTIONS_GAME::Reset() {
    SetPos(ctx.app.middle->x, ctx.app.middle->y);
    float x = position.x, y = position.y;
    float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    int mx = ctx.app.middle->x;
    volume.SetPos(x, y, w, h);
    // The buttons sit a quarter of their height above the window's bottom edge, OK and Cancel an
    // eighth of their width either side of centre.
    int buttonY = static_cast<int>(y + h / 2.0f - static_cast<float>(okButton->imageSize.y) * 0.25f);
    okButton->SetPos(static_cast<int>(x) - okButton->imageSize.x / 8, buttonY);
    cancelButton->SetPos(static_cast<int>(x) + cancelButton->imageSize.x / 8, buttonY);
    float headerWidth =
        ctx.assets.big
            ? static_cast<float>(ctx.assets.big->GetStringLenght(Txt(ctx.config.chTEXT_SETTINGS_GAME_HEADER))) *
                  ctx.assets.big->GetSize()
            : 0.0f;
    // The gear stands to the right of the header by half the header's width, plus half its own
    // width and 20 pixels. The header's width is its string length times the font size, or zero
    // without the big font.
    gear->SetPos(static_cast<int>(x + 0.5f * headerWidth + static_cast<float>(gear->imageSize.x) / 2.0f + 20.0f),
                 static_cast<int>(y - 0.37f * h));
    colorChoice->SetPos(mx - 50, static_cast<int>(y + 0.2f * h));
    helpButton->SetPos(mx, static_cast<int>(y + 0.335f * h));
    ZEM::TestLog("game-options", "help=%d,%d", static_cast<int>(helpButton->position.x),
                static_cast<int>(helpButton->position.y));
}

// Returns on the first thing that changed, so a frame that picks a swatch or moves a volume
// control checks no button. Such changes stay in the dialog until OK.
int PUZZLE_OPTIONS_GAME::Update(float dt) {
    int swatch = colorChoice->Update(dt);
    if (swatch >= 0) {
        color = colorChoice->colors[swatch];
        return COLOR_CHANGED;
    }
    switch (volume.Update(dt)) {
    case VOLUME_BLOCK::MUSIC: return MUSIC_CHANGED;
    case VOLUME_BLOCK::SOUND: return SOUND_CHANGED;
    case VOLUME_BLOCK::CURSOR: return CURSOR_CHANGED;
    case VOLUME_BLOCK::NONE: break;
    }
    ZEM::ST_INPUT* in = &ctx.input;
    bool ok = okButton->Update(dt) == 1;
    // Both buttons are updated before either is tested, so each sees every frame.
    bool cancel = cancelButton->Update(dt) == 1;
    if (ok || (in && in->Key(ZEM::VK::RETURN) == 1)) {
        if (profile) {
            volume.StoreIn(*profile);
            profile->color = color;
        }
        return OK;
    }
    if (cancel || (in && in->Key(ZEM::VK::ESCAPE) == 1)) return CANCELLED;
    // Help is only updated in frames where neither OK nor Cancel has answered.
    if (helpButton->Update(dt) == 1) return HELP;
    return NOTHING;
}

// Labels start 0.45 of the window's width left of its centre; without the comix font nothing is
// drawn.
void PUZZLE_OPTIONS_GAME::RenderLabel(const char* text, float y, ZEM::JENUM::HOT_SPOT align) {
    if (!ctx.assets.comix) return;
    ctx.assets.comix->align = align;
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    ctx.assets.comix->Render(static_cast<int>(position.x - 0.45f * static_cast<float>(imageSize.x)),
                             static_cast<int>(y), "%s", Txt(text));
}

int PUZZLE_OPTIONS_GAME::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    gear->Render();
    volume.RenderInstruments();
    if (ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->Render(static_cast<int>(position.x),
                               static_cast<int>(position.y - 0.37f * static_cast<float>(imageSize.y)), "%s",
                               Txt(ctx.config.chTEXT_SETTINGS_GAME_HEADER));
    }
    // The volume block places its own labels and draws each one through this callback,
    // left-aligned at its middle.
    volume.RenderControls([this](const char* text, float y) { RenderLabel(text, y, ZEM::JENUM::HS_MIDDLE_LEFT); });
    okButton->Render();
    cancelButton->Render();
    helpButton->Render();
    if (ctx.assets.comix) {
        ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.comix->Render(static_cast<int>(helpButton->position.x), static_cast<int>(helpButton->position.y),
                                 "%s", Txt(ctx.config.chTEXT_SETTINGS_GAME_HELP));
    }
    // The colour label is top-aligned with the colour choice's own position.
    RenderLabel(ctx.config.chTEXT_SETTINGS_GAME_BACKGROUND, static_cast<float>(colorChoice->pos.y),
                ZEM::JENUM::HS_TOP_LEFT);
    colorChoice->Render();
    return 0;
}

} // namespace GAME
