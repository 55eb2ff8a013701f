// The board's per-frame work with every piece loose: the pieces cut from a
// 1600 x 1000 picture (15 on the short side by default: 360 pieces; 25 gives
// 1,000, 40 gives 2,560) lie scattered over a board larger than the 1920 x
// 1080 screen, seen whole; the mouse hovers over them. Then a piece is
// dragged at zoom 2, and the view pans and zooms a step every frame.
// Prints the main thread's processor time per frame for the board's update
// (input, routine, snapping checks), for its drawing calls, and for the whole
// frame including the renderer handing its quads to OpenGL; the OpenGL draw
// calls per frame and the process's peak memory.
//   bench_board [pieces on the short side [drawn frames]]
#include <GL/gl.h>
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchClock.h"
#include "BenchGame.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "app/ST_GAME.h"

namespace {

using bench::Median;
using bench::ThreadMs;
using bench::ProcessMs;

constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr int kW = 1600, kH = 1000;

// Where a board point is seen on the screen.
JST::iPOINT Seen(const GAME::PUZZLE_PIECES_SYSTEM& board, float x, float y) {
    const JST::fPOINT s = board.view.ToScreen(JST::fPOINT(x, y));
    return JST::iPOINT(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
}

double Mean(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return v.empty() ? 0.0 : s / v.size();
}

// Turns a piece upright at once, outline and sprite included.
void Upright(GAME::PUZZLE_PIECES* p) {
    while (p->rotation != 0) {
        float x = 0.0f, y = 0.0f;
        p->GetPos(&x, &y);
        p->ChangeRot(x, y);
        p->turn = 10.0f; // the next step ends the quarter-turn
        p->Rotation();
    }
    p->angle = 0.0f;
}

// One frame as the game runs it: the board's update, its drawing calls and
// the whole frame with the hand-off to OpenGL, in main-thread CPU ms.
struct FrameTimes {
    double update, render, whole, process;
};

// Frames whose board at rest the renderer took from the frame before.
int repeatedFrames = 0;

FrameTimes TimedFrame(GAME::PUZZLE_PIECES_SYSTEM& board) {
    const double p0 = ProcessMs();
    const double t0 = ThreadMs();
    board.Update(board.ctx.app.GetDt());
    INPUTNAME->Update(0);
    const double t1 = ThreadMs();
    zem->BeginFrame();
    board.Render();
    const double t2 = ThreadMs();
    zem->EndFrame();
    zem->BeginPostFrame();
    board.PostRender();
    zem->EndPostFrame();
    // The rasteriser finishes the frame before the next one starts.
    glFinish();
    repeatedFrames += zem->LayerRepeatedLastFrame();
    return {t1 - t0, t2 - t1, ThreadMs() - t0, ProcessMs() - p0};
}

// The frame that makes a join with every other piece still loose: piece b is
// picked up, carried beside its left neighbour a and let go; the timed frame
// is the release (the join, its score, sound and effects) with its drawing.
struct JoinFrames {
    std::vector<double> update, whole;
    int joins = 0;
};

JoinFrames MeasureJoins(GAME::PUZZLE_PIECES_SYSTEM& board, int count) {
    JoinFrames out;
    auto frame = [&](bool timed) {
        const FrameTimes t = TimedFrame(board);
        if (!timed) return;
        out.update.push_back(t.update);
        out.whole.push_back(t.whole);
    };
    for (int k = 0; k < count && k < board.rows; ++k) {
        GAME::PUZZLE_PIECES* a = board.allPieces[static_cast<size_t>(k * board.cols)];
        GAME::PUZZLE_PIECES* b = board.allPieces[static_cast<size_t>(k * board.cols + 1)];
        if (a->group != 0 || b->group != 0) continue;
        Upright(a);
        Upright(b);
        // Both on top of the play order, apart, in the middle of the board.
        for (GAME::PUZZLE_PIECES* p : {a, b}) {
            board.pieces.erase(std::find(board.pieces.begin(), board.pieces.end(), p));
            board.pieces.push_front(p);
        }
        const float cell = static_cast<float>(a->cell.x) * a->sprite->size.x;
        a->SetPos(700, 500);
        b->SetPos(1200, 500);
        frame(false);
        const int before = board.joins;
        const JST::iPOINT from = Seen(board, 1200, 500), to = Seen(board, 700 + cell, 501);
        INPUTNAME->EventMouseMove(from.x, from.y);
        INPUTNAME->EventMouseLkm(true);
        frame(false);
        INPUTNAME->EventMouseMove(to.x, to.y);
        frame(false);
        INPUTNAME->EventMouseLkm(false);
        frame(true);
        out.joins += board.joins - before;
        for (int f = 0; f < 3; ++f) frame(false);
    }
    return out;
}

// A piece taken at the middle of the screen and carried round it for the
// given frames; the whole frames' main-thread CPU ms.
std::vector<double> DragRound(GAME::PUZZLE_PIECES_SYSTEM& board, GAME::PUZZLE_PIECES* p, int frames) {
    std::vector<double> out;
    board.pieces.erase(std::find(board.pieces.begin(), board.pieces.end(), p));
    board.pieces.push_front(p);
    const JST::fPOINT at = board.view.ToBoard(JST::fPOINT(960, 540));
    p->SetPos(static_cast<int>(at.x), static_cast<int>(at.y));
    const JST::iPOINT s = Seen(board, static_cast<float>(p->GetPosX()), static_cast<float>(p->GetPosY()));
    INPUTNAME->EventMouseMove(s.x, s.y);
    board.Update(board.ctx.app.GetDt());
    INPUTNAME->Update(0);
    INPUTNAME->EventMouseLkm(true);
    board.Update(board.ctx.app.GetDt());
    INPUTNAME->Update(0);
    for (int f = 0; f < frames + 8; ++f) {
        INPUTNAME->EventMouseMove(s.x + static_cast<int>(400 * std::cos(f * 0.2)),
                                  s.y + static_cast<int>(250 * std::sin(f * 0.2)));
        const FrameTimes t = TimedFrame(board);
        if (f >= 8) out.push_back(t.whole);
    }
    INPUTNAME->EventMouseLkm(false);
    for (int f = 0; f < 40; ++f) {
        board.Update(board.ctx.app.GetDt());
        INPUTNAME->Update(0);
    }
    return out;
}

// The share of the window the last frame drew and showed.
double ShownShare() {
    const JST::iPOINT size = zem->GetBackBufferSize();
    if (size.x <= 0 || size.y <= 0) return 0.0;
    return static_cast<double>(zem->GetPresentedPixelsLastFrame()) / (static_cast<double>(size.x) * size.y);
}

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::max(2, std::atoi(argv[1])) : 15;
    const int drawn = argc > 2 ? std::max(8, std::atoi(argv[2])) : 24;
    // The board's art (background, shadows, pocket, effects) comes from the
    // game's packs, named by its configuration: read from the game folder,
    // as the game does, so the board draws what the game draws.
    ZEM::ST_GAME app;
    if (!bench::StartGame(app, "bench_board", kScreenW, kScreenH)) return 1;
    app.GetApp()->fResizeWindow(kScreenW, kScreenH, false);
    for (int i = 0; i < 50; ++i) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    zem->SetAdaptScreen(kScreenW, kScreenH);
    // KUSO_PARTIAL_PRESENT=0: every frame drawn whole, for comparison.
    if (const char* env = std::getenv("KUSO_PARTIAL_PRESENT")) zem->SetPartialPresent(std::atoi(env) != 0);
    app.middleScreen = JST::iPOINT(kScreenW / 2, kScreenH / 2);

    const GAME::GameContext ctx(app, GAME::TheConfig(), GAME::TheAssets());
    GAME::PUZZLE_PIECES_SYSTEM board(ctx);
    const unsigned long tex = zem->TextureCreate(kW, kH);
    auto* px = static_cast<uint32_t*>(zem->TextureLock(tex));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[static_cast<size_t>(y) * kW + x] =
                0xFF000000u | static_cast<uint32_t>((x * 255 / kW) << 16 | (y * 255 / kH) << 8 | ((x ^ y) & 0xFF));
    zem->TextureUnlock(tex);
    board.picture = new JSPRITE(tex);
    board.canvas = new JSPRITE(zem->TextureCreate(kW, kH));
    board.SetOptions(side, 1.0f, true, 0);
    board.state = GAME::PUZZLE_PIECES_SYSTEM::kToCut;
    const double cutStart = ThreadMs();
    board.Update(board.ctx.app.GetDt());
    const double cutMs = ThreadMs() - cutStart;

    // The pieces fly in: every fifth frame of the flight drawn (the first
    // ones upload the piece textures and are left out); then they come to rest.
    app.GetTimer()->SetDelta(0.02f);
    std::vector<double> flight, flightProcess, flightShown;
    for (int f = 0; f < 200; ++f) {
        if (f % 5 == 0 && f >= 10 && f <= 100) {
            const FrameTimes t = TimedFrame(board);
            flight.push_back(t.whole);
            flightProcess.push_back(t.process);
            flightShown.push_back(ShownShare());
            continue;
        }
        board.Update(board.ctx.app.GetDt());
        INPUTNAME->Update(0);
    }
    int loose = 0;
    for (auto* p : board.allPieces) loose += p->group == 0;

    // The update alone, many frames; the mouse wanders over the pieces, so
    // every frame picks the piece under it.
    std::vector<double> update, render, whole, wholeProcess, hoverShown;
    std::vector<int> calls;
    int hoverFramesReused = 0;
    for (int f = 0; f < 300; ++f) {
        INPUTNAME->EventMouseMove(200 + (f * 37) % 1500, 150 + (f * 23) % 800);
        const double t0 = ThreadMs();
        board.Update(board.ctx.app.GetDt());
        INPUTNAME->Update(0);
        update.push_back(ThreadMs() - t0);
    }
    // Drawn frames: the software rasteriser of the test machines is slow, so
    // only a few; the first ones upload every piece texture and are left out.
    for (int f = 0; f < drawn; ++f) {
        INPUTNAME->EventMouseMove(200 + (f * 37) % 1500, 150 + (f * 23) % 800);
        const FrameTimes t = TimedFrame(board);
        if (f < 4) continue;
        render.push_back(t.render);
        whole.push_back(t.whole);
        wholeProcess.push_back(t.process);
        hoverShown.push_back(ShownShare());
        calls.push_back(zem->GetDrawCallsLastFrame());
        hoverFramesReused += zem->LayerReusedLastFrame() || zem->LayerRepeatedLastFrame();
    }
    // A piece dragged over the others: it is lifted, and every frame it
    // follows the mouse across the board while the rest lie still.
    std::vector<double> drag, dragRender, dragProcess, dragShown;
    int dragReused = 0;
    {
        GAME::PUZZLE_PIECES* p = board.allPieces[board.allPieces.size() / 2];
        board.pieces.erase(std::find(board.pieces.begin(), board.pieces.end(), p));
        board.pieces.push_front(p);
        Upright(p);
        const JST::fPOINT at = board.view.ToBoard(JST::fPOINT(960, 540));
        p->SetPos(static_cast<int>(at.x), static_cast<int>(at.y));
        const JST::iPOINT seen = Seen(board, static_cast<float>(p->GetPosX()), static_cast<float>(p->GetPosY()));
        INPUTNAME->EventMouseMove(seen.x, seen.y);
        board.Update(board.ctx.app.GetDt());
        INPUTNAME->Update(0);
        // Pressed where the piece is, seen by a frame before the mouse moves.
        INPUTNAME->EventMouseLkm(true);
        board.Update(board.ctx.app.GetDt());
        INPUTNAME->Update(0);
        for (int f = 0; f < drawn + 8; ++f) {
            INPUTNAME->EventMouseMove(seen.x + static_cast<int>(400 * std::cos(f * 0.2)),
                                      seen.y + static_cast<int>(250 * std::sin(f * 0.2)));
            const FrameTimes t = TimedFrame(board);
            if (f < 8) continue;
            drag.push_back(t.whole);
            dragProcess.push_back(t.process);
            dragRender.push_back(t.render);
            dragShown.push_back(ShownShare());
            dragReused += zem->LayerReusedLastFrame() || zem->LayerRepeatedLastFrame();
        }
        INPUTNAME->EventMouseLkm(false);
        for (int f = 0; f < 40; ++f) {
            board.Update(board.ctx.app.GetDt());
            INPUTNAME->Update(0);
        }
    }
    // A frame that draws nothing: what the hand-off and present alone cost
    // the main thread (with a software rasteriser, copying the frame out).
    std::vector<double> empty;
    for (int f = 0; f < drawn; ++f) {
        const double t0 = ThreadMs();
        zem->BeginFrame();
        zem->EndFrame();
        zem->BeginPostFrame();
        zem->EndPostFrame();
        if (f >= 4) empty.push_back(ThreadMs() - t0);
    }
    // The play tools on a board of about 400 pieces: sort and hint each
    // once per frame at most, the magnifier every drawn frame.
    GAME::PUZZLE_PIECES_SYSTEM big(ctx);
    {
        constexpr int bw = 1800, bh = 1000;
        const unsigned long btex = zem->TextureCreate(bw, bh);
        auto* bpx = static_cast<uint32_t*>(zem->TextureLock(btex));
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                bpx[static_cast<size_t>(y) * bw + x] = 0xFF000000u | static_cast<uint32_t>((x * 255 / bw) << 16 | (y * 255 / bh) << 8);
        zem->TextureUnlock(btex);
        big.picture = new JSPRITE(btex);
        big.canvas = new JSPRITE(zem->TextureCreate(bw, bh));
        big.SetOptions(15, 1.0f, false, 0); // 27 x 15 = 405 pieces
        big.state = GAME::PUZZLE_PIECES_SYSTEM::kToCut;
        big.Update(big.ctx.app.GetDt());
    }
    std::vector<double> sortMs, hintMs, glassOff, glassOn;
    for (int i = 0; i < 40; ++i) {
        double t0 = ThreadMs();
        big.Sort();
        sortMs.push_back(ThreadMs() - t0);
        t0 = ThreadMs();
        big.Help();
        hintMs.push_back(ThreadMs() - t0);
    }
    for (int f = 0; f < 16; ++f) {
        const bool on = f >= 8;  // on for a while, as a player keeps it
        board.magnifierOn = on;
        INPUTNAME->EventMouseMove(200 + (f * 37) % 1500, 150 + (f * 23) % 800);
        const FrameTimes t = TimedFrame(board);
        if (f % 8 >= 2) (on ? glassOn : glassOff).push_back(t.whole);
    }
    board.magnifierOn = false;

    const JoinFrames joins = MeasureJoins(board, 12);

    // Closer: a piece dragged at zoom 2; then the view panned a step and
    // zoomed a step every frame, the whole window drawn again each time.
    const float fitZoom = board.view.Zoom();
    board.view.Set(2.0f, JST::fPOINT(0, 0));
    {
        const GAME::ViewRect w = board.view.World();
        board.view.CenterOn(JST::fPOINT((w.left + w.right) / 2, (w.top + w.bottom) / 2));
    }
    // What a new view starts (the miniature shown and painted) runs its course first:
    // the figure is the drag at zoom 2, not the change of view.
    for (int f = 0; f < 60; ++f) TimedFrame(board);
    const int repeatedBefore = repeatedFrames;
    const std::vector<double> zoomedDrag = DragRound(board, board.allPieces[board.allPieces.size() / 3], drawn);
    const int zoomedRepeated = repeatedFrames - repeatedBefore;
    std::vector<double> panStep, zoomStep;
    for (int f = 0; f < drawn + 4; ++f) {
        const float d = (f / 8) % 2 ? -60.0f : 60.0f;
        board.view.Pan(d, d / 2);
        const FrameTimes t = TimedFrame(board);
        if (f >= 4) panStep.push_back(t.whole);
    }
    for (int f = 0; f < drawn + 4; ++f) {
        board.view.ZoomAroundNow(JST::fPOINT(900, 500), f % 2 ? 1.1f : 1.0f / 1.1f);
        const FrameTimes t = TimedFrame(board);
        if (f >= 4) zoomStep.push_back(t.whole);
    }
    std::printf("board %dx%d pieces (%d loose) of a %dx%d picture on a %dx%d screen\n", board.cols, board.rows,
                loose, kW, kH, kScreenW, kScreenH);
    std::printf("the board %dx%d pixels, seen whole at zoom %.3f\n", board.board.right - board.board.left,
                board.board.bottom - board.board.top, fitZoom);
    std::printf("cut (Narezator, textures included): %.1f ms\n", cutMs);
    std::printf("a frame of the fly-in (%zu frames)     median   mean\n", flight.size());
    std::printf("  whole frame with GL hand-off  %6.3f %6.3f\n", Median(flight), Mean(flight));
    std::printf("  the same, all threads         %6.3f %6.3f   (share of the window shown %.2f)\n",
                Median(flightProcess), Mean(flightProcess), Median(flightShown));
    std::printf("per frame, main-thread CPU ms   median   mean\n");
    std::printf("  board update                  %6.3f %6.3f\n", Median(update), Mean(update));
    std::printf("  board drawing calls           %6.3f %6.3f\n", Median(render), Mean(render));
    std::printf("  whole frame with GL hand-off  %6.3f %6.3f\n", Median(whole), Mean(whole));
    std::printf("  the same, all threads         %6.3f %6.3f\n", Median(wholeProcess), Mean(wholeProcess));
    std::printf("  empty frame, hand-off only    %6.3f %6.3f\n", Median(empty), Mean(empty));
    std::printf("a piece dragged over the others\n");
    std::printf("  board drawing calls           %6.3f %6.3f\n", Median(dragRender), Mean(dragRender));
    std::printf("  whole frame with GL hand-off  %6.3f %6.3f\n", Median(drag), Mean(drag));
    std::printf("  the same, all threads         %6.3f %6.3f\n", Median(dragProcess), Mean(dragProcess));
    std::printf("at zoom 2, whole frame with GL hand-off, median   mean\n");
    std::printf("  a piece dragged               %6.3f %6.3f   (board at rest not drawn: %d of %zu frames)\n",
                Median(zoomedDrag), Mean(zoomedDrag), zoomedRepeated, zoomedDrag.size() + 8);
    std::printf("  a pan step                    %6.3f %6.3f\n", Median(panStep), Mean(panStep));
    std::printf("  a zoom step (x1.1)            %6.3f %6.3f\n", Median(zoomStep), Mean(zoomStep));
    std::printf("board at rest kept or repeated, not drawn: %d of %zu hover frames, %d of %zu drag frames\n",
                hoverFramesReused, whole.size(), dragReused, drag.size());
    std::printf("share of the window drawn and shown, median (mean): hover %.3f (%.3f), drag %.3f (%.3f)%s\n",
                Median(hoverShown), Mean(hoverShown), Median(dragShown), Mean(dragShown),
                zem->PartialPresentAvailable() ? "" : " (whole frames: not shown in part here)");
    std::printf("play tools on %dx%d = %zu pieces, main-thread CPU ms   median   mean\n", big.cols, big.rows,
                big.allPieces.size());
    std::printf("  sort                          %6.3f %6.3f\n", Median(sortMs), Mean(sortMs));
    std::printf("  hint                          %6.3f %6.3f\n", Median(hintMs), Mean(hintMs));
    std::printf("  whole frame, magnifier off    %6.3f %6.3f\n", Median(glassOff), Mean(glassOff));
    std::printf("  whole frame, magnifier on     %6.3f %6.3f\n", Median(glassOn), Mean(glassOn));
    std::printf("the frame that makes a join (%d joins, %zu frames)\n", joins.joins, joins.update.size());
    std::printf("  board update                  %6.3f %6.3f\n", Median(joins.update), Mean(joins.update));
    std::printf("  whole frame with GL hand-off  %6.3f %6.3f\n", Median(joins.whole), Mean(joins.whole));
    std::sort(calls.begin(), calls.end());
    // The miniature of a board larger than the screen is painted at most a
    // few times a second, when pieces come to rest elsewhere: the update of
    // such a frame, the miniature dropped first so that it is painted anew.
    std::vector<double> paint;
    for (int i = 0; i < 20; ++i) {
        board.overview.Forget();
        const double t0 = ThreadMs();
        board.Update(board.ctx.app.GetDt());
        INPUTNAME->Update(0);
        paint.push_back(ThreadMs() - t0);
    }
    std::printf("the board's miniature (%s)\n", board.OverviewShown() ? "shown" : "not shown: the board fits");
    std::printf("  board update that paints it   %6.3f %6.3f\n", Median(paint), Mean(paint));
    std::printf("OpenGL draw calls per frame: %d (%d texture units per draw)\n",
                calls.empty() ? 0 : calls[calls.size() / 2], zem->GetTextureUnitsPerDraw());
    std::printf("peak memory of the process: %.0f MB\n", PeakMegabytes());
    return 0;
}
