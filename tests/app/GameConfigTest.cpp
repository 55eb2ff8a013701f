// The display configuration file game.xml in the per-user game folder.
#include <gtest/gtest.h>

#include "app/ST_GAME.h"
#include "TestSupport.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/GameFolders.h"
#include "platform/iFile.h"

using testsupport::ReadFile;
using testsupport::TempHome;
using testsupport::WriteFile;

namespace {

// home is declared before game, so the temporary home exists before ST_GAME is built and is torn
// down only after it is destroyed.
class GameConfig : public ::testing::Test {
protected:
    GameConfig() : game() {
        game.companyName = "Kusochki";
        game.productName = "Kusochki";
    }
    std::string ConfigPath() { return std::string(game.GetGameProfileDirg()) + "game.xml"; }

    TempHome home;
    ZEM::ST_GAME game;
};

} // namespace

TEST_F(GameConfig, ProfileFoldersAreBelowTheDocumentsFolder) {
    EXPECT_EQ(std::string(game.GetProfileDirg()), home.Documents() + "/Kusochki/");
    EXPECT_EQ(std::string(game.GetGameProfileDirg()), home.Documents() + "/Kusochki/Kusochki/");
}

// The user-dirs file under XDG_CONFIG_HOME is read with $HOME expanded, and an XDG_DOCUMENTS_DIR
// variable then takes precedence over that file.
TEST_F(GameConfig, DocumentsFolderFollowsTheUserDirsSettings) {
    testsupport::ScopedEnv cfg("XDG_CONFIG_HOME", (home.path() + "/cfg").c_str());
    std::string dirs = home.path() + "/cfg";
    mkdir(dirs.c_str(), 0755);
    WriteFile(dirs + "/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(std::string(game.GetProfileDirg()), home.path() + "/Dokumente/Kusochki/");
    testsupport::ScopedEnv docs("XDG_DOCUMENTS_DIR", (home.path() + "/Docs").c_str());
    EXPECT_EQ(std::string(game.GetProfileDirg()), home.path() + "/Docs/Kusochki/");
}

TEST_F(GameConfig, DefaultFileIsWrittenExactly) {
    game.systemResolution = JST::iPOINT(1920, 1080);
    game.CreateDefaultConfig();
    std::string text = ReadFile(ConfigPath());
    // Byte-order mark, declaration, one element per line, no indentation.
    std::string expectedTail = "<Config>\n<Main resX=\"%W\" resY=\"%H\" support1024=\"%S\" FullScreen=\"true\" "
                               "Log=\"false\" />\n</Config>\n";
    // With support1024 the default size is 1024 x 768; otherwise it is the 1920 x 1080 desktop.
    std::string w = game.support1024 ? "1024" : "1920", h = game.support1024 ? "768" : "1080";
    expectedTail.replace(expectedTail.find("%W"), 2, w);
    expectedTail.replace(expectedTail.find("%H"), 2, h);
    expectedTail.replace(expectedTail.find("%S"), 2, game.support1024 ? "true" : "false");
    EXPECT_EQ(text, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n" + expectedTail);
    EXPECT_TRUE(game.FullScreen);
    // screenRes is the pixel count, for example 1920 * 1080 = 2073600.
    EXPECT_EQ(game.screenRes, game.resX * game.resY);
}

TEST_F(GameConfig, WrittenValuesReadBack) {
    game.systemResolution = JST::iPOINT(1920, 1080);
    game.support1024 = true;
    game.CreateConfig(1440, 900, false, false);
    // The fields are cleared and FullScreen is flipped first, so the expectations below can only
    // pass if the read really took the values from the file.
    game.resX = game.resY = 0;
    game.FullScreen = true;
    ASSERT_TRUE(game.ReadGameConfig(ConfigPath()));
    EXPECT_EQ(game.resX, 1440);
    EXPECT_EQ(game.resY, 900);
    EXPECT_FALSE(game.FullScreen);
    EXPECT_TRUE(game.support1024);
    EXPECT_EQ(game.screenRes, 1440 * 900);
}

TEST_F(GameConfig, ReadingRules) {
    struct Case {
        const char* name;
        const char* xml;
        JST::iPOINT desktop;
        bool ok;
        int w, h;
        bool full;
    } cases[] = {
        {"larger than the desktop becomes the desktop",
         "<Config><Main resX=\"1920\" resY=\"1080\" FullScreen=\"false\"/></Config>", {1280, 1024}, true, 1280, 1024,
         false},
        {"other element names are accepted",
         "<Display><Mode resX=\"1440\" resY=\"900\" FullScreen=\"yes\"/></Display>", {1920, 1080}, true, 1440, 900,
         true},
        {"comments before the elements are skipped",
         "<!-- x --><Config><!-- y --><Main resX=\"1024\" resY=\"768\" FullScreen=\"0\"/></Config>", {1920, 1080},
         true, 1024, 768, false},
        {"missing sizes are damage", "<Config><Main FullScreen=\"true\"/></Config>", {1920, 1080}, false, 0, 0, false},
        {"tiny sizes are damage", "<Config><Main resX=\"10\" resY=\"10\"/></Config>", {1920, 1080}, false, 0, 0,
         false},
        {"truncated file", "<Config><Main resX=\"1024\" re", {1920, 1080}, false, 0, 0, false},
        {"empty file", "", {1920, 1080}, false, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.systemResolution = c.desktop;
        // A sentinel of 7 shows that a failed read leaves the old values untouched. In the first
        // case, 1920 x 1080 on a 1280 x 1024 desktop is read as 1280 x 1024.
        game.resX = 7;
        game.resY = 7;
        std::string path = home.path() + "/game.xml";
        WriteFile(path, c.xml);
        EXPECT_EQ(game.ReadGameConfig(path), c.ok);
        if (c.ok) {
            EXPECT_EQ(game.resX, c.w);
            EXPECT_EQ(game.resY, c.h);
            EXPECT_EQ(game.FullScreen, c.full);
        } else {
            EXPECT_EQ(game.resX, 7); // nothing taken from a damaged file
        }
    }
}

TEST_F(GameConfig, MissingFileIsReadAsMissing) {
    EXPECT_FALSE(game.ReadGameConfig(home.path() + "/nothing/game.xml"));
}

TEST_F(GameConfig, DocumentsPathsLongerThanOldBuffersAreKeptWhole) {
    std::string docs = home.path();
    // Path segments are appended until the path is longer than 600 characters, and the profile
    // path must still come back whole.
    for (int i = 0; docs.size() <= 600; ++i) docs += "/folder-with-a-long-name-" + std::to_string(i);
    testsupport::ScopedEnv env("XDG_DOCUMENTS_DIR", docs.c_str());
    EXPECT_EQ(ZEM::ifile.GetFolderPath(), docs);
    EXPECT_EQ(std::string(game.GetGameProfileDirg()), docs + "/Kusochki/Kusochki/");
    game.systemResolution = JST::iPOINT(1920, 1080);
    game.CreateConfig(1280, 1024, false, false);
    ASSERT_TRUE(game.ReadGameConfig(ConfigPath()));
    EXPECT_EQ(game.resX, 1280);
}

TEST_F(GameConfig, WithoutHomeTheUsersEntryInThePasswordDatabaseIsUsed) {
    testsupport::ScopedEnv noHome("HOME", nullptr);
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // (The folder itself is not asked for: that would make it in the real home.)
    EXPECT_EQ(ZEM::iFile::HomeFolder(), entry->pw_dir);
    // An empty HOME is treated like a missing one, so the home folder still comes from the
    // password database.
    testsupport::ScopedEnv relative("HOME", "");
    EXPECT_EQ(ZEM::iFile::HomeFolder(), entry->pw_dir) << "never the current folder";
}

TEST_F(GameConfig, AFolderWhereGameXmlShouldBeIsNeitherReadNorLeftWithAStrayTemporaryFile) {
    game.systemResolution = JST::iPOINT(1920, 1080);
    game.CreateDefaultConfig();
    ASSERT_EQ(std::remove(ConfigPath().c_str()), 0);
    ASSERT_EQ(mkdir(ConfigPath().c_str(), 0755), 0);
    testing::internal::CaptureStdout();
    // A directory at the game.xml path must fail the read. The write must fail as well, report
    // "Not saved" on standard output and leave no .tmp file behind.
    EXPECT_FALSE(game.ReadGameConfig(ConfigPath()));
    game.CreateConfig(1280, 1024, false, false);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Not saved"), std::string::npos) << out;
    struct stat st;
    EXPECT_NE(stat((ConfigPath() + ".tmp").c_str(), &st), 0) << "no stray temporary file";
    EXPECT_EQ(stat(ConfigPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(GameConfig, CompanyAndProductMustBePlainFolderNames) {
    // Init refuses small screens before anything else; only the names matter here.
    game.systemResolution = JST::iPOINT(800, 600);
    // Each name is either empty, a dot name or contains a separator or control character, and none
    // of them replaces the default names.
    for (const char* bad : {"..", "../../../x", "a/b", "tab\tname", "", "."}) {
        game.Init(bad, bad);
        EXPECT_EQ(game.companyName, "Kusochki") << bad;
        EXPECT_EQ(game.productName, "Kusochki") << bad;
    }
    game.Init("Studio", "Puzzles");
    EXPECT_EQ(game.companyName, "Studio");
    EXPECT_EQ(game.productName, "Puzzles");
}

// Until the game writes into the settings folder, reading falls back to the file in the profile
// folder. After CreateConfig, the path moves to the settings folder and the older file is left
// unchanged.
TEST_F(GameConfig, WithASettingsFolderAnOlderFileIsReadUntilTheGameWritesItsOwnThere) {
    game.systemResolution = JST::iPOINT(1920, 1080);
    game.CreateConfig(1440, 900, false, false); // where an older version kept it
    const std::string older = ReadFile(ConfigPath());
    const std::string own = home.path() + "/.config/kusochki/game.xml";
    testsupport::ScopedSettingsFolder use(home.path() + "/.config/kusochki");

    EXPECT_EQ(game.GameXmlPath(false), ConfigPath());
    ASSERT_TRUE(game.ReadGameConfig(game.GameXmlPath(false)));
    EXPECT_EQ(game.resX, 1440);

    game.CreateConfig(1280, 1024, true, false);
    EXPECT_EQ(game.GameXmlPath(false), own);
    EXPECT_EQ(ReadFile(ConfigPath()), older);
    ASSERT_TRUE(game.ReadGameConfig(game.GameXmlPath(false)));
    EXPECT_EQ(game.resX, 1280);
    EXPECT_TRUE(game.FullScreen);
}

// With a settings folder in use and no older file present, the default is written only into the
// settings folder.
TEST_F(GameConfig, WithASettingsFolderTheFirstFileIsWrittenThereOnly) {
    game.systemResolution = JST::iPOINT(1920, 1080);
    testsupport::ScopedSettingsFolder use(home.path() + "/.config/kusochki");
    game.CreateDefaultConfig();
    EXPECT_TRUE(game.ReadGameConfig(home.path() + "/.config/kusochki/game.xml"));
    EXPECT_FALSE(ZEM::ifile.CheckFileExist(ConfigPath().c_str()));
}
