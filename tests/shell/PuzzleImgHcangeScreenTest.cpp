// The image-options screen: the codes it reports for each control, the
// piece-count range, and the captions taken from the configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/Config.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/JSLIDER.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "shell/PUZZLE_IMG_HCANGE_SCREEN.h"
#include "app/ST_INPUT.h"
#include "TestSupport.h"

namespace {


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
            LoadConfig(GAME::TheConfig());
        }
        std::filesystem::current_path(KUSO_GAME_DIR);
        *INPUTNAME = ZEM::ST_INPUT();
        screen = std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>(ctx);
        std::filesystem::current_path(here);
    }
    // One frame: events, the screen's update, the input ageing.
    int Frame() {
        const int r = screen->Update(window->game().GetDt());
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
    GAME::GameContext ctx{window->context()};
};

testsupport::GlWindow* ImageOptions::window = nullptr;

TEST_F(ImageOptions, StartsAtThreePiecesUndistortedUnturned) {
    EXPECT_EQ(screen->GetCount(), 3);
    EXPECT_EQ(screen->GetDistort(), 0);
    EXPECT_FALSE(screen->GetRotAccept());
    EXPECT_EQ(Frame(), PUZZLE_IMG_HCANGE_SCREEN::kNothing);
    EXPECT_EQ(screen->GetWidth(), static_cast<int>(screen->panel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE) * 0.333));
}

TEST_F(ImageOptions, AFrameAlongTheBottomLiftsThePanelAndEveryControlAboveIt) {
    const float lowestWithout = screen->countSlider->knobY;
    const int widthWithout = screen->GetWidth();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(KUSO_GAME_DIR);
    auto lifted = std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>(ctx, 20);
    std::filesystem::current_path(here);
    EXPECT_EQ(lifted->GetWidth(), widthWithout + 20);
    EXPECT_FLOAT_EQ(lifted->countSlider->knobY, lowestWithout - 20.0f);
    EXPECT_EQ(lifted->panel->position.y, screen->panel->position.y - 20.0f);
    EXPECT_EQ(lifted->okButton->position.y, screen->okButton->position.y - 20.0f);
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

// The preview, white passe-partout included, stands clear of the screen's
// frame (20 px rails) at the top and the sides and ends above the options
// panel, on a low screen as on a large one; a picture that fits is not scaled.
TEST_F(ImageOptions, PreviewWithItsPassePartoutFitsBetweenTheFrameAndThePanel) {
    constexpr int kRail = 20;
    screen->bottomMargin = kRail;
    const int panel = screen->GetWidth();
    ASSERT_GT(panel, kRail);
    const JST::iPOINT screens[] = {{1024, 768}, {1920, 1080}, {1280, 720}};
    const JST::iPOINT pictures[] = {{720, 450}, {1600, 1067}, {1200, 1600}, {2400, 900}, {300, 200}};
    for (const JST::iPOINT sc : screens)
        for (const JST::iPOINT pic : pictures) {
            const GAME::PreviewPlace p = GAME::FitPreview(pic, sc, sc.y - panel);
            const float w = p.scale * static_cast<float>(pic.x + GAME::kPassePartout);
            const float h = p.scale * static_cast<float>(pic.y + GAME::kPassePartout);
            const float left = static_cast<float>(p.centre.x) - w / 2, top = static_cast<float>(p.centre.y) - h / 2;
            const std::string what = std::to_string(pic.x) + "x" + std::to_string(pic.y) + " on " +
                                     std::to_string(sc.x) + "x" + std::to_string(sc.y);
            EXPECT_GE(top, kRail + 8) << what;
            EXPECT_LE(top + h, static_cast<float>(sc.y - panel) - 8) << what;
            EXPECT_GE(left, kRail + 8) << what;
            EXPECT_LE(left + w, static_cast<float>(sc.x - kRail - 8)) << what;
            EXPECT_LE(p.scale, 1.0f) << what;
        }
    // Small enough for the large screen: shown at its own size.
    EXPECT_FLOAT_EQ(GAME::FitPreview({720, 450}, {1920, 1080}, 1080 - panel).scale, 1.0f);
}

TEST_F(ImageOptions, PieceCountStaysBetweenThreeAndTheMostThePictureAllows) {
    EXPECT_EQ(Click(screen->countSlider->minusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kNothing);
    EXPECT_EQ(screen->GetCount(), 3);
    // A picture without a sharp copy stops at the book's fifteen.
    screen->SetMostCount(15);
    for (int k = 0; k < 20; ++k) Click(screen->countSlider->plusButton->position);
    EXPECT_EQ(screen->GetCount(), 15);
    EXPECT_EQ(Click(screen->countSlider->plusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kNothing);
    // A sharp one goes on, one piece a step, up to what it allows.
    screen->SetMostCount(28);
    for (int k = 0; k < 20; ++k) Click(screen->countSlider->plusButton->position);
    EXPECT_EQ(screen->GetCount(), 28);
    // Back down to fifteen from the top, one step at a time.
    for (int k = 0; k < 13; ++k) Click(screen->countSlider->minusButton->position);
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

// The slider's end comes from the configuration; a picture never takes it
// past that, nor below the book's range.
TEST_F(ImageOptions, TheMostCountComesFromTheConfiguration) {
    const int32_t old = GAME::TheConfig().C_MOST_SIDE_COUNT;
    struct Case {
        int32_t configured;
        int picture; // what the picture would allow
        int most;
    } cases[] = {{40, 40, 40}, {0, 40, 40}, {40, 99, 40}, {25, 40, 25}, {40, 20, 20}, {40, 4, 15}, {10, 40, 10}};
    for (const Case& c : cases) {
        GAME::TheConfig().C_MOST_SIDE_COUNT = c.configured;
        PUZZLE_IMG_HCANGE_SCREEN options(ctx);
        EXPECT_EQ(options.GetMostCount(), c.configured == 0 ? 40 : c.configured) << c.configured;
        options.SetMostCount(c.picture);
        EXPECT_EQ(options.GetMostCount(), c.most) << c.configured << " " << c.picture;
    }
    GAME::TheConfig().C_MOST_SIDE_COUNT = old;
}

// Each small count has more of the bar than a big one, and a knob grabbed
// where a step put it keeps its count.
TEST_F(ImageOptions, SmallCountsHaveMoreRoomOnTheBar) {
    screen->SetMostCount(40);
    ZEM::JSLIDER_E& s = *screen->countSlider;
    std::vector<float> knob;
    for (int k = 0; k < 37; ++k) {
        knob.push_back(s.knobX);
        Click(s.plusButton->position);
    }
    knob.push_back(s.knobX);
    ASSERT_EQ(screen->GetCount(), 40);
    EXPECT_GT(knob[1] - knob[0], 3.0f * (knob[37] - knob[36]));
    EXPECT_GE(knob[37] - knob[36], 3.0f);
    // Grab the knob at 5 and let go: still 5.
    for (int k = 0; k < 35; ++k) Click(s.minusButton->position);
    ASSERT_EQ(screen->GetCount(), 5);
    INPUTNAME->EventMouseMove(static_cast<int>(s.knobX + 0.5f), static_cast<int>(s.knobY));
    Frame();
    INPUTNAME->EventMouseLkm(true);
    Frame();
    INPUTNAME->EventMouseLkm(false);
    Frame();
    EXPECT_EQ(screen->GetCount(), 5);
}

TEST_F(ImageOptions, OkAndEnterAcceptCancelAndEscapeGoBack) {
    EXPECT_EQ(Key(0x0D), PUZZLE_IMG_HCANGE_SCREEN::kAccept);
    EXPECT_EQ(Key(0x1B), PUZZLE_IMG_HCANGE_SCREEN::kBack);
    EXPECT_EQ(Click(screen->okButton->position), PUZZLE_IMG_HCANGE_SCREEN::kAccept);
    EXPECT_EQ(Click(screen->cancelButton->position), PUZZLE_IMG_HCANGE_SCREEN::kBack);
}

// The screen over the board's grid preview, as the main screen draws it, at
// both ends of the screen sizes; written to the build folder
// (image_options_*.png) to be looked at.
TEST_F(ImageOptions, LooksFinishedOverTheGridPreview) {
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(KUSO_GAME_DIR);
    // Whatever way the test ends, the font goes while its renderer is there
    // and the working folder comes back.
    struct Restore {
        std::filesystem::path here;
        ~Restore() {
            GAME::TheAssets().comix.reset();
            std::filesystem::current_path(here);
        }
    } restore{here};
    {
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_FONTS, GAME::TheConfig().C_PAS_FONTS);
        GAME::TheAssets().comix.reset(new ZEM::JFONT(GAME::TheConfig().chFONT_COMIX, 0));
        GAME::TheAssets().comix->spacing = GAME::TheConfig().FONT_SPACE_SMALL;
        GAME::TheAssets().comix->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
    }
    for (const JST::iPOINT size : {JST::iPOINT(1024, 768), JST::iPOINT(1920, 1080)}) {
        window->SetMode(size.x, size.y, size.x, size.y);
        Game->middleScreen = JST::iPOINT(size.x / 2, size.y / 2);
        std::unique_ptr<JSPRITE> floor;
        {
            PackSelection pack(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
            floor = std::make_unique<JSPRITE>(GAME::TheConfig().chMAIN_MENU_LENOLIUM, 0);
        }
        floor->SetSizePix(size.x, size.y);
        floor->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        floor->StreckenTexelz();
        floor->SetPos(size.x / 2, size.y / 2);
        screen = std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>(ctx);
        GAME::PUZZLE_PIECES_SYSTEM board(ctx);
        const int w = 690, h = 460;
        const unsigned long tex = zem->TextureCreate(w, h);
        auto* px = static_cast<uint32_t*>(zem->TextureLock(tex));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] =
                    0xFF000000u | static_cast<uint32_t>((60 + x * 150 / w) << 16 | (90 + y * 120 / h) << 8 | 160);
        zem->TextureUnlock(tex);
        board.picture = new JSPRITE(tex);
        board.canvas = new JSPRITE(zem->TextureCreate(w, h));
        board.state = GAME::PUZZLE_PIECES_SYSTEM::kWait2;
        board.Reset(size.y - screen->GetWidth());
        board.DrawGrid(0xFFFFFFFFu, 1, 0);
        auto shoot = [&](const char* name) {
            auto shot = window->Frame([] {}, [&] {
                floor->Render();
                screen->Render(static_cast<int>(board.distortion * 100), board.cols * board.rows);
                board.Render();
            });
            EXPECT_TRUE(testsupport::GlWindow::SavePng(std::string(KUSO_BINARY_DIR "/image_options_") +
                                                          std::to_string(size.x) + name + ".png",
                                                      shot, size.x, size.y));
        };
        shoot("_3");
        const int before = board.cols * board.rows;
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(Click(screen->countSlider->plusButton->position), PUZZLE_IMG_HCANGE_SCREEN::kChanged);
            board.SetOptions(screen->GetCount(), screen->GetDistort() / 100.0f, screen->GetRotAccept(), 0);
            board.DrawGrid(0xFFFFFFFFu, 1, 0);
        }
        Click(screen->rotationBox->position);
        EXPECT_EQ(screen->GetCount(), 7);
        EXPECT_GT(board.cols * board.rows, before);
        shoot("_7");
        screen.reset();
    }
    window->SetMode(1024, 768, 1024, 768);
    Game->middleScreen = JST::iPOINT(512, 384);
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
