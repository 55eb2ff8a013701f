// Cuts a real photograph, lets the pieces fly in, and writes what the player
// sees to the build folder (puzzle_board_scattered.png and
// puzzle_board_assembled.png), checking that the assembled pieces give back
// the picture without holes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "BoardTestSupport.h"

namespace boardtest {
namespace {

std::string FindPhoto() {
    const char* candidates[] = {
        "/usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg",
        "/usr/share/wallpapers/Autumn/contents/images/2560x1600.jpg",
        "/usr/share/backgrounds/mate/nature/Dune.jpg",
    };
    for (const char* c : candidates)
        if (SDL_RWops* f = SDL_RWFromFile(c, "rb")) {
            SDL_RWclose(f);
            return c;
        }
    return {};
}

// The photo scaled to w x h, as a texture.
unsigned long PhotoTexture(const std::string& path, int w, int h, std::vector<uint32_t>& pixels) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlitScaled(argb, nullptr, scaled, nullptr);
    SDL_FreeSurface(argb);
    pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * w], static_cast<char*>(scaled->pixels) + y * scaled->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_FreeSurface(scaled);
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    const unsigned long tex = zem->TextureCreate(w, h);
    std::memcpy(zem->TextureLock(tex), pixels.data(), pixels.size() * 4);
    zem->TextureUnlock(tex);
    return tex;
}

TEST_F(BoardDrawTest, ACutPhotographLooksRightOnTheBoard) {
    const std::string photo = FindPhoto();
    if (photo.empty()) GTEST_SKIP() << "no photograph installed";
    const int w = 600, h = 400;
    std::vector<uint32_t> picture;
    const unsigned long tex = PhotoTexture(photo, w, h, picture);
    ASSERT_NE(tex, 0u);

    PUZZLE_PIECES_SYSTEM b(window->context());
    b.picture = new JSPRITE(tex);
    b.canvas = new JSPRITE(zem->TextureCreate(w, h));
    b.SetOptions(5, 1.0f, true, 0);
    b.state = PUZZLE_PIECES_SYSTEM::kToCut;
    b.Update(Dt());
    ASSERT_EQ(b.allPieces.size(), 8u * 5u);
    b.SetColored(static_cast<int>(0xFFFF00FFu)); // a magenta board shows every hole
    b.scorePanel->SetColor(0); // its image is not in the test's packs

    SetDt(0.05f);
    for (int f = 0; f < 60; ++f) Frame(b);
    auto scattered = window->Frame([&] { b.Render(); }, [&] { b.PostRender(); });
    EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/puzzle_board_scattered.png", scattered, 1024, 768));

    // Every piece in its place in the picture centred on the screen, upright,
    // all of them one group (a group draws all its shadows first).
    const int cellW = b.cut.cellW, cellH = b.cut.cellH;
    const int x0 = 512 - w / 2, y0 = 384 - h / 2;
    for (PUZZLE_PIECES* p : b.allPieces) {
        while (p->rotation != 0) {
            p->ChangeRot(static_cast<float>(p->GetPosX()), static_cast<float>(p->GetPosY()));
            p->turn = 10.0f;
            p->Rotation();
        }
        p->SetPos(x0 + cellW / 2 + p->col * cellW, y0 + cellH / 2 + p->row * cellH);
        p->group = 1;
    }
    auto assembled = window->Frame([&] { b.Render(); }, [&] { b.PostRender(); });
    EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/puzzle_board_assembled.png", assembled, 1024, 768));

    // The texture's cell centre lies one pixel right of the sprite's middle
    // when the texture's width is odd.
    const int shiftX = (b.cut.texW - b.cut.texW / 2) - b.cut.texW / 2;
    const int shiftY = (b.cut.texH - b.cut.texH / 2) - b.cut.texH / 2;
    size_t holes = 0, close = 0, total = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const uint32_t shown = assembled[static_cast<size_t>(y0 + y - shiftY) * 1024 + (x0 + x - shiftX)];
            const uint32_t want = picture[static_cast<size_t>(y) * w + x];
            ++total;
            if (testsupport::ChanR(shown) > 240 && testsupport::ChanG(shown) < 16 && testsupport::ChanB(shown) > 240)
                ++holes;
            if (testsupport::NearRgb(shown, want, 8)) ++close;
        }
    EXPECT_EQ(holes, 0u);
    // Only the bevelled rims differ from the picture.
    EXPECT_GT(close, total * 65 / 100) << close << " of " << total;

    // One piece taken out, lifted and carried a little, with its shadow.
    Piece(b, 12)->group = 0;
    b.pieces.erase(b.pieces.begin() + b.IndexOf(Piece(b, 12)));
    b.pieces.push_front(Piece(b, 12));
    Piece(b, 12)->liftDirection = 1;
    for (int f = 0; f < 12; ++f) Frame(b);
    Piece(b, 12)->Move(-25.0f, -20.0f);
    auto lifted = window->Frame([&] { b.Render(); }, [&] { b.PostRender(); });
    EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/puzzle_board_lifted.png", lifted, 1024, 768));
}

} // namespace
} // namespace boardtest
