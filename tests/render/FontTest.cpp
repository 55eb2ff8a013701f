// Bitmap fonts, with a small font made here: a page of coloured rectangles
// and a description of where each one lies.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GlWindow.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "PackWriter.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "app/Log.h"
#include "platform/iFile.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;
using testsupport::TempDir;

namespace {

// One glyph of the generated font: its code point, its rectangle on the 64 x 64 page, the offsets
// written into the description, and the colour that fills the rectangle, so a test can find where
// the glyph was drawn by looking for that colour.
struct Glyph {
    int id, x, y, w, h, xoffset, yoffset;
    uint32_t colour;  // the glyph's pixels on the page
};

// Writes name.xml and name_0.png in dir: every glyph is a solid rectangle.
std::string MakeFont(const TempDir& dir, const std::string& name, int size, const std::vector<Glyph>& glyphs,
                     int declaredCount = -1, bool declaration = true) {
    // The page starts transparent black (0); glyph rectangles are expected to lie inside it, and a
    // later glyph overwrites an earlier one where they overlap.
    const int pageW = 64, pageH = 64;
    std::vector<uint32_t> page(pageW * pageH, 0);
    for (const Glyph& g : glyphs)
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) page[y * pageW + x] = g.colour;
    // The page image is written before the description, which names it as the font's only page.
    WriteImage(dir / (name + "_0.png"), pageW, pageH, [&](int x, int y) { return page[y * pageW + x]; });
    std::ostringstream xml;
    if (declaration) xml << "<?xml version=\"1.0\"?>\n";
    // lineHeight equals size, and scaleW/scaleH give the page size, so texture coordinates come
    // out as pixel / 64. The chars count is the number of glyphs unless declaredCount is 0 or
    // more, which lets a test declare a wrong count.
    xml << "<font>\n  <info face=\"Kusochki Test\" size=\"" << size << "\" bold=\"0\"/>\n"
        << "  <common lineHeight=\"" << size << "\" scaleW=\"" << pageW << "\" scaleH=\"" << pageH
        << "\" pages=\"1\"/>\n"
        << "  <pages>\n    <page id=\"0\" file=\"" << name << "_0.png\"/>\n  </pages>\n"
        << "  <chars count=\"" << (declaredCount < 0 ? static_cast<int>(glyphs.size()) : declaredCount) << "\">\n";
    // xadvance is always width + 1 and chnl is always 15; the tests below measure with width and
    // spacing only.
    for (const Glyph& g : glyphs)
        xml << "    <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.w
            << "\" height=\"" << g.h << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset
            << "\" xadvance=\"" << g.w + 1 << "\" page=\"0\" chnl=\"15\"/>\n";
    // Every generated font has the same single kerning pair, 'A' followed by 'B', amount -1.
    xml << "  </chars>\n  <kernings count=\"1\">\n    <kerning first=\"65\" second=\"66\" amount=\"-1\"/>\n"
        << "  </kernings>\n</font>\n";
    testsupport::WriteFile(dir / (name + ".xml"), xml.str());
    // The XML path is what JFONT is built from; the page is found through the description.
    return dir / (name + ".xml");
}

// A: red 8 x 12, B: green 6 x 12, C: blue 10 x 12, D: yellow 7 x 12 (yoffset 6),
// Zhe (U+0416): magenta 9 x 12.
const std::vector<Glyph> kGlyphs = {
    {'A', 0, 0, 8, 12, 0, 0, 0xFFFF0000}, {'B', 10, 0, 6, 12, 5, 0, 0xFF00FF00},
    {'C', 20, 0, 10, 12, 0, 0, 0xFF0000FF}, {'D', 32, 0, 7, 12, 0, 6, 0xFFFFFF00},
    {0x416, 0, 20, 9, 12, 0, 0, 0xFFFF00FF}, {'a', 40, 0, 1, 1, 0, 0, 0xFFFFFFFF},
};

// Each test gets an 800 x 200 GL window, a fresh temporary directory and the standard glyphs
// written as font "test", size 20.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT here stops the test before any drawing when no GL window could be made.
        ASSERT_TRUE(win.ok());
        path = MakeFont(dir, "test", 20, kGlyphs);
    }
    // Renders f as one frame and wraps the read-back pixels with the window width, so Box can find
    // a colour's bounding rectangle.
    Pixels Draw(const std::function<void()>& f) { return Pixels(win.Frame(f), win.width()); }

    GlWindow win{800, 200};
    TempDir dir;
    std::string path;
};

} // namespace

TEST_F(Fonts, ReadsTheDescription) {
    // Debug level makes the loading steps appear in the captured output.
    ZEM::ScopedLogLevel steps(ZEM::LogLevel::Debug);
    testing::internal::CaptureStdout();
    ZEM::JFONT font(path.c_str(), 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("loading font " + path), std::string::npos);
    EXPECT_NE(log.find("fontLoaded"), std::string::npos);
    // The declared count matches the six glyphs, so the mismatch message must not appear.
    EXPECT_EQ(log.find("Count chars"), std::string::npos);
    EXPECT_EQ(font.height, 20);
    EXPECT_EQ(font.defaultHeight, 20);
    // Spacing follows the size: 20 gives 5 here and 32 gives 8 in the next test, a quarter of the
    // size in both.
    EXPECT_EQ(font.spacing, 5);
    EXPECT_EQ(font.GetLetterCount(), 6);
    EXPECT_EQ(font.align, 1);
    // Newest first: the list starts at the last glyph of the file.
    ASSERT_NE(font.letters, nullptr);
    // The letter list is built newest first, so its head is 'a', the last glyph written.
    EXPECT_EQ(font.letters->id, 'a');
    const ZEM::JFONT_LETTER* c = font.letters.get();
    while (c && c->id != 'C') c = c->next.get();
    ASSERT_NE(c, nullptr);
    // C lies at x 20..30 with height 12 on a 64-pixel page: left 20/64, right 30/64, bottom 12/64.
    EXPECT_FLOAT_EQ(c->left, 20.0f / 64);
    EXPECT_FLOAT_EQ(c->right, 30.0f / 64);
    EXPECT_FLOAT_EQ(c->bottom, 12.0f / 64);
    // The font's sprite draws on layer 100 with its hot spot at the top-left.
    EXPECT_EQ(font.GetSprite()->quad.layer, 100);
    EXPECT_EQ(font.GetSprite()->hotSpot, JST::iPOINT(0, 0));
}

TEST_F(Fonts, Size32GivesSpacing8AndAWrongCountIsOnlyLogged) {
    std::vector<Glyph> four(kGlyphs.begin(), kGlyphs.begin() + 4);
    // Four glyphs with a declared count of 3: all four are still read, and the mismatch is only
    // logged.
    std::string p = MakeFont(dir, "big", 32, four, 3);
    testing::internal::CaptureStdout();
    ZEM::JFONT font(p.c_str(), 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(font.height, 32);
    EXPECT_EQ(font.spacing, 8);
    EXPECT_EQ(font.GetLetterCount(), 4);
    EXPECT_NE(log.find("Count chars 4 not concide with chars count"), std::string::npos) << log;
}

TEST_F(Fonts, AMissingDescriptionDrawsNothingAndMeasuresSpacingPerLetter) {
    std::string missing = dir / "nofont.xml";
    testing::internal::CaptureStdout();
    ZEM::JFONT font(missing.c_str(), 0);
    std::string log = testing::internal::GetCapturedStdout();
    // Matched verbatim, including the missing space between the path and "Font not loaded".
    EXPECT_NE(log.find("Cant open file " + missing + "Font not loaded "), std::string::npos) << log;
    EXPECT_NE(log.find("size==0!!!"), std::string::npos);
    EXPECT_EQ(font.height, 0);
    EXPECT_EQ(font.GetLetterCount(), 0);
    font.spacing = -6;
    // With no letters each character still adds the spacing: 3 x -6 = -18.
    EXPECT_EQ(font.GetStringLenght("abc"), -18);
    Pixels px = Draw([&] { font.Rende(10, 10, "ABC"); });
    // Box returns x1 = -1 when the colour is not found anywhere.
    EXPECT_EQ(Box(px, 0xFFFFFFFF).x1, -1) << "nothing drawn";
    // Damaged XML behaves the same.
    testsupport::WriteFile(dir / "broken.xml", "<font><info size=\"20\"><chars");
    // Truncated XML loads no letters either, the same as a missing file.
    ZEM::JFONT broken((dir / "broken.xml").c_str(), 0);
    EXPECT_EQ(broken.GetLetterCount(), 0);
}

TEST_F(Fonts, MeasuresTheFirstLineWithSpacingAfterEveryLetter) {
    ZEM::JFONT font(path.c_str(), 0);
    font.spacing = -2;
    EXPECT_EQ(font.GetLetterWidth('A'), 8);
    EXPECT_EQ(font.GetLetterWidth('Z'), 0);
    // Each letter adds its width plus the spacing: (8 - 2) + (6 - 2) = 10.
    EXPECT_EQ(font.GetStringLenght("AB"), 8 - 2 + 6 - 2);
    // Only the first line is measured: "AB" gives 10, although "CCCC" would give 4 x (10 - 2) =
    // 32.
    EXPECT_EQ(font.GetStringLenght(L"AB\nCCCC"), 10);
    // The two bytes decode to U+0416, which is 9 wide.
    EXPECT_EQ(font.GetStringLenght("A\xD0\x96"), 8 - 2 + 9 - 2) << "UTF-8 to code points";
    EXPECT_EQ(font.GetStringLenght("AZ"), 8 - 2 + 0 - 2) << "a missing glyph counts 0";
    EXPECT_EQ(font.GetStringHeight("AB\nCD"), 40);
    // Height is lines x 20: the empty line and the trailing newline each count, so four lines give
    // 80, and an empty string still gives one line.
    EXPECT_EQ(font.GetStringHeight("A\n\nB\n"), 80);
    EXPECT_EQ(font.GetStringHeight(""), 20);
    font.SetSize(3.0f);
    // SetSize scales drawing only; the measure stays 10.
    EXPECT_EQ(font.GetStringLenght("AB"), 10) << "measuring is unscaled";
    EXPECT_FLOAT_EQ(font.GetSize(), 3.0f);
}

TEST_F(Fonts, DrawsLinesBelowEachOtherAndHonoursYOffset) {
    ZEM::JFONT font(path.c_str(), 0);
    font.spacing = 1;
    Pixels px = Draw([&] { font.Rende(100, 50, "AB\nCD"); });
    // A at pen (100, 50) fills 8 x 12; B then starts at 108 + spacing 1 = 109.
    EXPECT_EQ(Box(px, 0xFFFF0000), (Rect{100, 50, 108, 62}));
    // B's xoffset has no effect: right after A and the spacing.
    EXPECT_EQ(Box(px, 0xFF00FF00), (Rect{109, 50, 115, 62}));
    // The second line starts lineHeight 20 lower, at y 70; D follows C at 100 + 10 + 1 = 111 and
    // its yoffset 6 moves it down to 76.
    EXPECT_EQ(Box(px, 0xFF0000FF), (Rect{100, 70, 110, 82}));
    EXPECT_EQ(Box(px, 0xFFFFFF00), (Rect{111, 76, 118, 88}));  // yoffset 6
    // Cyrillic from UTF-8, and a wide string.
    Pixels zhe = Draw([&] {
        font.Rende(10, 100, "\xD0\x96");
        font.Rende(30, 100, L"\x0416");
    });
    // The UTF-8 Zhe at x 10 and the wide one at 30 + 9 = 39 give one bounding box in magenta.
    EXPECT_EQ(Box(zhe, 0xFFFF00FF), (Rect{10, 100, 39, 112}));
}

TEST_F(Fonts, AMissingGlyphAdvancesByTheLastReadGlyph) {
    ZEM::JFONT font(path.c_str(), 0);
    font.spacing = 2;
    // '?' is not in the font: the pen moves by the width of 'a' (the last glyph
    // of the file, 1) plus the spacing.
    Pixels px = Draw([&] { font.Rende(0, 0, "A?B"); });
    // A 8 + spacing 2, then the missing '?' advances 1 + 2, so B starts at 13.
    EXPECT_EQ(Box(px, 0xFF00FF00).x0, 8 + 2 + 1 + 2);
}

TEST_F(Fonts, AlignmentAnchorsTheText) {
    ZEM::JFONT font(path.c_str(), 0);
    font.spacing = 0;
    // "AC": 18 wide, 20 high.
    struct Case {
        int align;
        Rect red;
    } cases[] = {
        {0, {400 - 9, 100 - 10, 400 - 9 + 8, 100 - 10 + 12}},
        {1, {400, 100, 408, 112}},
        {2, {400 - 18, 100, 400 - 18 + 8, 112}},
        {4, {400 - 18, 100 - 20, 400 - 18 + 8, 100 - 20 + 12}},
        {7, {400, 100 - 10, 408, 100 - 10 + 12}},
        {8, {400 - 18, 100 - 10, 400 - 18 + 8, 100 - 10 + 12}},
        {3, {400, 100, 408, 112}},
        {5, {400, 100, 408, 112}},
    };
    // Anchors on the 18 x 20 text "AC": 0 centres both ways, 1 is top-left, 2 top-right, 4
    // bottom-right, 7 left edge centred vertically, 8 right edge centred vertically; 3 and 5
    // behave as 1.
    for (const auto& c : cases) {
        font.align = c.align;
        Pixels px = Draw([&] { font.Rende(400, 100, "AC"); });
        EXPECT_EQ(Box(px, 0xFFFF0000), c.red) << "align " << c.align;
        // Every Rende resets align to 1, so an anchor applies to one call only.
        EXPECT_EQ(font.align, 1);
    }
    // The anchor is used once.
    font.align = 0;
    Pixels px = Draw([&] {
        font.Rende(400, 100, "AC");
        font.Rende(600, 150, "AC");
    });
    // The first C lies at 391 + 8 = 399, y 90; the second call is top-left again, so its C spans
    // 608..618, y 150..162.
    EXPECT_EQ(Box(px, 0xFF0000FF), (Rect{400 - 9 + 8, 90, 600 + 8 + 10, 150 + 12}));
}

TEST_F(Fonts, ScaleColourAndPrintf) {
    ZEM::JFONT font(path.c_str(), 0);
    font.spacing = 2;
    font.SetSize(2.0f);
    Pixels px = Draw([&] { font.Render(10, 20, "A%c", 'B'); });
    // At scale 2, A is 16 x 24; the pen advances by (8 + 2) x 2, so B starts at 30 and is 12 wide.
    EXPECT_EQ(Box(px, 0xFFFF0000), (Rect{10, 20, 26, 44}));
    EXPECT_EQ(Box(px, 0xFF00FF00), (Rect{10 + 20, 20, 30 + 12, 44}));
    font.SetSize(1.0f);
    // White glyphs take the font's colour.
    font.SetColor(static_cast<int>(0xFF00FF00));
    EXPECT_EQ(static_cast<uint32_t>(font.GetColor()), 0xFF00FF00u);
    Pixels green = Draw([&] { font.Render(5, 5, L"%ls", L"a"); });
    EXPECT_EQ(Box(green, 0xFF00FF00), (Rect{5, 5, 6, 6}));
}

TEST_F(Fonts, PrintfDrawsAtMost595Characters) {
    ZEM::JFONT font(path.c_str(), 0);
    font.spacing = 0;
    std::string many(700, 'a');
    std::wstring wideMany(700, L'a');
    Pixels px = Draw([&] { font.Render(0, 10, "%s", many.c_str()); });
    // 700 one-pixel letters with spacing 0 stop at 595 pixels, that is 595 characters, for narrow
    // and wide formats alike.
    EXPECT_EQ(Box(px, 0xFFFFFFFF), (Rect{0, 10, 595, 11}));
    Pixels wide = Draw([&] { font.Render(0, 10, L"%ls", wideMany.c_str()); });
    EXPECT_EQ(Box(wide, 0xFFFFFFFF), (Rect{0, 10, 595, 11}));
}

TEST_F(Fonts, PageFromTheSelectedPack) {
    std::string page = testsupport::ReadFile(dir / "test_0.png");
    ASSERT_EQ(tools::WritePack(dir / "fonts", "pw", {{"packed_0.png", page}}), "");
    std::string xml = testsupport::ReadFile(path);
    // 10 is the length of "test_0.png", so only the page name is replaced.
    xml.replace(xml.find("test_0.png"), 10, "packed_0.png");
    testsupport::WriteFile(dir / "packed.xml", xml);
    std::string pack = dir / "fonts";
    // The pack and password are set only while the font loads, then cleared, so the page must come
    // from the pack then.
    ZEM::ifile.currentPack = pack.c_str();
    ZEM::ifile.currentPassword = "pw";
    ZEM::JFONT font((dir / "packed.xml").c_str(), 0);
    ZEM::ifile.currentPack = nullptr;
    ZEM::ifile.currentPassword = nullptr;
    // A texture other than the default one shows the page was read from the pack.
    EXPECT_NE(font.GetSprite()->GetTexture(), win.gfx().GetDefaultTexture());
    Pixels px = Draw([&] { font.Rende(0, 0, "C"); });
    EXPECT_EQ(Box(px, 0xFF0000FF), (Rect{0, 0, 10, 12}));
}

TEST_F(Fonts, TestGridDrawsEveryGlyph) {
    ZEM::JFONT font(path.c_str(), 0);
    Pixels px = Draw([&] { font.Test(0, 0); });
    for (uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFFFF00FFu, 0xFFFFFFFFu})
        EXPECT_GE(Box(px, c).y0, 15) << Hex(c);
}

// Player names in printf-style texts draw on any system locale, narrow and
// wide, with the names given either way.
TEST_F(Fonts, FormattedNamesDrawWhateverTheLocale) {
    // М а ш Z o ë, each a small rectangle of its own colour.
    std::vector<Glyph> glyphs = kGlyphs;
    // The name glyphs lie in their own row at y 40, each 6 x 10.
    const std::vector<Glyph> names = {
        {0x41C, 0, 40, 6, 10, 0, 0, 0xFF00FFFF}, {0x430, 8, 40, 6, 10, 0, 0, 0xFF800000},
        {0x448, 16, 40, 6, 10, 0, 0, 0xFF008000}, {'Z', 24, 40, 6, 10, 0, 0, 0xFF000080},
        {'o', 32, 40, 6, 10, 0, 0, 0xFF808000}, {0xEB, 40, 40, 6, 10, 0, 0, 0xFF800080},
    };
    glyphs.insert(glyphs.end(), names.begin(), names.end());
    ZEM::JFONT font(MakeFont(dir, "names", 20, glyphs).c_str(), 0);
    font.spacing = 0;
    std::string before = std::setlocale(LC_ALL, nullptr);
    // The locale is saved and switched to "C", so formatting cannot lean on the system locale; it
    // is restored at the end.
    std::setlocale(LC_ALL, "C");
    struct Case {
        const char* what;
        const char* utf8;
        std::function<void()> draw;
        std::vector<uint32_t> colours;
    } cases[] = {
        {"narrow format, narrow name", "Маша", [&] { font.Render(10, 10, "%s", "Маша"); },
         {0xFF00FFFF, 0xFF800000, 0xFF008000}},
        {"narrow format, wide name", "Маша", [&] { font.Render(10, 10, "%ls", L"Маша"); },
         {0xFF00FFFF, 0xFF800000, 0xFF008000}},
        {"wide format, narrow name", "Маша", [&] { font.Render(10, 10, L"%s", "Маша"); },
         {0xFF00FFFF, 0xFF800000, 0xFF008000}},
        {"wide format, wide name", "Маша", [&] { font.Render(10, 10, L"%ls", L"Маша"); },
         {0xFF00FFFF, 0xFF800000, 0xFF008000}},
        {"narrow format, wide Latin name", "Zoë", [&] { font.Render(10, 10, "%ls", L"Zoë"); },
         {0xFF000080, 0xFF808000, 0xFF800080}},
        {"wide format, narrow Latin name", "Zoë", [&] { font.Render(10, 10, L"%s", "Zoë"); },
         {0xFF000080, 0xFF808000, 0xFF800080}},
    };
    for (const auto& c : cases) {
        // The reference is the UTF-8 text drawn directly with Rende; each printf-style variant
        // must match it colour by colour.
        Pixels want = Draw([&] { font.Rende(10, 10, c.utf8); });
        Pixels got = Draw(c.draw);
        for (uint32_t colour : c.colours) {
            // A reference box must really exist, so two equal "not found" boxes cannot pass.
            EXPECT_GT(Box(want, colour).x1, 0) << c.what << " " << Hex(colour);
            EXPECT_EQ(Box(got, colour), Box(want, colour)) << c.what << " " << Hex(colour);
        }
    }
    // A narrow argument that is not UTF-8 draws nothing, at once.
    Pixels bad = Draw([&] { font.Render(10, 10, L"%s", "\xFF\xFE"); });
    // The invalid bytes are tested through the white glyph 'a', which must stay absent.
    EXPECT_EQ(Box(bad, 0xFFFFFFFF).x1, -1);
    std::setlocale(LC_ALL, before.c_str());
}
