// The saved-puzzle file on its own: writing and reading back, the checks of a
// load, the counters that follow from the pieces, and the save slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Config.h"
#include "SAVED_PUZZLE.h"
#include "TestSupport.h"

namespace {

using GAME::SAVED_PIECE;
using GAME::SAVED_PUZZLE;

// A 4 x 3 puzzle: pieces 5 and 6 joined (group 2), piece 1 in the pocket.
SAVED_PUZZLE Sample() {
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
    s.resolution = 786432;
    s.nextGroup = 2;
    for (int n = 0; n < 12; ++n) {
        SAVED_PIECE p;
        p.x = 100.5 + 70 * n;
        p.y = 200.25 + n;
        p.rotation = n % 4;
        s.pieces.push_back(p);
    }
    s.pieces[5].group = s.pieces[6].group = 2;
    s.pieces[5].rotation = s.pieces[6].rotation = 1;
    s.pieces[1].inPocket = true;
    return s;
}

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
    EXPECT_NE(text.find("\n\t<Piece posx=\"170.5\" posy=\"201.25\" trt=\"1\" nstr=\"0\" BK=\"1\" />"), std::string::npos)
        << text;

    SAVED_PUZZLE back;
    std::string why;
    ASSERT_TRUE(Parse(text, back, why)) << why;
    EXPECT_EQ(back.Write(), text);
    EXPECT_EQ(back.image, s.image);
    EXPECT_EQ(back.pieces.size(), 12u);
    EXPECT_TRUE(back.pieces[1].inPocket);
    EXPECT_EQ(back.pieces[6].group, 2);
    EXPECT_DOUBLE_EQ(back.playTime, 93.5);
}

struct Damage {
    const char* name;
    std::function<std::string(SAVED_PUZZLE&)> make; // the damaged text
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefusedWithAReason) {
    SAVED_PUZZLE s = Sample();
    const std::string text = GetParam().make(s);
    SAVED_PUZZLE out;
    std::string why;
    EXPECT_FALSE(Parse(text, out, why));
    EXPECT_FALSE(why.empty());
}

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
        Damage{"StrangeChild", [](SAVED_PUZZLE& s) { return Replace(s.Write(), "<Piece", "<Script"); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(SavedPuzzle, EveryCutOffFileIsRefusedWithoutHarm) {
    const std::string text = Sample().Write();
    for (size_t n = 0; n < text.size(); n += 7) {
        SAVED_PUZZLE out;
        std::string why;
        EXPECT_FALSE(Parse(text.substr(0, n), out, why)) << n;
    }
}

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
    EXPECT_EQ(s.FitsCut(4, 3, why), GetParam().fits) << why;
}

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
    c = s.Recount(4, 3);
    EXPECT_EQ(c.unitsLeft, 2);
    EXPECT_EQ(c.joins, 10);
    EXPECT_EQ(c.borderUnits, 1);
    EXPECT_EQ(c.borderGroupSize, 10);

    // A border piece joined to an inner one is one unit with border pieces.
    s = Sample();
    s.pieces[4].group = 2;
    c = s.Recount(4, 3);
    EXPECT_EQ(c.unitsLeft, 10);
    EXPECT_EQ(c.borderUnits, 10);
}

class SaveSlots : public ::testing::Test {
protected:
    void SetUp() override { old = C_MAX_SAVES; }
    void TearDown() override { C_MAX_SAVES = old; }
    int32_t old = 0;
    testsupport::TempDir dir;
};

TEST_F(SaveSlots, TheFirstFreeNumberIsTaken) {
    C_MAX_SAVES = 150;
    for (const char* n : {"1.pzl", "2.pzl", "3.pzl", "5.pzl"}) testsupport::WriteFile(dir / n, "x");
    EXPECT_EQ(GAME::FreeSaveSlot(dir.path(), GAME::MaxSaves()), dir / "4.pzl");
    EXPECT_EQ(GAME::FreeSaveSlot(dir.path() + "/", GAME::MaxSaves()), dir / "4.pzl");
}

TEST_F(SaveSlots, NoSlotWhenAllNumbersBelowTheLimitAreTaken) {
    C_MAX_SAVES = 3;
    testsupport::WriteFile(dir / "1.pzl", "x");
    testsupport::WriteFile(dir / "2.pzl", "x");
    EXPECT_EQ(GAME::FreeSaveSlot(dir.path(), GAME::MaxSaves()), "");
}

TEST_F(SaveSlots, AMissingOrTooSmallLimitMeansTheDefault) {
    for (int32_t limit : {0, 1, -7}) {
        C_MAX_SAVES = limit;
        EXPECT_EQ(GAME::MaxSaves(), 150) << limit;
    }
    C_MAX_SAVES = 2;
    EXPECT_EQ(GAME::MaxSaves(), 2);
}

TEST(SavedPuzzle, SummaryOfGoodAndDamagedFiles) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "1.pzl", Sample().Write());
    GAME::SAVE_SUMMARY s = SAVED_PUZZLE::Summary((dir / "1.pzl").c_str());
    EXPECT_FALSE(s.damaged);
    EXPECT_EQ(s.smallImage, "DATA/pre/лес.jpg");
    EXPECT_EQ(s.sideCount, 3);
    EXPECT_EQ(s.joins, 1);
    EXPECT_TRUE(s.rotation);

    SAVED_PUZZLE bad = Sample();
    bad.pieces[0].rotation = 9;
    testsupport::WriteFile(dir / "2.pzl", bad.Write());
    s = SAVED_PUZZLE::Summary((dir / "2.pzl").c_str());
    EXPECT_TRUE(s.damaged);
    EXPECT_EQ(s.smallImage, "DATA/pre/лес.jpg");
    EXPECT_TRUE(SAVED_PUZZLE::Summary((dir / "missing.pzl").c_str()).damaged);
}

} // namespace
