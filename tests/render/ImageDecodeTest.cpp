// Decoding images from memory: damaged PNG framing is refused before the
// decoder sees it.
#include <gtest/gtest.h>

#include <string>

#include "render/ImageDecode.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;

TEST(ImageDecode, PngChunksMustLieWithinTheData) {
    TempDir dir;
    ASSERT_TRUE(rendertest::WriteImage(dir / "a.png", 16, 16, [](int x, int y) { return 0xFF000000u | (x * 16 << 8) | y; }));
    const std::string png = ReadFile(dir / "a.png");
    std::string longChunk = png;
    // The first chunk after the header claims 1.6 GB (as fuzzing found: the
    // decoder then spent minutes reading past the end).
    longChunk[33] = 0x61, longChunk[34] = 0x61, longChunk[35] = 0x61, longChunk[36] = 0x61;
    struct Case {
        const char* what;
        std::string bytes;
        bool fits;
    } cases[] = {
        {"whole", png, true},
        {"with bytes after the end", png + "trailing", true},
        {"cut short", png.substr(0, png.size() - 5), false},
        {"chunk longer than the data", longChunk, false},
        {"found by fuzzing 1", ReadFile(KUSO_SOURCE_DIR "/fuzz/regressions/image/chunk-longer-than-data-1.png"), false},
        {"found by fuzzing 2", ReadFile(KUSO_SOURCE_DIR "/fuzz/regressions/image/chunk-longer-than-data-2.png"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZEM::PngChunksFit(c.bytes.data(), c.bytes.size()), c.fits) << c.what;
        ZEM::DecodedImage img;
        EXPECT_EQ(ZEM::DecodeImage(c.bytes.data(), c.bytes.size(), img), c.fits) << c.what;
        EXPECT_EQ(img.w, c.fits ? 16 : 0) << c.what;
    }
}

TEST(ImageDecode, OnlyTheDecoderOfTheNamedFormatSeesTheData) {
    // Found by fuzzing: a JPEG header followed by "<svg" went to SDL_image's
    // SVG reader, which loses memory on it (the leak checker fails this test
    // if that comes back).
    const std::string bytes = ReadFile(KUSO_SOURCE_DIR "/fuzz/regressions/image/svg-in-jpeg-leak.jpg");
    ASSERT_FALSE(bytes.empty());
    ZEM::DecodedImage img;
    EXPECT_FALSE(ZEM::DecodeImage(bytes.data(), bytes.size(), img));
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    EXPECT_FALSE(ZEM::DecodeImage(svg.data(), svg.size(), img)) << "SVG is not a format of the game";
}
