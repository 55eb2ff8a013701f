// What an autosave costs the main thread on a large board: the pieces cut
// from a 1600 x 1000 picture (35 on the short side by default: about 2,000
// pieces). Prints the main thread's time per autosave (the snapshot handed to
// the writer, with the layout fingerprint taken after it), per frame while
// watching for moves (the fingerprint alone), and the writer thread's time to
// make the text and write it durably.
//   bench_autosave [pieces on the short side [autosaves]]
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/AUTOSAVE.h"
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
using bench::WallMs;

constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr int kW = 1600, kH = 1000;

double Worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

} // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::max(2, std::atoi(argv[1])) : 35;
    const int saves = argc > 2 ? std::max(3, std::atoi(argv[2])) : 30;
    ZEM::ST_GAME app;
    if (!bench::StartGame(app, "bench_autosave", kScreenW, kScreenH)) return 1;
    zem->SetAdaptScreen(kScreenW, kScreenH);
    app.middleScreen = JST::iPOINT(kScreenW / 2, kScreenH / 2);

    const GAME::GameContext ctx(app, GAME::TheConfig(), GAME::TheAssets());
    GAME::PUZZLE_PIECES_SYSTEM board(ctx);
    board.picture = new JSPRITE(zem->TextureCreate(kW, kH));
    board.canvas = new JSPRITE(zem->TextureCreate(kW, kH));
    board.SetOptions(side, 1.0f, true, 0);
    board.state = GAME::PUZZLE_PIECES_SYSTEM::kToCut;
    board.Update(board.ctx.app.GetDt());
    app.GetTimer()->SetDelta(0.02f);
    for (int f = 0; f < 200; ++f) board.Update(board.ctx.app.GetDt());

    char folder[] = "/tmp/kusochki-bench-autosave-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string path = GAME::AUTOSAVE::PathIn(std::string(folder) + "/");

    std::vector<double> perSave, perWatch, writer;
    {
        GAME::AUTOSAVE autosave;
        for (int i = 0; i < saves; ++i) {
            // A piece moved since the last one.
            GAME::PUZZLE_PIECES* p = board.allPieces[static_cast<size_t>(i * 7) % board.allPieces.size()];
            p->SetPos(p->GetPosX() + 3, p->GetPosY());
            const double t0 = ThreadMs();
            const uint64_t seen = board.LayoutFingerprint();
            perWatch.push_back(ThreadMs() - t0);
            const double t1 = ThreadMs();
            autosave.Write(path, board.Snapshot(2073600));
            const uint64_t after = board.LayoutFingerprint();
            perSave.push_back(ThreadMs() - t1);
            const double w0 = WallMs();
            autosave.Settle(); // the writer's time, seen from outside
            writer.push_back(WallMs() - w0);
            if (seen != after) std::printf("bench_autosave: the layout changed while saving\n");
        }
        autosave.Remove(path);
    }
    rmdir(folder);
    std::printf("bench_autosave: %d pieces (%d x %d), %d autosaves\n", static_cast<int>(board.allPieces.size()),
                static_cast<int>(board.cols), static_cast<int>(board.rows), saves);
    std::printf("  main thread per autosave: median %.3f ms, worst %.3f ms\n", Median(perSave), Worst(perSave));
    std::printf("  main thread per frame watching for moves: median %.3f ms, worst %.3f ms\n", Median(perWatch),
                Worst(perWatch));
    std::printf("  writer thread per autosave (text and durable write, wall): median %.1f ms, worst %.1f ms\n",
                Median(writer), Worst(writer));
    return 0;
}
