// The board's rules on the model alone: no window, no renderer, no cut.
// Pieces are plain records laid out on a grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ModelTestSupport.h"
#include "puzzle/BoardModel.h"
#include "config/Config.h"

namespace {

using GAME::BoardEvent;
using GAME::BoardModel;
using GAME::PUZZLE_PIECES;

// A model whose hand the tests may set.
struct Model : BoardModel {
    using BoardModel::SetHeld;
};

// Fixture holding one Model on a fresh layout, with helpers that reach pieces by their number, row
// * cols + col, and read the play order back as numbers.
class BoardModelTest : public ::testing::Test {
protected:
    void Lay(int cols, int rows) { modeltest::LayOut(m, cols, rows); }
    // at() throws std::out_of_range for a number past the last piece, so a case that names a wrong
    // piece fails loudly instead of reading past the vector.
    PUZZLE_PIECES* P(int number) { return m.allPieces.at(static_cast<size_t>(number)); }
    void Group(int group, std::initializer_list<int> numbers) {
        for (int n : numbers) P(n)->group = group;
    }
    // The play order as piece numbers, top first.
    std::vector<int> Order() const {
        std::vector<int> v;
        // Each piece is turned back into its number; on a 3 x 2 board the piece at row 1, column 0
        // is 3.
        for (const PUZZLE_PIECES* p : m.pieces) v.push_back(p->row * m.cols + p->col);
        return v;
    }

    Model m;
};

// The cases expect 1 for row neighbours in either order, 2 for column neighbours, and 0 otherwise.
// Group 0 counts as loose, so two loose pieces still match, while the same nonzero group gives 0.
// Pieces 3 and 4 on a 4-wide board have consecutive numbers but lie on different rows, so they
// give 0.
TEST_F(BoardModelTest, TestTwoFindsGridNeighboursOfOneTurnNotYetJoined) {
    Lay(4, 3);
    struct Case {
        const char* name;
        int a, b;
        int turnA, turnB, groupA, groupB;
        float visibleB;
        int expected;
    } cases[] = {
        {"row neighbours", 5, 6, 0, 0, 0, 0, 1.0f, 1},
        {"row neighbours the other way", 6, 5, 0, 0, 0, 0, 1.0f, 1},
        {"column neighbours", 1, 5, 0, 0, 0, 0, 1.0f, 2},
        {"both turned alike", 1, 5, 3, 3, 0, 0, 1.0f, 2},
        {"turned differently", 5, 6, 1, 0, 0, 0, 1.0f, 0},
        {"already one group", 5, 6, 0, 0, 4, 4, 1.0f, 0},
        {"in different groups", 5, 6, 0, 0, 4, 7, 1.0f, 1},
        {"one still fading in", 5, 6, 0, 0, 0, 0, 0.5f, 0},
        {"diagonal", 5, 10, 0, 0, 0, 0, 1.0f, 0},
        {"two apart in a row", 4, 6, 0, 0, 0, 0, 1.0f, 0},
        {"last of a row and first of the next", 3, 4, 0, 0, 0, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        PUZZLE_PIECES *a = P(c.a), *b = P(c.b);
        a->rotation = c.turnA;
        b->rotation = c.turnB;
        a->group = c.groupA;
        b->group = c.groupB;
        b->visibility = c.visibleB;
        EXPECT_EQ(m.TestTwo(a, b), c.expected) << c.name;
        // Each case puts its pieces back upright, loose and fully visible, so a rotation or group
        // left by one case cannot change the next case's result.
        a->rotation = b->rotation = a->group = b->group = 0;
        b->visibility = 1.0f;
    }
}

// A fresh model per case keeps borderUnits and the groups of one case out of the next. On 5 x 4
// the inner pieces are rows 1 and 2, columns 1 to 3.
TEST(BoardModelJoin, CheckRegistrCountsUnitsAndBorderUnitsOfAJoin) {
    // 5 x 4: pieces 6, 7, 8, 11, 12, 13 are inner, the rest border.
    struct Case {
        const char* name;
        std::vector<int> groupA, groupB; // piece numbers of group 1 and group 2; none: a loose piece
        bool borderPiece;                // the loose piece lies on the border
        int unitA, unitB, borderUnitsLost;
    } cases[] = {
        {"two groups holding border pieces", {0, 1}, {4, 9}, false, 2, 2, 1},
        {"a border group and an inner group", {0, 1}, {6, 7}, false, 2, 2, 0},
        {"two inner groups", {6, 7}, {11, 12, 13}, false, 2, 3, 0},
        {"a loose border piece joins a border group", {0, 1}, {}, true, 2, -1, 1},
        {"a loose border piece joins an inner group", {6, 7, 8}, {}, true, 3, -1, 0},
        {"a loose inner piece joins a border group", {0, 1}, {}, false, 2, -1, 0},
        {"a border group takes a loose border piece", {}, {0, 1}, true, -1, 2, 1},
        {"an inner group takes a loose border piece", {}, {6, 7}, true, -1, 2, 0},
    };
    for (const Case& c : cases) {
        BoardModel m;
        modeltest::LayOut(m, 5, 4);
        for (int n : c.groupA) m.allPieces[static_cast<size_t>(n)]->group = 1;
        for (int n : c.groupB) m.allPieces[static_cast<size_t>(n)]->group = 2;
        const int before = m.borderUnits;
        // A side with no piece numbers is passed as group 0, the loose piece, and borderPiece says
        // whether that piece lies on the border.
        m.CheckRegistr(c.groupA.empty() ? 0 : 1, c.groupB.empty() ? 0 : 2, c.borderPiece);
        // A loose piece's unit is the board's to count.
        if (c.unitA >= 0) {
            EXPECT_EQ(m.unitA, c.unitA) << c.name;
        }
        if (c.unitB >= 0) {
            EXPECT_EQ(m.unitB, c.unitB) << c.name;
        }
        // borderUnits is checked as a drop from its laid-out value. One border unit is lost only
        // when both sides hold border pieces.
        EXPECT_EQ(before - m.borderUnits, c.borderUnitsLost) << c.name;
    }
}

TEST_F(BoardModelTest, SetNewStrToRenumbersOneGroupAndNeverTheLoosePieces) {
    Lay(3, 3);
    Group(4, {0, 1});
    Group(5, {7, 8});
    // Renumbering group 0 must leave every loose piece loose, since 0 is not a real group.
    m.SetNewStrTo(4, 9);
    m.SetNewStrTo(0, 6);
    for (int n : {0, 1}) EXPECT_EQ(P(n)->group, 9) << n;
    for (int n : {7, 8}) EXPECT_EQ(P(n)->group, 5) << n;
    for (int n : {2, 3, 4, 5, 6}) EXPECT_EQ(P(n)->group, 0) << n;
}

TEST_F(BoardModelTest, ThePlayOrderKeepsGroupsTogetherAndAFinishedBorderAtTheBottom) {
    Lay(3, 3); // pieces 0-8, piece 4 the only inner one
    // The border is one group, lying at the bottom of the order.
    Group(1, {0, 1, 2, 3, 5, 6, 7, 8});
    // These values stand for a finished border: one border unit of all eight border pieces.
    m.borderUnits = 1;
    m.borderGroupSize = 8;
    m.unitsLeft = 2;
    m.SwapStrUp(1, false);
    EXPECT_EQ(Order(), (std::vector<int>{4, 0, 1, 2, 3, 5, 6, 7, 8}));

    // A group lifted goes to the top, its pieces in their order, lifting.
    m.SwapStrDown(1, 0, true);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 4}));
    EXPECT_EQ(P(0)->liftDirection, 1);
    EXPECT_EQ(P(4)->liftDirection, 0);

    // The border settles back to the very bottom.
    m.SwapStrUp(1, true);
    EXPECT_EQ(Order(), (std::vector<int>{4, 0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(P(8)->liftDirection, -1);
}

TEST_F(BoardModelTest, ASettlingGroupLiesAboveTheFinishedBorderNotBelowIt) {
    Lay(4, 4); // inner pieces 5, 6, 9, 10
    Group(1, {0, 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15});
    Group(2, {5, 6});
    m.borderUnits = 1;
    m.borderGroupSize = 12;
    m.unitsLeft = 4;
    m.SwapStrUp(1, false);
    // Group 2 settles below the loose pieces but above the finished border group 1, which keeps
    // the very bottom.
    m.SwapStrUp(2, true);
    const std::vector<int> order = Order();
    // Loose 9 and 10 on top, then group 2, then the twelve border pieces.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{9, 10, 5, 6}));
    for (size_t k = 4; k < order.size(); ++k) EXPECT_EQ(P(order[k])->group, 1) << k;
}

TEST_F(BoardModelTest, AFastAssembledPieceSinksBelowTheLoosePiecesAboveTheGroups) {
    Lay(3, 2);
    Group(1, {4, 5});
    m.SwapStrUp(1, false); // order 0 1 2 3 | 4 5
    // The loose piece moves down to sit just above the first grouped piece and gets liftDirection
    // -1.
    m.SwapDown(0);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 0, 4, 5}));
    EXPECT_EQ(P(0)->liftDirection, -1);
    // A grouped piece does not sink on its own.
    m.SwapDown(4);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 0, 4, 5}));
}

TEST_F(BoardModelTest, TheSelectionGoesToTheTopAndTheHandFollowsItsPiece) {
    Lay(3, 2);
    // held is one-based into the play order: held - 1 indexes pieces, so 4 is the fourth from the
    // top.
    m.SetHeld(4); // piece 3, the fourth from the top
    P(2)->selected = P(5)->selected = true;
    // The selected pieces 2 and 5 go to the top in their old order. held moves from 4 to 5 so that
    // it still names piece 3.
    m.SwapVstr();
    EXPECT_EQ(Order(), (std::vector<int>{2, 5, 0, 1, 3, 4}));
    EXPECT_EQ(m.held, 5);
    EXPECT_EQ(m.pieces[static_cast<size_t>(m.held - 1)], P(3));
    EXPECT_EQ(P(2)->liftDirection, 1);
}

TEST_F(BoardModelTest, DisablePiecesFixesAWholeGroupOrOneLoosePiece) {
    Lay(3, 2);
    Group(1, {0, 1});
    // DisablePieces takes a play-order index: a grouped piece locks its whole group (0 and 1), a
    // loose one only itself.
    m.DisablePieces(m.IndexOf(P(1)));
    m.DisablePieces(m.IndexOf(P(5)));
    for (int n = 0; n < 6; ++n) EXPECT_EQ(P(n)->locked, n == 0 || n == 1 || n == 5) << n;
}

// The case names a play time in seconds and the hours, minutes and seconds the result must show.
// For example, 3725.5 gives 1:02:05 with the fraction dropped, and 59.9 gives 59, not 60.
struct WinCase {
    const char* name;
    float playTime;
    int hours, minutes, seconds;
};

class LevelWinTest : public BoardModelTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelWinTest, MakesTheResultCountsTrophiesAndReportsThem) {
    const WinCase& c = GetParam();
    // The trophy thresholds live in the shared config, so each run sets them. Twelve collected
    // pieces pass COLLECTOR_1 (10) but not COLLECTOR_2 (100).
    GAME::TheConfig().COLLECTOR_1 = 10, GAME::TheConfig().COLLECTOR_2 = 100, GAME::TheConfig().COLLECTOR_3 = 1000, GAME::TheConfig().COLLECTOR_4 = 10000, GAME::TheConfig().COLLECTOR_5 = 1000000;
    GAME::TheConfig().BICH_1 = 1, GAME::TheConfig().BICH_2 = 5, GAME::TheConfig().BICH_3 = 10, GAME::TheConfig().BICH_4 = 20;
    Lay(4, 3);
    GAME::PUZZLE_PLAYER_PROFILE player;
    // The model writes the completed puzzle and the collected pieces into this player's profile.
    m.profile = &player;
    m.points = 276;
    m.borderGroupSize = 12; // the whole picture: the pieces a player collects
    m.speedSum = 31;
    m.hintsUsed = 2;
    m.rotationAllowed = true;
    m.playTime = c.playTime;
    m.LevelWin();

    ASSERT_NE(m.result, nullptr);
    const GAME::REG& r = *m.result;
    EXPECT_EQ(r.pieces, 12);
    EXPECT_EQ(r.score, 276);
    EXPECT_EQ(r.speedBonus, 31);
    EXPECT_EQ(r.hints, 2);
    EXPECT_EQ(r.rotated, 1);
    EXPECT_EQ(r.hours, c.hours);
    EXPECT_EQ(r.minutes, c.minutes);
    EXPECT_EQ(r.seconds, c.seconds);
    // The date comes from the clock, so only a lower bound is checked.
    EXPECT_GT(r.year, 2000);
    EXPECT_EQ(player.puzzlesCompleted, 1);
    EXPECT_EQ(player.piecesCollected, 12u);
    EXPECT_EQ(r.collector, 1);   // 12 pieces
    EXPECT_EQ(r.inconstancy, 1); // the first puzzle

    // The events are expected to be Finished first, then one TrophyEarned for each nonzero trophy
    // field, and nothing else.
    const std::vector<BoardEvent> events = m.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), BoardEvent::Finished);
    const int reached = (r.collector != 0) + (r.jigsawMaster != 0) + (r.endurance != 0) + (r.meditation != 0) +
                        (r.inconstancy != 0) + (r.sage != 0) + (r.overlord != 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), BoardEvent::TrophyEarned), reached);
    EXPECT_EQ(static_cast<int>(events.size()), 1 + reached);
}

// The last case expects 555555 h 33 min 20 s: 555555 * 3600 + 33 * 60 + 20 = 2,000,000,000
// seconds, far below 1e30. NaN, negative and infinite times all give zero.
INSTANTIATE_TEST_SUITE_P(
    Times, LevelWinTest,
    ::testing::Values(WinCase{"an hour and a bit", 3725.5f, 1, 2, 5}, WinCase{"under a minute", 59.9f, 0, 0, 59},
                      WinCase{"none", 0.0f, 0, 0, 0}, WinCase{"negative", -5.0f, 0, 0, 0},
                      WinCase{"not a number", std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
                      WinCase{"endless", std::numeric_limits<float>::infinity(), 0, 0, 0},
                      WinCase{"beyond the record's reach", 1e30f, 555555, 33, 20}),
    [](const ::testing::TestParamInfo<WinCase>& info) {
        // Test names may hold only letters, digits and underscores, so "beyond the record's reach"
        // becomes "beyond_the_records_reach".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        n.erase(std::remove(n.begin(), n.end(), '\''), n.end());
        return n;
    });

} // namespace
