// One category of the book: the spread layout, paging, selection, and the
// frames list reader with damaged lists.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "BookTestSupport.h"
#include "shell/FRAME.h"
#include "shell/FRAME_CHOISE_GROUP.h"
#include "ui/JBUTTONMAP4.h"

namespace booktest {
namespace {

// HeadlessBookTest runs each test in a scratch game folder holding the test thumbnails. A group is
// built from the first category element of a parsed list.
class FrameChoiseGroupTest : public HeadlessBookTest {
protected:
    std::unique_ptr<FRAME_CHOISE_GROUP> Make(const std::string& xml) {
        // The document is cleared before each parse, so each Make reads only its own list.
        doc.reset();
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        return std::make_unique<FRAME_CHOISE_GROUP>(ctx, doc.document_element().first_child());
    }
    std::unique_ptr<FRAME_CHOISE_GROUP> Make(int pictures) {
        auto g = Make(FramesList(1, pictures));
        // The centre of 1920 x 1080 is (960, 540). The slot and arrow positions used by these
        // tests come from this layout.
        g->SetPos(960, 540); // laid out for 1920 x 1080
        return g;
    }
    // Positions are floats; truncating them to int lets the tests compare exact pixel values.
    static int X(const JSPRITE* s) { return static_cast<int>(s->position.x); }
    static int Y(const JSPRITE* s) { return static_cast<int>(s->position.y); }

    pugi::xml_document doc;
};

TEST_F(FrameChoiseGroupTest, PagingByTheNumberOfPictures) {
    struct Case {
        int pictures, spreads, firstSelected;
    } cases[] = {{1, 1, 0}, {7, 1, 1}, {8, 1, 1}, {9, 2, 1}, {16, 2, 1}, {17, 3, 1}, {24, 3, 1}, {25, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        auto g = Make(c.pictures);
        EXPECT_EQ(g->spreadCount, c.spreads);
        EXPECT_EQ(g->selected, c.firstSelected);
        EXPECT_EQ(g->GetSelectedFrame(), g->frames.at(static_cast<size_t>(c.firstSelected)).get());
        EXPECT_FALSE(g->prevButton->active);
        EXPECT_EQ(g->nextButton->active, c.spreads > 1);

        // Forward to the last spread: each turn selects its first picture.
        const int nx = X(g->nextButton.get()), ny = Y(g->nextButton.get());
        const int px = X(g->prevButton.get()), py = Y(g->prevButton.get());
        for (int s = 1; s < c.spreads; ++s) {
            // The release frame of an arrow click returns 0. Turning to spread s selects its first
            // picture, 8 * s, and shows pictures 8 * s up to min(8 * s + 8, pictures). For
            // example, 25 pictures on spread 3 show only picture 24.
            EXPECT_EQ(Click(*g, nx, ny), 0);
            EXPECT_EQ(g->spread, s);
            EXPECT_EQ(g->selected, 8 * s);
            EXPECT_EQ(g->SpreadBegin(), 8 * s);
            EXPECT_EQ(g->SpreadEnd(), std::min(8 * s + 8, c.pictures));
            EXPECT_TRUE(g->prevButton->active);
        }
        EXPECT_FALSE(g->nextButton->active);
        // An inactive arrow turns nothing.
        Click(*g, nx, ny);
        // The click on the inactive arrow left the last spread in place.
        EXPECT_EQ(g->spread, c.spreads - 1);
        // And back to the first.
        for (int s = c.spreads - 2; s >= 0; --s) {
            // Each turn back also selects the first picture of the spread it lands on.
            Click(*g, px, py);
            EXPECT_EQ(g->spread, s);
            EXPECT_EQ(g->selected, 8 * s);
        }
        EXPECT_FALSE(g->prevButton->active);
        Click(*g, px, py);
        // The previous arrow is inactive on the first spread, so the click leaves spread 0 in
        // place.
        EXPECT_EQ(g->spread, 0);
    }
}

TEST_F(FrameChoiseGroupTest, AnEmptyCategoryHasNothingToSelectOrShow) {
    auto g = Make("<pzls><category/></pzls>");
    g->SetPos(960, 540);
    EXPECT_TRUE(g->frames.empty());
    EXPECT_EQ(g->spreadCount, 0);
    EXPECT_EQ(g->GetSelectedFrame(), nullptr);
    // With no pictures an update returns -1, and Render must still run without any frame to draw.
    EXPECT_EQ(Frame(*g, 500, 400), -1);
    EXPECT_FALSE(g->nextButton->active);
    EXPECT_FALSE(g->prevButton->active);
    g->Render();
}

TEST_F(FrameChoiseGroupTest, ASelectionPastTheLastPictureFallsBackToTheLast) {
    auto g = Make(3);
    g->selected = 7;
    // GetSelectedFrame pulls an index past the end back to the last picture and writes it back: 7
    // with three pictures becomes 2. A negative index gives the first picture.
    EXPECT_EQ(g->GetSelectedFrame(), g->frames[2].get());
    EXPECT_EQ(g->selected, 2);
    g->selected = -4;
    EXPECT_EQ(g->GetSelectedFrame(), g->frames[0].get());
}

TEST_F(FrameChoiseGroupTest, EightSlotsOnTwoRowsOfFourColumns) {
    // 1920 x 1080: the spread spans (257, 202)-(1663, 878); columns of 351,
    // rows of 338; odd slots move right, even slots left by a tenth.
    std::string xml = "<pzls><c>";
    // Even indices get the 4:3 wide thumbnail and odd ones the 3:4 tall one, so both shapes are
    // laid out.
    for (int i = 0; i < 9; ++i) xml += i % 2 ? "<p adrSm=\"tall.png\" adrFm=\"t\"/>" : "<p adrSm=\"wide.png\" adrFm=\"w\"/>";
    auto g = Make(xml + "</c></pzls>");
    g->Reset(1920, 1080);
    struct Slot {
        int x, y;
    } slots[] = {{468, 384}, {748, 384}, {1170, 384}, {1450, 384}, {468, 655}, {748, 655}, {1170, 655}, {1450, 655}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const FRAME* f = g->frames[static_cast<size_t>(i)].get();
        // Slots are counted with i % 8, so picture 8 on the second spread lands where picture 0
        // sits. Slot 1 of a column of 351 starting at x 257 has its centre near 432. Moved right
        // by a tenth of the column (35), that gives 468. Slot 2's centre is at 783, and moved left
        // it gives 748.
        const Slot& s = slots[i % 8];
        EXPECT_EQ(X(f), s.x);
        EXPECT_EQ(Y(f), s.y);
        const bool wide = i % 2 == 0;
        // 0.6 of a column on the longer side; the click area 1.3 times the picture.
        EXPECT_EQ(static_cast<int>(f->quad.x3 - f->quad.x0), wide ? 210 : 157);
        EXPECT_EQ(static_cast<int>(f->quad.y1 - f->quad.y0), wide ? 157 : 210);
        EXPECT_EQ(f->width, wide ? 273 : 204);
        EXPECT_EQ(f->height, wide ? 204 : 273);
        EXPECT_EQ(f->hotSpot, wide ? JST::iPOINT(105, 78) : JST::iPOINT(78, 105));
    }
    EXPECT_EQ(X(g->nextButton.get()), 1297);
    EXPECT_EQ(Y(g->nextButton.get()), 860);
    EXPECT_EQ(X(g->prevButton.get()), 631);
    EXPECT_EQ(Y(g->prevButton.get()), 860);
    EXPECT_EQ(g->counterX, 939);
    EXPECT_EQ(g->counterY, 846);
}

TEST_F(FrameChoiseGroupTest, AClickSelectsADoubleClickChoosesOnlyOnTheShownSpread) {
    auto g = Make(9);
    // Slot 4 is picture 3; a click selects it.
    EXPECT_EQ(Frame(*g, 1450, 384, 1), 1);
    EXPECT_EQ(g->selected, 3);
    // Each press is followed by its release, so the next press is a fresh one.
    Frame(*g, 1450, 384, -1);
    // The click area reaches past the picture (half width 105, area 136).
    EXPECT_EQ(Frame(*g, 468 + 120, 384, 1), 1);
    EXPECT_EQ(g->selected, 0);
    Frame(*g, 468 + 120, 384, -1);
    EXPECT_EQ(Frame(*g, 468 + 140, 384, 1), 0);
    EXPECT_EQ(g->selected, 0);
    Frame(*g, 468 + 140, 384, -1);
    // A double click chooses the picture.
    EXPECT_EQ(Frame(*g, 748, 384, 0, true), FRAME_CHOISE_GROUP::kChosen);
    EXPECT_EQ(g->selected, 1);
    // Picture 8 shares slot 1 with picture 0, but only the shown spread answers.
    EXPECT_EQ(Frame(*g, 468, 384, 1), 1);
    Frame(*g, 468, 384, -1);
    EXPECT_EQ(g->selected, 0);
    Click(*g, X(g->nextButton.get()), Y(g->nextButton.get()));
    // After turning to the second spread, the same spot answers for picture 8. Its picture path is
    // "p8.jpg", as FramesList names it.
    EXPECT_EQ(Frame(*g, 468, 384, 1), 1);
    EXPECT_EQ(g->selected, 8);
    Frame(*g, 468, 384, -1);
    EXPECT_EQ(g->GetSelectedFrame()->picturePath, "p8.jpg");
}

// ---------------------------------------------------------------- reader

class FramesListReader : public HeadlessBookTest {
protected:
    // Writes the list into the current folder and reads it from there.
    std::vector<FRAME_CHOISE_GROUP*> Read(const std::string& content, std::string* log = nullptr) {
        testsupport::WriteFile("list.xml", content);
        return ReadPath("list.xml", log);
    }
    std::vector<FRAME_CHOISE_GROUP*> ReadPath(const char* path, std::string* log = nullptr) {
        // The group's raw pointers are owned by the fixture. Each read frees the previous result
        // before reading again, and TearDown frees the last one.
        testing::internal::CaptureStdout();
        for (FRAME_CHOISE_GROUP* g : groups) delete g;
        groups = GAME::ReadFramesList(ctx, path);
        // Standard output is flushed before the capture ends, so buffered log lines land in the
        // captured text.
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        if (log) *log = out;
        return groups;
    }
    void TearDown() override {
        for (FRAME_CHOISE_GROUP* g : groups) delete g;
    }
    std::vector<FRAME_CHOISE_GROUP*> groups;
};

TEST_F(FramesListReader, AListThatCannotBeReadGivesNoCategories) {
    std::string log;
    // A missing file gives no categories, and the log names the path.
    EXPECT_TRUE(ReadPath("missing.xml", &log).empty());
    EXPECT_NE(log.find("missing.xml"), std::string::npos) << log;
    for (const char* bad : {"", "not xml at all", "<pzls><category><puzzle adrFm=\"a\"/>", "\xff\xfe\x00<", "<a></b>"})
        EXPECT_TRUE(Read(bad).empty()) << bad;
    EXPECT_TRUE(Read("<pzls/>").empty());
}

TEST_F(FramesListReader, OnlyElementsCountAndEveryCategoryKeepsItsPlace) {
    // Only element children count: the declaration, comments and text are skipped, and element
    // names do not matter. The empty category still takes index 1, so later categories keep their
    // positions.
    auto g = Read("<?xml version=\"1.0\"?><!-- list --><pzls>text<a><!-- c --><b adrSm=\"wide.png\" adrFm=\"1\"/>"
                  "more text</a><empty/><c><d adrSm=\"tall.png\" adrFm=\"2\"/><e adrSm=\"square.png\" adrFm=\"3\"/></c>"
                  "</pzls>");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0]->frames.size(), 1u);
    EXPECT_TRUE(g[1]->frames.empty());
    EXPECT_EQ(g[1]->GetSelectedFrame(), nullptr);
    ASSERT_EQ(g[2]->frames.size(), 2u);
    EXPECT_EQ(g[2]->frames[0]->picturePath, "2");
    EXPECT_EQ(g[2]->frames[1]->thumbPath, "square.png");
}

TEST_F(FramesListReader, MissingOrOddAttributes) {
    std::string log;
    auto g = Read("<pzls><c>"
                  "<p adrSm=\"wide.png\"/>"                                // no picture: left out
                  "<p adrFm=\"only.jpg\"/>"                                // no thumbnail, count or rotation
                  "<p adrSm=\"wide.png\" adrFm=\"x.jpg\" amount=\"many\" rot=\"yes\"/>"
                  "<p adrSm=\"wide.png\" adrFm=\"y.jpg\" amount=\"-40\" rot=\"0\"/>"
                  "<p adrSm=\"wide.png\" adrFm=\"z.jpg\" amount=\"1\"/>"
                  "</c></pzls>",
                  &log);
    ASSERT_EQ(g.size(), 1u);
    // The entry without adrFm is dropped, and the log names that attribute. The four entries left
    // keep their order.
    ASSERT_EQ(g[0]->frames.size(), 4u);
    EXPECT_NE(log.find("adrFm"), std::string::npos) << log;
    const FRAME* noThumb = g[0]->frames[0].get();
    EXPECT_EQ(noThumb->picturePath, "only.jpg");
    // With no count, the side is random, from 3 to 12. A missing rot reads as false.
    EXPECT_FALSE(noThumb->rotation);
    EXPECT_GE(noThumb->minCount, 3);
    EXPECT_LE(noThumb->minCount, 12);
    const FRAME* notANumber = g[0]->frames[1].get();
    // "many" is not a number, so it is treated like a missing count; rot="yes" gives rotation.
    EXPECT_TRUE(notANumber->rotation);
    EXPECT_GE(notANumber->minCount, 3);
    const FRAME* negative = g[0]->frames[2].get();
    EXPECT_FALSE(negative->rotation);
    EXPECT_GE(negative->minCount, 3);
    EXPECT_LE(negative->minCount, 12);
    // A count of 1 is too few for two pieces on a side, so it becomes 2.
    EXPECT_EQ(g[0]->frames[3]->minCount, 2);
}

TEST_F(FramesListReader, AtMostNineCategoriesTheRestLogged) {
    std::string log;
    auto g = Read(FramesList(10, 2), &log);
    // Ten categories are cut to nine, and the log gives the full count. Exactly nine is logged as
    // nothing left out.
    EXPECT_EQ(g.size(), 9u);
    EXPECT_NE(log.find("10 categories"), std::string::npos) << log;
    EXPECT_EQ(Read(FramesList(9, 1), &log).size(), 9u);
    EXPECT_EQ(log.find("left out"), std::string::npos) << log;
}

TEST_F(FramesListReader, AnUnknownThumbnailStillGivesAFrame) {
    auto g = Read("<pzls><c><p adrSm=\"nowhere.png\" adrFm=\"nowhere.jpg\" amount=\"100\"/></c></pzls>");
    ASSERT_EQ(g.size(), 1u);
    ASSERT_EQ(g[0]->frames.size(), 1u);
    const FRAME* f = g[0]->frames[0].get();
    // An unknown thumbnail falls back to the renderer's default texture. That image is square, so
    // a count of 100 gives side 10, and it still lays out with a width above zero.
    EXPECT_EQ(f->GetTexture(), zem->GetDefaultTexture());
    // The stand-in image is square.
    EXPECT_EQ(f->minCount, 10);
    g[0]->SetPos(512, 384);
    EXPECT_GT(f->quad.x3 - f->quad.x0, 0.0f);
}

TEST_F(FramesListReader, CategoriesWithoutACaptionTakeTheirNameOrNumber) {
    // The first caption comes from the configuration, so the category's own name "x" is not used.
    // The empty second caption takes the category's name, the third is added, and the unnamed
    // fourth takes its number, "4".
    GAME::TheConfig().chCATEGORIES_NAMES = {"Первая", ""};
    auto g = Read("<pzls><c name=\"x\"/><c name=\"Вторая\"/><c name=\"Третья\"/><c/></pzls>");
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES, (std::vector<std::string>{"Первая", "Вторая", "Третья", "4"}));
}

} // namespace
} // namespace booktest
