// The board's miniature in the corner: shown while the board is larger than
// the screen, painted from the pieces' places, taking clicks that move the view.
#include <algorithm>

#include "app/Globals.h"
#include "app/TestLog.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "app/ST_INPUT.h"

namespace GAME {

namespace {

// The miniature keeps inside the board's wooden rim.
constexpr float kRim = 50.0f;

} // namespace

bool PUZZLE_PIECES_SYSTEM::OverviewShown() const {
    return state == kPlaying && !allPieces.empty() && !view.BoardFitsScreen();
}

ViewRect PUZZLE_PIECES_SYSTEM::OverviewFrame() const {
    return BoardOverview::FrameFor(World(), static_cast<float>(ctx.app.GetScreenWidth()) - kRim, kRim);
}

bool PUZZLE_PIECES_SYSTEM::OverviewTakes(JST::fPOINT pointer, int left) {
    return OverviewShown() && overview.Pointer(pointer, left, view);
}

// Each piece's colour: the mean of its cell of the picture, measured once.
void PUZZLE_PIECES_SYSTEM::MeasurePieceColours() {
    pieceColours.assign(allPieces.size(), 0xFF808080u);
    if (!picture || cols <= 0 || rows <= 0) return;
    const unsigned long tex = picture->GetTexture();
    const JST::iPOINT size = ctx.gfx.GetTextureWH(tex);
    if (size.x < cols || size.y < rows) return;
    const auto* px = static_cast<const uint32_t*>(ctx.gfx.TextureLock(tex));
    if (!px) return;
    // Every fourth pixel each way is plenty for a mean.
    for (const PUZZLE_PIECES* p : allPieces) {
        const int x0 = p->col * size.x / cols, x1 = (p->col + 1) * size.x / cols;
        const int y0 = p->row * size.y / rows, y1 = (p->row + 1) * size.y / rows;
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4) {
                const uint32_t c = px[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)];
                for (int k = 0; k < 3; ++k) sum[k] += (c >> (8 * k)) & 0xFFu;
                ++n;
            }
        if (n == 0) continue;
        uint32_t c = 0xFF000000u;
        for (int k = 0; k < 3; ++k) c |= static_cast<uint32_t>(sum[k] / n) << (8 * k);
        const size_t number = static_cast<size_t>(p->row * cols + p->col);
        if (number < pieceColours.size()) pieceColours[number] = c;
    }
    ctx.gfx.TextureUnlock(tex);
}

void PUZZLE_PIECES_SYSTEM::UpdateOverview(float dt) {
    if (!OverviewShown()) return;
    const ViewRect was = overview.Frame();
    overview.Place(World(), static_cast<float>(ctx.app.GetScreenWidth()) - kRim, kRim);
    const ViewRect& f = overview.Frame();
    // For tests that click it: where it lies, once per place.
    if (f.left != was.left || f.top != was.top || f.right != was.right || f.bottom != was.bottom)
        ZEM::TestLog("board-miniature", "rect=%d,%d,%d,%d world=%d,%d,%d,%d", static_cast<int>(f.left),
                     static_cast<int>(f.top), static_cast<int>(f.right), static_cast<int>(f.bottom),
                     static_cast<int>(World().left), static_cast<int>(World().top), static_cast<int>(World().right),
                     static_cast<int>(World().bottom));
    // Not while a piece is carried: a new picture for the miniature makes the
    // renderer draw the next frame whole, which over a thousand pieces costs
    // more than the whole drag. Its dot moves once the piece is down.
    if (heldPiece && heldPiece->lift > 0.0f) return;
    if (!overview.RepaintDue(dt, [this] { return LayoutFingerprint(); })) return;
    if (pieceColours.size() != allPieces.size()) MeasurePieceColours();
    std::vector<OVERVIEW_DOT> dots;
    dots.reserve(allPieces.size());
    for (const PUZZLE_PIECES* p : allPieces) {
        if (p->inPocket) continue;
        const bool across = p->rotation % 2 != 0;
        const JST::fPOINT size(static_cast<float>(across ? p->cell.y : p->cell.x),
                               static_cast<float>(across ? p->cell.x : p->cell.y));
        dots.push_back(OVERVIEW_DOT{BoardPosition(p), size, pieceColours[static_cast<size_t>(p->row * cols + p->col)]});
    }
    overview.Repaint(&ctx.gfx, dots);
}

void PUZZLE_PIECES_SYSTEM::RenderOverview() {
    if (OverviewShown()) overview.Render(ctx.gfx, view);
}

} // namespace GAME
