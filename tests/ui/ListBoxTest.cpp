// The scrolling name list: order, selection, deletion and scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlWindow.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "ui/JLISTBOX.h"
#include "render/JSPRITE.h"
#include "ui/JVSLIDER.h"
#include "app/ST_INPUT.h"
#include "TestSupport.h"

namespace {

// Uses a real GL window and a font built from a file that does not exist. The list sits at (50,
// 50), 200 x 100, with 20-pixel rows.
class List : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        in = INPUTNAME;
        // No glyph file is written; only the list's order, selection and scrolling are checked.
        font = std::make_unique<ZEM::JFONT>((dir / "none.xml").c_str(), 0);
        JLISTBOX::LOOK look;
        list = std::make_unique<JLISTBOX>(look);
        // Rows of 20 pixels in a list 100 high: five rows.
        list->rowHeight = 20;
        // The row stroke is sized to one full row, 200 x 20, and imageSize is set to match.
        list->stroke->SetSizePix(200, 20);
        list->stroke->imageSize = JST::iPOINT(200, 20);
        // 100 / 20 gives five visible rows.
        list->SetSize(200, 100);
        list->SetPos(50, 50);
    }
    void Add(std::initializer_list<const char*> names) {
        for (const char* n : names) list->AddElement(font.get(), n);
    }
    // Maps a null selection to "(none)", so the std::string is never built from a null pointer.
    std::string Selected() const {
        const char* s = list->GetSelectedString();
        return s ? s : "(none)";
    }
    // The mouse goes to x 60, inside the list's 50..250, and to the middle of row r; row 2 is at
    // 50 + 40 + 10 = 100. One frame runs with the button down and one with it up. in->Update(0)
    // after each list Update ages the input state, so the press and the release are seen as
    // separate edges.
    void ClickRow(int r) {
        in->EventMouseMove(60, 50 + 20 * r + 10);
        in->EventMouseLkm(true);
        list->Update(win.game().GetDt());
        in->Update(0);
        in->EventMouseLkm(false);
        list->Update(win.game().GetDt());
        in->Update(0);
    }

    testsupport::GlWindow win{800, 600};
    testsupport::TempDir dir;
    ZEM::ST_INPUT* in = nullptr;
    std::unique_ptr<ZEM::JFONT> font;
    std::unique_ptr<JLISTBOX> list;
};

} // namespace

TEST_F(List, NewestFirstAndAddingSelects) {
    Add({"a", "b", "c"});
    list->Update(win.game().GetDt());
    EXPECT_EQ(list->visibleRows, 5);
    EXPECT_EQ(list->first, 0);
    // Newest first: row 0 holds element 2 ("c") and row 2 holds element 0 ("a"). Row 3 is empty
    // and gives -1.
    EXPECT_EQ(list->ElementInRow(0), 2);
    EXPECT_EQ(list->ElementInRow(2), 0);
    EXPECT_EQ(list->ElementInRow(3), -1);
    EXPECT_EQ(Selected(), "c");
    EXPECT_EQ(list->slider->max, 0); // nothing to scroll
    ClickRow(2);
    EXPECT_EQ(Selected(), "a");
    ClickRow(4); // an empty row selects nothing new
    EXPECT_EQ(Selected(), "a");
}

TEST_F(List, DeletingSelectsTheNeighbour) {
    Add({"a", "b", "c"});
    list->DelElement(); // c goes, b (added before it) is selected
    EXPECT_EQ(Selected(), "b");
    ClickRow(1);          // a, the oldest
    EXPECT_EQ(Selected(), "a");
    list->DelElement();   // the new oldest is selected
    EXPECT_EQ(Selected(), "b");
    list->DelElement();
    EXPECT_EQ(Selected(), "(none)");
    // With the list empty, selectedIndex stays at 0 instead of going negative.
    EXPECT_EQ(list->selectedIndex, 0);
    // DelElement on an empty list returns 1.
    EXPECT_EQ(list->DelElement(), 1);
}

TEST_F(List, EntriesOwnTheirTexts) {
    std::string name = "Маша";
    list->AddElement(font.get(), name.c_str());
    // Overwriting the source string after AddElement shows that the list kept its own copy.
    name = "overwritten";
    EXPECT_EQ(Selected(), "Маша");
    EXPECT_TRUE(list->SearchMatches("Маша"));
    EXPECT_FALSE(list->SearchMatches("маша")); // case-sensitive
    EXPECT_FALSE(list->SearchMatches("Маш"));
    list->AddElement(font.get(), "Вася");
    EXPECT_TRUE(list->SelectText("Маша"));
    EXPECT_EQ(Selected(), "Маша");
    EXPECT_FALSE(list->SelectText("Петя"));
    EXPECT_EQ(Selected(), "Маша");
}

TEST_F(List, ScrollsWhenThereAreMoreEntriesThanRows) {
    Add({"1", "2", "3", "4", "5", "6", "7", "8"});
    list->Update(win.game().GetDt());
    // Eight entries in five rows leave 8 - 5 = 3 scroll positions.
    EXPECT_EQ(list->slider->max, 3);
    list->slider->SetValue(2);
    list->Update(win.game().GetDt());
    // With first at 2, row 0 shows element 8 - 1 - 2 = 5, which is "6".
    EXPECT_EQ(list->first, 2);
    EXPECT_EQ(list->ElementInRow(0), 5); // "6"
    ClickRow(0);
    EXPECT_EQ(Selected(), "6");
    // Deleting steps the scroll back; the first row never goes below 0.
    for (int i = 0; i < 8; ++i) {
        // Each deletion is followed by an Update, so first and selectedIndex are checked at every
        // size down to empty.
        list->DelElement();
        list->Update(win.game().GetDt());
        EXPECT_GE(list->first, 0);
        EXPECT_GE(list->selectedIndex, 0);
    }
    EXPECT_TRUE(list->elements.empty());
}

TEST_F(List, DrawsNamesWithPercentSigns) {
    // A folder name is text, never a format.
    Add({"%s%n%s", "100%"});
    list->Update(win.game().GetDt());
    // Names with % signs must be drawn as text; the test passes if the frame completes.
    win.Frame([&] { list->Render(); });
    SUCCEED();
}
