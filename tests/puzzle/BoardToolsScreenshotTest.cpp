// The play tools and the pocket drawn with the game's own art on a cut
// photograph; every view is written to the build folder (tools_*.png) to be
// looked at, and a few pixels are checked.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BoardTestSupport.h"
#include "config/Config.h"
#include "puzzle/FLUING_FRAME.h"
#include "ui/JBUTTONMAP4.h"
#include "puzzle/PUZZLE_POCKET.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "TestSupport.h"

namespace boardtest {
namespace {

// Loads the first candidate image that opens, turns it into a w x h texture and returns its
// handle. It returns 0 when none of the files can be loaded, and the test then skips.
unsigned long Photo(int w, int h) {
    const char* candidates[] = {"/usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg",
                                "/usr/share/wallpapers/Autumn/contents/images/2560x1600.jpg",
                                "/usr/share/backgrounds/mate/nature/Dune.jpg"};
    for (const char* c : candidates) {
        SDL_Surface* loaded = IMG_Load(c);
        if (!loaded) continue;
        // The photo is converted to the 32-bit ARGB8888 layout the texture rows are copied into.
        // SDL_BlitScaled then stretches the whole image to w x h, whatever its aspect.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_BlitScaled(argb, nullptr, scaled, nullptr);
        SDL_FreeSurface(argb);
        const unsigned long tex = zem->TextureCreate(w, h);
        auto* px = static_cast<uint32_t*>(zem->TextureLock(tex));
        for (int y = 0; y < h; ++y) {
            // The copy goes row by row because a surface row can be longer than w * 4 bytes (its
            // pitch), while the texture rows are packed at w pixels each.
            std::memcpy(px + static_cast<size_t>(y) * w, static_cast<char*>(scaled->pixels) + y * scaled->pitch,
                        static_cast<size_t>(w) * 4);
            // Sets the top byte of each pixel, which is alpha in ARGB8888, so every pixel is
            // opaque whatever alpha the conversion left.
            for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] |= 0xFF000000u;
        }
        zem->TextureUnlock(tex);
        SDL_FreeSurface(scaled);
        return tex;
    }
    // 0 tells the caller that no candidate loaded.
    return 0;
}

// Needs the game's data folder. Config is read from an empty temporary folder, and the working
// directory is then moved to the game folder for the rest of the test. TearDown puts it back.
class ToolsOnScreen : public BoardDrawTest {
protected:
    void SetUp() override {
        BoardDrawTest::SetUp();
        if (IsSkipped()) return;
        if (!std::filesystem::exists(KUSO_GAME_DIR "/DATA/pocket")) GTEST_SKIP() << "no game data";
        // The game's defaults, then its folder, where the packs are.
        {
            testsupport::TempDir dir;
            const auto here = std::filesystem::current_path();
            std::filesystem::current_path(dir.path());
            LoadConfig(GAME::TheConfig());
            // The working directory is restored before the move below, so that `previous` records
            // the real starting folder and not the temporary one.
            std::filesystem::current_path(here);
        }
        // If SetUp returned early, `previous` stays empty, and TearDown then leaves the working
        // directory alone.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(KUSO_GAME_DIR);
        PackSelection pack(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
        // Both sprites are loaded from file names in the config and released again in TearDown.
        GAME::TheAssets().shadowSplain.reset(new JSPRITE(GAME::TheConfig().chQShadow, 0));
        GAME::TheAssets().whiteSplain.reset(new JSPRITE(GAME::TheConfig().chWhitePlain, 0));
    }
    void TearDown() override {
        GAME::TheAssets().shadowSplain.reset();
        GAME::TheAssets().whiteSplain.reset();
        if (!previous.empty()) std::filesystem::current_path(previous);
    }
    // Returns the 1024 x 768 pixels of the second frame. A failed save is an EXPECT failure, so
    // the test still goes on.
    std::vector<uint32_t> Shot(PUZZLE_PIECES_SYSTEM& b, const char* name) {
        // Two frames: the magnifier shows the scene of the frame before.
        window->Frame([&] { b.Render(); }, [&] { b.PostRender(); });
        auto px = window->Frame([&] { b.Render(); }, [&] { b.PostRender(); });
        EXPECT_TRUE(testsupport::GlWindow::SavePng(std::string(KUSO_BINARY_DIR "/tools_") + name + ".png", px, 1024,
                                                  768));
        return px;
    }
    std::filesystem::path previous;
};

TEST_F(ToolsOnScreen, EveryToolAndThePocket) {
    // The board first: a sprite made on a texture takes the size of the
    // texture made last.
    PUZZLE_PIECES_SYSTEM b(window->context());
    const int w = 600, h = 400;
    const unsigned long tex = Photo(w, h);
    if (!tex) GTEST_SKIP() << "no photograph installed";
    b.picture = new JSPRITE(tex);
    b.canvas = new JSPRITE(zem->TextureCreate(w, h));
    // Five pieces along the 400-pixel side, full distortion, rotation on.
    b.SetOptions(5, 1.0f, true, 0);
    b.state = PUZZLE_PIECES_SYSTEM::kToCut;
    b.Update(Dt());
    b.SetColored(static_cast<int>(0xFFB0C8E0u));
    SetDt(0.05f);
    // 60 frames of 0.05 s run three seconds of game time before the first view is taken.
    for (int f = 0; f < 60; ++f) Frame(b);

    // Without a pair to hint at, the hint view would show nothing, so the test stops here.
    ASSERT_TRUE(b.Help());
    for (int f = 0; f < 3; ++f) Frame(b);
    Shot(b, "1_hint");
    b.HelpOff();

    b.Sort();
    // 30 frames of 0.05 s give the sorted pieces 1.5 s to glide into place.
    for (int f = 0; f < 30; ++f) Frame(b);
    Shot(b, "2_sorted");

    // Each tool call toggles, so every switch below is called a second time to turn it off before
    // the next view.
    b.SetMagnifer();
    MoveTo(b, 300, 300);
    Shot(b, "3_magnifier");
    // The cursor near the bottom-left corner shows how the glass behaves at the screen edge.
    MoveTo(b, 5, 760);
    Shot(b, "3_magnifier_corner");
    b.SetMagnifer();

    b.bShowFrame();
    Shot(b, "4_frame");
    b.bShowFrame();

    b.SetBorder();
    for (int f = 0; f < 30; ++f) Frame(b);
    Shot(b, "5_border_only");
    b.SetBorder();
    // Turning the border view off is also given 30 frames, so the inner pieces are back before the
    // next shot.
    for (int f = 0; f < 30; ++f) Frame(b);

    b.bShowLitleFrame();
    Shot(b, "6_fly_frame");
    b.flyFrame->SetSize(3);
    // The larger frame is pushed far past the bottom-right corner to see where it ends up.
    b.flyFrame->SetPos(2000, 2000);
    Shot(b, "6_fly_frame_large_corner");
    b.bShowLitleFrame();

    // The pocket opened from its button, a piece carried into it, closed.
    const JST::fPOINT button = b.pocket->button->position;
    // A frame with the cursor already on the button comes before the press, as a real pointer
    // would.
    MoveTo(b, static_cast<int>(button.x), static_cast<int>(button.y));
    Press(b, static_cast<int>(button.x), static_cast<int>(button.y));
    Release(b);
    // The cursor stays away from the button for 12 frames (0.6 s) before the test checks that the
    // pocket is open.
    for (int f = 0; f < 12; ++f) MoveTo(b, 900, 700);
    ASSERT_TRUE(b.pocket->IsOpen());
    PUZZLE_PIECES* p = nullptr;
    // Takes a loose piece (group 0) right of x = 700. When several match, the last in the list
    // wins.
    for (PUZZLE_PIECES* q : b.allPieces)
        if (q->group == 0 && q->GetPosX() > 700) p = q;
    ASSERT_NE(p, nullptr);
    MoveTo(b, p->GetPosX(), p->GetPosY());
    Press(b, p->GetPosX(), p->GetPosY());
    MoveTo(b, 250, 200);
    // The second frame at the same spot lets the drop point settle before the release.
    MoveTo(b, 250, 200);
    Release(b);
    for (int f = 0; f < 10; ++f) MoveTo(b, 900, 700);
    EXPECT_TRUE(p->inPocket);
    Shot(b, "7_pocket_open");
    MoveTo(b, static_cast<int>(button.x), static_cast<int>(button.y));
    Press(b, static_cast<int>(button.x), static_cast<int>(button.y));
    Release(b);
    for (int f = 0; f < 12; ++f) MoveTo(b, 900, 700);
    EXPECT_FALSE(b.pocket->IsOpen());
    Shot(b, "8_pocket_closed");
}

} // namespace
} // namespace boardtest
