/*
 * Builds lone square pieces through the application's own setup path and checks how a piece
 * glides, turns, lifts and fades as Update advances it frame by frame. Each test sets the frame
 * time with SetDt and calls Update directly, so the arithmetic of a rate times the frame time can
 * be traced by hand. The outline list, the destination and the rest position are compared before
 * and after, so a test fails if any of the three fall out of step.
 */
#include <cmath>

#include "BoardTestSupport.h"
#include "puzzle/GAMETOOLS.h"

namespace boardtest {
namespace {

// A lone 20 x 20 piece with a square outline, starting at (sx, sy) and
// gliding to (x, y).
std::unique_ptr<PUZZLE_PIECES> MakePiece(int sx, int sy, int x, int y) {
    auto p = std::make_unique<PUZZLE_PIECES>();
    const JST::iPOINT square[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    // The outline is a linked list with a separate head node, filled from the four corners;
    // SetPoints receives it before InitPiece, which needs the texture, the start and the target
    // together.
    ZEMCUTVECTOR* head = new ZEMCUTVECTOR;
    GAMETOOLS::IpointToCutVector(square, head, 4);
    p->SetPoints(head);
    GAME::PIECE_OPT opt;
    opt.texture = zem->TextureCreate(20, 20);
    opt.startX = sx;
    opt.startY = sy;
    opt.x = x;
    opt.y = y;
    opt.cellW = opt.cellH = 20;
    p->InitPiece(opt);
    return p;
}

std::vector<JST::fPOINT> Outline(const PUZZLE_PIECES& p) {
    std::vector<JST::fPOINT> v;
    // The walk begins at head->next, so only real corner points are collected and the head node is
    // left out.
    for (ZEMCUTVECTOR* n = p.outline->next; n; n = n->next) v.push_back(JST::fPOINT(n->x, n->y));
    return v;
}

TEST_F(BoardTest, AGlideStopsShortOnAnAxisLessThanSixPixelsAway) {
    // The target is 300 away on x but only 5 on y, below the six-pixel threshold, so x glides
    // while y never starts.
    auto p = MakePiece(0, 0, 300, 5);
    EXPECT_GT(p->velocity.x, 0);
    SetDt(0.1f);
    for (int f = 0; f < 40; ++f) p->Update(false, Dt());
    EXPECT_FLOAT_EQ(Pos(p.get()).x, 300.0f); // arrived exactly
    EXPECT_FLOAT_EQ(Pos(p.get()).y, 0.0f);   // never started
    EXPECT_EQ(p->velocity.x, 0);
    EXPECT_EQ(p->velocity.y, 0);
    // Where it rests is its destination from then on.
    EXPECT_EQ(p->destination.x, 300);
    EXPECT_EQ(p->destination.y, 0);
}

// However a glide ends (on the spot, short of it, never started), the piece
// comes to rest at its destination: a join lines pieces up where they lie,
// and anything that reads the destination must find the same place.
TEST_F(BoardTest, AGlideComesToRestAtItsDestination) {
    const struct {
        int sx, sy, x, y;
        float dt;
    } cases[] = {
        {0, 0, 300, 5, 0.1f}, {0, 0, 103, -97, 0.1f}, {500, 40, 17, 411, 0.016f},
        {10, 10, 13, 12, 0.05f}, {-40, 800, 1211, 562, 0.033f}, {0, 0, 7, 7, 0.25f},
    };
    // Frame times from 0.016 to 0.25 and distances from 3 to over 1,200 pixels; 400 frames is
    // enough for each glide to finish, and the piece must then lie within half a pixel of its
    // destination and within six of the target.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sx << "," << c.sy << " -> " << c.x << "," << c.y);
        auto p = MakePiece(c.sx, c.sy, c.x, c.y);
        SetDt(c.dt);
        for (int f = 0; f < 400; ++f) p->Update(false, Dt());
        EXPECT_EQ(p->velocity.x, 0);
        EXPECT_EQ(p->velocity.y, 0);
        EXPECT_NEAR(Pos(p.get()).x, static_cast<float>(p->destination.x), 0.5f);
        EXPECT_NEAR(Pos(p.get()).y, static_cast<float>(p->destination.y), 0.5f);
        EXPECT_NEAR(Pos(p.get()).x, static_cast<float>(c.x), 6.0f);
        EXPECT_NEAR(Pos(p.get()).y, static_cast<float>(c.y), 6.0f);
    }
}

TEST_F(BoardTest, FourQuarterTurnsBringAPieceBack) {
    auto p = MakePiece(100, 100, 100, 100);
    const std::vector<JST::fPOINT> before = Outline(*p);
    SetDt(0.05f);
    for (int turn = 1; turn <= 4; ++turn) {
        // The pivot lies 10 pixels right of the centre. Five frames of 0.05 s finish each quarter
        // turn, so turn returns to 0 and rotation counts 1, 2, 3, 0.
        p->ChangeRot(110.0f, 100.0f);
        for (int f = 0; f < 5; ++f) p->Update(false, Dt());
        EXPECT_EQ(p->turn, 0.0f);
        EXPECT_EQ(p->rotation, turn % 4);
    }
    const std::vector<JST::fPOINT> after = Outline(*p);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].x, before[i].x);
        EXPECT_FLOAT_EQ(after[i].y, before[i].y);
    }
    EXPECT_FLOAT_EQ(Pos(p.get()).x, 100.0f);
    EXPECT_FLOAT_EQ(Pos(p.get()).y, 100.0f);
    EXPECT_FLOAT_EQ(p->angle, 0.0f);
}

TEST_F(BoardTest, APieceMovedWhileTurningEndsAboutTheMovedPivot) {
    auto p = MakePiece(100, 100, 100, 100);
    p->ChangeRot(120.0f, 100.0f);
    SetDt(0.05f);
    p->Update(false, Dt());
    EXPECT_GT(p->turn, 0.0f);
    // The move comes in the middle of a turn; the expected result holds only if the pivot shifts
    // with the piece, from (120, 100) to (150, 140).
    p->Move(30.0f, 40.0f);
    for (int f = 0; f < 5; ++f) p->Update(false, Dt());
    // The start (130, 140) turned by 90 degrees about (150, 140).
    EXPECT_FLOAT_EQ(Pos(p.get()).x, 150.0f);
    EXPECT_FLOAT_EQ(Pos(p.get()).y, 120.0f);
    EXPECT_EQ(p->destination, JST::iPOINT(150, 120));
}

TEST_F(BoardTest, ALockedPieceIgnoresTurns) {
    auto p = MakePiece(100, 100, 100, 100);
    p->locked = true;
    const std::vector<JST::fPOINT> before = Outline(*p);
    // A locked piece never starts a turn, so nothing is left for later frames to apply.
    p->ChangeRot(110.0f, 100.0f);
    EXPECT_EQ(p->turn, 0.0f);
    EXPECT_FLOAT_EQ(Outline(*p)[0].x, before[0].x);
}

TEST_F(BoardTest, LiftAndSettleTakeHalfASecond) {
    auto p = MakePiece(100, 100, 100, 100);
    p->liftDirection = 1;
    SetDt(0.2f);
    p->Update(false, Dt());
    // The lift rises at 2 per second: 0.2 s gives 0.4, and the third frame clamps it to 1 and ends
    // the lift.
    EXPECT_FLOAT_EQ(p->lift, 0.4f);
    p->Update(false, Dt());
    p->Update(false, Dt());
    EXPECT_FLOAT_EQ(p->lift, 1.0f);
    EXPECT_EQ(p->liftDirection, 0);
    p->liftDirection = -1;
    for (int f = 0; f < 3; ++f) p->Update(false, Dt());
    EXPECT_FLOAT_EQ(p->lift, 0.0f);
    EXPECT_EQ(p->liftDirection, 0);
}

TEST_F(BoardTest, LooseInnerPiecesFadeForTheBorderViewAndLeaveSelections) {
    auto inner = MakePiece(100, 100, 100, 100);
    auto edge = MakePiece(200, 100, 200, 100);
    edge->border = true;
    SetDt(0.25f);
    // With the border view on, an inner piece fades at 1 per second (0.25 s gives 0.75), while a
    // border piece stays fully shown.
    inner->Update(true, Dt());
    edge->Update(true, Dt());
    EXPECT_FLOAT_EQ(inner->visibility, 0.75f);
    EXPECT_FLOAT_EQ(edge->visibility, 1.0f);
    EXPECT_FALSE(inner->PieceInFrame(0, 0, 300, 300));
    EXPECT_TRUE(edge->PieceInFrame(300, 300, 0, 0)); // corners in any order
    for (int f = 0; f < 4; ++f) inner->Update(true, Dt());
    EXPECT_FLOAT_EQ(inner->visibility, 0.0f);
    for (int f = 0; f < 4; ++f) inner->Update(false, Dt());
    EXPECT_FLOAT_EQ(inner->visibility, 1.0f);
    EXPECT_TRUE(inner->PieceInFrame(100, 100, 100, 100)); // bounds included
}

TEST_F(BoardTest, TheFlySpeedIsDrawnFromTheApplicationsGenerator) {
    // Both pieces are made after seeding with the same value, so equal speeds show that the speed
    // comes from this generator.
    Game->GetRandom()->Seed(0);
    auto a = MakePiece(0, 0, 1000, 0);
    Game->GetRandom()->Seed(0);
    auto b = MakePiece(0, 0, 1000, 0);
    EXPECT_EQ(a->velocity.x, b->velocity.x);
    EXPECT_GE(a->velocity.x, 500);
    EXPECT_LE(a->velocity.x, 800);
}

} // namespace
} // namespace boardtest
