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

// What the board says its background hides (so the floor there is left
// undrawn) is hidden by it, through the view at any zoom, and the part it
// names runs to the background's edges.
TEST_F(BoardLayerTest, ThePartTheBackgroundHidesIsHiddenAndReachesItsEdges) {
    WholeFrames whole;
    auto b = RestingBoard();
    const unsigned long magenta = zem->TextureCreate(4, 4);
    auto* m = static_cast<uint32_t*>(zem->TextureLock(magenta));
    for (int i = 0; i < 16; ++i) m[i] = 0xFFFF00FFu;
    zem->TextureUnlock(magenta);
    JSPRITE under(magenta);
    under.SetSizePix(1024, 768);
    under.CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
    auto draw = [&] {
        return window->Frame([&] {
            under.Render(0.0f, 0.0f);
            b->Render();
        });
    };
    draw();  // the background's texture is measured once drawn
    const struct {
        float zoom, ox, oy;
    } views[] = {{1.0f, 0.0f, 0.0f}, {0.73f, 61.4f, 38.7f}, {1.6f, -230.2f, -151.9f}};
    for (const auto& v : views) {
        SCOPED_TRACE(::testing::Message() << "zoom " << v.zoom);
        b->view.Set(v.zoom, JST::fPOINT(v.ox, v.oy));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(b->HiddenByBackground(x0, y0, x1, y1));
        const std::vector<uint32_t> px = draw();
        auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 1024 + x] | 0xFF000000u; };
        int shows = 0;
        for (int y = std::max(0, y0); y < std::min(768, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(1024, x1); ++x) shows += at(x, y) == 0xFFFF00FFu;
        EXPECT_EQ(shows, 0);
        // Three pixels past each side within the window, the floor shows.
        const int cx = (std::max(0, x0) + std::min(1024, x1)) / 2, cy = (std::max(0, y0) + std::min(768, y1)) / 2;
        if (x0 - 3 >= 0) {
            EXPECT_EQ(at(x0 - 3, cy), 0xFFFF00FFu);
        }
        if (x1 + 2 < 1024) {
            EXPECT_EQ(at(x1 + 2, cy), 0xFFFF00FFu);
        }
        if (y0 - 3 >= 0) {
            EXPECT_EQ(at(cx, y0 - 3), 0xFFFF00FFu);
        }
        if (y1 + 2 < 768) {
            EXPECT_EQ(at(cx, y1 + 2), 0xFFFF00FFu);
        }
        // The floor drawn only around that part gives the same window.
        const std::vector<uint32_t> around = window->Frame([&] {
            under.RenderAround(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                               static_cast<float>(y1));
            b->Render();
        });
        int differ = 0;
        for (size_t i = 0; i < px.size() && i < around.size(); ++i)
            differ += (px[i] | 0xFF000000u) != (around[i] | 0xFF000000u);
        EXPECT_EQ(differ, 0);
    }
    b->view.Set(1.0f, JST::fPOINT(0.0f, 0.0f));
    b->SetColored(static_cast<int>(0x80FFFFFFu));
    int x0, y0, x1, y1;
    EXPECT_FALSE(b->HiddenByBackground(x0, y0, x1, y1)) << "a translucent background hides nothing";
}

} // namespace
} // namespace boardtest
