#include "GAMETOOLS.h"

#include <cstdlib>

namespace GAMETOOLS {

namespace {

inline bool Inside(int x, int y, JST::iPOINT size) { return x >= 0 && y >= 0 && x < size.x && y < size.y; }

inline uint32_t& At(uint32_t* pixels, JST::iPOINT size, int x, int y) {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)];
}

inline int Sign(int v) { return (v > 0) - (v < 0); }

// The integer line walk shared by the plain line and the tab's dotted curve.
template <class Plot>
void WalkLine(int x0, int y0, int x1, int y1, Plot plot) {
    int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    int sx = Sign(x1 - x0), sy = Sign(y1 - y0);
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
    double t = 0.0;
    JST::iPOINT prev = curve(t);
    while (t < 1.0) {
        t += 0.01;
        JST::iPOINT next = curve(t);
        DrawLineInTex(prev.x, prev.y, next.x, next.y, size, pixels, colour);
        prev = next;
    }
}

} // namespace

JST::iPOINT Bezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) {
    double a = (1.0 - t) * (1.0 - t), b = 2.0 * t * (1.0 - t), c = t * t;
    return JST::iPOINT(static_cast<int>(a * p0.x + b * p1.x + c * p2.x),
                       static_cast<int>(a * p0.y + b * p1.y + c * p2.y));
}

JST::iPOINT Bezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) {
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
    JST::iPOINT m0((a.x + ear[0].x) / 2, (a.y + ear[0].y) / 2);
    JST::iPOINT m6((b.x + ear[6].x) / 2, (b.y + ear[6].y) / 2);
    double step = (n > 0 ? n : 1) * 0.001 * 2;

    // The tab itself is sampled as dots, written only over non-zero pixels.
    // Where two dots are not touching (very large cells), the gap between them
    // is filled the same way, so the cut line stays a closed wall for the fill.
    auto dot = [&](int x, int y) {
        if (!Inside(x, y, size)) return;
        uint32_t& p = At(pixels, size, x, y);
        if (p != 0) p = colour;
    };
    JST::iPOINT prev = Bezier3ex(ear[0], ear[1], ear[2], 0.0);
    auto bridgeTo = [&](JST::iPOINT q) {
        if (std::abs(q.x - prev.x) > 1 || std::abs(q.y - prev.y) > 1) WalkLine(prev.x, prev.y, q.x, q.y, dot);
        prev = q;
    };
    for (int i = 0; i < 5; ++i) {
        for (double t = 0.0; t <= 1.0; t += step) {
            JST::iPOINT q = Bezier3ex(ear[i], ear[i + 1], ear[i + 2], t);
            bridgeTo(q);
            dot(q.x, q.y);
        }
    }
    bridgeTo(Bezier3ex(ear[4], ear[5], ear[6], 1.0));

    DrawBezier3ex(a, ear[0], ear[1], size, pixels, colour);
    DrawBezier3ex(ear[5], ear[6], b, size, pixels, colour);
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
    if (!pixels || size.x <= 0 || size.y <= 0) return;
    size_t n = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    for (size_t i = 0; i < n; ++i) pixels[i] = colour;
}

void DrawPointInTex(int x, int y, uint32_t* pixels, JST::iPOINT size, int delta) {
    if (!Inside(x, y, size)) return;
    uint32_t& p = At(pixels, size, x, y);
    if ((p >> 24) == 0) return;
    auto channel = [&](int shift) {
        int v = static_cast<int>((p >> shift) & 0xFF) + delta;
        if (v < 0) v = 0;
        if (v > 255) v = 255;
        return static_cast<uint32_t>(v) << shift;
    };
    p = (p & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

namespace {

// One pixel of the fill's wave (inlined into every step: it runs for each
// pixel of every piece).
inline void NearPix(int x, int y, std::vector<JST::iPOINT>& target, FILL& fill) {
    if (x < 0 || y < 0 || x >= fill.sourceSize.x || y >= fill.sourceSize.y) return;
    const int w = fill.pieceSize.x, h = fill.pieceSize.y;
    const int px = x - fill.x0 + w - w / 2, py = y - fill.y0 + h - h / 2;
    const bool inPiece = Inside(px, py, fill.pieceSize);
    uint32_t& src = At(fill.source, fill.sourceSize, x, y);
    const uint32_t maskAlpha = At(fill.mask, fill.sourceSize, x, y) >> 24;
    // A cut line: keep its colour, transparent, for the rim work.
    if (maskAlpha == 0 && inPiece) At(fill.piece, fill.pieceSize, px, py) = src & 0x00FFFFFFu;
    if (x >= fill.x0 + w / 2 || y >= fill.y0 + h / 2) return;
    if (!inPiece) return;
    if ((src >> 24) == 0 || maskAlpha == 0) return;
    At(fill.piece, fill.pieceSize, px, py) = src | 0xFF000000u;
    src &= 0x00FFFFFFu;
    target.push_back(JST::iPOINT(x, y));
}

} // namespace

void CopyPiece(int seedX, int seedY, FILL& fill) {
    const int sw = fill.sourceSize.x, sh = fill.sourceSize.y;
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
    // Two frontiers that swap roles each step. They start with room for 2000
    // points and grow when a large cell's wavefront needs more.
    for (auto& f : fill.front) {
        f.clear();
        f.reserve(2000);
    }
    fill.front[0].push_back(JST::iPOINT(seedX, seedY));
    for (;;) {
        CopyPieceOneStep(fill.front[0], fill.front[1], fill);
        if (fill.front[1].empty()) break;
        CopyPieceOneStep(fill.front[1], fill.front[0], fill);
        if (fill.front[0].empty()) break;
    }
}

void CopyPieceOneStep(const std::vector<JST::iPOINT>& current, std::vector<JST::iPOINT>& target, FILL& fill) {
    target.clear();
    for (const JST::iPOINT& p : current) {
        NearPix(p.x + 1, p.y, target, fill);
        NearPix(p.x - 1, p.y, target, fill);
        NearPix(p.x, p.y + 1, target, fill);
        NearPix(p.x, p.y - 1, target, fill);
    }
}

void CopyPieceNearPix(int x, int y, std::vector<JST::iPOINT>& target, FILL& fill) { NearPix(x, y, target, fill); }


void IpointToCutVector(const JST::iPOINT* points, ZEMCUTVECTOR* head, int count) {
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
    if (!head || !head->next) return false;
    const int qx = px - originX, qy = py - originY;
    const ZEMCUTVECTOR* last = head->next;
    while (last->next) last = last->next;
    int jx = static_cast<int>(last->x), jy = static_cast<int>(last->y);
    bool inside = false;
    for (const ZEMCUTVECTOR* n = head->next; n; n = n->next) {
        int ix = static_cast<int>(n->x), iy = static_cast<int>(n->y);
        if ((iy < qy) != (jy < qy)) {
            if (ix + (qy - iy) * (jx - ix) / (jy - iy) < qx) inside = !inside;
        }
        jx = ix;
        jy = iy;
    }
    return inside;
}

} // namespace GAMETOOLS
