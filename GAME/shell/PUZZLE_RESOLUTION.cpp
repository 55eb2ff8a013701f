/*
 * Edits the profile's window size and full-screen flag through checkboxes, keeping a backup copy
 * taken at construction. The constructor builds only the size boxes that the desktop exceeds.
 * Update handles size clicks, the full-screen box, OK and Cancel. OK with a change opens an
 * APPLY_RESOLUTION question, and UpdateConfirmation then either restores the backup or closes with
 * confirmed set. The caller acts on the returned codes, applying the profile's mode on APPLY_MODE.
 */
#include "shell/PUZZLE_RESOLUTION.h"

#include <cstdio>
#include <string>

#include "shell/APPLY_RESOLUTION.h"
#include "ui/BUTTONACT.h"
#include "shell/CHEBOX_TEXT.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONCHK.h"
#include "render/JFONT.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "shell/ShellText.h"
#include "app/VirtualKeys.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

void Click(const GameAssets& assets) { assets.eButton->Render(0); }

// A missing box counts as unchecked and Check ignores it, so options the desktop is too small for
// can be passed to both.
bool Checked(const CHEBOX_TEXT* box) { return box && box->check->state != 0; }
void Check(CHEBOX_TEXT* box, bool on) {
    if (box) box->check->state = on ? 1 : 0;
}

} // namespace

PUZZLE_RESOLUTION::PUZZLE_RESOLUTION(const GAME::GameContext& ctx, ZEM::JFONT* f, PUZZLE_PLAYER_PROFILE* p)
    : JSPRITE(ctx.config.chSTBACK, 0), ctx(ctx), profile(p), font(f) {
    // Snapshot that Restore and OK's no-change test compare against. It is taken before
    // ChangeResolution touches any box.
    if (profile) backup = *profile;
    picture = std::make_unique<JSPRITE>(ctx.config.chRESOLUTION_FON, 0);
    fullScreenBox = std::make_unique<CHEBOX_TEXT>(Txt(ctx.config.chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN), font);
    JST::iPOINT desk = ctx.app.systemResolution;
    // A fixed size is offered only when the desktop is larger in both directions.
    if (desk.x > 1024 && desk.y > 768)
        xgaBox = std::make_unique<CHEBOX_TEXT>(Txt(ctx.config.chTEXT_DIALOG_SELECT_RESOLUTION_XGA), font);
    if (desk.x > 1440 && desk.y > 900)
        macAirBox = std::make_unique<CHEBOX_TEXT>(Txt(ctx.config.chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR), font);
    if (desk.x > 1920 && desk.y > 1080)
        fullHdBox = std::make_unique<CHEBOX_TEXT>(Txt(ctx.config.chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD), font);
    // The label's first line stands beside the box: a leading line break of
    // the configured text would leave the box without a label.
    std::string system = Txt(ctx.config.chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM);
    // Removes leading newlines, so "\n\nSystem" becomes "System". A text made only of newlines
    // becomes empty.
    system.erase(0, system.find_first_not_of('\n') == std::string::npos ? system.size() : system.find_first_not_of('\n'));
    if (!system.empty()) system += "\n";
    // For example, a label "Desktop" on a 2560x1440 desktop gives "Desktop\n(2560x1440)".
    system += "(" + std::to_string(desk.x) + "x" + std::to_string(desk.y) + ")";
    systemBox = std::make_unique<CHEBOX_TEXT>(system, font);
    okButton = std::make_unique<BUTTONACT>(ctx.config.chBUTTON_OK, static_cast<void (*)()>(nullptr));
    cancelButton = std::make_unique<JBUTTONMAP4>(ctx.config.chBUTTON_CANCEL);
    // Without a profile the boxes start unchecked, and Update closes at once.
    if (profile) {
        ChangeResolution(profile->resolution);
        // The desktop size forces the box on, overriding the app's current state that
        // ChangeResolution mirrored.
        Check(fullScreenBox.get(), profile->resolution == kDesktop || profile->fullScreen);
    }
    Reset();
}

PUZZLE_RESOLUTION::~PUZZLE_RESOLUTION() = default;

void PUZZLE_RESOLUTION::Reset() {
    // Recentres on the screen; every control is then placed at fixed pixel offsets from that
    // centre.
    SetPos(ctx.app.middle->x, ctx.app.middle->y);
    int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
    float h = static_cast<float>(imageSize.y);
    fullScreenBox->SetPos(x - 250, y + 90);
    if (xgaBox) xgaBox->SetPos(x + 100, y + 20);
    if (macAirBox) macAirBox->SetPos(x + 100, y - 50);
    if (fullHdBox) fullHdBox->SetPos(x + 100, y - 120);
    systemBox->SetPos(x + 100, y + 90);
    picture->SetPos(x - 140, y - 70);
    int mx = ctx.app.middle->x;
    // Buttons sit below the centre by the configured fraction of the background's height. OK and
    // Cancel are spread left and right of the middle by an eighth of their widths.
    int buttonY = static_cast<int>(static_cast<float>(y) + h * ctx.config.BUTTONSOKANDCANCELINDENTY);
    okButton->SetPos(mx - okButton->imageSize.x / 8, buttonY);
    cancelButton->SetPos(mx + cancelButton->imageSize.x / 8, buttonY);
    // An open confirmation is laid out again as well.
    if (confirm) confirm->Reset();
    ZEM::TestLog("resolution-dialog", "full_screen=%d,%d desktop=%d,%d ok=%d,%d cancel=%d,%d", x - 250, y + 90,
                x + 100, y + 90, mx - okButton->imageSize.x / 8, buttonY, mx + cancelButton->imageSize.x / 8, buttonY);
    for (CHEBOX_TEXT* box : {xgaBox.get(), macAirBox.get(), fullHdBox.get()})
        if (box) ZEM::TestLog("resolution-option", "mode=%s at=%d,%d", box->text.c_str(), box->pos.x, box->pos.y);
}

// The full-screen box is left as it is.
void PUZZLE_RESOLUTION::DeselectAllResolution() {
    for (CHEBOX_TEXT* box : {xgaBox.get(), macAirBox.get(), fullHdBox.get(), systemBox.get()}) Check(box, false);
}

// Checks the box for code. Any other code checks the desktop box and mirrors the app's current
// full-screen flag. A size whose box was not built leaves nothing checked.
void PUZZLE_RESOLUTION::ChangeResolution(int code) {
    DeselectAllResolution();
    switch (code) {
    case kXga: Check(xgaBox.get(), true); break;
    case kMacAir: Check(macAirBox.get(), true); break;
    case kFullHd: Check(fullHdBox.get(), true); break;
    default:
        Check(systemBox.get(), true);
        Check(fullScreenBox.get(), ctx.app.FullScreen);
        break;
    }
}

// A size option clicked this frame becomes the only one checked.
void PUZZLE_RESOLUTION::ChooseSize(float dt) {
    struct Option {
        CHEBOX_TEXT* box;
        int code;
    } options[] = {
        {xgaBox.get(), kXga}, {macAirBox.get(), kMacAir}, {fullHdBox.get(), kFullHd}, {systemBox.get(), kDesktop}};
    for (const Option& o : options) {
        // Every option is updated each frame; if two are clicked in one frame, the later one in
        // this list wins.
        if (!o.box || o.box->Update(dt) != 1) continue;
        DeselectAllResolution();
        Check(o.box, true);
        // profile is non-null here, because Update returns before calling this without one.
        profile->resolution = o.code;
        if (o.code == kDesktop) {
            // The desktop size is always shown full screen.
            Check(fullScreenBox.get(), true);
            profile->fullScreen = true;
        }
    }
}

void PUZZLE_RESOLUTION::Restore() {
    // Only the mode fields are put back; the rest of the record is left as edited.
    profile->resolution = backup.resolution;
    profile->fullScreen = backup.fullScreen;
}

// While the question is up it takes all input. A revert restores the backup, re-syncs the boxes
// and returns APPLY_MODE so the old mode is applied again.
int PUZZLE_RESOLUTION::UpdateConfirmation(float dt) {
    int r = confirm->Update(dt);
    if (r == APPLY_RESOLUTION::REVERT) {
        Restore();
        confirm.reset();
        ChangeResolution(profile->resolution);
        Check(fullScreenBox.get(), profile->resolution == kDesktop || profile->fullScreen);
        return APPLY_MODE;
    }
    if (r == APPLY_RESOLUTION::CONFIRMED) {
        confirm.reset();
        confirmed = true;
        return CLOSED;
    }
    return NOTHING;
}

int PUZZLE_RESOLUTION::Update(float dt) {
    if (!profile) return CLOSED;
    if (confirm) return UpdateConfirmation(dt);
    ChooseSize(dt);
    // With the desktop size chosen, the full-screen box is not updated, so it stays on.
    bool desktop = Checked(systemBox.get());
    if (!desktop) {
        if (fullScreenBox->Update(dt) == 1) {
            profile->fullScreen = Checked(fullScreenBox.get());
            // Returns at once, so OK and Cancel are not read in this frame.
            return FULL_SCREEN_TOGGLED;
        }
    }
    ZEM::ST_INPUT* in = &ctx.input;
    bool ok = okButton->Update(dt) == 1;
    bool cancel = cancelButton->Update(dt) == 1;
    // Enter counts as OK.
    if (ok || (in && in->Key(ZEM::VK::RETURN) == 1)) {
        Click(ctx.assets);
        // OK without a change closes without the confirmation.
        if (profile->resolution == backup.resolution && profile->fullScreen == backup.fullScreen) return UNCHANGED;
        {
            PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
            confirm = std::make_unique<APPLY_RESOLUTION>(ctx);
        }
        return APPLY_MODE;
    }
    // Escape counts as Cancel, and both put the backup values back.
    if (cancel || (in && in->Key(ZEM::VK::ESCAPE) == 1)) {
        Click(ctx.assets);
        Restore();
        return CLOSED;
    }
    return NOTHING;
}

int PUZZLE_RESOLUTION::Render() {
    // Background first, then the picture, header, boxes and buttons, so later items draw over
    // earlier ones.
    JSPRITE::Render();
    picture->Render();
    if (font && ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->Render(static_cast<int>(position.x), static_cast<int>(position.y - 230.0f), "%s",
                               Txt(ctx.config.chTEXT_DIALOG_SELECT_RESOLUTION_HEADER));
    }
    for (CHEBOX_TEXT* box : {xgaBox.get(), macAirBox.get(), fullHdBox.get(), systemBox.get(), fullScreenBox.get()})
        if (box) box->Render();
    okButton->Render();
    cancelButton->Render();
    if (confirm) {
        // The dialog's own buttons wait under a shade while the question is up.
        if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
        confirm->Render();
    }
    return 0;
}

} // namespace GAME
