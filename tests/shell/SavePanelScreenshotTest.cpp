// The saves page and its windows drawn with the game's art at 1920 x 1080 and
// 1024 x 768 (screenshots savepanel_*.png in the build folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/BUTTONACT.h"
#include "BookTestSupport.h"
#include "shell/FRAME.h"
#include "render/JFONT.h"
#include "shell/PUZZLE_BOOK.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "shell/PUZZLE_SAVEPANEL.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace booktest {
namespace {

// Both the book and gui data folders must exist under the game folder; otherwise SetUp skips the
// test.
bool ShippedArt() {
    struct stat st;
    return stat(KUSO_GAME_DIR "/DATA/book", &st) == 0 && stat(KUSO_GAME_DIR "/DATA/gui", &st) == 0;
}

// Returns the written text of a save with 12 default pieces from the DATA/low pack, using the
// given thumbnail, side count, joins and rotation.
std::string Save(const char* thumb, int side, int joins, bool rotation) {
    GAME::SAVED_PUZZLE s;
    s.image = thumb;
    s.smallImage = thumb;
    s.pack = "DATA/low";
    s.sideCount = side;
    s.joins = joins;
    s.rotation = rotation;
    s.nextGroup = 1;
    for (int n = 0; n < 12; ++n) s.pieces.push_back(GAME::SAVED_PIECE());
    return s.Write();
}

class SavePanelScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ShippedArt()) GTEST_SKIP() << "the game's data is not built";
        ASSERT_TRUE(win.ok());
        background = MakeBookArt();
        // A 1 x 1 texture filled with the configured translucent black; Layout later stretches it
        // over the whole screen as the dimmed backdrop.
        const unsigned long dark = zem->TextureCreate(1, 1);
        *static_cast<uint32_t*>(zem->TextureLock(dark)) = static_cast<uint32_t>(GAME::TheConfig().BLACK_TRANSLUVENT);
        zem->TextureUnlock(dark);
        GAME::TheAssets().blackTranslucent.reset(new JSPRITE(dark));
        book = new GAME::PUZZLE_BOOK(ctx);

        const std::string folder = dir / "Игрок";
        mkdir(folder.c_str(), 0755);
        const char* thumbs[] = {"fresh_flower.jpg", "garden.jpg", "yellow_flower.jpg", "ladybird.jpg", "honey_bee.jpg"};
        // Nine saves cycle through the five thumbnails with side counts 3 to 11, joins 0 to 56,
        // and rotation on every other one. The tenth has a non-numeric Min and shows as damaged,
        // so Fill counts 10.
        for (int i = 0; i < 9; ++i)
            testsupport::WriteFile(folder + "/" + std::to_string(i + 1) + ".pzl",
                                   Save(thumbs[i % 5], 3 + i, i * 7, i % 2 == 0));
        testsupport::WriteFile(folder + "/10.pzl", "<Save ImgSmAdr=\"garden.jpg\" Min=\"oops\"/>");
        panel = new PUZZLE_SAVEPANEL(ctx);
        ASSERT_EQ(panel->Fill(folder.c_str()), 10);
    }
    void TearDown() override {
        // Objects are freed in the reverse order of their creation.
        delete panel;
        delete book;
        FreeBookArt(background);
    }

    // Resizes the window to w x h and re-centres every full-screen sprite on the new middle. The
    // book is reset to the size before it turns to the saves page, and the panel is placed last
    // for the same size.
    void Layout(int w, int h) {
        win.SetMode(w, h, w, h);
        Game->middleScreen = JST::iPOINT(w / 2, h / 2);
        background->SetSizePix(w, h);
        background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        background->StreckenTexelz();
        background->SetPos(w / 2, h / 2);
        GAME::TheAssets().blackTranslucent->SetSizePix(w, h);
        GAME::TheAssets().blackTranslucent->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        GAME::TheAssets().blackTranslucent->SetPos(w / 2, h / 2);
        book->Reset(w, h);
        book->Saves(true);
        book->DropButton(10);
        panel->SetPos(w, h);
    }

    void Draw(const std::string& file, JST::ST* over = nullptr) {
        // Drawing runs back to front: background, book, panel, then the book's active buttons over
        // the panel, and the optional overlay last. The pixels go to a PNG in the build folder.
        auto px = win.Frame([] {}, [&] {
            background->Render();
            book->Render();
            panel->Render();
            book->RenderActiveButtons();
            if (over) over->Render();
        });
        EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/" + file, px, win.width(), win.height()));
    }

    ScratchGameDir dir;
    testsupport::GlWindow win{1920, 1080};
    GAME::GameContext ctx{win.context()};
    JSPRITE* background = nullptr;
    GAME::PUZZLE_BOOK* book = nullptr;
    PUZZLE_SAVEPANEL* panel = nullptr;
};

TEST_F(SavePanelScreenshot, TheSavesPageAndItsWindows) {
    for (const JST::iPOINT size : {JST::iPOINT(1920, 1080), JST::iPOINT(1024, 768)}) {
        Layout(size.x, size.y);
        const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
        // The first shot shows the first spread with save 1 selected. The second shows the second
        // spread with save 8 selected.
        panel->spread = 0;
        panel->selected = 1;
        panel->CheckButtons();
        Draw("savepanel_" + tag + ".png");
        panel->spread = 1;
        panel->selected = 8;
        panel->CheckButtons();
        Draw("savepanel_" + tag + "_spread2.png");
        // The three message windows are drawn over the second spread: the delete question with two
        // buttons, the resolution message, and the notice that saves are full with only one
        // button.
        PUZZLE_MESSAGE_RESOLUTION question(ctx, GAME::TheConfig().chTEXT_DELETE_SAVE, true);
        Draw("savepanel_" + tag + "_delete.png", &question);
        PUZZLE_MESSAGE_RESOLUTION resolution(ctx);
        Draw("savepanel_" + tag + "_resolution.png", &resolution);
        PUZZLE_MESSAGE_RESOLUTION failed(ctx, GAME::TheConfig().chTEXT_SAVES_FULL, false);
        Draw("savepanel_" + tag + "_full.png", &failed);
    }
}

} // namespace
} // namespace booktest
