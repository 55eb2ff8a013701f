#pragma once
// A board cut from a generated picture, driven through the input state as the
// window layer would: events, one board update, ageing. BoardTest runs it
// without a window (its rules need none); BoardDrawTest on a real renderer,
// for tests that look at what it draws.
#include <gtest/gtest.h>

#include <memory>

#include "GlWindow.h"
#include "HeadlessGame.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "app/ST_INPUT.h"

namespace boardtest {

using GAME::PUZZLE_PIECES;
using GAME::PUZZLE_PIECES_SYSTEM;

template <class Screen>
class BoardTestOn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = new Screen(1024, 768); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    void SetUp() override {
        if (!window || !window->ok()) GTEST_SKIP() << "no OpenGL window";
        Game->middleScreen = JST::iPOINT(512, 384);
        SetDt(0.0f);
        *INPUTNAME = ZEM::ST_INPUT();
    }

    static void SetDt(float dt) { Game->GetTimer()->SetDelta(dt); }
    // The frame time the main loop would hand down now.
    static float Dt() { return window->game().GetDt(); }

    // A w x h picture cut into pieces (n along the shorter side); the board
    // is playing afterwards. The default gives 4 x 3 cells of 100 pixels.
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> MakeBoard(int w = 400, int h = 300, int n = 3, bool rotation = false,
                                                    float distortion = 0.0f) {
        auto b = std::make_unique<PUZZLE_PIECES_SYSTEM>(window->context());
        const unsigned long tex = zem->TextureCreate(w, h);
        auto* px = static_cast<uint32_t*>(zem->TextureLock(tex));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = 0xFF000000u | static_cast<uint32_t>((x * 255 / w) << 16) |
                                                    static_cast<uint32_t>((y * 255 / h) << 8) | 0x40u;
        zem->TextureUnlock(tex);
        b->picture = new JSPRITE(tex);
        b->canvas = new JSPRITE(zem->TextureCreate(w, h));
        b->SetOptions(n, distortion, rotation, 0);
        b->state = PUZZLE_PIECES_SYSTEM::kToCut;
        b->Update(Dt());
        return b;
    }

    // Every piece at rest on its own spot of a grid, 200 pixels apart.
    static void Spread(PUZZLE_PIECES_SYSTEM& b) {
        for (PUZZLE_PIECES* p : b.allPieces) p->SetPos(150 + 200 * p->col, 150 + 200 * p->row);
    }

    static PUZZLE_PIECES* Piece(PUZZLE_PIECES_SYSTEM& b, int number) { return b.allPieces.at(number); }

    // One pass of the main loop: the board's update, then the input ageing.
    int Frame(PUZZLE_PIECES_SYSTEM& b) {
        const int r = b.Update(Dt());
        INPUTNAME->Update(0);
        return r;
    }
    int MoveTo(PUZZLE_PIECES_SYSTEM& b, int x, int y) {
        INPUTNAME->EventMouseMove(x, y);
        return Frame(b);
    }
    int Press(PUZZLE_PIECES_SYSTEM& b, int x, int y) {
        INPUTNAME->EventMouseMove(x, y);
        INPUTNAME->EventMouseLkm(true);
        return Frame(b);
    }
    int Release(PUZZLE_PIECES_SYSTEM& b) {
        INPUTNAME->EventMouseLkm(false);
        return Frame(b);
    }
    // Press in one frame, release in the next; the value of the press frame.
    int RightClick(PUZZLE_PIECES_SYSTEM& b, int x, int y) {
        INPUTNAME->EventMouseMove(x, y);
        INPUTNAME->EventMouseRkm(true);
        const int r = Frame(b);
        INPUTNAME->EventMouseRkm(false);
        Frame(b);
        return r;
    }
    // Picks the piece up at its centre, carries it to (x, y) and lets go.
    int Drop(PUZZLE_PIECES_SYSTEM& b, int number, int x, int y) {
        PUZZLE_PIECES* p = Piece(b, number);
        Press(b, p->GetPosX(), p->GetPosY());
        MoveTo(b, x, y);
        return Release(b);
    }

    static JST::fPOINT Pos(const PUZZLE_PIECES* p) {
        JST::fPOINT f;
        p->GetPos(&f.x, &f.y);
        return f;
    }

    static Screen* window;
};

template <class Screen>
inline Screen* BoardTestOn<Screen>::window = nullptr;

using BoardTest = BoardTestOn<testsupport::HeadlessGame>;
using BoardDrawTest = BoardTestOn<testsupport::GlWindow>;

} // namespace boardtest
