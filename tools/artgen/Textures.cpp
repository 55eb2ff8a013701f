/*
 * Builds procedural textures by writing packed opaque pixels straight into a Canvas. The textures
 * are wood planks, paper, denim, linen and wood grain. Each generator samples PeriodicNoise layers
 * at coordinates scaled to 0..1 by the canvas size, with seeds offset per layer, and mixes fixed
 * colors. It then marks the surface dirty so cairo sees the direct writes, and most generators add
 * Grain afterwards. SetTexture installs a finished canvas as a repeating cairo source.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// Each channel is rounded and clamped to 0..255, so 1.02 becomes 260 and then 255. Alpha is always
// 255.
uint32_t Pack(double r, double g, double b) {
    auto c = [](double v) { return uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Smoothstep: 0 at or below e0 and 1 at or above e1. With e0=0, e1=2.5 and x=1.25, t is 0.5,
// giving 0.5.
double Smooth(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

Canvas WoodPlanks(int size, uint64_t seed) {
    Canvas c(size, size);
    uint32_t* px = c.pixels();
    int stride = c.stride();
    // Planks are 64 pixels tall, so size 256 gives 4 rows.
    const int plankH = 64, rows = size / plankH;
    Rng rng(seed);
    // Grain cells are long along the planks (x) and thin across (y).
    PeriodicNoise streaks(4, seed + 1), bands(4, seed + 2), knots(8, seed + 3);
    struct Row {
        std::vector<int> joints;
        std::vector<double> tones, phases;
    };
    std::vector<Row> layout(rows);
    for (auto& row : layout) {
        int n = rng.Int(1, 2);
        int start = rng.Int(0, size - 1);
        // Each row gets one or two joints spaced about size/n apart with ±40 jitter. Adding size
        // before the modulo keeps negatives in range. With size 256, start 200, i=1 and jitter 10:
        // (200+128+10+256)%256 = 82.
        for (int i = 0; i < n; ++i) row.joints.push_back((start + i * size / n + rng.Int(-40, 40) + size) % size);
        std::sort(row.joints.begin(), row.joints.end());
        for (int i = 0; i < n; ++i) {
            row.tones.push_back(rng.Uniform(-1, 1));
            row.phases.push_back(rng.Uniform(0, 8));
        }
    }
    const Color light = Hex(0xD9A56A), mid = Hex(0xC79157), dark = Hex(0xA36A36);
    for (int y = 0; y < size; ++y) {
        int r = y / plankH;
        double ly = (y % plankH) / double(plankH);
        const Row& row = layout[r];
        for (int x = 0; x < size; ++x) {
            size_t k = 0;
            while (k < row.joints.size() && x >= row.joints[k]) ++k;
            // Pixels left of the first joint belong to the last plank, because the row wraps
            // around.
            size_t plank = (k == 0 ? row.joints.size() - 1 : k - 1);
            double u = double(x) / size, v = double(y) / size;
            double fine = streaks.Fbm(u, v * 32, 3);            // thin lengthwise streaks
            double wobble = bands.Fbm(u, v * 2, 2);             // slow waves of the growth rings
            double ring = 0.5 + 0.5 * std::sin((ly * 3 + wobble * 2.5 + row.phases[plank]) * M_PI);
            // Raising the ring to the sixth power narrows the sine bands into thin dark lines.
            ring = std::pow(ring, 6);
            Color base = Mix(light, mid, std::clamp(0.5 + row.tones[plank] * 0.35, 0.0, 1.0));
            double darkness = ring * 0.28 + (fine - 0.5) * 0.55 + (knots.Fbm(u, v, 2) - 0.5) * 0.12;
            Color col = darkness >= 0 ? Mix(base, dark, std::min(1.0, darkness)) : Mix(base, light, -darkness);
            // Gaps between rows and plank ends.
            double edge = std::min(ly, 1 - ly) * plankH;
            // Within 2.5 pixels of a row edge the shade drops, reaching 0.7 at the edge itself.
            double shade = 1.0 - 0.3 * (1 - Smooth(0, 2.5, edge));
            if (ly < 0.025) shade *= 0.78;
            for (int j : row.joints) {
                int d = std::abs(x - j);
                // Distance wraps around, so a joint at 0 also darkens pixels at size-1.
                d = std::min(d, size - d);
                // d=0 gives 0.66 and d=1 gives 0.80.
                if (d < 2) shade *= 0.66 + 0.14 * d;
            }
            px[y * stride + x] = Pack(col.r * shade, col.g * shade, col.b * shade);
        }
    }
    // This is required after the direct pixel writes so that Grain and later cairo drawing read
    // current data.
    cairo_surface_mark_dirty(c.surface());
    Grain(c, 0.05, seed + 9);
    return c;
}

Canvas PaperTexture(int size, uint64_t seed, const Color& base) {
    Canvas c(size, size);
    uint32_t* px = c.pixels();
    int stride = c.stride();
    PeriodicNoise mottle(8, seed), fibre(64, seed + 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = double(x) / size, v = double(y) / size;
            double m = (mottle.Fbm(u, v, 3) - 0.5) * 0.05;
            // Only noise values above 0.8 darken the pixel, giving sparse fibre specks.
            double f = fibre.At(u * 64, v * 64 * 0.5) > 0.8 ? -0.015 : 0.0;
            double k = 1 + m + f;
            px[y * stride + x] = Pack(base.r * k, base.g * k, base.b * k);
        }
    cairo_surface_mark_dirty(c.surface());
    Grain(c, 0.035, seed + 2);
    return c;
}

Canvas Denim(int size, uint64_t seed) {
    Canvas c(size, size);
    uint32_t* px = c.pixels();
    int stride = c.stride();
    PeriodicNoise slub(32, seed);
    Rng rng(seed + 5);
    const Color indigo = Hex(0x2F5F98), light = Hex(0x6F9BCB);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = double(x) / size, v = double(y) / size;
            // Twill: diagonal ridges every 4 pixels.
            double twill = 0.5 + 0.5 * std::cos(((x + y) % 4) * M_PI / 2);
            double s = slub.Fbm(u * 4, v, 2);
            // The per-pixel rng jitter depends on the fixed scan order, so output is repeatable
            // for a seed.
            double t = 0.28 + twill * 0.22 + (s - 0.5) * 0.35 + rng.Uniform(-0.06, 0.06);
            Color col = Mix(indigo, light, std::clamp(t, 0.0, 1.0));
            px[y * stride + x] = Pack(col.r, col.g, col.b);
        }
    cairo_surface_mark_dirty(c.surface());
    return c;
}

Canvas Linen(int size, uint64_t seed) {
    Canvas c(size, size);
    uint32_t* px = c.pixels();
    int stride = c.stride();
    PeriodicNoise threadsX(64, seed), threadsY(64, seed + 1), mottle(4, seed + 2);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double u = double(x) / size, v = double(y) / size;
            double a = threadsX.At(0.5, v * 64 * 2) - 0.5; // rows of weft
            double b = threadsY.At(u * 64 * 2, 0.5) - 0.5; // columns of warp
            // 2x2 pixel blocks alternate in a checkerboard between weft and warp values.
            double weave = ((x / 2 + y / 2) % 2) ? a : b;
            double k = 0.985 + weave * 0.05 + (mottle.Fbm(u, v, 2) - 0.5) * 0.02;
            px[y * stride + x] = Pack(0.97 * k, 0.96 * k, 0.94 * k);
        }
    cairo_surface_mark_dirty(c.surface());
    Grain(c, 0.025, seed + 3);
    return c;
}

Canvas WoodGrain(int width, int height, uint64_t seed, const Color& light, const Color& dark) {
    Canvas c(width, height);
    uint32_t* px = c.pixels();
    int stride = c.stride();
    PeriodicNoise n(32, seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // std::max guards against division by zero for a zero dimension.
            double u = double(x) / std::max(width, 1), v = double(y) / std::max(height, 1);
            double w = n.Fbm(u * 0.5, v * 2, 3);
            double rings = 0.5 + 0.5 * std::sin((v * 9 + w * 5) * M_PI);
            Color col = Mix(light, dark, std::pow(rings, 2.5) * 0.55 + (n.At(u * 40, v * 3) - 0.5) * 0.15);
            px[y * stride + x] = Pack(col.r, col.g, col.b);
        }
    cairo_surface_mark_dirty(c.surface());
    Grain(c, 0.05, seed + 1);
    return c;
}

void SetTexture(cairo_t* cr, Canvas& tex, double x, double y) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tex.surface());
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // The inverse translation places the texture's origin at (x, y) in user space. The pattern can
    // be destroyed right after set_source because cairo keeps its own reference.
    cairo_matrix_init_translate(&m, -x, -y);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

} // namespace art
