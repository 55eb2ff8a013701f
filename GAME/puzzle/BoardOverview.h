#pragma once
// The whole board in miniature in a corner of the screen, shown while the
// board is larger than the screen: every piece as a small patch of its
// colour, the part the screen shows outlined. A click or a drag there moves
// the view. The miniature is painted on the CPU into a small texture, and
// only when the pieces' resting places change, a few times a second at
// most: drawing it costs one quad and four lines a frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/BoardView.h"
#include "app/JSTTypes.h"

class JSPRITE;

namespace ZEM {
class ZEMGFX;
}

namespace GAME {

// One piece as the miniature shows it: its middle and size on the board,
// and its colour (0xAARRGGBB).
struct OVERVIEW_DOT {
    JST::fPOINT centre{0.0f, 0.0f};
    JST::fPOINT size{0.0f, 0.0f};
    uint32_t colour = 0;
};

class BoardOverview {
public:
    // The largest the miniature gets, in screen pixels, and its gap to the
    // screen's edges.
    static constexpr float kMaxWidth = 220.0f, kMaxHeight = 160.0f, kMargin = 12.0f;
    // The shortest time between two paintings, in seconds.
    static constexpr float kRepaintEvery = 0.3f;
    static constexpr uint32_t kBackground = 0xE8283038u;

    BoardOverview();
    ~BoardOverview();
    BoardOverview(const BoardOverview&) = delete;
    BoardOverview& operator=(const BoardOverview&) = delete;

    // Fits the miniature of world (board pixels), keeping its proportions,
    // into the top right corner of the screen, below top screen pixels.
    void Place(const ViewRect& world, float screenWidth, float top);
    // Where Place puts it, for keeping pieces from under it before it is shown.
    static ViewRect FrameFor(const ViewRect& world, float screenWidth, float top);
    // Where the miniature lies on the screen.
    const ViewRect& Frame() const { return frame; }
    const ViewRect& World() const { return world; }
    // Screen pixels of the miniature per board pixel.
    float Scale() const { return scale; }

    // A board point on the miniature, and back (a point off the miniature
    // comes back as the nearest board point).
    JST::fPOINT ToOverview(JST::fPOINT board) const;
    JST::fPOINT ToBoard(JST::fPOINT overview) const;
    bool Contains(JST::fPOINT screen) const;
    // The outline of what the screen shows, on the miniature, cut to it.
    ViewRect VisibleOutline(const BoardView& view) const;

    // The pointer on the miniature: a press there and the drag that follows
    // put the view's middle under the pointer. True while the miniature has
    // the pointer (the board takes nothing then). left is the button's
    // state: 1 pressed now, 2 and more held, 0 up, -1 released now.
    bool Pointer(JST::fPOINT screen, int left, BoardView& view);
    bool Dragging() const { return dragging; }

    // Whether a new painting is due: at most once a pause, the pieces'
    // fingerprint (layout(), asked no more often than that) differs from the
    // one shown. dt is the frame's time.
    template <class Layout>
    bool RepaintDue(float dt, Layout&& layout) {
        sincePaint += dt > 0.0f ? dt : 0.0f;
        if (sincePaint < kRepaintEvery) return false;
        sincePaint = 0.0f;
        pendingLayout = layout();
        return !painted || pendingLayout != shownLayout;
    }
    // The miniature's pixels (0xAARRGGBB, Frame's size rounded up), every dot
    // a patch of at least one pixel.
    std::vector<uint32_t> Paint(const std::vector<OVERVIEW_DOT>& dots) const;
    // Paints into the miniature's texture; the fingerprint RepaintDue saw
    // last is the one shown now. Without a renderer only the bookkeeping.
    void Repaint(ZEM::ZEMGFX* gfx, const std::vector<OVERVIEW_DOT>& dots);

    void Render(ZEM::ZEMGFX& gfx, const BoardView& view);
    // Drops the texture (a new board, a lost display).
    void Forget();

private:
    JST::iPOINT PixelSize() const;

    ViewRect world{0, 0, 1, 1};
    ViewRect frame{0, 0, 0, 0};
    float scale = 1.0f;
    bool dragging = false;
    uint64_t shownLayout = 0, pendingLayout = 0;
    bool painted = false;
    float sincePaint = kRepaintEvery;
    std::unique_ptr<JSPRITE> sprite; // frees its texture with it
    JST::iPOINT textureSize{0, 0};
};

} // namespace GAME
