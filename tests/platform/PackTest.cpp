// Password-protected resource packs written by the project's pack tool and
// read by the game's pack reader.
#include <gtest/gtest.h>

#include "PackWriter.h"
#include "TestSupport.h"
#include "iFile.h"

using testsupport::TempDir;

namespace {

class Pack : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir / "menu";
        ASSERT_EQ(tools::WritePack(path, "qelm4",
                                   {{"play_button.png", "PNG bytes"},
                                    {"DATA/music/game_01.ogg", std::string("Ogg\0\x0A\xFF", 6)},
                                    {"empty.txt", ""},
                                    {"big.bin", std::string(100000, 'x')}}),
                  "");
    }
    void TearDown() override {
        file.ZipClearData();
        file.ZipCloze();
    }
    std::string Read(const char* name, const char* password) {
        if (file.ZipOpen(path.c_str()) != 1 || file.ZipFindFile(name) != 1 || file.ZipReadFile(password) != 1)
            return "<failed>";
        return std::string(file.GetReadBuffer(), file.GetReadSize());
    }

    TempDir dir;
    std::string path;
    ZEM::iFile file;
};

} // namespace

TEST_F(Pack, EntriesReadBackWithTheRightPassword) {
    EXPECT_EQ(Read("play_button.png", "qelm4"), "PNG bytes");
    EXPECT_EQ(Read("DATA/music/game_01.ogg", "qelm4"), std::string("Ogg\0\x0A\xFF", 6));
    EXPECT_EQ(Read("empty.txt", "qelm4"), "");
    EXPECT_EQ(Read("big.bin", "qelm4"), std::string(100000, 'x'));
    // The buffer is terminated for readers that parse text in place.
    Read("play_button.png", "qelm4");
    EXPECT_EQ(file.GetReadBuffer()[file.GetReadSize()], 0);
}

TEST_F(Pack, WrongOrMissingPasswordIsRefused) {
    EXPECT_EQ(Read("big.bin", "qelm5"), "<failed>");
    EXPECT_EQ(Read("play_button.png", "bells.mid"), "<failed>");
    EXPECT_EQ(Read("play_button.png", nullptr), "<failed>");
    EXPECT_EQ(Read("play_button.png", ""), "<failed>");
}

TEST_F(Pack, NamesMatchExactly) {
    ASSERT_EQ(file.ZipOpen(path.c_str()), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.ZipFindFile("PLAY_BUTTON.png"), -1);
    EXPECT_EQ(file.ZipFindFile("DATA\\music\\game_01.ogg"), -1);
    EXPECT_EQ(file.ZipFindFile("/DATA/music/game_01.ogg"), -1);
    EXPECT_EQ(file.ZipFindFile("game_01.ogg"), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip not find PLAY_BUTTON.png\n"), std::string::npos);
    EXPECT_EQ(file.ZipFindFile("DATA/music/game_01.ogg"), 1);
}

TEST_F(Pack, MissingPackFailsAndReadWithoutEntryFails) {
    EXPECT_EQ(file.ZipOpen((dir / "nothing").c_str()), -1);
    EXPECT_EQ(file.ZipFindFile("play_button.png"), -1);
    EXPECT_EQ(file.ZipReadFile("qelm4"), -1);
    testsupport::WriteFile(dir / "garbage", "this is not a zip");
    EXPECT_EQ(file.ZipOpen((dir / "garbage").c_str()), -1);
}

TEST_F(Pack, ProbeNeverPrintsThePassword) {
    file.currentPack = path.c_str();
    file.currentPassword = "qelm4";
    EXPECT_EQ(file.ZipJustGetMeFile("play_button.png"), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.ZipJustGetMeFile("missing.png"), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error loading zip file named | " + path + "| file | missing.png| pass | ***** |"),
              std::string::npos);
    EXPECT_EQ(out.find("qelm4"), std::string::npos);
    file.currentPassword = nullptr;
    EXPECT_EQ(file.ZipJustGetMeFile("play_button.png"), -1);
}

TEST_F(Pack, SameEntriesGiveTheSameBytes) {
    std::string again = dir / "again";
    ASSERT_EQ(tools::WritePack(again, "qelm4",
                               {{"play_button.png", "PNG bytes"},
                                {"DATA/music/game_01.ogg", std::string("Ogg\0\x0A\xFF", 6)},
                                {"empty.txt", ""},
                                {"big.bin", std::string(100000, 'x')}}),
              "");
    EXPECT_EQ(testsupport::ReadFile(again), testsupport::ReadFile(path));
}

TEST(PackUnzip, StandardToolsReadThePacks) {
    TempDir dir;
    std::string path = dir / "pack";
    ASSERT_EQ(tools::WritePack(path, "bells.mid", {{"a/b.txt", "hello"}}), "");
    std::string cmd = "unzip -p -P bells.mid " + path + " a/b.txt > " + (dir / "out") + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(testsupport::ReadFile(dir / "out"), "hello");
}
