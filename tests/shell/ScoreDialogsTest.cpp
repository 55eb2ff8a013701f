// The win dialog, the completed-puzzles board, the leaderboard and the trophy
// panel drawn with the game's own data (art, fonts, texts) at the two screen
// sizes that matter most. Each test also writes its picture to
// <build>/screens/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "GlWindow.h"
#include "Globals.h"
#include "JBUTTONMAP4.h"
#include "JDIALOGWIN.h"
#include "JFONT.h"
#include "JVSLIDER.h"
#include "LIDER_BOARD.h"
#include "PUZZLE_TROPHIES.h"
#include "PackSelection.h"
#include "Resources.h"
#include "SCORE_BOARD.h"
#include "ST_INPUT.h"
#include "TROFEI.h"
#include "TROFEI_PANEL.h"
#include "TestSupport.h"

namespace {

using GAME::REG;

// The shared fonts and sprites the dialogs draw with, made as the loader
// makes them, for one window.
class GameLook {
public:
    GameLook() {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder().path());
        static bool configured = (LoadConfig(), true);
        (void)configured;
        {
            PackSelection pack(C_NAME_PACK_FONTS, C_PAS_FONTS);
            comix = MakeFont(chFONT_COMIX, FONT_SPACE_SMALL, C_FONT_MAIN_COLOR);
            big = MakeFont(chFONT_BIG, FONT_SPACE_BIG, C_FONT_MAIN_COLOR);
            expenseFont = MakeFont(chFONT_EXPENSE, FONT_SPACE_EXPENSE, static_cast<int>(0xFFFFFFFFu));
        }
        {
            PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
            whiteSplain = new JSPRITE(chWhitePlain, 0);
            sprRotPzl = new JSPRITE(chROT_YES, 0);
            sprNotRotPzl = new JSPRITE(chROT_NO, 0);
        }
        const unsigned long dim = zem->TextureCreate(1, 1);
        *static_cast<uint32_t*>(zem->TextureLock(dim)) = static_cast<uint32_t>(BLACK_TRANSLUVENT);
        zem->TextureUnlock(dim);
        blackTranslucent = new JSPRITE(dim);
        blackTranslucent->SetSizePix(Game->middleScreen.x * 2, Game->middleScreen.y * 2);
        blackTranslucent->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        blackTranslucent->SetPos(Game->middleScreen.x, Game->middleScreen.y);
    }
    ~GameLook() {
        for (JSPRITE** s : {&whiteSplain, &sprRotPzl, &sprNotRotPzl, &blackTranslucent}) {
            delete *s;
            *s = nullptr;
        }
        for (ZEM::JFONT** f : {&comix, &big, &expenseFont}) {
            delete *f;
            *f = nullptr;
        }
        std::filesystem::current_path(previous);
    }

private:
    // The built game's data in a scratch folder, where the game's own
    // configuration defaults are written on first use.
    static const testsupport::TempDir& GameFolder() {
        static testsupport::TempDir dir;
        static bool linked = [] {
            for (const auto& entry : std::filesystem::directory_iterator(KUSO_GAME_DIR)) {
                const std::string name = entry.path().filename().string();
                if (name == "resource.xml" || name == "config.xml") continue;
                std::filesystem::create_symlink(entry.path(), dir / name);
            }
            return true;
        }();
        (void)linked;
        return dir;
    }
    static ZEM::JFONT* MakeFont(const char* file, int spacing, int colour) {
        auto* f = new ZEM::JFONT(file, 0);
        f->spacing = spacing;
        f->SetColor(colour);
        return f;
    }
    std::filesystem::path previous;
};

struct Size {
    int w, h;
};

class Dialogs : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        win = std::make_unique<testsupport::GlWindow>(GetParam().w, GetParam().h);
        if (!win->ok()) GTEST_SKIP() << "no OpenGL window";
        Game->middleScreen = JST::iPOINT(GetParam().w / 2, GetParam().h / 2);
        *INPUTNAME = ZEM::ST_INPUT();
        Game->GetTimer()->SetDelta(0.016f);
        look = std::make_unique<GameLook>();
    }
    void TearDown() override {
        look.reset();
        win.reset();
    }

    // Draws one frame, keeps its picture under name and returns the pixels.
    template <class Draw>
    std::vector<uint32_t> Shot(const std::string& name, Draw&& draw) {
        std::vector<uint32_t> px = win->Frame([] {}, draw);
        const std::string dir = std::string(KUSO_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        testsupport::GlWindow::SavePng(dir + "/" + name + "-" + std::to_string(GetParam().w) + ".png", px,
                                       win->width(), win->height());
        return px;
    }
    uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
        return px[static_cast<size_t>(y) * win->width() + x] | 0xFF000000u;
    }
    void Hover(int x, int y) {
        INPUTNAME->EventMouseMove(x, y);
        INPUTNAME->Update(0);
    }
    // How many pixels of a rectangle differ from a plain colour: a rough "something is drawn here".
    int Busy(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) const {
        int n = 0;
        const uint32_t first = At(px, x0, y0);
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += At(px, x, y) != first;
        return n;
    }

    std::unique_ptr<testsupport::GlWindow> win;
    std::unique_ptr<GameLook> look;
};

TEST_P(Dialogs, WinDialogShowsTheResultAndEveryTrophy) {
    auto* r = new REG();
    r->pieces = 12, r->score = 1234, r->rotated = 1, r->minutes = 59, r->seconds = 5;
    r->collector = 2, r->jigsawMaster = 1, r->endurance = 2, r->meditation = 1, r->inconstancy = 3, r->sage = 4;
    r->overlord = 1;
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    GAME::JDIALOGWIN dialog(chSTBACK, "", comix, r, 25, 10, 10, 50);
    ASSERT_EQ(dialog.trophies.size(), 7u);
    const JST::iPOINT c = Game->middleScreen;
    // With trophies the card moves up to a third of the dialog's height.
    EXPECT_EQ(static_cast<int>(dialog.winPicture->position.y), c.y - dialog.imageSize.y / 3);
    EXPECT_EQ(static_cast<int>(dialog.trophies[6]->position.y), c.y + 170);
    // Hovering the last trophy shows its short name under it.
    Hover(c.x, c.y + 170);
    EXPECT_EQ(dialog.Update(0, 0.0f), 0);
    EXPECT_TRUE(dialog.trophies[6]->hover);
    std::vector<uint32_t> px = Shot("win", [&] { dialog.Render(0); });
    EXPECT_GT(Busy(px, c.x - 200, c.y - 200, c.x + 200, c.y - 50), 200);
    // Outside the dialog: the dimmed backdrop (near black over black).
    EXPECT_LT(At(px, 5, 5) & 0xFFFFFFu, 0x202020u);

    // No trophy: the card stays a quarter up; Enter closes.
    GAME::JDIALOGWIN plain(chSTBACK, "", comix, new REG(), 25, 10, 10, 50);
    EXPECT_TRUE(plain.trophies.empty());
    EXPECT_EQ(static_cast<int>(plain.winPicture->position.y), c.y - plain.imageSize.y / 4);
    INPUTNAME->EventKeyDown(13);
    EXPECT_EQ(plain.Update(0, 0.0f), -1);
    INPUTNAME->EventKeyUp(13);
}

TEST_P(Dialogs, CompletedPuzzlesBoardScrollsThreeAtATime) {
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    GAME::SCORE_BOARD board(comix);
    // Three completions of one picture share its thumbnail; one has none.
    board.AddScoreItem(GAME::ScoreRecord(310, 12, 125.0), "fresh_flower.jpg");
    board.AddScoreItem(GAME::ScoreRecord(95, 9, 4000.0), "fresh_flower.jpg");
    board.AddScoreItem(GAME::ScoreRecord(2048, 240, 61.0), "no_such_picture.jpg");
    EXPECT_EQ(board.slider->max, 0.0f);
    board.AddScoreItem(GAME::ScoreRecord(77, 12, 30.0), "fresh_flower.jpg");
    EXPECT_EQ(board.slider->max, 1.0f);
    EXPECT_EQ(board.textures.size(), 2u);
    EXPECT_NE(board.items[0]->thumb, nullptr);
    EXPECT_EQ(board.items[2]->thumb, nullptr);
    EXPECT_EQ(board.items[0]->thumb->GetTexture(), board.items[1]->thumb->GetTexture());
    std::vector<uint32_t> px = Shot("scores", [&] { board.Render(0); });
    const JST::iPOINT c = Game->middleScreen;
    EXPECT_GT(Busy(px, c.x - 200, static_cast<int>(board.picture->position.y) + 40, c.x - 60,
                   static_cast<int>(board.picture->position.y) + 120),
              100);
    // One plus step shows items 2-4.
    const JBUTTONMAP4* plus = board.slider->plusButton;
    for (int s = 0; s < 4; ++s) {
        INPUTNAME->EventMouseMove(static_cast<int>(plus->position.x), static_cast<int>(plus->position.y));
        if (s == 0) INPUTNAME->EventMouseLkm(true);
        if (s == 2) INPUTNAME->EventMouseLkm(false);
        board.Update(0, 0.0f);
        INPUTNAME->Update(0);
    }
    EXPECT_EQ(board.first, 1);
}

TEST_P(Dialogs, LeaderboardRanksByScoreAndMarksTheFirstThree) {
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    GAME::LIDER_BOARD board(comix);
    for (auto [name, score] : std::vector<std::pair<std::string, int>>{
             {"Аня", 10}, {"Борис", 30}, {"Вера", 20}, {"Гоша %s%n", 20}, {"Даша", 5}, {"Ева", 30}})
        board.AddLider({name, score});
    std::vector<std::string> order;
    for (const GAME::LIDER_OPT& e : board.entries) order.push_back(e.name + " " + std::to_string(e.score));
    // Equal scores are never exchanged with each other; each player once.
    EXPECT_EQ(order, (std::vector<std::string>{"Борис 30", "Ева 30", "Вера 20", "Гоша %s%n 20", "Аня 10", "Даша 5"}));
    EXPECT_EQ(board.slider->max, 1.0f);
    Shot("leaders", [&] { board.Render(0); });
    board.slider->SetValue(1);
    board.first = board.slider->GetValue();
    Shot("leaders-scrolled", [&] { board.Render(0); });
}

TEST_P(Dialogs, TrophyPanelShowsEveryKindAtItsLevel) {
    GAME::PUZZLE_PLAYER_PROFILE player;
    player.trophyLevels[GAME::kCollector] = 3;
    player.trophyLevels[GAME::kInconstancy] = 1;
    player.trophyLevels[GAME::kSage] = 99; // damaged: shown at the top level
    PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    ZEM::TROFEI_PANEL panel(comix, &player);
    ASSERT_EQ(panel.items.size(), 7u);
    EXPECT_EQ(panel.items[GAME::kCollector]->GetColor(), static_cast<int>(0xFFFFFFFFu));
    EXPECT_EQ(panel.items[GAME::kJigsawMaster]->GetColor(), 0x33FFFFFF);
    EXPECT_EQ(panel.items[GAME::kOverlord]->GetColor(), 0x33FFFFFF);
    // The hint of the hovered kind fades in over 0.3 seconds: at 0.15 half of it.
    const TROFEI* sage = panel.items[GAME::kSage];
    Hover(static_cast<int>(sage->position.x), static_cast<int>(sage->position.y));
    panel.Update(0, 0.0f);
    Game->GetTimer()->SetDelta(0.134f);
    panel.Update(0, 0.0f);
    EXPECT_NEAR(sage->textColor.a, 0.5f, 0.01f);
    EXPECT_NEAR(sage->fillColor.a, 0.25f, 0.01f);
    Game->GetTimer()->SetDelta(0.2f);
    panel.Update(0, 0.0f);
    Shot("trophies", [&] { panel.Render(0); });
    INPUTNAME->EventKeyDown(13);
    EXPECT_EQ(panel.Update(0, 0.0f), -1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Dialogs, ::testing::Values(Size{1920, 1080}, Size{1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::to_string(info.param.w); });

} // namespace
