/*
 * Tests the puzzle cutter: grid layout from picture size and side count, the cut geometry, whole
 * cuts run through RunCut into a MemorySink, and the texture helpers for bevel, softening, fill,
 * line drawing and point-in-outline. Pixels are 32-bit values with alpha in the top byte, and
 * alpha 0 marks cut lines and empty texels. The pixel tests flood-fill the cut mask from each
 * piece's seed into a label map. They then check every piece texture against its labelled cell of
 * the picture. That check covers opacity over the whole cell, exact picture colour deep inside it,
 * and no pixels of another cell beyond the rim.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "CutTestSupport.h"
#include "puzzle/GAMETOOLS.h"
#include "puzzle/PUZZLE_CUT.h"

using namespace cuttest;
using GAME::PUZZLE_CUT;
using JST::iPOINT;

namespace {

// Picture width, height and side count go in; the expected columns, rows and cell size come out.
struct LayoutCase {
    int w, h, n;
    int cols, rows, cellW, cellH;
};

class CutLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CutLayout, ColumnsRowsAndCells) {
    const LayoutCase& c = GetParam();
    PUZZLE_CUT cut;
    cut.sideCount = c.n;
    cut.distortion = 1.0f;
    // The layout fields are only read after Layout reports success.
    ASSERT_TRUE(cut.Layout(c.w, c.h));
    EXPECT_EQ(cut.cols, c.cols);
    EXPECT_EQ(cut.rows, c.rows);
    EXPECT_EQ(cut.cellW, c.cellW);
    EXPECT_EQ(cut.cellH, c.cellH);
}

// The count n sets the short side. At 600 x 300 with n = 3 the cells stay 100 square, so there are
// 6 columns. At 1600 x 1000 with n = 15, 1000 / 15 is 66.7 and the cells are expected at 67; 1600
// / 67 is 23.9 and 24 columns are expected. With n = 1 the grid still gets 2 x 2 cells of 250.
INSTANTIATE_TEST_SUITE_P(Pictures, CutLayout,
                         ::testing::Values(LayoutCase{500, 500, 5, 5, 5, 100, 100},     // square
                                           LayoutCase{600, 300, 3, 6, 3, 100, 100},     // twice as wide
                                           LayoutCase{300, 600, 3, 3, 6, 100, 100},     // twice as high
                                           LayoutCase{400, 300, 3, 4, 3, 100, 100},     // 4 x 3
                                           LayoutCase{1600, 1000, 15, 24, 15, 67, 67}, // the benchmark
                                           LayoutCase{500, 500, 1, 2, 2, 250, 250}));  // at least two each way

TEST(Cut, TextureSizeUsesTheCellWidthForTheJitterAndTheCellHeightForTheTabs) {
    PUZZLE_CUT cut;
    cut.sideCount = 3;
    cut.distortion = 1.0f;
    // The texture is the cell plus two margins on each side plus one pixel: 100 + 2 * 20 + 2 * 30
    // + 1 = 201.
    ASSERT_TRUE(cut.Layout(600, 300)); // cells 100 x 100
    EXPECT_EQ(cut.marginD, 20);
    EXPECT_EQ(cut.marginE, 30);
    EXPECT_EQ(cut.texW, 100 + 40 + 60 + 1);
    EXPECT_EQ(cut.texH, 100 + 40 + 60 + 1);
}

TEST(Cut, DistortionAboveOneCutsLikeOne) {
    std::vector<uint32_t> a(400 * 300, 0xFFFFFFFFu), b = a;
    PUZZLE_CUT one, five;
    one.sideCount = five.sideCount = 3;
    one.distortion = 1.0f;
    five.distortion = 5.0f;
    one.DrawGrid(0, a.data(), 400, 300);
    five.DrawGrid(0, b.data(), 400, 300);
    // A distortion of 5 is expected to end with the same d as a distortion of 1. It must then draw
    // the same pixels and the same cut points.
    EXPECT_FLOAT_EQ(five.d, 0.2f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(one.cutPoints, five.cutPoints);
}

TEST(Cut, NoDistortionGivesARegularGrid) {
    std::vector<uint32_t> px(400 * 300, 0xFFFFFFFFu);
    PUZZLE_CUT cut;
    cut.sideCount = 3;
    cut.distortion = 0.0f;
    cut.DrawGrid(0, px.data(), 400, 300);
    // With distortion 0 every piece's corners sit exactly half a cell from its centre. Table
    // entries 0, 6, 12 and 18 are the top-left, top-right, bottom-right and bottom-left corners,
    // so each side has six steps.
    for (int r = 0; r < cut.rows; ++r)
        for (int c = 0; c < cut.cols; ++c) {
            const iPOINT* P = cut.PiecePoints(c, r);
            EXPECT_EQ(P[0], iPOINT(-50, -50));
            EXPECT_EQ(P[6], iPOINT(50, -50));
            EXPECT_EQ(P[12], iPOINT(50, 50));
            EXPECT_EQ(P[18], iPOINT(-50, 50));
        }
}

// Every point two neighbours share must be the same point on the picture.
TEST(Cut, NeighboursShareTheirEdgePointsInOppositeOrder) {
    std::vector<uint32_t> px(600 * 300, 0xFFFFFFFFu);
    PUZZLE_CUT cut;
    cut.sideCount = 3;
    cut.distortion = 1.0f;
    cut.DrawGrid(0, px.data(), 600, 300);
    // Converts a piece-relative table point to picture coordinates by adding that cell's centre, c
    // * cellW + cellW / 2.
    auto abs = [&](int c, int r, int i) {
        const iPOINT p = cut.PiecePoints(c, r)[i];
        return iPOINT(p.x + cut.cellW / 2 + c * cut.cellW, p.y + cut.cellH / 2 + r * cut.cellH);
    };
    for (int r = 0; r < cut.rows; ++r)
        for (int c = 0; c < cut.cols; ++c) {
            if (c + 1 < cut.cols) {
                // The right side runs 6..12 downwards and the neighbour's left side runs 18..24
                // upwards, so point 6 + q meets 24 - q. For q = 1, point 7 meets point 23.
                EXPECT_EQ(abs(c, r, 6), abs(c + 1, r, 0));
                EXPECT_EQ(abs(c, r, 12), abs(c + 1, r, 18));
                for (int q = 1; q <= 5; ++q) EXPECT_EQ(abs(c, r, 6 + q), abs(c + 1, r, 24 - q));
            }
            if (r + 1 < cut.rows) {
                // The bottom side runs 12..18 right to left and the lower neighbour's top runs
                // 0..6 left to right, so point 18 - q meets point q.
                EXPECT_EQ(abs(c, r, 18), abs(c, r + 1, 0));
                EXPECT_EQ(abs(c, r, 12), abs(c, r + 1, 6));
                for (int q = 1; q <= 5; ++q) EXPECT_EQ(abs(c, r, 18 - q), abs(c, r + 1, q));
            }
        }
    // The frame stays straight.
    EXPECT_EQ(abs(0, 0, 0), iPOINT(0, 0));
    // The top-left corner of each piece in the left column stays at x = 0, and each piece in the
    // top row keeps y = 0.
    EXPECT_EQ(abs(0, 1, 0).x, 0);
    EXPECT_EQ(abs(1, 0, 0).y, 0);
}

TEST(Cut, FlipPutsTheKnobOnTheOtherSideOfTheEdge) {
    iPOINT ear[7], flipped[7];
    // Both copies start from the same seven-point tab template. They differ only in the flip flag
    // passed when mapping onto the edge from (0, 100) to (200, 100).
    PUZZLE_CUT::InitPuzzleEar(ear);
    PUZZLE_CUT::InitPuzzleEar(flipped);
    PUZZLE_CUT::ChangeCoordFromVector(0, 100, 200, 100, ear, false);
    PUZZLE_CUT::ChangeCoordFromVector(0, 100, 200, 100, flipped, true);
    // A left-to-right edge: the template's "across" points down the screen.
    EXPECT_EQ(ear[1], iPOINT(96, 100));
    // The knob point lands 50 pixels below the edge's midpoint, and the flipped knob lands 50
    // above it.
    EXPECT_NEAR(ear[3].x, 100, 1);
    EXPECT_NEAR(ear[3].y, 150, 1);
    EXPECT_NEAR(flipped[3].y, 50, 1);
    EXPECT_NEAR(ear[0].y, 94, 1);
}

TEST(Cut, BorderRingOfFourByThree) {
    PUZZLE_CUT cut;
    cut.sideCount = 3;
    ASSERT_TRUE(cut.Layout(400, 300));
    // In a 4 x 3 grid, ids are row * 4 + col. The ring runs the top row 0..3, down the right
    // column (7, 11), back along the bottom (10, 9, 8) and up to 4.
    EXPECT_EQ(cut.CompleteVectorBorder(), (std::vector<int>{0, 1, 2, 3, 7, 11, 10, 9, 8, 4}));
}

TEST(Cut, TwoCutsOfThePictureAreIdentical) {
    auto picture = NoisePicture(600, 300);
    // Each RunCut builds its own ST_RANDOM, so the equality here needs two default-constructed
    // generators to give the same sequence.
    auto a = RunCut(picture, 600, 300, 3, 0.7f, true);
    auto b = RunCut(picture, 600, 300, 3, 0.7f, true);
    // 600 x 300 with n = 3 gives 6 columns by 3 rows.
    ASSERT_EQ(a->made, 18);
    ASSERT_EQ(b->made, 18);
    EXPECT_EQ(a->canvas, b->canvas);
    bool someTurned = false;
    for (size_t i = 0; i < a->sink->pieces.size(); ++i) {
        const auto &pa = a->sink->pieces[i], &pb = b->sink->pieces[i];
        EXPECT_EQ(pa.pixels, pb.pixels) << "piece " << i;
        EXPECT_EQ(pa.outline, pb.outline) << "piece " << i;
        EXPECT_EQ(pa.opt.x, pb.opt.x);
        EXPECT_EQ(pa.opt.y, pb.opt.y);
        EXPECT_EQ(pa.opt.startX, pb.opt.startX);
        EXPECT_EQ(pa.opt.startY, pb.opt.startY);
        EXPECT_EQ(pa.opt.rotation, pb.opt.rotation);
        someTurned |= pa.opt.rotation != 0;
    }
    // With rotation on, at least one piece must be turned, so the rotation comparisons above are
    // not all of zeros.
    EXPECT_TRUE(someTurned);
}

TEST(Cut, StartingDataOfEveryPiece) {
    auto picture = NoisePicture(400, 300);
    auto r = RunCut(picture, 400, 300, 3, 1.0f, false);
    ASSERT_EQ(r->sink->pieces.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const GAME::PIECE_OPT& o = r->sink->pieces[i].opt;
        // Pieces reach the sink in row-major order.
        EXPECT_EQ(o.row * 4 + o.col, static_cast<int>(i));
        EXPECT_EQ(o.border, o.row == 0 || o.col == 0 || o.row == 2 || o.col == 3);
        EXPECT_EQ(o.rotation, 0);
        EXPECT_EQ(o.cellW, 100);
        // The piece centre stays half a cell (50) inside the places box of 50..974 by 50..718.
        EXPECT_GE(o.x, 50 + 50);
        EXPECT_LE(o.x, 974 - 50);
        EXPECT_GE(o.y, 50 + 50);
        EXPECT_LE(o.y, 718 - 50);
        // On the circle just outside the screen.
        const double dx = o.startX - 512, dy = o.startY - 384;
        // Start positions lie on a circle of radius 712 round places.centre (512, 384).
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 712.0, 2.0);
        EXPECT_EQ(r->sink->pieces[i].outline.size(), 24u);
    }
    // The outline lists the table's points from the last to the first.
    const iPOINT* P = r->cut.PiecePoints(1, 1);
    // The sink skips the list head, so the outline's 24 points are table points 23 down to 0.
    EXPECT_EQ(r->sink->pieces[5].outline.front(), P[23]);
    EXPECT_EQ(r->sink->pieces[5].outline.back(), P[0]);
}

TEST(Cut, CanvasShowsTheCutLinesAsTransparentOnWhite) {
    auto picture = NoisePicture(400, 300);
    auto r = RunCut(picture, 400, 300, 3, 1.0f);
    size_t lines = 0, white = 0;
    for (uint32_t p : r->canvas) {
        if (p == 0) ++lines;
        if (p == 0xFFFFFFFFu) ++white;
    }
    // The canvas holds only cut-line pixels (0) and opaque white, and the white covers more than
    // 90 percent.
    EXPECT_EQ(lines + white, r->canvas.size());
    EXPECT_GT(lines, 5u * 300);
    EXPECT_GT(white, r->canvas.size() * 9 / 10);
}

// Labels every pixel of the cut mask with the piece whose seed reaches it
// through 4-connected non-line pixels; lines are -1.
std::vector<int> LabelCells(const PUZZLE_CUT& layout, int w, int h) {
    // The copy lets DrawGrid run on a layout passed as const.
    PUZZLE_CUT cut = layout;
    std::vector<uint32_t> mask(static_cast<size_t>(w) * h, 0xFFFFFFFFu);
    cut.DrawGrid(0x00FFFFFFu, mask.data(), w, h);
    // Zeroing the outermost rows and columns makes the picture frame a wall, so fills stop there
    // like at a cut line.
    for (int x = 0; x < w; ++x) mask[x] = mask[static_cast<size_t>(h - 1) * w + x] = 0;
    for (int y = 0; y < h; ++y) mask[static_cast<size_t>(y) * w] = mask[static_cast<size_t>(y) * w + w - 1] = 0;
    // -2 means not yet reached, -1 a line pixel, and 0 or more a piece id.
    std::vector<int> label(mask.size(), -2);
    for (size_t i = 0; i < mask.size(); ++i)
        if ((mask[i] >> 24) == 0) label[i] = -1;
    for (int r = 0; r < cut.rows; ++r)
        for (int c = 0; c < cut.cols; ++c) {
            const int id = r * cut.cols + c;
            const iPOINT s = cut.SeedOf(c, r);
            const size_t si = static_cast<size_t>(s.y) * w + s.x;
            // A seed already labelled is either on a line or was reached by an earlier fill, which
            // means two cells leak into each other.
            EXPECT_EQ(label[si], -2) << "seed of piece " << id << " is on a line or in another cell";
            if (label[si] != -2) continue;
            // Breadth-first fill through 4-connected unlabelled pixels. It cannot cross lines,
            // whose label is -1.
            std::deque<iPOINT> q{s};
            label[si] = id;
            while (!q.empty()) {
                iPOINT p = q.front();
                q.pop_front();
                const iPOINT next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
                for (const iPOINT& n : next) {
                    if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h) continue;
                    int& l = label[static_cast<size_t>(n.y) * w + n.x];
                    if (l != -2) continue;
                    l = id;
                    q.push_back(n);
                }
            }
        }
    return label;
}

void ExpectPiecesMatchTheirCells(const CutResult& r, const std::vector<uint32_t>& picture, int w, int h) {
    const PUZZLE_CUT& cut = r.cut;
    const std::vector<int> label = LabelCells(cut, w, h);
    const int W = cut.texW, H = cut.texH;
    // Foreign pixels next to a line are allowed, since the rim just past the cut may take them.
    auto lineNear = [&](int x, int y) {
        const iPOINT n[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const iPOINT& p : n)
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h && label[static_cast<size_t>(p.y) * w + p.x] == -1)
                return true;
        return false;
    };
    for (const CutPiece& piece : r.sink->pieces) {
        const int id = piece.opt.row * cut.cols + piece.opt.col;
        const int x0 = cut.cellW * piece.opt.col + cut.cellW / 2, y0 = cut.cellH * piece.opt.row + cut.cellH / 2;
        // The texture is centred on the cell with W - W / 2 texels to the left. For W = 201 that
        // is 101, so texel 0 sits at x0 - 101.
        const int ox = x0 - (W - W / 2), oy = y0 - (H - H / 2); // picture position of texture pixel (0, 0)
        size_t own = 0, mismatched = 0, foreign = 0, unexpectedColour = 0;
        // Every pixel of its own cell is opaque; deep inside it is the picture itself.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (label[static_cast<size_t>(y) * w + x] != id) continue;
                ++own;
                const int px = x - ox, py = y - oy;
                // An own-cell pixel outside the texture counts as missing.
                if (px < 0 || py < 0 || px >= W || py >= H) {
                    ++mismatched;
                    continue;
                }
                const uint32_t v = piece.pixels[static_cast<size_t>(py) * W + px];
                if ((v >> 24) != 255) ++mismatched;
                // A pixel is deep when its whole 13 x 13 neighbourhood belongs to the same cell.
                // Only those pixels must equal the picture exactly, since the rim is bevelled and
                // softened.
                bool deep = true;
                for (int dy = -6; dy <= 6 && deep; ++dy)
                    for (int dx = -6; dx <= 6 && deep; ++dx) {
                        const int qx = x + dx, qy = y + dy;
                        deep = qx >= 0 && qy >= 0 && qx < w && qy < h &&
                               label[static_cast<size_t>(qy) * w + qx] == id;
                    }
                if (deep && v != picture[static_cast<size_t>(y) * w + x]) ++unexpectedColour;
            }
        // Nothing of another cell beyond the rim just past the cut line.
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                // Transparent texels are never checked, whether they are empty or cut-line pixels.
                if ((piece.pixels[static_cast<size_t>(py) * W + px] >> 24) == 0) continue;
                const int x = px + ox, y = py + oy;
                ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << "piece " << id << " reaches outside the picture";
                const int l = label[static_cast<size_t>(y) * w + x];
                if (l >= 0 && l != id && !lineNear(x, y)) ++foreign;
            }
        // The cell must cover over half a cell's area, so a fill that stopped early fails.
        EXPECT_GT(own, static_cast<size_t>(cut.cellW * cut.cellH / 2)) << "piece " << id;
        EXPECT_EQ(mismatched, 0u) << "piece " << id;
        EXPECT_EQ(unexpectedColour, 0u) << "piece " << id;
        EXPECT_EQ(foreign, 0u) << "piece " << id;
    }
}

TEST(Cut, EveryPieceHoldsItsWholeCellAndNothingOfItsNeighbours) {
    auto picture = NoisePicture(400, 300);
    auto r = RunCut(picture, 400, 300, 3, 1.0f);
    ExpectPiecesMatchTheirCells(*r, picture, 400, 300);
}

TEST(Cut, DistortedWidePictureWithManyPieces) {
    auto picture = NoisePicture(640, 320);
    auto r = RunCut(picture, 640, 320, 7, 0.8f);
    // 640 x 320 with n = 7 gives 14 columns by 7 rows.
    ASSERT_EQ(r->made, 14 * 7);
    ExpectPiecesMatchTheirCells(*r, picture, 640, 320);
}

// Large cells need a fill wavefront beyond its first 2000 points.
TEST(Cut, LargeCellsAreFilledCompletely) {
    auto picture = NoisePicture(1400, 1400);
    // 1400 x 1400 with n = 2 gives four cells of 700.
    auto r = RunCut(picture, 1400, 1400, 2, 1.0f);
    ASSERT_EQ(r->made, 4);
    ExpectPiecesMatchTheirCells(*r, picture, 1400, 1400);
}

TEST(Cut, TransparentPicturePixelsAreNeverTaken) {
    const int w = 400, h = 300;
    auto picture = NoisePicture(w, h);
    // A transparent hole across the middle of the picture, coloured underneath.
    auto hole = [](int x, int y) { return x >= 120 && x < 290 && y >= 80 && y < 230; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (hole(x, y)) picture[static_cast<size_t>(y) * w + x] &= 0x00FFFFFFu;
    auto r = RunCut(picture, w, h, 3, 1.0f);
    const int W = r->cut.texW, H = r->cut.texH;
    size_t taken = 0;
    for (const CutPiece& piece : r->sink->pieces) {
        const int ox = r->cut.cellW * piece.opt.col + r->cut.cellW / 2 - (W - W / 2);
        const int oy = r->cut.cellH * piece.opt.row + r->cut.cellH / 2 - (H - H / 2);
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                const int x = px + ox, y = py + oy;
                // One pixel inside the hole's edge may carry the softened rim.
                if (!hole(x - 1, y) || !hole(x + 1, y) || !hole(x, y - 1) || !hole(x, y + 1)) continue;
                if ((piece.pixels[static_cast<size_t>(py) * W + px] >> 24) != 0) ++taken;
            }
    }
    EXPECT_EQ(taken, 0u);
}

TEST(Cut, RimAlphaFadesInSteps) {
    auto picture = NoisePicture(400, 300);
    auto r = RunCut(picture, 400, 300, 3, 1.0f);
    // Allowed alphas are 0, 254, 255 and the fade steps 30, 50 ... 230. Seeing 230 and 210 proves
    // the fade is drawn.
    std::set<uint32_t> allowed{0, 254, 255};
    for (uint32_t a = 30; a <= 230; a += 20) allowed.insert(a);
    std::set<uint32_t> seen;
    for (const CutPiece& piece : r->sink->pieces)
        for (uint32_t p : piece.pixels) seen.insert(p >> 24);
    for (uint32_t a : seen) EXPECT_TRUE(allowed.count(a)) << "alpha " << a;
    EXPECT_TRUE(seen.count(230));
    EXPECT_TRUE(seen.count(210));
}

TEST(Cut, BevelLightensTheTopLeftAndDarkensTheBottomRight) {
    const iPOINT size(60, 60);
    std::vector<uint32_t> px(60 * 60, 0);
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x) px[static_cast<size_t>(y) * 60 + x] = 0xFF808080u;
    PUZZLE_CUT::DrawBeauty(px.data(), size);
    auto red = [&](int x, int y) { return static_cast<int>((px[static_cast<size_t>(y) * 60 + x] >> 16) & 0xFF); };
    // The top and left rims gain 20 in each channel and the bottom and right rims lose 19. Only
    // red is read here.
    EXPECT_EQ(red(30, 10), 0x80 + 20);       // top rim, column pass
    EXPECT_EQ(red(10, 30), 0x80 + 20);       // left rim, row pass
    EXPECT_EQ(red(30, 49), 0x80 - 19);       // bottom rim
    EXPECT_EQ(red(49, 30), 0x80 - 19);       // right rim
    EXPECT_EQ(red(30, 30), 0x80);            // untouched inside
    EXPECT_EQ(px[0], 0u);                    // outside stays empty
}

TEST(Cut, BlackTransparentRimPixelsCountAsOutsideInTheBevel) {
    const iPOINT size(8, 8);
    std::vector<uint32_t> px(64, 0);
    px[3 * 8 + 3] = 0x00000000u; // a black cut-line pixel
    px[3 * 8 + 4] = 0x00102030u; // a coloured cut-line pixel
    PUZZLE_CUT::DrawBeauty(px.data(), size);
    // The transparent black pixel stays transparent, while the transparent coloured one is made
    // fully opaque.
    EXPECT_EQ(px[3 * 8 + 3] >> 24, 0u);
    EXPECT_EQ(px[3 * 8 + 4] >> 24, 255u);
}

TEST(Cut, SmoothAlphaSoftensAStaircaseEdge) {
    // A triangle: every row one pixel longer than the one above.
    const iPOINT size(12, 12);
    std::vector<uint32_t> px(144, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x <= y; ++x) px[static_cast<size_t>(y) * 12 + x] = 0xFF445566u;
    PUZZLE_CUT::SmoothAlpha(px.data(), size);
    // Inner corners of the staircase touch two opaque pixels.
    EXPECT_EQ(px[static_cast<size_t>(3) * 12 + 4], 0xE6445566u);
    // Its neighbour on the step touches one opaque pixel and the 230 one.
    EXPECT_EQ(px[static_cast<size_t>(2) * 12 + 4] >> 24, 0u);
    // A pixel deep inside the opaque area keeps its full value.
    EXPECT_EQ(px[static_cast<size_t>(11) * 12 + 11], 0xFF445566u);
}

// Textures that are all zero outside a blob: the rim work told the blob's
// box must do exactly what it does over the whole texture.
TEST(Cut, RimWorkInsideTheBoxEqualsTheWholeTexture) {
    struct Blob {
        const char* name;
        int w, h, cx, cy, r;
    } blobs[] = {
        {"middle", 30, 24, 15, 12, 7},
        {"top-left corner", 30, 24, 3, 2, 8},
        {"bottom-right corner", 30, 24, 27, 22, 9},
        {"touches every edge", 20, 16, 10, 8, 10},
        {"wide bevel", 300, 40, 150, 20, 15},
    };
    for (const Blob& b : blobs) {
        std::vector<uint32_t> px(static_cast<size_t>(b.w) * b.h, 0);
        // The box starts inverted, as left = w, top = h, right = bottom = 0. It grows to the
        // half-open bounds of the non-zero pixels.
        GAMETOOLS::FILL::BOX box{b.w, b.h, 0, 0};
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) {
                const int dx = x - b.cx, dy = y - b.cy, d2 = dx * dx + dy * dy;
                uint32_t v = 0;
                // Jagged disc: opaque inside, a ring of cut-line pixels (some black) round it.
                const int jag = (x * 7 + y * 3) % 5;
                const uint32_t colour = (static_cast<uint32_t>(x) * 40503u ^ static_cast<uint32_t>(y) * 977u) & 0xFFFFFFu;
                if (d2 < (b.r - 1) * (b.r - 1) + jag * b.r)
                    v = 0xFF000000u | colour;
                else if (d2 < b.r * b.r + jag * b.r)
                    v = (x + y) % 4 ? 0x00102030u + static_cast<uint32_t>(x) : 0u;
                px[static_cast<size_t>(y) * b.w + x] = v;
                if (v) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
            }
        const iPOINT size(b.w, b.h);
        std::vector<uint32_t> whole = px, boxed = px;
        PUZZLE_CUT::DrawBeauty(whole.data(), size);
        // Bevel limited to the box must give exactly what DrawBeauty gives over the whole texture.
        PUZZLE_CUT::Bevel(boxed.data(), size, box);
        EXPECT_EQ(whole, boxed) << b.name << ": bevel";
        // Softening runs on the bevelled piece, and on a bare blob too.
        for (std::vector<uint32_t> start : {whole, px}) {
            std::vector<uint32_t> softWhole = start, softBoxed = start;
            PUZZLE_CUT::SmoothAlpha(softWhole.data(), size);
            PUZZLE_CUT::Soften(softBoxed.data(), size, box);
            EXPECT_EQ(softWhole, softBoxed) << b.name << ": soften";
            // Guards against both versions being no-ops that would compare equal.
            EXPECT_TRUE(softWhole != start) << b.name << ": nothing softened";
        }
    }
}

// Over a mask without cut lines the fill takes the texture's whole
// rectangle, clipped to the picture and to the wall round its edge.
TEST(Cut, FillOverAnOpenMaskStopsAtTheTextureAndThePictureEdge) {
    const int sw = 40, sh = 30;
    struct Case {
        int x0, y0, w, h;
    } cases[] = {
        {20, 15, 11, 9},  // well inside
        {2, 3, 12, 10},   // over the top-left corner, even sizes
        {37, 27, 9, 7},   // over the bottom-right corner
        {20, 1, 40, 5},   // as wide as the picture
    };
    const std::vector<uint32_t> picture = NoisePicture(sw, sh);
    for (const Case& c : cases) {
        // The mask is all opaque white, so nothing but the texture and picture bounds limits the
        // fill.
        std::vector<uint32_t> mask(picture.size(), 0xFFFFFFFFu), piece(static_cast<size_t>(c.w) * c.h, 0u);
        GAMETOOLS::FILL fill;
        fill.source = picture.data();
        fill.mask = mask.data();
        fill.sourceSize = iPOINT(sw, sh);
        fill.piece = piece.data();
        fill.pieceSize = iPOINT(c.w, c.h);
        fill.x0 = c.x0;
        fill.y0 = c.y0;
        GAMETOOLS::CopyPiece(c.x0, c.y0, fill);
        // Same centring as the cut: texel 0 sits W - W / 2 to the left of x0. In the last case, 20
        // - 20 gives 0 and 1 - 3 gives -2.
        const int ox = c.x0 - (c.w - c.w / 2), oy = c.y0 - (c.h - c.h / 2);
        auto takeable = [&](int x, int y) {
            // A pixel can be taken when it is inside the picture minus its one-pixel frame and
            // inside the texture's rectangle.
            return x > 0 && y > 0 && x < sw - 1 && y < sh - 1 && x >= ox && y >= oy && x < ox + c.w && y < oy + c.h;
        };
        for (int py = 0; py < c.h; ++py)
            for (int px = 0; px < c.w; ++px) {
                const int x = px + ox, y = py + oy;
                const uint32_t got = piece[static_cast<size_t>(py) * c.w + px];
                uint32_t want = 0;
                if (takeable(x, y)) {
                    want = picture[static_cast<size_t>(y) * sw + x] | 0xFF000000u;
                    // A taken pixel has its mask alpha set to 1.
                    EXPECT_EQ(mask[static_cast<size_t>(y) * sw + x] >> 24, 1u) << "taken, " << x << "," << y;
                } else if (takeable(x - 1, y) || takeable(x + 1, y) || takeable(x, y - 1) || takeable(x, y + 1)) {
                    want = picture[static_cast<size_t>(y) * sw + x] & 0x00FFFFFFu; // the wall keeps its colour
                }
                EXPECT_EQ(got, want) << "cell at " << c.x0 << "," << c.y0 << ", texel " << px << "," << py;
                if (got) {
                    // Every non-zero texel must lie inside the half-open box the fill reports as
                    // written.
                    EXPECT_TRUE(px >= fill.written.left && px < fill.written.right && py >= fill.written.top &&
                                py < fill.written.bottom)
                        << "texel " << px << "," << py << " outside the written box";
                }
            }
    }
}

// A seed shut in by cut lines on all four sides: the fill keeps the four
// walls and takes nothing, not even the seed.
TEST(Cut, FillFromAShutInSeedKeepsOnlyItsWalls) {
    const int sw = 9, sh = 9;
    const std::vector<uint32_t> picture = NoisePicture(sw, sh);
    std::vector<uint32_t> mask(picture.size(), 0xFFFFFFFFu), piece(25, 0u);
    for (const iPOINT& p : {iPOINT(4, 3), iPOINT(3, 4), iPOINT(5, 4), iPOINT(4, 5)})
        mask[static_cast<size_t>(p.y) * sw + p.x] = 0x00FFFFFFu;
    GAMETOOLS::FILL fill;
    fill.source = picture.data();
    fill.mask = mask.data();
    fill.sourceSize = iPOINT(sw, sh);
    fill.piece = piece.data();
    fill.pieceSize = iPOINT(5, 5);
    // With a 5 x 5 piece, 4 - (5 - 5 / 2) = 1.
    fill.x0 = fill.y0 = 4; // texel (0, 0) is picture pixel (1, 1)
    GAMETOOLS::CopyPiece(4, 4, fill);
    for (int ty = 0; ty < 5; ++ty)
        for (int tx = 0; tx < 5; ++tx) {
            const int x = tx + 1, y = ty + 1;
            // The walls are exactly the four mask pixels set around (4, 4).
            const bool wall = std::abs(x - 4) + std::abs(y - 4) == 1;
            const uint32_t want = wall ? picture[static_cast<size_t>(y) * sw + x] & 0x00FFFFFFu : 0u;
            EXPECT_EQ(piece[static_cast<size_t>(ty) * 5 + tx], want) << x << "," << y;
            if (wall) {
                EXPECT_TRUE(tx >= fill.written.left && tx < fill.written.right && ty >= fill.written.top &&
                            ty < fill.written.bottom)
                    << "wall " << x << "," << y << " outside the written box";
            }
        }
    // The seed's mask pixel is unchanged, so not even the seed was marked as taken.
    EXPECT_EQ(mask[4 * sw + 4], 0xFFFFFFFFu);
}

TEST(Cut, WideGridLinesTouchOnlyNeighboursInsideTheTexture) {
    std::vector<uint32_t> px(9, 0x00FFFFFFu);
    px[0] = 0xFF000000u;
    px[4] = 0xFF000000u;
    PUZZLE_CUT::DrawGrid3px(0xFF000000u, px.data(), 3, 3);
    // The four neighbours of each opaque pixel become 0x77FFFFFF, and the corner pixel has none
    // beyond the buffer. Pixel 8 touches pixel 4 only diagonally, so it keeps its value.
    EXPECT_EQ(px, (std::vector<uint32_t>{0xFF000000u, 0x77FFFFFFu, 0x00FFFFFFu, 0x77FFFFFFu, 0xFF000000u,
                                         0x77FFFFFFu, 0x00FFFFFFu, 0x77FFFFFFu, 0x00FFFFFFu}));
}

// A tab on a long edge is sampled coarsely; the line must still separate the
// two sides for a 4-connected fill.
TEST(Cut, ATabLineIsAClosedWallEvenForLongEdges) {
    const int w = 1200, h = 700;
    for (int n : {2, 15, 40}) {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFFFFFFFFu);
        iPOINT ear[7];
        PUZZLE_CUT::InitPuzzleEar(ear);
        // The edge runs past both sides of the buffer, as a real edge ends on other lines.
        PUZZLE_CUT::ChangeCoordFromVector(-5, 300, w + 5, 300, ear, false);
        // The last argument sets how coarsely the tab curve is sampled, from 2 up to 40.
        GAMETOOLS::DrawBezier7(iPOINT(-5, 300), iPOINT(w + 5, 300), ear, iPOINT(w, h), px.data(), 0, n);
        std::vector<char> seen(px.size(), 0);
        std::deque<iPOINT> q{iPOINT(600, 5)};
        seen[600 + 5 * w] = 1;
        bool crossed = false;
        // Breadth-first search from near the top through non-line pixels. Reaching the bottom row
        // means the line leaked.
        while (!q.empty() && !crossed) {
            iPOINT p = q.front();
            q.pop_front();
            crossed = p.y == h - 1;
            const iPOINT next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
            for (const iPOINT& m : next) {
                if (m.x < 0 || m.y < 0 || m.x >= w || m.y >= h) continue;
                const size_t i = static_cast<size_t>(m.y) * w + m.x;
                if (seen[i] || px[i] == 0) continue;
                seen[i] = 1;
                q.push_back(m);
            }
        }
        EXPECT_FALSE(crossed) << "n = " << n;
    }
}

TEST(Cut, LinesStopOneStepShortAndStayInside) {
    std::vector<uint32_t> px(6 * 3, 0);
    // Points of the walk outside the 6 x 3 texture are not written.
    GAMETOOLS::DrawLineInTex(-2, 1, 5, 1, iPOINT(6, 3), px.data(), 7);
    // From -2 the walk reaches x = 4: seven steps minus the first.
    EXPECT_EQ(px, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Cut, PointInOutlineUsesTheHalfOpenRule) {
    // A square 0..10 with a notch whose vertex lies at height 5.
    const iPOINT pts[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    ZEMCUTVECTOR head;
    // The outline goes into a list after the stack-held head. That is why only head.next is freed
    // at the end.
    GAMETOOLS::IpointToCutVector(pts, &head, 5);
    struct Q {
        int x, y;
        bool inside;
    } cases[] = {
        {3, 2, true},    // inside, above the notch
        {8, 5, true},    // level with the notch's vertex, right of it
        {2, 5, false},   // level with the vertex, inside the notch
        {5, 0, false},   // on the top edge: the upper side is open
        {5, 10, true},   // on the bottom edge: the lower side is closed
        {11, 5, false},  // outside
        {108, 205, true} // the same, shifted by the origin
    };
    for (const Q& q : cases) {
        // Points past 100 are tested against an origin of (100, 200), so (108, 205) is the point
        // (8, 5) inside the outline.
        const int ox = q.x > 100 ? 100 : 0, oy = q.y > 100 ? 200 : 0;
        EXPECT_EQ(GAMETOOLS::InsideObj(&head, ox, oy, q.x, q.y), q.inside) << q.x << "," << q.y;
    }
    FreeCutVector(head.next);
}

} // namespace

namespace cuttest {
namespace {

TEST(CutScatter, CellsWiderThanTheBoardLandInItsMiddle) {
    // Cells of 400 pixels on a board 300 wide and 200 high: the ranges for
    // the first places turn over; pieces must still land on the board.
    const int w = 1200, h = 800;
    const auto picture = NoisePicture(w, h);
    GAME::PUZZLE_CUT cut;
    // 1200 x 800 with n = 2 gives cells of 400 in 3 columns by 2 rows, six pieces, each wider than
    // the 300-pixel board.
    cut.sideCount = 2;
    std::vector<uint32_t> canvas(static_cast<size_t>(w) * h, 0u);
    GAME::CUT_PLACES places;
    places.left = 100;
    places.top = 100;
    places.right = 400;
    places.bottom = 300;
    places.centre = JST::iPOINT(250, 200);
    ZEM::ST_RANDOM random;
    MemorySink sink;
    ASSERT_EQ(cut.Cut(picture.data(), w, h, canvas.data(), places, random, sink), 6);
    for (const CutPiece& p : sink.pieces) {
        // Every piece is placed on the board's centre.
        EXPECT_EQ(p.opt.x, 250);
        EXPECT_EQ(p.opt.y, 200);
    }
}

} // namespace
} // namespace cuttest
