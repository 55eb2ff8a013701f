// The board at rest is kept as a layer while a piece moves over it: a frame
// that takes it from there shows exactly what drawing every piece showed, and
// a piece moved on the board is drawn at its new place at once.
#include <gtest/gtest.h>

#include <utility>

#include "BoardTestSupport.h"
#include "TestSupport.h"

namespace boardtest {
namespace {

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// Every frame drawn whole while it lives (the suite shares one window).
struct WholeFrames {
    WholeFrames() { zem->SetPartialPresent(false); }
    ~WholeFrames() { zem->SetPartialPresent(true); }
};

// The test board: pieces overlapping in rows, one selected, one glowing, a
// group of three, and piece 14 lifted.
void LayOut(PUZZLE_PIECES_SYSTEM& b) {
    for (PUZZLE_PIECES* p : b.allPieces) p->SetPos(200 + 60 * p->col + 7 * p->row, 200 + 55 * p->row);
    b.allPieces[3]->selected = true;
    b.allPieces[9]->glow = true;
    for (int n : {20, 21, 22}) b.allPieces[static_cast<size_t>(n)]->group = 1;
    b.allPieces[14]->lift = 1.0f;
}

// On a real window: the test board laid out and settled, frames frozen in
// time from then on.
class BoardLayerTest : public BoardDrawTest {
protected:
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> RestingBoard() {
        auto b = MakeBoard(600, 400, 5, true, 1.0f);
        b->scorePanel->SetColor(0);  // its image is not in the test's packs
        SetDt(0.05f);
        for (int f = 0; f < 60; ++f) Frame(*b);
        LayOut(*b);
        SetDt(0.0f);
        return b;
    }
};

TEST_F(BoardLayerTest, APieceDraggedOverTheBoardLeavesItExactlyAsDrawn) {
    WholeFrames whole;  // the layer is kept for frames drawn whole
    auto b = RestingBoard();
    PUZZLE_PIECES* lifted = Piece(*b, 14);

    auto draw = [&] { return window->Frame([&] { b->Render(); }, [&] { b->PostRender(); }); };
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
    Piece(*b, 30)->place.x += 1.0f;
    const std::vector<uint32_t> got = draw();
    EXPECT_FALSE(zem->LayerReusedLastFrame());
    EXPECT_EQ(Differing(got, reference()), 0);
}

// Where the window is shown in part, a piece dragged over the board draws and
// shows only around it, and the back buffer the window is shown from holds
// exactly what drawing every frame whole holds.
TEST_F(BoardLayerTest, APieceDraggedWithFramesShownInPartLeavesTheBoardExactlyAsDrawn) {
    if (!zem->PartialPresentAvailable()) GTEST_SKIP() << "this window is always presented whole";
    auto b = RestingBoard();
    PUZZLE_PIECES* lifted = Piece(*b, 14);
    auto place = [&](int step) { lifted->SetPos(300 + 40 * step, 260 + 25 * step); };
    constexpr int kSteps = 5;
    std::vector<std::vector<uint32_t>> want;
    {
        WholeFrames whole;
        for (int step = 0; step < kSteps; ++step) {
            place(step);
            want.push_back(window->Frame([&] { b->Render(); }, [&] { b->PostRender(); }));
        }
    }
    auto shown = [&] {
        window->Present([&] { b->Render(); }, [&] { b->PostRender(); });
        return window->ReadBackBuffer();
    };
    place(0);
    for (int f = 0; f < 3; ++f) shown();
    for (int step = 0; step < kSteps; ++step) {
        place(step);
        EXPECT_EQ(Differing(shown(), want[static_cast<size_t>(step)]), 0) << "step " << step;
        const ZEM::ZEMGFX::Area a = zem->GetPresentedLastFrame();
        if (step == 0) {
            EXPECT_TRUE(a.Empty()) << "nothing moved";
        } else {
            EXPECT_FALSE(a.Empty()) << "step " << step;
            EXPECT_LT((a.x1 - a.x0) * (a.y1 - a.y0), 1024 * 768 / 10) << "step " << step << ": around the piece";
        }
    }
}

// While nothing the board at rest shows changes, the renderer takes the last
// frame's layer without the board drawing it; any change to what it shows is
// drawn at once, exactly as drawing every piece would, in both ways of
// showing a frame.
TEST_F(BoardLayerTest, TheBoardAtRestIsRepeatedUntilAnythingItShowsChanges) {
    struct Change {
        const char* what;
        void (*apply)(PUZZLE_PIECES_SYSTEM&);
    };
    const Change changes[] = {
        {"a piece moves a pixel", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 30)->place.x += 1.0f; }},
        {"a piece turns", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 31)->angle += 0.3f; }},
        {"a piece is selected", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 5)->selected = true; }},
        {"a piece glows", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 6)->glow = true; }},
        {"a piece fades", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 7)->visibility = 0.5f; }},
        {"a piece is hinted", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 8)->hint = true; }},
        {"a piece settles from the hand", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 14)->lift = 0.0f; }},
        {"a piece is lifted", [](PUZZLE_PIECES_SYSTEM& b) { Piece(b, 12)->lift = 1.0f; }},
        {"two pieces swap in the play order",
         [](PUZZLE_PIECES_SYSTEM& b) { std::swap(b.pieces[b.pieces.size() - 1], b.pieces[b.pieces.size() - 2]); }},
        {"a group flashes",
         [](PUZZLE_PIECES_SYSTEM& b) {
             b.flashGroup = 1;
             b.flashPhase = 1.0f;
         }},
        {"the picture's frame is shown", [](PUZZLE_PIECES_SYSTEM& b) { b.frameShown = true; }},
        {"the floor changes colour", [](PUZZLE_PIECES_SYSTEM& b) { b.background->SetColor(0xFF8080FF); }},
        {"the view zooms", [](PUZZLE_PIECES_SYSTEM& b) { b.view.ZoomAroundNow(JST::fPOINT(400.0f, 300.0f), 1.5f); }},
    };
    for (const bool inPart : {false, true}) {
        if (inPart && !zem->PartialPresentAvailable()) continue;
        for (const Change& c : changes) {
            auto b = RestingBoard();
            zem->SetPartialPresent(inPart);
            auto draw = [&] {
                if (!inPart) return window->Frame([&] { b->Render(); }, [&] { b->PostRender(); });
                window->Present([&] { b->Render(); }, [&] { b->PostRender(); });
                return window->ReadBackBuffer();
            };
            for (int f = 0; f < 3; ++f) draw();
            EXPECT_TRUE(zem->LayerRepeatedLastFrame()) << c.what << ": nothing changed yet";
            c.apply(*b);
            const std::vector<uint32_t> got = draw();
            EXPECT_FALSE(zem->LayerRepeatedLastFrame()) << c.what;
            std::vector<uint32_t> want;
            {
                WholeFrames whole;
                zem->SetLayerCache(false);
                want = window->Frame([&] { b->Render(); }, [&] { b->PostRender(); });
                zem->SetLayerCache(true);
            }
            EXPECT_EQ(Differing(got, want), 0) << c.what << (inPart ? ", shown in part" : ", drawn whole");
        }
    }
    zem->SetPartialPresent(true);
}

} // namespace
} // namespace boardtest
