// Player profiles on disk: the player folder, LC.pzl and set.bin, written
// whole or not at all and checked field by field when read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "config/Config.h"
#include "shell/PROFILE.h"
#include "shell/PROGRESS_FILE.h"
#include "TestSupport.h"

namespace {

using GAME::PROFILE;
using GAME::PUZZLE_PLAYER_PROFILE;
using testsupport::ReadFile;
using testsupport::WriteFile;

// True only for a directory that stat can reach.
bool IsDir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// True for anything stat can reach, whether file or directory.
bool Exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// The bytes of a record as set.bin stores them (0x0A as 0x0D 0x0A).
std::string Disk(const PUZZLE_PLAYER_PROFILE& r) {
    // Turns the raw bytes of the record into file bytes. Each 0x0A gets a 0x0D before it, so 41 0A
    // 42 becomes 41 0D 0A 42.
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(&r);
    for (size_t i = 0; i < sizeof r; ++i) {
        if (p[i] == 0x0A) out.push_back('\x0D');
        out.push_back(static_cast<char>(p[i]));
    }
    return out;
}

// The values put 0x0A, 0x0D and 0x1A bytes into several fields, so the newline expansion on disk
// is exercised. The fourth trophy level is 0x0A & 3 = 2, a small level value.
PUZZLE_PLAYER_PROFILE Sample() {
    PUZZLE_PLAYER_PROFILE r = PROFILE::NewPlayerRecord();
    r.resolution = 1440 * 900;
    r.fullScreen = true;
    r.fastCollector = true;
    r.color = static_cast<int32_t>(0xFF0A1A0Au); // bytes 0x0A and 0x1A on purpose
    const uint8_t levels[7] = {5, 3, 4, 0x0A & 3, 4, 6, 1};
    std::memcpy(r.trophyLevels, levels, 7);
    r.musicVolume = 0.25f;
    r.soundVolume = 1.0f;
    r.ownCursor = false;
    r.showHelp = false;
    r.playSeconds = 0x0A0A0A0A;
    r.puzzlesCompleted = 26;
    r.totalScore = 0xFFFFFF1Au;
    r.piecesCollected = 0x0D0A0D0Au;
    return r;
}

// Compares every byte of the two objects, so a single differing field fails.
bool Same(const PUZZLE_PLAYER_PROFILE& a, const PUZZLE_PLAYER_PROFILE& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class Profile : public ::testing::Test {
protected:
    // Kusochki under the temporary folder, with a trailing slash. It is not created here; the
    // tests show PROFILE making it.
    std::string Folder() const { return dir.path() + "/Kusochki/"; }
    testsupport::TempDir dir;
};

} // namespace

TEST_F(Profile, FirstStartMakesTheDefaultPlayer) {
    // With no LC.pzl, this is a first start. The default player "Игрок" is created, and LC.pzl and
    // the player folder are written.
    PROFILE p(nullptr, Folder());
    EXPECT_TRUE(p.firstStart);
    EXPECT_STREQ(p.GetPlayerName(), "Игрок");
    EXPECT_EQ(ReadFile(Folder() + "LC.pzl"), "Игрок"); // exactly the name: no terminator, no line break
    EXPECT_EQ(std::string(p.GetPlayerDir()), Folder() + "Игрок/");
    EXPECT_TRUE(IsDir(Folder() + "Игрок"));
    ASSERT_TRUE(p.SaveSettings());
    // 76 bytes is the record's size. The default record has no 0x0A byte to expand, so the file
    // size equals it.
    EXPECT_EQ(ReadFile(Folder() + "Игрок/set.bin").size(), 76u);
}

// Plain names are taken as written, percent signs included. Anything empty, dotted, path-like, the
// own pictures' folder, containing a line break, not valid UTF-8, longer than 128 bytes, or only
// spaces falls back to "Игрок".
TEST_F(Profile, LastPlayerFileGivesANameOnlyWhenItIsAPlainName) {
    struct Case {
        std::string content;
        std::string player;
    } cases[] = {
        {"Nina", "Nina"},
        {"Аня Петрова", "Аня Петрова"},
        {"100%s%n", "100%s%n"}, // a plain name; it is drawn as text, never as a format
        {"", "Игрок"},
        {".", "Игрок"},
        {"..", "Игрок"},
        {"../../etc", "Игрок"},
        {"a/b", "Игрок"},
        {"a\\b", "Игрок"},
        {"Мои картинки", "Игрок"}, // the own pictures' folder is no player
        {"line\nbreak", "Игрок"},
        {"\xff\xfe", "Игрок"},         // not UTF-8
        {"\xd0", "Игрок"},             // cut in the middle of a letter
        {std::string(129, 'x'), "Игрок"},
        {std::string(128, 'x'), std::string(128, 'x')},
        {" ", "Игрок"},
        {"   ", "Игрок"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir d;
        std::string folder = d.path() + "/";
        WriteFile(folder + "LC.pzl", c.content);
        // The named player has a folder: only the name itself is in question.
        if (PROFILE::IsUsableName(c.content)) ::mkdir((folder + c.content).c_str(), 0755);
        PROFILE p(nullptr, folder);
        EXPECT_EQ(std::string(p.GetPlayerName()), c.player) << "LC.pzl holding \"" << c.content << '"';
        // A rejected name still ends with an existing "Игрок" folder, and firstStart stays false
        // because LC.pzl was there.
        EXPECT_EQ(std::string(p.GetPlayerDir()), folder + c.player + "/");
        EXPECT_TRUE(IsDir(folder + c.player));
        EXPECT_FALSE(p.firstStart);
    }
}

TEST_F(Profile, SettingsReadBackExactlyAsWritten) {
    {
        PROFILE p(nullptr, Folder());
        *p.GetSettings() = Sample();
        ASSERT_TRUE(p.SaveSettings());
        // The file holds exactly the expanded bytes of the record. Reading it back in a new
        // PROFILE gives the same record and makes no .damaged copy.
        EXPECT_EQ(ReadFile(Folder() + "Игрок/set.bin"), Disk(Sample()));
    }
    PROFILE again(nullptr, Folder());
    EXPECT_TRUE(Same(*again.GetSettings(), Sample()));
    EXPECT_FALSE(Exists(Folder() + "Игрок/set.bin.damaged"));
}

TEST_F(Profile, MissingSettingsGetTheNewPlayerRecordOnDisk) {
    ::mkdir(Folder().c_str(), 0755);
    ::mkdir((Folder() + "Nina").c_str(), 0755);
    WriteFile(Folder() + "LC.pzl", "Nina");
    // The player's folder exists but has no set.bin. The new-player record is used and also
    // written, so the next start finds it on disk.
    PROFILE p(nullptr, Folder());
    EXPECT_TRUE(Same(*p.GetSettings(), PROFILE::NewPlayerRecord()));
    EXPECT_EQ(ReadFile(Folder() + "Nina/set.bin"), Disk(PROFILE::NewPlayerRecord()));
    const PUZZLE_PLAYER_PROFILE& s = *p.GetSettings();
    EXPECT_EQ(s.color, -1);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(s.soundVolume, 0.3f);
    EXPECT_TRUE(s.ownCursor);
    EXPECT_TRUE(s.showHelp);
}

TEST_F(Profile, DamagedFieldsTakeTheirDefaultsAndTheFileIsKeptAside) {
    const PUZZLE_PLAYER_PROFILE good = Sample();
    const PUZZLE_PLAYER_PROFILE fresh = PROFILE::NewPlayerRecord();
    // The bytes are taken by value, so every case starts from the undamaged record and changes
    // only the bytes given.
    auto Poke = [](std::string bytes, size_t offset, const void* v, size_t n) {
        std::memcpy(&bytes[offset], v, n);
        return bytes;
    };
    // These are the in-memory bytes without the 0x0D expansion, so struct offsets can be used to
    // poke fields. The expansion is applied afterwards.
    std::string raw(reinterpret_cast<const char*>(&good), sizeof good);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float loud = 1.5f, negative = -0.1f;
    const int32_t minus = -5;
    const uint8_t two = 2, nine = 9, seven = 7;
    struct Case {
        const char* what;
        std::string bytes;
        void (*expect)(const PUZZLE_PLAYER_PROFILE& r, const PUZZLE_PLAYER_PROFILE& good,
                       const PUZZLE_PLAYER_PROFILE& fresh);
    } cases[] = {
        {"full-screen byte 2", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, fullScreen), &two, 1),
         [](auto& r, auto& g, auto& f) {
             // A damaged field takes the new-player default, while undamaged fields keep the
             // values from Sample.
             EXPECT_EQ(r.fullScreen, f.fullScreen);
             EXPECT_EQ(r.totalScore, g.totalScore);
         }},
        {"cursor byte 2", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, ownCursor), &two, 1),
         [](auto& r, auto&, auto& f) { EXPECT_EQ(r.ownCursor, f.ownCursor); }},
        {"help byte 9", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, showHelp), &nine, 1),
         [](auto& r, auto&, auto& f) { EXPECT_EQ(r.showHelp, f.showHelp); }},
        {"music NaN", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, musicVolume), &nan, 4),
         [](auto& r, auto& g, auto& f) {
             EXPECT_FLOAT_EQ(r.musicVolume, f.musicVolume);
             EXPECT_FLOAT_EQ(r.soundVolume, g.soundVolume);
         }},
        {"sound infinite", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, soundVolume), &inf, 4),
         [](auto& r, auto&, auto& f) { EXPECT_FLOAT_EQ(r.soundVolume, f.soundVolume); }},
        {"sound 1.5", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, soundVolume), &loud, 4),
         [](auto& r, auto&, auto& f) { EXPECT_FLOAT_EQ(r.soundVolume, f.soundVolume); }},
        {"music negative", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, musicVolume), &negative, 4),
         [](auto& r, auto&, auto& f) { EXPECT_FLOAT_EQ(r.musicVolume, f.musicVolume); }},
        {"collector level 9", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, trophyLevels), &nine, 1),
         [](auto& r, auto& g, auto&) {
             // An out-of-range trophy level becomes 0 for that trophy only; the other levels are
             // kept.
             EXPECT_EQ(r.trophyLevels[0], 0);
             EXPECT_EQ(r.trophyLevels[5], g.trophyLevels[5]);
         }},
        {"overlord level 7", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, trophyLevels) + 6, &seven, 1),
         [](auto& r, auto&, auto&) { EXPECT_EQ(r.trophyLevels[6], 0); }},
        {"negative seconds", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, playSeconds), &minus, 4),
         [](auto& r, auto& g, auto&) {
             // Negative counters become 0, and the field next to them keeps its value.
             EXPECT_EQ(r.playSeconds, 0);
             EXPECT_EQ(r.puzzlesCompleted, g.puzzlesCompleted);
         }},
        {"negative puzzles", Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, puzzlesCompleted), &minus, 4),
         [](auto& r, auto&, auto&) { EXPECT_EQ(r.puzzlesCompleted, 0); }},
        {"garbage in the unused fields",
         Poke(Poke(raw, offsetof(PUZZLE_PLAYER_PROFILE, reserved), "junkjunk", 8),
              offsetof(PUZZLE_PLAYER_PROFILE, reserved3), &two, 1),
         [](auto& r, auto& g, auto&) {
             // Junk in the reserved bytes is cleared to zero.
             EXPECT_EQ(r.reserved[0], 0);
             EXPECT_EQ(r.reserved3, false);
             EXPECT_EQ(r.totalScore, g.totalScore);
         }},
        {"cut short", raw.substr(0, 30),
         [](auto& r, auto& g, auto&) {
             // For a file cut at 30 bytes, color still comes from the kept part, and totalScore,
             // which lies past the cut, is 0.
             EXPECT_EQ(r.color, g.color);
             EXPECT_EQ(r.totalScore, 0u);
         }},
        {"too long", raw + std::string(500, 'x'),
         [](auto& r, auto&, auto&) { EXPECT_EQ(r.playSeconds, 0x0A0A0A0A); }},
        {"empty", "", [](auto& r, auto&, auto&) { EXPECT_EQ(r.totalScore, 0u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir d;
        std::string folder = d.path() + "/";
        WriteFile(folder + "LC.pzl", "Nina");
        ::mkdir((folder + "Nina").c_str(), 0755);
        std::string disk;
        // The poked bytes are expanded here the same way Disk expands a record.
        for (char ch : c.bytes) {
            if (ch == '\x0A') disk.push_back('\x0D');
            disk.push_back(ch);
        }
        WriteFile(folder + "Nina/set.bin", disk);
        PUZZLE_PLAYER_PROFILE read;
        // Every case is a repair, not a failure and not kRecordOk.
        EXPECT_EQ(PROFILE::ReadRecord(folder + "Nina/set.bin", read), PROFILE::kRecordRepaired);
        PROFILE p(nullptr, folder);
        const PUZZLE_PLAYER_PROFILE& r = *p.GetSettings();
        c.expect(r, good, fresh);
        // Whatever was read is sane.
        for (bool b : {r.fullScreen, r.fastCollector, r.ownCursor, r.showHelp, r.reserved3})
            EXPECT_LE(static_cast<int>(*reinterpret_cast<const unsigned char*>(&b)), 1);
        EXPECT_TRUE(std::isfinite(r.musicVolume) && r.musicVolume >= 0 && r.musicVolume <= 1);
        EXPECT_TRUE(std::isfinite(r.soundVolume) && r.soundVolume >= 0 && r.soundVolume <= 1);
        // The player's earlier record is kept, never written over.
        EXPECT_EQ(ReadFile(folder + "Nina/set.bin.damaged"), disk);
        // Saving the repaired record gives a file that reads back as kRecordOk and is equal to it.
        ASSERT_TRUE(p.SaveSettings());
        PUZZLE_PLAYER_PROFILE again;
        EXPECT_EQ(PROFILE::ReadRecord(folder + "Nina/set.bin", again), PROFILE::kRecordOk);
        EXPECT_TRUE(Same(again, r));
    }
}

TEST_F(Profile, AFailedWriteKeepsTheOldFile) {
    PROFILE p(nullptr, Folder());
    // The first save makes set.bin exist, so there is an old file to keep.
    ASSERT_TRUE(p.SaveSettings());
    const std::string before = ReadFile(Folder() + "Игрок/set.bin");
    // A folder in the way of the temporary file: the write cannot happen.
    ::mkdir((Folder() + "Игрок/set.bin.tmp").c_str(), 0755);
    p.GetSettings()->totalScore = 999;
    // The save goes through set.bin.tmp, and a directory there makes it fail, leaving the old
    // bytes unchanged.
    EXPECT_FALSE(p.SaveSettings());
    EXPECT_EQ(ReadFile(Folder() + "Игрок/set.bin"), before);
    // A missing folder makes WriteFileAtomic fail, and it creates none of the folders on the way.
    EXPECT_FALSE(PROFILE::WriteFileAtomic(dir.path() + "/no/such/folder/LC.pzl", "x"));
    EXPECT_FALSE(Exists(dir.path() + "/no"));
}

TEST_F(Profile, ScoresOfOtherPlayersForTheLeaderboard) {
    PROFILE p(nullptr, Folder());
    p.GetSettings()->totalScore = 77;
    ::mkdir((Folder() + "Nina").c_str(), 0755);
    PUZZLE_PLAYER_PROFILE nina = PROFILE::NewPlayerRecord();
    nina.totalScore = 1234;
    nina.puzzlesCompleted = 3;
    ASSERT_TRUE(PROFILE::WriteRecord(Folder() + "Nina/set.bin", nina));
    ::mkdir((Folder() + "Empty").c_str(), 0755);
    ::mkdir((Folder() + "Мои картинки").c_str(), 0755);  // the own pictures, nobody's
    WriteFile(Folder() + "notafolder", "x");

    // Nina's score comes from her file. A folder without set.bin, a name with no folder, the own
    // pictures' folder, a path climbing out of the profiles folder, and null all give -1.
    EXPECT_EQ(p.GetScore4Player("Игрок"), 77); // the current record, unsaved changes included
    EXPECT_EQ(p.GetScore4Player("Nina"), 1234);
    EXPECT_EQ(p.GetScore4Player("Empty"), -1);
    EXPECT_EQ(p.GetScore4Player("Nobody"), -1);
    EXPECT_EQ(p.GetScore4Player("Мои картинки"), -1);
    EXPECT_EQ(p.GetScore4Player("../Kusochki/Nina"), -1);
    EXPECT_EQ(p.GetScore4Player(nullptr), -1);

    std::string listed;
    // GetNames is a linked list followed through next. Plain files and the own pictures' folder
    // are left out.
    for (auto* n = p.GetNames(); n; n = n->next) listed += std::string(n->value) + "|";
    EXPECT_EQ(listed, "Игрок|Nina|Empty|"); // folders only, last found first
}

namespace {

// A default player who has played: trophies won and counters running.
PUZZLE_PLAYER_PROFILE PlayedRecord() {
    // The score and pieces come with one finished puzzle, so the record passes the check that
    // refuses score without a finished puzzle.
    PUZZLE_PLAYER_PROFILE r = PROFILE::NewPlayerRecord();
    const uint8_t levels[7] = {1, 0, 1, 0, 1, 2, 0};
    std::memcpy(r.trophyLevels, levels, 7);
    r.playSeconds = 75;
    r.puzzlesCompleted = 1;
    r.totalScore = 505;
    r.piecesCollected = 15;
    return r;
}

} // namespace

TEST(ProfileStart, AnyLastPlayerFileKeepsTheDefaultPlayersRecord) {
    struct Case {
        const char* what;
        void (*lastPlayer)(const std::string& folder);
    } cases[] = {
        {"missing", [](const std::string&) {}},
        {"empty", [](const std::string& f) { WriteFile(f + "LC.pzl", ""); }},
        {"a folder", [](const std::string& f) { ::mkdir((f + "LC.pzl").c_str(), 0755); }},
        {"\".\"", [](const std::string& f) { WriteFile(f + "LC.pzl", "."); }},
        {"\"../x\"", [](const std::string& f) { WriteFile(f + "LC.pzl", "../x"); }},
        {"a line break", [](const std::string& f) { WriteFile(f + "LC.pzl", "\n"); }},
        {"a NUL", [](const std::string& f) { WriteFile(f + "LC.pzl", std::string("Ni\0na", 5)); }},
        {"not UTF-8", [](const std::string& f) { WriteFile(f + "LC.pzl", "\xc3\x28"); }},
        {"a single space", [](const std::string& f) { WriteFile(f + "LC.pzl", " "); }},
        {"a player whose folder is gone", [](const std::string& f) { WriteFile(f + "LC.pzl", "Nina"); }},
        {"a file that is no player folder",
         [](const std::string& f) {
             WriteFile(f + "game.xml", "<game/>");
             WriteFile(f + "LC.pzl", "game.xml");
         }},
    };
    // The default player's played record is on disk before each kind of LC.pzl is set up.
    const std::string record = Disk(PlayedRecord());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir d;
        const std::string folder = d.path() + "/";
        ::mkdir((folder + "Игрок").c_str(), 0755);
        WriteFile(folder + "Игрок/set.bin", record);
        c.lastPlayer(folder);

        PROFILE p(nullptr, folder);
        // Every bad LC.pzl falls back to "Игрок" and reads its record unchanged, without rewriting
        // it or setting it aside.
        EXPECT_STREQ(p.GetPlayerName(), "Игрок");
        EXPECT_FALSE(p.firstStart);
        // The trophies panel draws these levels and counters.
        EXPECT_TRUE(Same(*p.GetSettings(), PlayedRecord()));
        EXPECT_EQ(ReadFile(folder + "Игрок/set.bin"), record);
        EXPECT_FALSE(Exists(folder + "Игрок/set.bin.damaged"));
        // LC.pzl is rewritten to the default name, except when a directory occupies that path.
        if (!IsDir(folder + "LC.pzl")) {
            EXPECT_EQ(ReadFile(folder + "LC.pzl"), "Игрок");
        }
        // The folder of a player named in LC.pzl but missing is not recreated, and a file named in
        // LC.pzl stays untouched.
        EXPECT_FALSE(Exists(folder + "Nina"));
        if (Exists(folder + "game.xml")) {
            EXPECT_EQ(ReadFile(folder + "game.xml"), "<game/>");
        }
    }
}

TEST(ProfileStart, ADamagedRecordJoinsTheKeptCopiesUnderTheNextNumber) {
    testsupport::TempDir d;
    const std::string folder = d.path() + "/", player = folder + "Игрок/";
    ::mkdir(player.c_str(), 0755);
    WriteFile(player + "set.bin", "not a record at all");
    WriteFile(player + "set.bin.damaged", "first");
    WriteFile(player + "set.bin.damaged.1", "second");
    {
        // With .damaged and .damaged.1 taken, the damaged record goes to .damaged.2. The earlier
        // copies keep their contents, and a fresh set.bin is written.
        PROFILE p(nullptr, folder); // LC.pzl missing as well
        EXPECT_STREQ(p.GetPlayerName(), "Игрок");
    }
    EXPECT_EQ(ReadFile(player + "set.bin.damaged"), "first");
    EXPECT_EQ(ReadFile(player + "set.bin.damaged.1"), "second");
    EXPECT_EQ(ReadFile(player + "set.bin.damaged.2"), "not a record at all");
    PUZZLE_PLAYER_PROFILE r;
    EXPECT_EQ(PROFILE::ReadRecord(player + "set.bin", r), PROFILE::kRecordOk);
    // A second damaged record in the same folder: a third copy.
    WriteFile(player + "set.bin", "again");
    { PROFILE p(nullptr, folder); }
    // A second damaged record takes the next free number, 3.
    EXPECT_EQ(ReadFile(player + "set.bin.damaged.3"), "again");
    EXPECT_EQ(ReadFile(player + "set.bin.damaged.2"), "not a record at all");
}

TEST(ProfileStart, ATornRecordIsReplacedByTheLastGoodOne) {
    testsupport::TempDir d;
    const std::string folder = d.path() + "/", player = folder + "Игрок/";
    ::mkdir(player.c_str(), 0755);
    // Two saves: the first becomes the kept previous record.
    ASSERT_TRUE(PROFILE::WriteRecord(player + "set.bin", PlayedRecord()));
    ASSERT_TRUE(PROFILE::WriteRecord(player + "set.bin", PlayedRecord()));
    const std::string good = ReadFile(player + "set.bin");
    EXPECT_EQ(ReadFile(player + "set.bin.prev"), good);
    // Half of a good record stands for a write that stopped partway.
    const std::string torn = good.substr(0, good.size() / 2);
    WriteFile(player + "set.bin", torn);
    {
        // The torn file is set aside as .damaged, and the record comes from set.bin.prev and is
        // written back as set.bin.
        PROFILE p(nullptr, folder);
        EXPECT_TRUE(Same(*p.GetSettings(), PlayedRecord()));
    }
    EXPECT_EQ(ReadFile(player + "set.bin.damaged"), torn);
    PUZZLE_PLAYER_PROFILE r;
    ASSERT_EQ(PROFILE::ReadRecord(player + "set.bin", r), PROFILE::kRecordOk);
    EXPECT_TRUE(Same(r, PlayedRecord()));
}

TEST(ProfileStart, ARecordThatCannotBeReadIsKeptNotReplaced) {
    testsupport::TempDir d;
    const std::string folder = d.path() + "/", player = folder + "Игрок/";
    ::mkdir(player.c_str(), 0755);
    ::mkdir((player + "set.bin").c_str(), 0755);
    WriteFile(player + "set.bin/inside", "x");
    { PROFILE p(nullptr, folder); }
    EXPECT_EQ(ReadFile(player + "set.bin.damaged/inside"), "x");
    PUZZLE_PLAYER_PROFILE r;
    EXPECT_EQ(PROFILE::ReadRecord(player + "set.bin", r), PROFILE::kRecordOk);
}

TEST(ProfileRecord, BytesThatAreNoRecordGiveNothingOfThem) {
    // Random bytes of the right size: damage in many fields at once.
    std::string bytes(76, '\0');
    // A linear congruential step with a fixed seed gives the same 76 bytes on every run. Each byte
    // takes bits 16 to 23 of the state.
    uint32_t seed = 12345;
    for (char& ch : bytes) {
        seed = seed * 1103515245u + 12345u;
        ch = static_cast<char>(seed >> 16);
    }
    testsupport::TempDir d;
    WriteFile(d / "set.bin", bytes);
    PUZZLE_PLAYER_PROFILE r;
    EXPECT_EQ(PROFILE::ReadRecord(d / "set.bin", r), PROFILE::kRecordRepaired);
    // Damage in many fields gives back the whole new-player record, not a field-by-field mix.
    EXPECT_TRUE(Same(r, PROFILE::NewPlayerRecord()));

    // Score or pieces without a single finished puzzle cannot be.
    PUZZLE_PLAYER_PROFILE lone = PROFILE::NewPlayerRecord();
    // A score with no finished puzzle is repaired to 0.
    lone.totalScore = 213041586;
    WriteFile(d / "lone.bin", Disk(lone));
    EXPECT_EQ(PROFILE::ReadRecord(d / "lone.bin", r), PROFILE::kRecordRepaired);
    EXPECT_EQ(r.totalScore, 0u);
    PUZZLE_PLAYER_PROFILE many = PlayedRecord();
    // With a puzzle count of 2000000000 the record is repaired, and the count comes back as 0.
    many.puzzlesCompleted = 2000000000;
    WriteFile(d / "many.bin", Disk(many));
    EXPECT_EQ(PROFILE::ReadRecord(d / "many.bin", r), PROFILE::kRecordRepaired);
    EXPECT_EQ(r.puzzlesCompleted, 0);
}

TEST_F(Profile, DamagedRecordsAreLeftOffTheLeaderboard) {
    PROFILE p(nullptr, Folder());
    ::mkdir((Folder() + "Random").c_str(), 0755);
    WriteFile(Folder() + "Random/set.bin", std::string(300, '\x5a'));
    ::mkdir((Folder() + "OneBadByte").c_str(), 0755);
    PUZZLE_PLAYER_PROFILE r = PlayedRecord();
    std::string disk = Disk(r);
    disk[offsetof(PUZZLE_PLAYER_PROFILE, showHelp)] = 7;
    WriteFile(Folder() + "OneBadByte/set.bin", disk);
    // A record that needs repair gives no leaderboard score: 300 bytes of 0x5a, or a single bad
    // showHelp byte, both give -1.
    EXPECT_EQ(p.GetScore4Player("Random"), -1);
    EXPECT_EQ(p.GetScore4Player("OneBadByte"), -1);
}

TEST_F(Profile, AFinishedPuzzleThatCannotBeWrittenWaitsAndIsWrittenLater) {
    char progressName[] = "Progress.xml";
    // The configured name is a char pointer, so the original pointer is kept and put back after
    // the test.
    char* const configured = GAME::TheConfig().C_NAME_PROGRESS_FILE;
    GAME::TheConfig().C_NAME_PROGRESS_FILE = progressName;
    {
        PROFILE p(nullptr, Folder());
        ASSERT_TRUE(p.SaveSettings());
        const std::string player = Folder() + "Игрок/";
        const std::string before = ReadFile(player + "set.bin");
        // A full disk, as far as the writes go: folders in the way of both
        // temporary files.
        ::mkdir((player + "set.bin.tmp").c_str(), 0755);
        ::mkdir((player + "Progress.xml.tmp").c_str(), 0755);
        GAME::PROGRESS_ENTRY won;
        won.face = "sm1.jpg";
        won.score = 321;
        won.count = 12;
        p.GetSettings()->totalScore = 321;
        p.GetSettings()->puzzlesCompleted = 1;
        // The completion fails but is held pending, and neither file changes.
        EXPECT_FALSE(p.RecordCompletion(won));
        EXPECT_EQ(p.PendingCompletions(), 1u);
        EXPECT_EQ(ReadFile(player + "set.bin"), before);
        EXPECT_FALSE(Exists(player + "Progress.xml"));

        // Room again: the next save writes what waited.
        ::rmdir((player + "set.bin.tmp").c_str());
        ::rmdir((player + "Progress.xml.tmp").c_str());
        // The next successful save writes the pending completion into Progress.xml and the new
        // score into set.bin, and clears the pending count.
        EXPECT_TRUE(p.SaveSettings());
        EXPECT_EQ(p.PendingCompletions(), 0u);
        const std::vector<GAME::PROGRESS_ENTRY> kept = GAME::PROGRESS_FILE(player + "Progress.xml").Read();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].score, 321);
        PUZZLE_PLAYER_PROFILE r;
        ASSERT_EQ(PROFILE::ReadRecord(player + "set.bin", r), PROFILE::kRecordOk);
        EXPECT_EQ(r.totalScore, 321u);

        // Still no room when the game closes: the last try is when the profile goes.
        ::mkdir((player + "Progress.xml.tmp").c_str(), 0755);
        won.score = 500;
        // The blocker is removed before the scope ends, so destroying the profile writes the
        // second completion, giving two entries.
        EXPECT_FALSE(p.RecordCompletion(won));
        ::rmdir((player + "Progress.xml.tmp").c_str());
    }
    EXPECT_EQ(GAME::PROGRESS_FILE(Folder() + "Игрок/Progress.xml").Read().size(), 2u);
    GAME::TheConfig().C_NAME_PROGRESS_FILE = configured;
}

TEST(ProfileGreeting, TheNameFillsTheTextWithoutBeingAFormat) {
    // Only the first %s is replaced, and the name goes in as literal text. %% becomes %, other
    // sequences and a second %s are left as written, a null template gives just the name, and a
    // template without %s is returned unchanged.
    EXPECT_EQ(PROFILE::Greeting("Добро пожаловать, %s !", "Аня"), "Добро пожаловать, Аня !");
    EXPECT_EQ(PROFILE::Greeting("Добро пожаловать, %s !", "%s%n%d"), "Добро пожаловать, %s%n%d !");
    EXPECT_EQ(PROFILE::Greeting("%d%% %s %s", "X"), "%d% X %s");
    EXPECT_EQ(PROFILE::Greeting(nullptr, "X"), "X");
    EXPECT_EQ(PROFILE::Greeting("Привет", "X"), "Привет");
}
