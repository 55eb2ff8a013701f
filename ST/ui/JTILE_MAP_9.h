#pragma once
// A resizable panel drawn from nine images: four corners that keep their
// size, four edges that repeat along one axis and a centre that repeats
// along both.
#include <cstdint>
#include <memory>

#include "render/JSPRITE.h"

namespace GAME {

class JTILE_MAP_9 : public JST::STO {
public:
    // One sprite per image name (top-left, top, top-right, left, centre,
    // right, bottom-left, bottom, bottom-right), from the selected pack.
    // Nothing is positioned yet.
    JTILE_MAP_9(const char* a1, const char* a2, const char* a3, const char* a4, const char* a5, const char* a6,
                const char* a7, const char* a8, const char* a9);
    ~JTILE_MAP_9() override;
    JTILE_MAP_9(const JTILE_MAP_9&) = delete;
    JTILE_MAP_9& operator=(const JTILE_MAP_9&) = delete;

    // Bottom row, top row, then the middle row, so the middle lies over
    // the others where they overlap. Pieces without a texture are skipped.
    int Render() override;
    // Arranges the pieces around the centre piece and centres the whole
    // frame on (x, y).
    void SetPos(int x, int y);
    // Resizes to w x h (never smaller than two corners), keeping the
    // top-left corner, then centres on the current position again.
    void SetSizePix(int w, int h);
    // Stretches edges and centre so the frame spans the rectangle; the top-left
    // corner piece is expected at (left, top) already.
    void Resize(int left, int top, int right, int bottom);
    void SetColor(int argb);
    // Frees the texture of the piece with code 10 x row + column (11...33)
    // so another frame can draw it; layout still uses its size.
    void DisableSprite(int code);

    // Drawn size of piece i in pixels.
    int W(int i) const;
    int H(int i) const;

    std::unique_ptr<JSPRITE> tiles[9];
    int32_t color = static_cast<int32_t>(0xFFFFFFFFu);
};

} // namespace GAME
