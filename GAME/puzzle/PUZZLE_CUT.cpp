/*
 * Cuts a picture into jigsaw pieces. Layout picks the grid and texture sizes; DrawGrid jitters the
 * grid nodes, draws every inner edge with its tab into a mask canvas, and records each piece's
 * outline points relative to its cell centre. Cut then flood-fills each piece out of the picture
 * through that shared mask into a new texture, shades its rim with Bevel, smooths its edge alpha
 * with Soften, and hands the texture, places and outline to the sink. The fills mark the mask
 * pixels they take, and at the end the mask becomes a white image with the cut lines transparent.
 */
#include "puzzle/PUZZLE_CUT.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GAME {

namespace {

inline uint32_t Alpha(uint32_t p) { return p >> 24; }

inline size_t Index(JST::iPOINT size, int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x);
}

// How many of the four neighbours of (x, y) have the given alpha; inlined
// into the rim pass, which asks it for every transparent pixel of a piece.
inline int NeighboursOfAlpha(const uint32_t* pixels, JST::iPOINT size, int y, int x, unsigned char alpha) {
    // Neighbours outside the buffer are not counted, so an edge pixel has at most three and a
    // corner two.
    int count = 0;
    if (x > 0 && Alpha(pixels[Index(size, x - 1, y)]) == alpha) ++count;
    if (x < size.x - 1 && Alpha(pixels[Index(size, x + 1, y)]) == alpha) ++count;
    if (y > 0 && Alpha(pixels[Index(size, x, y - 1)]) == alpha) ++count;
    if (y < size.y - 1 && Alpha(pixels[Index(size, x, y + 1)]) == alpha) ++count;
    return count;
}

// The picture's outer rows and columns: the top row, the bottom row, then
// the left and right columns between them.
template <class Visit>
void ForEachEdgePixel(int w, int h, Visit visit) {
    // Each edge pixel is visited once, in a fixed order that EdgeOf and RestoreEdge both rely on
    // to pair saved values with positions; a w x h picture with both at least 2 has 2w + 2(h - 2)
    // of them.
    for (int x = 0; x < w; ++x) visit(static_cast<size_t>(x));
    if (h > 1)
        for (int x = 0; x < w; ++x) visit(static_cast<size_t>(h - 1) * static_cast<size_t>(w) + static_cast<size_t>(x));
    for (int y = 1; y < h - 1; ++y) {
        visit(static_cast<size_t>(y) * static_cast<size_t>(w));
        if (w > 1) visit(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(w - 1));
    }
}

std::vector<uint32_t> EdgeOf(const uint32_t* pixels, int w, int h) {
    std::vector<uint32_t> edge;
    ForEachEdgePixel(w, h, [&](size_t i) { edge.push_back(pixels[i]); });
    return edge;
}

// The edge as it was, turned over like the rest of the canvas.
void RestoreEdge(const std::vector<uint32_t>& edge, uint32_t* pixels, int w, int h) {
    size_t k = 0;
    // Saved alpha 0, a cut line, becomes 0 and anything else opaque white, matching the final
    // inversion in Cut.
    ForEachEdgePixel(w, h, [&](size_t i) { pixels[i] = (edge[k++] >> 24) != 0 ? 0xFFFFFFFFu : 0u; });
}

} // namespace

bool PUZZLE_CUT::Layout(int pictureW, int pictureH) {
    w = pictureW;
    h = pictureH;
    // distortion is clamped to 0..1 and d is a fifth of it, so a node's jitter stays under a fifth
    // of a cell width.
    float clamped = distortion > 1.0f ? 1.0f : (distortion < 0.0f ? 0.0f : distortion);
    d = static_cast<float>(clamped / 5.0);
    if (w <= 0 || h <= 0) {
        cols = rows = cellW = cellH = texW = texH = 0;
        return false;
    }
    // A grid needs two cells each way.
    const int n = sideCount < 2 ? 2 : sideCount;
    // The shorter side gets n cells and the other enough to keep cells near square: 800 x 600 with
    // n = 4 gives cols = round(5.33) = 5, rows = 4, cellW = 160, cellH = 150.
    if (static_cast<float>(w) / static_cast<float>(h) <= 1.0f) {
        cols = n;
        rows = static_cast<int>(static_cast<float>(h) * n / w + 0.5f);
    } else {
        cols = static_cast<int>(static_cast<float>(n) * w / h + 0.5f);
        rows = n;
    }
    // Cell sizes are rounded, so cols * cellW can miss w by a few pixels; DrawGrid pins the outer
    // nodes to w and h.
    cellW = static_cast<int>(static_cast<float>(w) / cols + 0.5f);
    cellH = static_cast<int>(static_cast<float>(h) / rows + 0.5f);
    // Margins on every side leave room for node jitter and tabs, plus one pixel: cellW 160, cellH
    // 150 and d 0.1 give marginD 16, marginE 45, texW 283, texH 273.
    marginD = static_cast<int>(cellW * d);
    marginE = static_cast<int>(cellH * 0.3);
    texW = cellW + 2 * marginD + 2 * marginE + 1;
    texH = cellH + 2 * marginD + 2 * marginE + 1;
    return true;
}

void PUZZLE_CUT::InitPuzzleEar(JST::iPOINT* ear) {
    // Tab shape in hundredths: x runs along the edge from 0 to 100, y runs across it, with the
    // ends 3 units to one side and the middle 25 to the other.
    static const JST::iPOINT kEar[7] = {{25, -3}, {48, 0}, {35, 16}, {50, 25}, {65, 16}, {52, 0}, {75, -3}};
    for (int i = 0; i < 7; ++i) ear[i] = kEar[i];
}

void PUZZLE_CUT::ChangeCoordFromVector(int x1, int y1, int x2, int y2, JST::iPOINT* ear, bool flip) {
    // flip mirrors the tab, choosing which of the two pieces it sticks into.
    if (flip)
        for (int i = 0; i < 7; ++i) ear[i].y = -ear[i].y;
    const int dx = x2 - x1, dy = y2 - y1;
    // The edge vector turned by 1.57 radians, same length.
    const float nx = static_cast<float>(dx * 0.0007963267107332633 - dy * 0.9999996829318346);
    const float ny = static_cast<float>(dx * 0.9999996829318346 + dy * 0.0007963267107332633);
    // Each point is a + along * (b - a) + across * normal, so the tab scales with the edge, and it
    // is truncated: a = (0, 0), b = (100, 0) put ear (50, 25) at (50, 24), because the turned
    // vector is a hair shorter than the edge.
    for (int i = 0; i < 7; ++i) {
        const float across = ear[i].y / 100.0f, along = ear[i].x / 100.0f;
        float px = nx * across;
        px = px + dx * along;
        px = px + x1;
        float py = ny * across;
        py = py + dy * along;
        py = py + y1;
        ear[i] = JST::iPOINT(static_cast<int>(px), static_cast<int>(py));
    }
}

void PUZZLE_CUT::DrawGrid(uint32_t colour, uint32_t* pixels, int pictureW, int pictureH) {
    if (!pixels || !Layout(pictureW, pictureH)) return;
    const JST::iPOINT size(pictureW, pictureH);
    const int n = sideCount < 2 ? 2 : sideCount;

    // (rows + 1) x (cols + 1) nodes numbered row by row; k also keys each node's random jitter.
    std::vector<JST::iPOINT> nodes(static_cast<size_t>((rows + 1) * (cols + 1)));
    int k = 0;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c, ++k) {
            float j = 0.0f;
            // j is a fraction, in ten-thousandths, of cellW * d.
            if (d != 0.0f) j = static_cast<float>(((ZEM::ST_RANDOM::Rand(k) % 10000) * 0.0001) * (cellW * d));
            // Both coordinates move by the same amount: along the diagonal.
            JST::iPOINT node;
            if (!ZEM::ST_RANDOM::RandB(k)) {
                node.x = static_cast<int>(cellW * c + j);
                node.y = static_cast<int>(cellH * r + j);
            } else {
                node.x = static_cast<int>(cellW * c - j);
                node.y = static_cast<int>(cellH * r - j);
            }
            // The outer frame stays straight.
            if (c == cols) node.x = w;
            if (r == rows) node.y = h;
            if (c == 0) node.x = 0;
            if (r == 0) node.y = 0;
            nodes[static_cast<size_t>(k)] = node;
        }
    }
    auto N = [&](int c, int r) { return nodes[static_cast<size_t>(r * (cols + 1) + c)]; };

    // Outline points per piece relative to its undistorted cell centre, clockwise: 0 top-left
    // node, 1..5 top tab, 6 top-right, 7..11 right tab, 12 bottom-right, 13..17 bottom tab, 18
    // bottom-left, 19..23 left tab.
    cutPoints.assign(static_cast<size_t>(cols * rows * kPointsPerPiece), JST::iPOINT(0, 0));
    auto P = [&](int row, int col) { return &cutPoints[static_cast<size_t>((row * cols + col) * kPointsPerPiece)]; };
    auto minus = [](JST::iPOINT a, JST::iPOINT o) { return JST::iPOINT(a.x - o.x, a.y - o.y); };

    // e numbers the edges, vertical ones first, and keys each edge's random tab side.
    int e = 0;
    JST::iPOINT ear[7];
    // Vertical edges, each between a left and a right piece.
    for (int i = 1; i <= cols - 1; ++i) {
        for (int j = 1; j <= rows; ++j) {
            const JST::iPOINT A = N(i, j - 1), B = N(i, j);
            InitPuzzleEar(ear);
            ChangeCoordFromVector(A.x, A.y, B.x, B.y, ear, !ZEM::ST_RANDOM::RandB(e));
            GAMETOOLS::DrawBezier7(A, B, ear, size, pixels, colour, n);
            ++e;

            // The left piece's right side takes this edge's nodes and tab points; its left side
            // comes from the previous edge or, in the first column, from the frame.
            const JST::iPOINT OL(cellW / 2 + (i - 1) * cellW, cellH / 2 + (j - 1) * cellH);
            JST::iPOINT* L = P(j - 1, i - 1);
            L[6] = minus(A, OL);
            for (int q = 1; q <= 5; ++q) L[6 + q] = minus(ear[q], OL);
            L[12] = minus(B, OL);
            if (i == 1) {
                // A side on the picture edge is straight: corners on the frame line, and all five
                // tab points at the side's midpoint.
                L[0] = JST::iPOINT(-(cellW / 2), N(0, j - 1).y - OL.y);
                for (int q = 19; q <= 23; ++q) L[q] = JST::iPOINT(-(cellW / 2), 0);
                L[18] = JST::iPOINT(-(cellW / 2), N(0, j).y - OL.y);
            }

            const JST::iPOINT OR(cellW / 2 + i * cellW, OL.y);
            JST::iPOINT* R = P(j - 1, i);
            // The right piece sees the same edge as its left side, tab points reversed (ear[1] at
            // 23) to keep its outline clockwise.
            R[0] = minus(A, OR);
            for (int q = 1; q <= 5; ++q) R[24 - q] = minus(ear[q], OR);
            R[18] = minus(B, OR);
            if (i == cols - 1) {
                R[6] = JST::iPOINT(cellW / 2, N(cols, j - 1).y - OR.y);
                for (int q = 7; q <= 11; ++q) R[q] = JST::iPOINT(cellW / 2, 0);
                R[12] = JST::iPOINT(cellW / 2, N(cols, j).y - OR.y);
            }
        }
    }
    // Horizontal edges, each between an upper and a lower piece.
    for (int r = 1; r <= rows - 1; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const JST::iPOINT A = N(c - 1, r), B = N(c, r);
            InitPuzzleEar(ear);
            ChangeCoordFromVector(A.x, A.y, B.x, B.y, ear, !ZEM::ST_RANDOM::RandB(e));
            GAMETOOLS::DrawBezier7(A, B, ear, size, pixels, colour, n);
            ++e;

            // Horizontal edges fill only tab points. The vertical pass sets every piece's corners,
            // because cols is at least 2.
            const JST::iPOINT OU(cellW / 2 + (c - 1) * cellW, cellH / 2 + (r - 1) * cellH);
            JST::iPOINT* U = P(r - 1, c - 1);
            for (int q = 1; q <= 5; ++q) U[18 - q] = minus(ear[q], OU);
            if (r == 1)
                for (int q = 1; q <= 5; ++q) U[q] = JST::iPOINT(0, -(cellH / 2));

            const JST::iPOINT OD(OU.x, cellH / 2 + r * cellH);
            JST::iPOINT* D = P(r, c - 1);
            for (int q = 1; q <= 5; ++q) D[q] = minus(ear[q], OD);
            if (r == rows - 1)
                for (int q = 13; q <= 17; ++q) D[q] = JST::iPOINT(0, cellH / 2);
        }
    }
}

void PUZZLE_CUT::DrawGrid3px(uint32_t colour, uint32_t* pixels, int width, int height) {
    if (!pixels) return;
    const JST::iPOINT size(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each neighbour of a line pixel not already line colour becomes translucent white;
            // the new pixels are not line colour, so they never spread, and each line grows one
            // pixel on each side.
            if (pixels[Index(size, x, y)] != colour) continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= width || ny[i] >= height) continue;
                uint32_t& p = pixels[Index(size, nx[i], ny[i])];
                if (p != colour) p = 0x77FFFFFFu;
            }
        }
    }
}

JST::iPOINT PUZZLE_CUT::SeedOf(int col, int row) const {
    const JST::iPOINT* P = PiecePoints(col, row);
    // x is midway between the first tab points of the left and right sides (23 and 7), y midway
    // between points 1 and 13, then moved to picture coordinates: cellW 160, col 0, P[23].x = -80
    // and P[7].x = 78 give 79.
    return JST::iPOINT((P[23].x + P[7].x) / 2 + cellW / 2 + cellW * col,
                       (P[1].y + P[13].y) / 2 + cellH / 2 + cellH * row);
}

void PUZZLE_CUT::CutGrid(int seedX, int seedY, const uint32_t* picture, uint32_t* mask, uint32_t* piece, int col,
                         int row, GAMETOOLS::FILL& fill) const {
    fill.source = picture;
    fill.mask = mask;
    fill.sourceSize = JST::iPOINT(w, h);
    fill.piece = piece;
    fill.pieceSize = JST::iPOINT(texW, texH);
    // The same undistorted cell centre the outline points are relative to.
    fill.x0 = cellW * col + cellW / 2;
    fill.y0 = cellH * row + cellH / 2;
    GAMETOOLS::CopyPiece(seedX, seedY, fill);
    // The rest of the texture is still all zero: the rim work stays near the fill.
    Bevel(piece, fill.pieceSize, fill.written);
    Soften(piece, fill.pieceSize, fill.written);
}

void PUZZLE_CUT::DrawBeauty(uint32_t* pixels, JST::iPOINT size) {
    Bevel(pixels, size, GAMETOOLS::FILL::BOX{0, 0, size.x, size.y});
}

void PUZZLE_CUT::Bevel(uint32_t* pixels, JST::iPOINT size, const GAMETOOLS::FILL::BOX& box) {
    const int W = size.x, H = size.y;
    // Rim width k is 2% of the texture width, kept to 2..5, with depth the shading strength: W 200
    // gives k 4 and depth 24, under 100 pixels k 2 and depth 20, from 300 k 5 and depth 30.
    int k = static_cast<int>(W * 0.02), depth = 6 * k;
    if (k < 2) {
        k = 2;
        depth = 20;
    }
    if (k > 5) {
        k = 5;
        depth = 30;
    }
    // A pixel is inside the piece when it is not all zero. Neither pass
    // turns a zero pixel into a non-zero one or back, so whether the pixel
    // before was inside can be read off it; the columns are walked row by row,
    // each column's pixels still in order.
    // Light from the upper left: top and left rims lighter, bottom and right darker.
    // Outside the box every pixel is zero: a column's rim ends at most one
    // row below it, a row's one column right of it.
    const int colLeft = box.left, colRight = std::min(box.right, W - 1);
    // Vertical pass: rows run one past box.bottom to reach a bottom rim just under the box; the
    // texture's last row and column are never visited.
    for (int y = box.top; y < std::min(box.bottom + 1, H - 1); ++y) {
        uint32_t* row = pixels + Index(size, 0, y);
        const uint32_t* above = y > 0 ? row - W : nullptr;
        for (int x = colLeft; x < colRight; ++x) {
            uint32_t& p = row[x];
            const bool in = p != 0, wasInside = above && above[x] != 0;
            if (in) {
                // A kept line pixel (alpha 0 but non-zero colour) counts as inside and becomes
                // opaque here.
                if (Alpha(p) == 0) p |= 0xFF000000u;
                // Top rim: k pixels from here down are lightened by depth - i * k, for k 4 and
                // depth 24 by 24, 20, 16, 12; DrawPointInTex skips transparent ones.
                if (!wasInside)
                    for (int i = 0; i < k; ++i)
                        GAMETOOLS::DrawPointInTex(x, y + i, pixels, size, std::abs(depth - i * k));
            } else if (wasInside) {
                // Bottom rim: the k pixels above are darkened by depth + (1 - k) * i, for k 4 and
                // depth 24 by 21, 18, 15, 12.
                for (int i = 1; i <= k; ++i)
                    GAMETOOLS::DrawPointInTex(x, y - i, pixels, size, -std::abs(depth + (1 - k) * i));
            }
        }
    }
    // Horizontal pass: the same for the left (lighter) and right (darker) rims, columns running
    // one past box.right.
    for (int y = box.top; y < box.bottom; ++y) {
        uint32_t* row = pixels + Index(size, 0, y);
        const int right = std::min(box.right + 1, W - 1);
        for (int x = box.left; x < right; ++x) {
            uint32_t& p = row[x];
            const bool in = p != 0, wasInside = x > 0 && row[x - 1] != 0;
            if (in) {
                if (!wasInside)
                    for (int i = 0; i < k; ++i)
                        GAMETOOLS::DrawPointInTex(x + i, y, pixels, size, std::abs(depth - i * k));
                // An inside pixel still at alpha 0 gets alpha 0xFE.
                if (Alpha(p) == 0) p = (p & 0x00FFFFFFu) | 0xFE000000u;
            } else if (wasInside) {
                for (int i = 1; i <= k; ++i)
                    GAMETOOLS::DrawPointInTex(x - i, y, pixels, size, -std::abs(depth + (1 - k) * i));
            }
        }
    }
}

int PUZZLE_CUT::GetPowerPixel(const uint32_t* pixels, JST::iPOINT size, int y, int x, unsigned char alpha) {
    return NeighboursOfAlpha(pixels, size, y, x, alpha);
}

uint32_t PUZZLE_CUT::GetAnyPix(const uint32_t* pixels, JST::iPOINT size, int y, int x) {
    uint32_t found = 0;
    auto check = [&](int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= size.x || ny >= size.y) return;
        uint32_t p = pixels[Index(size, nx, ny)];
        // Later checks win, so an opaque pixel below beats one above, right or left; 0 when no
        // neighbour is opaque.
        if (Alpha(p) == 255) found = p;
    };
    check(x - 1, y);
    check(x + 1, y);
    check(x, y - 1);
    check(x, y + 1);
    return found;
}

void PUZZLE_CUT::SmoothAlpha(uint32_t* pixels, JST::iPOINT size) {
    Soften(pixels, size, GAMETOOLS::FILL::BOX{0, 0, size.x, size.y});
}

void PUZZLE_CUT::Soften(uint32_t* pixels, JST::iPOINT size, const GAMETOOLS::FILL::BOX& box) {
    std::vector<JST::iPOINT> staircase;
    // Only pixels touching an opaque one change. One outside the box touches
    // at most one, which makes it a step of the staircase; but a step only
    // fades next to a faded pixel, and outside the box none ever is.
    const int left = std::max(box.left, 0), right = std::min(box.right, size.x);
    const size_t W = static_cast<size_t>(size.x);
    // Only transparent pixels in the box are looked at, in place: a pixel made opaque here counts
    // for the pixels after it in row order.
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, size.y); ++y) {
        const bool innerRow = y > 0 && y < size.y - 1;
        for (int x = left; x < right; ++x) {
            uint32_t& p = pixels[Index(size, x, y)];
            if (Alpha(p) != 0) continue;
            int opaque;
            if (innerRow && x > 0 && x < size.x - 1) {
                // Away from the texture's edge all four neighbours exist.
                const uint32_t* q = &p;
                opaque = (Alpha(q[-1]) == 255) + (Alpha(q[1]) == 255) + (Alpha(*(q - W)) == 255) +
                         (Alpha(q[W]) == 255);
            } else {
                opaque = NeighboursOfAlpha(pixels, size, y, x, 255);
            }
            if (opaque == 0) continue;
            // One opaque neighbour makes a staircase step, settled after the scan; two give that
            // colour at alpha 230; three or four copy it opaque.
            if (opaque == 1)
                staircase.push_back(JST::iPOINT(x, y));
            else if (opaque == 2)
                p = (GetAnyPix(pixels, size, y, x) & 0x00FFFFFFu) | (230u << 24);
            else if (opaque >= 3)
                p = GetAnyPix(pixels, size, y, x);
        }
    }
    // Steps of a staircase rim fade 210, 190, ... 30.
    int a = 210;
    // Each pass fades steps next to a pixel of the previous alpha (230 first), so alpha falls by
    // 20 a step along a staircase; a pixel is set at most once, and steps more than ten away stay
    // transparent.
    for (int pass = 0; pass < 10; ++pass, a -= 20) {
        for (const JST::iPOINT& s : staircase) {
            const int x = s.x, y = s.y;
            uint32_t& p = pixels[Index(size, x, y)];
            if (Alpha(p) != 0) continue;
            if (NeighboursOfAlpha(pixels, size, y, x, static_cast<unsigned char>(a + 20)) == 0) continue;
            p = (GetAnyPix(pixels, size, y, x) & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
        }
    }
}

std::vector<int> PUZZLE_CUT::CompleteVectorBorder() const {
    std::vector<int> ring;
    // Border cells as row * cols + col, clockwise from the top-left, each corner once: cols 3,
    // rows 2 give 0, 1, 2, 5, 4, 3, in all 2(cols - 1) + 2(rows - 1).
    if (cols < 2 || rows < 2) return ring;
    for (int c = 0; c <= cols - 2; ++c) ring.push_back(c);
    for (int r = 0; r <= rows - 2; ++r) ring.push_back(r * cols + cols - 1);
    for (int c = cols - 1; c >= 1; --c) ring.push_back((rows - 1) * cols + c);
    for (int r = rows - 1; r >= 1; --r) ring.push_back(r * cols);
    return ring;
}

int PUZZLE_CUT::Cut(const uint32_t* picture, int pictureW, int pictureH, uint32_t* canvas,
                    const CUT_PLACES& places, ZEM::ST_RANDOM& random, PIECE_SINK& sink) {
    if (!picture || !canvas || !Layout(pictureW, pictureH)) return 0;
    const JST::iPOINT size(pictureW, pictureH);

    // Mask canvas: opaque white, then the grid at alpha 0, so every cut line reads as Line to the
    // fill.
    GAMETOOLS::PillAll(0xFFFFFFFFu, canvas, size);
    DrawGrid(0x00FFFFFFu, canvas, pictureW, pictureH);
    // The fill walls the picture's edge in the mask; remember where the edge is really cut.
    const std::vector<uint32_t> edge = EdgeOf(canvas, pictureW, pictureH);

    GAMETOOLS::FILL fill;
    // Start circle radius is the larger centre coordinate plus 200: centre (640, 360) gives 840,
    // and angle 0 puts a piece at (1480, 360).
    const int radius = GAMETOOLS::MaxInt(places.centre.x, places.centre.y) + 200;
    const std::vector<JST::iPOINT> rest =
        ScatterPlaces(cols * rows, cellW, cellH, SCATTER_RECT{places.left, places.top, places.right, places.bottom},
                      places.keepClear, random);
    int made = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Pieces are made row by row, and made indexes the rest places in the same order.
            const JST::iPOINT seed = SeedOf(c, r);
            PIECE_OPT opt;
            uint32_t* pixels = sink.LockNewTexture(texW, texH, &opt.texture);
            // Without a texture the piece is still added with its places and outline, only uncut.
            if (pixels) {
                CutGrid(seed.x, seed.y, picture, canvas, pixels, c, r, fill);
                sink.UnlockTexture(opt.texture);
            }
            opt.col = c;
            opt.row = r;
            opt.cellW = cellW;
            opt.cellH = cellH;
            opt.border = r == 0 || c == 0 || c == cols - 1 || r == rows - 1;
            opt.rotation = places.rotation ? random.GetRandomI(0, 3, 0) : 0;
            opt.x = rest[static_cast<size_t>(made)].x;
            opt.y = rest[static_cast<size_t>(made)].y;
            // Pieces appear on a circle just outside the screen.
            const float angle = random.GetRandomF(0.0f, 6.2831855f, 0);
            opt.startX = static_cast<int>(std::cos(angle) * static_cast<float>(radius)) + places.centre.x;
            opt.startY = static_cast<int>(std::sin(angle) * static_cast<float>(radius)) + places.centre.y;

            // A new list head for each piece; its outline points follow it in reverse, and the
            // head goes to the sink.
            ZEMCUTVECTOR* outline = new ZEMCUTVECTOR;
            GAMETOOLS::IpointToCutVector(PiecePoints(c, r), outline, kPointsPerPiece);
            sink.AddPiece(opt, outline);
            ++made;
        }
    }

    // The canvas now shows the cut lines as transparent on white: the mask
    // turned over (taken pixels too), not the grid drawn again.
    const size_t count = static_cast<size_t>(pictureW) * static_cast<size_t>(pictureH);
    for (size_t i = 0; i < count; ++i) canvas[i] = (canvas[i] >> 24) != 0 ? 0xFFFFFFFFu : 0u;
    // The edge pixels the fill walled get their saved state back, so only real cut lines stay
    // transparent there.
    RestoreEdge(edge, canvas, pictureW, pictureH);
    return made;
}

} // namespace GAME
