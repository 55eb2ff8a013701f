// The edition file: from its pack, or from the game folder when there is no
// pack; incomplete files leave every value empty.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "config/Config.h"
#include "ConfigTestSupport.h"
#include "config/EDITION_CONF.h"
#include "PackWriter.h"
#include "app/Log.h"
#include "platform/iFile.h"

namespace {

// Holds all four parameters the edition reads; the note element is extra and is ignored.
const char* kFull = R"(<?xml version="1.0"?>
<edition>
  <url_file param="site.url"/>
  <exe_file param="tools/updater"/>
  <splash1 param="DATA/logo_a.png"/>
  <splash2 param="DATA/logo_b.png"/>
  <note param="ignored"/>
</edition>)";

// Creates UWBD and writes a pack at UWBD/aaawjqvc with a single entry. The defaults give the
// expected password and entry name, and tests pass other values to change either one. A failed
// write ends only this helper.
void WriteEditionPack(const configtest::ScratchGameDir& dir, const std::string& xml, const char* password = "qelm4",
                      const char* entry = "editions.xml") {
    mkdir((dir / "UWBD").c_str(), 0755);
    std::string err = tools::WritePack(dir / "UWBD/aaawjqvc", password, {{entry, xml}});
    ASSERT_EQ(err, "");
}

std::string LoadEditionLog() {
    // Raises logging to Debug for this scope, so step lines such as LoadEdition... and the
    // node-not-found lines reach stdout.
    ZEM::ScopedLogLevel steps(ZEM::LogLevel::Debug);
    testing::internal::CaptureStdout();
    LoadEdition();
    // Flushes stdout so that buffered lines land in the capture before it is read.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// All four fields empty is how a rejected or absent edition shows.
void ExpectEmpty() {
    EXPECT_EQ(gEdition.url_file, "");
    EXPECT_EQ(gEdition.exe_file, "");
    EXPECT_EQ(gEdition.splash1, "");
    EXPECT_EQ(gEdition.splash2, "");
}

} // namespace

TEST(Edition, ReadFromThePackAndTheSelectionIsCleared) {
    configtest::ScratchGameDir dir;
    WriteEditionPack(dir, kFull);
    // A different file on disk is not used while the pack opens.
    testsupport::WriteFile(dir / "editions.xml", "<e><url_file param=\"disk\"/></e>");
    std::string log = LoadEditionLog();
    EXPECT_EQ(gEdition.url_file, "site.url");
    EXPECT_EQ(gEdition.exe_file, "tools/updater");
    EXPECT_EQ(gEdition.splash1, "DATA/logo_a.png");
    EXPECT_EQ(gEdition.splash2, "DATA/logo_b.png");
    EXPECT_NE(log.find("LoadEdition...\n"), std::string::npos);
    EXPECT_NE(log.find("LoadEdition... OK"), std::string::npos);
    // The log may name steps but must never contain the pack password.
    EXPECT_EQ(log.find("qelm4"), std::string::npos) << "a password in the log: " << log;
    // Both the pack and the password chosen for reading are null after loading, so that choice
    // does not outlive LoadEdition.
    EXPECT_EQ(ZEM::ifile.currentPack, nullptr);
    EXPECT_EQ(ZEM::ifile.currentPassword, nullptr);
}

TEST(Edition, WithoutThePackTheFileInTheGameFolderIsUsed) {
    configtest::ScratchGameDir dir;
    testsupport::WriteFile(dir / "editions.xml", kFull);
    LoadEditionLog();
    EXPECT_EQ(gEdition.url_file, "site.url");
    EXPECT_EQ(gEdition.splash2, "DATA/logo_b.png");
}

TEST(Edition, APackWithoutTheFileMeansNoEdition) {
    configtest::ScratchGameDir dir;
    // The pack opens but lacks editions.xml. The file on disk is not used as a fallback, so a pack
    // that opens decides the result.
    WriteEditionPack(dir, kFull, "qelm4", "other.xml");
    testsupport::WriteFile(dir / "editions.xml", kFull);
    LoadEditionLog();
    ExpectEmpty();
}

TEST(Edition, TheWrongPasswordReadsNothing) {
    configtest::ScratchGameDir dir;
    // With no resource.xml naming not-it, the password does not match and nothing is read; there
    // is no disk file to fall back on either.
    WriteEditionPack(dir, kFull, "not-it");
    LoadEditionLog();
    ExpectEmpty();
}

TEST(Edition, ThePasswordComesFromResourceXml) {
    configtest::ScratchGameDir dir;
    WriteEditionPack(dir, kFull, "not-it");
    // resource.xml names the pack password in edition_pack, so the pack written under not-it
    // opens; the log still must not show that password.
    testsupport::WriteFile(dir / "resource.xml", "<resource><edition_pack password=\"not-it\"/></resource>");
    std::string log = LoadEditionLog();
    EXPECT_EQ(gEdition.url_file, "site.url");
    EXPECT_EQ(log.find("not-it"), std::string::npos) << log;
}

TEST(Edition, AMissingNodeLeavesEveryValueEmpty) {
    struct Case {
        const char* xml;
        const char* line;
    } cases[] = {
        {"<e><exe_file param=\"a\"/><splash1 param=\"b\"/><splash2 param=\"c\"/></e>", " node \"url_file\" not found"},
        {"<e><url_file param=\"a\"/><splash1 param=\"b\"/><splash2 param=\"c\"/></e>", " node \"exe_file\" not found"},
        {"<e><url_file param=\"a\"/><exe_file param=\"b\"/><splash2 param=\"c\"/></e>",
         " node \"nodeSplash1\" not found"},
        {"<e><url_file param=\"a\"/><exe_file param=\"b\"/><splash1 param=\"c\"/></e>",
         " node \"nodeSplash2\" not found"},
    };
    // Each case drops one of the four nodes. The log names the missing node as shown, the OK line
    // is absent, and no value is kept, not even those read before the missing one.
    for (const Case& c : cases) {
        configtest::ScratchGameDir dir;
        WriteEditionPack(dir, c.xml);
        std::string log = LoadEditionLog();
        ExpectEmpty();
        EXPECT_NE(log.find(std::string(c.line) + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("LoadEdition... OK"), std::string::npos);
    }
}

TEST(Edition, EmptyOrMissingParametersAndDamagedFiles) {
    {
        configtest::ScratchGameDir dir;
        // An empty or absent param attribute reads as an empty string but does not reject the
        // file, so url_file keeps its value.
        WriteEditionPack(dir, "<e><url_file param=\"go.url\"/><exe_file param=\"\"/><splash1/><splash2/></e>");
        LoadEditionLog();
        EXPECT_EQ(gEdition.url_file, "go.url");
        EXPECT_EQ(gEdition.exe_file, "");
        EXPECT_EQ(gEdition.splash1, "");
    }
    // An empty file, an unclosed element and non-XML bytes in the game folder each leave every
    // value empty.
    for (const char* damaged : {"", "<e><url_file param=\"x\"", "\xff\xfe garbage"}) {
        configtest::ScratchGameDir dir;
        testsupport::WriteFile(dir / "editions.xml", damaged);
        LoadEditionLog();
        ExpectEmpty();
    }
    {
        configtest::ScratchGameDir dir; // nothing at all
        LoadEditionLog();
        ExpectEmpty();
    }
}
