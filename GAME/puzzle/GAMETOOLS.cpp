/*
 * Rasterises a puzzle cut into 32-bit pixel buffers and lifts single pieces out of it. Curves are
 * sampled in t and their samples joined by an integer line walk clipped to the buffer; DrawBezier7
 * chains a tab's B-spline spans with straight end pieces, so each edge is one unbroken line from a
 * to b. CopyPiece runs a span-stack flood fill through a PieceRegion that reads the mask's alpha:
 * 0 for cut lines, 255 for free pixels and 1 for pixels already taken, so no pixel is taken twice
 * and one FILL serves a whole cut. Outlines become singly linked ZEMCUTVECTOR lists, which
 * InsideObj tests by counting crossings.
 */
#include "puzzle/GAMETOOLS.h"

#include <cstdlib>

namespace GAMETOOLS {

namespace {

// Half-open bounds, x in [0, size.x) and y in [0, size.y); a non-positive size rejects every
// point.
inline bool Inside(int x, int y, JST::iPOINT size) { return x >= 0 && y >= 0 && x < size.x && y < size.y; }

// Row-major index into a buffer size.x wide, with no bounds check: every caller tests Inside or
// stays within a known region first.
inline uint32_t& At(uint32_t* pixels, JST::iPOINT size, int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)];
}

// Gives -1, 0 or 1, the walk's step direction on each axis.
inline int Sign(int v) { return (v > 0) - (v < 0); }

// The integer line walk shared by the plain line and the tab's dotted curve.
template <class Plot>
void WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    // Two accumulators: each grows by its axis's length every step, and the axis moves one pixel
    // whenever its accumulator passes count, which then drops by count.
    int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    int sx = Sign(x1 - x0), sy = Sign(y1 - y0);
    // The longer axis sets count, so count + 1 points are plotted; a zero-length line plots only
    // its start point.
    int count = adx > ady ? adx : ady;
    int x = x0, y = y0, accX = 0, accY = 0;
    plot(x, y);
    for (int i = 0; i < count; ++i) {
        accY += ady;
        accX += adx;
        if (accX > count) {
            x += sx;
            accX -= count;
        }
        if (accY > count) {
            y += sy;
            accY -= count;
        }
        plot(x, y);
    }
}

template <class Curve>
void DrawCurve(Curve curve, JST::iPOINT size, uint32_t* pixels, uint32_t colour) {
    // Consecutive samples are joined by line walks, so the curve stays unbroken even where two
    // samples are many pixels apart.
    double t = 0.0;
    JST::iPOINT prev = curve(t);
    while (t < 1.0) {
        t += 0.01;
        JST::iPOINT next = curve(t);
        // The line walk inlined: a grid draws millions of these short segments.
        WalkLine(prev.x, prev.y, next.x, next.y, [&](int x, int y) {
            // Each point is clipped on its own, so a curve may run partly off the buffer.
            if (Inside(x, y, size)) At(pixels, size, x, y) = colour;
        });
        prev = next;
    }
}

} // namespace

JST::iPOINT Bezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) {
    // Bernstein weights that sum to 1: t = 0 gives p0 and t = 1 gives p2. Coordinates are
    // truncated toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
    double a = (1.0 - t) * (1.0 - t), b = 2.0 * t * (1.0 - t), c = t * t;
    return JST::iPOINT(static_cast<int>(a * p0.x + b * p1.x + c * p2.x),
                       static_cast<int>(a * p0.y + b * p1.y + c * p2.y));
}

JST::iPOINT Bezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) {
    // Integer midpoints, so (0, 0) and (5, 3) give (2, 1). The span runs from m01 to m12, so spans
    // over overlapping triples meet end to end.
    JST::iPOINT m01((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
    JST::iPOINT m12((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    return Bezier3(m01, p1, m12, t);
}

void DrawBezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, JST::iPOINT size, uint32_t* pixels,
                 uint32_t colour) {
    DrawCurve([&](double t) { return Bezier3(p0, p1, p2, t); }, size, pixels, colour);
}

void DrawBezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, JST::iPOINT size, uint32_t* pixels,
                   uint32_t colour) {
    DrawCurve([&](double t) { return Bezier3ex(p0, p1, p2, t); }, size, pixels, colour);
}

void DrawBezier7(JST::iPOINT a, JST::iPOINT b, const JST::iPOINT* ear, JST::iPOINT size, uint32_t* pixels,
                 uint32_t colour, int n) {
    // m0 and m6 are where the straight end pieces meet the curved ends: halfway from a to ear[0]
    // and from ear[6] to b.
    JST::iPOINT m0((a.x + ear[0].x) / 2, (a.y + ear[0].y) / 2);
    JST::iPOINT m6((b.x + ear[6].x) / 2, (b.y + ear[6].y) / 2);
    // The sampling step grows with n: n = 10 gives 0.02, about 51 samples a span; n of 0 or less
    // counts as 1, giving 0.002.
    double step = (n > 0 ? n : 1) * 0.001 * 2;

    // The tab itself is sampled as dots, written only over non-zero pixels.
    // Where two dots are not touching (very large cells), the gap between them
    // is filled the same way, so the cut line stays a closed wall for the fill.
    auto dot = [&](int x, int y) {
        if (!Inside(x, y, size)) return;
        uint32_t& p = At(pixels, size, x, y);
        if (p != 0) p = colour;
    };
    // prev starts at the first span's start, so the first sample needs no bridge.
    JST::iPOINT prev = Bezier3ex(ear[0], ear[1], ear[2], 0.0);
    auto bridgeTo = [&](JST::iPOINT q) {
        // A step of one pixel on each axis is left alone, because two diagonal line pixels already
        // stop a 4-connected fill.
        if (std::abs(q.x - prev.x) > 1 || std::abs(q.y - prev.y) > 1) WalkLine(prev.x, prev.y, q.x, q.y, dot);
        prev = q;
    };
    // Five spans over ear[i], ear[i+1], ear[i+2] for i = 0..4 form the tab, from midpoint(ear[0],
    // ear[1]) to midpoint(ear[5], ear[6]).
    for (int i = 0; i < 5; ++i) {
        for (double t = 0.0; t <= 1.0; t += step) {
            JST::iPOINT q = Bezier3ex(ear[i], ear[i + 1], ear[i + 2], t);
            bridgeTo(q);
            dot(q.x, q.y);
        }
    }
    // The loop over t can stop short of 1, so this bridges to the exact end of the last span.
    bridgeTo(Bezier3ex(ear[4], ear[5], ear[6], 1.0));

    // The ends link the tab to the corners (a to m0, m0 to the tab's start, the tab's end to m6,
    // m6 to b), using the overwriting drawers rather than dot.
    DrawBezier3ex(a, ear[0], ear[1], size, pixels, colour);
    DrawBezier3ex(ear[5], ear[6], b, size, pixels, colour);
    // mb and ma are midpoints, so each of the two outer quadratics is a straight segment.
    JST::iPOINT mb(static_cast<int>((b.x + m6.x) / 2.0), static_cast<int>((b.y + m6.y) / 2.0));
    JST::iPOINT ma(static_cast<int>((a.x + m0.x) / 2.0), static_cast<int>((a.y + m0.y) / 2.0));
    DrawBezier3(m6, mb, b, size, pixels, colour);
    DrawBezier3(a, ma, m0, size, pixels, colour);
}

void DrawLineInTex(int x0, int y0, int x1, int y1, JST::iPOINT size, uint32_t* pixels, uint32_t colour) {
    WalkLine(x0, y0, x1, y1, [&](int x, int y) {
        if (Inside(x, y, size)) At(pixels, size, x, y) = colour;
    });
}

void PillAll(uint32_t colour, uint32_t* pixels, JST::iPOINT size) {
    // A null buffer or an empty size changes nothing.
    if (!pixels || size.x <= 0 || size.y <= 0) return;
    size_t n = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    for (size_t i = 0; i < n; ++i) pixels[i] = colour;
}

namespace {

// The part of the picture one piece may touch: its texture laid over the
// picture, clipped to the picture.
struct PieceRegion {
    const uint32_t* source;
    uint32_t* mask;
    uint32_t* piece;
    size_t sourceW, pieceW;
    int offX, offY;                  // picture position of texture pixel (0, 0)
    int left, top, right, bottom;    // the picture pixels inside the texture
    int minX, minY, maxX, maxY;      // what the fill wrote, give or take a pixel

    // Mask alpha 0 marks a cut line, and after CopyPiece's walling also the picture's outer rows
    // and columns.
    bool Line(size_t i) const { return (mask[i] >> 24) == 0; }
    // Needs mask alpha 255 (a taken pixel has 1) and a visible source pixel, so transparent parts
    // of the picture stop the fill just as a line does, but are not kept.
    bool Free(size_t i) const { return (mask[i] >> 24) == 0xFF && (source[i] >> 24) != 0; }
    // Maps picture coordinates to the piece texture with no check; callers stay within left..right
    // and top..bottom.
    uint32_t& Texel(int x, int y) const {
        return piece[static_cast<size_t>(y - offY) * pieceW + static_cast<size_t>(x - offX)];
    }
    // The texel gets the source colour at full alpha, and the mask keeps its RGB but gets alpha 1,
    // so this pixel is neither Line nor Free again, for this piece or any later one.
    void Take(int x, int y, size_t i) {
        Texel(x, y) = source[i] | 0xFF000000u;
        mask[i] = (mask[i] & 0x00FFFFFFu) | 0x01000000u;
    }
    // A cut line: keep its colour, transparent, for the rim work.
    void KeepLine(int x, int y, size_t i) { Texel(x, y) = source[i] & 0x00FFFFFFu; }
    // Grows the box of written pixels, starting from the sentinels set in CopyPiece.
    void Touch(int x0, int y0, int x1, int y1) {
        minX = MinInt(minX, x0);
        minY = MinInt(minY, y0);
        maxX = MaxInt(maxX, x1);
        maxY = MaxInt(maxY, y1);
    }

    // Takes the run of free pixels through the free pixel (x, y), keeps the
    // line pixels at its ends and leaves the rows beside it for later.
    void TakeRun(int x, int y, std::vector<FILL::SPAN>& spans) {
        const size_t row = static_cast<size_t>(y) * sourceW;
        // The run grows left while a > left and right while b + 1 < right, so it never leaves the
        // region.
        int a = x, b = x;
        Take(x, y, row + static_cast<size_t>(x));
        while (a > left && Free(row + static_cast<size_t>(a - 1))) {
            --a;
            Take(a, y, row + static_cast<size_t>(a));
        }
        while (b + 1 < right && Free(row + static_cast<size_t>(b + 1))) {
            ++b;
            Take(b, y, row + static_cast<size_t>(b));
        }
        // A line pixel at either end is kept only when it lies inside the region.
        if (a > left && Line(row + static_cast<size_t>(a - 1))) KeepLine(a - 1, y, row + static_cast<size_t>(a - 1));
        if (b + 1 < right && Line(row + static_cast<size_t>(b + 1)))
            KeepLine(b + 1, y, row + static_cast<size_t>(b + 1));
        // The box grows one pixel past the run on every side, covering the kept line ends and the
        // rows ScanRow will look at, so ScanRow need not grow it for the line pixels it keeps.
        Touch(a - 1, y - 1, b + 1, y + 1);
        spans.push_back(FILL::SPAN{a, b, y});
    }

    // The pixels a..b of row y, each beside a taken pixel.
    void ScanRow(int a, int b, int y, std::vector<FILL::SPAN>& spans) {
        // Rows outside the region are skipped; a and b come from a span already inside
        // left..right.
        if (y < top || y >= bottom) return;
        const size_t row = static_cast<size_t>(y) * sourceW;
        for (int x = a; x <= b; ++x) {
            const size_t i = row + static_cast<size_t>(x);
            if (Line(i)) {
                KeepLine(x, y, i);
            } else if (Free(i)) {
                TakeRun(x, y, spans);
                // The loop resumes after the run just taken; a run reaching past b only ends the
                // loop early.
                x = spans.back().right;
            }
        }
    }

    void Visit(int x, int y, std::vector<FILL::SPAN>& spans) {
        // Seed neighbours may lie outside the texture or the picture and are then ignored.
        if (x < left || x >= right || y < top || y >= bottom) return;
        const size_t i = static_cast<size_t>(y) * sourceW + static_cast<size_t>(x);
        if (Line(i)) {
            KeepLine(x, y, i);
            // A lone line pixel here lies in no run's box, so it grows the box itself.
            Touch(x, y, x, y);
        } else if (Free(i)) {
            TakeRun(x, y, spans);
        }
    }
};

} // namespace

void CopyPiece(int seedX, int seedY, FILL& fill) {
    const int sw = fill.sourceSize.x, sh = fill.sourceSize.y;
    // Reset first, so every early return reports an empty box.
    fill.written = FILL::BOX{};
    if (sw <= 0 || sh <= 0) return;
    // A closed wall around the picture.
    if (fill.walled != fill.mask || fill.walledSize != fill.sourceSize) {
        for (int x = 0; x < sw; ++x) {
            At(fill.mask, fill.sourceSize, x, 0) &= 0x00FFFFFFu;
            At(fill.mask, fill.sourceSize, x, sh - 1) &= 0x00FFFFFFu;
        }
        for (int y = 0; y < sh; ++y) {
            At(fill.mask, fill.sourceSize, 0, y) &= 0x00FFFFFFu;
            At(fill.mask, fill.sourceSize, sw - 1, y) &= 0x00FFFFFFu;
        }
        fill.walled = fill.mask;
        fill.walledSize = fill.sourceSize;
    }
    const int w = fill.pieceSize.x, h = fill.pieceSize.y;
    PieceRegion r{};
    r.source = fill.source;
    r.mask = fill.mask;
    r.piece = fill.piece;
    r.sourceW = static_cast<size_t>(sw);
    r.pieceW = static_cast<size_t>(w);
    // The texture is centred on the cell centre: w = 101 and x0 = 150 give offX = 150 - 51 = 99,
    // so texture x 0..100 covers picture x 99..199.
    r.offX = fill.x0 - (w - w / 2);
    r.offY = fill.y0 - (h - h / 2);
    r.left = MaxInt(0, r.offX);
    r.top = MaxInt(0, r.offY);
    r.right = MinInt(sw, r.offX + w);
    r.bottom = MinInt(sh, r.offY + h);
    // Sentinels: minX > maxX after the fill means nothing was touched.
    r.minX = r.minY = 1 << 30;
    r.maxX = r.maxY = -(1 << 30);
    if (r.left >= r.right || r.top >= r.bottom) return;

    // The seed itself is taken only when a neighbour reaches back to it.
    std::vector<FILL::SPAN>& spans = fill.spans;
    spans.clear();
    r.Visit(seedX + 1, seedY, spans);
    r.Visit(seedX - 1, seedY, spans);
    r.Visit(seedX, seedY + 1, spans);
    r.Visit(seedX, seedY - 1, spans);
    // spans is a stack: each popped run has the rows above and below it scanned, which may push
    // new runs, until none are left.
    while (!spans.empty()) {
        const FILL::SPAN s = spans.back();
        spans.pop_back();
        r.ScanRow(s.left, s.right, s.y - 1, spans);
        r.ScanRow(s.left, s.right, s.y + 1, spans);
    }

    if (r.minX > r.maxX) return;
    // Clamped to the region and moved to texture coordinates, right and bottom exclusive: with
    // offX = 99, a box over picture x 119..181 gives left 20 and right 83.
    fill.written.left = MaxInt(r.minX, r.left) - r.offX;
    fill.written.top = MaxInt(r.minY, r.top) - r.offY;
    fill.written.right = MinInt(r.maxX + 1, r.right) - r.offX;
    fill.written.bottom = MinInt(r.maxY + 1, r.bottom) - r.offY;
}

void IpointToCutVector(const JST::iPOINT* points, ZEMCUTVECTOR* head, int count) {
    // Each node goes straight after head, so points 0, 1, 2 end up read as 2, 1, 0; count 0 adds
    // nothing.
    for (int i = 0; i < count; ++i) {
        ZEMCUTVECTOR* node = new ZEMCUTVECTOR;
        node->index = i;
        node->x = static_cast<float>(points[i].x);
        node->y = static_cast<float>(points[i].y);
        node->next = head->next;
        head->next = node;
    }
}

bool InsideObj(const ZEMCUTVECTOR* head, int originX, int originY, int px, int py) {
    // An empty list contains no point.
    if (!head || !head->next) return false;
    const int qx = px - originX, qy = py - originY;
    // The walk begins with the last node as the previous vertex, which closes the polygon.
    const ZEMCUTVECTOR* last = head->next;
    while (last->next) last = last->next;
    int jx = static_cast<int>(last->x), jy = static_cast<int>(last->y);
    bool inside = false;
    for (const ZEMCUTVECTOR* n = head->next; n; n = n->next) {
        int ix = static_cast<int>(n->x), iy = static_cast<int>(n->y);
        // Counts edges crossing a ray going left from the point, even-odd. An edge counts only
        // when its ends lie on different sides of qy, which also ensures jy != iy, so the division
        // below never divides by zero; the crossing's x is truncated.
        if ((iy < qy) != (jy < qy)) {
            if (ix + (qy - iy) * (jx - ix) / (jy - iy) < qx) inside = !inside;
        }
        jx = ix;
        jy = iy;
    }
    return inside;
}

} // namespace GAMETOOLS
