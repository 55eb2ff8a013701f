// When a puzzle in play goes to its autosave file, and the writer that puts
// it there off the main thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/AUTOSAVE.h"
#include "TestSupport.h"

namespace {

using GAME::AUTOSAVE;
using GAME::AUTOSAVE_RULE;

// One step of play: at a time, what happened, and whether a write is due.
struct STEP {
    // Time of the step, handed to Due and, when a write is due, to Written; a case's steps run in
    // increasing time from the rule's start at 0.
    double at;
    // A move calls Moved and a join calls Joined, always before Due is asked for the step.
    enum { kNothing, kMove, kJoin } event;
    bool due;
};

// A named run of steps, each played against a rule of its own.
struct RULE_CASE {
    const char* name;
    std::vector<STEP> steps;
};

// After each due answer the step's time is passed to Written, so later steps count from that
// write: in the case of moves after a write, the write at T makes the move at T + 2 wait until 2T,
// and 2T - 0.5 is still not due.
TEST(AutosaveRule, WritesAfterJoinsAndAtMostEveryIntervalAfterMoves) {
    // Times are written in multiples of the interval, so the cases hold whatever its value.
    const double T = AUTOSAVE_RULE::kInterval;
    const RULE_CASE cases[] = {
        {"nothing moved: never", {{1, STEP::kNothing, false}, {T + 1, STEP::kNothing, false}, {10 * T, STEP::kNothing, false}}},
        {"a join: at once", {{0.5, STEP::kJoin, true}, {0.6, STEP::kNothing, false}, {0.7, STEP::kJoin, true}}},
        {"moves: once the interval has passed since the start",
         {{1, STEP::kMove, false}, {T - 0.1, STEP::kNothing, false}, {T, STEP::kNothing, true},
          {T + 1, STEP::kNothing, false}}},
        {"moves after a write wait a whole interval from it",
         {{1, STEP::kMove, false}, {T, STEP::kNothing, true}, {T + 2, STEP::kMove, false},
          {2 * T - 0.5, STEP::kMove, false}, {2 * T, STEP::kNothing, true}}},
        {"a join restarts the interval for moves",
         {{5, STEP::kJoin, true}, {6, STEP::kMove, false}, {T + 1, STEP::kNothing, false},
          {T + 5, STEP::kNothing, true}}},
        {"a move long after the last write: at once",
         {{3 * T, STEP::kMove, true}, {3 * T + 1, STEP::kMove, false}}},
    };
    for (const RULE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        AUTOSAVE_RULE rule;
        rule.Begin(0.0);
        for (const STEP& s : c.steps) {
            if (s.event == STEP::kMove) rule.Moved();
            if (s.event == STEP::kJoin) rule.Joined();
            // Due is asked once per step, after that step's event.
            const bool due = rule.Due(s.at);
            EXPECT_EQ(due, s.due) << "at " << s.at;
            if (due) rule.Written(s.at);
        }
    }
}

TEST(AutosaveRule, AStartOrResumeForgetsWhatWentBefore) {
    AUTOSAVE_RULE rule;
    rule.Begin(0.0);
    rule.Joined();
    // Begin drops the join still waiting, so nothing is due at once, nor two intervals later with
    // no move since.
    rule.Begin(100.0); // a new puzzle
    EXPECT_FALSE(rule.Due(100.0));
    EXPECT_FALSE(rule.Due(100.0 + 2 * AUTOSAVE_RULE::kInterval));
}

// A snapshot of six pieces; the join count tells one snapshot from another.
GAME::SAVED_PUZZLE Small(int joins) {
    GAME::SAVED_PUZZLE s;
    s.image = "pic.png";
    s.sideCount = 2;
    s.joins = joins;
    s.pieces.resize(6);
    return s;
}

TEST(Autosave, TheNewestSnapshotIsOnDiskOnceSettledAndRemovalTakesIt) {
    testsupport::TempDir dir;
    const std::string path = AUTOSAVE::PathIn(dir.path() + "/");
    EXPECT_TRUE(AUTOSAVE::IsAutosave(path));
    EXPECT_FALSE(AUTOSAVE::IsAutosave(dir / "1.pzl"));
    EXPECT_FALSE(AUTOSAVE::IsAutosave(dir / "my autosave.pzl"));
    AUTOSAVE a;
    // Twenty writes in a row; after Settle only the last one handed over must be in the file.
    for (int joins = 1; joins <= 20; ++joins) a.Write(path, Small(joins));
    a.Settle();
    const std::string text = testsupport::ReadFile(path);
    EXPECT_NE(text.find("regCg=\"20\""), std::string::npos) << text;
    EXPECT_TRUE(a.Remove(path));
    EXPECT_TRUE(testsupport::ReadFile(path).empty());
    // A write handed over just before the removal never brings the file back.
    a.Write(path, Small(21));
    EXPECT_TRUE(a.Remove(path));
    a.Settle();
    EXPECT_TRUE(testsupport::ReadFile(path).empty());
}

TEST(Autosave, AnOlderAutosaveIsKeptAsASaveNeverWrittenOver) {
    testsupport::TempDir dir;
    const std::string folder = dir.path() + "/";
    const std::string path = AUTOSAVE::PathIn(folder);
    AUTOSAVE a;
    // With no autosave on disk there is nothing to move, and the call still succeeds.
    EXPECT_TRUE(a.KeepAsSave(path, folder, 4)); // nothing to keep
    testsupport::WriteFile(path, "older puzzle");
    testsupport::WriteFile(dir / "1.pzl", "first");
    // 1.pzl is taken, so the autosave goes to 2.pzl and leaves its own path empty.
    EXPECT_TRUE(a.KeepAsSave(path, folder, 4));
    EXPECT_EQ(testsupport::ReadFile(dir / "2.pzl"), "older puzzle");
    EXPECT_EQ(testsupport::ReadFile(dir / "1.pzl"), "first");
    EXPECT_TRUE(testsupport::ReadFile(path).empty());
    // Every slot taken: the autosave stays where it is, and says so.
    testsupport::WriteFile(path, "another");
    testsupport::WriteFile(dir / "3.pzl", "third");
    // 1.pzl to 3.pzl are all taken here; with 4 passed, the call returns false and nothing moves.
    EXPECT_FALSE(a.KeepAsSave(path, folder, 4));
    EXPECT_EQ(testsupport::ReadFile(path), "another");
    EXPECT_EQ(testsupport::ReadFile(dir / "2.pzl"), "older puzzle");
}

} // namespace
