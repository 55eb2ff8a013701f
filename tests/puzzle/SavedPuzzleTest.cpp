// The saved-puzzle file on its own: writing and reading back, the checks of a
// load, the counters that follow from the pieces, and the save slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/Config.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "TestSupport.h"

namespace {

using GAME::SAVED_PIECE;
using GAME::SAVED_PUZZLE;

// A 4 x 3 puzzle: pieces 5 and 6 joined (group 2), piece 1 in the pocket.
SAVED_PUZZLE Sample() {
    // Sample keeps its counters consistent with its pieces, so the checks of a load pass. There
    // are 12 pieces on a 4 x 3 grid, and one join of pieces 5 and 6 leaves 11 units. The border
    // holds 4 x 3 - 2 = 10 pieces. The group counter is 2, the highest group in use.
    SAVED_PUZZLE s;
    s.image = "DATA/low/лес.jpg";
    s.smallImage = "DATA/pre/лес.jpg";
    s.pack = "DATA/low";
    s.sideCount = 3;
    s.distortion = 35;
    s.sinceJoin = 1.25;
    s.playTime = 93.5;
    s.hints = 2;
    s.joins = 1;
    s.score = 120;
    s.speedSum = 7;
    s.borderUnits = 10;
    s.unitsLeft = 11;
    s.rotation = true;
    s.pocketUsed = true;
    s.quickJoins = 1;
    // 786432 is 1024 x 768.
    s.resolution = 786432;
    s.nextGroup = 2;
    for (int n = 0; n < 12; ++n) {
        SAVED_PIECE p;
        // Piece n lies at x = 100.5 + 70n, y = 200.25 + n, turned n % 4. For piece 1 that gives
        // 170.5, 201.25 and turn 1, the values the Piece line at 67 looks for.
        p.x = 100.5 + 70 * n;
        p.y = 200.25 + n;
        p.rotation = n % 4;
        s.pieces.push_back(p);
    }
    // Pieces 5 and 6 are the two inner cells of the 4 x 3 grid and sit side by side. They start
    // with turns 1 and 2, and a group must share one turn (see GroupTurnedTwoWays), so both are
    // set to 1.
    s.pieces[5].group = s.pieces[6].group = 2;
    s.pieces[5].rotation = s.pieces[6].rotation = 1;
    // The pocketed piece is left ungrouped, because PocketOnGroupedPiece shows that a load refuses
    // a piece that is both grouped and in the pocket.
    s.pieces[1].inPocket = true;
    return s;
}

// Wraps the pointer-and-length form of Parse so tests can pass a std::string, including prefixes
// and text with embedded bytes. On failure, why receives the reason.
bool Parse(const std::string& text, SAVED_PUZZLE& out, std::string& why) {
    return SAVED_PUZZLE::Parse(text.data(), text.size(), out, why);
}

TEST(SavedPuzzle, WritesTheFormatAndReadsItBack) {
    const SAVED_PUZZLE s = Sample();
    const std::string text = s.Write();
    // The root's attributes in their order, one Piece per piece, tab indentation.
    EXPECT_NE(text.find("<Save ImgAdr=\"DATA/low/лес.jpg\" ImgSmAdr=\"DATA/pre/лес.jpg\" ImgPkAdr=\"DATA/low\" "
                        "ImgPss=\"0000\" Min=\"3\" distort=\"35\" typeborder=\"0\" fly=\"false\" frame=\"false\" "
                        "regT=\"1.25\" regTa=\"93.5\" regH=\"2\" regCg=\"1\" regSc=\"120\" regPf=\"7\" regBr=\"10\" "
                        "regF=\"11\" rt=\"true\" regGVN=\"1\" regGVN2=\"0\" regFastGlue=\"1\" regFinishP=\"0\" "
                        "regRes=\"786432\" cstr=\"2\">"),
              std::string::npos)
        << text;
    // Piece 1 is written with nstr 0, since it has no group, and BK 1, since it is in the pocket.
    // Its line starts with a newline and one tab.
    EXPECT_NE(text.find("\n\t<Piece posx=\"170.5\" posy=\"201.25\" trt=\"1\" nstr=\"0\" BK=\"1\" />"), std::string::npos)
        << text;

    SAVED_PUZZLE back;
    std::string why;
    ASSERT_TRUE(Parse(text, back, why)) << why;
    // A byte-for-byte equal rewrite shows that every attribute, defaults included, survives a
    // load.
    EXPECT_EQ(back.Write(), text);
    EXPECT_EQ(back.image, s.image);
    EXPECT_EQ(back.pieces.size(), 12u);
    EXPECT_TRUE(back.pieces[1].inPocket);
    EXPECT_EQ(back.pieces[6].group, 2);
    EXPECT_DOUBLE_EQ(back.playTime, 93.5);
    // A file that tells no big cut is read as a cut of the board picture.
    EXPECT_EQ(text.find("cut"), std::string::npos);
    // Without cutPkAdr the cut fields stay empty and zero, and the Write above emits no cut
    // attributes at all.
    EXPECT_TRUE(back.cutPack.empty());
    EXPECT_EQ(back.cutWidth, 0);
}

TEST(SavedPuzzle, ABigCutNamesItsSourceAndSize) {
    SAVED_PUZZLE s = Sample();
    // Side count 40 is needed for this cut to load. The same 2880 x 1920 cut with the sample's
    // count of 3 is refused as CutFarBeyondItsCount.
    s.sideCount = 40;
    s.cutPack = "DATA/hi";
    s.cutWidth = 2880;
    s.cutHeight = 1920;
    const std::string text = s.Write();
    // The cut attributes are written right after cstr, in the order source, width, height.
    EXPECT_NE(text.find("cstr=\"2\" cutPkAdr=\"DATA/hi\" cutW=\"2880\" cutH=\"1920\">"), std::string::npos) << text;
    SAVED_PUZZLE back;
    std::string why;
    ASSERT_TRUE(Parse(text, back, why)) << why;
    EXPECT_EQ(back.cutPack, "DATA/hi");
    EXPECT_EQ(back.cutWidth, 2880);
    EXPECT_EQ(back.cutHeight, 1920);
    EXPECT_EQ(back.Write(), text);
}

// The name becomes the generated test's name, so it must be a valid identifier. make gets a fresh
// Sample, may change it, and returns the text to parse.
struct Damage {
    const char* name;
    std::function<std::string(SAVED_PUZZLE&)> make; // the damaged text
};

// Only the first match is replaced. When the pattern is missing, the text comes back unchanged and
// still loads, so a damage case with a stale pattern fails its test instead of passing silently.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

// Each damaged text must be refused, and the refusal must also give a non-empty reason.
TEST_P(DamagedFile, IsRefusedWithAReason) {
    SAVED_PUZZLE s = Sample();
    const std::string text = GetParam().make(s);
    SAVED_PUZZLE out;
    std::string why;
    EXPECT_FALSE(Parse(text, out, why));
    EXPECT_FALSE(why.empty());
}

// Replace edits only the first match, which picks the piece. "posx=170.5" and "posy=201.25" are
// piece 1's position. The first BK="1" is also piece 1's. "trt=1 nstr=2 BK=0" is piece 5, which is
// written before 6. GroupAboveCounter uses group 3 against a counter of 2. BoardHalfTold and
// CutHalfTold give only part of a size. CutFarBeyondItsCount keeps the side count of 3.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(
        Damage{"Empty", [](SAVED_PUZZLE&) { return std::string(); }},
        Damage{"NotXml", [](SAVED_PUZZLE&) { return std::string("PK\x03\x04 zip, not a save"); }},
        Damage{"Truncated", [](SAVED_PUZZLE& s) { const std::string t = s.Write(); return t.substr(0, t.size() / 2); }},
        Damage{"WrongRoot", [](SAVED_PUZZLE& s) { return Replace(Replace(s.Write(), "<Save", "<Game"), "</Save>", "</Game>"); }},
        Damage{"SideCountZero", [](SAVED_PUZZLE& s) { s.sideCount = 0; return s.Write(); }},
        Damage{"SideCountOne", [](SAVED_PUZZLE& s) { s.sideCount = 1; return s.Write(); }},
        Damage{"SideCountHuge", [](SAVED_PUZZLE& s) { s.sideCount = 5000; return s.Write(); }},
        Damage{"SideCountNotANumber", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "Min=\"3\"", "Min=\"three\""); }},
        Damage{"SideCountMissing", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "Min=\"3\"", ""); }},
        Damage{"DistortionAbove", [](SAVED_PUZZLE& s) { s.distortion = 101; return s.Write(); }},
        Damage{"DistortionBelow", [](SAVED_PUZZLE& s) { s.distortion = -1; return s.Write(); }},
        Damage{"RotationFour", [](SAVED_PUZZLE& s) { s.pieces[3].rotation = 4; return s.Write(); }},
        Damage{"RotationNegative", [](SAVED_PUZZLE& s) { s.pieces[3].rotation = -1; return s.Write(); }},
        Damage{"GroupAboveCounter", [](SAVED_PUZZLE& s) { s.pieces[3].group = 3; return s.Write(); }},
        Damage{"GroupNegative", [](SAVED_PUZZLE& s) { s.pieces[3].group = -2; return s.Write(); }},
        Damage{"PositionNaN", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "posx=\"170.5\"", "posx=\"nan\""); }},
        Damage{"PositionInfinite", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "posy=\"201.25\"", "posy=\"-inf\""); }},
        Damage{"PositionHuge", [](SAVED_PUZZLE& s) { s.pieces[2].x = 1e300; return s.Write(); }},
        Damage{"PositionMissing", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "posx=\"170.5\"", ""); }},
        Damage{"PocketOnGroupedPiece", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "trt=\"1\" nstr=\"2\" BK=\"0\"", "trt=\"1\" nstr=\"2\" BK=\"1\""); }},
        Damage{"PocketFlagTwo", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "BK=\"1\"", "BK=\"2\""); }},
        Damage{"NoPicture", [](SAVED_PUZZLE& s) { s.image.clear(); return s.Write(); }},
        Damage{"TimeNaN", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "regTa=\"93.5\"", "regTa=\"nan\""); }},
        Damage{"NegativeScore", [](SAVED_PUZZLE& s) { s.score = -5; return s.Write(); }},
        Damage{"GroupCounterNegative", [](SAVED_PUZZLE& s) { s.nextGroup = -1; for (auto& p : s.pieces) p.group = 0; return s.Write(); }},
        Damage{"NoPieces", [](SAVED_PUZZLE& s) { s.pieces.clear(); return s.Write(); }},
        Damage{"StrangeChild", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "<Piece", "<Script"); }},
        Damage{"BoardTooNarrow", [](SAVED_PUZZLE& s) { s.boardWidth = 100; s.boardHeight = 768; return s.Write(); }},
        Damage{"BoardHuge", [](SAVED_PUZZLE& s) { s.boardWidth = 1024; s.boardHeight = 100000; return s.Write(); }},
        Damage{"BoardHalfTold", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "cstr=\"2\"", "cstr=\"2\" boardW=\"1024\""); }},
        Damage{"CutFarBeyondItsCount", [](SAVED_PUZZLE& s) { s.cutPack = "DATA/hi"; s.cutWidth = 2880; s.cutHeight = 1920; return s.Write(); }},
        Damage{"CutCellsTooSmall", [](SAVED_PUZZLE& s) { s.sideCount = 40; s.cutPack = "DATA/hi"; s.cutWidth = 600; s.cutHeight = 400; return s.Write(); }},
        Damage{"CutHuge", [](SAVED_PUZZLE& s) { s.cutPack = "DATA/hi"; s.cutWidth = 100000; s.cutHeight = 1920; return s.Write(); }},
        Damage{"CutTiny", [](SAVED_PUZZLE& s) { s.cutPack = "DATA/hi"; s.cutWidth = 2880; s.cutHeight = 1; return s.Write(); }},
        Damage{"CutWithoutSource", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "cstr=\"2\"", "cstr=\"2\" cutW=\"2880\" cutH=\"1920\""); }},
        Damage{"CutHalfTold", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "cstr=\"2\"", "cstr=\"2\" cutPkAdr=\"DATA/hi\" cutW=\"2880\""); }},
        Damage{"CutSizeNotANumber", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "cstr=\"2\"", "cstr=\"2\" cutPkAdr=\"DATA/hi\" cutW=\"wide\" cutH=\"1920\""); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The extremes a load accepts: whatever is read is written back so that the
// next load accepts it again, with the same values.
TEST(SavedPuzzle, TheExtremesALoadAcceptsReadBackAfterASave) {
    // Each case moves one group of values to the edge of what a load accepts. The bounds are
    // inclusive, while the damage table shows the values just outside being refused.
    struct Extreme {
        const char* name;
        std::function<void(SAVED_PUZZLE&)> make;
    } cases[] = {
        {"largest group counter", [](SAVED_PUZZLE& s) {
             // The group and the counter move together, because a group above the counter is
             // refused (GroupAboveCounter).
             s.nextGroup = SAVED_PUZZLE::kMaxGroup;
             s.pieces[5].group = s.pieces[6].group = SAVED_PUZZLE::kMaxGroup;
         }},
        {"far positions", [](SAVED_PUZZLE& s) {
             // Both signs of the coordinate limit are accepted, while 1e300 is refused as
             // PositionHuge.
             s.pieces[0].x = SAVED_PUZZLE::kMaxCoordinate;
             s.pieces[2].y = -SAVED_PUZZLE::kMaxCoordinate;
         }},
        {"largest score and speed", [](SAVED_PUZZLE& s) { s.score = s.speedSum = SAVED_PUZZLE::kMaxScore; }},
        {"longest times", [](SAVED_PUZZLE& s) { s.playTime = s.sinceJoin = 1.0e9; }},
        {"tiniest time since a join", [](SAVED_PUZZLE& s) { s.sinceJoin = 1e-300; }},
        {"board sizes", [](SAVED_PUZZLE& s) {
             // One side at the maximum and the other at the minimum. Both are written, since a
             // board size with only one side is refused.
             s.boardWidth = SAVED_PUZZLE::kMaxBoardSide;
             s.boardHeight = SAVED_PUZZLE::kMinBoardSide;
         }},
        {"largest side count and distortion", [](SAVED_PUZZLE& s) {
             s.sideCount = SAVED_PUZZLE::kMaxSideCount;
             // A distortion of 100 is the top of the accepted range, and 101 is refused.
             s.distortion = 100;
         }},
        {"big cut, largest cells", [](SAVED_PUZZLE& s) {
             s.sideCount = SAVED_PUZZLE::kMaxSideCount;
             s.cutPack = "DATA/hi";
             // The cut sizes are whole multiples of the cell limits for the given side count, so
             // each case sits exactly on a cell limit.
             s.cutWidth = 60 * SAVED_PUZZLE::kMaxCutCell;
             s.cutHeight = 40 * SAVED_PUZZLE::kMaxCutCell;
         }},
        {"big cut, smallest cells", [](SAVED_PUZZLE& s) {
             s.sideCount = 16;
             s.cutPack = "DATA/hi";
             s.cutWidth = 16 * SAVED_PUZZLE::kMinCutCell;
             s.cutHeight = 16 * SAVED_PUZZLE::kMinCutCell;
         }},
    };
    for (const Extreme& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        SAVED_PUZZLE s = Sample();
        c.make(s);
        SAVED_PUZZLE first, second;
        std::string why;
        // The second load is compared against the first load's text rather than the original. The
        // property checked is that whatever a load produced survives another save and load
        // unchanged.
        ASSERT_TRUE(Parse(s.Write(), first, why)) << why;
        ASSERT_TRUE(Parse(first.Write(), second, why)) << why;
        EXPECT_EQ(second.Write(), first.Write());
    }
}

TEST(SavedPuzzle, ScoresBeyondWhatAPuzzleCanHoldAreBroughtDown) {
    SAVED_PUZZLE s = Sample();
    // 2147483647 is the largest 32-bit int. These counters are brought down to their limits rather
    // than refused, unlike a negative score.
    std::string text = Replace(s.Write(), "regSc=\"120\"", "regSc=\"2147483647\"");
    text = Replace(text, "regPf=\"7\"", "regPf=\"2147483600\"");
    text = Replace(text, "regH=\"2\"", "regH=\"2147483647\"");
    SAVED_PUZZLE out;
    std::string why;
    ASSERT_TRUE(Parse(text, out, why)) << why;
    EXPECT_EQ(out.score, SAVED_PUZZLE::kMaxScore);
    EXPECT_EQ(out.speedSum, SAVED_PUZZLE::kMaxScore);
    EXPECT_EQ(out.hints, SAVED_PUZZLE::kMaxHints);
}

TEST(SavedPuzzle, PlacesFitTheScreenTheyAreResumedOn) {
    // The visible screen is 1024 x 768. Loose pieces may lie anywhere from -1024, -768 to 2048,
    // 1536, one screen beyond on each side.
    SAVED_PUZZLE::PLACE_LIMITS small;
    small.width = 1024;
    small.height = 768;
    small.right = 1024;
    small.bottom = 768;
    small.looseLeft = -1024;
    small.looseTop = -768;
    small.looseRight = 2048;
    small.looseBottom = 1536;

    // Saved on the same screen: nothing moves, even a loose piece off it.
    SAVED_PUZZLE same = Sample();
    same.boardWidth = 1024;
    same.boardHeight = 768;
    same.pieces[3].x = 1500;
    const SAVED_PUZZLE before = same;
    // FitPlaces returns false here because the saved board matches the limits. Piece 3 at x 1500
    // stays put, being within the loose bound of 2048.
    EXPECT_FALSE(same.FitPlaces(small));
    for (size_t k = 0; k < same.pieces.size(); ++k) {
        EXPECT_EQ(same.pieces[k].x, before.pieces[k].x) << k;
        EXPECT_EQ(same.pieces[k].y, before.pieces[k].y) << k;
    }

    // Saved at 1920 x 1080: scaled; a group keeps its shape and its first
    // piece goes where scaling puts it.
    SAVED_PUZZLE big = Sample();
    big.boardWidth = 1920;
    big.boardHeight = 1080;
    big.pieces[0].x = 1800;
    big.pieces[0].y = 1000;
    big.pieces[5].x = 960;
    big.pieces[5].y = 540;
    big.pieces[6].x = 1060;
    big.pieces[6].y = 540;
    // The true result reports the rescale. Piece 0 goes to 1800 x 1024 / 1920 = 960 and 1000 x 768
    // / 1080 ≈ 711.1.
    EXPECT_TRUE(big.FitPlaces(small));
    EXPECT_DOUBLE_EQ(big.pieces[0].x, 1800.0 * 1024 / 1920);
    EXPECT_DOUBLE_EQ(big.pieces[0].y, 1000.0 * 768 / 1080);
    // Piece 5 is the group's first piece and is scaled: 960 x 1024 / 1920 = 512 and 540 x 768 /
    // 1080 = 384. Piece 6 keeps its unscaled 100 offset, so the group does not shrink.
    EXPECT_DOUBLE_EQ(big.pieces[5].x, 512.0);
    EXPECT_DOUBLE_EQ(big.pieces[5].y, 384.0);
    EXPECT_DOUBLE_EQ(big.pieces[6].x - big.pieces[5].x, 100.0);
    EXPECT_DOUBLE_EQ(big.pieces[6].y, big.pieces[5].y);

    // Far off: a loose piece comes within reach, a group onto the screen whole.
    SAVED_PUZZLE far = Sample();
    far.pieces[0].x = SAVED_PUZZLE::kMaxCoordinate;
    far.pieces[1].y = -SAVED_PUZZLE::kMaxCoordinate; // in the pocket
    far.pieces[5].x = 100000;
    far.pieces[6].x = 100100;
    far.pieces[5].y = far.pieces[6].y = -999999;
    // Nothing is scaled, so the result is false even though pieces are moved. Piece 0 is clamped
    // to looseRight (2048) and pocket piece 1 to looseTop (-768).
    EXPECT_FALSE(far.FitPlaces(small));
    EXPECT_EQ(far.pieces[0].x, 2048.0);
    EXPECT_EQ(far.pieces[1].y, -768.0);
    // The group is moved as a whole until its right piece reaches the screen's right edge of 1024.
    // That puts piece 5 at 924, and its y goes from -999999 to 0.
    EXPECT_EQ(far.pieces[6].x, 1024.0);
    EXPECT_EQ(far.pieces[5].x, 924.0);
    EXPECT_EQ(far.pieces[5].y, 0.0);
}

TEST(SavedPuzzle, EveryCutOffFileIsRefusedWithoutHarm) {
    const std::string text = Sample().Write();
    // Prefixes are taken at every seventh length, from the empty one up to, but not including, the
    // full text.
    for (size_t n = 0; n < text.size(); n += 7) {
        SAVED_PUZZLE out;
        std::string why;
        EXPECT_FALSE(Parse(text.substr(0, n), out, why)) << n;
    }
}

// fits is the result FitsCut should give for the sample after change has run.
struct CutCase {
    const char* name;
    std::function<void(SAVED_PUZZLE&)> change;
    bool fits;
};

class AgainstTheCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(AgainstTheCut, ChecksPiecesAndGroups) {
    SAVED_PUZZLE s = Sample();
    GetParam().change(s);
    std::string why;
    // FitsCut checks the pieces against a 4 x 3 cut and fills why when it refuses them.
    EXPECT_EQ(s.FitsCut(4, 3, why), GetParam().fits) << why;
}

// GroupInTwoPatches puts pieces 5 and 7 in group 2, but they lie two columns apart on row 1.
// AllJoined, a single group of all 12, is refused, while TwoUnitsLeft, with one piece loose, fits.
INSTANTIATE_TEST_SUITE_P(
    Table, AgainstTheCut,
    ::testing::Values(
        CutCase{"AsSaved", [](SAVED_PUZZLE&) {}, true},
        CutCase{"OnePieceTooMany", [](SAVED_PUZZLE& s) { s.pieces.push_back(SAVED_PIECE()); }, false},
        CutCase{"OnePieceTooFew", [](SAVED_PUZZLE& s) { s.pieces.pop_back(); }, false},
        CutCase{"GroupInTwoPatches", [](SAVED_PUZZLE& s) { s.pieces[6].group = 0; s.pieces[7].group = 2; s.pieces[7].rotation = 1; }, false},
        CutCase{"GroupTurnedTwoWays", [](SAVED_PUZZLE& s) { s.pieces[6].rotation = 3; }, false},
        CutCase{"AllJoined", [](SAVED_PUZZLE& s) { for (auto& p : s.pieces) { p.group = 2; p.rotation = 0; p.inPocket = false; } }, false},
        CutCase{"TwoUnitsLeft", [](SAVED_PUZZLE& s) { for (auto& p : s.pieces) { p.group = 2; p.rotation = 0; p.inPocket = false; } s.pieces[11].group = 0; }, true}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(SavedPuzzle, CountersFollowFromThePieces) {
    SAVED_PUZZLE s = Sample();
    // Recount derives the counters from the pieces alone. Joins come out as pieces minus units: 12
    // - 11 = 1.
    SAVED_PUZZLE::COUNTS c = s.Recount(4, 3);
    EXPECT_EQ(c.unitsLeft, 11);
    EXPECT_EQ(c.joins, 1);
    EXPECT_EQ(c.borderUnits, 10); // 5 and 6 are inner pieces
    EXPECT_EQ(c.borderGroupSize, 0);

    // The ten border pieces in one group: the border is whole.
    for (int n : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11}) {
        s.pieces[static_cast<size_t>(n)].group = 1;
        s.pieces[static_cast<size_t>(n)].inPocket = false;
    }
    // Group 1 holds the 10 border pieces and group 2 holds pieces 5 and 6, so there are 2 units
    // and 12 - 2 = 10 joins. Only one unit contains border pieces.
    c = s.Recount(4, 3);
    EXPECT_EQ(c.unitsLeft, 2);
    EXPECT_EQ(c.joins, 10);
    EXPECT_EQ(c.borderUnits, 1);
    EXPECT_EQ(c.borderGroupSize, 10);

    // A border piece joined to an inner one is one unit with border pieces.
    s = Sample();
    // Piece 4 (row 1, column 0) joins group 2, giving 10 units. The border units are the 9 other
    // border pieces plus this group, so 10.
    s.pieces[4].group = 2;
    c = s.Recount(4, 3);
    EXPECT_EQ(c.unitsLeft, 10);
    EXPECT_EQ(c.borderUnits, 10);
}

// C_MAX_SAVES is global configuration, so each test saves it in SetUp and restores it in TearDown.
// Every test also gets its own empty TempDir.
class SaveSlots : public ::testing::Test {
protected:
    void SetUp() override { old = GAME::TheConfig().C_MAX_SAVES; }
    void TearDown() override { GAME::TheConfig().C_MAX_SAVES = old; }
    int32_t old = 0;
    testsupport::TempDir dir;
};

TEST_F(SaveSlots, TheFirstFreeNumberIsTaken) {
    GAME::TheConfig().C_MAX_SAVES = 150;
    for (const char* n : {"1.pzl", "2.pzl", "3.pzl", "5.pzl"}) testsupport::WriteFile(dir / n, "x");
    // Slots 1 to 3 and 5 are taken, so the first gap, 4, is chosen. A trailing slash on the
    // directory gives the same path.
    EXPECT_EQ(GAME::FreeSaveSlot(dir.path(), GAME::MaxSaves()), dir / "4.pzl");
    EXPECT_EQ(GAME::FreeSaveSlot(dir.path() + "/", GAME::MaxSaves()), dir / "4.pzl");
}

TEST_F(SaveSlots, NoSlotWhenAllNumbersBelowTheLimitAreTaken) {
    GAME::TheConfig().C_MAX_SAVES = 3;
    testsupport::WriteFile(dir / "1.pzl", "x");
    testsupport::WriteFile(dir / "2.pzl", "x");
    // With a limit of 3 only 1 and 2 are candidates. Both are taken, so the result is an empty
    // string, even though 3.pzl is free.
    EXPECT_EQ(GAME::FreeSaveSlot(dir.path(), GAME::MaxSaves()), "");
}

TEST_F(SaveSlots, AMissingOrTooSmallLimitMeansTheDefault) {
    // Any limit below 2, whether 0, 1 or negative, falls back to 150, while 2 itself is kept.
    for (int32_t limit : {0, 1, -7}) {
        GAME::TheConfig().C_MAX_SAVES = limit;
        EXPECT_EQ(GAME::MaxSaves(), 150) << limit;
    }
    GAME::TheConfig().C_MAX_SAVES = 2;
    EXPECT_EQ(GAME::MaxSaves(), 2);
}

TEST(SavedPuzzle, SummaryOfGoodAndDamagedFiles) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "1.pzl", Sample().Write());
    // Summary reads a save by path and reports the fields a save list needs, without the caller
    // parsing the file.
    GAME::SAVE_SUMMARY s = SAVED_PUZZLE::Summary((dir / "1.pzl").c_str());
    EXPECT_FALSE(s.damaged);
    EXPECT_EQ(s.smallImage, "DATA/pre/лес.jpg");
    EXPECT_EQ(s.sideCount, 3);
    EXPECT_EQ(s.joins, 1);
    EXPECT_TRUE(s.rotation);

    SAVED_PUZZLE bad = Sample();
    // A turn of 9 is outside 0 to 3, so the load check refuses this file.
    bad.pieces[0].rotation = 9;
    testsupport::WriteFile(dir / "2.pzl", bad.Write());
    s = SAVED_PUZZLE::Summary((dir / "2.pzl").c_str());
    EXPECT_TRUE(s.damaged);
    // A damaged file still reports its small picture. A missing file is also reported as damaged
    // rather than failing.
    EXPECT_EQ(s.smallImage, "DATA/pre/лес.jpg");
    EXPECT_TRUE(SAVED_PUZZLE::Summary((dir / "missing.pzl").c_str()).damaged);
}

} // namespace
