// The display-mode dialog and its timed confirmation, volumes, colour swatches.
#include <limits>

#include "shell/APPLY_RESOLUTION.h"
#include "ui/BUTTONACT.h"
#include "shell/CHEBOX_TEXT.h"
#include "shell/CHOICE_COLOR.h"
#include "ui/JBUTTON.h"
#include "ui/JBUTTONCHK.h"
#include "shell/PUZZLE_RESOLUTION.h"
#include "shell/SettingsValues.h"
#include "ShellDialogSupport.h"
#include "app/VirtualKeys.h"
#include "platform/iFile.h"

using GAME::PUZZLE_RESOLUTION;

namespace {

class Resolution : public shelltest::DialogTest {
protected:
    // Clicks a check box of the dialog.
    int Tick(PUZZLE_RESOLUTION& d, GAME::CHEBOX_TEXT* box) {
        // Presses at the check mark's own position and returns what the dialog answers for that
        // press.
        return Press(d, box->check->position.x, box->check->position.y);
    }
    // A missing box counts as off, so boxes for sizes that were not offered can be checked the
    // same way.
    static bool On(const GAME::CHEBOX_TEXT* box) { return box && box->check->state != 0; }
};

} // namespace

// Each case sets the desktop size and lists which fixed sizes the dialog offers. With 1920 x 1080
// it offers the xga and macAir sizes but not fullHd; with 1440 x 1050 it offers only xga. With
// 1024 x 768 it offers none of the three.
TEST_F(Resolution, OffersOnlySizesSmallerThanTheDesktop) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    struct Case {
        int w, h;
        bool xga, macAir, fullHd;
    } cases[] = {{1920, 1080, true, true, false}, {1024, 768, false, false, false}, {2560, 1440, true, true, true},
                 {1440, 1050, true, false, false}};
    for (const auto& c : cases) {
        win.game().systemResolution = JST::iPOINT(c.w, c.h);
        auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
        EXPECT_EQ(d.xgaBox != nullptr, c.xga) << c.w;
        EXPECT_EQ(d.macAirBox != nullptr, c.macAir) << c.w;
        EXPECT_EQ(d.fullHdBox != nullptr, c.fullHd) << c.w;
        // The desktop choice's label carries the size in parentheses, for example "(2560x1440)".
        EXPECT_NE(d.systemBox->text.find("(" + std::to_string(c.w) + "x" + std::to_string(c.h) + ")"), std::string::npos);
    }
}

TEST_F(Resolution, ShowsTheRecordsChoice) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = PUZZLE_RESOLUTION::kMacAir;
    record.fullScreen = false;
    auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
    EXPECT_TRUE(On(d.macAirBox.get()));
    EXPECT_FALSE(On(d.xgaBox.get()));
    EXPECT_FALSE(On(d.systemBox.get()));
    EXPECT_FALSE(On(d.fullScreenBox.get()));
}

// Enter with the record as it was returns UNCHANGED and opens no confirmation.
TEST_F(Resolution, OkWithoutChangeClosesWithoutConfirmation) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = PUZZLE_RESOLUTION::kXga;
    auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_RESOLUTION::UNCHANGED);
    EXPECT_FALSE(d.Confirming());
}

TEST_F(Resolution, DesktopIsAlwaysFullScreen) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = PUZZLE_RESOLUTION::kXga;
    record.fullScreen = false;
    auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
    Tick(d, d.systemBox.get());
    // Choosing the desktop stores resolution 0 and forces full screen on in the record and in its
    // check box.
    EXPECT_EQ(record.resolution, 0);
    EXPECT_TRUE(record.fullScreen);
    EXPECT_TRUE(On(d.fullScreenBox.get()));
    EXPECT_FALSE(On(d.xgaBox.get()));
    // Full screen cannot be switched off while the desktop size is chosen.
    EXPECT_EQ(Tick(d, d.fullScreenBox.get()), PUZZLE_RESOLUTION::NOTHING);
    EXPECT_TRUE(record.fullScreen);
    // A fixed size makes it usable again.
    Tick(d, d.xgaBox.get());
    EXPECT_EQ(record.resolution, PUZZLE_RESOLUTION::kXga);
    EXPECT_EQ(Tick(d, d.fullScreenBox.get()), PUZZLE_RESOLUTION::FULL_SCREEN_TOGGLED);
    EXPECT_FALSE(record.fullScreen);
}

// Escape puts back the record as it was when the dialog was made, even after ticks have changed
// both the size and full screen.
TEST_F(Resolution, CancelRestoresTheRecord) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = 0;
    record.fullScreen = true;
    auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
    Tick(d, d.xgaBox.get());
    Tick(d, d.fullScreenBox.get());
    EXPECT_EQ(record.resolution, PUZZLE_RESOLUTION::kXga);
    EXPECT_EQ(Key(d, ZEM::VK::ESCAPE), PUZZLE_RESOLUTION::CLOSED);
    EXPECT_EQ(record.resolution, 0);
    EXPECT_TRUE(record.fullScreen);
}

TEST_F(Resolution, ChangeAsksToApplyAndCountdownReverts) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = 0;
    record.fullScreen = true;
    auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
    Tick(d, d.xgaBox.get());
    Tick(d, d.fullScreenBox.get());
    // With a changed mode, Enter returns APPLY_MODE and starts the confirmation. The record
    // already holds the new mode while it waits.
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_RESOLUTION::APPLY_MODE);
    ASSERT_TRUE(d.Confirming());
    EXPECT_EQ(record.resolution, PUZZLE_RESOLUTION::kXga);
    EXPECT_FALSE(record.fullScreen);
    // Enter and Escape do not answer the confirmation.
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_RESOLUTION::NOTHING);
    EXPECT_EQ(Key(d, ZEM::VK::ESCAPE), PUZZLE_RESOLUTION::NOTHING);
    // The countdown shows whole seconds: 15 at the start, and 14 with 14.4 seconds left.
    EXPECT_EQ(d.confirm->SecondsShown(), 15);
    d.confirm->timeLeft = 14.4f;
    EXPECT_EQ(d.confirm->SecondsShown(), 14);
    // Time runs out: the old mode comes back and the dialog stays open showing it.
    d.confirm->timeLeft = 0.0f;
    // At zero the frame returns APPLY_MODE again, this time with the old mode back in the record,
    // so the caller switches back.
    EXPECT_EQ(Frame(d), PUZZLE_RESOLUTION::APPLY_MODE);
    EXPECT_FALSE(d.Confirming());
    EXPECT_FALSE(d.confirmed);
    EXPECT_EQ(record.resolution, 0);
    EXPECT_TRUE(record.fullScreen);
    EXPECT_TRUE(On(d.systemBox.get()));
    EXPECT_FALSE(On(d.xgaBox.get()));
}

TEST_F(Resolution, ConfirmationKeepsTheNewMode) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = 0;
    record.fullScreen = true;
    auto dp = Make<PUZZLE_RESOLUTION>(ctx, nullptr, &record);
    PUZZLE_RESOLUTION& d = *dp;
    Tick(d, d.macAirBox.get());
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_RESOLUTION::APPLY_MODE);
    ASSERT_TRUE(d.Confirming());
    // OK on the confirmation closes the whole dialog with confirmed set and keeps the new size.
    EXPECT_EQ(Click(d, d.confirm->okButton->position.x, d.confirm->okButton->position.y), PUZZLE_RESOLUTION::CLOSED);
    EXPECT_TRUE(d.confirmed);
    EXPECT_EQ(record.resolution, PUZZLE_RESOLUTION::kMacAir);
}

TEST_F(Resolution, ConfirmationCancelReverts) {
    auto ap = Make<APPLY_RESOLUTION>(ctx);
    APPLY_RESOLUTION& a = *ap;
    // A one-second step takes 15 down to 14. Cancel asks to revert, and so does a step that runs
    // past zero.
    EXPECT_EQ(a.Step(1.0f), APPLY_RESOLUTION::NOTHING);
    EXPECT_FLOAT_EQ(a.timeLeft, 14.0f);
    EXPECT_EQ(Click(a, a.cancelButton->position.x, a.cancelButton->position.y), APPLY_RESOLUTION::REVERT);
    EXPECT_EQ(a.Step(20.0f), APPLY_RESOLUTION::REVERT);
}

// Finite values are clamped to 0..1, so -1 gives 0 and 7 gives 1. NaN and infinity fall back to
// 0.3.
TEST(SettingsValues, VolumesAreClampedAndFinite) {
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.3f}, {std::numeric_limits<float>::infinity(), 0.3f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GAME::ClampVolume(c.in), c.out) << c.in;
}

TEST_F(Resolution, ColourSwatchesSelectTheRecordsColour) {
    // The new player's -1 is opaque white, the default fourth colour.
    EXPECT_EQ(Make<GAME::CHOICE_COLOR>(-1)->selected, 3);
    EXPECT_EQ(Make<GAME::CHOICE_COLOR>(0x12345678)->selected, 0);
    auto sp = Make<GAME::CHOICE_COLOR>(GAME::TheConfig().C_COLOR_BACKGROUND_1);
    GAME::CHOICE_COLOR& second = *sp;
    EXPECT_EQ(second.selected, 1);
    // The swatches' pack selection does not undo the caller's.
    {
        // Swatches built while the GUI pack is already selected leave that selection in place
        // after their constructor ends.
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
        GAME::CHOICE_COLOR inner(-1);
        EXPECT_STREQ(ZEM::ifile.currentPack, GAME::TheConfig().C_NAME_PACK_GUI);
    }
    // Swatches are 95 pixels apart from the x given to SetPos: swatch 2 sits at 100 + 2 * 95 =
    // 290.
    second.SetPos(100, 200);
    EXPECT_FLOAT_EQ(second.swatch[2]->position.x, 100 + 2 * 95);
    // The press lands 30 pixels right of and 30 above swatch 2's position. Update returns the
    // pressed index, and after the release frames the selection and the colour are those of swatch
    // 2.
    in->EventMouseMove(100 + 2 * 95 + 30, 200 - 30);
    in->EventMouseLkm(true);
    EXPECT_EQ(second.Update(win.game().GetDt()), 2);
    in->Update(0);
    in->EventMouseLkm(false);
    in->Update(0);
    EXPECT_EQ(second.selected, 2);
    EXPECT_EQ(second.GetColor(), GAME::TheConfig().C_COLOR_BACKGROUND_2);
}
