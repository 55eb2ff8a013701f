// The board at rest is kept as a layer while a piece moves over it: a frame
// that takes it from there shows exactly what drawing every piece showed, and
// a piece moved on the board is drawn at its new place at once.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "TestSupport.h"

namespace boardtest {
namespace {

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST_F(BoardTest, APieceDraggedOverTheBoardLeavesItExactlyAsDrawn) {
    auto b = MakeBoard(600, 400, 5, true, 1.0f);
    b->scorePanel->SetColor(0);  // its image is not in the test's packs
    SetDt(0.05f);
    for (int f = 0; f < 60; ++f) Frame(*b);
    for (PUZZLE_PIECES* p : b->allPieces) p->SetPos(200 + 60 * p->col + 7 * p->row, 200 + 55 * p->row);
    Piece(*b, 3)->selected = true;
    Piece(*b, 9)->glow = true;
    for (int n : {20, 21, 22}) Piece(*b, n)->group = 1;
    PUZZLE_PIECES* lifted = Piece(*b, 14);
    lifted->lift = 1.0f;
    SetDt(0.0f);

    auto draw = [&] { return window->Frame([&] { b->Render(0); }, [&] { b->PostRender(); }); };
    auto reference = [&] {
        zem->SetLayerCache(false);
        std::vector<uint32_t> px = draw();
        zem->SetLayerCache(true);
        return px;
    };
    for (int f = 0; f < 3; ++f) draw();
    // The lifted piece moves every frame; the board under it stays.
    for (int step = 0; step < 4; ++step) {
        lifted->SetPos(300 + 40 * step, 260 + 25 * step);
        const std::vector<uint32_t> want = reference();
        const std::vector<uint32_t> got = draw();
        EXPECT_TRUE(zem->LayerReusedLastFrame()) << "step " << step;
        EXPECT_EQ(Differing(got, want), 0) << "step " << step;
    }
    // A piece on the board moves by a pixel: drawn anew, at once.
    Piece(*b, 30)->sprite->position.x += 1.0f;
    const std::vector<uint32_t> got = draw();
    EXPECT_FALSE(zem->LayerReusedLastFrame());
    EXPECT_EQ(Differing(got, reference()), 0);
}

} // namespace
} // namespace boardtest
