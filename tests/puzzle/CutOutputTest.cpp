// The cut's exact output pinned by a digest: every piece's pixels, outline
// and starting data, the cut-point table and the finished canvas. A faster
// cut must not move a single pixel; when a digest changes on purpose, the
// new value is printed by the failing test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "puzzle/PUZZLE_CUT.h"
#include "app/ST_RANDOM.h"

namespace {

// 64-bit FNV-1a over whatever is fed to it.
class Digest {
public:
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    void Add(int32_t v) { Add(&v, sizeof v); }
    void Add(float v) { Add(&v, sizeof v); }
    uint64_t value = 1469598103934665603ull;
};

// Digests each piece as it comes, in one reused texture, so thousands of
// pieces need no more memory than one.
class DigestSink : public GAME::PIECE_SINK {
public:
    uint32_t* LockNewTexture(int w, int h, unsigned long* handle) override {
        texture.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
        size = JST::iPOINT(w, h);
        *handle = ++locked;
        return texture.data();
    }
    void UnlockTexture(unsigned long handle) override { unlocked = handle; }
    void AddPiece(const GAME::PIECE_OPT& opt, ZEMCUTVECTOR* outline) override {
        EXPECT_EQ(opt.texture, locked);
        EXPECT_EQ(unlocked, locked);
        digest.Add(size.x);
        digest.Add(size.y);
        digest.Add(texture.data(), texture.size() * sizeof(uint32_t));
        for (int32_t v : {opt.col, opt.row, opt.x, opt.y, opt.cellW, opt.cellH, opt.startX, opt.startY,
                          opt.rotation, static_cast<int32_t>(opt.border)})
            digest.Add(v);
        for (const ZEMCUTVECTOR* n = outline->next; n; n = n->next) {
            digest.Add(n->index);
            digest.Add(n->x);
            digest.Add(n->y);
        }
        FreeCutVector(outline);
        ++pieces;
    }
    std::vector<uint32_t> texture;
    JST::iPOINT size{0, 0};
    unsigned long locked = 0, unlocked = 0;
    int pieces = 0;
    Digest digest;
};

// A picture with what the cut treats specially: opaque pixels of every
// colour, opaque black bands (black rim pixels), a transparent disc keeping
// its colour, a transparent black disc and a half-transparent band.
std::vector<uint32_t> TrickyPicture(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    auto inDisc = [](int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
            v ^= v >> 13;
            uint32_t px = 0xFF000000u | (v & 0x00FFFFFFu);
            if ((x / 7 + y / 5) % 13 == 0) px = 0xFF000000u;
            if (inDisc(x, y, w / 3, h / 3, h / 6)) px &= 0x00FFFFFFu;
            if (inDisc(x, y, 2 * w / 3, 2 * h / 3, h / 8)) px = 0;
            if (y > h - h / 6 && y < h - h / 8) px = (px & 0x00FFFFFFu) | 0x80000000u;
            p[static_cast<size_t>(y) * w + x] = px;
        }
    return p;
}

struct OutputCase {
    const char* name;
    int w, h, side;
    float distortion;
    bool rotation;
    uint64_t digest;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class CutOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CutOutput, EveryPixelAndPointAsBefore) {
    const OutputCase& c = GetParam();
    const std::vector<uint32_t> picture = TrickyPicture(c.w, c.h);
    std::vector<uint32_t> canvas(picture.size(), 0x12345678u);
    GAME::PUZZLE_CUT cut;
    cut.sideCount = c.side;
    cut.distortion = c.distortion;
    GAME::CUT_PLACES places;
    places.rotation = c.rotation;
    places.left = 50;
    places.top = 50;
    places.right = 1870;
    places.bottom = 1030;
    places.centre = JST::iPOINT(960, 540);
    places.keepClear.push_back(GAME::SCATTER_RECT{1600, 50, 1870, 400});
    ZEM::ST_RANDOM random;
    DigestSink sink;
    const int made = cut.Cut(picture.data(), c.w, c.h, canvas.data(), places, random, sink);
    ASSERT_EQ(made, sink.pieces);
    ASSERT_EQ(made, cut.cols * cut.rows);

    Digest& d = sink.digest;
    d.Add(made);
    for (int32_t v : {cut.cols, cut.rows, cut.cellW, cut.cellH, cut.texW, cut.texH}) d.Add(v);
    d.Add(cut.cutPoints.data(), cut.cutPoints.size() * sizeof(JST::iPOINT));
    d.Add(canvas.data(), canvas.size() * sizeof(uint32_t));
    const uint32_t state = random.GetState();
    d.Add(&state, sizeof state);
    EXPECT_EQ(d.value, c.digest) << c.name << ": " << made << " pieces, digest 0x" << std::hex << d.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CutOutput,
    ::testing::Values(
        // The biggest cut: 40 x 60 pieces of 48 pixels from a 3:2 picture.
        OutputCase{"Biggest", 2880, 1920, 40, 1.0f, true, 0xdb4dd9f0c4ea64aeull},
        // The usual start of a puzzle.
        OutputCase{"Usual", 1600, 1000, 15, 1.0f, true, 0x850efa427afd0d2full},
        // A straight grid of large cells: wide fill fronts.
        OutputCase{"Straight", 1000, 1000, 4, 0.0f, false, 0x1aa8059c94e460ccull},
        // Odd sizes that do not divide into the cells, mild jitter.
        OutputCase{"Odd", 701, 433, 9, 0.45f, false, 0x8f9393f644d9830full},
        // A tall picture, pieces turned.
        OutputCase{"Tall", 480, 800, 6, 1.0f, true, 0x25149f231cd3039eull}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

} // namespace
