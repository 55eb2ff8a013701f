// The saves page: listing a player's saves with their completion, damaged
// saves, selection and paging, deleting with the trash button after the
// question, and a failed deletion that keeps the save listed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ui/BUTTONACT.h"
#include "BookTestSupport.h"
#include "shell/FRAME.h"
#include "shell/FRAME_INFO.h"
#include "ui/JBUTTONMAP4.h"
#include "shell/PUZZLE_MESSAGE_RESOLUTION.h"
#include "shell/PUZZLE_SAVEPANEL.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace booktest {
namespace {


// A 4 x 3 save (on the wide 4:3 thumbnail) with the given joins.
std::string Save(int joins, const char* thumb = "wide.png") {
    // Side count 3 gives the 4 x 3 layout of 12 pieces. Pieces 0 and 1 share group 1.
    GAME::SAVED_PUZZLE s;
    s.image = "p0.jpg";
    s.smallImage = thumb;
    s.pack = "DATA/low";
    s.sideCount = 3;
    s.joins = joins;
    s.nextGroup = 1;
    for (int n = 0; n < 12; ++n) s.pieces.push_back(GAME::SAVED_PIECE());
    s.pieces[0].group = s.pieces[1].group = 1;
    return s.Write();
}

class SavePanel : public HeadlessBookTest {
protected:
    void SetUp() override {
        HeadlessBookTest::SetUp();
        mkdir(folder.c_str(), 0755);
        // The screen centre matches the 1920 x 1080 layout that the tests pass to SetPos.
        Game->middleScreen = JST::iPOINT(960, 540);
    }
    void WriteSaves(int n) {
        // Save i is written with i % 12 joins, so a twelfth save would wrap back to 0.
        for (int i = 1; i <= n; ++i) testsupport::WriteFile(folder + "/" + std::to_string(i) + ".pzl", Save(i % 12));
    }
    static int X(const JSPRITE* s) { return static_cast<int>(s->position.x); }
    static int Y(const JSPRITE* s) { return static_cast<int>(s->position.y); }
    // stat also succeeds for a directory, which the undeletable-save test relies on.
    bool Exists(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0;
    }

    std::string folder = dir / "Игрок";
};

TEST_F(SavePanel, ListsEverySaveWithHowFarItIsDone) {
    testsupport::WriteFile(folder + "/1.pzl", Save(5));
    testsupport::WriteFile(folder + "/2.pzl", Save(0, "tall.png"));
    testsupport::WriteFile(folder + "/3.pzl", "<Save ImgSmAdr=\"square.png\" Min=\"banana\"/>");
    testsupport::WriteFile(folder + "/notes.txt", "not a save");
    PUZZLE_SAVEPANEL panel(ctx);
    // notes.txt is skipped, but the damaged 3.pzl is still listed, so Fill returns 3.
    EXPECT_EQ(panel.Fill(folder.c_str()), 3);
    ASSERT_EQ(panel.frames.size(), 3u);
    panel.SetPos(1920, 1080);

    // The listing runs from the last name to the first.
    const FRAME* damaged = panel.frames[0].get();
    const FRAME* fresh = panel.frames[1].get();
    const FRAME* half = panel.frames[2].get();
    EXPECT_EQ(half->saveFile, folder + "/1.pzl");
    EXPECT_EQ(half->picturePath, "p0.jpg");
    // minCount is 3, the side count the save was written with.
    EXPECT_EQ(half->minCount, 3);
    // 5 joins of the 11 a 4 x 3 puzzle takes: 45 %.
    EXPECT_EQ(half->info->count, 12);
    // 5 joins of the 11 needed gives 45.45, shown as 45. A damaged save reports -1.
    EXPECT_EQ(half->info->percent, 45);
    EXPECT_EQ(fresh->info->percent, 0);
    EXPECT_EQ(panel.frames[0]->saveOrder.x, 100);
    EXPECT_EQ(panel.frames[2]->saveOrder.y, 300);
    EXPECT_TRUE(panel.IsDamaged(damaged));
    EXPECT_FALSE(panel.IsDamaged(half));
    EXPECT_EQ(damaged->info->percent, -1);
    // The selection starts on the first listed frame, even when that frame is damaged.
    EXPECT_EQ(panel.Selected(), damaged);
}

// A puzzle of n pieces needs n - 1 joins, and the result is capped at 100: 11 of 12 gives 100, and
// so does 30. One piece, zero or negative pieces, and negative joins all give 0 instead of
// dividing by zero or going negative.
TEST(SavePanelPercent, NeverDividesByZero) {
    struct Case {
        int joins, pieces, percent;
    } cases[] = {{5, 12, 45}, {0, 12, 0}, {11, 12, 100}, {30, 12, 100}, {3, 1, 0}, {3, 0, 0}, {3, -4, 0}, {-2, 12, 0}};
    for (const Case& c : cases) EXPECT_EQ(PUZZLE_SAVEPANEL::Percent(c.joins, c.pieces), c.percent) << c.joins << "/" << c.pieces;
}

TEST_F(SavePanel, DeletingTheFirstSaveOfTheSecondSpreadTurnsBack) {
    WriteSaves(9);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 9);
    panel.SetPos(1920, 1080);
    // Nine saves make the next button active; eight is the most that fit on one spread, as the
    // deletion below shows.
    EXPECT_TRUE(panel.nextButton->active);
    Click(panel, X(panel.nextButton.get()), Y(panel.nextButton.get()));
    EXPECT_EQ(panel.spread, 1);
    EXPECT_EQ(panel.selected, 8);
    const std::string file = panel.frames[8]->saveFile;

    // With -1, DeleteSave removes the selected save, which here was the only one on the second
    // spread. The selection moves to the new last save, 7, and the panel turns back to spread 0.
    EXPECT_EQ(panel.DeleteSave(-1), 0);
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(panel.frames.size(), 8u);
    EXPECT_EQ(panel.selected, 7);
    EXPECT_EQ(panel.spread, 0);
    EXPECT_FALSE(panel.nextButton->active);
}

TEST_F(SavePanel, DeletingTheOnlySaveEmptiesThePanel) {
    WriteSaves(1);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 1);
    // Deleting the last save returns -1. The empty panel has no selection, and its Update also
    // returns -1.
    EXPECT_EQ(panel.DeleteSave(-1), -1);
    EXPECT_TRUE(panel.frames.empty());
    EXPECT_EQ(panel.Selected(), nullptr);
    EXPECT_EQ(panel.Update(app.GetDt()), -1);
    EXPECT_FALSE(Exists(folder + "/1.pzl"));
}

TEST_F(SavePanel, ASaveWhoseFileCannotBeDeletedStaysListed) {
    WriteSaves(2);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 2);
    // Something that is not a plain file now holds the save's name.
    const std::string file = panel.frames[0]->saveFile;
    std::remove(file.c_str());
    // Once a directory holds the save's name, removing the file fails. DeleteSave still returns 0
    // but keeps the entry.
    mkdir(file.c_str(), 0755);
    EXPECT_EQ(panel.DeleteSave(0), 0);
    EXPECT_EQ(panel.frames.size(), 2u);
    EXPECT_EQ(panel.frames[0]->saveFile, file);
}

TEST_F(SavePanel, ASaveWhoseFileIsGoneAlreadyCanBeRemoved) {
    WriteSaves(2);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 2);
    const std::string gone = panel.frames[0]->saveFile;
    // A file that is already gone counts as deleted, and its entry leaves the list.
    std::remove(gone.c_str());
    EXPECT_EQ(panel.DeleteSave(0), 0);
    ASSERT_EQ(panel.frames.size(), 1u);
    EXPECT_NE(panel.frames[0]->saveFile, gone);
}

TEST_F(SavePanel, ADoubleClickOnASaveResumesIt) {
    WriteSaves(3);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 3);
    panel.SetPos(1920, 1080);
    const int x = X(panel.frames[2].get()), y = Y(panel.frames[2].get());
    // A single click selects frame 2 and returns 0. The click on frame 0 moves the selection away,
    // so the double click must bring it back.
    EXPECT_EQ(Click(panel, x, y), 0);
    EXPECT_EQ(panel.selected, 2);
    Click(panel, X(panel.frames[0].get()), Y(panel.frames[0].get()));
    // The second press of a double click comes with the double-click event.
    EXPECT_EQ(Frame(panel, x, y, 1, true), PUZZLE_SAVEPANEL::kResume);
    // The release after the double click ends the press; the selection is frame 2 again.
    Frame(panel, x, y, -1);
    EXPECT_EQ(panel.Selected(), panel.frames[2].get());
}

TEST_F(SavePanel, ARefillStartsAtTheFirstSave) {
    WriteSaves(10);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 10);
    panel.SetPos(1920, 1080);
    Click(panel, X(panel.nextButton.get()), Y(panel.nextButton.get()));
    Click(panel, X(panel.frames[9].get()), Y(panel.frames[9].get()));
    EXPECT_EQ(panel.selected, 9);
    EXPECT_EQ(panel.spread, 1);

    // Another player's folder with two saves.
    const std::string other = dir / "Другой";
    mkdir(other.c_str(), 0755);
    testsupport::WriteFile(other + "/1.pzl", Save(1));
    testsupport::WriteFile(other + "/2.pzl", Save(2));
    // Clear followed by Fill on another folder resets the selection and the spread to 0. With only
    // two saves there is no next page.
    panel.Clear();
    EXPECT_EQ(panel.Fill(other.c_str()), 2);
    EXPECT_EQ(panel.selected, 0);
    EXPECT_EQ(panel.spread, 0);
    EXPECT_EQ(panel.Selected(), panel.frames[0].get());
    EXPECT_FALSE(panel.nextButton->active);
}

TEST_F(SavePanel, TheTrashButtonDeletesOnlyAfterTheQuestion) {
    WriteSaves(3);
    PUZZLE_SAVEPANEL panel(ctx);
    ASSERT_EQ(panel.Fill(folder.c_str()), 3);
    panel.SetPos(1920, 1080);
    Click(panel, X(panel.frames[1].get()), Y(panel.frames[1].get()));
    ASSERT_EQ(panel.selected, 1);
    const std::string chosen = panel.frames[1]->saveFile;

    // Cancel keeps everything.
    Click(panel, X(panel.trashButton.get()), Y(panel.trashButton.get()));
    ASSERT_TRUE(panel.Asking());
    EXPECT_TRUE(Exists(chosen));
    Click(panel, X(panel.question->cancelButton.get()), Y(panel.question->cancelButton.get()));
    EXPECT_FALSE(panel.Asking());
    EXPECT_TRUE(Exists(chosen));
    EXPECT_EQ(panel.frames.size(), 3u);

    // OK deletes the selected save.
    Click(panel, X(panel.trashButton.get()), Y(panel.trashButton.get()));
    ASSERT_TRUE(panel.Asking());
    // OK deletes the save that was selected when the question opened, and the selection falls back
    // to 0.
    Click(panel, X(panel.question->okButton.get()), Y(panel.question->okButton.get()));
    EXPECT_FALSE(panel.Asking());
    EXPECT_FALSE(Exists(chosen));
    EXPECT_EQ(panel.frames.size(), 2u);
    EXPECT_EQ(panel.selected, 0);
    EXPECT_TRUE(Exists(folder + "/1.pzl") || Exists(folder + "/3.pzl"));
}

} // namespace
} // namespace booktest
