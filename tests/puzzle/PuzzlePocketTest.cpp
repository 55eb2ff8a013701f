// The pocket on a real board, driven by the mouse: opening and closing, and
// the rules for pieces going in and out.
#include "BoardTestSupport.h"
#include "ui/JBUTTONMAP4.h"
#include "puzzle/PUZZLE_POCKET.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_POCKET;

class PocketTest : public BoardTest {
protected:
    // Pieces well away from the open pocket's 614 x 460 corner: columns at
    // 680, 780, 880, 980... rows at 520, 620 (wrapping).
    static void SpreadRight(PUZZLE_PIECES_SYSTEM& b) {
        int k = 0;
        for (PUZZLE_PIECES* p : b.allPieces) {
            p->SetPos(680 + 110 * (k % 3), 510 + 110 * (k / 3 % 2) - (k >= 6 ? 380 : 0));
            ++k;
        }
    }
    JST::iPOINT Button(PUZZLE_PIECES_SYSTEM& b) {
        const JST::fPOINT p = b.pocket->button->position;
        return JST::iPOINT(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void ClickButton(PUZZLE_PIECES_SYSTEM& b) {
        const JST::iPOINT at = Button(b);
        MoveTo(b, at.x, at.y);
        Press(b, at.x, at.y);
        Release(b);
    }
    // Lets the panel slide to its end.
    void Slide(PUZZLE_PIECES_SYSTEM& b) {
        SetDt(0.1f);
        for (int f = 0; f < 8; ++f) MoveTo(b, 1000, 740);
        SetDt(0.0f);
    }
    // Carries the piece (by number) onto (x, y) and lets go there.
    int DropAt(PUZZLE_PIECES_SYSTEM& b, int number, int x, int y) {
        PUZZLE_PIECES* p = Piece(b, number);
        MoveTo(b, p->GetPosX(), p->GetPosY());
        Press(b, p->GetPosX(), p->GetPosY());
        MoveTo(b, x, y);
        MoveTo(b, x, y);
        return Release(b);
    }
};

TEST_F(PocketTest, SlidesOpenWithinHalfASecondAndBack) {
    auto b = MakeBoard();
    PUZZLE_POCKET& pocket = *b->pocket;
    EXPECT_EQ(pocket.size, JST::iPOINT(614, 460)); // 60 % of 1024 x 768
    EXPECT_FALSE(pocket.IsOpen());
    EXPECT_EQ(pocket.position.x, 20.0f);
    ClickButton(*b);
    EXPECT_TRUE(pocket.IsOpen());
    EXPECT_EQ(pocket.slide, 1);
    EXPECT_FALSE(pocket.button->active); // shows its "open" frame
    SetDt(0.1f);
    for (int f = 0; f < 6; ++f) MoveTo(*b, 1000, 740);
    EXPECT_EQ(pocket.slide, 0);
    EXPECT_EQ(pocket.position.x, static_cast<float>(pocket.openPosition.x));
    EXPECT_EQ(b->PocketOffset().x, 0.0f);
    // Over the open panel the mouse is in the pocket; beyond it not.
    MoveTo(*b, 600, 440);
    EXPECT_TRUE(b->MouseInPocket());
    MoveTo(*b, 700, 440);
    EXPECT_FALSE(b->MouseInPocket());
    SetDt(0.0f);
    ClickButton(*b);
    EXPECT_FALSE(pocket.IsOpen());
    Slide(*b);
    EXPECT_EQ(pocket.slide, 0);
    EXPECT_EQ(pocket.position.x, 20.0f);
    EXPECT_TRUE(pocket.button->active);
    EXPECT_TRUE(b->pocketUsed);
}

TEST_F(PocketTest, HoldingThePocketButtonBlocksTheBoard) {
    auto b = MakeBoard();
    SpreadRight(*b);
    const JST::iPOINT at = Button(*b);
    MoveTo(*b, at.x, at.y);
    Press(*b, at.x, at.y);
    for (int f = 0; f < 3; ++f) MoveTo(*b, at.x, at.y);
    EXPECT_FALSE(b->input.selecting);
    EXPECT_TRUE(b->pocket->button->pressed);
    Release(*b);
}

struct PocketCase {
    const char* name;
    bool selection; // pieces 0 and 1 selected together
    bool group;     // pieces 0 and 1 joined
    bool turned;    // piece 0 turned a quarter
    bool goesIn;
};

class PocketRules : public PocketTest, public ::testing::WithParamInterface<PocketCase> {};

TEST_P(PocketRules, DroppedOnTheClosedButton) {
    const PocketCase& c = GetParam();
    auto b = MakeBoard(400, 300, 3, c.turned);
    for (PUZZLE_PIECES* p : b->allPieces) {
        p->rotation = 0;
        p->angle = 0.0f;
    }
    SpreadRight(*b);
    if (c.turned) {
        PUZZLE_PIECES* p = Piece(*b, 0);
        p->ChangeRot(p->place.x, p->place.y);
        p->turn = 10.0f;
        p->Rotation();
    }
    if (c.group) {
        Piece(*b, 0)->group = Piece(*b, 1)->group = 5;
        Piece(*b, 1)->SetPos(Piece(*b, 0)->GetPosX() + 100, Piece(*b, 0)->GetPosY());
        b->unitsLeft = 11;
    }
    if (c.selection) Piece(*b, 0)->selected = Piece(*b, 1)->selected = true;
    const JST::iPOINT at = Button(*b);
    const int r = DropAt(*b, 0, at.x, at.y);

    for (int n : {0, 1}) {
        PUZZLE_PIECES* p = Piece(*b, n);
        const bool expected = c.goesIn && (n == 0 || c.selection);
        EXPECT_EQ(p->inPocket, expected) << c.name << " piece " << n;
        if (!expected) continue;
        EXPECT_EQ(r, PUZZLE_PIECES_SYSTEM::kHintOff) << c.name;
        // A random place inside the open pocket's frame, hidden while closed.
        const int cell = Piece(*b, 0)->cell.x;
        EXPECT_GE(p->GetPosX(), 0) << c.name;
        EXPECT_LE(p->GetPosX(), b->pocket->size.x - cell) << c.name;
        EXPECT_GE(p->GetPosY(), 0) << c.name;
        EXPECT_LE(p->GetPosY(), b->pocket->size.y - cell) << c.name;
        EXPECT_EQ(b->WhoIn(p->GetPosX(), p->GetPosY()), 0) << c.name;
    }
    if (c.turned) {
        EXPECT_EQ(Piece(*b, 0)->rotation, 1) << c.name;
    }

    // Opened, the pocket gives them back where they lie.
    ClickButton(*b);
    Slide(*b);
    for (int n : {0, 1}) {
        PUZZLE_PIECES* p = Piece(*b, n);
        if (!p->inPocket) continue;
        EXPECT_EQ(b->pieces[static_cast<size_t>(b->WhoIn(p->GetPosX(), p->GetPosY()) - 1)], p) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PocketRules,
                         ::testing::Values(PocketCase{"SinglePiece", false, false, false, true},
                                           PocketCase{"TurnedPiece", false, false, true, true},
                                           PocketCase{"Selection", true, false, false, true},
                                           PocketCase{"GroupStaysOut", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PocketTest, InAndOutOfTheOpenPocket) {
    auto b = MakeBoard(400, 300, 3, true);
    SpreadRight(*b);
    ClickButton(*b);
    Slide(*b);
    ASSERT_TRUE(b->pocket->IsOpen());
    PUZZLE_PIECES* p = Piece(*b, 4);
    // Dropped over the open pocket: it stays where it was let go.
    EXPECT_EQ(DropAt(*b, 4, 300, 250), PUZZLE_PIECES_SYSTEM::kHintOff);
    EXPECT_TRUE(p->inPocket);
    EXPECT_EQ(p->GetPosX(), 300);
    // A press on the open pocket beside the piece starts no selection.
    MoveTo(*b, 100, 400);
    Press(*b, 100, 400);
    EXPECT_FALSE(b->input.selecting);
    Release(*b);
    // A piece outside cannot be turned while the mouse is over the pocket,
    // nor taken there; the one in the pocket can.
    RightClick(*b, 300, 250);
    EXPECT_GT(p->turn, 0.0f);

    // Closed: it slides away with the panel and is out of reach.
    SetDt(0.1f);
    for (int f = 0; f < 3; ++f) Frame(*b);
    SetDt(0.0f);
    ClickButton(*b);
    Slide(*b);
    EXPECT_LT(b->PocketOffset().x, -500.0f);
    EXPECT_EQ(b->WhoIn(300, 250), 0);
    // The sort leaves it where it is; the hint never points at it.
    const JST::iPOINT kept = p->destination;
    b->Sort();
    EXPECT_EQ(p->destination, kept);
    for (int round = 0; round < 10; ++round) {
        b->Help();
        EXPECT_FALSE(p->hint);
    }
    b->HelpOff();

    // Opened again and carried out onto the board: out of the pocket.
    ClickButton(*b);
    Slide(*b);
    DropAt(*b, 4, 800, 700);
    EXPECT_FALSE(p->inPocket);
}

TEST_F(PocketTest, AJoinTakesTheGroupOutOfThePocket) {
    auto b = MakeBoard();
    SpreadRight(*b);
    ClickButton(*b);
    Slide(*b);
    Piece(*b, 5)->SetPos(300, 250);
    Piece(*b, 5)->inPocket = true;
    // Piece 6 dropped beside it, inside the pocket: they join and leave it.
    DropAt(*b, 6, 400, 250);
    EXPECT_NE(Piece(*b, 5)->group, 0);
    EXPECT_FALSE(Piece(*b, 5)->inPocket);
    EXPECT_FALSE(Piece(*b, 6)->inPocket);
}

TEST_F(PocketTest, RestingPiecesKeepClearOfThePocketEdges) {
    auto b = MakeBoard();
    SpreadRight(*b);
    PUZZLE_PIECES* p = Piece(*b, 2);
    p->SetPos(600, 450);
    p->inPocket = true;
    SetDt(0.02f);
    for (int f = 0; f < 10; ++f) Frame(*b);
    EXPECT_LE(Pos(p).x, 614.0f - 100 / 1.2f + 20);
    EXPECT_LE(Pos(p).y, 460.0f - 100 / 1.2f + 20);
}

TEST_F(PocketTest, ACellLargerThanThePocketStillLandsInIt) {
    // Cells of 400 x 400 in a 614 x 460 pocket: only one place fits across.
    auto b = MakeBoard(1200, 800, 2);
    for (PUZZLE_PIECES* p : b->allPieces) p->SetPos(800, 600);
    Piece(*b, 0)->cell.x = 700; // wider than the pocket
    Piece(*b, 1)->selected = true;
    Piece(*b, 2)->selected = true;
    b->VK(true);
    for (int n : {1, 2}) {
        EXPECT_TRUE(Piece(*b, n)->inPocket);
        EXPECT_EQ(Piece(*b, n)->GetPosX(), 0);
        EXPECT_GE(Piece(*b, n)->GetPosY(), 0);
    }
}

} // namespace
} // namespace boardtest
