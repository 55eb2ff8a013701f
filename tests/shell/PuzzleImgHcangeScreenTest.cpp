// The image-options screen: the codes it reports for each control, the
// piece-count range, and the captions taken from the configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Config.h"
#include "GlWindow.h"
#include "Globals.h"
#include "JBUTTONCHK.h"
#include "JBUTTONMAP4.h"
#include "JSLIDER.h"
#include "JSPRITE.h"
#include "PUZZLE_IMG_HCANGE_SCREEN.h"
#include "ST_INPUT.h"
#include "TestSupport.h"

namespace {

using GAME::PUZZLE_IMG_HCANGE_SCREEN;

class ImageOptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = new testsupport::GlWindow(1024, 768); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    // The screen with the game's own configuration and art.
    void SetUp() override {
        if (!window || !window->ok()) GTEST_SKIP() << "no OpenGL window";
        if (!std::filesystem::exists(KUSO_GAME_DIR "/DATA/gui")) GTEST_SKIP() << "no game data";
        const auto here = std::filesystem::current_path();
        {
            testsupport::TempDir dir;
            std::filesystem::current_path(dir.path());
            LoadConfig();
        }
        std::filesystem::current_path(KUSO_GAME_DIR);
        *INPUTNAME = ZEM::ST_INPUT();
        screen = std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>();
        std::filesystem::current_path(here);
    }
    // One frame: events, the screen's update, the input ageing.
    int Frame() {
        const int r = screen->Update();
        INPUTNAME->Update(0);
        return r;
    }
    int Click(JST::fPOINT at) {
        INPUTNAME->EventMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
        Frame();
        INPUTNAME->EventMouseLkm(true);
        const int pressed = Frame();
        INPUTNAME->EventMouseLkm(false);
        const int released = Frame();
        return pressed != 0 ? pressed : released;
    }
    int Key(int vk) {
        INPUTNAME->EventKeyDown(vk);
        const int r = Frame();
        INPUTNAME->EventKeyUp(vk);
        Frame();
        return r;
    }

    std::unique_ptr<PUZZLE_IMG_HCANGE_SCREEN> screen;
    static testsupport::GlWindow* window;
};

testsupport::GlWindow* ImageOptions::window = nullptr;

TEST_F(ImageOptions, StartsAtThreePiecesUndistortedUnturned) {
    EXPECT_EQ(screen->GetCount(), 3);
    EXPECT_EQ(screen->GetDistort(), 0);
    EXPECT_FALSE(screen->GetRotAccept());
    EXPECT_EQ(Frame(), PUZZLE_IMG_HCANGE_SCREEN::kNothing);
    EXPECT_EQ(screen->GetWidth(), static_cast<int>(screen->panel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE) * 0.333));
}

TEST_F(ImageOptions, EveryChangeReportsMinusTwo) {
    EXPECT_EQ(Click(screen->countSlider->plusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetCount(), 4);
    EXPECT_EQ(Click(screen->distortSlider->plusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetDistort(), 1);
    EXPECT_EQ(Click(screen->rotationBox->position), PUZZLE_IMG_HCANGE_SCREEN::kChanged);
    EXPECT_TRUE(screen->GetRotAccept());
    EXPECT_EQ(Click(screen->countSlider->minusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kChanged);
    EXPECT_EQ(screen->GetCount(), 3);
}

TEST_F(ImageOptions, PieceCountStaysBetweenThreeAndFifteen) {
    EXPECT_EQ(Click(screen->countSlider->minusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kNothing);
    EXPECT_EQ(screen->GetCount(), 3);
    for (int k = 0; k < 20; ++k) Click(screen->countSlider->plusButton->position);
    EXPECT_EQ(screen->GetCount(), 15);
    // Dragging the knob far past its end gives the end value.
    ZEM::JSLIDER_E& s = *screen->countSlider;
    INPUTNAME->EventMouseMove(static_cast<int>(s.knobX), static_cast<int>(s.knobY));
    Frame();
    INPUTNAME->EventMouseLkm(true);
    Frame();
    INPUTNAME->EventMouseMove(-500, static_cast<int>(s.knobY));
    EXPECT_EQ(Frame(), PUZZLE_IMG_HCANGE_SCREEN::kChanged);
    INPUTNAME->EventMouseLkm(false);
    Frame();
    EXPECT_EQ(screen->GetCount(), 3);
}

TEST_F(ImageOptions, OkAndEnterAcceptCancelAndEscapeGoBack) {
    EXPECT_EQ(Key(0x0D), PUZZLE_IMG_HCANGE_SCREEN::kAccept);
    EXPECT_EQ(Key(0x1B), PUZZLE_IMG_HCANGE_SCREEN::kBack);
    EXPECT_EQ(Click(screen->okButton->position), PUZZLE_IMG_HCANGE_SCREEN::kAccept);
    EXPECT_EQ(Click(screen->cancelButton->position), PUZZLE_IMG_HCANGE_SCREEN::kBack);
}

TEST(ImageOptionsCaption, NumbersGoOnlyIntoPlainWholeNumberFormats) {
    struct Case {
        const char* text;
        int value;
        const char* shown;
    } cases[] = {
        {"Количество кусочков %i", 12, "Количество кусочков 12"},
        {"Искажение %d", 40, "Искажение 40"},
        {"100%% и %i", 5, "100% и 5"},
        {"%s crashes", 7, "%s crashes 7"},
        {"%i and %i", 7, "%i and %i 7"},
        {"no number", 7, "no number 7"},
        {"ends in %", 7, "ends in % 7"},
        {nullptr, 7, " 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(GAME::FormatWithNumber(c.text, c.value), c.shown) << (c.text ? c.text : "null");
}

} // namespace
