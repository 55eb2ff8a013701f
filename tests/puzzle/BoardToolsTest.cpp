// The play tools on a real board: hint, sort, the switches, the magnifier's
// view, and turning groups that hold a piece fixed by fast assembly.
#include <cstdlib>
#include <vector>

#include "BoardTestSupport.h"
#include "puzzle/FLUING_FRAME.h"
#include "ui/JBUTTONMAP4.h"
#include "puzzle/PUZZLE_POCKET.h"

namespace boardtest {
namespace {

// True only for pieces that share a column with rows one apart, or share a row with columns one
// apart. Diagonal pieces and a piece with itself give false.
bool GridNeighbours(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) {
    return (a->col == b->col && std::abs(a->row - b->row) == 1) ||
           (a->row == b->row && std::abs(a->col - b->col) == 1);
}

// Collects the pieces flagged as hinted, in the order of allPieces.
std::vector<PUZZLE_PIECES*> Hinted(PUZZLE_PIECES_SYSTEM& b) {
    std::vector<PUZZLE_PIECES*> out;
    for (PUZZLE_PIECES* p : b.allPieces)
        if (p->hint) out.push_back(p);
    return out;
}

// Joins the pieces (by number) into one group by hand.
void Group(PUZZLE_PIECES_SYSTEM& b, std::initializer_list<int> numbers, int group) {
    // The group number alone joins them. unitsLeft drops by one less than the count, because n
    // separate units become one: {5, 6} lowers it by 1, and a single number by 0.
    for (int n : numbers) b.allPieces.at(static_cast<size_t>(n))->group = group;
    b.unitsLeft -= static_cast<int>(numbers.size()) - 1;
}

// The default board is 4 columns by 3 rows, numbered row * 4 + col.
TEST_F(BoardTest, HintPointsAtTwoFittingPiecesAndRaisesThem) {
    auto b = MakeBoard();
    Spread(*b);
    EXPECT_TRUE(b->Help());
    const auto hinted = Hinted(*b);
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_TRUE(GridNeighbours(hinted[0], hinted[1]));
    EXPECT_TRUE(b->hintActive);
    EXPECT_EQ(b->hintsUsed, 1);
    // Both lie on top of the play order now.
    EXPECT_TRUE(b->pieces[0]->hint);
    EXPECT_TRUE(b->pieces[1]->hint);
    // The places are remembered as (col, row).
    for (const JST::iPOINT place : {b->hintA, b->hintB}) {
        // A place is stored as (col, row), so the piece number is y * cols + x. For example, (2,
        // 1) on 4 columns is piece 6.
        const PUZZLE_PIECES* p = Piece(*b, place.y * b->cols + place.x);
        EXPECT_TRUE(p->hint);
    }
    b->HelpOff();
    EXPECT_TRUE(Hinted(*b).empty());
    EXPECT_FALSE(b->hintActive);
}

TEST_F(BoardTest, HintNeedsTwoUnits) {
    auto b = MakeBoard();
    // unitsLeft is forced to 1 with twelve pieces still loose: Help must refuse, and the hint
    // counter must not move.
    b->unitsLeft = 1;
    EXPECT_FALSE(b->Help());
    EXPECT_EQ(b->hintsUsed, 0);
    EXPECT_FALSE(b->hintActive);
}

TEST_F(BoardTest, HintNeverPairsPiecesAlreadyJoined) {
    auto b = MakeBoard();
    Spread(*b);
    // All but the bottom-right corner are one group: the only pairs left are
    // piece 11 with 7 or with 10, whatever the last hint was.
    Group(*b, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1);
    // Help is called repeatedly because its choice of pair may differ from call to call.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(b->Help()) << round;
        const auto hinted = Hinted(*b);
        ASSERT_EQ(hinted.size(), 2u);
        EXPECT_TRUE(hinted[0] == Piece(*b, 11) || hinted[1] == Piece(*b, 11)) << round;
        EXPECT_TRUE(GridNeighbours(hinted[0], hinted[1]));
    }
    // Once everything is one group there is nothing to show.
    Group(*b, {11}, 1);
    b->unitsLeft = 1;
    EXPECT_FALSE(b->Help());
}

TEST_F(BoardTest, HintUsesOnlyVisibleReachablePieces) {
    struct Case {
        const char* name;
        bool borderOnly;
        int pocketed; // a piece in the closed pocket, or -1
    } cases[] = {{"border only", true, -1}, {"piece in the closed pocket", false, 1}, {"both", true, 4}};
    for (const Case& c : cases) {
        auto b = MakeBoard();
        Spread(*b);
        b->borderOnly = c.borderOnly;
        // The pocket is not opened, so a pocketed piece is out of reach.
        if (c.pocketed >= 0) Piece(*b, c.pocketed)->inPocket = true;
        // Several rounds, so that a pair which breaks the rule has a chance to be picked.
        for (int round = 0; round < 15; ++round) {
            ASSERT_TRUE(b->Help()) << c.name;
            for (PUZZLE_PIECES* p : Hinted(*b)) {
                if (c.borderOnly) {
                    EXPECT_TRUE(p->border) << c.name;
                }
                EXPECT_FALSE(p->inPocket) << c.name;
            }
        }
    }
}

TEST_F(BoardTest, TheBoardEndsTheHintWhenAnotherPieceIsTaken) {
    auto b = MakeBoard();
    Spread(*b);
    ASSERT_TRUE(b->Help());
    PUZZLE_PIECES* other = nullptr;
    for (PUZZLE_PIECES* p : b->allPieces)
        if (!p->hint && !(p->col == b->hintA.x && p->row == b->hintA.y) &&
            !(p->col == b->hintB.x && p->row == b->hintB.y))
            other = p;
    ASSERT_NE(other, nullptr);
    // The press frame itself reports that the hint ended.
    EXPECT_EQ(Press(*b, other->GetPosX(), other->GetPosY()), PUZZLE_PIECES_SYSTEM::kHintOff);
    Release(*b);
    EXPECT_TRUE(Hinted(*b).empty());
}

TEST_F(BoardTest, TurningAHintedPieceKeepsTheHintTurningAnotherEndsIt) {
    auto b = MakeBoard(400, 300, 3, true);
    Spread(*b);
    ASSERT_TRUE(b->Help());
    PUZZLE_PIECES* hinted = nullptr;
    PUZZLE_PIECES* other = nullptr;
    for (PUZZLE_PIECES* p : b->allPieces) {
        // `hinted` ends up as the last piece at a hint place, and `other` as the last piece
        // elsewhere.
        const bool inPair = (p->col == b->hintA.x && p->row == b->hintA.y) || (p->col == b->hintB.x && p->row == b->hintB.y);
        (inPair ? hinted : other) = p;
    }
    ASSERT_TRUE(hinted && other);
    // RightClick returns the value of its press frame. Turning a piece of the pair reports nothing
    // and leaves the hint on.
    EXPECT_EQ(RightClick(*b, hinted->GetPosX(), hinted->GetPosY()), PUZZLE_PIECES_SYSTEM::kNothing);
    EXPECT_TRUE(b->hintActive);
    EXPECT_FALSE(Hinted(*b).empty());
    EXPECT_EQ(RightClick(*b, other->GetPosX(), other->GetPosY()), PUZZLE_PIECES_SYSTEM::kHintOff);
    EXPECT_FALSE(b->hintActive);
    EXPECT_TRUE(Hinted(*b).empty());
}

// ---- Sort -------------------------------------------------------------------

struct SortCase {
    // w, h and n go to MakeBoard. The flags join pieces 5 and 6, put piece 9 in the pocket, and
    // lock piece 3.
    const char* name;
    int w, h, n;
    bool withGroup, withPocket, fixedPiece;
};

class Sorting : public BoardTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, LoosePiecesSpreadCornersGoToCorners) {
    const SortCase& c = GetParam();
    auto b = MakeBoard(c.w, c.h, c.n);
    Spread(*b);
    if (c.withGroup) {
        Group(*b, {5, 6}, 7);
        // Piece 6 is placed 100 pixels right of piece 5, so after gliding the test can check that
        // this offset held.
        Piece(*b, 6)->SetPos(Piece(*b, 5)->GetPosX() + 100, Piece(*b, 5)->GetPosY());
    }
    if (c.withPocket) Piece(*b, 9)->inPocket = true;
    if (c.fixedPiece) Piece(*b, 3)->locked = true;
    std::vector<JST::iPOINT> before;
    // `before` is indexed below by row * cols + col, the same numbering that Piece uses on
    // allPieces.
    for (PUZZLE_PIECES* p : b->allPieces) before.push_back(p->destination);

    b->Sort();
    EXPECT_TRUE(b->sortUsed);

    const auto& board = b->board;
    const int cell = Piece(*b, 0)->cell.x;
    const int last = b->cols * b->rows - 1;
    for (PUZZLE_PIECES* p : b->allPieces) {
        const int number = p->row * b->cols + p->col;
        const JST::iPOINT d = p->destination;
        // Grouped, pocketed and locked pieces must keep the destination they had before the sort.
        const bool stays = p->group != 0 || p->inPocket || p->locked;
        if (stays) {
            EXPECT_EQ(d, before[static_cast<size_t>(number)]) << c.name << " piece " << number;
            continue;
        }
        EXPECT_GE(d.x, board.left) << c.name << " piece " << number;
        EXPECT_LE(d.x, board.right) << c.name << " piece " << number;
        EXPECT_GE(d.y, board.top) << c.name << " piece " << number;
        EXPECT_LE(d.y, board.bottom) << c.name << " piece " << number;
        // A corner of the picture lies nearer its corner of the board than
        // any other piece sorted, clear of the pocket.
        JST::iPOINT corner{-1, -1};
        // On the default 4 x 3 board these four are pieces 0, 3, 8 and 11.
        if (number == 0) corner = JST::iPOINT(board.left, board.top);
        if (number == b->cols - 1) corner = JST::iPOINT(board.right, board.top);
        if (number == last - b->cols + 1) corner = JST::iPOINT(board.left, board.bottom);
        if (number == last) corner = JST::iPOINT(board.right, board.bottom);
        if (corner.x < 0) continue;
        // Manhattan distance from the board corner.
        auto far = [&](JST::iPOINT a) { return std::abs(a.x - corner.x) + std::abs(a.y - corner.y); };
        for (PUZZLE_PIECES* q : b->allPieces) {
            if (q == p || q->group != 0 || q->inPocket || q->locked) continue;
            EXPECT_LE(far(d), far(q->destination)) << c.name << " corner " << number;
        }
        const JST::iPOINT pocket = b->pocket->ClosedExtent();
        // The piece's top-left, its destination less half a cell, must not fall inside the
        // pocket's closed extent counted from the board's origin.
        EXPECT_FALSE(d.x - cell / 2 < pocket.x && d.y - cell / 2 < pocket.y) << c.name << " corner " << number;
    }
    // Pieces glide there within a second; the group is still in one piece.
    SetDt(0.05f);
    // 30 frames of 0.05 s equal the 1.5 s the glide is given.
    for (int f = 0; f < 30; ++f) Frame(*b);
    if (c.withGroup) {
        // The exact 100-pixel offset shows that the group moved as one.
        EXPECT_EQ(Piece(*b, 6)->GetPosX() - Piece(*b, 5)->GetPosX(), 100) << c.name;
        EXPECT_EQ(Piece(*b, 6)->GetPosY(), Piece(*b, 5)->GetPosY()) << c.name;
    }
}

// Each case is named after its `name` field in the test output.
INSTANTIATE_TEST_SUITE_P(Table, Sorting,
                         ::testing::Values(SortCase{"TwelvePieces", 400, 300, 3, false, false, false},
                                           SortCase{"WithGroupPocketAndFixed", 400, 300, 3, true, true, true},
                                           // Cells of 400 pixels: larger than a quarter of the board.
                                           SortCase{"CellsLargerThanAQuarter", 1200, 800, 2, false, false, false},
                                           SortCase{"ManyPieces", 600, 450, 9, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, SortCutsTheListIntoFourRunsOfQuarters) {
    auto b = MakeBoard(); // 12 pieces: runs of 4
    Spread(*b);
    b->Sort();
    // The screen centre, the middleScreen that SetUp sets.
    const int cx = 512, cy = 384;
    for (PUZZLE_PIECES* p : b->allPieces) {
        const int number = p->row * b->cols + p->col;
        // Corners are skipped here because they go to their own corners.
        if (number == 0 || number == 3 || number == 8 || number == 11) continue; // corners
        // Pieces run in blocks of four, and quarter 0 to 3 are top-left, top-right, bottom-left
        // and bottom-right. For example, piece 5 is in quarter 1, so x > 512 and y is not below
        // the centre.
        const int quarter = number / 4;
        const JST::iPOINT d = p->destination;
        EXPECT_EQ(d.x > cx, quarter == 1 || quarter == 3) << number;
        EXPECT_EQ(d.y > cy, quarter >= 2) << number;
    }
}

// ---- Switches -----------------------------------------------------------------

TEST_F(BoardTest, SwitchesToggleAndReportTheirState) {
    auto b = MakeBoard();
    // Each call returns the new state, and the glass samples the screen texture.
    EXPECT_TRUE(b->SetMagnifer());
    EXPECT_EQ(b->magnifier->GetTexture(), zem->GetScreen());
    EXPECT_FALSE(b->SetMagnifer());
    EXPECT_TRUE(b->bShowLitleFrame());
    EXPECT_FALSE(b->bShowLitleFrame());

    // The picture is shrunk first, so the test can see that showing the frame resets it to full
    // size and centres it at middleScreen.
    b->picture->SetSize(0.5f, 0.5f);
    EXPECT_TRUE(b->bShowFrame());
    EXPECT_FLOAT_EQ(b->picture->size.x, 1.0f);
    EXPECT_EQ(b->picture->position.x, 512.0f);
    EXPECT_EQ(b->picture->position.y, 384.0f);
    EXPECT_FALSE(b->bShowFrame());

    EXPECT_TRUE(b->SetBorder());
    EXPECT_FALSE(b->SetBorder());
    // Once the light has run round the finished border, the view stays as it is.
    b->borderWalk = -2;
    EXPECT_FALSE(b->SetBorder());
    // With borderOnly set directly, the call reports true even though borderWalk is still at -2.
    b->borderOnly = true;
    EXPECT_TRUE(b->SetBorder());
}

TEST_F(BoardTest, BorderOnlyFadesInnerPiecesWhichCannotBeTaken) {
    auto b = MakeBoard();
    Spread(*b);
    b->SetBorder();
    SetDt(0.25f);
    // Five frames of 0.25 s give the fade 1.25 s. Piece 5 (col 1, row 1) is inner, and piece 4
    // (col 0, row 1) is on the border.
    for (int f = 0; f < 5; ++f) Frame(*b);
    EXPECT_EQ(Piece(*b, 5)->visibility, 0.0f);
    EXPECT_EQ(Piece(*b, 4)->visibility, 1.0f);
    SetDt(0.0f);
    // Spread puts piece 5 at (150 + 200, 150 + 200). The press takes no piece and starts a
    // selection instead.
    Press(*b, 350, 350); // on inner piece 5: nothing to take
    EXPECT_EQ(b->held, 0);
    EXPECT_TRUE(b->input.selecting);
    Release(*b);
}

TEST_F(BoardTest, TheFlyFrameIsMadeForThePictureAndClosesFromItsButton) {
    auto b = MakeBoard();
    ASSERT_NE(b->flyFrame, nullptr);
    // The 400 x 300 picture at scale 0.6 gives a 240 x 180 box.
    EXPECT_EQ(b->flyFrame->pictureSize, JST::iPOINT(400, 300));
    EXPECT_FLOAT_EQ(b->flyFrame->scale, 0.6f);
    EXPECT_EQ(b->flyFrame->box, JST::iPOINT(240, 180));
    ASSERT_TRUE(b->bShowLitleFrame());
    // A click on its close button switches it off; the board tells the panel.
    const JST::fPOINT close = b->flyFrame->closeButton->position;
    // The press on the close button reports 0. The switch-off is reported on the release.
    EXPECT_EQ(Press(*b, static_cast<int>(close.x), static_cast<int>(close.y)), 0);
    EXPECT_EQ(Release(*b), PUZZLE_PIECES_SYSTEM::kFlyFrameOff);
    EXPECT_FALSE(b->flyFrameShown);
}

TEST_F(BoardTest, DraggingTheFlyFrameTakesNoPieceUnderIt) {
    auto b = MakeBoard();
    Spread(*b);
    b->bShowLitleFrame();
    // The frame covers (50, 130) to (290, 310), below the pocket's corner:
    // piece 0 lies under it.
    MoveTo(*b, 150, 150);
    Press(*b, 150, 150);
    EXPECT_EQ(b->held, 0);
    EXPECT_FALSE(b->input.selecting);
    MoveTo(*b, 170, 160);
    // The drag moved by (+20, +10), and the frame moved by the same amount from (50, 130), while
    // the piece under it stayed where it was.
    EXPECT_FLOAT_EQ(b->flyFrame->position.x, 70.0f);
    EXPECT_FLOAT_EQ(b->flyFrame->position.y, 140.0f);
    Release(*b);
    EXPECT_FLOAT_EQ(Pos(Piece(*b, 0)).x, 150.0f);
}

// ---- Magnifier -------------------------------------------------------------------

struct GlassCase {
    const char* name;
    float mx, my;
    int texW, texH;
    float scale;
    JST::iPOINT offset;
    float u0, v0, u1, v1; // in texture pixels
};

TEST(MagnifierSource, StaysOnTheDrawnScreen) {
    const GlassCase cases[] = {
        {"centre", 512, 384, 1024, 768, 1.0f, {0, 0}, 442, 331.5f, 582, 436.5f},
        {"top-left corner", 0, 0, 1024, 768, 1.0f, {0, 0}, 0, 0, 140, 105},
        {"near the left edge", 30, 300, 1024, 768, 1.0f, {0, 0}, 0, 247.5f, 140, 352.5f},
        {"bottom-right corner", 1024, 768, 1024, 768, 1.0f, {0, 0}, 884, 663, 1024, 768},
        // 1024 x 768 shown on 1920 x 1080: scaled by 1.40625, 240 pixels of
        // black on either side. The glass never reaches into the black.
        {"letterboxed left", 0, 0, 1920, 1080, 1.40625f, {240, 0}, 240, 0, 240 + 140 * 1.40625f, 105 * 1.40625f},
        {"letterboxed right", 1024, 768, 1920, 1080, 1.40625f, {240, 0}, 240 + 884 * 1.40625f, 663 * 1.40625f, 1680,
         1080},
    };
    for (const GlassCase& c : cases) {
        const GAME::MAGNIFIER_SOURCE s =
            PUZZLE_PIECES_SYSTEM::MagnifierSource(c.mx, c.my, 1024, 768, c.scale, c.scale, c.offset, c.texW, c.texH);
        EXPECT_NEAR(s.u0 * c.texW, c.u0, 0.01f) << c.name;
        EXPECT_NEAR(s.v0 * c.texH, c.v0, 0.01f) << c.name;
        EXPECT_NEAR(s.u1 * c.texW, c.u1, 0.01f) << c.name;
        EXPECT_NEAR(s.v1 * c.texH, c.v1, 0.01f) << c.name;
    }
}

// ---- Groups with a fixed piece ----------------------------------------------------

TEST_F(BoardTest, AGroupHoldingAFixedPieceRefusesToTurn) {
    auto b = MakeBoard(400, 300, 3, true);
    for (PUZZLE_PIECES* p : b->allPieces) {
        // Steps each piece with ChangeRot and Rotation until its rotation reads 0, then zeroes the
        // angle, so every piece starts upright.
        while (p->rotation != 0) {
            p->ChangeRot(p->place.x, p->place.y);
            p->turn = 10.0f;
            p->Rotation();
        }
        p->angle = 0.0f;
    }
    Spread(*b);
    // Piece 6 sits 100 pixels right of piece 5 at (350, 350), next to it, before the two are
    // joined as group 3.
    Piece(*b, 6)->SetPos(450, 350);
    Group(*b, {5, 6}, 3);
    Piece(*b, 6)->locked = true; // placed by fast assembly before the join
    // The right click lands on piece 5. A group holding a locked piece must not start turning.
    RightClick(*b, 350, 350);
    EXPECT_EQ(Piece(*b, 5)->turn, 0.0f);
    EXPECT_EQ(Piece(*b, 6)->turn, 0.0f);
    // Calling RotStr directly for group 3 is refused in the same way.
    b->RotStr(3, 350, 350);
    EXPECT_EQ(Piece(*b, 5)->turn, 0.0f);
    // Without the fixed piece the group turns whole.
    Piece(*b, 6)->locked = false;
    RightClick(*b, 350, 350);
    // With the lock cleared, the same click starts both pieces turning.
    EXPECT_GT(Piece(*b, 5)->turn, 0.0f);
    EXPECT_GT(Piece(*b, 6)->turn, 0.0f);
}

} // namespace
} // namespace boardtest
