// The play panel: its codes, its dock motion and its tool buttons.
#include <memory>

#include "ui/BUTTONACT.h"
#include "shell/PLAY_PANEL.h"
#include "config/PackSelection.h"
#include "ShellTestSupport.h"

namespace {

class PlayPanel : public shelltest::ShellDialogTest {
protected:
    void SetUp() override {
        ShellDialogTest::SetUp();
        if (IsSkipped()) return;
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_LEVEL, GAME::TheConfig().C_PAS_LEVEL);
        panel = std::make_unique<PLAY_PANEL>(ctx, GAME::TheConfig().chGAME_PLAY_PANEL);
        panel->SetPos(x, y);
        // Past the moment a new panel ignores clicks in.
        window.game().GetTimer()->SetDelta(PLAY_PANEL::kSettleTime);
        MoveTo(*panel, 10, 10);
        window.game().GetTimer()->SetDelta(0.0f);
    }
    const int x = 512, y = 745;
    std::unique_ptr<PLAY_PANEL> panel;
};

} // namespace

TEST_F(PlayPanel, EachButtonReportsItsCode) {
    struct Case {
        int dx, code;
    } cases[] = {{-340, PLAY_PANEL::kPreview}, {-255, PLAY_PANEL::kFrame},   {-170, PLAY_PANEL::kMagnifier},
                 {-85, PLAY_PANEL::kBorder},   {0, PLAY_PANEL::kHint},       {85, PLAY_PANEL::kSort},
                 {212, PLAY_PANEL::kSettings}, {306, PLAY_PANEL::kExit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(MoveTo(*panel, x + c.dx, y), PLAY_PANEL::kHover);
        EXPECT_EQ(Click(*panel, x + c.dx, y), c.code);
        MoveTo(*panel, 10, 10);
    }
    EXPECT_EQ(MoveTo(*panel, x, y - 300), PLAY_PANEL::kNothing);
}

TEST_F(PlayPanel, EscapeLeavesAlsoOverAButton) {
    MoveTo(*panel, x, y);
    EXPECT_EQ(Key(*panel, 0x1B), PLAY_PANEL::kExit);
    panel->Deactivate();
    EXPECT_EQ(Key(*panel, 0x1B), PLAY_PANEL::kNothing);
    EXPECT_EQ(Click(*panel, x, y), PLAY_PANEL::kNothing);
}

TEST_F(PlayPanel, TheButtonUnderTheMouseSwellsAndPushesItsNeighbours) {
    MoveTo(*panel, x, y); // exactly on the hint button
    EXPECT_FLOAT_EQ(panel->hintButton->size.y, 1.4f);
    EXPECT_EQ(panel->hintButton->position.y, y - 31);
    EXPECT_EQ(panel->borderButton->position.x, x - 85 - 14);
    EXPECT_EQ(panel->sortButton->position.x, x + 85 + 14);
    EXPECT_FLOAT_EQ(panel->exitButton->size.y, 0.7f);
    MoveTo(*panel, x + 85, y); // on sort: settings stays where it is
    EXPECT_EQ(panel->settingsButton->position.x, x + 212);
    EXPECT_EQ(panel->settingsButton->position.y, y);
    MoveTo(*panel, 10, 10);
    EXPECT_EQ(panel->hintButton->position.y, y);
    EXPECT_FLOAT_EQ(panel->hintButton->size.y, 0.7f);
}

TEST_F(PlayPanel, SlidingAlongThePanelLeavesOnlyTheButtonUnderTheMouseSwollen) {
    // From the hint button on to sort, settings and exit: each one left
    // behind shrinks back and hides its hint.
    for (int dx : {0, 85, 212, 306}) {
        MoveTo(*panel, x + dx, y);
        MoveTo(*panel, x + dx, y);
    }
    for (BUTTONACT* b : {panel->hintButton.get(), panel->sortButton.get(), panel->settingsButton.get()}) {
        EXPECT_FLOAT_EQ(b->size.y, 0.7f);
        EXPECT_FALSE(b->showTip);
    }
    EXPECT_FLOAT_EQ(panel->exitButton->size.y, 1.4f);
    EXPECT_TRUE(panel->MouseOnButton());
    MoveTo(*panel, x, y - 300);
    EXPECT_FALSE(panel->MouseOnButton());
}

TEST_F(PlayPanel, APressMadeBeforeThePanelSettledIsNoClick) {
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_LEVEL, GAME::TheConfig().C_PAS_LEVEL);
    window.game().GetTimer()->SetDelta(0.05f);
    // The second click of a double click on the menu's play button lands
    // on the new panel's hint button at once.
    auto fresh = std::make_unique<PLAY_PANEL>(ctx, GAME::TheConfig().chGAME_PLAY_PANEL);
    fresh->SetPos(x, y);
    EXPECT_NE(Click(*fresh, x, y), PLAY_PANEL::kHint);
    // A press held from then on is no click when let go later either.
    INPUTNAME->EventMouseLkm(true);
    for (int i = 0; i < 10; ++i) EXPECT_NE(Frame(*fresh), PLAY_PANEL::kHint);
    INPUTNAME->EventMouseLkm(false);
    EXPECT_NE(Frame(*fresh), PLAY_PANEL::kHint);
    // A fresh click afterwards is the hint tool's.
    MoveTo(*fresh, x, y);
    EXPECT_EQ(Click(*fresh, x, y), PLAY_PANEL::kHint);
    window.game().GetTimer()->SetDelta(0.0f);
}

TEST_F(PlayPanel, ToolButtonsStayDownWhileTheirToolIsOn) {
    for (int code = PLAY_PANEL::kFrame; code <= PLAY_PANEL::kMagnifier; ++code) {
        SCOPED_TRACE(code);
        panel->PushButton(code);
        EXPECT_FALSE(panel->ButtonFor(code)->active);
        EXPECT_EQ(panel->ButtonFor(code)->GetState(), JBUTTONMAP4::DISABLED);
        panel->DropButton(code);
        EXPECT_TRUE(panel->ButtonFor(code)->active);
    }
    panel->PushButton(PLAY_PANEL::kSettings); // the settings button never stays down
    EXPECT_TRUE(panel->settingsButton->active);
    panel->settingsButton->Activate(false);
    panel->DropButton(PLAY_PANEL::kSettings);
    EXPECT_FALSE(panel->settingsButton->active);
    panel->PushButton(PLAY_PANEL::kBorder);
    panel->PushButton(PLAY_PANEL::kHint);
    panel->DropButtons();
    for (int code = PLAY_PANEL::kFrame; code <= PLAY_PANEL::kSettings; ++code)
        EXPECT_TRUE(panel->ButtonFor(code)->active) << code;
    // A pushed tool is clicked again to switch it off.
    panel->PushButton(PLAY_PANEL::kMagnifier);
    EXPECT_EQ(Click(*panel, x - 170, y), PLAY_PANEL::kMagnifier);
}
