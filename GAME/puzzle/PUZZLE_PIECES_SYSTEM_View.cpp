// The board seen through its camera: the board's size around the picture,
// and the pointer and keys that zoom and pan.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "app/ST_INPUT.h"
#include "app/VirtualKeys.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

// The margin around the board where nothing lies, as on a screen-sized board.
constexpr int kWorldMargin = 50;
// A right or middle press moves this far (screen pixels) before it pans.
constexpr int kPanStart = 4;
// Keys pan this many screen pixels a second.
constexpr float kKeyPanSpeed = 900.0f;
// One wheel step or key press zooms by this factor.
constexpr float kZoomStep = 1.25f;
// The main keyboard's = (+ with shift) and - keys.
constexpr int kPlusKey = 187, kMinusKey = 189;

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

JST::fPOINT PUZZLE_PIECES_SYSTEM::PivotFor(const PUZZLE_PIECES* p, int mx, int my) const {
    const JST::fPOINT m(static_cast<float>(mx), static_cast<float>(my));
    return p->inPocket ? m : view.ToBoard(m);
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

bool PUZZLE_PIECES_SYSTEM::ViewInput(float dt) {
    view.Update(dt);
    const int mx = ctx.input.GetMouseX(), my = ctx.input.GetMouseY();
    const JST::fPOINT pointer(static_cast<float>(mx), static_cast<float>(my));
    const bool busy = held != 0 || selecting || magnifierOn;
    const JST::iPOINT moved(mx - lastPointer.x, my - lastPointer.y);
    lastPointer = JST::iPOINT(mx, my);

    // The wheel zooms about the pointer.
    if (const int steps = ctx.input.Wheel(); steps != 0 && !magnifierOn)
        view.ZoomAround(pointer, std::pow(kZoomStep, static_cast<float>(steps)));

    // Keys: +/- zoom about the middle of the screen, Home fits, arrows and
    // WASD pan. Not while a text or dialog has the keys (the main screen
    // calls this only while the board has them).
    const ViewRect s = view.Screen();
    const JST::fPOINT middle((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    if (ctx.input.Key(ZEM::VK::ADD) == 1 || ctx.input.Key(kPlusKey) == 1) view.ZoomAround(middle, kZoomStep);
    if (ctx.input.Key(ZEM::VK::SUBTRACT) == 1 || ctx.input.Key(kMinusKey) == 1) view.ZoomAround(middle, 1.0f / kZoomStep);
    if (ctx.input.Key(ZEM::VK::HOME) == 1) view.Fit();
    // Letters with Ctrl held are commands (Ctrl+Q), not moves.
    const bool letters = !ctx.input.IsKeyDown(ZEM::VK::CONTROL);
    float kx = 0.0f, ky = 0.0f;
    if (ctx.input.IsKeyDown(ZEM::VK::LEFT) || (letters && ctx.input.IsKeyDown('A'))) kx += 1.0f;
    if (ctx.input.IsKeyDown(ZEM::VK::RIGHT) || (letters && ctx.input.IsKeyDown('D'))) kx -= 1.0f;
    if (ctx.input.IsKeyDown(ZEM::VK::UP) || (letters && ctx.input.IsKeyDown('W'))) ky += 1.0f;
    if (ctx.input.IsKeyDown(ZEM::VK::DOWN) || (letters && ctx.input.IsKeyDown('S'))) ky -= 1.0f;
    if (kx != 0.0f || ky != 0.0f) view.Pan(kx * kKeyPanSpeed * dt, ky * kKeyPanSpeed * dt);

    // Space held: the board follows the pointer.
    if (ctx.input.IsKeyDown(ZEM::VK::SPACE) && !busy) {
        view.Pan(static_cast<float>(moved.x), static_cast<float>(moved.y));
        return true;
    }

    // A right or middle press on empty board pans once it moves.
    const int right = ctx.input.Rkm(), middleButton = ctx.input.Mkm();
    if (panButton == 0 && !busy && !pressesBlocked && !MouseInPocket()) {
        if ((right == 1 || middleButton == 1) && WhoIn(mx, my) == 0) {
            panButton = right == 1 ? 2 : 3;
            panFrom = JST::iPOINT(mx, my);
            panning = false;
        }
    }
    if (panButton != 0) {
        const int state = panButton == 2 ? right : middleButton;
        if (state <= 0) {
            panButton = 0;
            const bool was = panning;
            panning = false;
            return was; // a release that ends a pan does nothing else
        }
        if (!panning && (std::abs(mx - panFrom.x) > kPanStart || std::abs(my - panFrom.y) > kPanStart)) {
            panning = true;
            view.Pan(static_cast<float>(mx - panFrom.x), static_cast<float>(my - panFrom.y));
        } else if (panning) {
            view.Pan(static_cast<float>(moved.x), static_cast<float>(moved.y));
        }
        return panning;
    }
    return false;
}

} // namespace GAME
