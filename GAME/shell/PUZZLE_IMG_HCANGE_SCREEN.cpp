/*
 * The image-options panel. The constructor builds its sprites, the two sliders, the check box and
 * the buttons from the GUI pack, sets the count slider's range and curve, then calls Reset to lay
 * everything out along the bottom edge above bottomMargin. Each frame the caller runs Update,
 * which reports accept, back, a change or nothing, and Render, which takes the board's own
 * distortion and piece count for the captions. The getters read what the player chose,
 * SetMostCount bounds the count slider, and FormatWithNumber builds the two slider captions from
 * configuration text.
 */
#include "shell/PUZZLE_IMG_HCANGE_SCREEN.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JSLIDER.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PICTURE_SIZE.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "app/TestLog.h"

namespace {

constexpr int kEnter = 0x0D, kEscape = 0x1B;

const char* Text(const char* s) { return s ? s : ""; }

} // namespace

namespace GAME {

// Scans the text for conversions. A "%%" pair is skipped as a literal percent, and every other '%'
// counts as one conversion, usable only when the next character is i or d. "Pieces: %d" with 48
// gives "Pieces: 48", and "100%% of %d" gives "100% of 48". "Pieces" gives "Pieces 48", and
// "Pieces %s" gives "Pieces %s 48".
std::string FormatWithNumber(const char* text, int value) {
    const std::string t = Text(text);
    int conversions = 0;
    bool usable = true;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') continue;
        if (i + 1 < t.size() && t[i + 1] == '%') {
            ++i;
            continue;
        }
        ++conversions;
        // A '%' that is the last character has nothing after it, so it makes the text unusable as
        // a format.
        usable = usable && i + 1 < t.size() && (t[i + 1] == 'i' || t[i + 1] == 'd');
    }
    // Both branches write through snprintf into this buffer, so longer results are cut to 599
    // characters.
    char out[600];
    if (usable && conversions == 1) {
        std::snprintf(out, sizeof out, "%s", "");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(out, sizeof out, t.c_str(), value);
#pragma GCC diagnostic pop
        return out;
    }
    std::snprintf(out, sizeof out, "%s %d", t.c_str(), value);
    return out;
}

} // namespace GAME

using GAME::FormatWithNumber;

PUZZLE_IMG_HCANGE_SCREEN::PUZZLE_IMG_HCANGE_SCREEN(const GAME::GameContext& ctx, int margin)
    : ctx(ctx), input(&ctx.input), bottomMargin(margin > 0 ? margin : 0) {
    {
        // The braces end this selection's lifetime as soon as the GUI images below are built.
        PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
        fullBack = std::make_unique<JSPRITE>(Text(ctx.config.chSTBACK), 0);
        // Same image as fullBack; Reset crops it to its top third.
        panel = std::make_unique<JSPRITE>(Text(ctx.config.chSTBACK), 0);
        countSlider = std::make_unique<ZEM::JSLIDER_E>(Text(ctx.config.chPTNS_GM_SLIDER), Text(ctx.config.chBUTTONMINUS),
                                         Text(ctx.config.chBUTTONPLUS));
        distortSlider = std::make_unique<ZEM::JSLIDER_E>(Text(ctx.config.chPTNS_GM_SLIDER), Text(ctx.config.chBUTTONMINUS),
                                           Text(ctx.config.chBUTTONPLUS));
        rotationBox = std::make_unique<JBUTTONCHK>(Text(ctx.config.chPTNS_GM_CHBOX_ROT));
        okButton = std::make_unique<JBUTTONMAP4>(Text(ctx.config.chBUTTON_OK));
        cancelButton = std::make_unique<JBUTTONMAP4>(Text(ctx.config.chBUTTON_CANCEL));
        rotationLabel = std::make_unique<JSPRITE>(Text(ctx.config.chROTATION_TEXT), 0);
    }
    // The upper bound starts at the configured most; SetMostCount can narrow it later for a given
    // picture.
    countSlider->SetMax(GAME::ConfiguredMostSideCount());
    countSlider->SetMin(kMinCount);
    // Up to 40 pieces on a side: one step among the small counts changes the
    // puzzle far more than one among the big ones, so they get more room.
    countSlider->curve = kCountCurve;
    // Only the half of the box that shows its state is drawn.
    rotationBox->drawBox = false;
    Reset();
}

PUZZLE_IMG_HCANGE_SCREEN::~PUZZLE_IMG_HCANGE_SCREEN() = default;

void PUZZLE_IMG_HCANGE_SCREEN::Reset() {
    const int w = ctx.app.GetScreenWidth(), screenH = ctx.app.GetScreenHeight();
    fullBack->SetSizePix(w, screenH);
    fullBack->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    fullBack->SetPos(w / 2, screenH / 2);
    // The panel and its controls stand on the screen's frame, not under it.
    const int h = screenH - bottomMargin;

    // The top third of the window image, along the bottom edge.
    const int pw = panel->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    // A third of the texture's height, truncated: a 600-pixel image gives 199 pixels, matching the
    // 0..0.333 texel band set below.
    const int ph = static_cast<int>(panel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE) * 0.333);
    panel->SetSizePix(pw, ph);
    panel->SetTexelCoord(0.0f, 0.0f, 1.0f, 0.333f);
    panel->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    // Centred half its height above h, so its bottom edge sits on the frame, not under it.
    panel->SetPos(w / 2, h - ph / 2);

    const float middleY = static_cast<float>(h - ph / 2);
    const int okX = w / 2 + pw / 4 + 50;
    const int buttonY = static_cast<int>(middleY + 75);
    okButton->SetPos(okX, buttonY);
    // Cancel stands to the right of OK by the button's height plus 50 pixels.
    cancelButton->SetPos(static_cast<int>(w / 2 + pw / 4 + okButton->GetHeight() + 50), buttonY);

    const float sliderH = static_cast<float>(countSlider->GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
    // Both sliders start 0.4 of the panel's width left of centre and run 0.45 of it; count sits
    // below the middle line, distortion above.
    const float sliderX = w / 2 - 0.4f * pw;
    countSlider->SetTotalSize(0.45f * pw);
    countSlider->SetPos(sliderX, middleY + 0.7f * sliderH + 45);
    distortSlider->SetTotalSize(0.45f * pw);
    distortSlider->SetPos(sliderX, middleY - 0.7f * sliderH + 60);

    rotationBox->SetPos(w / 2 + pw / 8 + 30, static_cast<int>(middleY + 17));
    rotationLabel->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_RIGHT);
    // With the bottom-right hot spot, the label ends at the box's x and 23 pixels above it.
    rotationLabel->SetPos(static_cast<int>(rotationBox->position.x), static_cast<int>(rotationBox->position.y - 23));
    ZEM::TestLog("image-options", "plus=%d,%d ok=%d,%d", static_cast<int>(countSlider->plusButton->position.x),
                static_cast<int>(countSlider->plusButton->position.y), okX, buttonY);
}

// OK or Enter is tested first, so a frame that has both OK and Cancel accepts. A frame that
// returns accept or back leaves the sliders and the box without an update.
int PUZZLE_IMG_HCANGE_SCREEN::Update(float dt) {
    fullBack->Update(dt);
    panel->Update(dt);
    if (okButton->Update(dt) == 1 || (input && input->Key(kEnter) == 1)) return kAccept;
    if (cancelButton->Update(dt) == 1 || (input && input->Key(kEscape) == 1)) {
        ctx.assets.eButton->Render(0);
        return kBack;
    }
    // Each control is updated every frame; any change redraws the grid.
    const bool count = countSlider->Update(dt) == 1;
    // Each control gets its own statement so none is skipped by short-circuiting: all three see
    // every frame.
    const bool distort = distortSlider->Update(dt) == 1;
    const bool rotation = rotationBox->Update(dt) == 1;
    return count || distort || rotation ? kChanged : kNothing;
}

// The captions show the caller's values, which are the board's current ones, not the sliders'
// positions.
void PUZZLE_IMG_HCANGE_SCREEN::Render(int distortion, int pieces) {
    panel->Render();
    rotationLabel->Render();
    // Without the comix font the label and both captions are left out and only the sprites are
    // drawn.
    if (ctx.assets.comix) {
        const float labelW = static_cast<float>(rotationLabel->GetMyTexWidth(ZEM::JENUM::POT_IMAGE));
        const float labelH = static_cast<float>(rotationLabel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
        ctx.assets.comix->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        ctx.assets.comix->Render(
            static_cast<int>(rotationLabel->position.x - 0.9f * labelW - 35),
            static_cast<int>(rotationLabel->position.y - 0.86f * labelH), "%s: %s",
            Text(ctx.config.chTEXT_DIALOG_WIN_ROTATION),
            Text(GetRotAccept() ? ctx.config.chTEXT_DIALOG_WIN_YES : ctx.config.chTEXT_DIALOG_WIN_NO));
    }
    okButton->Render();
    cancelButton->Render();
    // Both captions rise by three quarters of the count slider's texture height.
    const float captionUp = 0.75f * countSlider->GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    countSlider->Render();
    if (ctx.assets.comix)
        ctx.assets.comix->Render(static_cast<int>(countSlider->trackX + 20),
                                 static_cast<int>(countSlider->trackY - captionUp), "%s",
                                 FormatWithNumber(ctx.config.chTEXT_IMG_CHANGE_SCREEN_COUNT, pieces).c_str());
    distortSlider->Render();
    if (ctx.assets.comix)
        ctx.assets.comix->Render(static_cast<int>(distortSlider->trackX + 20),
                                 static_cast<int>(distortSlider->trackY - captionUp), "%s",
                                 FormatWithNumber(ctx.config.chTEXT_IMG_CHANGE_SCREEN_DISTORT, distortion).c_str());
    rotationBox->Render();
}

void PUZZLE_IMG_HCANGE_SCREEN::SetMostCount(int most) {
    // The lower bound is the smaller of kMaxCount and the configured most, so clamp always gets lo
    // <= hi. With a configured most of 40: most 8 gives 15, 25 gives 25 and 60 gives 40. With a
    // configured most of 10, the result is always 10.
    countSlider->SetMax(std::clamp(most, std::min(kMaxCount, GAME::ConfiguredMostSideCount()),
                                   GAME::ConfiguredMostSideCount()));
}

int PUZZLE_IMG_HCANGE_SCREEN::GetMostCount() const { return static_cast<int>(countSlider->max); }

// The nearest whole count: a knob placed on a count and grabbed keeps it.
int PUZZLE_IMG_HCANGE_SCREEN::GetCount() const { return static_cast<int>(std::lround(countSlider->GetValue())); }
// Truncated, unlike GetCount's rounding: 37.9 reads as 37.
int PUZZLE_IMG_HCANGE_SCREEN::GetDistort() const { return static_cast<int>(distortSlider->GetValue()); }
// Any nonzero check-box state counts as rotation on.
bool PUZZLE_IMG_HCANGE_SCREEN::GetRotAccept() const { return rotationBox->GetState() != 0; }
int PUZZLE_IMG_HCANGE_SCREEN::GetWidth() const {
    // Despite its name, it returns a height: the same third-of-texture formula as Reset, plus the
    // margin. A 600-pixel image with a margin of 20 gives 219.
    return static_cast<int>(panel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE) * 0.333) + bottomMargin;
}
