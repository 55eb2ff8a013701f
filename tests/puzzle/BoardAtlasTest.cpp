// The board keeps its pieces' textures on a few atlas pages: it draws exactly
// what it drew with one texture per piece, in a handful of draw calls, and a
// board that goes frees its pages.
#include <algorithm>
#include <set>

#include "BoardTestSupport.h"
#include "TestSupport.h"

namespace boardtest {
namespace {

// Moves every piece's texture off its page onto a texture of its own: the
// board as it was drawn before the atlas.
void OwnTextures(PUZZLE_PIECES_SYSTEM& b) {
    for (PUZZLE_PIECES* p : b.allPieces) {
        const unsigned long region = p->sprite->GetTexture();
        const JST::iPOINT size = zem->GetTextureWH(region);
        const unsigned long own = zem->TextureCreate(size.x, size.y);
        auto* from = static_cast<uint32_t*>(zem->TextureLock(region));
        auto* to = static_cast<uint32_t*>(zem->TextureLock(own));
        std::copy_n(from, static_cast<size_t>(size.x) * size.y, to);
        zem->TextureUnlock(own);
        zem->TextureUnlock(region);
        p->sprite->SetTexture(own);
        zem->TextureFree(region);
    }
}

TEST_F(BoardDrawTest, TheAtlasBoardDrawsWhatTheBoardOfSeparateTexturesDrew) {
    auto b = MakeBoard(600, 400, 5, true, 1.0f);
    ASSERT_EQ(b->allPieces.size(), 8u * 5u);
    b->scorePanel->SetColor(0); // its image is not in the test's packs
    SetDt(0.05f);
    for (int f = 0; f < 60; ++f) Frame(*b);
    std::set<unsigned long> pages;
    for (PUZZLE_PIECES* p : b->allPieces) pages.insert(zem->GetTexturePage(p->sprite->GetTexture()));
    EXPECT_EQ(pages.size(), 1u) << "one page holds them all";
    EXPECT_EQ(pages.count(0), 0u);

    // Pieces overlap on the board; some turned, one selected, one glowing, one
    // lifted, a group of three, and one half-way through a quarter-turn.
    for (PUZZLE_PIECES* p : b->allPieces) p->SetPos(200 + 60 * p->col + 7 * p->row, 200 + 55 * p->row);
    Piece(*b, 3)->selected = true;
    Piece(*b, 9)->glow = true;
    Piece(*b, 14)->lift = 0.6f;
    for (int n : {20, 21, 22}) Piece(*b, n)->group = 1;
    Piece(*b, 30)->angle = 0.7f;
    Piece(*b, 31)->place.x += 0.5f;

    auto draw = [&] { return window->Frame([&] { b->Render(); }, [&] { b->PostRender(); }); };
    const std::vector<uint32_t> atlas = draw();
    const int atlasCalls = zem->GetDrawCallsLastFrame();
    EXPECT_TRUE(testsupport::GlWindow::SavePng(KUSO_BINARY_DIR "/puzzle_board_atlas.png", atlas, 1024, 768));
    OwnTextures(*b);
    const std::vector<uint32_t> separate = draw();
    const int separateCalls = zem->GetDrawCallsLastFrame();

    // Texel coordinates on a page differ from those on a texture of its own
    // in the last bits: at most 2 levels per channel where filtering mixes
    // texels at the rims.
    int differ = 0, far = 0;
    for (size_t i = 0; i < atlas.size(); ++i) {
        if (atlas[i] == separate[i]) continue;
        ++differ;
        if (!testsupport::NearRgb(atlas[i], separate[i], 2)) ++far;
    }
    EXPECT_EQ(far, 0) << differ << " pixels differ at all";
    EXPECT_LE(atlasCalls, 20);
    EXPECT_LT(atlasCalls * 5, separateCalls) << atlasCalls << " draw calls against " << separateCalls;
}

TEST_F(BoardDrawTest, ABoardThatGoesFreesItsPages) {
    std::set<unsigned long> pages;
    {
        auto b = MakeBoard(400, 300, 3);
        for (PUZZLE_PIECES* p : b->allPieces) pages.insert(zem->GetTexturePage(p->sprite->GetTexture()));
        ASSERT_FALSE(pages.empty());
        for (unsigned long page : pages) EXPECT_GT(zem->GetTextureWH(page).x, 0);
        // A second cut replaces the pieces and their pages.
        b->state = PUZZLE_PIECES_SYSTEM::kToCut;
        b->Update(Dt());
        for (unsigned long page : pages) EXPECT_EQ(zem->GetTextureWH(page), JST::iPOINT(-1, -1));
        pages.clear();
        for (PUZZLE_PIECES* p : b->allPieces) pages.insert(zem->GetTexturePage(p->sprite->GetTexture()));
    }
    for (unsigned long page : pages) EXPECT_EQ(zem->GetTextureWH(page), JST::iPOINT(-1, -1));
}

} // namespace
} // namespace boardtest
