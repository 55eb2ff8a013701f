#pragma once
// The board's camera: how far the board is zoomed and where it is panned, so a
// board larger than the screen can be seen whole or in part. A screen point is
// board point * Zoom() + Offset(). A board that fits the screen is seen at
// zoom 1 with no offset, exactly as if there were no camera.
#include "app/JSTTypes.h"

namespace GAME {

// A rectangle by its edges, in board or screen pixels.
struct ViewRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

class BoardView {
public:
    static constexpr float kMaxZoom = 2.0f;
    // How long a zoom takes to reach its target, in seconds.
    static constexpr float kZoomTime = 0.15f;

    // The board's extent (everything that may lie on it, board pixels) and
    // the part of the screen it is seen through (screen pixels). Keeps the
    // current zoom and pan where they are still allowed, clamps them otherwise.
    void SetBoard(const ViewRect& world, const ViewRect& screen);
    const ViewRect& World() const { return world; }
    const ViewRect& Screen() const { return screen; }

    JST::fPOINT ToScreen(JST::fPOINT board) const;
    JST::fPOINT ToBoard(JST::fPOINT screen) const;
    // A length of screen pixels in board pixels at the current zoom.
    float ToBoardLength(float screenPixels) const { return screenPixels / zoom; }
    // The part of the board the screen shows, in board pixels.
    ViewRect VisibleRect() const;

    float Zoom() const { return zoom; }
    JST::fPOINT Offset() const { return offset; }
    // Whether the view draws the board as it is (zoom 1, no offset).
    bool IsIdentity() const { return zoom == 1.0f && offset.x == 0.0f && offset.y == 0.0f; }
    // Whether the whole board can be seen at zoom 1.
    bool BoardFitsScreen() const;
    // The smallest zoom: the whole board fits the screen (never above 1).
    float MinZoom() const;
    float MaxZoom() const { return kMaxZoom; }

    // Starts a zoom by factor towards its limits, keeping the board point
    // under screenPoint where it is all the way; Update carries it out.
    void ZoomAround(JST::fPOINT screenPoint, float factor);
    // The same at once, with no animation.
    void ZoomAroundNow(JST::fPOINT screenPoint, float factor);
    // Moves the board by (dx, dy) screen pixels, as far as it may go.
    void Pan(float dx, float dy);
    // The whole board at the smallest zoom, centred; a board that fits the
    // screen goes back to zoom 1 with no offset.
    void Fit();
    // Puts a board point in the middle of the screen, as near as it may go.
    void CenterOn(JST::fPOINT boardPoint);
    // Whether the board point is on the screen, at least margin screen pixels in.
    bool Shows(JST::fPOINT boardPoint, float margin) const;
    // Sets zoom and offset as a save holds them, clamped to the limits.
    void Set(float zoom, JST::fPOINT offset);

    // Advances a running zoom by dt seconds.
    void Update(float dt);
    // Whether a zoom is still running.
    bool Animating() const { return animating; }
    // Ends a running zoom at its target at once.
    void FinishZoom();
    float TargetZoom() const { return animating ? targetZoom : zoom; }

private:
    float ClampZoom(float z) const;
    // Keeps the board from leaving the screen: a board larger than the screen
    // covers it, a smaller one stays inside it.
    void ClampOffset();
    // Zoom z with the board point at the screen point.
    void PlaceAt(float z, JST::fPOINT boardPoint, JST::fPOINT screenPoint);

    ViewRect world{0, 0, 1, 1};
    ViewRect screen{0, 0, 1, 1};
    float zoom = 1.0f;
    JST::fPOINT offset{0.0f, 0.0f};

    // The running zoom: from startZoom to targetZoom over kZoomTime, the board
    // point anchorBoard kept at anchorScreen.
    bool animating = false;
    float startZoom = 1.0f, targetZoom = 1.0f, elapsed = 0.0f;
    JST::fPOINT anchorBoard{0.0f, 0.0f}, anchorScreen{0.0f, 0.0f};
};

} // namespace GAME
