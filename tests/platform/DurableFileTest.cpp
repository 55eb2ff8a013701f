// Durable writes: a write that fails at any step leaves the file as it was
// (and no temporary file behind); a successful one keeps the replaced
// version when asked.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "platform/DurableFile.h"
#include "TestSupport.h"

namespace {

using ZEM::DURABLE_CALLS;
using ZEM::DURABLE_OPTIONS;

// One fault case: the label shown in the trace, a call set with a single step made to fail, and
// whether the target should still read "old" after the failed write.
struct FAULT {
    const char* step;
    DURABLE_CALLS calls;
    bool oldFileKept; // a failed folder flush comes after the rename
};

// Starts from the real system calls and swaps in one failing call chosen by step name; a name that
// matches none of the three returns the system set unchanged. Each replacement sets errno before
// returning -1, so the writer can put a system error text into its message.
DURABLE_CALLS Failing(const char* step) {
    DURABLE_CALLS c = DURABLE_CALLS::System();
    const std::string s = step;
    if (s == "fsync") c.syncFile = [](int) { errno = EIO; return -1; };
    if (s == "rename") c.rename = [](const char*, const char*) { errno = EXDEV; return -1; };
    if (s == "folder") c.syncFolder = [](int) { errno = EIO; return -1; };
    return c;
}

TEST(DurableWrite, AFailedStepLeavesThePreviousFileIntact) {
    // Only the folder case expects "new!": the rename has already put the new file in place when
    // the flush fails, yet the write still reports failure.
    const FAULT faults[] = {{"fsync", Failing("fsync"), true},
                            {"rename", Failing("rename"), true},
                            {"folder", Failing("folder"), false}};
    for (const FAULT& f : faults) {
        for (bool keepPrevious : {false, true}) {
            SCOPED_TRACE(std::string(f.step) + (keepPrevious ? " keeping the previous" : ""));
            testsupport::TempDir dir;
            const std::string path = dir / "Progress.xml";
            testsupport::WriteFile(path, "old");
            DURABLE_OPTIONS options;
            options.keepPrevious = keepPrevious;
            std::string why;
            // 1 means failure, and every failing case must explain itself through why.
            EXPECT_EQ(ZEM::WriteDurable(path, "new!", 4, options, &why, f.calls), 1);
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(testsupport::ReadFile(path), f.oldFileKept ? "old" : "new!");
            // The temporary file is the target path plus ".tmp"; it must not be openable after a
            // failed write, with or without keepPrevious.
            FILE* tmp = std::fopen((path + ".tmp").c_str(), "rb");
            EXPECT_EQ(tmp, nullptr) << "a temporary file was left behind";
            if (tmp) std::fclose(tmp);
        }
    }
}

TEST(DurableWrite, KeepsTheReplacedVersionBesideTheNewOne) {
    testsupport::TempDir dir;
    const std::string path = dir / "set.bin";
    DURABLE_OPTIONS keep;
    keep.keepPrevious = true;
    ASSERT_EQ(ZEM::WriteDurable(path, "one", 3, keep), 0);
    EXPECT_EQ(testsupport::ReadFile(path), "one");
    // After the third write, "two" is the previous version and "one" is gone, so only one older
    // version is kept.
    ASSERT_EQ(ZEM::WriteDurable(path, "two", 3, keep), 0);
    ASSERT_EQ(ZEM::WriteDurable(path, "three", 5, keep), 0);
    EXPECT_EQ(testsupport::ReadFile(path), "three");
    EXPECT_EQ(testsupport::ReadFile(ZEM::PreviousVersionPath(path)), "two");
    // Without the option the previous version is not touched.
    ASSERT_EQ(ZEM::WriteDurable(path, "four", 4), 0);
    EXPECT_EQ(testsupport::ReadFile(ZEM::PreviousVersionPath(path)), "two");
}

TEST(DurableWrite, WithoutReplaceAnExistingFileIsNeverTaken) {
    testsupport::TempDir dir;
    const std::string path = dir / "1.pzl";
    testsupport::WriteFile(path, "mine");
    DURABLE_OPTIONS noReplace;
    // With replace off, an existing target makes the write fail and keeps its content, while a new
    // name is written normally.
    noReplace.replace = false;
    EXPECT_EQ(ZEM::WriteDurable(path, "other", 5, noReplace), 1);
    EXPECT_EQ(testsupport::ReadFile(path), "mine");
    EXPECT_EQ(ZEM::WriteDurable(dir / "2.pzl", "other", 5, noReplace), 0);
    EXPECT_EQ(testsupport::ReadFile(dir / "2.pzl"), "other");
}

} // namespace
