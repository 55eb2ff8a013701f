// The cut that runs when a puzzle starts: a 1600 x 1000 picture at 15 pieces
// on the short side (24 x 15 = 360 pieces), distortion 1.0; and big cuts
// from a 2,559 x 1,706 sharp copy (3:2, as the data build keeps it) at 16, 26
// and 40 pieces on the short side (384, 1,014 and 2,400 pieces of 48 pixels):
// first the sharp picture made at the board's size, then the cut. Prints the
// time per cut and the peak memory a cut adds to the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "puzzle/PUZZLE_CUT.h"
#include "puzzle/PUZZLE_PICTURE_SIZE.h"

namespace {

constexpr int kW = 1600, kH = 1000, kSide = 15;

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The sharp copy of a 3:2 book picture.
constexpr int kSharpW = 2559, kSharpH = 1706;

std::vector<uint32_t> Picture(int w = kW, int h = kH) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] =
                0xFF000000u | static_cast<uint32_t>((x * 255 / w) << 16 | (y * 255 / h) << 8 | ((x ^ y) & 0xFF));
    return p;
}

// The board's picture of a big cut (3:2 board picture, 1920 x 1080 screen).
JST::iPOINT BigCutSize(int side) {
    return GAME::PictureForCut({690, 460}, {kSharpW, kSharpH}, side, {1820, 980}).size;
}

std::vector<uint32_t> SharpPicture(const std::vector<uint32_t>& source, JST::iPOINT size) {
    const JST::iPOINT from(kSharpW, kSharpH);
    return GAME::ScaleCrop(source.data(), from, GAME::CentredCrop(from, size), size);
}

GAME::CUT_PLACES WideBoard() {
    GAME::CUT_PLACES places;
    places.rotation = true;
    places.left = 50;
    places.top = 50;
    places.right = 1870;
    places.bottom = 1030;
    places.centre = JST::iPOINT(960, 540);
    return places;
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

// Cuts the picture of w x h into side pieces on the short side, distortion
// 1.0, as often as the benchmark asks; counts the pieces.
void CutRepeatedly(benchmark::State& state, const std::vector<uint32_t>& picture, int w, int h, int side) {
    std::vector<uint32_t> canvas(picture.size());
    const GAME::CUT_PLACES places = WideBoard();
    ZEM::ST_RANDOM random;
    int pieces = 0;
    for (auto _ : state) {
        GAME::PUZZLE_CUT cut;
        cut.sideCount = side;
        cut.distortion = 1.0f;
        Sink sink;
        cut.Cut(picture.data(), w, h, canvas.data(), places, random, sink);
        pieces = sink.pieces;
        benchmark::DoNotOptimize(sink.textures.data());
    }
    state.counters["pieces"] = pieces;
}

void BM_Cut(benchmark::State& state) { CutRepeatedly(state, Picture(), kW, kH, kSide); }
BENCHMARK(BM_Cut)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The sharp copy scaled and cropped to a big cut's picture.
void BM_SharpPicture(benchmark::State& state) {
    const std::vector<uint32_t> source = Picture(kSharpW, kSharpH);
    const JST::iPOINT size = BigCutSize(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SharpPicture(source, size).data());
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
}
BENCHMARK(BM_SharpPicture)->Arg(16)->Arg(26)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The cut of a big cut's picture, 48-pixel cells, distortion 1.0.
void BM_BigCut(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const JST::iPOINT size = BigCutSize(side);
    CutRepeatedly(state, SharpPicture(Picture(kSharpW, kSharpH), size), size.x, size.y, side);
}
BENCHMARK(BM_BigCut)->Arg(16)->Arg(26)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

// The same for the biggest cut, from reading the sharp copy's pixels to the
// last piece: the sharp copy, the board's picture, its canvas and every
// piece's texture.
void MeasureBigPeak() {
    const long before = PeakRssKb();
    {
        const std::vector<uint32_t> source = Picture(kSharpW, kSharpH);
        const JST::iPOINT size = BigCutSize(GAME::kMostSideCount);
        const std::vector<uint32_t> picture = SharpPicture(source, size);
        std::vector<uint32_t> canvas(picture.size(), 0xFFFFFFFFu);
        ZEM::ST_RANDOM random;
        GAME::PUZZLE_CUT cut;
        cut.sideCount = GAME::kMostSideCount;
        cut.distortion = 1.0f;
        Sink sink;
        cut.Cut(picture.data(), size.x, size.y, canvas.data(), WideBoard(), random, sink);
        std::printf("big cut %dx%d from %dx%d, %d pieces of %dx%d: peak memory +%.1f MB\n", size.x, size.y, kSharpW,
                    kSharpH, sink.pieces, cut.texW, cut.texH, (PeakRssKb() - before) / 1024.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    MeasurePeak();
    MeasureBigPeak();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
