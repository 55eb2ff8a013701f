// The board seen through its camera: the board's size around the picture,
// the mapping between board and screen, what a zoomed view leaves out.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

// The margin around the board where nothing lies, as on a screen-sized board.
constexpr int kWorldMargin = 50;

} // namespace

ViewRect PUZZLE_PIECES_SYSTEM::World() const {
    return ViewRect{static_cast<float>(board.left - kWorldMargin), static_cast<float>(board.top - kWorldMargin),
                    static_cast<float>(board.right + kWorldMargin), static_cast<float>(board.bottom + kWorldMargin)};
}

void PUZZLE_PIECES_SYSTEM::LayOutWorld() {
    const int w = ctx.app.GetScreenWidth(), h = ctx.app.GetScreenHeight();
    SetClip(w, h);
    // The pieces need about twice the picture's area to lie apart; a picture
    // that leaves less on a screen-sized board gets a larger board, of the
    // screen's shape, around the screen's middle.
    if (picture && picture->GetTexture() != ctx.gfx.GetDefaultTexture()) {
        const JST::iPOINT pic = ctx.gfx.GetTextureWH(picture->GetTexture());
        const double bw = board.right - board.left, bh = board.bottom - board.top;
        if (pic.x > 0 && pic.y > 0 && bw > 0 && bh > 0) {
            // A picture that leaves half the screen's board free (every one
            // the book cuts up to 15 a side) keeps that board, seen at zoom 1
            // as ever; a bigger one also gets room beside its longer side.
            const double byArea = std::sqrt(2.0 * pic.x * pic.y / (bw * bh));
            const double byWidth = 1.25 * pic.x / bw, byHeight = 1.25 * pic.y / bh;
            const double k = byArea > 1.0 ? std::max({byArea, byWidth, byHeight})
                                          : std::max({1.0, pic.x / bw, pic.y / bh});
            if (k > 1.0) {
                const int halfW = static_cast<int>(std::ceil(bw * k / 2)), halfH = static_cast<int>(std::ceil(bh * k / 2));
                const JST::iPOINT c = ctx.app.middleScreen;
                board = BOARD{c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
            }
        }
    }
    view.SetBoard(World(), ViewRect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
    view.Fit();
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::PointOnBoard(int x, int y) const {
    if (view.IsIdentity()) return JST::iPOINT(x, y);
    return RoundPoint(view.ToBoard(JST::fPOINT(static_cast<float>(x), static_cast<float>(y))));
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::ScreenPoint(JST::fPOINT boardPoint) const {
    const JST::fPOINT s = view.ToScreen(boardPoint);
    return JST::iPOINT(static_cast<int>(s.x), static_cast<int>(s.y));
}

void PUZZLE_PIECES_SYSTEM::LogView() {
    const float now[3] = {view.Zoom(), view.Offset().x, view.Offset().y};
    const bool still = std::equal(now, now + 3, viewBefore);
    std::copy(now, now + 3, viewBefore);
    if (!still || std::equal(now, now + 3, viewLogged) || !std::getenv("KUSOCHKI_LOG_PLACES")) return;
    std::copy(now, now + 3, viewLogged);
    ZEM::TestLog("view", "zoom=%.4f offset=%.2f,%.2f", now[0], now[1], now[2]);
}

void PUZZLE_PIECES_SYSTEM::ViewBegin() {
    if (viewShown || view.IsIdentity()) return;
    const JST::fPOINT o = view.Offset();
    ctx.gfx.PushView(view.Zoom(), o.x, o.y);
    viewShown = true;
}

void PUZZLE_PIECES_SYSTEM::ViewEnd() {
    if (!viewShown) return;
    ctx.gfx.PopView();
    viewShown = false;
}

} // namespace GAME
