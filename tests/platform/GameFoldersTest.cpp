// Where the game finds its data and keeps its settings files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/GameFolders.h"
#include "TestSupport.h"

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

void MakeDirs(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

// The settings folder for the object's lifetime, in a scratch current folder
// that stands for the game folder.
class SettingsSandbox {
public:
    SettingsSandbox() {
        char buf[4096];
        if (getcwd(buf, sizeof buf)) old = buf;
        MakeDirs(game());
        if (chdir(game().c_str()) != 0) ADD_FAILURE() << "chdir";
    }
    ~SettingsSandbox() {
        if (!old.empty() && chdir(old.c_str()) != 0) ADD_FAILURE() << "chdir back";
    }
    std::string game() const { return root / "game"; }
    std::string settings() const { return root / "config/kusochki"; }

private:
    TempDir root;
    std::string old;
    testsupport::ScopedSettingsFolder use{root / "config/kusochki"};
};

} // namespace

TEST(GameFolders, TheGameFolderIsTheFirstCandidateHoldingData) {
    TempDir root;
    // An install (prefix/bin, prefix/share/kusochki), a build's game folder
    // and a scratch folder that only links the executable.
    MakeDirs(root / "usr/bin");
    MakeDirs(root / "usr/share/kusochki/DATA");
    MakeDirs(root / "build/game/DATA");
    MakeDirs(root / "scratch/DATA");
    MakeDirs(root / "empty");
    struct Case {
        const char* what;
        std::string started, executable, expected;
    } cases[] = {
        {"installed, started through PATH", "kusochki", root / "usr/bin/kusochki", root / "usr/bin/../share/kusochki"},
        {"installed, started by its path", root / "usr/bin/kusochki", root / "usr/bin/kusochki",
         root / "usr/bin/../share/kusochki"},
        {"the build's game folder", "./kusochki", root / "build/game/kusochki", root / "build/game"},
        {"a link in a folder of its own data", root / "scratch/kusochki", root / "build/game/kusochki",
         root / "scratch"},
        {"a link in a folder without data", root / "empty/kusochki", root / "build/game/kusochki",
         root / "build/game"},
        {"no data anywhere", root / "empty/kusochki", root / "empty/kusochki", ""},
        {"executable unknown", "kusochki", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZEM::FindGameFolder(c.started, c.executable, "kusochki"), c.expected) << c.what;
}

TEST(GameFolders, OwnExecutableIsThisProgram) {
    const std::string exe = ZEM::OwnExecutable();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.substr(exe.find_last_of('/') + 1), "test_platform");
}

TEST(GameFolders, SettingsFolderFollowsTheXdgRules) {
    testsupport::TempHome home;
    EXPECT_EQ(ZEM::UserSettingsFolder("kusochki"), home.path() + "/.config/kusochki");
    {
        testsupport::ScopedEnv config("XDG_CONFIG_HOME", "/elsewhere/cfg");
        EXPECT_EQ(ZEM::UserSettingsFolder("kusochki"), "/elsewhere/cfg/kusochki");
    }
    {
        // Relative or empty values are invalid and ignored.
        testsupport::ScopedEnv config("XDG_CONFIG_HOME", "cfg");
        EXPECT_EQ(ZEM::UserSettingsFolder("kusochki"), home.path() + "/.config/kusochki");
        testsupport::ScopedEnv empty("XDG_CONFIG_HOME", "");
        EXPECT_EQ(ZEM::UserSettingsFolder("kusochki"), home.path() + "/.config/kusochki");
    }
}

TEST(GameFolders, SettingsFilesAreReadFromTheSettingsFolderFirstAndWrittenThere) {
    SettingsSandbox box;
    const std::string own = box.settings() + "/config.xml";
    // Nothing anywhere: read and written in the settings folder, made on writing.
    EXPECT_EQ(ZEM::SettingsFile("config.xml"), own);
    struct stat st;
    EXPECT_NE(stat(box.settings().c_str(), &st), 0) << "reading made the folder";
    EXPECT_EQ(ZEM::SettingsFile("config.xml", true), own);
    EXPECT_EQ(stat(box.settings().c_str(), &st), 0);
    // Only in the game folder (shipped, or from an older version): read there, never written there.
    WriteFile(box.game() + "/config.xml", "<config/>");
    EXPECT_EQ(ZEM::SettingsFile("config.xml"), "config.xml");
    EXPECT_EQ(ZEM::SettingsFile("config.xml", true), own);
    // In both: the settings folder's copy wins.
    WriteFile(own, "<config/>");
    EXPECT_EQ(ZEM::SettingsFile("config.xml"), own);
    // Without a settings folder every file is the current folder's.
    ZEM::SetSettingsFolder("");
    EXPECT_EQ(ZEM::SettingsFile("config.xml"), "config.xml");
    EXPECT_EQ(ZEM::SettingsFile("config.xml", true), "config.xml");
}
