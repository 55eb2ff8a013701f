#pragma once
// Dialogs of the main screen on a real renderer, built from the game's own
// packs with the default configuration, driven through the input state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "config/Config.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "app/ST_INPUT.h"
#include "TestSupport.h"

namespace shelltest {

// The default configuration, read once from a scratch folder.
inline void LoadDefaultConfig() {
    static bool loaded = false;
    if (loaded) return;
    testsupport::TempDir scratch;
    char old[4096];
    if (!getcwd(old, sizeof old)) old[0] = 0;
    if (chdir(scratch.path().c_str()) == 0) {
        testing::internal::CaptureStdout();
        LoadConfig(GAME::TheConfig());
        testing::internal::GetCapturedStdout();
        if (chdir(old) != 0) std::perror("chdir");
    }
    loaded = true;
}

class ShellDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no OpenGL window";
        LoadDefaultConfig();
        char buf[4096];
        if (getcwd(buf, sizeof buf)) oldDir = buf;
        // The packs are found relative to the game's folder.
        ASSERT_EQ(chdir(KUSO_GAME_DIR), 0);
        window.game().middleScreen = JST::iPOINT(512, 384);
        window.game().GetTimer()->SetDelta(0.0f);
        *INPUTNAME = ZEM::ST_INPUT();
    }
    void TearDown() override {
        if (!oldDir.empty() && chdir(oldDir.c_str()) != 0) std::perror("chdir");
    }

    // One pass of the main loop around a control's update.
    template <class Control>
    int Frame(Control& c) {
        int r = c.Update(window.game().GetDt());
        INPUTNAME->Update(0);
        return r;
    }
    template <class Control>
    int MoveTo(Control& c, int x, int y) {
        INPUTNAME->EventMouseMove(x, y);
        return Frame(c);
    }
    // Press and release in two frames; the result of the release frame.
    template <class Control>
    int Click(Control& c, int x, int y, bool right = false) {
        INPUTNAME->EventMouseMove(x, y);
        right ? INPUTNAME->EventMouseRkm(true) : INPUTNAME->EventMouseLkm(true);
        int first = Frame(c);
        if (first != 0) return first;
        right ? INPUTNAME->EventMouseRkm(false) : INPUTNAME->EventMouseLkm(false);
        return Frame(c);
    }
    template <class Control>
    int Key(Control& c, int vk) {
        INPUTNAME->EventKeyDown(vk);
        int r = Frame(c);
        INPUTNAME->EventKeyUp(vk);
        Frame(c);
        return r;
    }

    testsupport::GlWindow window{1024, 768};
    GAME::GameContext ctx{window.context()};
    std::string oldDir;
};

} // namespace shelltest
