/*
 * Keeps the board camera, where screen point = board point * zoom + offset, within its limits.
 * Every change of zoom or offset goes through ClampZoom and ClampOffset, so zoom stays between
 * MinZoom and kMaxZoom and the board either covers the screen or stays inside it. A zoom started
 * by ZoomAround is kept as start, target and an anchor pair; Update eases it frame by frame
 * through PlaceAt, and FinishZoom, CenterOn, Fit or Set end it.
 */
#include "puzzle/BoardView.h"

#include <algorithm>
#include <cmath>

namespace GAME {

// Degenerate rectangles are widened to 1 so MinZoom divides by positive sizes; zoom and pan are
// then clamped to the new limits.
void BoardView::SetBoard(const ViewRect& w, const ViewRect& s) {
    world = w;
    screen = s;
    if (world.Width() <= 0.0f) world.right = world.left + 1.0f;
    if (world.Height() <= 0.0f) world.bottom = world.top + 1.0f;
    if (screen.Width() <= 0.0f) screen.right = screen.left + 1.0f;
    if (screen.Height() <= 0.0f) screen.bottom = screen.top + 1.0f;
    if (animating) targetZoom = ClampZoom(targetZoom);
    zoom = ClampZoom(zoom);
    ClampOffset();
}

JST::fPOINT BoardView::ToScreen(JST::fPOINT b) const {
    return JST::fPOINT(b.x * zoom + offset.x, b.y * zoom + offset.y);
}

// Zoom is never zero here, because ClampZoom keeps it at MinZoom or above, and MinZoom is positive
// for positive sizes.
JST::fPOINT BoardView::ToBoard(JST::fPOINT s) const {
    return JST::fPOINT((s.x - offset.x) / zoom, (s.y - offset.y) / zoom);
}

ViewRect BoardView::VisibleRect() const {
    JST::fPOINT a = ToBoard(JST::fPOINT(screen.left, screen.top));
    JST::fPOINT b = ToBoard(JST::fPOINT(screen.right, screen.bottom));
    return ViewRect{a.x, a.y, b.x, b.y};
}

bool BoardView::BoardFitsScreen() const {
    return world.Width() <= screen.Width() && world.Height() <= screen.Height();
}

// A 3000x2000 world on a 1500x1000 screen gives 0.5; a board smaller than the screen gives a fit
// above 1, capped to 1.
float BoardView::MinZoom() const {
    float fit = std::min(screen.Width() / world.Width(), screen.Height() / world.Height());
    return std::min(1.0f, fit);
}

float BoardView::ClampZoom(float z) const {
    // NaN or infinity, which std::clamp cannot order, falls back to the smallest zoom.
    if (!std::isfinite(z)) return MinZoom();
    return std::clamp(z, MinZoom(), kMaxZoom);
}

void BoardView::ClampOffset() {
    auto clampAxis = [](float& o, float wLo, float wHi, float sLo, float sHi, float z) {
        if (!std::isfinite(o)) o = 0.0f;
        float covers = sHi - wHi * z, coversTo = sLo - wLo * z; // board over the whole screen
        if ((wHi - wLo) * z >= sHi - sLo)
            o = std::clamp(o, covers, coversTo);
        else
            o = std::clamp(o, coversTo, covers); // board inside the screen
    };
    clampAxis(offset.x, world.left, world.right, screen.left, screen.right, zoom);
    clampAxis(offset.y, world.top, world.bottom, screen.top, screen.bottom, zoom);
}

// Solves screen = board * zoom + offset for the offset; near the edges the clamp may leave the
// board point off the screen point.
void BoardView::PlaceAt(float z, JST::fPOINT b, JST::fPOINT s) {
    zoom = ClampZoom(z);
    offset = JST::fPOINT(s.x - b.x * zoom, s.y - b.y * zoom);
    ClampOffset();
}

// Multiplies the target rather than the current zoom, so several wheel steps during one animation
// compound. When the clamped target equals the current zoom, no animation starts.
void BoardView::ZoomAround(JST::fPOINT screenPoint, float factor) {
    float target = ClampZoom(TargetZoom() * factor);
    anchorScreen = screenPoint;
    anchorBoard = ToBoard(screenPoint);
    startZoom = zoom;
    targetZoom = target;
    elapsed = 0.0f;
    animating = target != zoom;
}

void BoardView::ZoomAroundNow(JST::fPOINT screenPoint, float factor) {
    ZoomAround(screenPoint, factor);
    FinishZoom();
}

// animating is cleared first, so PlaceAt is the last word and a later Update does nothing.
void BoardView::FinishZoom() {
    if (!animating) return;
    animating = false;
    PlaceAt(targetZoom, anchorBoard, anchorScreen);
}

void BoardView::Update(float dt) {
    if (!animating) return;
    elapsed += std::max(0.0f, dt);
    if (elapsed >= kZoomTime) {
        FinishZoom();
        return;
    }
    // Smoothstep: t 0.25 eases to 0.156 and t 0.5 stays 0.5; the end goes through FinishZoom so
    // the exact target is reached.
    float t = elapsed / kZoomTime;
    t = t * t * (3.0f - 2.0f * t); // eased in and out
    PlaceAt(startZoom + (targetZoom - startZoom) * t, anchorBoard, anchorScreen);
}

void BoardView::Pan(float dx, float dy) {
    offset.x += dx;
    offset.y += dy;
    ClampOffset();
    // A running zoom keeps what is now under its anchor.
    if (animating) anchorBoard = ToBoard(anchorScreen);
}

// A board that fits gives MinZoom 1, so it returns to the identity view; otherwise it is centred
// at the fitting zoom.
void BoardView::Fit() {
    animating = false;
    zoom = MinZoom();
    if (BoardFitsScreen()) {
        offset = JST::fPOINT(0.0f, 0.0f);
    } else {
        float w = world.Width() * zoom, h = world.Height() * zoom;
        offset = JST::fPOINT(screen.left + (screen.Width() - w) / 2 - world.left * zoom,
                             screen.top + (screen.Height() - h) / 2 - world.top * zoom);
    }
    ClampOffset();
}

// A running zoom is finished first, so the centring uses its final zoom and is not overwritten by
// the next Update.
void BoardView::CenterOn(JST::fPOINT boardPoint) {
    JST::fPOINT middle((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
    if (animating) {
        FinishZoom();
    }
    PlaceAt(zoom, boardPoint, middle);
}

bool BoardView::Shows(JST::fPOINT boardPoint, float margin) const {
    JST::fPOINT s = ToScreen(boardPoint);
    return s.x >= screen.left + margin && s.x <= screen.right - margin && s.y >= screen.top + margin &&
           s.y <= screen.bottom - margin;
}

// Cancels any running zoom; a stored offset that no longer fits is clamped like any other.
void BoardView::Set(float z, JST::fPOINT o) {
    animating = false;
    zoom = ClampZoom(z);
    offset = o;
    ClampOffset();
}

} // namespace GAME
