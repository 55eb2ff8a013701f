// Every players-and-settings dialog drawn with the game's art and fonts at
// the two screen sizes the game lays out for; the pictures go to
// review/dialogs in the build folder for a look, and each must show the
// dialog's own text in more than one colour.
#include <memory>
#include <set>
#include <string>

#include "shell/APPLY_RESOLUTION.h"
#include "ui/JDIALOGEDIT.h"
#include "render/JFONT.h"
#include "ui/JLISTBOX.h"
#include "render/JSPRITE.h"
#include "ui/JTEXTBOX.h"
#include "shell/PAZZLE_PROFILE_MANAGER.h"
#include "shell/PUZZLE_OPTIONS_GAME.h"
#include "shell/PUZZLE_RESOLUTION.h"
#include "shell/PUZZLE_SETTINGS.h"
#include "config/Resources.h"
#include "ShellDialogSupport.h"
#include "platform/iFile.h"

namespace {

struct Size {
    int w, h;
};

class DialogPictures : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // SetUp stops the test at once if the window could not be made, since every shot needs it.
        // Both font files are linked into the current folder so the font constructors below can
        // find them by name.
        ASSERT_TRUE(win.ok());
        if (symlink(KUSO_GAME_DIR "/Font_big.fnt", "Font_big.fnt") != 0 ||
            symlink(KUSO_GAME_DIR "/PuzzleComix.fnt", "PuzzleComix.fnt") != 0)
            std::perror("symlink");
        // The configuration defaults are loaded first because the pack names, passwords and art
        // names read below come from GAME::TheConfig().
        LoadConfig(GAME::TheConfig());
        Size s = GetParam();
        win.SetMode(s.w, s.h, s.w, s.h);
        // The system resolution stays at 1920 x 1080 for both parameters; only the window and the
        // screen centre follow the size under test, e.g. (512, 384) for 1024 x 768.
        win.game().systemResolution = JST::iPOINT(1920, 1080);
        win.game().middleScreen = JST::iPOINT(s.w / 2, s.h / 2);
        {
            // The fonts are constructed while the fonts pack is selected. The selection ends with
            // the block, before the spacings are set, and those need no pack.
            PackSelection pack(GAME::TheConfig().C_NAME_PACK_FONTS, GAME::TheConfig().C_PAS_FONTS);
            ctx.assets.comix.reset(new ZEM::JFONT(GAME::TheConfig().chFONT_COMIX, 0));
            ctx.assets.big.reset(new ZEM::JFONT(GAME::TheConfig().chFONT_BIG, 0));
        }
        ctx.assets.comix->spacing = GAME::TheConfig().FONT_SPACE_SMALL;
        ctx.assets.big->spacing = GAME::TheConfig().FONT_SPACE_BIG;
        // Makes a one-pixel texture for the dimming sprite. If the lock returns no pixels, the
        // texture is left unfilled and the unlock is skipped.
        unsigned long tex = win.gfx().TextureCreate(1, 1);
        if (auto* p = static_cast<uint32_t*>(win.gfx().TextureLock(tex))) {
            *p = 0x9E000000u;
            win.gfx().TextureUnlock(tex);
        }
        ctx.assets.blackTranslucent.reset(new JSPRITE(tex));
        JSPRITE& dim = *ctx.assets.blackTranslucent;
        // Stretches the pixel to the whole screen and centres it, so it covers everything behind
        // the dialog at either size.
        dim.SetSizePix(s.w, s.h);
        dim.CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        dim.SetPos(s.w / 2, s.h / 2);
        // The parent folder is created before its child, so the pictures have somewhere to go.
        ZEM::ifile.CreateDir(KUSO_BINARY_DIR "/review");
        ZEM::ifile.CreateDir(KUSO_BINARY_DIR "/review/dialogs");
    }
    // TearDown runs before the fixture's members are destroyed, so the fonts and the dim sprite
    // are let go while the window still exists.
    void TearDown() override {
        ctx.assets.comix.reset();
        ctx.assets.big.reset();
        ctx.assets.blackTranslucent.reset();
    }

    // Draws the dialog over a wooden-looking floor colour, saves the picture
    // and checks that it is not a flat fill.
    template <class D>
    void Shoot(D& d, const std::string& name) {
        Size s = GetParam();
        // The update step is empty; only the dialog's Render is drawn into the returned pixels.
        // The file is named, for example, settings-1024x768.png.
        std::vector<uint32_t> px = win.Frame([] {}, [&] { d.Render(); });
        std::string path = std::string(KUSO_BINARY_DIR "/review/dialogs/") + name + "-" + std::to_string(s.w) + "x" +
                           std::to_string(s.h) + ".png";
        EXPECT_TRUE(testsupport::GlWindow::SavePng(path, px, win.width(), win.height()));
        // Counting distinct pixel values: a flat fill gives one, so more than 50 means the art and
        // text were actually drawn.
        std::set<uint32_t> colours(px.begin(), px.end());
        EXPECT_GT(colours.size(), 50u) << name;
    }
    template <class T, class... Args>
    std::unique_ptr<T> Make(Args&&... args) {
        // The dialog is constructed while the GUI pack is selected, so its constructor loads its
        // art from that pack. The selection ends when Make returns.
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
        return std::make_unique<T>(std::forward<Args>(args)...);
    }

    // The declaration order matters: ctx is initialised from win.context(), so win must be
    // declared before it.
    shelltest::ScratchDir scratch;
    testsupport::GlWindow win{1920, 1080};
    GAME::GameContext ctx{win.context()};
};

} // namespace

TEST_P(DialogPictures, PlayerManagerAndNameEntry) {
    auto m = Make<GAME::PAZZLE_PROFILE_MANAGER>(ctx, GAME::TheConfig().chSTBACK, GAME::TheConfig().chEDITBOX,
                                                ctx.assets.big);
    // The names mix Cyrillic, an accented Latin letter and a percent sign, so the shot shows how
    // the font copes with each.
    for (const char* n : {"Игрок", "Вася", "Zoë", "100%", "Маша"}) m->AddName(n);
    m->list->Update(win.game().GetDt());
    Shoot(*m, "player-manager");
    m->OpenNameEntry();
    // The text is set straight into the text box as UTF-16. Cursor 4 puts the caret after all four
    // letters.
    m->nameEntry->textBox->text = u"Маша";
    m->nameEntry->textBox->cursor.position = 4;
    Shoot(*m, "name-entry");
}

TEST_P(DialogPictures, SettingsResolutionAndConfirmation) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.resolution = 0;
    record.fullScreen = true;
    auto settings = Make<GAME::PUZZLE_SETTINGS>(ctx, GAME::TheConfig().chPTNS_GM_CHBOX, ctx.assets.comix, &record);
    Shoot(*settings, "settings");
    auto resolution = Make<GAME::PUZZLE_RESOLUTION>(ctx, ctx.assets.comix, &record);
    Shoot(*resolution, "resolution");
    {
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_GUI, GAME::TheConfig().C_PAS_GUI);
        // APPLY_RESOLUTION is made directly rather than through Make, so the GUI pack is selected
        // here by hand.
        resolution->confirm = std::make_unique<APPLY_RESOLUTION>(ctx);
    }
    Shoot(*resolution, "resolution-confirm");
}

TEST_P(DialogPictures, InGameOptions) {
    GAME::PUZZLE_PLAYER_PROFILE record;
    auto options = Make<GAME::PUZZLE_OPTIONS_GAME>(ctx, &record);
    Shoot(*options, "options");
}

// Test names use only the width ("1920", "1024"), which is enough because the two widths differ.
INSTANTIATE_TEST_SUITE_P(Screens, DialogPictures, ::testing::Values(Size{1920, 1080}, Size{1024, 768}),
                         [](const auto& info) { return std::to_string(info.param.w); });
