// The cut that runs when a puzzle starts: a 1600 x 1000 picture at 15 pieces
// on the short side (24 x 15 = 360 pieces), distortion 1.0. Prints the time
// per cut and the peak memory the cut adds to the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "PUZZLE_CUT.h"

namespace {

constexpr int kW = 1600, kH = 1000, kSide = 15;

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::vector<uint32_t> Picture() {
    std::vector<uint32_t> p(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            p[static_cast<size_t>(y) * kW + x] =
                0xFF000000u | static_cast<uint32_t>((x * 255 / kW) << 16 | (y * 255 / kH) << 8 | ((x ^ y) & 0xFF));
    return p;
}

// Keeps every piece's pixels, as the board's textures would.
class Sink : public GAME::PIECE_SINK {
public:
    uint32_t* LockNewTexture(int w, int h, unsigned long* handle) override {
        textures.emplace_back(static_cast<size_t>(w) * h, 0u);
        *handle = textures.size();
        return textures.back().data();
    }
    void UnlockTexture(unsigned long) override {}
    void AddPiece(const GAME::PIECE_OPT&, ZEMCUTVECTOR* outline) override {
        FreeCutVector(outline);
        ++pieces;
    }
    std::vector<std::vector<uint32_t>> textures;
    int pieces = 0;
};

void BM_Cut(benchmark::State& state) {
    const std::vector<uint32_t> picture = Picture();
    std::vector<uint32_t> canvas(picture.size());
    GAME::CUT_PLACES places;
    places.rotation = true;
    places.left = 50;
    places.top = 50;
    places.right = 1870;
    places.bottom = 1030;
    places.centre = JST::iPOINT(960, 540);
    ZEM::ST_RANDOM random;
    int pieces = 0;
    for (auto _ : state) {
        GAME::PUZZLE_CUT cut;
        cut.sideCount = kSide;
        cut.distortion = 1.0f;
        Sink sink;
        cut.Cut(picture.data(), kW, kH, canvas.data(), places, random, sink);
        pieces = sink.pieces;
        benchmark::DoNotOptimize(sink.textures.data());
    }
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_Cut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first cut of the process, before the benchmark loop: how much the
// process's peak memory grows over the picture and canvas alone.
void MeasurePeak() {
    const std::vector<uint32_t> picture = Picture();
    std::vector<uint32_t> canvas(picture.size(), 0xFFFFFFFFu);
    GAME::CUT_PLACES places;
    places.right = 1870;
    places.bottom = 1030;
    ZEM::ST_RANDOM random;
    const long before = PeakRssKb();
    {
        GAME::PUZZLE_CUT cut;
        cut.sideCount = kSide;
        cut.distortion = 1.0f;
        Sink sink;
        cut.Cut(picture.data(), kW, kH, canvas.data(), places, random, sink);
        std::printf("cut %dx%d, %d pieces of %dx%d: peak memory +%.1f MB (picture and canvas %.1f MB)\n", kW, kH,
                    sink.pieces, cut.texW, cut.texH, (PeakRssKb() - before) / 1024.0,
                    2.0 * picture.size() * 4 / 1048576.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    MeasurePeak();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
