#pragma once
// Drawing primitives of the cut: curves and lines into 32-bit 0xAARRGGBB
// pixel buffers, the flood fill that lifts one piece out of the picture, and
// the point-in-outline test used for picking pieces.
#include <cstdint>
#include <vector>

#include "JSTTypes.h"
#include "ZEMCUTVECTOR.h"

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
// clamping each to 0..255. Points outside size are ignored.
void DrawPointInTex(int x, int y, uint32_t* pixels, JST::iPOINT size, int delta);

// The flood fill that lifts one piece out of the picture.
struct FILL {
    uint32_t* source = nullptr; // working copy of the picture; alpha 0 marks taken pixels
    uint32_t* mask = nullptr;   // the cut mask, same size; alpha 0 on cut lines
    JST::iPOINT sourceSize{0, 0};
    uint32_t* piece = nullptr; // the piece texture
    JST::iPOINT pieceSize{0, 0};
    int x0 = 0, y0 = 0; // the cell centre in picture pixels
    std::vector<JST::iPOINT> front[2];
    // The mask whose outer rows and columns are already a closed wall: a cut
    // of thousands of pieces walls its mask once, not once a piece.
    const uint32_t* walled = nullptr;
    JST::iPOINT walledSize{0, 0};
};
void CopyPiece(int seedX, int seedY, FILL& fill);
void CopyPieceOneStep(const std::vector<JST::iPOINT>& current, std::vector<JST::iPOINT>& target, FILL& fill);
void CopyPieceNearPix(int x, int y, std::vector<JST::iPOINT>& target, FILL& fill);

// Appends count nodes {i, points[i]} directly behind head, so the list reads
// from the last point to the first.
void IpointToCutVector(const JST::iPOINT* points, ZEMCUTVECTOR* head, int count);
// Whether (px, py) lies inside the outline placed at the origin (half-open
// crossing rule on integer coordinates).
bool InsideObj(const ZEMCUTVECTOR* head, int originX, int originY, int px, int py);

inline int MaxInt(int a, int b) { return a > b ? a : b; }
inline int MinInt(int a, int b) { return a < b ? a : b; }

} // namespace GAMETOOLS
