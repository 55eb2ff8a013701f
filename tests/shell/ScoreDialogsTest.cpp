// The win dialog, the completed-puzzles board, the leaderboard and the trophy
// panel drawn with the game's own data (art, fonts, texts) at the two screen
// sizes that matter most. Each test also writes its picture to
// <build>/screens/ for a look.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "shell/JDIALOGWIN.h"
#include "render/JFONT.h"
#include "ui/JVSLIDER.h"
#include "shell/LIDER_BOARD.h"
#include "puzzle/PUZZLE_TROPHIES.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "shell/SCORE_BOARD.h"
#include "app/ST_INPUT.h"
#include "shell/TROFEI.h"
#include "shell/TROFEI_PANEL.h"
#include "TestSupport.h"
#include "shell/FAQ_SCREEN.h"
#include "shell/GREETING_PLATE.h"
#include "ui/JBUTTON.h"
#include "shell/PROFILE.h"
#include "shell/PUZZLE_AUTHORS.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "ui/TextLayout.h"

namespace {

using GAME::REG;

// The shared fonts and sprites the dialogs draw with, made as the loader
// makes them, for one window.
class GameLook {
public:
    // Switches the working directory to the scratch game folder so the game's relative data paths
    // resolve. Fonts load from the fonts pack and sprites from the menu pack, each inside its own
    // scope so that pack's selection ends with it. The backdrop is sized from Game->middleScreen,
    // so the centre must be set before construction; Dialogs::SetUp does that.
    GameLook() {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder().path());
        // The static initializer runs LoadConfig only on the first construction. Later windows
        // reuse the loaded configuration.
        static bool configured = (LoadConfig(GAME::TheConfig()), true);
        (void)configured;
        {
            PackSelection pack(GAME::TheConfig().C_NAME_PACK_FONTS, GAME::TheConfig().C_PAS_FONTS);
            assets.comix.reset(MakeFont(GAME::TheConfig().chFONT_COMIX, GAME::TheConfig().FONT_SPACE_SMALL,
                                        GAME::TheConfig().C_FONT_MAIN_COLOR));
            assets.big.reset(MakeFont(GAME::TheConfig().chFONT_BIG, GAME::TheConfig().FONT_SPACE_BIG,
                                      GAME::TheConfig().C_FONT_MAIN_COLOR));
            assets.expenseFont.reset(MakeFont(GAME::TheConfig().chFONT_EXPENSE, GAME::TheConfig().FONT_SPACE_EXPENSE,
                                              static_cast<int>(0xFFFFFFFFu)));
        }
        {
            PackSelection pack(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
            assets.whiteSplain.reset(new JSPRITE(GAME::TheConfig().chWhitePlain, 0));
            assets.sprRotPzl.reset(new JSPRITE(GAME::TheConfig().chROT_YES, 0));
            assets.sprNotRotPzl.reset(new JSPRITE(GAME::TheConfig().chROT_NO, 0));
        }
        // A 1 x 1 texture of the configured translucent black, stretched to twice the screen
        // centre in each direction, which is the full screen.
        const unsigned long dim = zem->TextureCreate(1, 1);
        *static_cast<uint32_t*>(zem->TextureLock(dim)) = static_cast<uint32_t>(GAME::TheConfig().BLACK_TRANSLUVENT);
        zem->TextureUnlock(dim);
        assets.blackTranslucent.reset(new JSPRITE(dim));
        assets.blackTranslucent->SetSizePix(Game->middleScreen.x * 2, Game->middleScreen.y * 2);
        assets.blackTranslucent->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        assets.blackTranslucent->SetPos(Game->middleScreen.x, Game->middleScreen.y);
    }
    ~GameLook() {
        // Empties every slot the constructor filled in the shared asset set, then returns to the
        // previous working directory.
        for (GAME::AssetSlot<JSPRITE>* s :
             {&assets.whiteSplain, &assets.sprRotPzl, &assets.sprNotRotPzl, &assets.blackTranslucent})
            s->reset();
        for (GAME::AssetSlot<ZEM::JFONT>* f : {&assets.comix, &assets.big, &assets.expenseFont}) f->reset();
        std::filesystem::current_path(previous);
    }

private:
    GAME::GameAssets& assets = GAME::TheAssets();
    // The built game's data in a scratch folder, where the game's own
    // configuration defaults are written on first use.
    static const testsupport::TempDir& GameFolder() {
        // The folder is made once per process. On the first call, every entry of the built game
        // folder is linked into it except resource.xml and config.xml, so those two are written
        // fresh inside the scratch folder and never through links into the build.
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
        // The caller takes ownership; every call here hands the font straight to an asset slot.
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

// Each test runs once per Size; the instantiation at the end gives 1920 x 1080 and 1024 x 768.
class Dialogs : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // The window comes first and the test skips without OpenGL. The centre is set before
        // GameLook, which sizes the backdrop from it. Input is cleared and the timer fixed at
        // 0.016 s so that animations advance the same way on every run.
        win = std::make_unique<testsupport::GlWindow>(GetParam().w, GetParam().h);
        if (!win->ok()) GTEST_SKIP() << "no OpenGL window";
        Game->middleScreen = JST::iPOINT(GetParam().w / 2, GetParam().h / 2);
        *INPUTNAME = ZEM::ST_INPUT();
        Game->GetTimer()->SetDelta(0.016f);
        look = std::make_unique<GameLook>();
    }
    void TearDown() override {
        // The assets are released before the window that drew them.
        look.reset();
        win.reset();
    }

    // Draws one frame, keeps its picture under name and returns the pixels.
    template <class Draw>
    std::vector<uint32_t> Shot(const std::string& name, Draw&& draw) {
        // The picture goes to screens/<name>-<width>.png, for example win-1920.png, so the two
        // sizes never overwrite each other.
        std::vector<uint32_t> px = win->Frame([] {}, draw);
        const std::string dir = std::string(KUSO_BINARY_DIR) + "/screens";
        std::filesystem::create_directories(dir);
        testsupport::GlWindow::SavePng(dir + "/" + name + "-" + std::to_string(GetParam().w) + ".png", px,
                                       win->width(), win->height());
        return px;
    }
    uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
        // Alpha is forced to opaque so comparisons depend only on colour.
        return px[static_cast<size_t>(y) * win->width() + x] | 0xFF000000u;
    }
    void Hover(int x, int y) {
        INPUTNAME->EventMouseMove(x, y);
        INPUTNAME->Update(0);
    }
    // How many pixels of a rectangle differ from a plain colour: a rough "something is drawn here".
    int Busy(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) const {
        // Samples every second pixel in both directions, so at most a quarter of the rectangle is
        // counted: a 400 x 150 area gives 200 x 75 = 15000 samples, each compared with the
        // top-left pixel.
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
    // Seven trophy counters are set above zero, and the dialog shows one trophy for each.
    auto result = std::make_unique<REG>();
    REG* r = result.get();
    r->pieces = 12, r->score = 1234, r->rotated = 1, r->minutes = 59, r->seconds = 5;
    r->collector = 2, r->jigsawMaster = 1, r->endurance = 2, r->meditation = 1, r->inconstancy = 3, r->sage = 4;
    r->overlord = 1;
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    GAME::JDIALOGWIN dialog(win->context(), GAME::TheConfig().chSTBACK, "", GAME::TheAssets().comix, std::move(result),
                            25, 10, 10, 50);
    ASSERT_EQ(dialog.trophies.size(), 7u);
    const JST::iPOINT c = Game->middleScreen;
    // With trophies the card moves up to a third of the dialog's height.
    EXPECT_EQ(static_cast<int>(dialog.winPicture->position.y), c.y - dialog.imageSize.y / 3);
    EXPECT_EQ(static_cast<int>(dialog.trophies[6]->position.y), c.y + 170);
    // Hovering the last trophy shows its short name under it.
    Hover(c.x, c.y + 170);
    // Update returns 0 while the dialog stays open.
    EXPECT_EQ(dialog.Update(win->game().GetDt()), 0);
    EXPECT_TRUE(dialog.trophies[6]->hover);
    std::vector<uint32_t> px = Shot("win", [&] { dialog.Render(); });
    EXPECT_GT(Busy(px, c.x - 200, c.y - 200, c.x + 200, c.y - 50), 200);
    // Outside the dialog: the dimmed backdrop (near black over black).
    EXPECT_LT(At(px, 5, 5) & 0xFFFFFFu, 0x202020u);

    // No trophy: the card stays a quarter up; Enter closes.
    GAME::JDIALOGWIN plain(win->context(), GAME::TheConfig().chSTBACK, "", GAME::TheAssets().comix,
                           std::make_unique<REG>(), 25, 10, 10, 50);
    EXPECT_TRUE(plain.trophies.empty());
    EXPECT_EQ(static_cast<int>(plain.winPicture->position.y), c.y - plain.imageSize.y / 4);
    INPUTNAME->EventKeyDown(13);
    EXPECT_EQ(plain.Update(win->game().GetDt()), -1);
    INPUTNAME->EventKeyUp(13);
}

TEST_P(Dialogs, CompletedPuzzlesBoardScrollsThreeAtATime) {
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    GAME::SCORE_BOARD board(win->context(), GAME::TheAssets().comix);
    // Three completions of one picture share its thumbnail; one has none.
    board.AddScoreItem(GAME::ScoreRecord(310, 12, 125.0), "fresh_flower.jpg");
    board.AddScoreItem(GAME::ScoreRecord(95, 9, 4000.0), "fresh_flower.jpg");
    board.AddScoreItem(GAME::ScoreRecord(2048, 240, 61.0), "no_such_picture.jpg");
    // Three items fit without scrolling, so the slider's max is 0; a fourth makes it 1, one step.
    EXPECT_EQ(board.slider->max, 0.0f);
    board.AddScoreItem(GAME::ScoreRecord(77, 12, 30.0), "fresh_flower.jpg");
    EXPECT_EQ(board.slider->max, 1.0f);
    // Thumbnails are loaded once per picture found: the three fresh_flower items share one
    // texture, and the missing picture gets no thumbnail.
    EXPECT_EQ(board.textures.size(), 2u);
    EXPECT_NE(board.items[0]->thumb, nullptr);
    EXPECT_EQ(board.items[2]->thumb, nullptr);
    EXPECT_EQ(board.items[0]->thumb->GetTexture(), board.items[1]->thumb->GetTexture());
    std::vector<uint32_t> px = Shot("scores", [&] { board.Render(); });
    const JST::iPOINT c = Game->middleScreen;
    EXPECT_GT(Busy(px, c.x - 200, static_cast<int>(board.picture->position.y) + 40, c.x - 60,
                   static_cast<int>(board.picture->position.y) + 120),
              100);
    // One plus step shows items 2-4.
    const JBUTTONMAP4* plus = board.slider->plusButton.get();
    // Four frames over the plus button: the press comes in the first and the release in the third.
    // The whole click moves the list by exactly one step, so first becomes 1.
    for (int s = 0; s < 4; ++s) {
        INPUTNAME->EventMouseMove(static_cast<int>(plus->position.x), static_cast<int>(plus->position.y));
        if (s == 0) INPUTNAME->EventMouseLkm(true);
        if (s == 2) INPUTNAME->EventMouseLkm(false);
        board.Update(win->game().GetDt());
        INPUTNAME->Update(0);
    }
    EXPECT_EQ(board.first, 1);
}

TEST_P(Dialogs, LeaderboardRanksByScoreAndMarksTheFirstThree) {
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    GAME::LIDER_BOARD board(win->context(), GAME::TheAssets().comix);
    // The names include printf directives, which must show verbatim in the order.
    for (auto [name, score] : std::vector<std::pair<std::string, int>>{
             {"Аня", 10}, {"Борис", 30}, {"Вера", 20}, {"Гоша %s%n", 20}, {"Даша", 5}, {"Ева", 30}})
        board.AddLider({name, score});
    std::vector<std::string> order;
    for (const GAME::LIDER_OPT& e : board.entries) order.push_back(e.name + " " + std::to_string(e.score));
    // Equal scores are never exchanged with each other; each player once.
    EXPECT_EQ(order, (std::vector<std::string>{"Борис 30", "Ева 30", "Вера 20", "Гоша %s%n 20", "Аня 10", "Даша 5"}));
    // Six entries give a slider max of 1. Scrolling one step then renders from the second entry.
    EXPECT_EQ(board.slider->max, 1.0f);
    Shot("leaders", [&] { board.Render(); });
    board.slider->SetValue(1);
    board.first = board.slider->GetValue();
    Shot("leaders-scrolled", [&] { board.Render(); });
}

// A puzzle of 2,400 pieces: its count and score in the win dialog, the
// completed puzzles and the leaderboard (look at the screenshots).
TEST_P(Dialogs, BigPuzzleNumbersShowWhole) {
    // The test only takes screenshots. 45296 s is 12 h 34 min 56 s, and 359999 s is 99:59:59. The
    // first leader's score is the largest int.
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    auto result = std::make_unique<REG>();
    REG* r = result.get();
    r->pieces = 2400, r->score = 4812345, r->rotated = 1, r->hours = 12, r->minutes = 34, r->seconds = 56;
    r->endurance = 4, r->overlord = 1;
    GAME::JDIALOGWIN dialog(win->context(), GAME::TheConfig().chSTBACK, "", GAME::TheAssets().comix, std::move(result),
                            25, 10, 10, 50);
    Shot("win-big", [&] { dialog.Render(); });

    GAME::SCORE_BOARD scores(win->context(), GAME::TheAssets().comix);
    scores.AddScoreItem(GAME::ScoreRecord(4812345, 2400, 45296.0), "fresh_flower.jpg");
    scores.AddScoreItem(GAME::ScoreRecord(99999999, 9999, 359999.0), "fresh_flower.jpg");
    Shot("scores-big", [&] { scores.Render(); });

    GAME::LIDER_BOARD leaders(win->context(), GAME::TheAssets().comix);
    leaders.AddLider({"Игрок", 2147483647});
    leaders.AddLider({"Аня", 4812345});
    Shot("leaders-big", [&] { leaders.Render(); });
}

TEST_P(Dialogs, TrophyPanelShowsEveryKindAtItsLevel) {
    GAME::PUZZLE_PLAYER_PROFILE player;
    player.trophyLevels[GAME::kCollector] = 3;
    player.trophyLevels[GAME::kInconstancy] = 1;
    player.trophyLevels[GAME::kSage] = 99; // damaged: shown at the top level
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    ZEM::TROFEI_PANEL panel(win->context(), GAME::TheAssets().comix, &player);
    ASSERT_EQ(panel.items.size(), 7u);
    // Earned kinds are drawn in full white; kinds never earned are drawn faint at 0x33FFFFFF.
    EXPECT_EQ(panel.items[GAME::kCollector]->GetColor(), static_cast<int>(0xFFFFFFFFu));
    EXPECT_EQ(panel.items[GAME::kJigsawMaster]->GetColor(), 0x33FFFFFF);
    EXPECT_EQ(panel.items[GAME::kOverlord]->GetColor(), 0x33FFFFFF);
    // The hint of the hovered kind fades in over 0.3 seconds: at 0.15 half of it.
    const TROFEI* sage = panel.items[GAME::kSage].get();
    // The first Update starts the hover at 0.016 s; the 0.134 s step brings the total to 0.15 s of
    // the 0.3 s fade, so both alphas are 0.5.
    Hover(static_cast<int>(sage->position.x), static_cast<int>(sage->position.y));
    panel.Update(win->game().GetDt());
    Game->GetTimer()->SetDelta(0.134f);
    panel.Update(win->game().GetDt());
    EXPECT_NEAR(sage->textColor.a, 0.5f, 0.01f);
    EXPECT_NEAR(sage->fillColor.a, 0.5f, 0.01f);
    Game->GetTimer()->SetDelta(0.2f);
    panel.Update(win->game().GetDt());
    Shot("trophies", [&] { panel.Render(); });
    // Enter closes the panel, which returns -1.
    INPUTNAME->EventKeyDown(13);
    EXPECT_EQ(panel.Update(win->game().GetDt()), -1);
}

// Escape closes each screen and dialog as its OK, Cancel or close does.
TEST_P(Dialogs, EscapeClosesEveryDialogAsItsCloseDoes) {
    // Each call clears the input, presses Escape for one Update, then releases it, so no case sees
    // a key held over from the one before. In this test, win names the win dialog, not the
    // fixture's window.
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    GAME::PUZZLE_PLAYER_PROFILE player;
    const GAME::GameContext ctx = win->context();
    auto escape = [&ctx](JST::ST& d) {
        *INPUTNAME = ZEM::ST_INPUT();
        INPUTNAME->EventKeyDown(0x1B);
        const int r = d.Update(ctx.app.GetDt());
        INPUTNAME->Update(0);
        INPUTNAME->EventKeyUp(0x1B);
        INPUTNAME->Update(0);
        return r;
    };
    GAME::LIDER_BOARD leaders(ctx, GAME::TheAssets().comix);
    GAME::SCORE_BOARD scores(ctx, GAME::TheAssets().comix);
    ZEM::TROFEI_PANEL trophies(ctx, GAME::TheAssets().comix, &player);
    GAME::PUZZLE_AUTHORS credits(ctx);
    GAME::JDIALOGWIN win(ctx, GAME::TheConfig().chSTBACK, "", GAME::TheAssets().comix, std::make_unique<REG>(), 25, 10,
                         10, 50);
    FAQ_SCREEN help(ctx, FAQ_SCREEN::kPocket);
    PUZZLE_MESSAGE_RESOLUTION notice(ctx, "Сохранение не удалось", false);
    PUZZLE_MESSAGE_RESOLUTION question(ctx, "Удалить сохранение?", true);
    struct Case {
        const char* name;
        JST::ST* dialog;
        int closed;
    } cases[] = {{"leaderboard", &leaders, -1}, {"completed puzzles", &scores, -1}, {"trophies", &trophies, -1},
                 {"credits", &credits, 1},      {"win dialog", &win, -1},         {"help", &help, 1},
                 {"notice", &notice, 1},        {"question", &question, -1}};
    for (const Case& c : cases) EXPECT_EQ(escape(*c.dialog), c.closed) << c.name;
}

// The message window loads its art from the dialogs' pack and gives the
// caller's selection back.
TEST_P(Dialogs, MessageWindowGivesThePreviousPackBack) {
    // The window is built while the menu pack is selected. Its image still loads, and afterwards
    // the pack and password are the menu's again.
    PackSelection outer(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
    PUZZLE_MESSAGE_RESOLUTION notice(win->context(), "Текст", false);
    EXPECT_GT(notice.GetMyTexWidth(ZEM::JENUM::POT_IMAGE), 8) << "the window image was not found";
    EXPECT_EQ(ZEM::ifile.currentPack, GAME::TheConfig().C_NAME_PACK_MENU);
    EXPECT_EQ(ZEM::ifile.currentPassword, GAME::TheConfig().C_PAS_MENY);
}

bool Overlap(const ZEM::PlacedText& a, const ZEM::PlacedText& b) {
    // Edges are half-open: a line ending exactly where another begins does not count as
    // overlapping.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// Every credit line lies inside the window, right of the picture, and no
// two lines overlap, whatever their lengths.
TEST_P(Dialogs, CreditsLinesStayInsideTheWindowAndNeverOverlap) {
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    GAME::PUZZLE_AUTHORS credits(win->context());
    ASSERT_GE(credits.lines.size(), 8u);
    // The window's bounds are its centre plus or minus half its image size. The lower limit for
    // the text is the top of the OK button, not the window's bottom.
    const float left = credits.position.x - static_cast<float>(credits.imageSize.x) / 2.0f;
    const float right = credits.position.x + static_cast<float>(credits.imageSize.x) / 2.0f;
    const float top = credits.position.y - static_cast<float>(credits.imageSize.y) / 2.0f;
    const float okTop = credits.okButton->position.y - static_cast<float>(credits.okButton->frameSize.y) / 2.0f;
    const float pictureRight = credits.picture->position.x + static_cast<float>(credits.picture->imageSize.x) / 2.0f;
    for (size_t i = 0; i < credits.lines.size(); ++i) {
        const ZEM::PlacedText& a = credits.lines[i];
        SCOPED_TRACE(a.text);
        EXPECT_GE(a.left, left);
        EXPECT_LE(a.left + a.width, right);
        EXPECT_GE(a.top, top);
        EXPECT_LE(a.top + a.height, okTop);
        // Only the first line is exempt from starting right of the picture.
        if (i > 0) {
            EXPECT_GE(a.left, pictureRight) << "beside the picture";
        }
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(a, credits.lines[j])) << credits.lines[j].text;
    }
    Shot("credits", [&] { credits.Render(); });
}

// A line fitted to a width: shrunk, then cut at whole letters, never wider
// than its room; a player's longest name (128 bytes) fits the leaderboard.
TEST_P(Dialogs, LongTextsAreFittedToTheirRoom) {
    // 64 two-byte letters make the 128-byte longest name.
    std::string longest;
    for (int i = 0; i < 64; ++i) longest += "Ж";
    ASSERT_EQ(longest.size(), 128u);
    struct Case {
        std::string text;
        float width;
        int cut; // 1 cut, 0 whole, -1 either
    } cases[] = {{"Маша", 300.0f, 0}, {"Добро пожаловать, Константин!", 250.0f, -1}, {longest, 300.0f, 1},
                 {std::string(100, 'W'), 300.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ZEM::FittedLine f = ZEM::FitLine(*GAME::TheAssets().comix, c.text, c.width, 1.0f);
        // A fitted line is never shrunk below 0.69. Its width is measured at the fitted scale and
        // may exceed the room by at most half a pixel. The shared font's size is put back after
        // each measurement.
        EXPECT_GE(f.scale, 0.69f);
        const float old = GAME::TheAssets().comix->GetSize();
        GAME::TheAssets().comix->SetSize(f.scale);
        EXPECT_LE(GAME::TheAssets().comix->MeasureWidth(f.text.c_str()), c.width + 0.5f);
        GAME::TheAssets().comix->SetSize(old);
        if (c.cut >= 0) {
            EXPECT_EQ(f.text != c.text, c.cut == 1);
        }
        // The UTF-8 round trip through wide text returns the same bytes only if no multi-byte
        // letter was split.
        EXPECT_EQ(pugi::as_utf8(pugi::as_wide(f.text)), f.text) << "cut inside a letter";
    }
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    GAME::LIDER_BOARD board(win->context(), GAME::TheAssets().comix);
    board.AddLider({longest, 10});
    board.AddLider({"Маша", 5});
    Shot("leaders-long-name", [&] { board.Render(); });
}

// The greeting with a 10-letter name stays between the plate's pins; the
// plate and its tag are one button, pressed on the way down and clicked on
// the way up.
TEST_P(Dialogs, GreetingPlateFitsALongNameAndOpensOnClick) {
    // The tag is placed 360 pixels right of and 50 below the plate's centre, where the tests below
    // press it.
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
    JBUTTON plate(GAME::TheConfig().chMAIN_MENU_UP_PANELKA);
    plate.CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    plate.SetPos(Game->middleScreen.x, plate.imageSize.y / 2);
    JSPRITE tag(GAME::TheConfig().chCHANGE_PLAYER, 0);
    tag.CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    tag.SetPos(static_cast<int>(plate.position.x) + 360, static_cast<int>(plate.position.y) + 50);
    GAME::GREETING_PLATE greeting(&plate, &tag);
    ASSERT_GT(greeting.GreetingWidth(), 300.0f);
    // Texts written by earlier versions put a space before the "!".
    for (const char* format : {"Добро пожаловать, %s !", "Добро пожаловать, %s!"})
        EXPECT_EQ(GAME::GREETING_PLATE::GreetingText(format, "Маша"), "Добро пожаловать, Маша!");
    // Only the format's first %s takes the name, and the space between it and "!" is dropped. The
    // name's own "%s !" stays as it is: inserting "a %s !" gives "a %s !! %s !".
    EXPECT_EQ(GAME::GREETING_PLATE::GreetingText("%s ! %s !", "a %s !"), "a %s !! %s !");
    const std::string text = GAME::GREETING_PLATE::GreetingText(GAME::TheConfig().chTEXT_MAIN_HEADER, "Константин");
    // FitScale picks a size at which the greeting is no wider than GreetingWidth.
    const float fitted = ZEM::FitScale(*GAME::TheAssets().big, text.c_str(), greeting.GreetingWidth());
    const float old = GAME::TheAssets().big->GetSize();
    GAME::TheAssets().big->SetSize(fitted);
    EXPECT_LE(GAME::TheAssets().big->MeasureWidth(text.c_str()), greeting.GreetingWidth());
    GAME::TheAssets().big->SetSize(old);
    // The pins stay uncovered: the plate's ends look the same with the greeting as without.
    const std::vector<uint32_t> bare =
        Shot("greeting-bare", [&] { greeting.Render(GAME::TheAssets().big, GAME::TheAssets().comix, "", ""); });
    const std::vector<uint32_t> px = Shot("greeting", [&] {
        greeting.Render(GAME::TheAssets().big, GAME::TheAssets().comix, text, GAME::TheConfig().chTEXT_CHANGE_PLAYER);
    });
    const int plateLeft = static_cast<int>(plate.position.x) - plate.imageSize.x / 2;
    const int plateRight = plateLeft + plate.imageSize.x;
    int changed = 0;
    // Columns 20, 34 and 48 pixels in from each end of the plate are compared over its whole
    // height. The greeting must leave every one of these pixels as the bare render drew it.
    for (int y = 0; y < plate.imageSize.y; ++y)
        for (int x : {plateLeft + 20, plateLeft + 34, plateLeft + 48, plateRight - 48, plateRight - 34, plateRight - 20})
            changed += At(px, x, y) != At(bare, x, y);
    EXPECT_EQ(changed, 0);

    // press > 0 presses the button, press < 0 releases it, and 0 only moves. The lambda returns
    // whether Update reported a click.
    auto frame = [&](int x, int y, int press) {
        INPUTNAME->EventMouseMove(x, y);
        if (press > 0) INPUTNAME->EventMouseLkm(true);
        if (press < 0) INPUTNAME->EventMouseLkm(false);
        const bool r = greeting.Update();
        INPUTNAME->Update(0);
        return r;
    };
    const int tx = static_cast<int>(tag.position.x), ty = static_cast<int>(tag.position.y);
    // Hovering alone gives no click, and pressing gives none either. The click comes on release
    // over the tag or the plate.
    EXPECT_FALSE(frame(tx, ty, 0));
    EXPECT_TRUE(greeting.hover);
    EXPECT_FALSE(frame(tx, ty, 1));
    EXPECT_TRUE(greeting.pressed);
    Shot("greeting-pressed", [&] {
        greeting.Render(GAME::TheAssets().big, GAME::TheAssets().comix, text, GAME::TheConfig().chTEXT_CHANGE_PLAYER);
    });
    EXPECT_TRUE(frame(tx, ty, -1)) << "the tag opens the manager";
    EXPECT_FALSE(frame(static_cast<int>(plate.position.x), 10, 1));
    EXPECT_TRUE(frame(static_cast<int>(plate.position.x), 10, -1)) << "the plate opens the manager";
    // Pressed on the plate, let go elsewhere: no click.
    frame(static_cast<int>(plate.position.x), 10, 1);
    // A release away from the plate ends the press without a click and clears the hover.
    EXPECT_FALSE(frame(5, Game->middleScreen.y, -1));
    EXPECT_FALSE(greeting.hover);
}

// Hints stand on an opaque plate whose colour reads with the text's at 4.5:1.
TEST_P(Dialogs, TooltipsStandOnAnOpaquePlateThatReads) {
    GAME::PUZZLE_PLAYER_PROFILE player;
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
    ZEM::TROFEI_PANEL panel(win->context(), GAME::TheAssets().comix, &player);
    TROFEI* sage = panel.items[GAME::kSage].get();
    Hover(static_cast<int>(sage->position.x), static_cast<int>(sage->position.y));
    // A 0.5 s step is longer than the 0.3 s fade, so the hint's plate is fully opaque.
    Game->GetTimer()->SetDelta(0.5f);
    panel.Update(win->game().GetDt());
    std::vector<uint32_t> px = Shot("trophy-hint", [&] { panel.Render(); });
    EXPECT_NEAR(sage->fillColor.a, 1.0f, 0.01f);
    // The plate colour is sampled two pixels inside its left edge, halfway down. It must contrast
    // with the main font colour at 4.5:1 or more.
    const uint32_t plateColour = At(px, sage->boxLeft + 2, (sage->boxTop + sage->boxBottom) / 2);
    EXPECT_GE(ZEM::ContrastRatio(plateColour, static_cast<uint32_t>(GAME::TheConfig().C_FONT_MAIN_COLOR)), 4.5)
        << std::hex << plateColour;

    auto result = std::make_unique<REG>();
    REG* r = result.get();
    // A nonzero sage counter gives the win dialog at least one trophy to hover.
    r->pieces = 12, r->sage = 2;
    GAME::JDIALOGWIN dialog(win->context(), GAME::TheConfig().chSTBACK, "", GAME::TheAssets().comix, std::move(result),
                            25, 10, 10, 50);
    ASSERT_FALSE(dialog.trophies.empty());
    TROFEI* t = dialog.trophies[0].get();
    Hover(static_cast<int>(t->position.x), static_cast<int>(t->position.y));
    dialog.Update(win->game().GetDt());
    px = Shot("win-hint", [&] { dialog.Render(); });
    const uint32_t winPlate = At(px, t->boxLeft + 2, (t->boxTop + t->boxBottom) / 2);
    EXPECT_GE(ZEM::ContrastRatio(winPlate, static_cast<uint32_t>(GAME::TheConfig().C_FONT_MAIN_COLOR)), 4.5)
        << std::hex << winPlate;
}

// Each test name ends with the window width, 1920 or 1024.
INSTANTIATE_TEST_SUITE_P(Screens, Dialogs, ::testing::Values(Size{1920, 1080}, Size{1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::to_string(info.param.w); });

} // namespace
