// Cutting the picture into the board's pieces, on locked textures.
#include <cstring>

#include "app/Globals.h"
#include "platform/FreeMemory.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "render/TextureAtlas.h"

namespace GAME {

int PUZZLE_PIECES_SYSTEM::Narezator() {
    FreePieces();
    if (!picture || !canvas) return 0;
    PrepareCutPicture();
    const unsigned long pictureTex = picture->GetTexture(), canvasTex = canvas->GetTexture();
    const JST::iPOINT size = ctx.gfx.GetTextureWH(pictureTex);
    if (size.x <= 0 || size.y <= 0) return 0;
    if (ctx.gfx.GetTextureWH(canvasTex) != size) {
        // The cut mask must match the picture: make the canvas anew.
        canvas->Release();
        canvas->SetTexture(ctx.gfx.TextureCreate(size.x, size.y));
    }
    LayOutWorld();
    const uint32_t* pixels = static_cast<const uint32_t*>(ctx.gfx.TextureLock(pictureTex));
    uint32_t* mask = static_cast<uint32_t*>(ctx.gfx.TextureLock(canvas->GetTexture()));
    if (pixels && mask) {
        CUT_PLACES places;
        places.rotation = rotationAllowed;
        places.left = board.left;
        places.top = board.top;
        places.right = board.right;
        places.bottom = board.bottom;
        places.centre = ctx.app.middleScreen;
        places.keepClear = KeepClear();
        cut.sideCount = sideCount;
        cut.distortion = distortion;
        // The pieces' textures go onto a few atlas pages, so that the board
        // draws them in a handful of draw calls instead of one per piece.
        ZEM::TextureAtlas pages(&ctx.gfx);
        if (cut.Layout(size.x, size.y)) pages.Expect(cut.cols * cut.rows, cut.texW, cut.texH);
        atlas = &pages;
        cut.Cut(pixels, size.x, size.y, mask, places, *ctx.app.GetRandom(), *this);
        atlas = nullptr;
    }
    if (mask) ctx.gfx.TextureUnlock(canvas->GetTexture());
    if (pixels) ctx.gfx.TextureUnlock(pictureTex);
    // The mask has done its work: the pieces hold their shapes. A picture's
    // worth of memory goes back (a new cut makes the mask anew, above), and
    // with it what the cut's working buffers left in the heap.
    canvas->Release();
    ZEM::ReturnFreeMemory();
    cols = cut.cols;
    rows = cut.rows;

    ResetRegistr();
    CompleteVectorBorder();
    borderWalkStep = cols + rows > 2 ? 0.4f / (cols + rows - 2) * 2 : 0.0f;
    finaleCount = 12;
    return 0;
}

uint32_t* PUZZLE_PIECES_SYSTEM::LockNewTexture(int w, int h, unsigned long* handle) {
    *handle = atlas ? atlas->Add(w, h) : 0;
    // A piece too big for a page gets a texture of its own.
    if (!*handle) *handle = ctx.gfx.TextureCreate(w, h);
    if (!*handle) return nullptr;
    uint32_t* px = static_cast<uint32_t*>(ctx.gfx.TextureLock(*handle));
    if (px) std::memset(px, 0, static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(uint32_t));
    return px;
}

void PUZZLE_PIECES_SYSTEM::UnlockTexture(unsigned long handle) { ctx.gfx.TextureUnlock(handle); }

void PUZZLE_PIECES_SYSTEM::AddPiece(const PIECE_OPT& opt, ZEMCUTVECTOR* outline) {
    PUZZLE_PIECES* p = new PUZZLE_PIECES;
    p->SetPoints(outline);
    p->InitPiece(opt);
    pieces.push_back(p);
    allPieces.push_back(p);
}

void PUZZLE_PIECES_SYSTEM::DrawGrid(unsigned long colour, int thick, unsigned long texture) {
    const bool onCanvas = texture == 0;
    if (onCanvas) texture = canvas ? canvas->GetTexture() : 0;
    if (!texture) return;
    const JST::iPOINT size = ctx.gfx.GetTextureWH(texture);
    uint32_t* px = static_cast<uint32_t*>(ctx.gfx.TextureLock(texture));
    if (!px) return;
    if (onCanvas) GAMETOOLS::PillAll(0x00FFFFFFu, px, size);
    cut.sideCount = sideCount;
    cut.distortion = distortion;
    cut.DrawGrid(static_cast<uint32_t>(colour), px, size.x, size.y);
    cols = cut.cols;
    rows = cut.rows;
    ctx.gfx.TextureUnlock(texture);
    if (thick == 1) DrawGrid3px(colour);
}

void PUZZLE_PIECES_SYSTEM::DrawGrid3px(unsigned long colour) {
    if (!canvas) return;
    const unsigned long texture = canvas->GetTexture();
    const JST::iPOINT size = ctx.gfx.GetTextureWH(texture);
    uint32_t* px = static_cast<uint32_t*>(ctx.gfx.TextureLock(texture));
    if (!px) return;
    PUZZLE_CUT::DrawGrid3px(static_cast<uint32_t>(colour), px, size.x, size.y);
    ctx.gfx.TextureUnlock(texture);
}

void PUZZLE_PIECES_SYSTEM::SmoothAlpha(unsigned long texture) {
    const JST::iPOINT size = ctx.gfx.GetTextureWH(texture);
    uint32_t* px = static_cast<uint32_t*>(ctx.gfx.TextureLock(texture));
    if (!px) return;
    PUZZLE_CUT::SmoothAlpha(px, size);
    ctx.gfx.TextureUnlock(texture);
}

void PUZZLE_PIECES_SYSTEM::CompleteVectorBorder() {
    borderRing.clear();
    for (int number : cut.CompleteVectorBorder())
        if (number >= 0 && number < static_cast<int>(allPieces.size()))
            borderRing.push_back(allPieces[static_cast<size_t>(number)]);
}

} // namespace GAME
