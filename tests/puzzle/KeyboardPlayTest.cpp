// Playing with the keyboard: the highlight's walk over loose pieces and
// groups, taking and dropping by Enter as a mouse drop would, turning by R.
#include <cmath>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "puzzle/KeyboardPlay.h"
#include "app/VirtualKeys.h"

namespace boardtest {
namespace {

using GAME::KEY_STOP;
using GAME::KeyboardPlay;
namespace VK = ZEM::VK;

// The highlight's walk by itself: reading order by rows of a cell's height.
TEST(KeyboardPlayOrder, StepsInReadingOrderAndWrapsBothWays) {
    std::vector<PUZZLE_PIECES> pieces(6);
    struct Place {
        float x, y;
    };
    // Rows of 100 pixels: y 120 and 150 share a row, so does 250 with 260;
    // pieces 4 and 5 lie on the same spot and go by number.
    const Place places[] = {{300, 120}, {100, 150}, {200, 260}, {50, 250}, {400, 380}, {400, 380}};
    std::vector<KEY_STOP> stops;
    for (int i = 0; i < 6; ++i) stops.push_back(KEY_STOP{&pieces[i], JST::fPOINT(places[i].x, places[i].y), i});
    struct Case {
        bool back;
        std::vector<int> expected;
    } cases[] = {
        {false, {1, 0, 3, 2, 4, 5, 1, 0}},
        {true, {5, 4, 2, 3, 0, 1, 5, 4}},
    };
    for (const Case& c : cases) {
        KeyboardPlay keys;
        std::vector<int> walked;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const KEY_STOP* s = keys.Step(stops, c.back, 100.0f);
            ASSERT_NE(s, nullptr);
            walked.push_back(static_cast<int>(keys.Highlighted() - pieces.data()));
        }
        EXPECT_EQ(walked, c.expected) << (c.back ? "Shift+Tab" : "Tab");
    }
    // With nothing to stop at, there is no highlight.
    KeyboardPlay keys;
    EXPECT_EQ(keys.Step({}, false, 100.0f), nullptr);
    EXPECT_EQ(keys.Highlighted(), nullptr);
}

// From a starting point (the corner of what the screen shows), the first Tab
// goes to the first stop reading after it and Shift+Tab to the last before it;
// past the end it wraps as ever.
TEST(KeyboardPlayOrder, AStartingPointGivesTheFirstStopAfterOrBeforeIt) {
    std::vector<PUZZLE_PIECES> pieces(4);
    const float xs[] = {100, 300, 500, 700};
    std::vector<KEY_STOP> stops;
    for (int i = 0; i < 4; ++i) stops.push_back(KEY_STOP{&pieces[i], JST::fPOINT(xs[i], 150.0f), i});
    const struct {
        float x;
        bool back;
        int expected;
    } cases[] = {
        {250, false, 1}, {250, true, 0}, {600, false, 3}, {600, true, 2}, {800, false, 0}, {50, true, 3},
    };
    for (const auto& c : cases) {
        KeyboardPlay keys;
        keys.StartFrom(JST::fPOINT(c.x, 120.0f));
        EXPECT_EQ(keys.Highlighted(), nullptr);
        ASSERT_NE(keys.Step(stops, c.back, 100.0f), nullptr);
        EXPECT_EQ(keys.Highlighted(), &pieces[static_cast<size_t>(c.expected)])
            << "from x " << c.x << (c.back ? " back" : "");
    }
}

TEST(KeyboardPlayOrder, GoesOnFromWhereTheHighlightStoodWhenPiecesMove) {
    std::vector<PUZZLE_PIECES> pieces(3);
    std::vector<KEY_STOP> stops;
    for (int i = 0; i < 3; ++i) stops.push_back(KEY_STOP{&pieces[i], JST::fPOINT(100.0f + 200 * i, 100.0f), i});
    KeyboardPlay keys;
    keys.Step(stops, false, 100.0f);
    keys.Step(stops, false, 100.0f);
    ASSERT_EQ(keys.Highlighted(), &pieces[1]);
    // The highlighted piece is carried to the end of the row: the next stop
    // is the first one after it, wrapping round to piece 0.
    stops[1].centre = JST::fPOINT(900.0f, 100.0f);
    keys.Follow(stops[1]);
    keys.Step(stops, false, 100.0f);
    EXPECT_EQ(keys.Highlighted(), &pieces[0]);
    // A highlight lost (its piece went into the pocket) goes on from its place.
    keys.Lose();
    EXPECT_EQ(keys.Highlighted(), nullptr);
    keys.Step(stops, false, 100.0f);
    EXPECT_EQ(keys.Highlighted(), &pieces[2]);
}

class KeyboardBoardTest : public BoardTest {
protected:
    // Presses and releases a key in two frames; Shift held about it when asked.
    int Tap(PUZZLE_PIECES_SYSTEM& b, int vk, bool shift = false) {
        if (shift) INPUTNAME->EventKeyDown(VK::SHIFT);
        INPUTNAME->EventKeyDown(vk);
        const int r = Frame(b);
        INPUTNAME->EventKeyUp(vk);
        if (shift) INPUTNAME->EventKeyUp(VK::SHIFT);
        Frame(b);
        return r;
    }
    // The number of the highlighted piece; -1 for none.
    static int Highlighted(PUZZLE_PIECES_SYSTEM& b) {
        const PUZZLE_PIECES* p = b.input.keys.Highlighted();
        return p ? p->row * b.cols + p->col : -1;
    }
    // Tabs until piece number is highlighted (or within its group).
    void TabTo(PUZZLE_PIECES_SYSTEM& b, int number) {
        for (int i = 0; i < 20; ++i) {
            Tap(b, VK::TAB);
            const PUZZLE_PIECES* h = b.input.keys.Highlighted();
            const PUZZLE_PIECES* want = Piece(b, number);
            if (h == want || (h && h->group != 0 && h->group == want->group)) return;
        }
        FAIL() << "Tab never reached piece " << number;
    }
};

TEST_F(KeyboardBoardTest, TabStopsOnceAtEveryLoosePieceAndGroupInReadingOrder) {
    auto b = MakeBoard();
    Spread(*b);
    Drop(*b, 6, 450, 350); // joins pieces 5 and 6
    ASSERT_NE(Piece(*b, 5)->group, 0);
    ASSERT_EQ(Piece(*b, 5)->group, Piece(*b, 6)->group);
    // The group stops once, between piece 4 and piece 7, at its middle.
    const int group = -2;
    struct Case {
        const char* what;
        bool back;
        std::vector<int> expected;
    } cases[] = {
        {"Tab", false, {0, 1, 2, 3, 4, group, 7, 8, 9, 10, 11, 0}},
        {"Shift+Tab", true, {11, 10, 9, 8, 7, group, 4, 3, 2, 1, 0, 11}},
    };
    for (const Case& c : cases) {
        Tap(*b, VK::ESCAPE); // from the start again
        std::vector<int> walked;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Tap(*b, VK::TAB, c.back);
            const PUZZLE_PIECES* h = b->input.keys.Highlighted();
            ASSERT_NE(h, nullptr) << c.what;
            walked.push_back(h->group == Piece(*b, 5)->group ? group : Highlighted(*b));
            // What is highlighted glows, a group whole.
            EXPECT_TRUE(h->glow) << c.what;
            if (h->group != 0) {
                EXPECT_TRUE(Piece(*b, 5)->glow && Piece(*b, 6)->glow) << c.what;
            }
        }
        EXPECT_EQ(walked, c.expected) << c.what;
    }
}

TEST_F(KeyboardBoardTest, TabSkipsPiecesInThePocketAndEscapeClearsTheHighlight) {
    auto b = MakeBoard();
    Spread(*b);
    Piece(*b, 0)->inPocket = true;
    Piece(*b, 1)->locked = true;
    Tap(*b, VK::TAB);
    EXPECT_EQ(Highlighted(*b), 2);
    EXPECT_TRUE(b->input.KeysTakeEscape());
    Tap(*b, VK::ESCAPE);
    EXPECT_EQ(Highlighted(*b), -1);
    EXPECT_FALSE(b->input.KeysTakeEscape()); // the next Escape is the way out again
    // The highlighted piece put into the pocket loses the highlight.
    Tap(*b, VK::TAB);
    ASSERT_EQ(Highlighted(*b), 2);
    Piece(*b, 2)->inPocket = true;
    Frame(*b);
    EXPECT_EQ(Highlighted(*b), -1);
    Tap(*b, VK::TAB);
    EXPECT_EQ(Highlighted(*b), 3);
}

// Enter, the pointer moved, Enter again lands a piece or group exactly as
// the left button carrying it there would: the same place, joins and score.
TEST_F(KeyboardBoardTest, EnterTakesAndDropsAsTheMouseDoes) {
    struct Case {
        const char* what;
        bool groupFirst; // 5 and 6 joined before, the group is carried by 6
        int number;      // the piece carried
        int x, y;        // where the mouse drops it (the piece's centre)
        int joins;       // joins afterwards
    } cases[] = {
        {"beside its neighbour", false, 6, 450, 350, 1},
        {"a little off, within the snap", false, 6, 456, 346, 1},
        {"far from any neighbour", false, 6, 600, 620, 0},
        {"a group beside a third piece", true, 6, 650, 350, 2},
    };
    for (const Case& c : cases) {
        auto mouse = MakeBoard();
        auto keyed = MakeBoard();
        for (auto* b : {mouse.get(), keyed.get()}) {
            Spread(*b);
            if (c.groupFirst) Drop(*b, 6, 450, 350);
        }
        Drop(*mouse, c.number, c.x, c.y);

        // By keys: the carried unit comes with its middle to the pointer.
        PUZZLE_PIECES* p = Piece(*keyed, c.number);
        TabTo(*keyed, c.number);
        const JST::fPOINT centreToPiece =
            c.groupFirst ? JST::fPOINT(50.0f, 0.0f) : JST::fPOINT(0.0f, 0.0f); // 6 lies right of the middle
        MoveTo(*keyed, 500, 500);
        Tap(*keyed, VK::RETURN);
        ASSERT_TRUE(keyed->input.keys.Carrying()) << c.what;
        EXPECT_FLOAT_EQ(Pos(p).x, 500.0f + centreToPiece.x) << c.what;
        EXPECT_FLOAT_EQ(Pos(p).y, 500.0f + centreToPiece.y) << c.what;
        EXPECT_EQ(p->liftDirection == 1 || p->lift > 0.0f, true) << c.what;
        // It follows the pointer, in steps as a drag does.
        const int toX = c.x - static_cast<int>(centreToPiece.x), toY = c.y;
        MoveTo(*keyed, (500 + toX) / 2, (500 + toY) / 2);
        MoveTo(*keyed, toX, toY);
        EXPECT_FLOAT_EQ(Pos(p).x, static_cast<float>(c.x)) << c.what;
        EXPECT_FLOAT_EQ(Pos(p).y, static_cast<float>(c.y)) << c.what;
        Tap(*keyed, VK::RETURN);
        EXPECT_FALSE(keyed->input.keys.Carrying()) << c.what;
        EXPECT_EQ(keyed->held, 0) << c.what;

        EXPECT_EQ(keyed->joins, c.joins) << c.what;
        EXPECT_EQ(mouse->joins, c.joins) << c.what;
        EXPECT_EQ(keyed->points, mouse->points) << c.what;
        EXPECT_EQ(keyed->unitsLeft, mouse->unitsLeft) << c.what;
        for (int n = 0; n < 12; ++n) {
            EXPECT_FLOAT_EQ(Pos(Piece(*keyed, n)).x, Pos(Piece(*mouse, n)).x) << c.what << " piece " << n;
            EXPECT_FLOAT_EQ(Pos(Piece(*keyed, n)).y, Pos(Piece(*mouse, n)).y) << c.what << " piece " << n;
            EXPECT_EQ(Piece(*keyed, n)->group != 0, Piece(*mouse, n)->group != 0) << c.what << " piece " << n;
        }
        // The highlight stays on what was dropped.
        EXPECT_EQ(keyed->input.keys.Highlighted() != nullptr, true) << c.what;
    }
}

TEST_F(KeyboardBoardTest, EscapeWhileCarryingPutsThePieceBack) {
    auto b = MakeBoard();
    Spread(*b);
    TabTo(*b, 5);
    MoveTo(*b, 700, 600);
    Tap(*b, VK::RETURN);
    ASSERT_TRUE(b->input.keys.Carrying());
    MoveTo(*b, 720, 610);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 5)).x, 720.0f);
    Tap(*b, VK::ESCAPE);
    EXPECT_FALSE(b->input.keys.Carrying());
    EXPECT_EQ(b->held, 0);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 5)).x, 350.0f);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 5)).y, 350.0f);
    EXPECT_EQ(Piece(*b, 5)->liftDirection, -1); // put down, not left in the air
}

TEST_F(KeyboardBoardTest, RAndTheMenuKeyTurnOnlyWhenTurningIsOn) {
    struct Case {
        bool rotation;
        int key;
        int quarterTurns;
    } cases[] = {
        {false, 'R', 0},
        {true, 'R', 1},
        {true, VK::APPS, 1},
    };
    for (const Case& c : cases) {
        auto b = MakeBoard(); // cut unturned, so every piece starts at turn 0
        b->rotationAllowed = c.rotation;
        Spread(*b);
        // The pointer stays in the corner, over the pocket's button.
        TabTo(*b, 5);
        Tap(*b, c.key);
        SetDt(0.05f);
        for (int f = 0; f < 6; ++f) Frame(*b);
        SetDt(0.0f);
        PUZZLE_PIECES* p = Piece(*b, 5);
        EXPECT_EQ(p->rotation, c.quarterTurns) << c.key;
        // About its own middle: it stays where it lay.
        EXPECT_NEAR(Pos(p).x, 350.0f, 0.5f) << c.key;
        EXPECT_NEAR(Pos(p).y, 350.0f, 0.5f) << c.key;
    }
}

TEST_F(KeyboardBoardTest, ACarriedGroupTurnsAboutThePointer) {
    auto b = MakeBoard();
    b->rotationAllowed = true;
    Spread(*b);
    Drop(*b, 6, 450, 350);
    ASSERT_NE(Piece(*b, 6)->group, 0);
    TabTo(*b, 6);
    MoveTo(*b, 500, 500);
    Tap(*b, VK::RETURN);
    ASSERT_TRUE(b->input.keys.Carrying());
    Tap(*b, 'R');
    SetDt(0.05f);
    for (int f = 0; f < 6; ++f) Frame(*b);
    SetDt(0.0f);
    EXPECT_EQ(Piece(*b, 5)->rotation, 1);
    EXPECT_EQ(Piece(*b, 6)->rotation, 1);
    EXPECT_TRUE(b->input.keys.Carrying()); // still in the hand
    // A quarter-turn clockwise about the pointer: left of it becomes above it.
    EXPECT_NEAR(Pos(Piece(*b, 5)).x, 500.0f, 0.5f);
    EXPECT_NEAR(Pos(Piece(*b, 5)).y, 450.0f, 0.5f);
    Tap(*b, VK::RETURN);
}

// Zoomed in on the far corner of a big board, the first Tab highlights a
// piece about where the screen is instead of sending the view to the board's
// top left corner.
TEST_F(KeyboardBoardTest, OnABoardLargerThanTheScreenTheFirstTabStartsWhereTheScreenIs) {
    auto b = MakeBoard(1600, 1200, 6);
    SetDt(0.05f);
    for (int f = 0; f < 80; ++f) Frame(*b);
    SetDt(0.0f);
    ASSERT_FALSE(b->view.BoardFitsScreen());
    b->view.Set(1.0f, JST::fPOINT(-1.0e6f, -1.0e6f));  // clamped: the bottom right corner
    const GAME::ViewRect seen = b->view.VisibleRect();
    Tap(*b, VK::TAB);
    ASSERT_NE(b->input.keys.Highlighted(), nullptr);
    const JST::fPOINT at = b->input.keys.Where();
    EXPECT_TRUE(at.x >= seen.left && at.x <= seen.right && at.y >= seen.top && at.y <= seen.bottom)
        << "highlight at " << at.x << "," << at.y << ", the screen showed " << seen.left << "," << seen.top << " to "
        << seen.right << "," << seen.bottom;
}

TEST_F(KeyboardBoardTest, OnABoardLargerThanTheScreenTheViewFollowsTheHighlight) {
    auto b = MakeBoard(1600, 1200, 6);
    SetDt(0.05f);
    for (int f = 0; f < 80; ++f) Frame(*b);
    SetDt(0.0f);
    ASSERT_FALSE(b->view.BoardFitsScreen());
    b->view.Set(1.0f, JST::fPOINT(0, 0)); // the top left corner, at full size
    const size_t stops = b->KeyStops().size();
    ASSERT_EQ(stops, b->allPieces.size());
    // A highlight well inside the screen leaves the view where it is; one
    // off the screen brings it there.
    int moved = 0, stayed = 0;
    for (size_t i = 0; i < stops; ++i) {
        const GAME::BoardView prior = b->view;
        Tap(*b, VK::TAB);
        ASSERT_NE(b->input.keys.Highlighted(), nullptr);
        const JST::fPOINT where = b->input.keys.Where();
        EXPECT_TRUE(b->view.Shows(where, 0.0f)) << i;
        const bool same = b->view.Offset().x == prior.Offset().x && b->view.Offset().y == prior.Offset().y;
        if (prior.Shows(where, 250.0f)) {
            EXPECT_TRUE(same) << i;
            ++stayed;
        }
        if (!prior.Shows(where, 0.0f)) {
            EXPECT_FALSE(same) << i;
            ++moved;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(stayed, 0);
}

} // namespace
} // namespace boardtest
