#pragma once
// Drawing primitives of the cut: curves and lines into 32-bit 0xAARRGGBB
// pixel buffers, the flood fill that lifts one piece out of the picture, and
// the point-in-outline test used for picking pieces.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/JSTTypes.h"
#include "puzzle/ZEMCUTVECTOR.h"

namespace GAMETOOLS {

// Quadratic Bezier point, evaluated in double precision and truncated.
JST::iPOINT Bezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t);
// One span of a quadratic B-spline: Bezier3 between the midpoints of p0-p1 and p1-p2.
JST::iPOINT Bezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t);

// The curves as 100 connected segments.
void DrawBezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, JST::iPOINT size, uint32_t* pixels,
                 uint32_t colour);
void DrawBezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, JST::iPOINT size, uint32_t* pixels,
                   uint32_t colour);
// One whole edge from a to b with its tab: a B-spline over a, ear[0..6], b.
// n is the number of pieces along the picture's shorter side.
void DrawBezier7(JST::iPOINT a, JST::iPOINT b, const JST::iPOINT* ear, JST::iPOINT size, uint32_t* pixels,
                 uint32_t colour, int n);
// An integer line; only points inside size are written.
void DrawLineInTex(int x0, int y0, int x1, int y1, JST::iPOINT size, uint32_t* pixels, uint32_t colour);

void PillAll(uint32_t colour, uint32_t* pixels, JST::iPOINT size);

// Adds delta to red, green and blue of an opaque-ish pixel (alpha not 0),
// clamping each to 0..255. Points outside size are ignored. Inline: the
// bevel calls it for every rim pixel of every piece.
inline void DrawPointInTex(int x, int y, uint32_t* pixels, JST::iPOINT size, int delta) {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return;
    uint32_t& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)];
    if ((p >> 24) == 0) return;
    auto channel = [&](int shift) {
        int v = static_cast<int>((p >> shift) & 0xFF) + delta;
        if (v < 0) v = 0;
        if (v > 255) v = 255;
        return static_cast<uint32_t>(v) << shift;
    };
    p = (p & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// The flood fill that lifts one piece out of the picture: every pixel
// 4-connected to the seed's neighbours through untaken, non-transparent,
// non-line pixels inside the piece's texture is copied opaque and marked
// taken; the cut-line pixels touching them are copied with alpha 0.
struct FILL {
    const uint32_t* source = nullptr; // the picture
    // The cut mask, same size: alpha 0 on cut lines, 255 where free; the fill
    // marks the pixels it takes with alpha 1.
    uint32_t* mask = nullptr;
    JST::iPOINT sourceSize{0, 0};
    uint32_t* piece = nullptr; // the piece texture, all zero before the fill
    JST::iPOINT pieceSize{0, 0};
    int x0 = 0, y0 = 0; // the cell centre in picture pixels
    // Set by the fill: texture pixels outside [written.left, written.right) x
    // [written.top, written.bottom) were not touched.
    struct BOX {
        int left = 0, top = 0, right = 0, bottom = 0;
    } written;
    // Runs of taken pixels on one row whose rows above and below are still to
    // be looked at; kept here so that a cut reuses one buffer for every piece.
    struct SPAN {
        int left, right, y;
    };
    std::vector<SPAN> spans;
    // The mask whose outer rows and columns are already a closed wall: a cut
    // of thousands of pieces walls its mask once, not once a piece.
    const uint32_t* walled = nullptr;
    JST::iPOINT walledSize{0, 0};
};
void CopyPiece(int seedX, int seedY, FILL& fill);

// Appends count nodes {i, points[i]} directly behind head, so the list reads
// from the last point to the first.
void IpointToCutVector(const JST::iPOINT* points, ZEMCUTVECTOR* head, int count);
// Whether (px, py) lies inside the outline placed at the origin (half-open
// crossing rule on integer coordinates).
bool InsideObj(const ZEMCUTVECTOR* head, int originX, int originY, int px, int py);

inline int MaxInt(int a, int b) { return a > b ? a : b; }
inline int MinInt(int a, int b) { return a < b ? a : b; }

} // namespace GAMETOOLS
