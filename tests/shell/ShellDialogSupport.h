#pragma once
// A window with the renderer, the game's default configuration read in a
// scratch folder that sees the game's built packs (so dialogs get their real
// art and sizes), and frame helpers that feed the input state as the window
// layer does.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "config/Config.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "config/PackSelection.h"
#include "app/ST_INPUT.h"
#include "TestSupport.h"

namespace shelltest {

class ScratchDir {
public:
    ScratchDir() {
        char buf[4096];
        if (getcwd(buf, sizeof buf)) old = buf;
        if (chdir(dir.path().c_str()) != 0) std::perror("chdir");
        if (symlink(KUSO_GAME_DIR "/DATA", "DATA") != 0) std::perror("symlink");
    }
    ~ScratchDir() {
        if (!old.empty() && chdir(old.c_str()) != 0) std::perror("chdir");
    }
    const std::string& path() const { return dir.path(); }
    std::string operator/(const std::string& name) const { return dir / name; }

private:
    testsupport::TempDir dir;
    std::string old;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        LoadConfig(GAME::TheConfig());
        in = INPUTNAME;
        win.game().systemResolution = JST::iPOINT(1920, 1080);
        win.game().middleScreen = JST::iPOINT(512, 384);
    }

    // A dialog built as the main screen builds it, with the GUI pack selected.
    template <class T, class... Args>
    std::unique_ptr<T> Make(Args&&... args) {
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
        return std::make_unique<T>(std::forward<Args>(args)...);
    }

    // One frame: the control's update, then the input ageing.
    template <class Control>
    int Frame(Control& c) {
        int r = c.Update(win.game().GetDt());
        in->Update(0);
        return r;
    }
    template <class Control>
    int Key(Control& c, int vk) {
        in->EventKeyDown(vk);
        int r = Frame(c);
        in->EventKeyUp(vk);
        Frame(c);
        return r;
    }
    // Press at (x, y): the result of the press frame.
    template <class Control>
    int Press(Control& c, float x, float y) {
        in->EventMouseMove(static_cast<int>(x), static_cast<int>(y));
        in->EventMouseLkm(true);
        int r = Frame(c);
        in->EventMouseLkm(false);
        in->Update(0);
        return r;
    }
    // A whole click at (x, y): press, then release; the result of the release frame.
    template <class Control>
    int Click(Control& c, float x, float y) {
        in->EventMouseMove(static_cast<int>(x), static_cast<int>(y));
        in->EventMouseLkm(true);
        Frame(c);
        in->EventMouseLkm(false);
        int r = Frame(c);
        Frame(c);
        return r;
    }

    ScratchDir scratch;
    testsupport::GlWindow win{1024, 768};
    GAME::GameContext ctx{win.context()};
    ZEM::ST_INPUT* in = nullptr;
};

} // namespace shelltest
