// The join on the model alone: pieces as plain records with places, no
// window, renderer, sound or game object. A drop is the model's Banzai on
// the piece let go, as the board calls it.
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "puzzle/BoardModel.h"

namespace {

using GAME::BoardEvent;
using GAME::BoardJoin;
using GAME::BoardModel;
using GAME::BoardView;
using GAME::PUZZLE_PIECES;
using GAME::ViewRect;

// A model that keeps every join it shows.
struct Model : BoardModel {
    std::vector<BoardJoin> shown;
    void ShowJoin(const BoardJoin& join) override { shown.push_back(join); }
};

// Quarter-turns a piece to r at once.
void TurnTo(PUZZLE_PIECES* p, int r) {
    while (p->rotation != r) {
        p->ChangeRot(p->place.x, p->place.y);
        p->turn = 10.0f; // the next step ends the quarter-turn
        p->Rotation();
    }
}

// Lets go of a piece where it lies: joins while it can.
int Drop(BoardModel& m, PUZZLE_PIECES* p) {
    int rounds = 0;
    while (m.Banzai(m.IndexOf(p))) ++rounds;
    return rounds;
}

class BoardJoinTest : public ::testing::Test {
protected:
    PUZZLE_PIECES* P(int number) { return m.allPieces.at(static_cast<size_t>(number)); }
    Model m;
};

TEST(BoardJoin, APieceDroppedBesideItsNeighbourJoinsWithinTheSnapDistance) {
    struct Case {
        const char* name;
        int a;          // the piece dropped beside piece 5 of a 4 x 3 board
        int turns;      // quarter-turns of both
        int turnsOfB;   // of piece 5 when it differs, else -1
        float zoom;     // the camera's
        int dx, dy;     // where a is dropped, from piece 5
        bool joins;
        int ex, ey;     // where a lies after a join, from piece 5
    } cases[] = {
        {"right, nine low", 6, 0, -1, 1.0f, 100, 9, true, 100, 0},
        {"right, ten low", 6, 0, -1, 1.0f, 100, 10, false, 0, 0},
        {"right, nine high", 6, 0, -1, 1.0f, 100, -9, true, 100, 0},
        {"right, nine too far", 6, 0, -1, 1.0f, 109, 0, true, 100, 0},
        {"right, ten too far", 6, 0, -1, 1.0f, 110, 0, false, 0, 0},
        {"right, nine too near", 6, 0, -1, 1.0f, 91, 0, true, 100, 0},
        {"right piece on the left", 6, 0, -1, 1.0f, -100, 0, false, 0, 0},
        {"left neighbour", 4, 0, -1, 1.0f, -100, 3, true, -100, 0},
        {"below, nine aside", 9, 0, -1, 1.0f, 9, 100, true, 0, 100},
        {"below, ten aside", 9, 0, -1, 1.0f, 10, 100, false, 0, 0},
        {"above neighbour", 1, 0, -1, 1.0f, 0, -100, true, 0, -100},
        {"not a neighbour", 7, 0, -1, 1.0f, 100, 0, false, 0, 0},
        {"a diagonal is no neighbour", 10, 0, -1, 1.0f, 100, 100, false, 0, 0},
        {"turned differently", 6, 1, 0, 1.0f, 100, 0, false, 0, 0},
        {"turned differently, below", 6, 1, 0, 1.0f, 0, 100, false, 0, 0},
        {"both turned once: right lies below", 6, 1, -1, 1.0f, 0, 100, true, 0, 100},
        {"both turned once: right is not right", 6, 1, -1, 1.0f, 100, 0, false, 0, 0},
        {"both turned twice: right lies left", 6, 2, -1, 1.0f, -100, 0, true, -100, 0},
        {"both turned thrice: right lies above", 6, 3, -1, 1.0f, 0, -100, true, 0, -100},
        {"both turned once: below lies left", 9, 1, -1, 1.0f, -100, 0, true, -100, 0},
        // Zoomed in twice, the same nine screen pixels are 4.5 board pixels.
        {"zoomed in, four low", 6, 0, -1, 2.0f, 100, 4, true, 100, 0},
        {"zoomed in, five low", 6, 0, -1, 2.0f, 100, 5, false, 0, 0},
        // Zoomed out, 18 board pixels.
        {"zoomed out, eighteen low", 6, 0, -1, 0.5f, 100, 18, true, 100, 0},
        {"zoomed out, nineteen low", 6, 0, -1, 0.5f, 100, 19, false, 0, 0},
    };
    for (const Case& c : cases) {
        Model m;
        modeltest::LayOut(m, 4, 3, true);
        BoardView camera;
        camera.SetBoard(ViewRect{0, 0, 4000, 4000}, ViewRect{0, 0, 1000, 1000});
        camera.Set(c.zoom, JST::fPOINT(0.0f, 0.0f));
        ASSERT_FLOAT_EQ(camera.Zoom(), c.zoom) << c.name;
        m.camera = &camera;
        PUZZLE_PIECES* b = m.allPieces[5];
        PUZZLE_PIECES* a = m.allPieces[static_cast<size_t>(c.a)];
        b->SetPos(400, 400);
        TurnTo(b, c.turnsOfB >= 0 ? c.turnsOfB : c.turns);
        TurnTo(a, c.turns);
        a->SetPos(400 + c.dx, 400 + c.dy);

        Drop(m, a);

        EXPECT_EQ(a->group != 0 && a->group == b->group, c.joins) << c.name;
        EXPECT_EQ(m.unitsLeft, c.joins ? 11 : 12) << c.name;
        EXPECT_EQ(m.joins, c.joins ? 1 : 0) << c.name;
        const int ex = c.joins ? c.ex : c.dx, ey = c.joins ? c.ey : c.dy;
        EXPECT_FLOAT_EQ(a->place.x, 400.0f + ex) << c.name;
        EXPECT_FLOAT_EQ(a->place.y, 400.0f + ey) << c.name;
        EXPECT_FLOAT_EQ(b->place.x, 400.0f) << c.name;
        EXPECT_FLOAT_EQ(b->place.y, 400.0f) << c.name;
    }
}

TEST(BoardJoin, AJoinScoresByHowQuicklyItFollowedTheLast) {
    struct Case {
        const char* name;
        float sinceJoin;
        int gain;     // of a join of two loose pieces
        int speedSum; // afterwards, from 0
    } cases[] = {
        {"ten seconds", 10.0f, 12, 0}, {"four seconds", 4.0f, 13, 0}, {"one second", 1.0f, 16, 2},
        {"half a second", 0.5f, 20, 4}, {"the same frame", 0.0f, 16, 2},
    };
    for (const Case& c : cases) {
        Model m;
        modeltest::LayOut(m, 4, 3, true);
        m.allPieces[5]->SetPos(400, 400);
        m.allPieces[6]->SetPos(500, 400);
        m.sinceJoin = c.sinceJoin;
        Drop(m, m.allPieces[6]);
        ASSERT_EQ(m.joins, 1) << c.name;
        EXPECT_EQ(m.points, c.gain) << c.name;
        EXPECT_EQ(m.speedSum, c.speedSum) << c.name;
        EXPECT_FLOAT_EQ(m.sinceJoin, 0.0f) << c.name;
        ASSERT_EQ(m.shown.size(), 1u) << c.name;
        EXPECT_EQ(m.shown[0].gain, c.gain) << c.name;
        EXPECT_FLOAT_EQ(m.shown[0].sinceLast, c.sinceJoin) << c.name;
    }
}

TEST_F(BoardJoinTest, ADropBetweenTwoNeighboursScoresBothJoinsAndOnlyTheFirstIsHeard) {
    modeltest::LayOut(m, 4, 3, true);
    P(4)->SetPos(300, 400);
    P(6)->SetPos(500, 400);
    P(5)->SetPos(402, 405);
    m.sinceJoin = 0.5f;

    Drop(m, P(5));

    ASSERT_EQ(m.joins, 2);
    EXPECT_EQ(m.unitsLeft, 10);
    const int g = P(5)->group;
    EXPECT_NE(g, 0);
    EXPECT_EQ(P(4)->group, g);
    EXPECT_EQ(P(6)->group, g);
    EXPECT_FLOAT_EQ(P(5)->place.x, 400.0f);
    EXPECT_FLOAT_EQ(P(5)->place.y, 400.0f);
    // Two pieces half a second after the last join: 2 x 4 + 12. Three pieces
    // in the same moment: 3 x 2 + 12.
    EXPECT_EQ(m.points, 20 + 18);
    ASSERT_EQ(m.shown.size(), 2u);
    EXPECT_FLOAT_EQ(m.shown[0].sinceLast, 0.5f);
    EXPECT_EQ(m.shown[0].gain, 20);
    EXPECT_FLOAT_EQ(m.shown[1].sinceLast, 0.0f); // silent
    EXPECT_EQ(m.shown[1].gain, 18);
    EXPECT_EQ(m.shown[1].group, g);
    EXPECT_EQ(m.TakeEvents(), (std::vector<BoardEvent>{BoardEvent::ScoreChanged, BoardEvent::Joined,
                                                        BoardEvent::ScoreChanged, BoardEvent::Joined}));
    // The new group lies on top of the play order, coming down.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.pieces[static_cast<size_t>(i)]->group, g) << i;
    EXPECT_EQ(m.justDropped, g);
    EXPECT_EQ(m.mergedSize, 3);
}

TEST_F(BoardJoinTest, TheLastJoinAssemblesThePuzzleOnce) {
    modeltest::LayOut(m, 2, 1, true);
    P(1)->SetPos(P(0)->GetPosX() + 100, P(0)->GetPosY());
    m.sinceJoin = 1.0f;

    Drop(m, P(1));

    EXPECT_EQ(m.unitsLeft, 1);
    // Two pieces a second apart, and one point a piece for the whole picture.
    EXPECT_EQ(m.points, 2 * 2 + 12 + 2);
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_TRUE(m.shown[0].assembled);
    EXPECT_EQ(m.TakeEvents(), (std::vector<BoardEvent>{BoardEvent::BorderFinished, BoardEvent::Assembled,
                                                        BoardEvent::ScoreChanged, BoardEvent::Joined}));
    // Counters a save brought back wrong may let another join through: the
    // puzzle is not assembled twice.
    m.unitsLeft = 2;
    P(1)->group = 0;
    P(1)->SetPos(P(0)->GetPosX() + 100, P(0)->GetPosY());
    Drop(m, P(1));
    ASSERT_EQ(m.shown.size(), 2u);
    EXPECT_FALSE(m.shown[1].assembled);
    for (BoardEvent e : m.TakeEvents()) EXPECT_NE(e, BoardEvent::Assembled);
}

TEST_F(BoardJoinTest, APieceInThePocketJoinsWhereTheCameraShowsItAndLeavesThePocket) {
    modeltest::LayOut(m, 4, 3, true);
    BoardView camera;
    camera.SetBoard(ViewRect{0, 0, 4000, 4000}, ViewRect{0, 0, 1000, 1000});
    camera.Set(2.0f, JST::fPOINT(-200.0f, -100.0f));
    m.camera = &camera;
    P(5)->SetPos(400, 400);
    // Piece 6 lies in the pocket, on the screen where board point (503, 404) is seen.
    PUZZLE_PIECES* a = P(6);
    a->inPocket = true;
    a->SetPos(503 * 2 - 200, 404 * 2 - 100);
    EXPECT_EQ(m.BoardPlace(a), JST::iPOINT(503, 404));

    Drop(m, a);

    EXPECT_NE(a->group, 0);
    EXPECT_EQ(a->group, P(5)->group);
    EXPECT_FALSE(a->inPocket);
    // Back in board pixels where it was seen; the group's hold pulls it into line.
    EXPECT_FLOAT_EQ(a->place.x, 503.0f);
    EXPECT_FLOAT_EQ(a->place.y, 404.0f);
    m.KeepGroupsRigid();
    EXPECT_FLOAT_EQ(a->place.x, 500.0f);
    EXPECT_FLOAT_EQ(a->place.y, 400.0f);
}

TEST_F(BoardJoinTest, AGroupMovesAsOneAndTheFinishedBorderStaysPut) {
    modeltest::LayOut(m, 3, 3, true);
    for (int n : {0, 1}) P(n)->group = 7;
    m.MoveStr(7, 10.0f, -5.0f);
    EXPECT_FLOAT_EQ(P(0)->place.x, 160.0f);
    EXPECT_FLOAT_EQ(P(1)->place.y, 145.0f);
    EXPECT_FLOAT_EQ(P(2)->place.x, 550.0f); // not of the group

    // The whole ring is one group: the border is complete and lies still.
    for (int n : {0, 1, 2, 3, 5, 6, 7, 8}) P(n)->group = 3;
    m.borderUnits = 1;
    m.MoveStr(3, 10.0f, 10.0f);
    EXPECT_FLOAT_EQ(P(0)->place.x, 160.0f);
    EXPECT_FLOAT_EQ(P(0)->place.y, 145.0f);
}

} // namespace
