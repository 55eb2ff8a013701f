#pragma once
// Drawing helpers shared by every picture of the art tool: colours, a canvas
// that owns its cairo surface, common paths, soft shadows and blur, seamless
// noise and a small deterministic random generator.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb, double alpha = 1.0);
Color Mix(const Color& a, const Color& b, double t);
Color Lighter(const Color& c, double t); // towards white
Color Darker(const Color& c, double t);  // towards black
Color Alpha(Color c, double alpha);
Color Grey(const Color& c);              // same lightness, no hue
void SetColor(cairo_t* cr, const Color& c);
void AddStop(cairo_pattern_t* p, double offset, const Color& c);

// An ARGB image with a cairo context, transparent when made.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }
    // Premultiplied 0xAARRGGBB pixels, row by row (stride in words).
    uint32_t* pixels();
    int stride() const;

private:
    cairo_surface_t* target = nullptr;
    cairo_t* context = nullptr;
    int w = 0, h = 0;
};

using PathFn = std::function<void(cairo_t*)>;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Rounded rectangle with separate radii: top-left, top-right, bottom-right, bottom-left.
void RoundedRect4(cairo_t* cr, double x, double y, double w, double h, double tl, double tr, double br,
                  double bl);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// A jigsaw piece on the square (x, y, size): each edge 0 flat, 1 tab out, -1 hole in
// (top, right, bottom, left). Tabs reach size * 0.22 beyond the square.
void PiecePath(cairo_t* cr, double x, double y, double size, int top, int right, int bottom, int left);

// Gaussian-like blur (three box passes) of every channel of an ARGB surface.
void Blur(cairo_surface_t* surface, double sigma);
// The same, only around what is painted (faster on mostly empty surfaces).
void BlurPainted(cairo_surface_t* surface, double sigma);
// Paints the blurred silhouette of the path `shape` (in cr's user space) onto cr,
// moved by (dx, dy) device pixels.
void SoftShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double sigma, const Color& c);
// Like SoftShadow for a silhouette that `paint` paints itself (fills or strokes
// with the current source, which is set to the shadow colour).
void SoftShadowOf(cairo_t* cr, const PathFn& paint, double dx, double dy, double sigma, const Color& c);
// A soft glow of the path's outline inside the path (an inset shadow).
void InnerShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double sigma, const Color& c);

// Deterministic random numbers (splitmix64).
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t Next();
    double Uniform(double lo = 0.0, double hi = 1.0);
    int Int(int lo, int hi); // inclusive

private:
    uint64_t state;
};

// Smooth value noise that repeats every `period` units in x and y.
class PeriodicNoise {
public:
    PeriodicNoise(int period, uint64_t seed);
    double At(double x, double y) const; // 0..1
    // Sum of octaves (periods period, 2*period, ...) scaled to 0..1 in `cells` cells per image side.
    double Fbm(double u, double v, int octaves) const; // u, v in image periods (1.0 = one repeat)

private:
    int period;
    std::vector<double> grid;
};

// Darkens and lightens every pixel a little at random (a fine paper grain of the
// given strength, 0..1); pixel noise, so it repeats seamlessly with the canvas.
void Grain(Canvas& canvas, double strength, uint64_t seed);

// Cuts the canvas' alpha to the path (everything outside becomes transparent).
void ClipAlphaTo(Canvas& canvas, const PathFn& shape);

} // namespace art
