// What a save holds of the board's model, on the model alone: no window,
// renderer or game object; the pieces are plain records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "puzzle/BoardModel.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace {

using GAME::BoardModel;
using GAME::PUZZLE_PIECES;
using GAME::SAVED_PUZZLE;

// A fresh 4 x 3 board as a cut leaves it: every piece loose and upright on
// its own spot, in play order by number.
void LayOut(BoardModel& m) {
    modeltest::LayOut(m, 4, 3, true);
    m.imageName = "img_07.jpg";
    m.smallImageName = "sm_07.jpg";
    m.packName = "pictures";
    m.sideCount = 3;
    m.distortion = 0.3f;
    m.rotationAllowed = true;
}

PUZZLE_PIECES* P(BoardModel& m, int number) { return m.allPieces.at(static_cast<size_t>(number)); }

// A game in progress: a group of two turned once, a piece in the pocket, one
// half-way through a quarter-turn, one gliding, and the counters of one join.
void Play(BoardModel& m) {
    for (int n : {5, 6}) {
        PUZZLE_PIECES* p = P(m, n);
        p->group = 1;
        p->rotation = 1;
    }
    P(m, 5)->SetPos(400, 400);
    P(m, 6)->SetPos(400, 500);
    P(m, 9)->inPocket = true;
    P(m, 9)->SetPos(60, 70);
    PUZZLE_PIECES* turning = P(m, 2);
    turning->ChangeRot(turning->place.x - 20.0f, turning->place.y);
    turning->turn = 0.4f;
    turning->Rotation();
    P(m, 11)->SetDestPoint(JST::iPOINT(900, 600));
    m.nextGroup = 1;
    m.unitsLeft = 11;
    m.joins = 1;
    m.points = 321;
    m.speedSum = 7;
    m.hintsUsed = 2;
    m.quickJoins = 1;
    m.playTime = 95.5f;
    m.sinceJoin = 4.25f;
    m.pocketUsed = true;
    m.saveName = "/home/player/saves/3.pzl";
}

std::string Text(const BoardModel& m) {
    SAVED_PUZZLE s;
    m.WriteState(s);
    return s.Write();
}

TEST(BoardModelState, ASaveBringsBackEveryPieceAndCounterWhereItWillRest) {
    BoardModel played;
    LayOut(played);
    Play(played);
    const std::string text = Text(played);

    SAVED_PUZZLE s;
    std::string why;
    ASSERT_TRUE(SAVED_PUZZLE::Parse(text.data(), text.size(), s, why)) << why;
    EXPECT_EQ(s.origin, "3.pzl");
    EXPECT_EQ(s.distortion, 30);
    BoardModel resumed;
    LayOut(resumed);
    resumed.saveName = played.saveName;
    resumed.RestorePieces(s);
    EXPECT_TRUE(resumed.RestoreCounters(s));

    for (int n = 0; n < 12; ++n) {
        const PUZZLE_PIECES *a = P(played, n), *b = P(resumed, n);
        EXPECT_EQ(b->group, a->group) << n;
        EXPECT_EQ(b->inPocket, a->inPocket) << n;
    }
    // The turn under way has ended, the glide has arrived.
    EXPECT_EQ(P(resumed, 2)->rotation, 1);
    EXPECT_FLOAT_EQ(P(resumed, 2)->place.x, 530.0f); // a quarter about 20 pixels to its left
    EXPECT_FLOAT_EQ(P(resumed, 2)->place.y, 170.0f);
    EXPECT_FLOAT_EQ(P(resumed, 2)->angle, 3.1415927f / 2);
    EXPECT_FLOAT_EQ(P(resumed, 11)->place.x, 900.0f);
    EXPECT_FLOAT_EQ(P(resumed, 5)->place.y, 400.0f);
    EXPECT_FLOAT_EQ(P(resumed, 9)->place.x, 60.0f);
    EXPECT_EQ(resumed.points, 321);
    EXPECT_EQ(resumed.joins, 1);
    EXPECT_EQ(resumed.unitsLeft, 11);
    EXPECT_EQ(resumed.quickJoins, 1);
    EXPECT_FLOAT_EQ(resumed.playTime, 95.5f);
    // The group lies at the bottom of the play order.
    EXPECT_EQ(resumed.pieces.back()->group, 1);
    EXPECT_EQ(resumed.pieces[resumed.pieces.size() - 2]->group, 1);
    // Saved again, the same file.
    EXPECT_EQ(Text(resumed), Text(played));
    EXPECT_EQ(resumed.LayoutFingerprint(), played.LayoutFingerprint());
}

TEST(BoardModelState, CountersThatDisagreeWithThePiecesAreCountedAgain) {
    BoardModel played;
    LayOut(played);
    Play(played);
    SAVED_PUZZLE s;
    played.WriteState(s);
    struct Case {
        const char* name;
        void (*damage)(SAVED_PUZZLE&);
    } cases[] = {
        {"units left", [](SAVED_PUZZLE& f) { f.unitsLeft = 3; }},
        {"border units", [](SAVED_PUZZLE& f) { f.borderUnits = 0; }},
        {"joins", [](SAVED_PUZZLE& f) { f.joins = 9; }},
    };
    for (const Case& c : cases) {
        SAVED_PUZZLE damaged = s;
        c.damage(damaged);
        damaged.quickJoins = 5; // never more quick joins than joins
        BoardModel resumed;
        LayOut(resumed);
        resumed.RestorePieces(damaged);
        EXPECT_FALSE(resumed.RestoreCounters(damaged)) << c.name;
        EXPECT_EQ(resumed.unitsLeft, 11) << c.name;
        EXPECT_EQ(resumed.borderUnits, 10) << c.name; // the group holds no border piece
        EXPECT_EQ(resumed.joins, 1) << c.name;
        EXPECT_EQ(resumed.quickJoins, 1) << c.name;
    }
}

TEST(BoardModelState, EveryMoveTurnJoinOrPocketChangesTheLayout) {
    struct Case {
        const char* name;
        void (*change)(BoardModel&);
    } cases[] = {
        {"a move", [](BoardModel& m) { P(m, 3)->Move(1.0f, 0.0f); }},
        {"a glide under way", [](BoardModel& m) { P(m, 3)->SetDestPoint(JST::iPOINT(20, 20)); }},
        {"a turn", [](BoardModel& m) { P(m, 3)->rotation = 2; }},
        {"a join", [](BoardModel& m) { P(m, 3)->group = 4; }},
        {"into the pocket", [](BoardModel& m) { P(m, 3)->inPocket = true; }},
    };
    BoardModel still;
    LayOut(still);
    const uint64_t before = still.LayoutFingerprint();
    for (const Case& c : cases) {
        BoardModel m;
        LayOut(m);
        EXPECT_EQ(m.LayoutFingerprint(), before) << c.name;
        c.change(m);
        EXPECT_NE(m.LayoutFingerprint(), before) << c.name;
    }
}

} // namespace
