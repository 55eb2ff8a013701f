// File and folder helpers, line files and raw records.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "TestSupport.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// WriteInFileFirst puts a line before the existing text and WriteInFileBack puts one after it,
// adding "\n" only between lines. On a missing file either one creates the file with the text
// alone. Neither makes missing folders, so a path under a folder that does not exist returns 1.
TEST(LineFiles, FirstAndBackKeepLinesWithoutATrailingBreak) {
    TempDir dir;
    ZEM::iFile f;
    std::string p = dir / "list.txt";
    EXPECT_EQ(f.WriteInFileFirst(p.c_str(), "b"), 0);
    EXPECT_EQ(ReadFile(p), "b");
    WriteFile(p, "a");
    EXPECT_EQ(f.WriteInFileFirst(p.c_str(), "b"), 0);
    EXPECT_EQ(ReadFile(p), "b\na");
    EXPECT_EQ(f.WriteInFileBack(p.c_str(), "c"), 0);
    EXPECT_EQ(ReadFile(p), "b\na\nc");
    std::string q = dir / "new.txt";
    EXPECT_EQ(f.WriteInFileBack(q.c_str(), "only"), 0);
    EXPECT_EQ(ReadFile(q), "only");
    EXPECT_EQ(f.WriteInFileBack((dir / "no/such/folder.txt").c_str(), "x"), 1);
    EXPECT_EQ(f.WriteInFileFirst((dir / "no/such/folder.txt").c_str(), "x"), 1);
}

// SaveData stores each 0x0A byte with a 0x0D in front of it and writes every other byte as it is,
// a lone 0x0D included; LoadData removes the added 0x0D so the record comes back exactly.
TEST(RawRecords, LineFeedsAreStoredAsPairsAndReadBackExactly) {
    TempDir dir;
    ZEM::iFile f;
    std::string p = dir / "set.bin";
    unsigned char rec[8] = {1, 0x0A, 0x0D, 0x1A, 0x0D, 0x0A, 0, 0xFF};
    ASSERT_EQ(f.SaveData(p.c_str(), rec, sizeof rec), 0);
    std::string raw = ReadFile(p);
    EXPECT_EQ(raw.size(), sizeof rec + 2); // two line feeds, one extra byte each
    // Trace: 01; the first feed becomes 0D 0A; then 0D and 1A unchanged; the 0D already in front
    // of the second feed stays and the feed becomes 0D 0A; then 00 FF. That makes ten bytes.
    EXPECT_EQ(raw, std::string("\x01\x0D\x0A\x0D\x1A\x0D\x0D\x0A\x00\xFF", 10));
    unsigned char back[8] = {};
    ASSERT_EQ(f.LoadData(p.c_str(), back, sizeof back), 0);
    EXPECT_EQ(0, std::memcmp(rec, back, sizeof rec));
}

TEST(RawRecords, ShortFileLeavesTheRestAndMissingFileTouchesNothing) {
    TempDir dir;
    ZEM::iFile f;
    std::string p = dir / "short.bin";
    WriteFile(p, std::string("\x05\x06", 2));
    unsigned char rec[4] = {9, 9, 9, 9};
    // A two-byte file fills only the first two bytes and still returns 0; rec[2] keeps its 9.
    EXPECT_EQ(f.LoadData(p.c_str(), rec, 4), 0);
    EXPECT_EQ(rec[0], 5);
    EXPECT_EQ(rec[1], 6);
    EXPECT_EQ(rec[2], 9);
    // A missing file returns 1 and writes nothing, so rec[0] is still the 5 from the earlier read.
    EXPECT_EQ(f.LoadData((dir / "missing").c_str(), rec, 4), 1);
    EXPECT_EQ(rec[0], 5);
    // A record longer than the file it came from never runs past its own size.
    WriteFile(p, std::string(100, 'z'));
    unsigned char small[3] = {};
    // The size argument bounds the read: only three of the hundred 'z' bytes are copied.
    EXPECT_EQ(f.LoadData(p.c_str(), small, 3), 0);
    EXPECT_EQ(small[2], 'z');
}

TEST(Folders, CreateListAndDelete) {
    TempDir dir;
    ZEM::iFile f;
    std::string sub = dir / "players";
    // CreateDir returns 0 when it makes the folder, 1 when it already exists and 2 when a parent
    // is missing, because it does not make parents.
    EXPECT_EQ(f.CreateDir(sub.c_str()), 0);
    EXPECT_EQ(f.CreateDir(sub.c_str()), 1);
    EXPECT_EQ(f.CreateDir((dir / "a/b/c").c_str()), 2);
    for (const char* n : {"x", "y", "z"}) f.CreateDir((sub + "/" + n).c_str());
    WriteFile(sub + "/LC.pzl", "x");
    WriteFile(sub + "/one.pzl", "1");

    // Mode 0 lists files and folders together: three folders and two files give five nodes. Each
    // list is freed with FreeNameList after its names are copied out.
    ZEM::ZEMVECPTR<char*>* all = f.FindDir(sub.c_str(), "*", 0);
    std::vector<std::pair<int, std::string>> got;
    for (auto* n = all; n; n = n->next) got.emplace_back(n->index, n->value);
    ZEM::FreeNameList(all);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got.front().first, 4); // the list runs from the last entry found to the first
    EXPECT_EQ(got.back().first, 0);

    // Mode 1 lists only folders, so the two .pzl files are left out; the names come out in the
    // reverse of x, y, z.
    ZEM::ZEMVECPTR<char*>* folders = f.FindDir(sub.c_str(), "*", 1);
    std::vector<std::string> names;
    for (auto* n = folders; n; n = n->next) names.emplace_back(n->value);
    ZEM::FreeNameList(folders);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "y", "x"}));

    // The mask is applied in mode 0 too, so only the two .pzl files count.
    ZEM::ZEMVECPTR<char*>* saves = f.FindDir(sub.c_str(), "*.pzl", 0);
    int count = 0;
    for (auto* n = saves; n; n = n->next) ++count;
    ZEM::FreeNameList(saves);
    EXPECT_EQ(count, 2);
    // A missing folder and an unknown mode such as 2 both give nullptr rather than an empty list.
    EXPECT_EQ(f.FindDir((dir / "missing").c_str(), "*", 0), nullptr);
    EXPECT_EQ(f.FindDir(sub.c_str(), "*", 2), nullptr);
}

// DirDel removes a nested tree that includes a read-only file. It deletes the link inside the tree
// as an entry of its own and does not enter the linked folder, so keep/precious.txt survives.
TEST(Folders, DirDelRemovesTheTreeButNeverFollowsLinksOut) {
    TempDir dir;
    ZEM::iFile f;
    std::string keep = dir / "keep";
    f.CreateDir(keep.c_str());
    WriteFile(keep + "/precious.txt", "mine");
    std::string victim = dir / "player";
    f.CreateDir(victim.c_str());
    f.CreateDir((victim + "/deep").c_str());
    WriteFile(victim + "/deep/save.pzl", "s");
    WriteFile(victim + "/readonly.bin", "r");
    chmod((victim + "/readonly.bin").c_str(), 0444);
    ASSERT_EQ(symlink(keep.c_str(), (victim + "/link").c_str()), 0);
    EXPECT_TRUE(f.DirDel(victim.c_str()));
    EXPECT_FALSE(f.CheckFileExist(victim.c_str()));
    EXPECT_EQ(ReadFile(keep + "/precious.txt"), "mine");
    // Returns false when the folder no longer exists and when given nullptr.
    EXPECT_FALSE(f.DirDel(victim.c_str()));
    EXPECT_FALSE(f.DirDel(nullptr));
}

TEST(Files, SmallHelpers) {
    TempDir dir;
    ZEM::iFile f;
    std::string p = dir / "file.txt";
    // CreateNewEmptyFile only empties a file that already exists: on a missing path it returns 1
    // and creates nothing.
    EXPECT_EQ(f.CreateNewEmptyFile(p.c_str()), 1);
    EXPECT_FALSE(f.CheckFileExist(p.c_str()));
    WriteFile(p, "content");
    EXPECT_EQ(f.CreateNewEmptyFile(p.c_str()), 0);
    EXPECT_EQ(ReadFile(p), "");
    WriteFile(p, "abc");
    // FileRead returns a nul-terminated buffer made with new[], which the caller frees with
    // delete[]; a missing file gives nullptr.
    char* data = f.FileRead(p.c_str());
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data, "abc");
    delete[] data;
    EXPECT_EQ(f.FileRead((dir / "missing").c_str()), nullptr);
    // FileDel returns 0 for a removed file and 1 when there is nothing left to remove.
    EXPECT_EQ(f.FileDel(p.c_str()), 0);
    EXPECT_EQ(f.FileDel(p.c_str()), 1);
    // CheckFileExist is true for a folder as well as for a file.
    EXPECT_TRUE(f.CheckFileExist(dir.path().c_str()));
    EXPECT_FALSE(f.fOpenURL((dir / "missing.url").c_str()));
}

TEST(Folders, MasksMeanWhatFolderMasksAlwaysMeant) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "Вася", true},      {"*.*", "LC.pzl", true},     {"*.*", "a.b.c", true},
        {"*", "Вася", true},        {"*", "set.bin", true},      {"*.pzl", "one.pzl", true},
        {"*.pzl", "one.PZL", false}, {"*.pzl", "pzl", false},     {"*.pzl", "one.pzl.bak", false},
        {"*.pzl", "Вася", false},   {"LC.*", "LC", true},        {"LC.*", "LC.pzl", true},
        {"LC.*", "LCX", false},     {"*.xml", "Progress.xml", true},
    };
    // Per the cases: "*.*" and "*" match any name, with or without a dot. "*.pzl" needs exactly
    // that suffix in the same case, so "one.PZL", "pzl" and "one.pzl.bak" fail. "LC.*" matches
    // "LC" alone but not "LCX".
    for (const auto& c : cases)
        EXPECT_EQ(ZEM::iFile::MaskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;

    // A player folder without a dot is listed by the player list's mask.
    TempDir dir;
    ZEM::iFile f;
    for (const char* n : {"Вася", "Player.2"}) f.CreateDir((dir / n).c_str());
    WriteFile(dir / "LC.pzl", "x");
    // With "*.*" in folder mode, a folder with no dot in its name is still listed and the LC.pzl
    // file is not.
    ZEM::ZEMVECPTR<char*>* folders = f.FindDir(dir.path().c_str(), "*.*", 1);
    std::vector<std::string> names;
    for (auto* n = folders; n; n = n->next) names.emplace_back(n->value);
    ZEM::FreeNameList(folders);
    EXPECT_EQ(names, (std::vector<std::string>{"Вася", "Player.2"}));
}

TEST(Paths, NamesFromOutsideStayInTheirFolder) {
    struct Case {
        const char* name;
        const char* joined;
    } cases[] = {
        {"Вася", "/p/Вася"}, {"../etc", "/p/etc"}, {"..", ""},        {".", ""},
        {"a/b", "/p/b"},     {"a\\..", ""},        {"x\\y.pzl", "/p/y.pzl"}, {"", ""},
        {"bad\nname", ""},
    };
    // SafeJoin keeps only the last part of the name, splitting on both '/' and '\\', so "a/b"
    // becomes "/p/b". It gives "" when that part is empty, "." or "..", as in "a\\..", and for a
    // name holding a line break.
    for (const auto& c : cases) EXPECT_EQ(ZEM::iFile::SafeJoin("/p", c.name), c.joined) << c.name;
    // IsPlainName accepts spaces but not a path separator.
    EXPECT_TRUE(ZEM::iFile::IsPlainName("Player 1"));
    EXPECT_FALSE(ZEM::iFile::IsPlainName("a/b"));
}

TEST(Log, StaysSilentUntilSwitchedOn) {
    TempDir dir;
    ZEM::iFile f;
    // Before LogInit, Log writes nothing and returns 1.
    EXPECT_EQ(f.Log("text", true), 1);
    auto cwd = std::filesystem::current_path();
    // LogInit changes the process's current folder, so the test restores the old one before the
    // relative paths of later tests are used.
    f.LogInit("game", dir.path().c_str()); // also moves into the log folder
    std::filesystem::current_path(cwd);
    f.Log("line", true);
    f.Log(42, true);
    f.Log("first", false);
    // The line logged with false sits above "Init", and the lines logged with true follow in
    // order; lines are joined by "\n" with no break at the end, and 42 is written as text.
    EXPECT_EQ(ReadFile(dir / "game.log"), "first\nInit\nline\n42");
}

// Opening the edition's link and program at exit: what each target becomes,
// checked without starting a browser.
TEST(Opening, TargetsBecomeEscapedLinksOrPrograms) {
    // PlanOpen decides what opening a target means without opening it. Per the cases: http(s) and
    // mailto targets become escaped links; an existing file becomes a file URL built by FileUrl; a
    // .url file's URL= line is read and judged the same way; an executable becomes a Program that
    // runs in its own folder. file:, javascript:, missing files, empty and null targets give None.
    TempDir dir;
    std::string folder = dir / "My Game; $(x)";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    char real[4096];
    // The expected URLs and folders use the resolved path, so the test compares against what
    // realpath returns.
    ASSERT_NE(realpath(folder.c_str(), real), nullptr);
    std::string base = real;
    std::string encodedBase = ZEM::iFile::FileUrl(base);
    EXPECT_EQ(encodedBase.find(' '), std::string::npos);
    // FileUrl percent-escapes the space, ';', '$' and both parentheses, so the folder name
    // survives inside a URL.
    EXPECT_NE(encodedBase.find("My%20Game%3B%20%24%28x%29"), std::string::npos) << encodedBase;

    WriteFile(folder + "/Прочти меня.txt", "hello");
    // The shortcut's URL holds a space and non-ASCII letters; the expected link escapes those
    // bytes and keeps '?', '=' and '&'.
    WriteFile(folder + "/site.url", "[InternetShortcut]\r\nURL=https://kusochki.example/a b?who=Маша&x=1\r\n");
    // A shortcut that points at a file: URL is refused like a direct file: target.
    WriteFile(folder + "/evil.url", "[InternetShortcut]\r\nURL=file:///bin/sh\r\n");
    WriteFile(folder + "/updater", "#!/bin/sh\n");
    chmod((folder + "/updater").c_str(), 0755);

    using Kind = ZEM::iFile::OpenAction;
    struct Case {
        std::string target;
        int kind;
        std::string opened, workDir;
    } cases[] = {
        {"https://kusochki.example/\"a\" b", Kind::Link, "https://kusochki.example/%22a%22%20b", ""},
        {"mailto:me@kusochki.example", Kind::Link, "mailto:me@kusochki.example", ""},
        {"file:///bin/sh", Kind::None, "", ""},
        {"javascript://alert(1)", Kind::None, "", ""},
        {folder + "/missing.url", Kind::None, "", ""},
        {folder + "/Прочти меня.txt", Kind::Link,
         encodedBase + "/%D0%9F%D1%80%D0%BE%D1%87%D1%82%D0%B8%20%D0%BC%D0%B5%D0%BD%D1%8F.txt", ""},
        {folder + "/site.url", Kind::Link, "https://kusochki.example/a%20b?who=%D0%9C%D0%B0%D1%88%D0%B0&x=1", ""},
        {folder + "/evil.url", Kind::None, "", ""},
        {folder + "/updater", Kind::Program, base + "/updater", base},
    };
    for (const auto& c : cases) {
        ZEM::iFile::OpenAction a = ZEM::iFile::PlanOpen(c.target.c_str());
        EXPECT_EQ(a.kind, c.kind) << c.target;
        EXPECT_EQ(a.target, c.opened) << c.target;
        EXPECT_EQ(a.folder, c.workDir) << c.target;
    }
    EXPECT_EQ(ZEM::iFile::PlanOpen("").kind, Kind::None);
    EXPECT_EQ(ZEM::iFile::PlanOpen(nullptr).kind, Kind::None);

    struct Join {
        const char* name;
        const char* joined;
    } joins[] = {{"site.url", "/g/site.url"}, {"tools/updater", "/g/tools/updater"}, {"../x", ""},
                 {"/bin/sh", ""},             {"a/../../x", ""},                    {"a//b", ""},
                 {"", ""}};
    // JoinInside allows subfolders, unlike SafeJoin, but returns "" for a ".." part, an absolute
    // name, an empty part as in "a//b", and an empty name.
    for (const auto& j : joins) EXPECT_EQ(ZEM::iFile::JoinInside("/g", j.name), j.joined) << j.name;
}

// The program runs by itself (no shell reads its name) in its own folder.
TEST(Opening, ProgramsRunWithoutAShellInTheirFolder) {
    TempDir dir;
    // Both the folder and the program name hold shell syntax; the script records its working
    // folder and its argument count.
    std::string folder = dir / "Игра; touch pwned";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    std::string program = folder + "/run me $(touch pwned2)";
    WriteFile(program, "#!/bin/sh\npwd > ran.txt\necho \"$#\" >> ran.txt\n");
    chmod(program.c_str(), 0755);
    ZEM::iFile f;
    // fOpenURL returns before the program has run, so the loop polls up to 500 times at 10 ms,
    // about five seconds, until ran.txt holds two line breaks.
    ASSERT_TRUE(f.fOpenURL(program.c_str()));
    std::string ran = folder + "/ran.txt";
    for (int i = 0; i < 500 && ReadFile(ran).find('\n', ReadFile(ran).find('\n') + 1) == std::string::npos; ++i)
        usleep(10000);
    char real[4096];
    ASSERT_NE(realpath(folder.c_str(), real), nullptr);
    // "<folder>\n0\n" means it ran in its own folder with no arguments, and the checks that follow
    // show that none of the commands written into the names ran.
    EXPECT_EQ(ReadFile(ran), std::string(real) + "\n0\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned2"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    // A file that is not a program does not start.
    WriteFile(folder + "/plain", "no");
    chmod((folder + "/plain").c_str(), 0755);
    // A file marked executable that holds only "no" fails to start, and so does a missing one;
    // both give false.
    EXPECT_FALSE(ZEM::iFile::RunProgram(folder + "/plain", folder));
    EXPECT_FALSE(ZEM::iFile::RunProgram(folder + "/missing", folder));
}

// The size limit is inclusive: the 2000-byte file is read with a limit of 2000 and refused with
// 1999. Folders and /dev/zero are refused as not regular files. On any failure out is cleared from
// "old" to empty, and why holds the reason.
TEST(CheckedFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    TempDir dir;
    WriteFile(dir / "small.xml", "<a/>");
    WriteFile(dir / "big", std::string(2000, 'x'));
    ASSERT_EQ(mkdir((dir / "folder.xml").c_str(), 0755), 0);
    struct Case {
        std::string path;
        size_t limit;
        bool ok;
        const char* why;
    } cases[] = {
        {dir / "small.xml", 100, true, ""},
        {dir / "big", 2000, true, ""},
        {dir / "big", 1999, false, "too large"},
        {dir / "folder.xml", 100, false, "not a regular file"},
        {"/dev/zero", 100, false, "not a regular file"},
        {dir / "missing", 100, false, "No such file"},
    };
    for (const Case& c : cases) {
        std::string out = "old", why;
        EXPECT_EQ(ZEM::iFile::ReadFileBounded(c.path, out, c.limit, &why), c.ok) << c.path;
        if (c.ok) EXPECT_EQ(out, ReadFile(c.path));
        else EXPECT_TRUE(out.empty()) << c.path;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
    }
    ZEM::iFile f;
    // FileRead also refuses a folder and returns nullptr.
    EXPECT_EQ(f.FileRead((dir / "folder.xml").c_str()), nullptr);
}

TEST(CheckedFiles, XmlFromAFolderIsRefusedAndAFailedSaveLeavesNoTemporaryFile) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "game.xml").c_str(), 0755), 0);
    pugi::xml_document doc;
    testing::internal::CaptureStdout();
    // Reading an XML path that is a folder reports status_file_not_found and prints "Not read"
    // with the path.
    pugi::xml_parse_result r = ZEM::LoadXmlFile(doc, dir / "game.xml");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.status, pugi::status_file_not_found);
    doc.append_child("Config");
    // Saving onto a folder fails, prints "Not saved", and leaves no game.xml.tmp behind.
    EXPECT_FALSE(ZEM::SaveXmlFile(doc, dir / "game.xml"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Not read " + (dir / "game.xml")), std::string::npos) << out;
    EXPECT_NE(out.find("Not saved"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "game.xml.tmp"));

    EXPECT_TRUE(ZEM::SaveXmlFile(doc, dir / "ok.xml"));
    pugi::xml_document back;
    ASSERT_TRUE(ZEM::LoadXmlFile(back, dir / "ok.xml"));
    EXPECT_TRUE(back.child("Config"));
    testing::internal::CaptureStdout();
    // A missing file reports the same status but prints nothing.
    EXPECT_EQ(ZEM::LoadXmlFile(back, dir / "missing.xml").status, pugi::status_file_not_found);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a missing file is ordinary";
}
