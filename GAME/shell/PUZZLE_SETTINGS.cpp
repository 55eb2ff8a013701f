/*
 * Runs the settings dialog over the main menu. The constructor takes working values from the
 * player's profile, or defaults when there is none, and Reset lays every control out around the
 * screen's middle. Each Update gives input first to an open credits or display-mode layer, then to
 * the volume block and the fast box, then to the buttons, and returns the first Result that
 * happened. On OK, or Return, the working values go into the profile and a changed language is
 * remembered. Cancel, or Escape, leaves the profile as it was.
 */
#include "shell/PUZZLE_SETTINGS.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JSLIDER.h"
#include "config/Language.h"
#include "shell/PUZZLE_AUTHORS.h"
#include "shell/PUZZLE_RESOLUTION.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "shell/SettingsValues.h"
#include "shell/ShellText.h"
#include "ui/TextLayout.h"
#include "app/VirtualKeys.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

std::unique_ptr<JST::ST> MakeAuthors(const GameContext& ctx) {
    // The GUI pack selection stays alive while the credits window is built.
    PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
    return std::make_unique<PUZZLE_AUTHORS>(ctx);
}

} // namespace

PUZZLE_SETTINGS::PUZZLE_SETTINGS(const GAME::GameContext& ctx, const char* checkBoxImage, ZEM::JFONT* f,
                                 PUZZLE_PLAYER_PROFILE* p)
    : JSPRITE(ctx.config.chSTBACK, 0), ctx(ctx), profile(p), font(f),
      volume(ctx.assets, p ? p->musicVolume : kNewPlayerVolume, p ? p->soundVolume : kNewPlayerVolume,
             p ? p->ownCursor : true, checkBoxImage) {
    if (profile)
        fast = profile->fastCollector;
    else
        ZEM::Log(ZEM::LogLevel::Error, "Uncorrect profile\n");
    fastBox = std::make_unique<JBUTTONCHK>(checkBoxImage);
    fastBox->state = fast ? 1 : 0;
    resolutionButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTONFLAT);
    authorsButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTONFLAT);
    languageButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTONFLAT);
    okButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_OK);
    cancelButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_CANCEL);
    gear = std::make_unique<JSPRITE>(ctx.config.chGEAR, 0);
    Reset();
}

PUZZLE_SETTINGS::~PUZZLE_SETTINGS() = default;

void PUZZLE_SETTINGS::Reset() {
    SetPos(ctx.app.middle->x, ctx.app.middle->y);
    float x = position.x, y = position.y;
    float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    int mx = ctx.app.middle->x;
    volume.SetPos(x, y, w, h);
    fastBox->SetPos(static_cast<int>(x + w / 2.0f - 115.0f), static_cast<int>(y + 46.0f));
    // The display-mode and credits buttons share one row, a quarter of the way down from the
    // centre.
    int flatY = static_cast<int>(y + 0.25f * h);
    resolutionButton->SetPos(mx - resolutionButton->imageSize.x / 8, flatY);
    authorsButton->SetPos(mx + authorsButton->imageSize.x / 8, flatY);
    // Its own row between the cursor's and the flat buttons', the button
    // starting under the cursor's check box.
    languageButton->SetPos(static_cast<int>(x - 70.0f) + languageButton->imageSize.x / 8,
                           static_cast<int>(y + (46.0f + 0.25f * h) / 2.0f));
    int buttonY = static_cast<int>(y + h * ctx.config.BUTTONSOKANDCANCELINDENTY);
    okButton->SetPos(mx - okButton->imageSize.x / 8, buttonY);
    cancelButton->SetPos(mx + cancelButton->imageSize.x / 8, buttonY);
    float headerWidth =
        ctx.assets.big
            ? static_cast<float>(ctx.assets.big->GetStringLenght(Txt(ctx.config.chTEXT_SETTINGS_MENU_HEADER))) *
                  ctx.assets.big->GetSize()
            : 0.0f;
    // The gear sits 40 pixels to the right of the centred header's right end, so it moves with the
    // header's length in the current language.
    gear->SetPos(static_cast<int>(x + 0.5f * headerWidth + static_cast<float>(gear->imageSize.x) / 2.0f + 40.0f),
                 static_cast<int>(y - 0.37f * h));
    // An open display-mode dialog is laid out again too.
    if (resolutionDialog) resolutionDialog->Reset();
    auto I = [](float v) { return static_cast<int>(v); };
    // Logs the controls' on-screen positions so that tests can click them.
    ZEM::TestLog("settings-dialog", "music_plus=%d,%d music_knob=%d,%d resolution=%d,%d ok=%d,%d cancel=%d,%d "
                "language=%d,%d",
                I(volume.musicSlider->plusButton->position.x), I(volume.musicSlider->plusButton->position.y),
                I(volume.musicSlider->knobX), I(volume.musicSlider->knobY), I(resolutionButton->position.x), I(resolutionButton->position.y),
                I(okButton->position.x), I(okButton->position.y), I(cancelButton->position.x),
                I(cancelButton->position.y), I(languageButton->position.x), I(languageButton->position.y));
}

// The credits and the display-mode dialog, when open, take every input.
int PUZZLE_SETTINGS::UpdateLayers(float dt) {
    if (authors) {
        if (authors->Update(dt) == 1) {
            authors.reset();
        }
        return NOTHING;
    }
    // This is only reached while one of the two layers is open, so with no credits the
    // display-mode dialog is set.
    int r = resolutionDialog->Update(dt);
    // confirmed is read before the reset below can destroy the dialog.
    bool confirmedNow = resolutionDialog->confirmed;
    if (r == PUZZLE_RESOLUTION::UNCHANGED || r == PUZZLE_RESOLUTION::CLOSED) {
        resolutionDialog.reset();
    }
    // A confirmation wins over the dialog's own result in the same frame.
    if (confirmedNow) return MODE_CONFIRMED;
    if (r == PUZZLE_RESOLUTION::FULL_SCREEN_TOGGLED || r == PUZZLE_RESOLUTION::APPLY_MODE) return r;
    return NOTHING;
}

int PUZZLE_SETTINGS::UpdateControls(float dt) {
    // The first control that changed ends the frame's update, so the box is not updated in that
    // frame.
    switch (volume.Update(dt)) {
    case VOLUME_BLOCK::MUSIC: return MUSIC_CHANGED;
    case VOLUME_BLOCK::SOUND: return SOUND_CHANGED;
    case VOLUME_BLOCK::CURSOR: return CURSOR_CHANGED;
    case VOLUME_BLOCK::NONE: break;
    }
    if (fastBox->Update(dt) == 1) {
        fast = fastBox->state != 0;
        return FAST_CHANGED;
    }
    return NOTHING;
}

int PUZZLE_SETTINGS::Update(int relayout, float dt) {
    if (relayout == RELAYOUT) Reset();
    // An open layer takes every input, and the dialog's own controls wait.
    if (authors || resolutionDialog) return UpdateLayers(dt);
    int r = UpdateControls(dt);
    if (r != NOTHING) return r;
    if (resolutionButton->Update(dt) == 1) {
        if (ctx.assets.eButtonDisabled) ctx.assets.eButtonDisabled->Render(0);
        if (profile) {
            PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
            // The display-mode dialog edits the profile, so it does not open without one.
            resolutionDialog = std::make_unique<PUZZLE_RESOLUTION>(ctx, font, profile);
        }
    }
    if (authorsButton->Update(dt) == 1) {
        if (ctx.assets.eButtonDisabled) ctx.assets.eButtonDisabled->Render(0);
        authors = MakeAuthors(ctx);
    }
    if (languageButton->Update(dt) == 1) {
        // Only the working language changes here, and nothing is stored before OK.
        language = OtherLanguage(language);
        ZEM::TestLog("language-chosen", "code=%s", LanguageCode(language));
    }
    ZEM::ST_INPUT* in = &ctx.input;
    // Both buttons are updated before the checks so each keeps drawing its state. OK, or Return,
    // is checked before Cancel, or Escape.
    bool ok = okButton->Update(dt) == 1;
    bool cancel = cancelButton->Update(dt) == 1;
    if (ok || (in && in->Key(ZEM::VK::RETURN) == 1)) {
        if (profile) {
            volume.StoreIn(*profile);
            profile->fastCollector = fast;
        }
        // The texts are read once at start-up: the new language comes with the next one.
        if (language != gLanguage && RememberLanguage(language))
            ZEM::TestLog("language-kept", "code=%s", LanguageCode(language));
        return OK;
    }
    if (cancel || (in && in->Key(ZEM::VK::ESCAPE) == 1)) return CANCELLED;
    return NOTHING;
}

void PUZZLE_SETTINGS::RenderLabel(const char* text, float y) {
    if (!font) return;
    font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
    font->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    // Labels start 0.45 of the dialog's width to the left of its centre.
    font->Render(static_cast<int>(position.x - 0.45f * static_cast<float>(imageSize.x)), static_cast<int>(y), "%s",
                 Txt(text));
}

void PUZZLE_SETTINGS::RenderCaption(JBUTTONMAP4* button, const char* caption) {
    button->Render();
    if (!ctx.assets.comix) return;
    ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    ctx.assets.comix->Render(static_cast<int>(button->position.x), static_cast<int>(button->position.y), "%s",
                             Txt(caption));
}

// The language switch with its label and, once another language is chosen,
// beside it when that language comes: wrapped into the room up to the
// dialog's edge.
void PUZZLE_SETTINGS::RenderLanguage() {
    RenderLabel(ctx.config.chTEXT_SETTINGS_MENU_LANGUAGE, languageButton->position.y);
    RenderCaption(languageButton.get(), LanguageName(language));
    if (!ctx.assets.comix || language == gLanguage) return;
    const float left = languageButton->position.x + static_cast<float>(languageButton->imageSize.x) / 8.0f + 15.0f;
    const float width = position.x + 0.45f * static_cast<float>(imageSize.x) - left;
    const std::vector<std::string> lines =
        ZEM::WrapText(*ctx.assets.comix, Txt(ctx.config.chTEXT_SETTINGS_MENU_LANGUAGE_LATER), width);
    if (lines.empty()) return;
    const float lineHeight = ctx.assets.comix->LineHeight();
    // The first line starts half of the block's height above the button's centre. For example, 3
    // lines of height 20 start 20 pixels up.
    float y = languageButton->position.y - lineHeight * static_cast<float>(lines.size() - 1) / 2.0f;
    ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
    ctx.assets.comix->align = ZEM::JENUM::HS_MIDDLE_LEFT;
    for (const std::string& line : lines) {
        ctx.assets.comix->Render(static_cast<int>(left), static_cast<int>(y), "%s", line.c_str());
        y += lineHeight;
    }
}

int PUZZLE_SETTINGS::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    // An open layer is drawn instead of the dialog, and its render result is returned.
    if (authors) return authors->Render();
    if (resolutionDialog) return resolutionDialog->Render();
    JSPRITE::Render();
    gear->Render();
    volume.RenderInstruments();
    float h = static_cast<float>(imageSize.y);
    if (ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->Render(ctx.app.middle->x, static_cast<int>(position.y - 0.37f * h), "%s",
                               Txt(ctx.config.chTEXT_SETTINGS_MENU_HEADER));
    }
    volume.RenderControls([this](const char* text, float y) { RenderLabel(text, y); });
    if (ctx.assets.comix) {
        ctx.assets.comix->align = ZEM::JENUM::HS_MIDDLE_RIGHT;
        ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.comix->Render(static_cast<int>(fastBox->position.x - 50.0f),
                                 static_cast<int>(fastBox->position.y - 10.0f), "%s",
                                 Txt(ctx.config.chTEXT_SETTINGS_GAME_FAST_COLLECTOR));
    }
    fastBox->Render();
    RenderCaption(resolutionButton.get(), ctx.config.chTEXT_SETTINGS_MENU_RESOLUTION);
    RenderCaption(authorsButton.get(), ctx.config.chTEXT_SETTINGS_MENU_AUTOR);
    RenderLanguage();
    okButton->Render();
    cancelButton->Render();
    return 0;
}

} // namespace GAME
