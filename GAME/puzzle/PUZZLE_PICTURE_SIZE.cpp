#include "puzzle/PUZZLE_PICTURE_SIZE.h"

#include <algorithm>
#include <cmath>

#include "config/Config.h"
#include "puzzle/PUZZLE_CUT.h"

namespace GAME {

namespace {

// The board picture as the usual counts have it: no more than half the
// board's room, so that the loose pieces find place around it.
JST::iPOINT UsualSize(JST::iPOINT shown, JST::iPOINT board) {
    const double boardArea = static_cast<double>(board.x) * board.y;
    const double area = static_cast<double>(shown.x) * shown.y;
    if (shown.x <= 0 || shown.y <= 0 || boardArea <= 0.0 || area <= 0.5 * boardArea) return shown;
    const double k = std::sqrt(0.5 * boardArea / area);
    return {std::max(1, static_cast<int>(shown.x * k)), std::max(1, static_cast<int>(shown.y * k))};
}

// The source pixels one target pixel takes along one axis, with their weights.
struct TAPS {
    std::vector<int> first;      // per target pixel: its first source pixel
    std::vector<int> count;      // per target pixel: how many follow
    std::vector<float> weights;  // count[i] weights per target pixel, back to back
    std::vector<size_t> offset;  // per target pixel: where its weights start
};

TAPS MakeTaps(double start, double length, int n, int sourceLength) {
    TAPS t;
    t.first.resize(static_cast<size_t>(n));
    t.count.resize(static_cast<size_t>(n));
    t.offset.resize(static_cast<size_t>(n));
    const double step = length / n;
    for (int o = 0; o < n; ++o) {
        t.offset[static_cast<size_t>(o)] = t.weights.size();
        const double s0 = start + o * step, s1 = s0 + step;
        int first = 0;
        if (step >= 1.0) {
            // Shrinking: every source pixel by the part of it the target covers.
            first = std::clamp(static_cast<int>(std::floor(s0)), 0, sourceLength - 1);
            const int last = std::clamp(static_cast<int>(std::ceil(s1)) - 1, first, sourceLength - 1);
            for (int i = first; i <= last; ++i)
                t.weights.push_back(static_cast<float>(std::max(0.0, std::min(s1, i + 1.0) - std::max(s0, static_cast<double>(i)))));
        } else {
            // Growing: between the two source pixels nearest the target's
            // centre, never one outside the crop.
            const double lo = std::max(0.0, start), hi = std::min(sourceLength - 1.0, start + length - 1.0);
            const double c = std::clamp(s0 + step / 2 - 0.5, lo, std::max(lo, hi));
            first = std::min(static_cast<int>(c), sourceLength - 1);
            const float f = static_cast<float>(c - first);
            t.weights.push_back(1.0f - f);
            if (first + 1 < sourceLength) t.weights.push_back(f);
        }
        t.first[static_cast<size_t>(o)] = first;
        t.count[static_cast<size_t>(o)] = static_cast<int>(t.weights.size() - t.offset[static_cast<size_t>(o)]);
        float sum = 0.0f;
        for (size_t k = t.offset[static_cast<size_t>(o)]; k < t.weights.size(); ++k) sum += t.weights[k];
        if (sum > 0.0f)
            for (size_t k = t.offset[static_cast<size_t>(o)]; k < t.weights.size(); ++k) t.weights[k] /= sum;
    }
    return t;
}

} // namespace

std::vector<uint32_t> ScaleCrop(const uint32_t* src, JST::iPOINT srcSize, const CUT_CROP& crop, JST::iPOINT to) {
    if (!src || srcSize.x <= 0 || srcSize.y <= 0 || to.x <= 0 || to.y <= 0 || !(crop.w > 0.0) || !(crop.h > 0.0) ||
        crop.x < 0.0 || crop.y < 0.0 || crop.x + crop.w > srcSize.x + 1e-6 || crop.y + crop.h > srcSize.y + 1e-6)
        return {};
    const TAPS across = MakeTaps(crop.x, crop.w, to.x, srcSize.x);
    const TAPS down = MakeTaps(crop.y, crop.h, to.y, srcSize.y);
    std::vector<uint32_t> out(static_cast<size_t>(to.x) * static_cast<size_t>(to.y));
    // One target row at a time: its source rows blended into one row of
    // channels, then that row resampled across. Memory stays one source row.
    const size_t w = static_cast<size_t>(srcSize.x);
    std::vector<float> row(w * 4);
    for (int oy = 0; oy < to.y; ++oy) {
        std::fill(row.begin(), row.end(), 0.0f);
        const size_t oyi = static_cast<size_t>(oy);
        for (int k = 0; k < down.count[oyi]; ++k) {
            const float wt = down.weights[down.offset[oyi] + static_cast<size_t>(k)];
            const uint32_t* line = src + static_cast<size_t>(down.first[oyi] + k) * w;
            for (size_t x = 0; x < w; ++x) {
                const uint32_t p = line[x];
                float* r = &row[x * 4];
                r[0] += wt * static_cast<float>(p & 0xFFu);
                r[1] += wt * static_cast<float>((p >> 8) & 0xFFu);
                r[2] += wt * static_cast<float>((p >> 16) & 0xFFu);
                r[3] += wt * static_cast<float>(p >> 24);
            }
        }
        uint32_t* target = &out[oyi * static_cast<size_t>(to.x)];
        for (int ox = 0; ox < to.x; ++ox) {
            const size_t oxi = static_cast<size_t>(ox);
            float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int k = 0; k < across.count[oxi]; ++k) {
                const float wt = across.weights[across.offset[oxi] + static_cast<size_t>(k)];
                const float* r = &row[static_cast<size_t>(across.first[oxi] + k) * 4];
                for (int ch = 0; ch < 4; ++ch) c[ch] += wt * r[ch];
            }
            uint32_t p = 0;
            for (int ch = 0; ch < 4; ++ch)
                p |= static_cast<uint32_t>(std::clamp(static_cast<int>(c[ch] + 0.5f), 0, 255)) << (8 * ch);
            target[ox] = p;
        }
    }
    return out;
}

CUT_CROP CentredCrop(JST::iPOINT source, JST::iPOINT target) {
    CUT_CROP c;
    if (source.x <= 0 || source.y <= 0 || target.x <= 0 || target.y <= 0) return c;
    const double aspect = static_cast<double>(target.x) / target.y;
    if (static_cast<double>(source.x) / source.y > aspect) {
        c.h = source.y;
        c.w = c.h * aspect;
    } else {
        c.w = source.x;
        c.h = c.w / aspect;
    }
    c.x = (source.x - c.w) / 2;
    c.y = (source.y - c.h) / 2;
    return c;
}

CUT_PICTURE PictureForCut(JST::iPOINT shown, JST::iPOINT sharp, int sideCount, JST::iPOINT board) {
    CUT_PICTURE out;
    out.size = UsualSize(shown, board);
    if (sideCount <= kUsualSideCount || out.size.x <= 0 || out.size.y <= 0) return out;
    // The grid as the board picture has it (and the image options showed),
    // every cell a square of kBigCutCell.
    PUZZLE_CUT grid;
    grid.sideCount = sideCount;
    if (!grid.Layout(out.size.x, out.size.y)) return out;
    out.size = {grid.cols * kBigCutCell, grid.rows * kBigCutCell};
    out.sharp = true;
    const JST::iPOINT source = sharp.x > 0 && sharp.y > 0 ? sharp : shown;
    const CUT_CROP crop = CentredCrop(source, out.size);
    out.enlargement = crop.w > 0.0 ? out.size.x / crop.w : 1.0e9;
    return out;
}

int MostSideCount(JST::iPOINT shown, JST::iPOINT sharp, int configured, JST::iPOINT board) {
    const int cap = std::clamp(configured, 3, kMostSideCount);
    for (int n = cap; n > kUsualSideCount; --n)
        if (PictureForCut(shown, sharp, n, board).enlargement <= kMostEnlargement + 1e-9) return n;
    return std::min(cap, kUsualSideCount);
}

int ConfiguredMostSideCount() {
    return GAME::TheConfig().C_MOST_SIDE_COUNT >= 3 && GAME::TheConfig().C_MOST_SIDE_COUNT <= kMostSideCount
               ? GAME::TheConfig().C_MOST_SIDE_COUNT
               : kMostSideCount;
}

} // namespace GAME
