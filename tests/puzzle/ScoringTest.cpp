// Points of a join, the effects it starts, and the completion show that ends
// in the win dialog.
#include <algorithm>
#include <vector>

#include "BoardTestSupport.h"
#include "config/Config.h"
#include "TestSupport.h"
#include "shell/JDIALOGWIN.h"
#include "puzzle/PUZZLE_SCORE.h"

namespace boardtest {
namespace {

struct JoinCase {
    const char* name;
    float sinceJoin;
    int gain;     // of a join of two loose pieces
    int speedSum; // afterwards, from 0
};

class JoinScore : public BoardTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinScore, FollowsTheSpeedRule) {
    const JoinCase& c = GetParam();
    auto b = MakeBoard();
    Spread(*b);
    Piece(*b, 5)->SetPos(400, 400);
    b->sinceJoin = c.sinceJoin;
    Drop(*b, 6, 500, 400);
    ASSERT_EQ(b->joins, 1);
    EXPECT_EQ(b->points, c.gain);
    EXPECT_EQ(b->speedSum, c.speedSum);
    EXPECT_EQ(b->score->target, c.gain);
    EXPECT_FLOAT_EQ(b->sinceJoin, 0.0f);
    // The floating "+N" and the spark to the score.
    EXPECT_EQ(b->effects.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, JoinScore,
                         ::testing::Values(JoinCase{"TenSeconds", 10.0f, 12, 0}, JoinCase{"FourSeconds", 4.0f, 13, 0},
                                           JoinCase{"OneSecond", 1.0f, 16, 2}, JoinCase{"HalfASecond", 0.5f, 20, 4},
                                           JoinCase{"SameFrame", 0.0f, 16, 2}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TwoJoinsInOneDropScoreTheSecondAtFullSpeed) {
    auto b = MakeBoard();
    Spread(*b);
    Piece(*b, 4)->SetPos(300, 400);
    Piece(*b, 6)->SetPos(500, 400);
    b->sinceJoin = 4.0f;
    Drop(*b, 5, 402, 405);
    ASSERT_EQ(b->joins, 2);
    // 2 pieces at k = 0.5, then 3 pieces at k = 2: 13 + 18.
    EXPECT_EQ(b->points, 31);
    EXPECT_EQ(b->speedSum, 2);
    EXPECT_EQ(b->effects.size(), 4u);
}

// The last join of a 60 x 40 puzzle: two halves of 1,200 pieces, a
// millisecond after the join before. Merged size times speed, the 12 of a
// join and the 2,400 of the finished picture, all within the integers.
TEST_F(BoardTest, TheLastJoinOfATwoThousandFourHundredPiecePuzzle) {
    auto b = MakeBoard(1200, 800, 40);
    ASSERT_EQ(b->cols, 60);
    ASSERT_EQ(b->rows, 40);
    const JST::iPOINT cell = Piece(*b, 0)->cell;
    for (PUZZLE_PIECES* p : b->allPieces) {
        // The right half lies a little away from the left.
        const int away = p->col >= 30 ? 3 : 0;
        p->SetPos(100 + cell.x * p->col + away, 100 + cell.y * p->row + away);
        p->group = p->col < 30 ? 1 : 2;
    }
    b->nextGroup = 2;
    b->unitsLeft = 2;
    b->borderUnits = 2;
    b->joins = 2398;
    b->points = 50000;
    b->sinceJoin = 0.001f;
    ASSERT_TRUE(b->Banzai(b->IndexOf(Piece(*b, 30))));
    EXPECT_EQ(b->unitsLeft, 1);
    EXPECT_EQ(b->mergedSize, 2400);
    // k = 2 / 0.001 = 2,000: 2,400 x 2,000 + 12, then 60 x 40 for the picture.
    EXPECT_NEAR(b->points, 50000 + 4800012 + 2400, 2);
    EXPECT_GT(b->points, 4800000);
    EXPECT_EQ(b->score->target, b->points);
    EXPECT_EQ(b->finale, 0);
}

TEST_F(BoardTest, ScoreDisplayCountsUpInTwoSeconds) {
    GAME::PUZZLE_SCORE s(nullptr);
    s.SetScore(100);
    s.Update(1.0f);
    EXPECT_FLOAT_EQ(s.shown, 50.0f);
    s.SetScore(0); // no score below 1 is shown
    EXPECT_EQ(s.target, 100);
    s.Update(1.5f);
    EXPECT_FLOAT_EQ(s.shown, 100.0f);
}

TEST_F(BoardTest, TheLastJoinStartsTheShowThatEndsInTheWinDialog) {
    auto b = MakeBoard();
    ASSERT_EQ(b->cols * b->rows, 12);
    GAME::PUZZLE_PLAYER_PROFILE player;
    b->profile = &player;
    GAME::TheConfig().COLLECTOR_1 = 10, GAME::TheConfig().COLLECTOR_2 = 100, GAME::TheConfig().COLLECTOR_3 = 1000,
    GAME::TheConfig().COLLECTOR_4 = 10000, GAME::TheConfig().COLLECTOR_5 = 1000000;
    GAME::TheConfig().BICH_1 = 1, GAME::TheConfig().BICH_2 = 5, GAME::TheConfig().BICH_3 = 10,
    GAME::TheConfig().BICH_4 = 20;
    // Loose pieces in two columns on the left; the picture is put together on the right.
    for (PUZZLE_PIECES* p : b->allPieces) {
        const int k = p->row * b->cols + p->col;
        p->SetPos(100 + 120 * (k % 2), 100 + 110 * (k / 2));
    }
    Piece(*b, 0)->SetPos(500, 250);
    for (int k = 1; k < 11; ++k) Drop(*b, k, 500 + 100 * (k % 4), 250 + 100 * (k / 4));
    ASSERT_EQ(b->unitsLeft, 2);
    EXPECT_EQ(b->finale, -1);
    const int before = b->points, joins = b->joins;
    b->sinceJoin = 10.0f;
    b->TakeEvents();
    Drop(*b, 11, 800, 450);
    ASSERT_EQ(b->unitsLeft, 1);
    ASSERT_EQ(b->joins, joins + 1);
    using GAME::BoardEvent;
    // This join closes the border as well.
    EXPECT_EQ(b->TakeEvents(), (std::vector<BoardEvent>{BoardEvent::BorderFinished, BoardEvent::Assembled,
                                                         BoardEvent::ScoreChanged, BoardEvent::Joined}));
    // Eleven pieces join one at k = 0.2, plus one point a piece for the whole picture.
    EXPECT_EQ(b->points - before, static_cast<int>(12 * 0.2f + 12) + 12);
    EXPECT_EQ(b->finale, 0);

    // Thirteen flashes of 0.3 seconds, then the win.
    SetDt(0.1f);
    int frames = 0, r = 0;
    while (frames < 100 && (r = Frame(*b)) != PUZZLE_PIECES_SYSTEM::kCompleted) ++frames;
    ASSERT_EQ(r, PUZZLE_PIECES_SYSTEM::kCompleted);
    EXPECT_GE(frames, 38);
    EXPECT_LE(frames, 53); // three or four frames a flash
    ASSERT_NE(b->result, nullptr);
    // Finished once, then a trophy event for each kind reached.
    const std::vector<BoardEvent> events = b->TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), BoardEvent::Finished);
    EXPECT_EQ(std::count(events.begin(), events.end(), BoardEvent::Finished), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), BoardEvent::TrophyEarned),
              static_cast<long>(events.size()) - 1);
    // The main screen shows the result in the win dialog.
    const std::unique_ptr<GAME::JDIALOGWIN> dialog =
        GAME::MakeWinDialog(window->context(), *b->result, b->smallImageName);
    EXPECT_EQ(dialog->result->pieces, 12);
    EXPECT_EQ(dialog->result->score, b->points);
    EXPECT_EQ(dialog->result->inconstancy, 1); // the first puzzle ever
    EXPECT_EQ(player.puzzlesCompleted, 1);
    EXPECT_EQ(player.piecesCollected, 12u);
    EXPECT_EQ(dialog->result->collector, 1); // 12 pieces: the first level
    EXPECT_EQ(static_cast<uint32_t>(b->points), player.totalScore);
    EXPECT_GT(dialog->result->year, 2000);
    EXPECT_EQ(static_cast<long>(events.size()) - 1, (dialog->result->collector != 0) +
                                                        (dialog->result->inconstancy != 0) +
                                                        (dialog->result->jigsawMaster != 0) +
                                                        (dialog->result->endurance != 0) +
                                                        (dialog->result->meditation != 0) +
                                                        (dialog->result->sage != 0) + (dialog->result->overlord != 0));

    // The board stays finished and reports nothing more; the dialog waits
    // until Enter closes it.
    EXPECT_EQ(Frame(*b), PUZZLE_PIECES_SYSTEM::kAssembled);
    EXPECT_TRUE(b->TakeEvents().empty());
    EXPECT_EQ(dialog->Update(0.0f), 0);
    INPUTNAME->EventKeyDown(13);
    EXPECT_EQ(dialog->Update(0.0f), -1);
    EXPECT_EQ(Frame(*b), PUZZLE_PIECES_SYSTEM::kAssembled);
    INPUTNAME->EventKeyUp(13);
}

TEST_F(BoardTest, TheTestAssemblyKeyJoinsPieceByPieceOnlyWhenAskedFor) {
    auto b = MakeBoard(400, 300, 3, true);
    Spread(*b);
    auto pressF9 = [&] {
        INPUTNAME->EventKeyDown(0x78);
        Frame(*b);
        INPUTNAME->EventKeyUp(0x78);
        Frame(*b);
    };
    pressF9();
    EXPECT_EQ(b->joins, 0); // a player's F9 does nothing
    testsupport::ScopedEnv on("KUSOCHKI_TEST_ASSEMBLE", "1");
    for (int i = 0; i < 11; ++i) pressF9();
    EXPECT_EQ(b->unitsLeft, 1);
    EXPECT_EQ(b->joins, 11);
    EXPECT_EQ(b->finale, 0);
    EXPECT_GT(b->points, 11 * 12);
}

TEST_F(BoardTest, TheCompletedBorderIsLitOnceAround) {
    auto b = MakeBoard();
    Spread(*b);
    const int ring = static_cast<int>(b->borderRing.size());
    ASSERT_EQ(ring, 10);
    b->borderWalk = 0;
    SetDt(0.01f);
    int frames = 0;
    while (b->borderWalk >= 0 && frames < 1000) {
        Frame(*b);
        ++frames;
    }
    EXPECT_EQ(b->borderWalk, -2);
    // 0.8 / (cols + rows - 2) seconds a piece: 1.6 seconds round, give or take a frame a piece.
    EXPECT_GE(frames, 160);
    EXPECT_LE(frames, 175);
}

} // namespace
} // namespace boardtest
