// The settings and in-game options dialogs: result codes and working copies.
#include <cstring>
#include <limits>

#include "shell/APPLY_RESOLUTION.h"
#include "shell/CHEBOX_TEXT.h"
#include "shell/CHOICE_COLOR.h"
#include "ui/JBUTTON.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/JSLIDER.h"
#include "config/Language.h"
#include "shell/PUZZLE_OPTIONS_GAME.h"
#include "shell/PUZZLE_RESOLUTION.h"
#include "shell/PUZZLE_SETTINGS.h"
#include "ShellDialogSupport.h"
#include "app/VirtualKeys.h"

using GAME::PUZZLE_OPTIONS_GAME;
using GAME::PUZZLE_SETTINGS;

namespace {

// Each TEST_F gets a new fixture, so record starts as a default profile in every test. Dialogs are
// made from ctx and driven through the DialogTest input calls, and each call returns the dialog's
// result code.
class Settings : public shelltest::DialogTest {
protected:
    template <class D>
    int ClickButton(D& d, JBUTTONMAP4* b) {
        // Clicks a flat button at its position, which the layout tests below treat as the centre
        // of its frame.
        return Click(d, b->position.x, b->position.y);
    }
    // Steps a volume slider up by one with its plus button.
    template <class D>
    int StepUp(D& d, ZEM::JSLIDER_E* s) {
        // One step moves a volume by 0.01, e.g. 0.30 to 0.31 in the tests below.
        return ClickButton(d, s->plusButton.get());
    }
    GAME::PUZZLE_PLAYER_PROFILE record;
};

} // namespace

TEST_F(Settings, WorkingCopiesStartFromTheRecordClamped) {
    // Music 7.0 is clamped to 1.0, and the NaN sound volume becomes 0.3 in the working copy.
    record.musicVolume = 7.0f;
    record.soundVolume = std::numeric_limits<float>::quiet_NaN();
    record.ownCursor = false;
    record.fastCollector = true;
    auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
    PUZZLE_SETTINGS& d = *dp;
    EXPECT_FLOAT_EQ(d.GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(d.GetSoundVolume(), 0.3f);
    EXPECT_FALSE(d.GetCursorState());
    EXPECT_EQ(d.volume.cursorBox->state, 0);
    EXPECT_EQ(d.fastBox->state, 1);
    // The slider holds the volume on a 0..100 scale, so 1.0 reads as 100; the +0.5 rounds before
    // the int cast.
    EXPECT_EQ(static_cast<int>(d.volume.musicSlider->GetValue() + 0.5f), 100);
}

TEST_F(Settings, ChangesAreReportedAndCancelLeavesTheRecord) {
    record.musicVolume = 0.3f;
    record.soundVolume = 0.3f;
    GAME::PUZZLE_PLAYER_PROFILE before = record;
    auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
    PUZZLE_SETTINGS& d = *dp;
    // Each control reports its own change code at once, while record stays untouched until OK.
    EXPECT_EQ(StepUp(d, d.volume.musicSlider.get()), PUZZLE_SETTINGS::MUSIC_CHANGED);
    EXPECT_NEAR(d.GetMusicVolume(), 0.31f, 1e-4);
    EXPECT_EQ(StepUp(d, d.volume.soundSlider.get()), PUZZLE_SETTINGS::SOUND_CHANGED);
    EXPECT_NEAR(d.GetSoundVolume(), 0.31f, 1e-4);
    EXPECT_EQ(Press(d, d.volume.cursorBox->position.x, d.volume.cursorBox->position.y), PUZZLE_SETTINGS::CURSOR_CHANGED);
    // Each Press here is followed by one Frame before the next input is given.
    Frame(d);
    EXPECT_FALSE(d.GetCursorState());
    EXPECT_EQ(Press(d, d.fastBox->position.x, d.fastBox->position.y), PUZZLE_SETTINGS::FAST_CHANGED);
    Frame(d);
    EXPECT_EQ(Key(d, ZEM::VK::ESCAPE), PUZZLE_SETTINGS::CANCELLED);
    // memcmp compares the whole profile byte for byte, so Escape must leave every field as it was.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(Settings, OkWritesTheWorkingCopies) {
    auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
    PUZZLE_SETTINGS& d = *dp;
    // Read back after OK, a fresh profile shows music 0.3 before this step, sound 0.3, own cursor
    // on and fast collector off until pressed.
    StepUp(d, d.volume.musicSlider.get());
    Press(d, d.fastBox->position.x, d.fastBox->position.y);
    Frame(d);
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_SETTINGS::OK);
    EXPECT_NEAR(record.musicVolume, 0.31f, 1e-4);
    EXPECT_FLOAT_EQ(record.soundVolume, 0.3f);
    EXPECT_TRUE(record.fastCollector);
    EXPECT_TRUE(record.ownCursor);
}

TEST_F(Settings, WithoutARecordNothingIsWrittenOrOpened) {
    auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, nullptr);
    PUZZLE_SETTINGS& d = *dp;
    // With a null record the resolution button gives NOTHING and makes no nested dialog, yet
    // Return still gives OK.
    EXPECT_EQ(ClickButton(d, d.resolutionButton.get()), PUZZLE_SETTINGS::NOTHING);
    EXPECT_EQ(d.resolutionDialog, nullptr);
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_SETTINGS::OK);
}

TEST_F(Settings, ResolutionDialogPassesModeChangesUp) {
    record.resolution = 0;
    record.fullScreen = true;
    auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
    PUZZLE_SETTINGS& d = *dp;
    ClickButton(d, d.resolutionButton.get());
    ASSERT_NE(d.resolutionDialog, nullptr);
    // Escape closes only the resolution dialog.
    EXPECT_EQ(Key(d, ZEM::VK::ESCAPE), PUZZLE_SETTINGS::NOTHING);
    EXPECT_EQ(d.resolutionDialog, nullptr);
    ClickButton(d, d.resolutionButton.get());
    ASSERT_NE(d.resolutionDialog, nullptr);
    GAME::CHEBOX_TEXT* xga = d.resolutionDialog->xgaBox.get();
    ASSERT_NE(xga, nullptr);
    Press(d, xga->check->position.x, xga->check->position.y);
    Frame(d);
    // Return in the resolution dialog asks the caller to apply the mode, and kXga is already in
    // record before confirmation.
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_SETTINGS::APPLY_MODE);
    EXPECT_EQ(record.resolution, GAME::PUZZLE_RESOLUTION::kXga);
    // The main screen lays the dialog out again for the new size.
    EXPECT_EQ(d.Update(PUZZLE_SETTINGS::RELAYOUT, 0), PUZZLE_SETTINGS::NOTHING);
    JBUTTONMAP4* ok = d.resolutionDialog->confirm->okButton.get();
    // The confirm OK closes the resolution dialog and keeps kXga in the record.
    EXPECT_EQ(Click(d, ok->position.x, ok->position.y), PUZZLE_SETTINGS::MODE_CONFIRMED);
    EXPECT_EQ(d.resolutionDialog, nullptr);
    EXPECT_EQ(record.resolution, GAME::PUZZLE_RESOLUTION::kXga);
}

TEST_F(Settings, OptionsReportColourAndCancelLeavesTheRecord) {
    record.color = -1;
    GAME::PUZZLE_PLAYER_PROFILE before = record;
    {
        auto dp = Make<PUZZLE_OPTIONS_GAME>(ctx, &record);
        PUZZLE_OPTIONS_GAME& d = *dp;
        // A record color of -1 leaves index 3 selected.
        EXPECT_EQ(d.colorChoice->selected, 3);
        JBUTTON* s = d.colorChoice->swatch[1].get();
        // Swatch 1 gives C_COLOR_BACKGROUND_1, and swatch 2 gives C_COLOR_BACKGROUND_2, as the OK
        // case below shows.
        EXPECT_EQ(Press(d, s->position.x, s->position.y), PUZZLE_OPTIONS_GAME::COLOR_CHANGED);
        EXPECT_EQ(d.GetColor(), GAME::TheConfig().C_COLOR_BACKGROUND_1);
        Frame(d);
        EXPECT_EQ(StepUp(d, d.volume.musicSlider.get()), PUZZLE_OPTIONS_GAME::MUSIC_CHANGED);
        EXPECT_EQ(Key(d, ZEM::VK::ESCAPE), PUZZLE_OPTIONS_GAME::CANCELLED);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    }
    auto dp = Make<PUZZLE_OPTIONS_GAME>(ctx, &record);
    PUZZLE_OPTIONS_GAME& d = *dp;
    JBUTTON* s = d.colorChoice->swatch[2].get();
    Press(d, s->position.x, s->position.y);
    Frame(d);
    EXPECT_EQ(Press(d, d.volume.cursorBox->position.x, d.volume.cursorBox->position.y), PUZZLE_OPTIONS_GAME::CURSOR_CHANGED);
    Frame(d);
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_OPTIONS_GAME::OK);
    EXPECT_EQ(record.color, GAME::TheConfig().C_COLOR_BACKGROUND_2);
    EXPECT_FALSE(record.ownCursor);
}

// The help button, inside the dialog and apart from its other buttons, asks
// for the help pages and writes nothing into the record.
TEST_F(Settings, OptionsHelpButtonAsksForTheHelpAndLeavesTheRecord) {
    record.color = -1;
    GAME::PUZZLE_PLAYER_PROFILE before = record;
    auto dp = Make<PUZZLE_OPTIONS_GAME>(ctx, &record);
    PUZZLE_OPTIONS_GAME& d = *dp;
    const JBUTTONMAP4* help = d.helpButton.get();
    // Half sizes turn centre positions into edges. The help button must sit at least 20 below the
    // first swatch's centre, above the OK button's top edge and within the dialog's width.
    const float hw = static_cast<float>(help->frameSize.x) / 2, hh = static_cast<float>(help->frameSize.y) / 2;
    EXPECT_GE(help->position.y - hh, d.colorChoice->swatch[0]->position.y + 20);
    EXPECT_LE(help->position.y + hh, d.okButton->position.y - static_cast<float>(d.okButton->frameSize.y) / 2);
    EXPECT_GE(help->position.x - hw, d.position.x - static_cast<float>(d.imageSize.x) / 2);
    EXPECT_LE(help->position.x + hw, d.position.x + static_cast<float>(d.imageSize.x) / 2);
    EXPECT_EQ(ClickButton(d, d.helpButton.get()), PUZZLE_OPTIONS_GAME::HELP);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(Settings, OptionsWithoutARecordStillWork) {
    // With a null record the options dialog still closes with OK on Return.
    auto dp = Make<PUZZLE_OPTIONS_GAME>(ctx, nullptr);
    PUZZLE_OPTIONS_GAME& d = *dp;
    EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_OPTIONS_GAME::OK);
}

// The language switch: each click turns to the other language, only OK keeps
// the choice (for the next start: the running game keeps its texts).
TEST_F(Settings, LanguageSwitchIsKeptOnlyOnOkAndForTheNextStart) {
    // The running language is taken before any dialog exists, so the end can check that the game's
    // language did not change.
    const GAME::Language running = GAME::gLanguage;
    const GAME::Language other = GAME::OtherLanguage(running);
    {
        auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
        PUZZLE_SETTINGS& d = *dp;
        EXPECT_EQ(d.language, running);
        // The language button flips only the dialog's working language and reports NOTHING.
        EXPECT_EQ(ClickButton(d, d.languageButton.get()), PUZZLE_SETTINGS::NOTHING);
        EXPECT_EQ(d.language, other);
        EXPECT_EQ(Key(d, ZEM::VK::ESCAPE), PUZZLE_SETTINGS::CANCELLED);
        EXPECT_EQ(GAME::RememberedLanguageCode(), "");
    }
    {
        auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
        PUZZLE_SETTINGS& d = *dp;
        EXPECT_EQ(d.language, running);
        // Two clicks bring back the running language, and a third turns to the other one, which OK
        // keeps.
        ClickButton(d, d.languageButton.get());
        ClickButton(d, d.languageButton.get());
        EXPECT_EQ(d.language, running);
        ClickButton(d, d.languageButton.get());
        EXPECT_EQ(Key(d, ZEM::VK::RETURN), PUZZLE_SETTINGS::OK);
    }
    // OK stores the other language's code for the next start, while gLanguage keeps the running
    // language.
    EXPECT_EQ(GAME::RememberedLanguageCode(), GAME::LanguageCode(other));
    EXPECT_EQ(GAME::gLanguage, running);
}

// The language row has room of its own: inside the dialog, clear of the
// check boxes above it and of the flat buttons below it.
TEST_F(Settings, LanguageRowOverlapsNoOtherControl) {
    auto dp = Make<PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, nullptr, &record);
    PUZZLE_SETTINGS& d = *dp;
    struct Box {
        float left, top, right, bottom;
    };
    // Buttons are boxes of frameSize around their centre, and check boxes are squares with side
    // imageSize.y.
    auto button = [](const JBUTTONMAP4* b) {
        const float hw = static_cast<float>(b->frameSize.x) / 2, hh = static_cast<float>(b->frameSize.y) / 2;
        return Box{b->position.x - hw, b->position.y - hh, b->position.x + hw, b->position.y + hh};
    };
    auto check = [](const JBUTTONCHK* c) {
        const float r = static_cast<float>(c->imageSize.y) / 2;
        return Box{c->position.x - r, c->position.y - r, c->position.x + r, c->position.y + r};
    };
    // Boxes that only touch at an edge count as apart.
    auto apart = [](const Box& a, const Box& b) {
        return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    };
    const Box language = button(d.languageButton.get());
    const float hw = static_cast<float>(d.imageSize.x) / 2, hh = static_cast<float>(d.imageSize.y) / 2;
    EXPECT_GE(language.left, d.position.x - hw);
    EXPECT_LE(language.right, d.position.x + hw);
    EXPECT_GE(language.top, d.position.y - hh);
    EXPECT_LE(language.bottom, d.position.y + hh);
    // These are the two check boxes and four flat buttons that the language row must clear.
    for (const Box& other : {check(d.fastBox.get()), check(d.volume.cursorBox.get()), button(d.resolutionButton.get()),
                             button(d.authorsButton.get()), button(d.okButton.get()), button(d.cancelButton.get())})
        EXPECT_TRUE(apart(language, other)) << other.left << " " << other.top;
}
