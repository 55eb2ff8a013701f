// The tools' and the player's choices on the model alone: which pair the hint
// shows, where sort lays pieces out, what the pocket takes, where the
// keyboard's highlight may stop, what a selection keeps. No window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "ModelTestSupport.h"
#include "puzzle/BoardModel.h"

namespace {

using GAME::BoardModel;
using GAME::PUZZLE_PIECES;
using GAME::SCATTER_RECT;

class BoardChoicesTest : public ::testing::Test {
protected:
    void Lay(int cols, int rows, bool spread = false) { modeltest::LayOut(*m, cols, rows, spread); }
    PUZZLE_PIECES* P(int number) { return m->allPieces.at(static_cast<size_t>(number)); }
    int Number(const PUZZLE_PIECES* p) const { return p ? p->row * m->cols + p->col : -1; }
    // Joins the pieces into one group, as a unit less each.
    void Group(int group, std::initializer_list<int> numbers) {
        for (int n : numbers) P(n)->group = group;
        m->unitsLeft -= static_cast<int>(numbers.size()) - 1;
    }
    std::vector<int> Order() const {
        std::vector<int> v;
        for (const PUZZLE_PIECES* p : m->pieces) v.push_back(Number(p));
        return v;
    }

    // A new model, for the next case of a table.
    void Fresh() { m = std::make_unique<BoardModel>(); }

    std::unique_ptr<BoardModel> m = std::make_unique<BoardModel>();
};

// ---- Hint ------------------------------------------------------------------

// pick(n) always names the piece of the given number, wherever it lies in
// the play order: luck that points at one piece.
std::function<int(int)> Always(const BoardModel& m, int number) {
    return [&m, number](int n) {
        for (int i = 0; i < n; ++i) {
            const PUZZLE_PIECES* p = m.pieces[static_cast<size_t>(i)];
            if (p->row * m.cols + p->col == number) return i;
        }
        return 0;
    };
}

TEST_F(BoardChoicesTest, TheHintPairsAPieceWithItsFirstFreeNeighbourInPlayOrder) {
    struct Case {
        const char* name;
        int cols, rows;
        int luck;              // the piece the random picks name
        int group[3];          // pieces joined into one group (-1: none)
        int inPocket;          // a piece in the pocket (-1: none)
        bool pocketOpen, borderOnly;
        int a, b;              // the pair expected (-1, -1: none)
    } cases[] = {
        {"loose pieces: the neighbour first in play order", 3, 2, 4, {-1, -1, -1}, -1, false, false, 4, 1},
        {"a neighbour in its group is no partner", 3, 2, 4, {4, 1, -1}, -1, false, false, 4, 3},
        {"a neighbour in the closed pocket is out of reach", 3, 2, 4, {-1, -1, -1}, 1, false, false, 4, 3},
        {"the open pocket's pieces are in reach", 3, 2, 4, {-1, -1, -1}, 1, true, false, 4, 1},
        // Inner pieces are hidden: the luck at 5 is passed over, and the
        // walk over every piece finds the corner 0 and its neighbour 1.
        {"border only: inner pieces are left out", 4, 3, 5, {-1, -1, -1}, -1, false, true, 0, 1},
        // Random luck never names a piece in the last pair's row or column
        // (0, 0 at the start): on one row the walk over every piece decides.
        {"one row: the walk over every piece", 3, 1, 1, {-1, -1, -1}, -1, false, false, 0, 1},
        {"the only neighbour in the closed pocket: none", 2, 1, 1, {-1, -1, -1}, 1, false, false, -1, -1},
        {"one unit left: none", 2, 1, 1, {0, 1, -1}, -1, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        Fresh();
        Lay(c.cols, c.rows);
        std::vector<int> members;
        for (int n : c.group)
            if (n >= 0) members.push_back(n);
        for (int n : members) P(n)->group = 7;
        if (!members.empty()) m->unitsLeft -= static_cast<int>(members.size()) - 1;
        if (c.inPocket >= 0) P(c.inPocket)->inPocket = true;
        m->borderOnly = c.borderOnly;

        const auto pair = m->ChooseHint(Always(*m, c.luck), c.pocketOpen);
        EXPECT_EQ(Number(pair.first), c.a) << c.name;
        EXPECT_EQ(Number(pair.second), c.b) << c.name;
        EXPECT_EQ(m->hintActive, c.a >= 0) << c.name;
        EXPECT_EQ(m->hintsUsed, c.a >= 0 ? 1 : 0) << c.name;
        if (c.a < 0) continue;
        EXPECT_EQ(m->hintA.x, P(c.a)->col) << c.name;
        EXPECT_EQ(m->hintA.y, P(c.a)->row) << c.name;
        EXPECT_EQ(m->hintB.x, P(c.b)->col) << c.name;
        EXPECT_EQ(m->hintB.y, P(c.b)->row) << c.name;
        // Exactly the pair is marked; a loose partner comes to the very top.
        for (const PUZZLE_PIECES* p : m->allPieces)
            EXPECT_EQ(p->hint, Number(p) == c.a || Number(p) == c.b) << c.name << " piece " << Number(p);
        if (P(c.b)->group == 0) {
            EXPECT_EQ(Number(m->pieces.front()), c.b) << c.name;
        }
    }
}

TEST_F(BoardChoicesTest, AskingAgainLooksAwayFromTheLastPairsRowsAndColumns) {
    Lay(4, 3);
    // The first pair: 5 (col 1, row 1) and its first neighbour in play order.
    auto first = m->ChooseHint(Always(*m, 5), false);
    ASSERT_EQ(Number(first.first), 5);
    ASSERT_EQ(Number(first.second), 1);
    // Luck at 5 again is passed over (its row and column were just shown);
    // luck has nothing else, so the walk over every piece takes the first
    // piece with a partner: 0.
    auto second = m->ChooseHint(Always(*m, 5), false);
    EXPECT_EQ(Number(second.first), 0);
    EXPECT_EQ(Number(second.second), 1);
    EXPECT_EQ(m->hintsUsed, 2);
    // The earlier pair's other piece is no longer marked.
    EXPECT_FALSE(P(5)->hint);
}

// ---- Sort ------------------------------------------------------------------

TEST_F(BoardChoicesTest, SortPlacesEveryLoosePieceOnceAndCornersNearTheirCorners) {
    struct Case {
        const char* name;
        int cols, rows;
        int grouped[2];  // two pieces joined (-1: none)
        int inPocket;    // (-1: none)
        int locked;      // fixed by fast assembly (-1: none)
        bool keepClear;  // a panel over the top left of the board
    } cases[] = {
        {"every piece loose", 4, 3, {-1, -1}, -1, -1, false},
        {"a group, the pocket and a fixed piece stay", 4, 3, {5, 6}, 9, 2, false},
        {"a panel to keep clear", 6, 4, {-1, -1}, -1, -1, true},
        {"more pieces than room", 12, 9, {-1, -1}, -1, -1, false},
    };
    const JST::iPOINT middle(512, 384);
    for (const Case& c : cases) {
        Fresh();
        Lay(c.cols, c.rows);
        if (c.grouped[0] >= 0) Group(3, {c.grouped[0], c.grouped[1]});
        if (c.inPocket >= 0) P(c.inPocket)->inPocket = true;
        if (c.locked >= 0) P(c.locked)->locked = true;
        std::vector<SCATTER_RECT> clear;
        if (c.keepClear) clear.push_back(SCATTER_RECT{0, 0, 300, 200});

        const auto places = m->SortPlaces(middle, clear);

        std::set<int> placed;
        for (const auto& s : places) EXPECT_TRUE(placed.insert(Number(s.piece)).second) << c.name << " twice";
        for (const PUZZLE_PIECES* p : m->allPieces) {
            const bool movable = p->group == 0 && !p->inPocket && !p->locked;
            EXPECT_EQ(placed.count(Number(p)) == 1, movable) << c.name << " piece " << Number(p);
        }
        // Everything inside the board; off the panel while there is room.
        const bool roomy = c.cols * c.rows <= 24;
        for (const auto& s : places) {
            EXPECT_GE(s.place.x, m->board.left - 50) << c.name;
            EXPECT_LE(s.place.x, m->board.right + 50) << c.name;
            EXPECT_GE(s.place.y, m->board.top - 50) << c.name;
            EXPECT_LE(s.place.y, m->board.bottom + 50) << c.name;
            if (c.keepClear && roomy) {
                const bool onPanel = s.place.x < 300 && s.place.y < 200;
                EXPECT_FALSE(onPanel) << c.name << " piece " << Number(s.piece);
            }
        }
        // Each of the picture's corners goes to its own quarter, nearest
        // the board's corner of all that quarter's places.
        const int corners[4] = {0, c.cols - 1, c.cols * c.rows - c.cols, c.cols * c.rows - 1};
        for (int q = 0; q < 4; ++q) {
            const JST::iPOINT far((q % 2) ? m->board.right : m->board.left, q >= 2 ? m->board.bottom : m->board.top);
            auto inQuarter = [&](JST::iPOINT a) {
                return ((q % 2) ? a.x >= middle.x : a.x < middle.x) && (q >= 2 ? a.y >= middle.y : a.y < middle.y);
            };
            auto distance = [&](JST::iPOINT a) { return std::abs(a.x - far.x) + std::abs(a.y - far.y); };
            const auto corner = std::find_if(places.begin(), places.end(),
                                             [&](const BoardModel::SortPlace& s) { return Number(s.piece) == corners[q]; });
            if (corner == places.end()) continue;
            EXPECT_TRUE(inQuarter(corner->place)) << c.name << " corner " << q;
            for (const auto& s : places) {
                if (!inQuarter(s.place)) continue;
                EXPECT_LE(distance(corner->place), distance(s.place)) << c.name << " corner " << q;
            }
        }
    }
}

// ---- Pocket ----------------------------------------------------------------

TEST_F(BoardChoicesTest, ThePocketTakesTheSelectionsLoosePiecesInPlayOrder) {
    Lay(4, 3);
    Group(3, {5, 6});
    for (int n : {1, 5, 6, 8, 11}) P(n)->selected = true;
    m->ToTop(P(8));
    std::vector<int> taken;
    for (const PUZZLE_PIECES* p : m->PocketTakes()) taken.push_back(Number(p));
    EXPECT_EQ(taken, (std::vector<int>{8, 1, 11}));
}

TEST_F(BoardChoicesTest, APieceDroppedOnTheClosedPocketLandsInsideIt) {
    struct Case {
        const char* name;
        JST::iPOINT size;
        int cell;
        JST::iPOINT lowest, highest;
    } cases[] = {
        {"room to spare", {600, 400}, 100, {0, 0}, {500, 300}},
        {"exactly one cell", {100, 100}, 100, {0, 0}, {0, 0}},
        {"cell wider than the pocket", {80, 300}, 100, {0, 0}, {0, 200}},
        {"cell taller than the pocket", {300, 80}, 100, {0, 0}, {200, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> asked;
        auto low = [&](int lo, int hi) { asked.emplace_back(lo, hi); return lo; };
        auto high = [&](int lo, int hi) { asked.emplace_back(lo, hi); return hi; };
        const JST::iPOINT a = BoardModel::ClosedPocketPlace(c.size, c.cell, low);
        const JST::iPOINT b = BoardModel::ClosedPocketPlace(c.size, c.cell, high);
        EXPECT_EQ(a.x, c.lowest.x) << c.name;
        EXPECT_EQ(a.y, c.lowest.y) << c.name;
        EXPECT_EQ(b.x, c.highest.x) << c.name;
        EXPECT_EQ(b.y, c.highest.y) << c.name;
        // Never a range that ends before it starts.
        for (const auto& r : asked) EXPECT_LE(r.first, r.second) << c.name;
    }
}

// ---- Keyboard stops and the selection ----------------------------------------------

TEST_F(BoardChoicesTest, TheHighlightStopsOnceAtEveryUnitWithinReach) {
    struct Case {
        const char* name;
        bool borderOnly;
        int inPocket, locked;
        std::vector<int> stops; // piece numbers standing for their unit, sorted
    } cases[] = {
        // The group {9, 10} stands as its piece nearest its middle: the first of two equals.
        {"loose pieces and a group", false, -1, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
        {"the pocket and a fixed piece are left out", false, 3, 8, {0, 1, 2, 4, 5, 6, 7, 9, 11}},
        {"border only leaves out inner loose pieces", true, -1, -1, {0, 1, 2, 3, 4, 7, 8, 9, 11}},
    };
    for (const Case& c : cases) {
        Fresh();
        Lay(4, 3, true);
        Group(3, {9, 10});
        m->borderOnly = c.borderOnly;
        if (c.inPocket >= 0) P(c.inPocket)->inPocket = true;
        if (c.locked >= 0) P(c.locked)->locked = true;
        std::vector<int> got;
        for (const GAME::KEY_STOP& s : m->KeyStops()) got.push_back(Number(s.piece));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.stops) << c.name;
    }
    // A group's stop is its middle.
    const GAME::KEY_STOP s = m->StopOf(P(10));
    EXPECT_FLOAT_EQ(s.centre.x, (350.0f + 550.0f) / 2);
    EXPECT_FLOAT_EQ(s.centre.y, 550.0f);
}

TEST_F(BoardChoicesTest, ASelectionIsKeptOnlyWhenItSpansMoreThanOneUnit) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool kept;
    } cases[] = {
        {"one loose piece", {0}, false},
        {"two loose pieces", {0, 3}, true},
        {"one group", {5, 6}, false},
        {"a group and a loose piece", {5, 6, 0}, true},
        {"two groups", {5, 6, 10, 11}, true},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Lay(4, 3);
        Group(3, {5, 6});
        Group(4, {10, 11});
        for (int n : c.selected) P(n)->selected = true;
        m->CheckCountAllocation();
        for (int n : c.selected) EXPECT_EQ(P(n)->selected, c.kept) << c.name << " piece " << n;
    }
}

TEST_F(BoardChoicesTest, AGroupTurnsOnlyWhenNoneOfItsPiecesIsFixed) {
    Lay(4, 3, true);
    Group(3, {5, 6});
    EXPECT_TRUE(m->GroupTurnable(3));
    EXPECT_TRUE(m->GroupTurnable(0));
    P(5)->selected = P(6)->selected = true;
    EXPECT_TRUE(m->SelectionTurnable());
    P(6)->locked = true;
    EXPECT_FALSE(m->GroupTurnable(3));
    EXPECT_FALSE(m->SelectionTurnable());
    m->RotStr(3, 450, 350);
    EXPECT_EQ(P(5)->turn, 0.0f);
}

} // namespace
