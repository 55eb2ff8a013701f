// Password-protected resource packs written by the project's pack tool and
// read by the game's pack reader.
#include <gtest/gtest.h>

#include "PackWriter.h"
#include "TestSupport.h"
#include "platform/iFile.h"

using testsupport::TempDir;

namespace {

// The fixture builds one pack under one password with four entries: a small file, a nested path
// whose bytes include a nul, an empty file and a 100000-byte file. WritePack returns "" on
// success. TearDown clears the read data before closing the pack.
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
    // Open, find and read must run in that order, each returning 1; the first failure
    // short-circuits to "<failed>". The result is built from the buffer and GetReadSize, so nul
    // bytes inside an entry are kept.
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
    // The byte at index GetReadSize is 0, one past the entry's data.
    EXPECT_EQ(file.GetReadBuffer()[file.GetReadSize()], 0);
}

// A wrong password, a null one and an empty one are all refused.
TEST_F(Pack, WrongOrMissingPasswordIsRefused) {
    EXPECT_EQ(Read("big.bin", "qelm5"), "<failed>");
    EXPECT_EQ(Read("play_button.png", "bells.mid"), "<failed>");
    EXPECT_EQ(Read("play_button.png", nullptr), "<failed>");
    EXPECT_EQ(Read("play_button.png", ""), "<failed>");
}

TEST_F(Pack, NamesMatchExactly) {
    ASSERT_EQ(file.ZipOpen(path.c_str()), 1);
    testing::internal::CaptureStdout();
    // ZipFindFile compares names byte for byte: no case folding, no backslash-to-slash change, no
    // leading slash and no match on the last part alone. Each miss returns -1 and prints "Zip not
    // find <name>".
    EXPECT_EQ(file.ZipFindFile("PLAY_BUTTON.png"), -1);
    EXPECT_EQ(file.ZipFindFile("DATA\\music\\game_01.ogg"), -1);
    EXPECT_EQ(file.ZipFindFile("/DATA/music/game_01.ogg"), -1);
    EXPECT_EQ(file.ZipFindFile("game_01.ogg"), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip not find PLAY_BUTTON.png\n"), std::string::npos);
    EXPECT_EQ(file.ZipFindFile("DATA/music/game_01.ogg"), 1);
}

TEST_F(Pack, MissingPackFailsAndReadWithoutEntryFails) {
    // When opening fails, later find and read calls also return -1, and a file that is not a zip
    // fails to open.
    EXPECT_EQ(file.ZipOpen((dir / "nothing").c_str()), -1);
    EXPECT_EQ(file.ZipFindFile("play_button.png"), -1);
    EXPECT_EQ(file.ZipReadFile("qelm4"), -1);
    testsupport::WriteFile(dir / "garbage", "this is not a zip");
    EXPECT_EQ(file.ZipOpen((dir / "garbage").c_str()), -1);
}

TEST_F(Pack, ProbeNeverPrintsThePassword) {
    // ZipJustGetMeFile reads with the pack and password set directly in currentPack and
    // currentPassword. Its failure message shows stars in place of the password, and with a null
    // password the read fails.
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
    // WritePack output is deterministic: the same entries and password give identical bytes.
    EXPECT_EQ(testsupport::ReadFile(again), testsupport::ReadFile(path));
}

TEST(PackUnzip, StandardToolsReadThePacks) {
    TempDir dir;
    std::string path = dir / "pack";
    ASSERT_EQ(tools::WritePack(path, "bells.mid", {{"a/b.txt", "hello"}}), "");
    // unzip -p writes the entry to standard output using the password given with -P; exit code 0
    // and "hello" show a standard tool reads the pack.
    std::string cmd = "unzip -p -P bells.mid " + path + " a/b.txt > " + (dir / "out") + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(testsupport::ReadFile(dir / "out"), "hello");
}

namespace {

// CRC-32 as zip uses it: start from all ones, reflected polynomial 0xEDB88320, invert at the end.
// 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
// XORed in without a branch.
uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the low `bytes` bytes of value, least significant first, as zip fields are stored.
void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A zip of one stored, unencrypted entry whose central directory claims
// declaredSize bytes (through a zip64 field when it needs one), whatever
// the entry really holds.
std::string ZipClaiming(const std::string& name, const std::string& data, uint64_t declaredSize, uint16_t flags = 0,
                        uint16_t method = 0) {
    // A declared size of 0xFFFFFFFF or more cannot sit in the 32-bit field, because that value is
    // itself the zip64 marker, so it goes into a zip64 extra field instead.
    const bool zip64 = declaredSize >= 0xFFFFFFFFu;
    std::string zip;
    // Local file header: it records the true sizes of data, so only the central directory makes
    // the false claim.
    Put(zip, 0x04034b50u, 4);
    Put(zip, 20, 2);
    Put(zip, flags, 2);
    Put(zip, method, 2);
    Put(zip, 0, 4);  // time, date
    Put(zip, Crc32(data), 4);
    Put(zip, data.size(), 4);
    Put(zip, data.size(), 4);
    Put(zip, name.size(), 2);
    Put(zip, 0, 2);
    zip += name + data;
    const size_t directory = zip.size();
    Put(zip, 0x02014b50u, 4);
    Put(zip, 45, 2);
    Put(zip, zip64 ? 45 : 20, 2);
    Put(zip, flags, 2);
    Put(zip, method, 2);
    Put(zip, 0, 4);
    Put(zip, Crc32(data), 4);
    Put(zip, data.size(), 4);
    // The central directory's uncompressed size is the claim, or the 0xFFFFFFFF marker that points
    // to the extra field.
    Put(zip, zip64 ? 0xFFFFFFFFu : declaredSize, 4);
    Put(zip, name.size(), 2);
    // Extra length 12 is a 2-byte id, a 2-byte size and an 8-byte value.
    Put(zip, zip64 ? 12 : 0, 2);
    Put(zip, 0, 2);  // comment
    Put(zip, 0, 2);  // disk
    Put(zip, 0, 2);  // internal attributes
    Put(zip, 0, 4);  // external attributes
    Put(zip, 0, 4);  // local header offset
    zip += name;
    if (zip64) {
        Put(zip, 0x0001, 2);
        Put(zip, 8, 2);
        Put(zip, declaredSize, 8);
    }
    const size_t directorySize = zip.size() - directory;
    // End of central directory record: disk numbers 0, one entry on this disk and in all, then the
    // directory's size and its offset from the start.
    Put(zip, 0x06054b50u, 4);
    Put(zip, 0, 4);
    Put(zip, 1, 2);
    Put(zip, 1, 2);
    Put(zip, directorySize, 4);
    Put(zip, directory, 4);
    Put(zip, 0, 2);
    return zip;
}

} // namespace

// Only the true size of 9 bytes reads back. Every other claim must give -1, leave GetReadBuffer
// null and print "Zip read fail" with the entry name. ZipOpenMemory reads the zip straight from
// the string, and the null password suits an entry that is not encrypted.
TEST(PackDamage, DeclaredSizesAreNeverTrusted) {
    const std::string bytes = "PNG bytes";
    struct Case {
        uint64_t declared;
        int result;
    } cases[] = {
        {bytes.size(), 1},
        {~0ull, -1},                                    // wraps a size + 1 buffer to one byte
        {1ull << 62, -1},                               // more than any allocation
        {100ull << 30, -1},                             // 100 GB
        {0xFFFFFFFEull, -1},                            // 4 GB without a zip64 field
        {ZEM::iFile::kMaxEntrySize + 1, -1},            // just over the limit
        {3, -1},                                        // less than the entry holds
        {0, -1},
    };
    for (const Case& c : cases) {
        const std::string zip = ZipClaiming("play.png", bytes, c.declared);
        ZEM::iFile file;
        ASSERT_EQ(file.ZipOpenMemory(zip.data(), zip.size()), 1) << c.declared;
        ASSERT_EQ(file.ZipFindFile("play.png"), 1) << c.declared;
        testing::internal::CaptureStdout();
        const int result = file.ZipReadFile(nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, c.result) << c.declared;
        if (result == 1) {
            EXPECT_EQ(std::string(file.GetReadBuffer(), file.GetReadSize()), bytes);
        } else {
            EXPECT_EQ(file.GetReadBuffer(), nullptr) << c.declared;
            EXPECT_NE(out.find("Zip read fail play.png"), std::string::npos) << c.declared << ": " << out;
        }
    }
}

// A failed read names the entry and the pack path, a failed open names the file, and neither
// password appears in the output.
TEST_F(Pack, EveryFailureNamesPackAndEntryButNeverThePassword) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Read("big.bin", "qelm5"), "<failed>");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip read fail big.bin in " + path), std::string::npos) << out;
    EXPECT_EQ(out.find("qelm5"), std::string::npos);
    EXPECT_EQ(out.find("qelm4"), std::string::npos);

    testsupport::WriteFile(dir / "garbage", "this is not a zip");
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.ZipOpen((dir / "garbage").c_str()), -1);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip open fail " + (dir / "garbage")), std::string::npos) << out;
}

// A local header has 30 fixed bytes, so the name starts 30 bytes after the header and the extra
// field's length is the little-endian pair at offsets 28 and 29. The data begins after the 7 bytes
// of "big.bin" and that extra field, and its 30th byte is flipped.
TEST_F(Pack, DamagedEntryBytesAreRefused) {
    // Flip a byte inside the big entry's stored bytes: decryption or the
    // checksum fails, and the reader says so.
    std::string zip = testsupport::ReadFile(path);
    const size_t name = zip.find("big.bin");
    ASSERT_NE(name, std::string::npos);
    ASSERT_GE(name, 30u);
    const size_t header = name - 30;
    const size_t extra = static_cast<unsigned char>(zip[header + 28]) | static_cast<unsigned char>(zip[header + 29]) << 8;
    const size_t data = name + 7 + extra;
    // Makes sure the flipped byte lies inside the file before the zip is opened from memory.
    ASSERT_LT(data + 40, zip.size());
    zip[data + 30] ^= 0x55;
    ASSERT_EQ(file.ZipOpenMemory(zip.data(), zip.size()), 1);
    ASSERT_EQ(file.ZipFindFile("big.bin"), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(file.ZipReadFile("qelm4"), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Zip read fail big.bin"), std::string::npos);
}

TEST(PackDamage, MethodsTheReaderCannotUndoAreRefused) {
    // Found by fuzzing: the zip library loses memory when it refuses these
    // itself (the leak checker fails this test if that comes back).
    struct Case {
        uint16_t flags, method;
    } cases[] = {{0, 98}, {0, 12}, {0x41, 0}, {0x41, 8}};
    for (const Case& c : cases) {
        const std::string zip = ZipClaiming("a.png", "PNG bytes", 9, c.flags, c.method);
        ZEM::iFile file;
        ASSERT_EQ(file.ZipOpenMemory(zip.data(), zip.size()), 1);
        ASSERT_EQ(file.ZipFindFile("a.png"), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(file.ZipReadFile("qelm4"), -1) << c.flags << " " << c.method;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Zip read fail a.png"), std::string::npos) << out;
    }
}
