/*
 * Checks how a board gets from a picture file to play. Init loads the picture into the picture and
 * canvas sprites and fits them to the screen. Update then steps from kWait1 through kWait2 and
 * kToCut, and only the step out of kToCut cuts allPieces and pieces and enters kPlaying. Further
 * cases check that a missing file still gives a playable board, that reseeding the game's random
 * source repeats a cut pixel for pixel, and that a picture over half the board's area is scaled
 * down keeping its shape.
 */
#include "BoardTestSupport.h"
#include "TestSupport.h"

#include <string>

namespace boardtest {
namespace {

// Writes a w x h PNG named picture.png into dir and returns its path. The save is checked with
// EXPECT, so the path comes back even if the write failed.
std::string WritePicture(const testsupport::TempDir& dir, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    // The top byte is forced to 0xFF, so every pixel is opaque. The low bytes come from the index
    // times a constant, shifted, so neighbouring pixels differ and the picture is not flat.
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const std::string path = dir / "picture.png";
    EXPECT_TRUE(testsupport::GlWindow::SavePng(path, px, w, h));
    return path;
}

TEST_F(BoardTest, InitLoadsAndFitsThePictureAndTheCutWaitsForState3) {
    testsupport::TempDir dir;
    const std::string path = WritePicture(dir, 300, 700);
    GAME::PUZZLE_PLAYER_PROFILE player;
    PUZZLE_PIECES_SYSTEM b(window->context());
    // Asks for 3 along the picture's short side with no rotation and a distortion of 0.5. Init
    // alone makes no pieces, as allPieces stays empty below.
    b.Init(path.c_str(), 3, 0, &player, false, 0.5f, 0);
    EXPECT_EQ(b.imageName, path);
    EXPECT_EQ(b.profile, &player);
    ASSERT_NE(b.picture, nullptr);
    ASSERT_NE(b.canvas, nullptr);
    // The canvas texture keeps the file's own pixel size; fitting is done only through the
    // sprites' size factors.
    EXPECT_EQ(zem->GetTextureWH(b.canvas->GetTexture()), JST::iPOINT(300, 700));
    // Taller than the screen less two margins of 5 %: scaled down and centred.
    const float scale = static_cast<float>((768 - 2 * 38) * 100) / 700 / 100;
    // size is a scale factor, not pixels: 692 / 700 ≈ 0.9886. The same factor shows on the
    // picture's y and the canvas's x.
    EXPECT_FLOAT_EQ(b.picture->size.y, scale);
    EXPECT_FLOAT_EQ(b.canvas->size.x, scale);
    // 512, 384 is the screen's centre.
    EXPECT_FLOAT_EQ(b.picture->position.x, 512.0f);
    EXPECT_FLOAT_EQ(b.picture->position.y, 384.0f);
    EXPECT_TRUE(b.allPieces.empty());

    // The wait states are entered by hand here. Each Update moves one state on, and the pieces
    // appear only on the third.
    b.state = PUZZLE_PIECES_SYSTEM::kWait1;
    b.Update(Dt());
    EXPECT_EQ(b.state, PUZZLE_PIECES_SYSTEM::kWait2);
    b.Update(Dt());
    EXPECT_EQ(b.state, PUZZLE_PIECES_SYSTEM::kToCut);
    EXPECT_TRUE(b.allPieces.empty());
    b.Update(Dt());
    EXPECT_EQ(b.state, PUZZLE_PIECES_SYSTEM::kPlaying);
    // With 3 across a 300 x 700 picture, each cell is 100 pixels, which gives 7 rows and 21
    // pieces.
    EXPECT_EQ(b.cols, 3);
    EXPECT_EQ(b.rows, 7);
    ASSERT_EQ(b.allPieces.size(), 21u);
    EXPECT_EQ(b.pieces.size(), 21u);
    EXPECT_EQ(b.unitsLeft, 21);
    // The border ring of a 3 x 7 grid is 2 × (3 + 7 − 2) = 16 pieces, with each corner counted
    // once.
    EXPECT_EQ(b.borderUnits, 2 * (3 + 7 - 2));
    EXPECT_EQ(b.borderRing.size(), 16u);
    EXPECT_FLOAT_EQ(b.borderWalkStep, 0.8f / 8);
    // Piece 0 on top, the pieces' textures of the cut's size.
    EXPECT_EQ(b.pieces.front(), b.allPieces.front());
    // Each piece texture is cut.texW x cut.texH, the cut's size, not the piece's cell.
    EXPECT_EQ(zem->GetTextureWH(b.allPieces[4]->sprite->GetTexture()), JST::iPOINT(b.cut.texW, b.cut.texH));
    // Playing: the picture is centred for the frame tool and the border.
    EXPECT_FLOAT_EQ(b.picture->position.x, 512.0f);
    // The cut mask is let go once the pieces hold their shapes; a second
    // cut of the same picture (a resumed save does one) makes it anew.
    EXPECT_EQ(b.canvas->GetTexture(), 0u);
    // A second cut of the same board must rebuild rather than add: still 21 pieces and a ring of
    // 16.
    b.state = PUZZLE_PIECES_SYSTEM::kToCut;
    b.Update(Dt());
    ASSERT_EQ(b.allPieces.size(), 21u);
    EXPECT_EQ(b.borderRing.size(), 16u);
    EXPECT_EQ(zem->GetTextureWH(b.allPieces[4]->sprite->GetTexture()), JST::iPOINT(b.cut.texW, b.cut.texH));
}

TEST_F(BoardTest, AMissingPictureStillGivesAPlayableBoard) {
    testsupport::TempDir dir;
    PUZZLE_PIECES_SYSTEM b(window->context());
    // No profile, with rotation on and full distortion; the load fails, but the board must still
    // cut.
    b.Init((dir / "missing.png").c_str(), 3, 0, nullptr, true, 1.0f, 0);
    b.state = PUZZLE_PIECES_SYSTEM::kToCut;
    b.Update(Dt());
    EXPECT_EQ(b.state, PUZZLE_PIECES_SYSTEM::kPlaying);
    // Whatever size the fallback gets, every grid cell yields a piece.
    EXPECT_EQ(b.allPieces.size(), static_cast<size_t>(b.cols * b.rows));
    // Frames and a press and release at the centre run play on this board; the test only needs
    // them to complete.
    for (int f = 0; f < 5; ++f) Frame(b);
    Press(b, 512, 384);
    Release(b);
}

TEST_F(BoardTest, TheCutIsTheSameForTheSamePictureSettingsAndSeed) {
    // The same seed before each MakeBoard must give identical turns, targets, velocities,
    // positions and piece pixels.
    Game->GetRandom()->Seed(7.0f);
    auto a = MakeBoard(400, 300, 3, true, 0.8f);
    Game->GetRandom()->Seed(7.0f);
    auto b = MakeBoard(400, 300, 3, true, 0.8f);
    ASSERT_EQ(a->allPieces.size(), b->allPieces.size());
    for (size_t i = 0; i < a->allPieces.size(); ++i) {
        const PUZZLE_PIECES *p = a->allPieces[i], *q = b->allPieces[i];
        EXPECT_EQ(p->rotation, q->rotation);
        EXPECT_EQ(p->destination, q->destination);
        EXPECT_EQ(p->velocity, q->velocity);
        EXPECT_FLOAT_EQ(Pos(p).x, Pos(q).x);
        // Each texture is locked only long enough to copy texW × texH pixels, then unlocked before
        // the comparison.
        auto* tp = static_cast<uint32_t*>(zem->TextureLock(p->sprite->GetTexture()));
        std::vector<uint32_t> pa(tp, tp + a->cut.texW * a->cut.texH);
        zem->TextureUnlock(p->sprite->GetTexture());
        auto* tq = static_cast<uint32_t*>(zem->TextureLock(q->sprite->GetTexture()));
        std::vector<uint32_t> pb(tq, tq + b->cut.texW * b->cut.texH);
        zem->TextureUnlock(q->sprite->GetTexture());
        EXPECT_EQ(pa, pb) << i;
    }
}

TEST_F(BoardTest, APictureLargerThanHalfTheBoardIsCutSmaller) {
    struct Case {
        int w, h;
        bool shrunk;
    } cases[] = {{1600, 1200, true}, {900, 600, true}, {400, 900, true}, {500, 400, false}};
    // Half the board area is 0.5 × 924 × 668 = 308,616. So 500 x 400 (200,000) stays whole, and
    // 400 x 900 (360,000) is shrunk.
    const double half = 0.5 * (1024 - 100) * (768 - 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        testsupport::TempDir dir;
        const std::string path = WritePicture(dir, c.w, c.h);
        PUZZLE_PIECES_SYSTEM b(window->context());
        // Init's output to stdout is captured and thrown away so it stays out of the test log.
        testing::internal::CaptureStdout();
        b.Init(path.c_str(), 3, 0, nullptr, false, 0.0f, 0);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(b.picture, nullptr);
        const JST::iPOINT size = zem->GetTextureWH(b.picture->GetTexture());
        EXPECT_EQ(zem->GetTextureWH(b.canvas->GetTexture()), size);
        if (!c.shrunk) {
            EXPECT_EQ(size, JST::iPOINT(c.w, c.h));
            continue;
        }
        // A shrunk picture lands between 95 % and 100 % of half the board's area, never above it.
        EXPECT_LE(static_cast<double>(size.x) * size.y, half);
        EXPECT_GE(static_cast<double>(size.x) * size.y, 0.95 * half);
        // The same shape.
        EXPECT_NEAR(static_cast<double>(size.x) / size.y, static_cast<double>(c.w) / c.h, 0.01);
    }
}

} // namespace
} // namespace boardtest
