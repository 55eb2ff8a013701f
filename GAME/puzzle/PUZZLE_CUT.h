#pragma once
// Cutting a picture into jigsaw pieces: the jittered grid, the tabs, the cut
// mask, the flood fill of every cell, the bevelled rim and the softened rim
// alpha. Works on plain 32-bit 0xAARRGGBB pixel buffers (rows without
// padding); the board locks its textures and hands the buffers in.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/GAMETOOLS.h"
#include "app/JSTTypes.h"
#include "puzzle/PUZZLE_SCATTER.h"
#include "app/ST_RANDOM.h"
#include "puzzle/ZEMCUTVECTOR.h"

namespace GAME {

// What the cut hands to a new piece.
struct PIECE_OPT {
    unsigned long texture = 0;
    int32_t col = 0;
    int32_t row = 0;
    int32_t x = 0, y = 0; // first resting place on the board (centre)
    int32_t cellW = 0, cellH = 0;
    int32_t startX = 0, startY = 0; // where the piece appears before it flies in
    int32_t rotation = 0;           // quarter-turns 0-3
    bool border = false;
};

// Receives the pieces of a cut, in piece-number order.
class PIECE_SINK {
public:
    virtual ~PIECE_SINK() = default;
    // An all-zero (transparent black) w x h pixel buffer for the next piece; *handle is
    // what the piece will know its texture by.
    virtual uint32_t* LockNewTexture(int w, int h, unsigned long* handle) = 0;
    virtual void UnlockTexture(unsigned long handle) = 0;
    // Makes the piece; it takes ownership of the outline.
    virtual void AddPiece(const PIECE_OPT& opt, ZEMCUTVECTOR* outline) = 0;
};

// Everything besides the picture that decides where pieces go.
struct CUT_PLACES {
    bool rotation = false;                      // pieces start turned
    int left = 0, top = 0, right = 0, bottom = 0; // the board
    JST::iPOINT centre{0, 0};                   // the screen centre
    std::vector<SCATTER_RECT> keepClear;        // where no piece is laid (panels, the pocket)
};

class PUZZLE_CUT {
public:
    static constexpr int kPointsPerPiece = 24;

    // Settings
    int sideCount = 3;      // pieces along the picture's shorter side
    float distortion = 0.0f; // grid jitter strength, 0...1

    // Grid values, set by Layout (and so by DrawGrid and Cut)
    int w = 0, h = 0;
    int cols = 0, rows = 0;
    int cellW = 0, cellH = 0;
    float d = 0.0f;         // working jitter, 0...0.2
    int marginD = 0;        // room for the jitter
    int marginE = 0;        // room for the tabs
    int texW = 0, texH = 0; // piece texture size
    // 24 points per piece, relative to the centre of its cell, clockwise from
    // the top-left corner.
    std::vector<JST::iPOINT> cutPoints;

    // Grid values for a picture of w x h. False when no grid fits.
    bool Layout(int pictureW, int pictureH);

    // Builds the grid, fills the cut-point table and draws every inner edge
    // in colour into the picture-sized buffer.
    void DrawGrid(uint32_t colour, uint32_t* pixels, int pictureW, int pictureH);
    // Widens the lines of colour: their 4-neighbours become 0x77FFFFFF.
    static void DrawGrid3px(uint32_t colour, uint32_t* pixels, int width, int height);

    static void InitPuzzleEar(JST::iPOINT* ear);
    // Maps the tab template onto the edge (x1, y1)-(x2, y2); flip puts the
    // knob on the other side.
    static void ChangeCoordFromVector(int x1, int y1, int x2, int y2, JST::iPOINT* ear, bool flip);

    // The 24 points of piece (col, row).
    const JST::iPOINT* PiecePoints(int col, int row) const {
        return &cutPoints[static_cast<size_t>(row * cols + col) * kPointsPerPiece];
    }
    // Where the fill of piece (col, row) starts, in picture pixels.
    JST::iPOINT SeedOf(int col, int row) const;

    // Lifts piece (col, row) out of the picture into a fresh all-zero texW x
    // texH buffer, marking its pixels taken in the mask, then bevels and
    // softens its rim.
    void CutGrid(int seedX, int seedY, const uint32_t* picture, uint32_t* mask, uint32_t* piece, int col, int row,
                 GAMETOOLS::FILL& fill) const;
    static void DrawBeauty(uint32_t* pixels, JST::iPOINT size);
    static void SmoothAlpha(uint32_t* pixels, JST::iPOINT size);
    // The same on a texture that is all zero outside box.
    static void Bevel(uint32_t* pixels, JST::iPOINT size, const GAMETOOLS::FILL::BOX& box);
    static void Soften(uint32_t* pixels, JST::iPOINT size, const GAMETOOLS::FILL::BOX& box);
    static int GetPowerPixel(const uint32_t* pixels, JST::iPOINT size, int y, int x, unsigned char alpha);
    static uint32_t GetAnyPix(const uint32_t* pixels, JST::iPOINT size, int y, int x);

    // The border pieces by number, clockwise from the top-left corner.
    std::vector<int> CompleteVectorBorder() const;

    // The whole cut: the picture (w x h) stays untouched; the canvas (same
    // size) ends up showing the cut lines as transparent on white. The shapes
    // depend on the picture and the settings only; the turns and resting
    // places are drawn from random as the caller seeded it.
    // Returns the number of pieces made.
    int Cut(const uint32_t* picture, int pictureW, int pictureH, uint32_t* canvas, const CUT_PLACES& places,
            ZEM::ST_RANDOM& random, PIECE_SINK& sink);
};

} // namespace GAME
