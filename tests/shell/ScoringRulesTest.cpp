// The rules behind a win that need no window: trophy counting, the win
// dialog's trophy places and time text, the completed-puzzles record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "config/Config.h"
#include "shell/JDIALOGWIN.h"
#include "shell/PROGRESS_FILE.h"
#include "puzzle/PUZZLE_TROPHIES.h"
#include "shell/SCORE_BOARD.h"
#include "config/TextFormat.h"
#include "TestSupport.h"

using namespace GAME;

namespace {

// The configuration's default thresholds.
void DefaultThresholds() {
    // Each test calls this first, so the thresholds in the shared configuration from TheConfig are
    // exactly these numbers; the level cases below are worked against them, and changing one value
    // here means rechecking those cases.
    GAME::TheConfig().COLLECTOR_1 = 10, GAME::TheConfig().COLLECTOR_2 = 100, GAME::TheConfig().COLLECTOR_3 = 1000,
    GAME::TheConfig().COLLECTOR_4 = 10000, GAME::TheConfig().COLLECTOR_5 = 1000000;
    GAME::TheConfig().JIGSAW_MASTER_1 = 10000, GAME::TheConfig().JIGSAW_MASTER_2 = 100000,
    GAME::TheConfig().JIGSAW_MASTER_3 = 1000000;
    GAME::TheConfig().ENDURANCE_1 = 10, GAME::TheConfig().ENDURANCE_2 = 100, GAME::TheConfig().ENDURANCE_3 = 500,
    GAME::TheConfig().ENDURANCE_4 = 1000;
    GAME::TheConfig().MEDITATION_1 = 3600, GAME::TheConfig().MEDITATION_2 = 18000,
    GAME::TheConfig().MEDITATION_3 = 36000, GAME::TheConfig().MEDITATION_4 = 180000;
    // The level cases give the inconstancy kind these steps: a counter of 1 already reaches level
    // 1, 19 is still level 3, and 20 reaches the top level 4.
    GAME::TheConfig().BICH_1 = 1, GAME::TheConfig().BICH_2 = 5, GAME::TheConfig().BICH_3 = 10,
    GAME::TheConfig().BICH_4 = 20;
    GAME::TheConfig().SAGE_1 = 5, GAME::TheConfig().SAGE_2 = 10, GAME::TheConfig().SAGE_3 = 15,
    GAME::TheConfig().SAGE_4 = 30, GAME::TheConfig().SAGE_5 = 50, GAME::TheConfig().SAGE_6 = 100;
}

// Only the given fields are set; borderGroupSize is made equal to the piece count.
WON_PUZZLE Won(int pieces, int points, float seconds, int quickJoins = 0) {
    WON_PUZZLE w;
    w.pieces = pieces;
    w.borderGroupSize = pieces;
    w.points = points;
    w.playTime = seconds;
    w.quickJoins = quickJoins;
    return w;
}

// Gives the seven reported levels in one fixed order: collector, jigsaw master, endurance,
// meditation, inconstancy, sage, overlord. The tests compare it and Stored against the same
// vectors, so the profile's level table is read in this order too.
std::vector<int> Reported(const REG& r) {
    return {r.collector, r.jigsawMaster, r.endurance, r.meditation, r.inconstancy, r.sage, r.overlord};
}
// Copies the profile's stored level for each of the kTrophyKinds kinds, by index.
std::vector<int> Stored(const PUZZLE_PLAYER_PROFILE& p) {
    return std::vector<int>(p.trophyLevels, p.trophyLevels + kTrophyKinds);
}

} // namespace

TEST(TrophyCounting, LevelsPerKindFromTheThresholds) {
    DefaultThresholds();
    struct Case {
        int kind;
        int64_t counter;
        int level;
    } cases[] = {
        {kCollector, 9, 0},        {kCollector, 10, 1},          {kCollector, 999, 2},      {kCollector, 1000000, 5},
        {kCollector, 4294967295LL, 5},
        {kJigsawMaster, 9999, 0},  {kJigsawMaster, 10000, 1},    {kJigsawMaster, 999999, 2}, {kJigsawMaster, 1000000, 3},
        {kEndurance, 9, 0},        {kEndurance, 100, 2},         {kEndurance, 999, 3},      {kEndurance, 1000, 4},
        {kMeditation, 3599, 0},    {kMeditation, 3600, 1},       {kMeditation, 36000, 3},   {kMeditation, 180000, 4},
        {kInconstancy, 0, 0},      {kInconstancy, 1, 1},         {kInconstancy, 19, 3},     {kInconstancy, 20, 4},
        {kSage, 4, 0},             {kSage, 5, 1},                {kSage, 49, 4},            {kSage, 100, 6},
        {kOverlord, 1000, 0},
    };
    // Reaching a threshold exactly gives its level, and one below keeps the level before it. For
    // example, collector 999 lies between 100 and 1000 and gives 2. A counter past the last
    // threshold, even 4294967295, stays at the top level, and overlord gives 0 for a counter of
    // 1000.
    for (const Case& c : cases) EXPECT_EQ(TrophyLevel(c.kind, c.counter), c.level) << c.kind << " at " << c.counter;
}

TEST(TrophyCounting, FirstWinOfANinePiecePuzzle) {
    DefaultThresholds();
    PUZZLE_PLAYER_PROFILE p;
    REG r;
    // The nine pieces stay under COLLECTOR_1 = 10, and 95.7 seconds is kept as 95 whole seconds.
    // The single 1 is inconstancy, fifth in the Reported order.
    CountTrophies(p, Won(9, 300, 95.7f), r);
    EXPECT_EQ(Reported(r), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Stored(p), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(p.piecesCollected, 9u);
    EXPECT_EQ(p.totalScore, 300u);
    EXPECT_EQ(p.playSeconds, 95);
    EXPECT_EQ(p.puzzlesCompleted, 1);

    // A second win reports only what rises: 18 pieces collected reach collector 1.
    REG again;
    // 9 + 9 = 18 pieces pass COLLECTOR_1 = 10, so collector rises to 1 and is reported.
    // Inconstancy stays at level 1 and so reports 0.
    CountTrophies(p, Won(9, 300, 95.0f), again);
    EXPECT_EQ(Reported(again), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

TEST(TrophyCounting, PuzzleKindsOnlyRiseAndOverlordOnce) {
    DefaultThresholds();
    PUZZLE_PLAYER_PROFILE p;
    REG big;
    // 1000 pieces meet ENDURANCE_4 = 1000 and 100 quick joins meet SAGE_6 = 100: both are top
    // levels from a single win.
    WON_PUZZLE w = Won(1000, 5000, 10.0f, 100);
    CountTrophies(p, w, big);
    EXPECT_EQ(big.endurance, 4);
    EXPECT_EQ(big.sage, 6); // 100 quick joins in one puzzle: the top level at once
    EXPECT_EQ(big.overlord, 1);
    REG small;
    // On its own this win would reach endurance 1 and sage 1 (10 pieces, 5 quick joins). These
    // kinds never drop, so nothing is reported and the stored 4 and 6 stay.
    CountTrophies(p, Won(10, 50, 10.0f, 5), small);
    EXPECT_EQ(small.endurance, 0);
    EXPECT_EQ(small.sage, 0);
    EXPECT_EQ(p.trophyLevels[kEndurance], 4);
    EXPECT_EQ(p.trophyLevels[kSage], 6);
    REG second;
    // A second win of 240 pieces with no help reports 0, since overlord is given once and stays at
    // 1.
    CountTrophies(p, Won(240, 900, 60.0f), second);
    EXPECT_EQ(second.overlord, 0);
    EXPECT_EQ(p.trophyLevels[kOverlord], 1);

    // Any help in the puzzle, or fewer than 200 pieces, earns no overlord.
    struct Case {
        int pieces;
        bool pocket, sort;
        int hints;
        int overlord;
    } cases[] = {{240, false, false, 0, 1}, {199, false, false, 0, 0}, {200, false, false, 0, 1},
                 {240, true, false, 0, 0},  {240, false, true, 0, 0},  {240, false, false, 1, 0}};
    // 200 pieces is the smallest count that earns overlord, and pocket, sort or a single hint each
    // take it away. A fresh profile per row keeps an earlier award from hiding the result.
    for (const Case& c : cases) {
        PUZZLE_PLAYER_PROFILE fresh;
        REG r;
        WON_PUZZLE won = Won(c.pieces, 100, 10.0f);
        won.pocketUsed = c.pocket;
        won.sortUsed = c.sort;
        won.hintsUsed = c.hints;
        CountTrophies(fresh, won, r);
        EXPECT_EQ(r.overlord, c.overlord) << c.pieces << " " << c.pocket << c.sort << c.hints;
    }
}

TEST(TrophyCounting, DamagedCountersAndLevelsStaySane) {
    DefaultThresholds();
    PUZZLE_PLAYER_PROFILE p;
    // Levels beyond their tables (a damaged set.bin) come back into them.
    for (int k = 0; k < kTrophyKinds; ++k) p.trophyLevels[k] = 200;
    p.playSeconds = 4000;
    // The completed count starts at the int32 maximum, so one more win would overflow it.
    p.puzzlesCompleted = std::numeric_limits<int32_t>::max();
    // 4294967000 + 1000 passes the uint32 maximum, so the total stops at 4294967295.
    p.totalScore = 4294967000u;
    REG r;
    // Trace: 9 pieces give collector 0. The saturated score is past JIGSAW_MASTER_3, so jigsaw
    // master is 3. 4000 s passes only MEDITATION_1 = 3600, giving meditation 1, and the huge
    // completed count gives inconstancy 4. Endurance, sage and overlord, which only rise, are
    // brought down to their top levels 4, 6 and 1.
    CountTrophies(p, Won(9, 1000, -50.0f), r);
    EXPECT_EQ(Stored(p), (std::vector<int>{0, 3, 4, 1, 4, 6, 1}));
    // A negative time never lowers the play time; counters stop at their largest value.
    EXPECT_EQ(p.playSeconds, 4000);
    EXPECT_EQ(p.puzzlesCompleted, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.totalScore, 4294967295u);
    // Levels that fell (collector 5 -> 0, meditation 4 -> 1) are no new trophies.
    EXPECT_EQ(Reported(r), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    // A NaN play time, like the negative one, leaves playSeconds at 4000.
    REG nan;
    CountTrophies(p, Won(9, 0, std::nanf("")), nan);
    EXPECT_EQ(p.playSeconds, 4000);
}

TEST(WinDialog, TrophyPlacesForOneToSevenTrophies) {
    using P = JST::iPOINT;
    const int x = 500, y = 400;
    // With the centre at (500, 400), the first row sits at y + 105 = 505 and trophies are 190
    // apart. An even count starts at x ± 95 and an odd one at x, and further places go outward in
    // pairs, right before left.
    const std::vector<P> four = {P(595, 505), P(405, 505), P(785, 505), P(215, 505)};
    auto with = [&](std::vector<P> extra) {
        std::vector<P> v = four;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    // Trophies five to seven go to a second row at y + 170 = 570. There the places are x, x + 190
    // and x - 190 in the orders shown, with the centre placed last when three share the row.
    const std::vector<std::vector<P>> expected = {
        {},
        {P(500, 505)},
        {P(595, 505), P(405, 505)},
        {P(500, 505), P(690, 505), P(310, 505)},
        four,
        with({P(500, 570)}),
        with({P(690, 570), P(310, 570)}),
        with({P(690, 570), P(310, 570), P(500, 570)}),
    };
    // The expected places are indexed by trophy count, and 0 gives no places.
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(WinTrophyPlaces(n, x, y), expected[static_cast<size_t>(n)]) << n;
}

TEST(WinDialog, TimeShowsHoursOnlyFromAnHour) {
    struct Case {
        int h, m, s;
        const char* text;
    } cases[] = {{0, 59, 5, "59:05"}, {1, 2, 3, "01:02:03"}, {0, 0, 0, "00:00"}, {12, 0, 9, "12:00:09"}};
    for (const Case& c : cases) {
        REG r;
        r.hours = c.h, r.minutes = c.m, r.seconds = c.s;
        EXPECT_EQ(WinTimeText(r), c.text);
    }
}

TEST(ScoreBoard, CompletionTimesInWholeMinutes) {
    struct Case {
        double seconds;
        int minutes, secs;
        const char* text;
    } cases[] = {{125.9, 2, 5, "Время:\t\t02:05"}, {4000.0, 66, 40, "Время:\t\t66:40"}, {-3.0, 0, 0, "Время:\t\t00:00"}};
    for (const Case& c : cases) {
        // The returned record is owned by the caller and freed by the delete below.
        REG* r = ScoreRecord(10, 9, c.seconds);
        EXPECT_EQ(r->hours, 0);
        EXPECT_EQ(r->minutes, c.minutes);
        EXPECT_EQ(r->seconds, c.secs);
        EXPECT_EQ(ScoreItemTimeText(*r), c.text);
        delete r;
    }
}

TEST(TextFormats, ConfiguredFormatsMustTakeTheSameArguments) {
    // FormatArguments reduces a format to its conversion letters, with '*' for each star width and
    // nothing for %%.
    EXPECT_EQ(FormatArguments("счёт: %i"), "i");
    EXPECT_EQ(FormatArguments("Время:\t\t%0*i:%0*i"), "*i*i");
    EXPECT_EQ(FormatArguments("100%% %s"), "s");
    const char* fallback = "счёт: %i";
    // The configured text is kept only when it takes the same arguments as the fallback; %d counts
    // the same as %i. A different type, an extra argument, %n, a length modifier such as l, a lone
    // trailing % or a null text each give the fallback.
    EXPECT_STREQ(CheckedFormat("очки %d", fallback), "очки %d");
    EXPECT_STREQ(CheckedFormat("очки %s", fallback), fallback);
    EXPECT_STREQ(CheckedFormat("%i %i", fallback), fallback);
    EXPECT_STREQ(CheckedFormat("%n", fallback), fallback);
    EXPECT_STREQ(CheckedFormat("%li", fallback), fallback);
    EXPECT_STREQ(CheckedFormat("50%", fallback), fallback);
    EXPECT_STREQ(CheckedFormat(nullptr, fallback), fallback);
}

TEST(ProgressFile, AppendsInOrderAndReadsBack) {
    testsupport::TempDir dir;
    PROGRESS_FILE file(dir / "Progress.xml");
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(file.Read().empty());
    // Entry fields run face, score, count, rotated, time, as the reads below show. Each Append
    // goes after the entries already there.
    ASSERT_TRUE(file.Append({"garden.jpg", 310, 12, true, 125.5}));
    ASSERT_TRUE(file.Append({"garden.jpg", 90, 9, false, 4000.0}));
    EXPECT_TRUE(file.Exists());
    const std::vector<PROGRESS_ENTRY> e = file.Read();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].face, "garden.jpg");
    EXPECT_EQ(e[0].score, 310);
    EXPECT_EQ(e[0].count, 12);
    EXPECT_TRUE(e[0].rotated);
    EXPECT_DOUBLE_EQ(e[0].time, 125.5);
    EXPECT_EQ(e[1].score, 90);
    EXPECT_FALSE(e[1].rotated);
    const std::string text = testsupport::ReadFile(file.path);
    // Entries are tab-indented elements under root, and the rotated flag is written under the
    // attribute name rotata.
    EXPECT_NE(text.find("<root>\n\t<element face=\"garden.jpg\" score=\"310\" count=\"12\" rotata=\"true\" time=\"125.5\""),
              std::string::npos)
        << text;
    // After a good Append the .tmp file that Append writes through is not left with content.
    EXPECT_FALSE(testsupport::ReadFile(file.path + ".tmp").size());
}

TEST(ProgressFile, ADamagedFileIsKeptAsideAndANewRecordWritten) {
    testsupport::TempDir dir;
    PROGRESS_FILE file(dir / "Progress.xml");
    // The file ends in a cut-off element, so it is not whole XML, though its first element is
    // complete; Read still gives no entries.
    const std::string damaged = "<root><element face=\"a.jpg\" score=\"5\" count=\"9\" rotata=\"false\" time=\"3\"/><elem";
    testsupport::WriteFile(file.path, damaged);
    EXPECT_TRUE(file.Read().empty());
    EXPECT_EQ(testsupport::ReadFile(file.path), damaged); // reading never touches it
    // Append moves the damaged file to Progress.xml.bad and writes a new file holding only the new
    // entry.
    ASSERT_TRUE(file.Append({"b.jpg", 40, 12, false, 60.0}));
    EXPECT_EQ(testsupport::ReadFile(dir / "Progress.xml.bad"), damaged);
    ASSERT_EQ(file.Read().size(), 1u);
    EXPECT_EQ(file.Read()[0].face, "b.jpg");

    // Damaged once more: the first copy stays, the second goes beside it.
    testsupport::WriteFile(file.path, "not xml at all");
    // With .bad already taken, the next damaged file goes to .bad.2, and the new file again holds
    // only c.jpg.
    ASSERT_TRUE(file.Append({"c.jpg", 1, 4, false, 1.0}));
    EXPECT_EQ(testsupport::ReadFile(dir / "Progress.xml.bad"), damaged);
    EXPECT_EQ(testsupport::ReadFile(dir / "Progress.xml.bad.2"), "not xml at all");
    ASSERT_EQ(file.Read().size(), 1u);
}

TEST(ProgressFile, ADamagedFileIsReplacedByItsPreviousVersion) {
    testsupport::TempDir dir;
    PROGRESS_FILE file(dir / "Progress.xml");
    ASSERT_TRUE(file.Append({"a.jpg", 5, 9, false, 3.0}));
    ASSERT_TRUE(file.Append({"b.jpg", 6, 9, false, 4.0}));
    // A torn disk: the newest version is cut short.
    const std::string whole = testsupport::ReadFile(file.path);
    // Cutting the last 20 bytes damages the newest version. Read then returns the version from
    // before the last Append, which holds only a.jpg.
    const std::string torn = whole.substr(0, whole.size() - 20);
    testsupport::WriteFile(file.path, torn);
    // Read shows the previous version and writes nothing.
    std::vector<PROGRESS_ENTRY> e = file.Read();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].face, "a.jpg");
    EXPECT_EQ(testsupport::ReadFile(file.path), torn);
    // The next completion goes after the previous version's; the torn file is kept aside.
    ASSERT_TRUE(file.Append({"c.jpg", 7, 9, false, 5.0}));
    EXPECT_EQ(testsupport::ReadFile(dir / "Progress.xml.bad"), torn);
    e = file.Read();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].face, "a.jpg");
    EXPECT_EQ(e[1].face, "c.jpg");
}

TEST(ProgressFile, AFailedWriteLeavesTheOldFile) {
    testsupport::TempDir dir;
    PROGRESS_FILE file(dir / "Progress.xml");
    ASSERT_TRUE(file.Append({"a.jpg", 5, 9, false, 3.0}));
    const std::string before = testsupport::ReadFile(file.path);
    // The temporary file cannot be made: a folder is in its place.
    ASSERT_EQ(mkdir((file.path + ".tmp").c_str(), 0755), 0);
    EXPECT_FALSE(file.Append({"b.jpg", 6, 9, false, 3.0}));
    EXPECT_EQ(testsupport::ReadFile(file.path), before);
}

TEST(ProgressFile, ImpossibleEntriesAreLeftOut) {
    testsupport::TempDir dir;
    PROGRESS_FILE file(dir / "Progress.xml");
    // Only ok.jpg and the last entry pass. A negative score, a NaN or infinite time, a score past
    // int range or at the int maximum, a count at the int maximum, a score that is not a number
    // and a missing time each drop the whole entry; a missing rotata attribute does not.
    testsupport::WriteFile(file.path,
                           "<root>"
                           "<element face=\"ok.jpg\" score=\"5\" count=\"9\" rotata=\"true\" time=\"61\"/>"
                           "<element face=\"neg.jpg\" score=\"-5\" count=\"9\" time=\"61\"/>"
                           "<element face=\"nan.jpg\" score=\"5\" count=\"9\" time=\"nan\"/>"
                           "<element face=\"inf.jpg\" score=\"5\" count=\"9\" time=\"inf\"/>"
                           "<element face=\"big.jpg\" score=\"99999999999\" count=\"9\" time=\"1\"/>"
                           "<element face=\"max.jpg\" score=\"2147483647\" count=\"9\" time=\"1\"/>"
                           "<element face=\"pieces.jpg\" score=\"5\" count=\"2147483647\" time=\"1\"/>"
                           "<element face=\"text.jpg\" score=\"many\" count=\"9\" time=\"1\"/>"
                           "<element face=\"notime.jpg\" score=\"5\" count=\"9\"/>"
                           "<element face=\"../../etc/passwd\" score=\"7\" count=\"4\" time=\"2\"/>"
                           "</root>");
    const std::vector<PROGRESS_ENTRY> e = file.Read();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].face, "ok.jpg");
    EXPECT_EQ(e[1].score, 7);
    // A face with directory parts is replaced by an empty name, but the entry and its score 7 are
    // still kept.
    EXPECT_EQ(e[1].face, ""); // not a plain name: no thumbnail
}
