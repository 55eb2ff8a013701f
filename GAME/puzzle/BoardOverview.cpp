/*
 * Draws a miniature of the whole board in a corner of the screen and turns pointer positions on it
 * into view moves. Place fits the board's extent into at most kMaxWidth by kMaxHeight screen
 * pixels and stores the world, scale and frame that ToOverview, ToBoard, Contains and
 * VisibleOutline all map through. Painting happens only when RepaintDue says so: Paint fills a CPU
 * buffer of dots, and Repaint copies it into a texture that is recreated only when the frame's
 * pixel size changes. Render then draws that texture plus a frame and the outline of the visible
 * part every frame.
 */
#include "puzzle/BoardOverview.h"

#include <algorithm>
#include <cmath>

#include "render/ZEMGFX.h"
#include "render/JSPRITE.h"

namespace GAME {

namespace {

// Line colours: the visible-part outline is drawn twice (rim, then colour), and the frame is drawn
// around the miniature.
constexpr unsigned long kVisibleColour = 0xFFFFFFFFu, kVisibleRim = 0xC0000000u, kFrameColour = 0xFF8A96A8u;

} // namespace

BoardOverview::BoardOverview() = default;
BoardOverview::~BoardOverview() = default;

namespace {

// A zero or negative width or height becomes 1, so ScaleFor never divides by zero or yields a
// negative scale; a {0,0,0,0} world becomes {0,0,1,1}.
ViewRect Proper(ViewRect w) {
    if (w.Width() <= 0.0f) w.right = w.left + 1.0f;
    if (w.Height() <= 0.0f) w.bottom = w.top + 1.0f;
    return w;
}

// Takes the smaller ratio so both sides fit while keeping proportions; a 2000x1000 world gives
// min(0.11, 0.16) = 0.11, a 220x110 miniature.
float ScaleFor(const ViewRect& w) {
    return std::min(BoardOverview::kMaxWidth / w.Width(), BoardOverview::kMaxHeight / w.Height());
}

} // namespace

// Right-aligned kMargin from the screen's right edge, with sizes rounded to whole pixels; for that
// 2000x1000 world, screenWidth 1280 and top 40 it gives left 1048, right 1268, top 52, bottom 162.
ViewRect BoardOverview::FrameFor(const ViewRect& w, float screenWidth, float top) {
    const ViewRect world = Proper(w);
    const float scale = ScaleFor(world);
    ViewRect frame;
    frame.right = screenWidth - kMargin;
    frame.left = frame.right - std::round(world.Width() * scale);
    frame.top = top + kMargin;
    frame.bottom = frame.top + std::round(world.Height() * scale);
    return frame;
}

// Goes through FrameFor, so the frame stored here is exactly the one FrameFor predicted before the
// miniature was shown.
void BoardOverview::Place(const ViewRect& w, float screenWidth, float top) {
    world = Proper(w);
    scale = ScaleFor(world);
    frame = FrameFor(world, screenWidth, top);
}

JST::fPOINT BoardOverview::ToOverview(JST::fPOINT b) const {
    return JST::fPOINT(frame.left + (b.x - world.left) * scale, frame.top + (b.y - world.top) * scale);
}

// The point is clamped to the frame first, so a drag that leaves the miniature keeps the view on
// the nearest board edge. Scale stays positive because Proper keeps the world's size above zero.
JST::fPOINT BoardOverview::ToBoard(JST::fPOINT o) const {
    const float x = std::clamp(o.x, frame.left, frame.right), y = std::clamp(o.y, frame.top, frame.bottom);
    return JST::fPOINT(world.left + (x - frame.left) / scale, world.top + (y - frame.top) / scale);
}

// Half-open: the right and bottom edges belong to the next pixel, not to the miniature.
bool BoardOverview::Contains(JST::fPOINT s) const {
    return s.x >= frame.left && s.x < frame.right && s.y >= frame.top && s.y < frame.bottom;
}

// Only the two opposite corners of the visible rectangle are mapped, then each edge is cut to the
// frame, so a view wider than the board is drawn as the frame itself.
ViewRect BoardOverview::VisibleOutline(const BoardView& view) const {
    const ViewRect v = view.VisibleRect();
    const JST::fPOINT a = ToOverview(JST::fPOINT(v.left, v.top)), b = ToOverview(JST::fPOINT(v.right, v.bottom));
    return ViewRect{std::max(a.x, frame.left), std::max(a.y, frame.top), std::min(b.x, frame.right),
                    std::min(b.y, frame.bottom)};
}

// A press inside starts the drag; after that every pointer position recentres the view, even
// outside the frame. A release (0 or -1) still recentres once before the drag ends, and true is
// returned for that event too.
bool BoardOverview::Pointer(JST::fPOINT s, int left, BoardView& view) {
    if (left == 1 && Contains(s)) dragging = true;
    if (!dragging) return false;
    view.CenterOn(ToBoard(s));
    if (left <= 0) dragging = false;
    return true;
}

// Rounded up and at least 1 so the buffer and the texture always have pixels.
JST::iPOINT BoardOverview::PixelSize() const {
    return JST::iPOINT(std::max(1, static_cast<int>(std::ceil(frame.Width()))),
                       std::max(1, static_cast<int>(std::ceil(frame.Height()))));
}

// Row-major buffer, size.x pixels per row, starting as kBackground; every dot is written fully
// opaque, whatever alpha its colour carries.
std::vector<uint32_t> BoardOverview::Paint(const std::vector<OVERVIEW_DOT>& dots) const {
    const JST::iPOINT size = PixelSize();
    std::vector<uint32_t> px(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), kBackground);
    for (const OVERVIEW_DOT& d : dots) {
        // A patch a little smaller than the piece's cell, so that pieces
        // side by side still read as pieces; never less than a pixel.
        const float w = std::max(1.0f, d.size.x * scale * 0.8f), h = std::max(1.0f, d.size.y * scale * 0.8f);
        // Dot centre in pixels from the miniature's top-left corner.
        const float cx = (d.centre.x - world.left) * scale, cy = (d.centre.y - world.top) * scale;
        const int x0 = std::max(0, static_cast<int>(std::floor(cx - w / 2)));
        const int y0 = std::max(0, static_cast<int>(std::floor(cy - h / 2)));
        // The end is at least one past the start, so a dot narrower than a pixel still fills one:
        // cx 10.3 with w 1 gives x0 9 and x1 max(10, 10) = 10, one column.
        const int x1 = std::min(size.x, std::max(x0 + 1, static_cast<int>(std::floor(cx + w / 2))));
        const int y1 = std::min(size.y, std::max(y0 + 1, static_cast<int>(std::floor(cy + h / 2))));
        if (x0 >= x1 || y0 >= y1) continue; // off the miniature
        for (int y = y0; y < y1; ++y)
            std::fill(px.begin() + static_cast<long>(y) * size.x + x0, px.begin() + static_cast<long>(y) * size.x + x1,
                      d.colour | 0xFF000000u);
    }
    return px;
}

// Bookkeeping comes first, so even without a renderer, or when the texture cannot be made, the
// fingerprint counts as shown and RepaintDue waits for the next change.
void BoardOverview::Repaint(ZEM::ZEMGFX* gfx, const std::vector<OVERVIEW_DOT>& dots) {
    shownLayout = pendingLayout;
    painted = true;
    sincePaint = 0.0f;
    if (!gfx) return;
    const JST::iPOINT size = PixelSize();
    // The old sprite is released before a new texture is made; if creation fails, sprite stays
    // empty and Render draws only the lines.
    if (!sprite || size.x != textureSize.x || size.y != textureSize.y) {
        sprite.reset();
        const unsigned long tex = gfx->TextureCreate(size.x, size.y);
        if (!tex) return;
        sprite = std::make_unique<JSPRITE>(tex);
        sprite->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
        textureSize = size;
    }
    auto* dst = static_cast<uint32_t*>(gfx->TextureLock(sprite->GetTexture()));
    if (!dst) return;
    const std::vector<uint32_t> px = Paint(dots);
    std::copy(px.begin(), px.end(), dst);
    gfx->TextureUnlock(sprite->GetTexture());
}

// The frame lines lie one pixel outside the texture on the left and top, and on the right and
// bottom coordinates.
void BoardOverview::Render(ZEM::ZEMGFX& gfx, const BoardView& view) {
    if (sprite) sprite->Render(frame.left, frame.top);
    gfx.RenderLine(frame.left - 1, frame.top - 1, frame.right, frame.top - 1, kFrameColour);
    gfx.RenderLine(frame.right, frame.top - 1, frame.right, frame.bottom, kFrameColour);
    gfx.RenderLine(frame.right, frame.bottom, frame.left - 1, frame.bottom, kFrameColour);
    gfx.RenderLine(frame.left - 1, frame.bottom, frame.left - 1, frame.top - 1, kFrameColour);
    // What the screen shows: white with a dark rim, clear on any picture.
    const ViewRect v = VisibleOutline(view);
    auto box = [&](float grow, unsigned long colour) {
        const float x1 = v.left - grow, y1 = v.top - grow, x2 = v.right + grow, y2 = v.bottom + grow;
        gfx.RenderLine(x1, y1, x2, y1, colour);
        gfx.RenderLine(x2, y1, x2, y2, colour);
        gfx.RenderLine(x2, y2, x1, y2, colour);
        gfx.RenderLine(x1, y2, x1, y1, colour);
    };
    // The rim is grown by one pixel and drawn first, so the white line sits just inside it.
    box(1.0f, kVisibleRim);
    box(0.0f, kVisibleColour);
}

// painted false forces the next RepaintDue to report a repaint whatever the fingerprint, and
// sincePaint at kRepaintEvery makes that check happen on the next frame.
void BoardOverview::Forget() {
    sprite.reset();
    textureSize = JST::iPOINT(0, 0);
    painted = false;
    dragging = false;
    sincePaint = kRepaintEvery;
}

} // namespace GAME
