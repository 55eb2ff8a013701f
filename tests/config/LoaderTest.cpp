// The start-up loader on its own thread while the test plays the main loop's
// part, and the loading screen's logo phase.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "config/Config.h"
#include "ConfigTestSupport.h"
#include "config/EDITION_CONF.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "ui/JMOUSEB.h"
#include "render/JSPRITE.h"
#include "config/LOADING_SCREEN.h"
#include "config/Loader.h"
#include "config/Resources.h"
#include "shell/PUZZLE.h"
#include "PackWriter.h"
#include "platform/ST_A.h"
#include "app/Log.h"

namespace {

// Writes a WAV header and all-zero sample bytes for 16-bit stereo PCM at 22050 Hz, which is 4
// bytes a frame. For 1.0 s that is 22050 frames, so 88200 data bytes and a RIFF size of 36 + 88200
// = 88236. The frame count is cut down to a whole number before the multiply by 4.
std::string SilentWav(double seconds) {
    uint32_t data = static_cast<uint32_t>(22050 * seconds) * 4;
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(22050), u32(22050 * 4), u16(4), u16(16);
    w += "data";
    u32(data);
    w.append(data, '\0');
    return w;
}

// RecordProgress takes no context, so the values it is handed collect in this file-level list.
// RunLoader and the last test clear it before each run, and TearDown unhooks the callback so no
// later test adds to it.
std::vector<int> progressSeen;
void RecordProgress(int p) { progressSeen.push_back(p); }

// The main screen the loader made goes again, so the next test starts clean
// (the fixture's assets go with the fixture).
void FreeMainScreen() {
    // The loader leaves its main screen in the global puzzle and starts the music looping. Freeing
    // the screen and halting every channel keeps both from leaking into the next test.
    delete puzzle;
    puzzle = nullptr;
    Mix_HaltChannel(-1);
}

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test here draws with GL. Point (400, 300) is the centre of the 800x600 window, and
        // the logo tests read their centre pixel from that spot.
        ASSERT_TRUE(win.ok());
        win.game().middleScreen = JST::iPOINT(400, 300);
        gEdition = EDITION_CONF();
        // Hides what loading the config prints. The flush before GetCapturedStdout makes sure
        // anything still buffered lands in the capture and not in the test output.
        testing::internal::CaptureStdout();
        LoadConfig(GAME::TheConfig());
        std::fflush(stdout);
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        FreeMainScreen();
        GAME::LOADING_SCREEN::onProgress = nullptr;
    }

    // Runs the loader to its end while this thread draws loading frames.
    std::string RunLoader() {
        // The loop below ends only once the loader side sets loading to 0, and until then this
        // thread draws frames with Loading(1). Debug logging is turned on so that the step lines
        // such as @loader-start reach the captured log the test checks.
        progressSeen.clear();
        GAME::LOADING_SCREEN::onProgress = RecordProgress;
        win.game().loading = 2;
        ZEM::ScopedLogLevel steps(ZEM::LogLevel::Debug);
        testing::internal::CaptureStdout();
        std::thread loader(Initgoizflhgz, &ctx);
        while (win.game().loading != 0) win.game().Loading(1);
        loader.join();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    // The main screen makes the player's folders: in a sandbox.
    testsupport::TempHome home;
    // The order of declaration matters: ctx holds win.game() and assets, so both must be built
    // before it and destroyed after it.
    configtest::ScratchGameDir dir;
    testsupport::GlWindow win{800, 600};
    GAME::GameAssets assets;
    GAME::GameContext ctx{win.game(), GAME::TheConfig(), assets};
};

} // namespace

TEST_F(Loader, BuildsEverythingInOrderAndHandsOver) {
    // The pack has only two entries and its password is bells.mid. Every other sound the loader
    // asks for is missing from it.
    mkdir((dir / "DATA").c_str(), 0755);
    std::string wav = SilentWav(1.0);
    ASSERT_EQ(tools::WritePack(dir / "DATA/music", "bells.mid", {{"game_01.ogg", wav}, {"button_press.ogg", wav}}),
              "");
    std::string log = RunLoader();

    // The loader must report its progress in exactly these steps, ending at 100.
    EXPECT_EQ(progressSeen, (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 93, 99, 100}));
    EXPECT_EQ(win.game().loading, 0);
    EXPECT_EQ(win.game().GetLoadingScreen(), nullptr);
    for (void* p : {static_cast<void*>(assets.loadingFont), static_cast<void*>(assets.comix),
                    static_cast<void*>(assets.big), static_cast<void*>(assets.expenseFont),
                    static_cast<void*>(assets.shadowSplain), static_cast<void*>(assets.whiteSplain),
                    static_cast<void*>(assets.sprRotPzl), static_cast<void*>(assets.sprNotRotPzl),
                    static_cast<void*>(assets.sprInfoBack), static_cast<void*>(assets.blackTranslucent),
                    static_cast<void*>(assets.Mouse), static_cast<void*>(puzzle)})
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(assets.Mouse->hotSpot, JST::iPOINT(0, 0));
    EXPECT_FLOAT_EQ(assets.whiteSplain->size.x, 1.1f);
    EXPECT_EQ(static_cast<uint32_t>(assets.sprInfoBack->GetColor()), 0x88000000u);
    EXPECT_EQ(static_cast<uint32_t>(assets.comix->GetColor()),
              static_cast<uint32_t>(GAME::TheConfig().C_FONT_MAIN_COLOR));
    EXPECT_EQ(assets.expenseFont->spacing, GAME::TheConfig().FONT_SPACE_EXPENSE);

    // Music 1 loaded and started on repeat, silently until the main screen
    // applied the new player's music volume.
    ASSERT_TRUE(assets.eBack1->IsLoaded());
    // A loop count of -1 means the music repeats without end, the same value setRepeat(true) gives
    // in SoundTest.
    EXPECT_EQ(assets.eBack1->GetLoops(), -1);
    EXPECT_GT(assets.eBack1->GetVolume(), 0);
    EXPECT_EQ(Mix_Playing(assets.eBack1->GetChannel()), 1);
    EXPECT_TRUE(assets.eButton->IsLoaded());
    // The rest are missing from the pack: said once each, silent stand-ins kept.
    EXPECT_FALSE(assets.eToolOff->IsLoaded());
    EXPECT_EQ(assets.eToolOff.get(), ZEM::ST_A::Silent());
    // A sound that did load prints no line, while each missing one prints a line ending in a
    // newline.
    EXPECT_EQ(log.find("DATA/music/game_01.ogg not load"), std::string::npos);
    EXPECT_EQ(log.find("DATA/music/button_press.ogg not load"), std::string::npos);
    for (const char* missing : {"DATA/music/game_02.ogg not load\n", "DATA/music/close_pocket.ogg not load\n",
                                "DATA/music/tools_off.ogg not load\n", "DATA/music/puzzle_selection.ogg not load\n"})
        EXPECT_NE(log.find(missing), std::string::npos) << missing;

    // The log lines of the steps, in order.
    size_t at = 0;
    for (const char* line :
         {"@loader-start\n", "Making the loading screen\n", "Loading screen: start\n", "@loading-screen\n",
          "Making the shared sprites\n", "Making the no-turn mark\n", "@sounds-loading\n", "@init-complete\n"}) {
        // Each search starts where the last match was found, so a step that is logged out of order
        // is not found and the assert fails.
        size_t next = log.find(line, at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: " << line;
        at = next;
    }
    // The pack password must never show up in the log.
    EXPECT_EQ(log.find("bells.mid"), std::string::npos) << "a password in the log";
}

TEST_F(Loader, LogosShowTwoSecondsEachAndAClickSkipsOne) {
    auto logo = [&](const char* name, uint32_t colour) {
        // The two logos are 40x30 and filled with one colour each, so the centre pixel shows which
        // logo is on screen.
        std::vector<uint32_t> px(40 * 30, colour);
        ASSERT_TRUE(testsupport::GlWindow::SavePng(dir / name, px, 40, 30));
    };
    logo("logo1.png", 0xFFC03020);
    logo("logo2.png", 0xFF2040C0);
    GAME::LOADING_SCREEN screen(ctx);
    // With two logos the screen starts at 4.0 seconds, two for each logo.
    EXPECT_FLOAT_EQ(screen.splashTime, 4.0f);
    ASSERT_NE(screen.logo1, nullptr);
    ASSERT_NE(screen.logo2, nullptr);
    auto centre = [&] {
        std::vector<uint32_t> px = win.Frame([] {}, [&] { screen.Render(); });
        // OR-ing in a full alpha byte compares only the RGB part of the pixel.
        return px[300 * 800 + 400] | 0xFF000000u;
    };
    EXPECT_TRUE(testsupport::NearRgb(centre(), 0xFFC03020)) << testsupport::Hex(centre());
    // Around the logo: the splash colour.
    std::vector<uint32_t> px = win.Frame([] {}, [&] { screen.Render(); });
    // Pixel (10, 10) lies well outside a 40x30 logo centred at (400, 300), so it shows the splash
    // colour.
    EXPECT_TRUE(testsupport::NearRgb(px[10 * 800 + 10], static_cast<uint32_t>(GAME::TheConfig().C_COLOR_SPLASH)));

    // A click skips the rest of the first logo. What remains is at most the 2 seconds of the
    // second logo, less one short frame, so the time stays above 1.5.
    INPUTNAME->EventMouseLkm(true);
    screen.Update(win.game().GetDt());
    EXPECT_LE(screen.splashTime, 2.0f);
    EXPECT_GT(screen.splashTime, 1.5f);
    EXPECT_TRUE(testsupport::NearRgb(centre(), 0xFF2040C0)) << testsupport::Hex(centre());
    // The click was consumed: holding the button does not skip again.
    INPUTNAME->EventMouseLkm(false);
    screen.Update(win.game().GetDt());
    EXPECT_GT(screen.splashTime, 1.5f);

    // A negative time ends the logo phase, so the centre shows the loading screen and neither logo
    // colour.
    screen.splashTime = -0.1f;
    uint32_t loadingCentre = centre();
    EXPECT_FALSE(testsupport::NearRgb(loadingCentre, 0xFF2040C0));
    EXPECT_FALSE(testsupport::NearRgb(loadingCentre, 0xFFC03020));
}

TEST_F(Loader, WithoutLogosTheLoadingScreenComesAtOnce) {
    GAME::LOADING_SCREEN screen(ctx);
    EXPECT_FLOAT_EQ(screen.splashTime, 0.0f);
    EXPECT_EQ(screen.logo1, nullptr);
    EXPECT_EQ(screen.logo2, nullptr);
    // With no logos the time starts at 0. After a 5 ms wait, one Update takes away a non-zero dt
    // and the time goes below 0.
    SDL_Delay(5);
    screen.Update(win.game().GetDt());
    EXPECT_LT(screen.splashTime, 0.0f);
}

TEST_F(Loader, EverythingLoadsWhileTheLogosShowAndTheMenuWaitsForThem) {
    auto logo = [&](const char* name) {
        std::vector<uint32_t> px(40 * 30, 0xFFC03020u);
        ASSERT_TRUE(testsupport::GlWindow::SavePng(dir / name, px, 40, 30));
    };
    logo("logo1.png");
    logo("logo2.png");
    progressSeen.clear();
    GAME::LOADING_SCREEN::onProgress = RecordProgress;
    win.game().loading = 2;
    testing::internal::CaptureStdout();
    std::thread loader(Initgoizflhgz, &ctx);
    // The logos last as long as loading does here; once it has reached 100
    // the main screen exists but is not handed over until they end.
    bool handedOverEarly = false;
    int framesAfterLoading = 0;
    while (win.game().loading != 0) {
        {
            // Takes cs before looking at the progress list and the loading screen, which change
            // while the loader thread runs.
            std::lock_guard<std::recursive_mutex> lock(cs);
            const bool loaded = !progressSeen.empty() && progressSeen.back() == 100;
            auto* loading = static_cast<GAME::LOADING_SCREEN*>(win.game().GetLoadingScreen());
            // Until progress reaches 100 the logos are held at 4 seconds. After that, on the 21st
            // frame that still finds the loading screen, the test ends the logos by setting the
            // time to 0. The counter only goes up while the screen exists and loading has
            // finished.
            if (loading && loaded && ++framesAfterLoading > 20) loading->splashTime = 0.0f;
            else if (loading && !loaded) loading->splashTime = 4.0f;
            // If the screen is gone before those 20 frames have passed, the main screen was handed
            // over while the logos were still meant to show.
            if (loaded && framesAfterLoading <= 20 && !loading) handedOverEarly = true;
        }
        win.game().Loading(1);
        SDL_Delay(2);
    }
    loader.join();
    std::fflush(stdout);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(handedOverEarly);
    EXPECT_GT(framesAfterLoading, 20);
    EXPECT_EQ(progressSeen, (std::vector<int>{5, 12, 21, 38, 42, 54, 66, 79, 93, 99, 100}));
    EXPECT_NE(puzzle, nullptr);
    const size_t sound = log.find("@sounds-loading\n"), logos = log.find("@logos-done\n"),
                 done = log.find("@init-complete\n");
    ASSERT_NE(logos, std::string::npos);
    // Sound loading has to start before the logos end, and the end of the logos has to come before
    // @init-complete.
    EXPECT_LT(sound, logos) << "sounds load while the logos show";
    EXPECT_LT(logos, done);
}
