#pragma once
// How large the picture a puzzle is cut from lies on the board at zoom 1, and
// how many pieces a picture may be cut into. Counts of the usual range are cut
// from the board picture as they always were; bigger counts are cut from the
// picture's sharp copy at a size that keeps every piece comfortable to grab,
// so such a board is larger than the screen. Plain numbers in and out.
#include <cstdint>
#include <vector>

#include "app/JSTTypes.h"

namespace GAME {

// Pieces along the shorter side that are cut from the board picture.
constexpr int kUsualSideCount = 15;
// The side of a piece's cell, in pixels at zoom 1, for counts above it.
constexpr int kBigCutCell = 48;
// A source is never enlarged by more than this.
constexpr double kMostEnlargement = 1.5;
// The most pieces along the shorter side a save or the configuration may ask for.
constexpr int kMostSideCount = 40;

struct CUT_PICTURE {
    JST::iPOINT size{0, 0}; // the picture on the board, at zoom 1
    bool sharp = false;     // made from the sharp source: cropped to the grid's proportions, then scaled
    double enlargement = 1.0; // how much the sharp source is scaled up (below 1: down)
};

// The part of a source of the given size with the proportions of target,
// centred: x, y, width, height in source pixels.
struct CUT_CROP {
    double x = 0, y = 0, w = 0, h = 0;
};
CUT_CROP CentredCrop(JST::iPOINT source, JST::iPOINT target);

// The crop of an 0xAARRGGBB image scaled to `to`: area-averaged where it
// shrinks, linearly interpolated where it grows. Empty when a size is not
// positive or the crop lies outside the source.
std::vector<uint32_t> ScaleCrop(const uint32_t* src, JST::iPOINT srcSize, const CUT_CROP& crop, JST::iPOINT to);

// shown: the picture as loaded for the board (the book's board picture, or
// an own picture at its stored size); sharp: the sharp source's size, {0, 0}
// when there is none (shown stands in); board: the board's room in pixels.
CUT_PICTURE PictureForCut(JST::iPOINT shown, JST::iPOINT sharp, int sideCount, JST::iPOINT board);

// The most pieces along the shorter side the image options offer: the usual
// range always, beyond it as long as the sharp source needs no more than
// kMostEnlargement, never above the configured most.
int MostSideCount(JST::iPOINT shown, JST::iPOINT sharp, int configured, JST::iPOINT board);

// The configured most pieces along the shorter side; a missing or unusable
// value means kMostSideCount.
int ConfiguredMostSideCount();

} // namespace GAME
