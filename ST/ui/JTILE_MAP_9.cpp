/*
 * Lays out nine sprites, held row by row so that index = 3 x row + column counting from zero, as
 * one frame. SetPos builds the frame around the centre piece. Resize stretches the edges and the
 * centre between the corners. SetSizePix resizes from the top-left corner's edge and then calls
 * SetPos again. Each piece is placed from pieces placed before it, read back through X and Y,
 * which truncate to int.
 */
#include "ui/JTILE_MAP_9.h"

#include <algorithm>

namespace GAME {

namespace {

enum Piece { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTRE, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

int X(const std::unique_ptr<JSPRITE>& s) { return static_cast<int>(s->position.x); }
int Y(const std::unique_ptr<JSPRITE>& s) { return static_cast<int>(s->position.y); }

} // namespace

JTILE_MAP_9::JTILE_MAP_9(const char* a1, const char* a2, const char* a3, const char* a4, const char* a5,
                         const char* a6, const char* a7, const char* a8, const char* a9) {
    const char* names[9] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
    // A null name becomes an empty string, so after construction every slot holds a sprite.
    for (int i = 0; i < 9; ++i) tiles[i] = std::make_unique<JSPRITE>(names[i] ? names[i] : "", 0);
}

JTILE_MAP_9::~JTILE_MAP_9() = default;

int JTILE_MAP_9::W(int i) const { return static_cast<int>(tiles[i]->quad.x3 - tiles[i]->quad.x0); }
int JTILE_MAP_9::H(int i) const { return static_cast<int>(tiles[i]->quad.y1 - tiles[i]->quad.y0); }

int JTILE_MAP_9::Render() {
    for (int i : {BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTRE, RIGHT})
        if (tiles[i]->GetTexture() != 0) tiles[i]->Render();
    return 0;
}

void JTILE_MAP_9::SetPos(int x, int y) {
    position = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
    auto& t = tiles;
    t[CENTRE]->SetPos(x, y);
    // Half sizes are integer-divided. With a 100 x 50 centre and 20 x 20 pieces at (200, 100),
    // top-left lands at (140, 65) and bottom-right at (260, 135).
    const int cw = W(CENTRE) / 2, ch = H(CENTRE) / 2;

    t[TOP_LEFT]->SetPos(x - (W(TOP_LEFT) / 2 + cw), y - (H(TOP_LEFT) / 2 + ch));
    const int topY = Y(t[TOP_LEFT]);
    t[TOP]->SetPos(x, topY);
    t[TOP_RIGHT]->SetPos(x + (W(TOP_RIGHT) / 2 + cw), topY);

    t[LEFT]->SetPos(X(t[TOP_LEFT]), y);
    t[RIGHT]->SetPos(X(t[TOP_RIGHT]), y);

    const int d = H(BOTTOM_LEFT) / 2 + ch;
    t[BOTTOM_LEFT]->SetPos(X(t[TOP_LEFT]), y + d);
    t[BOTTOM]->SetPos(x, y + d);
    t[BOTTOM_RIGHT]->SetPos(X(t[RIGHT]), y + d);

    // Centre the bounding box, not the centre piece: corners and edges may
    // differ in size.
    const int left = static_cast<int>(t[TOP_LEFT]->position.x - static_cast<float>(W(TOP_LEFT)) / 2);
    const int top = static_cast<int>(t[TOP_LEFT]->position.y - static_cast<float>(H(TOP_LEFT)) / 2);
    const int right = static_cast<int>(t[BOTTOM_RIGHT]->position.x + static_cast<float>(W(BOTTOM_RIGHT)) / 2);
    const int bottom = static_cast<int>(t[BOTTOM_RIGHT]->position.y + static_cast<float>(H(BOTTOM_RIGHT)) / 2);
    // In that example the box spans 130..270 by 55..145, whose middle is (200, 100), so dx and dy
    // are 0. Bottom corners 40 pixels tall would make bottom 165 and dy -10.
    const int dx = x - (left + right) / 2, dy = y - (top + bottom) / 2;
    for (const auto& s : tiles) s->Move(dx, dy);
}

void JTILE_MAP_9::Resize(int left, int top, int right, int bottom) {
    auto& t = tiles;
    // A frame is never smaller than its corners: the middle keeps a size of
    // zero or more instead of turning inside out.
    right = std::max(right, left + W(TOP_LEFT) + W(TOP_RIGHT));
    bottom = std::max(bottom, top + H(TOP_LEFT) + H(BOTTOM_LEFT));

    // Bottom-right is placed by its centre, half its size in from (right, bottom). Top-left is
    // never moved here, so it fixes the top and left edges.
    t[BOTTOM_RIGHT]->SetPos(static_cast<int>(static_cast<float>(right) - static_cast<float>(W(BOTTOM_RIGHT)) / 2),
                            static_cast<int>(static_cast<float>(bottom) - static_cast<float>(H(BOTTOM_RIGHT)) / 2));
    t[TOP_RIGHT]->SetPos(X(t[BOTTOM_RIGHT]), Y(t[TOP_LEFT]));
    t[BOTTOM_LEFT]->SetPos(X(t[TOP_LEFT]), Y(t[BOTTOM_RIGHT]));

    // This is the span between the corners' inner edges: left 0, right 200 and 20-pixel corners
    // give 160.
    const int iw = std::max(0, right - W(TOP_RIGHT) - (left + W(TOP_LEFT)));
    const int ih = std::max(0, bottom - H(BOTTOM_LEFT) - (top + H(TOP_LEFT)));

    // Edges and centre repeat their image instead of stretching it.
    auto tile = [](const std::unique_ptr<JSPRITE>& s, int w, int h) {
        s->SetSizePix(w, h);
        s->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        s->StreckenTexelz();
    };
    tile(t[CENTRE], iw, ih);
    t[CENTRE]->SetPos((right - W(TOP_RIGHT) + left + W(TOP_LEFT)) / 2,
                      (bottom - H(BOTTOM_LEFT) + top + H(TOP_LEFT)) / 2);
    tile(t[TOP], iw, H(TOP));
    tile(t[BOTTOM], iw, H(BOTTOM));
    t[TOP]->SetPos(X(t[CENTRE]), Y(t[TOP_LEFT]));
    t[BOTTOM]->SetPos(X(t[CENTRE]), Y(t[BOTTOM_RIGHT]));
    tile(t[LEFT], W(LEFT), ih);
    tile(t[RIGHT], W(RIGHT), ih);
    t[LEFT]->SetPos(X(t[TOP_LEFT]), Y(t[CENTRE]));
    t[RIGHT]->SetPos(X(t[BOTTOM_RIGHT]), Y(t[CENTRE]));

    for (int i = 0; i < 9; ++i)
        if (i != CENTRE) t[i]->CompressTexture();
}

void JTILE_MAP_9::SetSizePix(int w, int h) {
    // A request smaller than two corners grows to them: 20-pixel corners turn a width of 30 into
    // 40.
    w = std::max(w, W(TOP_LEFT) + W(BOTTOM_RIGHT));
    h = std::max(h, H(TOP_LEFT) + H(BOTTOM_RIGHT));
    const int left = static_cast<int>(tiles[TOP_LEFT]->position.x - static_cast<float>(W(TOP_LEFT)) / 2);
    const int top = static_cast<int>(tiles[TOP_LEFT]->position.y - static_cast<float>(H(TOP_LEFT)) / 2);
    Resize(left, top, left + w, top + h);
    // SetPos then re-centres the resized frame on its stored position.
    SetPos(static_cast<int>(position.x), static_cast<int>(position.y));
}

void JTILE_MAP_9::SetColor(int argb) {
    color = argb;
    for (const auto& s : tiles) s->SetColor(argb);
}

void JTILE_MAP_9::DisableSprite(int code) {
    // Code 23 gives row 2, column 3, index 5, the right edge. Codes such as 10 or 34, and negative
    // codes, fall outside 1..3 and are ignored.
    const int row = code / 10, column = code % 10;
    if (row < 1 || row > 3 || column < 1 || column > 3) return;
    tiles[(row - 1) * 3 + (column - 1)]->Release();
}

} // namespace GAME
