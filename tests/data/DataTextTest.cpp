// The game-folder files of the data build: fonts against the texts they must
// draw, the frames list against the picture packs, the shipped strings and
// the credits.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/Config.h"
#include "DataFixture.h"
#include "TestSupport.h"

namespace fs = std::filesystem;
using datatest::GameDir;

namespace {

// Resolves a configured relative path against the game folder the build prepared.
std::string Full(const char* relative) { return GameDir() + "/" + relative; }

// The char ids of a font description; an empty set if the file does not load, which the caller
// treats as a failure.
std::set<int> FontGlyphs(const char* fnt) {
    std::set<int> ids;
    pugi::xml_document d;
    if (!d.load_file(Full(fnt).c_str())) return ids;
    for (pugi::xml_node c : d.first_child().child("chars").children("char")) ids.insert(c.attribute("id").as_int());
    return ids;
}

// Every text value (var) of a strings document.
void CollectTexts(pugi::xml_node node, std::vector<std::string>& out) {
    // Depth first over the whole tree, keeping duplicates; an element without var adds nothing,
    // but its children are still searched.
    for (pugi::xml_node n : node.children()) {
        if (pugi::xml_attribute a = n.attribute("var")) out.push_back(a.value());
        CollectTexts(n, out);
    }
}

// Every text the game can draw from its strings, in both languages: the
// default files as the game writes them, the files the game ships, and the
// names on the language switch.
std::vector<std::string> AllTexts() {
    // For each language the defaults are written with the working directory switched to a
    // temporary folder, then read back from there. The shipped file and the language's switch name
    // are added to the same list.
    std::vector<std::string> texts;
    for (GAME::Language language : {GAME::Language::Russian, GAME::Language::English}) {
        testsupport::TempDir dir;
        auto previous = fs::current_path();
        fs::current_path(dir.path());
        SaveDefaultStrings(language);
        fs::current_path(previous);
        const char* file = GAME::StringsFileName(language);
        pugi::xml_document written, shipped;
        EXPECT_TRUE(written.load_file((dir / file).c_str())) << file;
        EXPECT_TRUE(shipped.load_file(Full(file).c_str())) << file;
        CollectTexts(written, texts);
        CollectTexts(shipped, texts);
        texts.push_back(GAME::LanguageName(language));
    }
    return texts;
}

// One value per wchar_t of pugixml's UTF-8 to wide conversion.
std::vector<int> CodePoints(const std::string& s) {
    std::vector<int> out;
    std::wstring w = pugi::as_wide(s);
    for (wchar_t c : w) out.push_back(static_cast<int>(c));
    return out;
}

// The book's rules for piece counts from a thumbnail's size.
int MinFromCount(int count, int w, int h) {
    // Pieces along the short side from a count. Example for a 400×300 thumbnail and 48 pieces: q =
    // 0.75, sqrt(4 × 0.75 × 48) = 12, and 12 / 1.5 = 8; min(8, 48 / 8 = 6) = 6.
    float q = static_cast<float>(std::min(w, h)) / static_cast<float>(std::max(w, h));
    int a = static_cast<int>(std::sqrt(4.0f * q * static_cast<float>(count)) / (2.0f * q));
    return std::min(a, count / a);
}
int CountFromMin(int m, int w, int h) {
    // Back from pieces per short side to a total. Continuing the example: ratio 400/300 ≈ 1.333, 6
    // × 1.333 + 0.5 = 8.5 truncates to 8, and 8 × 6 = 48, so the count survives the round trip.
    float ratio = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    return static_cast<int>(static_cast<float>(m) * ratio + 0.5f) * m;
}

class DataText : public ::testing::Test {
protected:
    void SetUp() override { datatest::LoadDefaults(); }
};

} // namespace

// A character missing from a font would be drawn as an empty box.
TEST_F(DataText, TextFontsCoverEveryTextInBothLanguages) {
    std::vector<std::string> texts = AllTexts();
    // Fewer than 400 texts would mean a strings file failed to load or was nearly empty.
    ASSERT_GT(texts.size(), 400u);
    for (const char* fnt :
         {GAME::TheConfig().chFONT_COMIX, GAME::TheConfig().chFONT_BIG, GAME::TheConfig().chFONT_LOADING}) {
        std::set<int> glyphs = FontGlyphs(fnt);
        ASSERT_FALSE(glyphs.empty()) << fnt;
        std::set<int> missing;
        for (const std::string& t : texts)
            for (int c : CodePoints(t))
                if (c != '\n' && !glyphs.count(c)) missing.insert(c);
        EXPECT_TRUE(missing.empty()) << fnt << " lacks " << missing.size() << " characters, first U+" << std::hex
                                     << (missing.empty() ? 0 : *missing.begin());
        // Player names may be typed in either alphabet.
        for (int c = 'A'; c <= 'z'; ++c) {
            // isalpha skips the six punctuation characters between 'Z' and 'a'.
            if (std::isalpha(c)) {
                EXPECT_TRUE(glyphs.count(c)) << fnt << " " << char(c);
            }
        }
        // U+0410 to U+044F are the 64 basic Cyrillic capital and small letters.
        for (int c = 0x410; c <= 0x44F; ++c) EXPECT_TRUE(glyphs.count(c)) << fnt << " U+" << std::hex << c;
    }
    // The score font only draws numbers, so it is checked against the characters of counts,
    // percentages, times and multipliers.
    std::set<int> numbers = FontGlyphs(GAME::TheConfig().chFONT_EXPENSE);
    for (char c : std::string("+-0123456789%x: "))
        EXPECT_TRUE(numbers.count(c)) << GAME::TheConfig().chFONT_EXPENSE << " lacks '" << c << "'";
}

// The completed-puzzles board draws "label<tabs>value" lines one under the
// other: in each language the values must start in one column. The font's
// tab is one fixed-width glyph, so the labels and their counts of tabs have
// to add up to the same width.
TEST_F(DataText, ScoreBoardValuesLineUpInBothLanguages) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_file(Full(GAME::TheConfig().chFONT_COMIX).c_str()));
    std::map<int, int> widths;
    for (pugi::xml_node c : d.first_child().child("chars").children("char"))
        widths[c.attribute("id").as_int()] = c.attribute("width").as_int();
    // widths defaults to 0 for a missing id, so a font without a tab glyph fails here.
    const int tab = widths['\t'];
    ASSERT_GT(tab, 0);
    auto labelWidth = [&](const char* format) {
        int w = 0;
        // The label is the format text before its first '%'; each glyph adds its width plus the
        // game's small letter spacing.
        for (int c : CodePoints(std::string(format).substr(0, std::string(format).find('%'))))
            w += widths[c] + GAME::TheConfig().FONT_SPACE_SMALL;
        return w;
    };
    for (GAME::Language language : {GAME::Language::Russian, GAME::Language::English}) {
        std::vector<int> starts;
        for (char* GAME::GameConfig::*line :
             {&GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_SCORE, &GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_PIECE,
              &GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_TIME, &GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_TIME_HOURS})
            starts.push_back(labelWidth(DefaultText(line, language)));
        const auto [first, last] = std::minmax_element(starts.begin(), starts.end());
        // The values may start at most half a tab apart; e.g. with a 40-pixel tab the spread of
        // the four starts must not exceed 20.
        EXPECT_LE(*last - *first, tab / 2) << GAME::LanguageCode(language) << ": values start at " << starts[0]
                                           << ", " << starts[1] << ", " << starts[2] << ", " << starts[3];
    }
}

// Checks the three fonts whose pages are in the fonts pack: every glyph lies inside the page,
// every glyph fits the line, and the char count attribute matches the listed chars.
TEST_F(DataText, FontDescriptionsFitTheirPages) {
    std::map<std::string, std::string> pages;
    ASSERT_TRUE(datatest::ReadPack(Full(GAME::TheConfig().C_NAME_PACK_FONTS), GAME::TheConfig().C_PAS_FONTS, pages));
    for (const char* fnt :
         {GAME::TheConfig().chFONT_COMIX, GAME::TheConfig().chFONT_BIG, GAME::TheConfig().chFONT_EXPENSE}) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file(Full(fnt).c_str())) << fnt;
        pugi::xml_node root = d.first_child();
        // The nominal size comes from the first child of the root.
        int size = root.first_child().attribute("size").as_int();
        EXPECT_GE(size, 16) << fnt;
        // scaleW and scaleH are the page's size in pixels, the bounds for every glyph rectangle.
        int w = root.child("common").attribute("scaleW").as_int(), h = root.child("common").attribute("scaleH").as_int();
        std::string page = root.child("pages").first_child().attribute("file").value();
        ASSERT_EQ(pages.count(page), 1u) << page;
        int count = 0;
        for (pugi::xml_node c : root.child("chars").children("char")) {
            ++count;
            EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), w) << fnt;
            EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), h) << fnt;
            // The game draws a glyph from the line's top down by yoffset; only
            // shadows and outlines may reach a little into the next line.
            EXPECT_LE(c.attribute("yoffset").as_int() + c.attribute("height").as_int(), size + size / 4) << fnt;
        }
        EXPECT_EQ(count, root.child("chars").attribute("count").as_int()) << fnt;
    }
}

TEST_F(DataText, FramesListNamesOnlyPicturesOfBothPacksWithHonestCounts) {
    pugi::xml_document d;
    // Every picture's thumbnail (adrSm) must be in the preview pack and its full picture (adrFm)
    // in the small picture pack.
    ASSERT_TRUE(d.load_file(Full("pzls.xml").c_str(), 0x74));
    std::vector<std::string> pre = datatest::ListPack(Full(GAME::TheConfig().C_NAME_PACK_IMAGE_PREV));
    std::map<std::string, std::string> thumbs;
    ASSERT_TRUE(
        datatest::ReadPack(Full(GAME::TheConfig().C_NAME_PACK_IMAGE_PREV), GAME::TheConfig().C_PAS_IMAGE, thumbs));
    std::vector<std::string> low = datatest::ListPack(Full(GAME::TheConfig().C_NAME_PACK_IMAGE_SMAL));
    auto has = [](const std::vector<std::string>& v, const std::string& n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    int categories = 0;
    for (pugi::xml_node c : d.first_child().children()) {
        ++categories;
        int pictures = 0;
        for (pugi::xml_node p : c.children()) {
            ++pictures;
            std::string sm = p.attribute("adrSm").value(), fm = p.attribute("adrFm").value();
            EXPECT_TRUE(has(pre, sm)) << sm;
            EXPECT_TRUE(has(low, fm)) << fm;
            // The plate shows what the board will cut: the stored count
            // survives the book's round trip through pieces per side.
            const std::string& jpeg = thumbs[sm];
            ASSERT_GT(jpeg.size(), 200u) << sm;
            int w = 0, h = 0;
            // Finds the JPEG baseline frame header (FF C0): bytes 5–6 after the marker hold the
            // height and 7–8 the width, big-endian. Scanning starts past the start-of-image
            // marker, and the bound keeps i + 8 inside the data.
            for (size_t i = 2; i + 9 < jpeg.size(); ++i)
                if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == 0xC0) {
                    h = (static_cast<unsigned char>(jpeg[i + 5]) << 8) | static_cast<unsigned char>(jpeg[i + 6]);
                    w = (static_cast<unsigned char>(jpeg[i + 7]) << 8) | static_cast<unsigned char>(jpeg[i + 8]);
                    break;
                }
            // A JPEG without such a header leaves w at 0 and stops here, before the piece rules
            // divide by it.
            ASSERT_GT(w, 0) << sm;
            int amount = p.attribute("amount").as_int();
            EXPECT_GT(amount, 0) << sm;
            EXPECT_EQ(CountFromMin(MinFromCount(amount, w, h), w, h), amount) << sm;
        }
        // Every category needs at least eight pictures; categories are counted in document order
        // for the message.
        EXPECT_GE(pictures, 8) << "category " << categories;
    }
    EXPECT_GE(categories, 5);
    EXPECT_LE(categories, 9);  // page 10 belongs to the saves button

    // Every category has its caption in the shipped strings of each
    // language: the catalogue's Russian name and its English title.
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file(KUSO_SOURCE_DIR "/data/pictures/pictures.xml"));
    // Pairs each shipped strings file with the catalogue attribute its captions must equal.
    for (auto [file, attribute] : {std::pair{"strings.xml", "name"}, std::pair{"strings_en.xml", "title"}}) {
        pugi::xml_document s;
        ASSERT_TRUE(s.load_file(Full(file).c_str())) << file;
        int captions = 0;
        pugi::xml_node category = catalogue.child("pictures").child("category");
        // Captions and catalogue categories are walked in step, so the nth caption must equal the
        // nth category. Once the catalogue runs out, pugixml's empty node gives an empty value and
        // the comparison fails.
        for (pugi::xml_node n : s.first_child().child("book_category").children()) {
            ++captions;
            EXPECT_STRNE(n.attribute("var").value(), "") << file;
            EXPECT_STREQ(n.attribute("var").value(), category.attribute(attribute).value()) << file;
            category = category.next_sibling("category");
        }
        EXPECT_EQ(captions, categories) << file;
    }
}

// Only elements present in the defaults are compared, each against the first shipped element of
// the same name; extra shipped elements are not checked.
TEST_F(DataText, ShippedStringsDifferFromTheDefaultsOnlyWhereTheyMustAndCreditEveryPicture) {
    for (GAME::Language language : {GAME::Language::Russian, GAME::Language::English}) {
        const char* file = GAME::StringsFileName(language);
        pugi::xml_document shipped;
        ASSERT_TRUE(shipped.load_file(Full(file).c_str())) << file;
        testsupport::TempDir dir;
        auto previous = fs::current_path();
        fs::current_path(dir.path());
        SaveDefaultStrings(language);
        fs::current_path(previous);
        pugi::xml_document defaults;
        ASSERT_TRUE(defaults.load_file((dir / file).c_str())) << file;
        for (pugi::xml_node d : defaults.first_child().children()) {
            // Category captions are skipped here because they come from the catalogue and are
            // checked against it in the frames test.
            if (std::string(d.name()) == "book_category") continue;
            pugi::xml_node s = shipped.first_child().child(d.name());
            ASSERT_TRUE(s) << file << " " << d.name();
            EXPECT_STREQ(s.attribute("var").value(), d.attribute("var").value()) << file << " " << d.name();
        }
    }

    std::string credits = testsupport::ReadFile(Full("CREDITS.txt"));
    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file(KUSO_SOURCE_DIR "/data/pictures/pictures.xml"));
    for (pugi::xml_node c : catalogue.child("pictures").children("category"))
        for (pugi::xml_node p : c.children("picture")) {
            // A plain substring search anywhere in the credits file, once for the author and once
            // for the licence of every catalogued picture.
            EXPECT_NE(credits.find(p.attribute("author").value()), std::string::npos) << p.attribute("id").value();
            EXPECT_NE(credits.find(p.attribute("licence").value()), std::string::npos) << p.attribute("id").value();
        }
    // Each listed licence text must exist under licenses/ in the game folder.
    for (const char* l : {"GPL-2.txt", "GPL-3.txt", "LGPL-3.txt", "GFDL-1.3.txt", "Apache-2.0.txt", "OFL-1.1.txt"})
        EXPECT_TRUE(fs::exists(Full((std::string("licenses/") + l).c_str()))) << l;
}
