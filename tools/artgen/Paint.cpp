/*
 * Provides the drawing toolkit the pictures build on: colour arithmetic on straight-alpha Color
 * values, a Canvas that owns a cairo ARGB32 surface and its context, path builders for rounded
 * rectangles, stars and jigsaw pieces, and pixel effects. The effects read and write the surface's
 * premultiplied words directly. BlurRect runs three separable box passes per byte channel.
 * SoftShadowOf and InnerShadow paint a silhouette into a scratch Canvas of the target's size, blur
 * it and composite it back. Raw pixel access flushes the surface first and marks it dirty
 * afterwards, and Rng and PeriodicNoise give seed-driven values.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

Color Hex(uint32_t rgb, double alpha) {
    // Each byte of the 0xRRGGBB value becomes a 0..1 channel; for example 0x80FF00 gives r =
    // 128/255 ≈ 0.502, g = 1, b = 0. Bits above the low 24 are ignored.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color Mix(const Color& a, const Color& b, double t) {
    // Linear interpolation of all four channels, alpha included: t = 0 gives a, t = 1 gives b, and
    // t outside 0..1 extrapolates without clamping.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Mixing towards white or black carrying c's own alpha leaves alpha unchanged; t = 0.3 moves each
// colour channel 30% of the way.
Color Lighter(const Color& c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Darker(const Color& c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }

Color Alpha(Color c, double alpha) {
    c.a = alpha;
    return c;
}

Color Grey(const Color& c) {
    // The weights sum to 1, so a colour that is already grey maps to itself.
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return {l, l, l, c.a};
}

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// ------------------------------------------------------------------ Canvas

Canvas::Canvas(int width, int height) : w(width), h(height) {
    // Cairo image surfaces start zeroed, so the canvas is fully transparent; surface and context
    // are released in the destructor.
    target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context = cairo_create(target);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_BEST);
}

// The null checks let a moved-from Canvas be destroyed without releasing anything.
Canvas::~Canvas() {
    if (context) cairo_destroy(context);
    if (target) cairo_surface_destroy(target);
}

Canvas::Canvas(Canvas&& other) noexcept
    : target(std::exchange(other.target, nullptr)), context(std::exchange(other.context, nullptr)), w(other.w),
      h(other.h) {}

// Swapping hands this object's old surface to other, whose destructor then releases it.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(target, other.target);
    std::swap(context, other.context);
    std::swap(w, other.w);
    std::swap(h, other.h);
    return *this;
}

uint32_t* Canvas::pixels() {
    // Flushing makes pending cairo drawing visible in the raw buffer; anyone writing through the
    // pointer must call cairo_surface_mark_dirty afterwards, as Grain does.
    cairo_surface_flush(target);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
}

// Cairo's stride is in bytes; dividing by 4 gives pixels per row, which can exceed the width.
int Canvas::stride() const { return cairo_image_surface_get_stride(target) / 4; }

// ------------------------------------------------------------------- paths

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect4(cr, x, y, w, h, r, r, r, r);
}

void RoundedRect4(cairo_t* cr, double x, double y, double w, double h, double tl, double tr, double br,
                  double bl) {
    const double pi = M_PI;
    // The new sub-path keeps a line from joining the previous point; each cairo_arc adds the
    // straight side from the previous arc's end to its own start, corners going clockwise in
    // y-down space from top-right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - tr, y + tr, tr, -pi / 2, 0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0, pi / 2);
    cairo_arc(cr, x + bl, y + h - bl, bl, pi / 2, pi);
    cairo_arc(cr, x + tl, y + tl, tl, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate outer and inner radius every pi/points radians, starting straight up
        // plus turn; with points = 5 they are 36 degrees apart, 10 in all.
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// One edge of a jigsaw piece from a to b; `out` is the outward normal (unit).
void PieceEdge(cairo_t* cr, double ax, double ay, double bx, double by, double nx, double ny, int kind) {
    // Kind 0 is a straight side; otherwise kind scales the bulge, 1 pushing it along the outward
    // normal and -1 flipping it inward into a hole.
    if (kind == 0) {
        cairo_line_to(cr, bx, by);
        return;
    }
    double len = std::hypot(bx - ax, by - ay);
    auto map = [&](double t, double u, double& x, double& y) {
        x = ax + (bx - ax) * t + nx * u * len * kind;
        y = ay + (by - ay) * t + ny * u * len * kind;
    };
    // Control points of one classic tab, edge running along t, bulging along u.
    static const double curves[4][6] = {
        {0.36, 0.00, 0.42, 0.04, 0.39, 0.10},
        {0.34, 0.19, 0.42, 0.23, 0.50, 0.23},
        {0.58, 0.23, 0.66, 0.19, 0.61, 0.10},
        {0.58, 0.04, 0.64, 0.00, 1.00, 0.00},
    };
    // The curves chain from the current point a to b; the second ends at (0.50, 0.23), the tab's
    // tip at mid-edge, scaled by the edge length, and the last ends at (1, 0), exactly b.
    for (const auto& c : curves) {
        double x1, y1, x2, y2, x3, y3;
        map(c[0], c[1], x1, y1);
        map(c[2], c[3], x2, y2);
        map(c[4], c[5], x3, y3);
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    }
}

} // namespace

void PiecePath(cairo_t* cr, double x, double y, double s, int top, int right, int bottom, int left) {
    cairo_new_sub_path(cr);
    // Edges run clockwise, each starting where the previous ended; the normals point out of the
    // square in y-down space, e.g. (0, -1) is up for the top edge.
    cairo_move_to(cr, x, y);
    PieceEdge(cr, x, y, x + s, y, 0, -1, top);
    PieceEdge(cr, x + s, y, x + s, y + s, 1, 0, right);
    PieceEdge(cr, x + s, y + s, x, y + s, 0, 1, bottom);
    PieceEdge(cr, x, y + s, x, y, -1, 0, left);
    cairo_close_path(cr);
}

// ------------------------------------------------------------------- blur

namespace {

// One box pass over `n` values spaced `step` apart in a channel array.
void BoxLine(const float* in, float* out, int n, int radius) {
    // Sliding-window mean over 2 * radius + 1 samples; samples beyond either end count as zero, so
    // values fade at the borders. For n = 3, radius = 1 the first sum is in[0] + in[1] and out[0]
    // is that over 3.
    double sum = 0;
    double scale = 1.0 / (2 * radius + 1);
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < n) ? in[i] : 0;
    for (int i = 0; i < n; ++i) {
        out[i] = float(sum * scale);
        int add = i + radius + 1, drop = i - radius;
        sum += (add < n ? in[add] : 0) - (drop >= 0 ? in[drop] : 0);
    }
}

} // namespace

namespace {

// Blurs the rectangle [x0, x1) x [y0, y1) of the surface (everything outside it
// is taken as transparent and left alone).
void BlurRect(cairo_surface_t* surface, double sigma, int x0, int y0, int x1, int y1) {
    if (sigma <= 0.3 || x1 <= x0 || y1 <= y0) return;
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    int w = x1 - x0, h = y1 - y0;
    // Three box passes approximate a Gaussian of this sigma.
    int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    std::vector<float> chan(size_t(w) * h), line(std::max(w, h)), tmp(std::max(w, h));
    // Shifts 0, 8, 16 and 24 pick the blue, green, red and alpha bytes of each ARGB32 word; every
    // channel is blurred on its own float copy, rows then columns in each pass.
    for (int shift = 0; shift < 32; shift += 8) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                chan[size_t(y) * w + x] = float((px[(y + y0) * stride + x + x0] >> shift) & 0xFF);
        for (int pass = 0; pass < 3; ++pass) {
            for (int y = 0; y < h; ++y) {
                std::copy_n(&chan[size_t(y) * w], w, line.begin());
                BoxLine(line.data(), tmp.data(), w, radius);
                std::copy_n(tmp.begin(), w, &chan[size_t(y) * w]);
            }
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y) line[y] = chan[size_t(y) * w + x];
                BoxLine(line.data(), tmp.data(), h, radius);
                for (int y = 0; y < h; ++y) chan[size_t(y) * w + x] = tmp[y];
            }
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t v = uint32_t(std::clamp(std::lround(chan[size_t(y) * w + x]), 0L, 255L));
                uint32_t& p = px[(y + y0) * stride + x + x0];
                p = (p & ~(0xFFu << shift)) | (v << shift);
            }
    }
    // Keep premultiplied colour within alpha after rounding.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t& p = px[y * stride + x];
            // Independent rounding can leave a colour byte above alpha, invalid in premultiplied
            // form, so each is capped at alpha.
            uint32_t a = p >> 24, r = std::min((p >> 16) & 0xFF, a), g = std::min((p >> 8) & 0xFF, a),
                     b = std::min(p & 0xFF, a);
            p = (a << 24) | (r << 16) | (g << 8) | b;
        }
    cairo_surface_mark_dirty(surface);
}

} // namespace

void BlurPainted(cairo_surface_t* surface, double sigma) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // Bounding box of all non-zero pixels; if none is found x1 stays -1 and the surface is left as
    // is.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * stride + x]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return;
    // The box grows by three sigmas plus two pixels so the blur has room to spread: sigma = 2
    // widens it by 8 on each side, clamped to the surface.
    int reach = int(std::ceil(sigma * 3)) + 2;
    BlurRect(surface, sigma, std::max(0, x0 - reach), std::max(0, y0 - reach), std::min(w, x1 + 1 + reach),
             std::min(h, y1 + 1 + reach));
}

void Blur(cairo_surface_t* surface, double sigma) {
    BlurRect(surface, sigma, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}

void SoftShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double sigma, const Color& c) {
    SoftShadowOf(
        cr,
        [&](cairo_t* k) {
            shape(k);
            cairo_fill(k);
        },
        dx, dy, sigma, c);
}

void SoftShadowOf(cairo_t* cr, const PathFn& paint, double dx, double dy, double sigma, const Color& c) {
    cairo_surface_t* target = cairo_get_target(cr);
    // The scratch canvas matches the target's pixel size and copies cr's matrix, so the silhouette
    // lands on the device pixels the shape would cover on cr.
    Canvas shadow(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(shadow.cr(), &m);
    SetColor(shadow.cr(), c);
    paint(shadow.cr());
    BlurPainted(shadow.surface(), sigma);
    cairo_save(cr);
    // Under the identity matrix dx and dy are device pixels, unaffected by scale or rotation; save
    // and restore give the caller back its matrix and source.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, shadow.surface(), dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void InnerShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double sigma, const Color& c) {
    cairo_surface_t* target = cairo_get_target(cr);
    Canvas shade(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    // The scratch starts fully covered in the shadow colour and the shape is cleared out of it,
    // leaving colour only around the shape.
    SetColor(shade.cr(), c);
    cairo_paint(shade.cr());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(shade.cr(), &m);
    shape(shade.cr());
    double x0, y0, x1, y1;
    cairo_identity_matrix(shade.cr());
    cairo_fill_extents(shade.cr(), &x0, &y0, &x1, &y1);
    cairo_set_operator(shade.cr(), CAIRO_OPERATOR_CLEAR);
    cairo_fill(shade.cr());
    // The reach also covers the offset, so blurred colour shifted by (dx, dy) exists wherever the
    // clipped shape can show it.
    int reach = int(std::ceil(sigma * 3)) + 2 + int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    BlurRect(shade.surface(), sigma, std::max(0, int(x0) - reach), std::max(0, int(y0) - reach),
             std::min(shade.width(), int(x1) + reach), std::min(shade.height(), int(y1) + reach));
    cairo_save(cr);
    shape(cr);
    // Only the shifted, blurred surround falling inside the shape is painted, which darkens the
    // edges facing away from the offset.
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, shade.surface(), dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// ----------------------------------------------------------------- random

uint64_t Rng::Next() {
    // The splitmix64 step: advance the state by a fixed odd constant, then mix with two
    // multiply-xorshift rounds.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits over 2^53 give a value in [0, 1), so the result lies in [lo, hi).
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) / double(1ull << 53); }

// Inclusive range by modulo: Int(1, 6) is 1 + Next() % 6.
int Rng::Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }

PeriodicNoise::PeriodicNoise(int p, uint64_t seed) : period(p), grid(size_t(p) * p) {
    Rng rng(seed);
    for (double& v : grid) v = rng.Uniform();
}

double PeriodicNoise::At(double x, double y) const {
    double fx = std::floor(x), fy = std::floor(y);
    int x0 = int(fx), y0 = int(fy);
    double tx = x - fx, ty = y - fy;
    // The double modulo wraps negatives too: with period 4, -1 becomes 3.
    auto wrap = [this](int v) { return ((v % period) + period) % period; };
    auto g = [&](int ix, int iy) { return grid[size_t(wrap(iy)) * period + wrap(ix)]; };
    // The quintic 6t^5 - 15t^4 + 10t^3 has zero slope and curvature at 0 and 1, hiding cell
    // borders.
    auto smooth = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    double sx = smooth(tx), sy = smooth(ty);
    double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * sx;
    double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

double PeriodicNoise::Fbm(double u, double v, int octaves) const {
    double sum = 0, norm = 0, amp = 1, freq = period;
    for (int i = 0; i < octaves; ++i) {
        // freq starts at period, so u = 1 crosses the lattice once and each doubled octave a whole
        // number of times, keeping the sum seamless; integer offsets move octaves to other cells
        // without breaking the period.
        sum += amp * At(u * freq + 17 * i, v * freq + 31 * i);
        norm += amp;
        amp *= 0.5;
        freq *= 2;
    }
    // Dividing by the summed amplitudes keeps 0..1; three octaves give norm 1.75.
    return sum / norm;
}

void Grain(Canvas& canvas, double strength, uint64_t seed) {
    uint32_t* px = canvas.pixels();
    int stride = canvas.stride();
    Rng rng(seed);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            uint32_t& p = px[y * stride + x];
            // f lies in [1 - strength / 2, 1 + strength / 2); one draw per pixel in row order, so
            // a seed always gives the same grain.
            double f = 1.0 + strength * (rng.Uniform() - 0.5);
            uint32_t a = p >> 24;
            auto ch = [&](int shift) {
                // Colour bytes are scaled and capped at alpha to stay valid premultiplied; alpha
                // itself is unchanged.
                return std::min<uint32_t>(a, uint32_t(std::lround(((p >> shift) & 0xFF) * f)));
            };
            p = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    cairo_surface_mark_dirty(canvas.surface());
}

void ClipAlphaTo(Canvas& canvas, const PathFn& shape) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // DEST_IN scales the destination by the source alpha, 1 inside the path; cairo treats it as
    // unbounded, so pixels outside the fill are cleared.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    shape(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace art
