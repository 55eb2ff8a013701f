#pragma once
// A picture, a canvas and a piece sink in plain memory for cutting tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/PUZZLE_CUT.h"
#include "app/ST_RANDOM.h"

namespace cuttest {

struct CutPiece {
    GAME::PIECE_OPT opt;
    std::vector<uint32_t> pixels;
    std::vector<JST::iPOINT> outline; // in list order, truncated
    // Owned by the sink and freed in its destructor.
    ZEMCUTVECTOR* head = nullptr;
};

class MemorySink : public GAME::PIECE_SINK {
public:
    ~MemorySink() override {
        for (auto& p : pieces) FreeCutVector(p.head);
    }
    uint32_t* LockNewTexture(int w, int h, unsigned long* handle) override {
        textures.emplace_back(static_cast<size_t>(w) * h, 0u);
        sizes.push_back(JST::iPOINT(w, h));
        *handle = textures.size();
        return textures.back().data();
    }
    void UnlockTexture(unsigned long) override {}
    void AddPiece(const GAME::PIECE_OPT& opt, ZEMCUTVECTOR* outline) override {
        CutPiece p;
        p.opt = opt;
        // The pixels are copied at this moment, so later writes to the texture buffer do not reach
        // the piece.
        p.pixels = textures[opt.texture - 1];
        // Starts after the head node, so the head's own coordinates are not part of the outline.
        for (ZEMCUTVECTOR* n = outline->next; n; n = n->next)
            p.outline.push_back(JST::iPOINT(static_cast<int>(n->x), static_cast<int>(n->y)));
        p.head = outline;
        pieces.push_back(std::move(p));
    }
    std::vector<std::vector<uint32_t>> textures;
    std::vector<JST::iPOINT> sizes;
    std::vector<CutPiece> pieces;
};

// An opaque picture whose every pixel has a distinct-looking, never black colour.
inline std::vector<uint32_t> NoisePicture(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
            // Setting the low bit of each channel keeps every channel non-zero, so no pixel is
            // black or transparent.
            p[static_cast<size_t>(y) * w + x] = 0xFF000000u | (v & 0x00FFFFFFu) | 0x00010101u;
        }
    return p;
}

struct CutResult {
    GAME::PUZZLE_CUT cut;
    std::vector<uint32_t> canvas;
    std::unique_ptr<MemorySink> sink = std::make_unique<MemorySink>();
    int made = 0;
};

inline std::unique_ptr<CutResult> RunCut(const std::vector<uint32_t>& picture, int w, int h, int n,
                                         float distortion, bool rotation = false) {
    auto r = std::make_unique<CutResult>();
    r->cut.sideCount = n;
    r->cut.distortion = distortion;
    r->canvas.assign(static_cast<size_t>(w) * h, 0u);
    GAME::CUT_PLACES places;
    places.rotation = rotation;
    places.left = 50;
    places.top = 50;
    places.right = 1024 - 50;
    places.bottom = 768 - 50;
    places.centre = JST::iPOINT(512, 384);
    // A fresh default generator per call.
    ZEM::ST_RANDOM random;
    r->made = r->cut.Cut(picture.data(), w, h, r->canvas.data(), places, random, *r->sink);
    return r;
}

} // namespace cuttest
