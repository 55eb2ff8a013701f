#pragma once
// The book's tests: an application object without a window (textures keep
// their sizes, input drives the buttons), the game's configuration defaults,
// and a scratch game folder whose DATA holds the shipped packs (when built)
// beside a preview pack of test thumbnails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "PackWriter.h"
#include "app/ST_GAME.h"
#include "TestSupport.h"

namespace booktest {

// The current directory is a fresh folder for the object's lifetime.
class ScratchGameDir {
public:
    ScratchGameDir() {
        char buf[4096];
        if (getcwd(buf, sizeof buf)) old = buf;
        if (chdir(dir.path().c_str()) != 0) std::perror("chdir");
    }
    ~ScratchGameDir() {
        if (!old.empty() && chdir(old.c_str()) != 0) std::perror("chdir");
    }
    std::string operator/(const std::string& name) const { return dir / name; }

private:
    testsupport::TempDir dir;
    std::string old;
};

// Points the game's globals at an application object while it lives.
class GameGlobals {
public:
    explicit GameGlobals(ZEM::ST_GAME* app) : oldGame(Game), oldZem(zem), oldInput(INPUTNAME) {
        Game = app;
        zem = app->GetGfx();
        INPUTNAME = app->GetInput();
    }
    ~GameGlobals() {
        Game = oldGame;
        zem = oldZem;
        INPUTNAME = oldInput;
    }
    GameGlobals(const GameGlobals&) = delete;
    GameGlobals& operator=(const GameGlobals&) = delete;

private:
    ZEM::ST_GAME* oldGame;
    ZEM::ZEMGFX* oldZem;
    ZEM::ST_INPUT* oldInput;
};

// PNG bytes of a w x h image of one colour.
inline std::string PngBytes(const testsupport::TempDir& tmp, int w, int h, uint32_t colour) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, colour);
    const std::string path = tmp / "image.png";
    EXPECT_TRUE(testsupport::GlWindow::SavePng(path, px, w, h));
    return testsupport::ReadFile(path);
}

// Loads the configuration defaults quietly (writing the XML files into the
// current folder) and links the shipped packs into DATA/, except those named
// in `own`.
inline void SetUpGameFolder(const std::vector<std::string>& own) {
    mkdir("DATA", 0755);
    const std::string shipped = KUSO_GAME_DIR "/DATA";
    if (DIR* d = opendir(shipped.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            bool mine = false;
            for (const std::string& o : own) mine = mine || o == "DATA/" + name;
            if (!mine && symlink((shipped + "/" + name).c_str(), ("DATA/" + name).c_str()) != 0) std::perror("symlink");
        }
        closedir(d);
    }
    testing::internal::CaptureStdout();
    LoadConfig(GAME::TheConfig());
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
}

// Test thumbnails in the preview pack: wide.png 400 x 300, tall.png
// 300 x 400, square.png 200 x 200.
inline void WriteThumbnails() {
    testsupport::TempDir tmp;
    std::vector<tools::PackEntry> entries = {{"wide.png", PngBytes(tmp, 400, 300, 0xFF3366AAu)},
                                             {"tall.png", PngBytes(tmp, 300, 400, 0xFF66AA33u)},
                                             {"square.png", PngBytes(tmp, 200, 200, 0xFFAA3366u)}};
    EXPECT_EQ(tools::WritePack(GAME::TheConfig().C_NAME_PACK_IMAGE_PREV, GAME::TheConfig().C_PAS_IMAGE, entries), "");
}

// A frames list of `categories` categories with `pictures` wide pictures each.
inline std::string FramesList(int categories, int pictures) {
    std::string xml = "<pzls>";
    for (int c = 0; c < categories; ++c) {
        xml += "<category>";
        for (int p = 0; p < pictures; ++p)
            xml += "<puzzle adrSm=\"wide.png\" amount=\"100\" rot=\"false\" adrFm=\"p" + std::to_string(p) + ".jpg\"/>";
        xml += "</category>";
    }
    return xml + "</pzls>";
}

// Headless: a windowless application object, defaults, test thumbnails.
class HeadlessBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpGameFolder({"DATA/pre"});
        WriteThumbnails();
    }

    // One pass of the main loop for a control: window events, update, ageing.
    template <class Control>
    int Frame(Control& c, int x, int y, int left = 0, bool dbl = false) {
        ZEM::ST_INPUT* in = INPUTNAME;
        if (x != in->GetMouseX() || y != in->GetMouseY()) in->EventMouseMove(x, y);
        if (left > 0) in->EventMouseLkm(true);
        if (left < 0) in->EventMouseLkm(false);
        if (dbl) in->EventMouseDblClick();
        const int r = c.Update(app.GetDt());
        in->Update(0);
        return r;
    }
    // Press and release at (x, y): the result of the release frame.
    template <class Control>
    int Click(Control& c, int x, int y) {
        Frame(c, x, y, 1);
        return Frame(c, x, y, -1);
    }

    ScratchGameDir dir;
    ZEM::ST_GAME app;
    GameGlobals globals{&app};
    GAME::GameContext ctx{app, GAME::TheConfig(), GAME::TheAssets()};
};

// The shipped fonts' files linked into the current folder, the configuration
// defaults and packs set up, and the shared font and sprites the book draws
// with made as the start-up loader makes them. Returns the menu's background;
// FreeBookArt lets everything go again.
inline JSPRITE* MakeBookArt() {
    for (const char* f : {"pzls.xml", "strings.xml", "PuzzleComix.fnt", "Font_big.fnt", "numbers.fnt"})
        if (symlink((std::string(KUSO_GAME_DIR "/") + f).c_str(), f) != 0) std::perror("symlink");
    SetUpGameFolder({});
    GAME::GameAssets& assets = GAME::TheAssets();
    {
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_FONTS, GAME::TheConfig().C_PAS_FONTS);
        assets.comix.reset(new ZEM::JFONT(GAME::TheConfig().chFONT_COMIX, 0));
        assets.comix->spacing = GAME::TheConfig().FONT_SPACE_SMALL;
        assets.comix->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
    }
    PackSelection pack(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
    assets.shadowSplain.reset(new JSPRITE(GAME::TheConfig().chQShadow, 0));
    assets.whiteSplain.reset(new JSPRITE(GAME::TheConfig().chWhitePlain, 0));
    assets.whiteSplain->SetSize(1.1f, 1.1f);
    assets.sprRotPzl.reset(new JSPRITE(GAME::TheConfig().chROT_YES, 0));
    assets.sprNotRotPzl.reset(new JSPRITE(GAME::TheConfig().chROT_NO, 0));
    const unsigned long info = zem->TextureCreate(8, 8);
    auto* px = static_cast<uint32_t*>(zem->TextureLock(info));
    for (int i = 0; i < 64; ++i) px[i] = 0xBBFFFFFFu;
    zem->TextureUnlock(info);
    assets.sprInfoBack.reset(new JSPRITE(info));
    assets.sprInfoBack->SetColor(static_cast<int>(0x88000000u));
    return new JSPRITE(GAME::TheConfig().chMAIN_MENU_LENOLIUM, 0);
}

inline void FreeBookArt(JSPRITE*& background) {
    delete background;
    background = nullptr;
    GAME::GameAssets& assets = GAME::TheAssets();
    for (GAME::AssetSlot<JSPRITE>* s : {&assets.shadowSplain, &assets.whiteSplain, &assets.sprRotPzl,
                                        &assets.sprNotRotPzl, &assets.sprInfoBack, &assets.blackTranslucent})
        s->reset();
    assets.comix.reset();
}

} // namespace booktest
