// Which language the game speaks: the choice from KUSOCHKI_LANG, the remembered
// choice and the locale, and the strings file of each language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "config/Config.h"
#include "ConfigTestSupport.h"
#include "config/Language.h"
#include "TestSupport.h"
#include "config/TextFormat.h"

using GAME::Language;

namespace {

constexpr Language Ru = Language::Russian, En = Language::English;

struct Case {
    const char* what;
    GAME::LanguageSources from;
    Language expected;
};

} // namespace

TEST(Language, ChosenFromOverrideRememberedChoiceAndLocaleInThatOrder) {
    const Case cases[] = {
        {"no locale at all", {nullptr, nullptr, nullptr, nullptr, nullptr}, En},
        {"C locale", {nullptr, nullptr, nullptr, nullptr, "C"}, En},
        {"POSIX in LC_ALL", {nullptr, nullptr, "POSIX", nullptr, "ru_RU.UTF-8"}, En},
        {"C.UTF-8", {nullptr, nullptr, nullptr, nullptr, "C.UTF-8"}, En},
        {"Russian LANG", {nullptr, nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, Ru},
        {"Ukrainian LANG", {nullptr, nullptr, nullptr, nullptr, "uk_UA.UTF-8"}, Ru},
        {"Belarusian with a modifier", {nullptr, nullptr, nullptr, nullptr, "be_BY@latin"}, Ru},
        {"bare ru", {nullptr, nullptr, nullptr, nullptr, "ru"}, Ru},
        {"German LANG", {nullptr, nullptr, nullptr, nullptr, "de_DE.UTF-8"}, En},
        {"English LANG", {nullptr, nullptr, nullptr, nullptr, "en_GB.UTF-8"}, En},
        {"not a prefix: rue", {nullptr, nullptr, nullptr, nullptr, "rue_UA"}, En},
        {"LC_MESSAGES before LANG", {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8"}, Ru},
        {"LC_ALL before LC_MESSAGES", {nullptr, nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8"}, En},
        {"an empty LC_ALL does not count", {nullptr, nullptr, "", nullptr, "uk_UA.UTF-8"}, Ru},
        {"remembered before the locale", {nullptr, "en", nullptr, nullptr, "ru_RU.UTF-8"}, En},
        {"remembered Russian in a C locale", {nullptr, "ru", nullptr, nullptr, "C"}, Ru},
        {"a damaged remembered choice is ignored", {nullptr, "xx", nullptr, nullptr, "ru_RU.UTF-8"}, Ru},
        {"override before the remembered choice", {"ru", "en", "en_US.UTF-8", nullptr, nullptr}, Ru},
        {"override as a locale name", {"uk_UA.UTF-8", "en", nullptr, nullptr, nullptr}, Ru},
        {"override to English", {"en", "ru", nullptr, nullptr, "ru_RU.UTF-8"}, En},
        {"an empty override does not count", {"", nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, Ru},
    };
    for (const Case& c : cases) EXPECT_EQ(GAME::PickLanguage(c.from), c.expected) << c.what;
}

TEST(Language, EachLanguageHasItsOwnStringsFileAndRussianKeepsTheOldName) {
    EXPECT_STREQ(GAME::StringsFileName(Ru), "strings.xml");
    EXPECT_STREQ(GAME::StringsFileName(En), "strings_en.xml");
}

TEST(Language, TheChoiceIsRememberedAndADamagedFileForgotten) {
    configtest::ScratchGameDir dir;
    EXPECT_EQ(GAME::RememberedLanguageCode(), "");
    ASSERT_TRUE(GAME::RememberLanguage(En));
    EXPECT_EQ(GAME::RememberedLanguageCode(), "en");
    ASSERT_TRUE(GAME::RememberLanguage(Ru));
    EXPECT_EQ(GAME::RememberedLanguageCode(), "ru");
    for (const char* damaged : {"", "<language var=\"de\"/>", "<language", "<other var=\"en\"/>"}) {
        testsupport::WriteFile(dir / "language.xml", damaged);
        EXPECT_EQ(GAME::RememberedLanguageCode(), "") << damaged;
    }
}

// Every text of the table is there in both languages, the English one is
// English (no Cyrillic letter left in it), and a format asks for the same
// arguments in both, so a translation cannot make the game print garbage.
TEST(Language, EveryTextHasBothVersionsWithTheSameFormat) {
    const std::vector<TextDefault> texts = TextDefaults();
    ASSERT_GT(texts.size(), 100u);
    for (const TextDefault& t : texts) {
        ASSERT_TRUE(t.russian && t.english) << t.element;
        EXPECT_NE(*t.english, '\0') << t.element;
        // Folder names on disk are the same in every language.
        std::string english = t.english;
        for (const char* folder : {"Мои картинки", "Удалённые"})
            for (size_t at = english.find(folder); at != std::string::npos; at = english.find(folder))
                english.erase(at, std::strlen(folder));
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(english.c_str()); *p; ++p)
            EXPECT_FALSE(*p == 0xD0 || *p == 0xD1) << t.element << ": " << t.english;
        EXPECT_EQ(GAME::FormatArguments(t.russian), GAME::FormatArguments(t.english)) << t.element;
    }
}

// The game writes the strings file of its language at the first start and
// reads its texts from it; the other language's file is not touched.
TEST(Language, LoadingWritesAndReadsTheFileOfTheLanguageInUse) {
    configtest::ScratchGameDir dir;
    const Language before = GAME::gLanguage;
    GAME::gLanguage = En;
    LoadConfig(GAME::TheConfig());
    EXPECT_TRUE(std::filesystem::exists(dir / "strings_en.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "strings.xml"));
    EXPECT_STREQ(GAME::TheConfig().chTEXT_DWNPANELKA_PLAY, "Play");
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES.front(), "Puzzles 1");

    // A player's edit of the English file is what the game shows.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / "strings_en.xml").c_str()));
    doc.child("strings").child("down_panelka_play").attribute("var") = "Go!";
    ASSERT_TRUE(doc.save_file((dir / "strings_en.xml").c_str()));
    LoadConfig(GAME::TheConfig());
    EXPECT_STREQ(GAME::TheConfig().chTEXT_DWNPANELKA_PLAY, "Go!");

    GAME::gLanguage = Ru;
    LoadConfig(GAME::TheConfig());
    EXPECT_TRUE(std::filesystem::exists(dir / "strings.xml"));
    EXPECT_STREQ(GAME::TheConfig().chTEXT_DWNPANELKA_PLAY, "Играть");
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES.front(), "Пазлы 1");
    GAME::gLanguage = before;
    LoadConfig(GAME::TheConfig());
}
