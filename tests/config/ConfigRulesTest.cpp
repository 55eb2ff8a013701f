// How the configuration files are read when they differ from the defaults:
// positional groups, missing values, colours, lists, damaged files.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <functional>
#include <string>

#include "config/Config.h"
#include "ConfigTestSupport.h"

namespace {

// Writes the defaults, lets the test change one file, and reads everything again.
void EditAndLoad(const configtest::ScratchGameDir& dir, const char* file,
                 const std::function<void(pugi::xml_node root)>& edit) {
    // In a fresh scratch folder this first load writes the default files, so load_file below has
    // something to open. A failed ASSERT inside this helper returns from the helper only, and the
    // calling test then checks whatever the first load left in the config.
    LoadConfig(GAME::TheConfig());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / file).c_str()));
    // The edit receives the root element and changes the parsed tree in memory; nothing reaches
    // disk until save_file.
    edit(doc.document_element());
    ASSERT_TRUE(doc.save_file((dir / file).c_str()));
    // The second load reads the edited file and the two untouched default files into the same
    // shared config that the tests then inspect.
    LoadConfig(GAME::TheConfig());
}

} // namespace

// Renaming the second element of main_screen does not lose its value: the member tied to that slot
// still gets menu_panel.png. Elements inside a group are therefore matched by position, not by
// element name.
TEST(ConfigRules, GroupsOfResourceXmlGoByPositionNotByName) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "resource.xml", [](pugi::xml_node r) { r.child("main_screen").child("menu_panel").set_name("other"); });
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_DWN_PANELKA, "menu_panel.png");
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_LENOLIUM, "lenolium.jpg");
}

TEST(ConfigRules, AMissingElementShiftsTheRestOfItsGroup) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "resource.xml", [](pugi::xml_node r) {
        pugi::xml_node g = r.child("main_screen");
        g.remove_child("menu_panel");
    });
    // main_screen holds 18 elements in the order listed in ConfigWiringTest. With menu_panel (slot
    // 1) removed, slot 0 still reads up_panel and slot 1 now reads button_top's top_button.png.
    // Slot 13 (shadow) reads save_delete's value, slot 16 (prev_page) reads linoleum's, and slot
    // 17 has no element left, so it reads empty.
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_UP_PANELKA, "up_panel.png");
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_DWN_PANELKA, "top_button.png");
    EXPECT_STREQ(GAME::TheConfig().chQShadow, "button_trash.png");
    EXPECT_STREQ(GAME::TheConfig().chGUI_BUTTON_SAVE_LEFT, "lenolium.jpg");
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_LENOLIUM, "");
    // Other groups are untouched.
    EXPECT_STREQ(GAME::TheConfig().chBOOK_1_1, "1-1.png");
}

TEST(ConfigRules, FontSpacingAndPackPasswordMoveWithTheirElement) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "resource.xml", [](pugi::xml_node r) {
        r.child("fonts").remove_child("big_font");
        pugi::xml_node packs = r.child("packs");
        packs.child("menu_pack").attribute("password") = "s3cret";
        packs.child("gui_pack").remove_attribute("password");
    });
    // fonts lists big_font, font, font_loading and font_expense. Removing big_font moves font's
    // name and its space attribute (-6) together into the big-font slot. The last slot has no
    // element, so it gets an empty name and spacing 0.
    EXPECT_STREQ(GAME::TheConfig().chFONT_BIG, "PuzzleComix.fnt");
    EXPECT_EQ(GAME::TheConfig().FONT_SPACE_BIG, -6);
    EXPECT_STREQ(GAME::TheConfig().chFONT_EXPENSE, "");
    EXPECT_EQ(GAME::TheConfig().FONT_SPACE_EXPENSE, 0);
    // A password attribute on a pack element replaces the built-in password for that pack.
    EXPECT_STREQ(GAME::TheConfig().C_PAS_MENY, "s3cret");
    // A file from before passwords were settings keeps the packs readable.
    EXPECT_STREQ(GAME::TheConfig().C_PAS_GUI, "qelm4");
}

TEST(ConfigRules, RootValuesOfResourceXmlGoByName) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "resource.xml", [](pugi::xml_node r) {
        // Move the cursor element to the end: still found.
        pugi::xml_node c = r.child("cursor");
        r.append_move(c).attribute("var") = "Arrow.png";
        // A removed root entry leaves its member as an empty string, not null.
        r.remove_child("rotation_text");
        // The first child of the default resource.xml is progress_file, as the check on
        // C_NAME_PROGRESS_FILE shows; it is reached by position here only so it can be edited.
        r.first_child().attribute("var") = "Done.xml";
    });
    EXPECT_STREQ(GAME::TheConfig().chCURNAME, "Arrow.png");
    EXPECT_STREQ(GAME::TheConfig().chROTATION_TEXT, "");
    EXPECT_STREQ(GAME::TheConfig().C_NAME_PROGRESS_FILE, "Done.xml");
}

TEST(ConfigRules, MissingValuesOfConfigXmlAreZeroNotTheDefault) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "config.xml", [](pugi::xml_node r) {
        r.remove_child("max_save");
        r.child("book").remove_child("opt_size_DRX");
        r.remove_child("trofy");
        r.remove_child("product");
        r.child("company").attribute("var") = "";
    });
    // In config.xml a removed entry reads as zero rather than the value the default file held.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 0);
    EXPECT_FLOAT_EQ(GAME::TheConfig().BOOKOPTSIZEDRX, 0.0f);
    // DRY keeps its value even though DRX before it is gone, so entries of the book group go by
    // name, unlike the positional groups of resource.xml.
    EXPECT_FLOAT_EQ(GAME::TheConfig().BOOKOPTSIZEDRY, 0.85f);
    // Removing the whole trofy group zeroes every threshold in it, from the first to the last.
    EXPECT_EQ(GAME::TheConfig().COLLECTOR_1, 0);
    EXPECT_EQ(GAME::TheConfig().SAGE_6, 0);
    // Names of the per-user folder never go empty.
    EXPECT_STREQ(GAME::TheConfig().chTEXT_PRODUCT_NAME, "Kusochki");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_COMPANY_NAME, "Kusochki");
}

TEST(ConfigRules, ColoursAreSignedDecimalAndTheSplashColourHexadecimal) {
    struct Case {
        const char* splash;     // null: no color_splash element
        const char* background; // text of color_background_0
        uint32_t wantSplash;
        int32_t wantBackground;
    } cases[] = {
        {nullptr, "-1", 0xFF000000u, -1},
        {"FF203040", "4294967295", 0xFF203040u, INT_MAX},
        {"0xff102030", "-13744777", 0xFF102030u, static_cast<int32_t>(0xFF2E4577u)},
        {"", "12abc", 0u, 12},
    };
    // Each case gets its own scratch folder, so the defaults are written fresh and no edit carries
    // over from the previous case.
    for (const Case& c : cases) {
        configtest::ScratchGameDir dir;
        EditAndLoad(dir, "config.xml", [&](pugi::xml_node r) {
            // The splash entry is added only when the case gives one; a null case leaves
            // config.xml as the defaults wrote it.
            if (c.splash) r.append_child("color_splash").append_attribute("var") = c.splash;
            r.child("color_background_0").attribute("var") = c.background;
        });
        // Splash is compared as unsigned so the hex literals fit. No element gives 0xFF000000 and
        // an empty value gives 0. FF203040 and 0xff102030 are both read as hexadecimal, with or
        // without the prefix and in either letter case.
        EXPECT_EQ(static_cast<uint32_t>(GAME::TheConfig().C_COLOR_SPLASH), c.wantSplash)
            << (c.splash ? c.splash : "(none)");
        // Backgrounds are signed decimal. 4294967295 is too large for int32 and comes back as
        // INT_MAX. -13744777 is the int32 whose bits are 0xFF2E4577. 12abc stops at the first
        // non-digit, giving 12.
        EXPECT_EQ(GAME::TheConfig().C_COLOR_BACKGROUND_0, c.wantBackground) << c.background;
    }
}

TEST(ConfigRules, CategoryNamesComeFromEveryChildInOrder) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "strings.xml", [](pugi::xml_node r) {
        pugi::xml_node b = r.child("book_category");
        while (b.first_child()) b.remove_child(b.first_child());
        b.append_child("zoo").append_attribute("var") = "Звери";
        b.append_child("a").append_attribute("var") = "Море";
        b.append_child("book_category_9").append_attribute("var") = "Горы";
    });
    // The names come from every child of book_category in document order. The element names zoo, a
    // and book_category_9 play no part in the result.
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES, (std::vector<std::string>{"Звери", "Море", "Горы"}));
}

TEST(ConfigRules, OptionalTextsOfStringsXml) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "strings.xml", [](pugi::xml_node r) {
        r.append_child("error_resolution").append_attribute("var") = "Нужен экран 1024x768";
        pugi::xml_node t = r.append_child("copyright_title");
        t.append_attribute("var") = "(c) Kusochki";
        t.append_attribute("x") = -40;
        t.append_attribute("y") = -20;
        r.remove_child("game_fast_collector");
        r.remove_child("exit_game");
    });
    EXPECT_STREQ(GAME::TheConfig().chTEXT_ERROR_MESSAGE_RESOLUTION, "Нужен экран 1024x768");
    ASSERT_NE(GAME::TheConfig().chTEXT_COPYRIGHT2, nullptr);
    EXPECT_STREQ(GAME::TheConfig().chTEXT_COPYRIGHT2, "(c) Kusochki");
    EXPECT_EQ(GAME::TheConfig().COPYRIGHT_TITLE_POS_X, -40);
    EXPECT_EQ(GAME::TheConfig().COPYRIGHT_TITLE_POS_Y, -20);
    EXPECT_EQ(GAME::TheConfig().chTEXT_COPYRIGHT1, nullptr);
    // A file from before the fast-collecting label had a default still shows one.
    EXPECT_STREQ(GAME::TheConfig().chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "Быстрая сборка");
    // exit_game has no fallback text, so removing it gives an empty string, not null.
    EXPECT_STREQ(GAME::TheConfig().chTEXT_EXIT_GAME, "");
}

TEST(ConfigRules, DamagedFilesNeverCrashAndKeepWhatWasReadable) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    // Reads the default resource.xml that the load above just wrote.
    std::string resource = testsupport::ReadFile(dir / "resource.xml");
    // Cut resource.xml just after the cursor element.
    size_t cut = resource.find("<gallery_button");
    ASSERT_NE(cut, std::string::npos);
    // Only the text before gallery_button is kept, leaving an unclosed document.
    testsupport::WriteFile(dir / "resource.xml", resource.substr(0, cut));
    testsupport::WriteFile(dir / "config.xml", "\x01\x02 not xml at all <<<");
    testsupport::WriteFile(dir / "strings.xml", "");
    LoadConfig(GAME::TheConfig());
    // Entries parsed before the cut keep their values from the truncated file. gallery_button,
    // which lay past the cut, and the game_01 sound entry come back empty. The music pack password
    // still holds its value.
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_LENOLIUM, "lenolium.jpg");
    EXPECT_STREQ(GAME::TheConfig().chCURNAME, "Cursor.png");
    EXPECT_STREQ(GAME::TheConfig().chGALLERY_BUTTON, "");
    EXPECT_STREQ(GAME::TheConfig().chSND_BACK_1, "");
    EXPECT_STREQ(GAME::TheConfig().C_PAS_MUSIC, "bells.mid");
    // config.xml and strings.xml that are no such files give way to the
    // game's defaults: texts visible, the book laid out.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 150);
    EXPECT_STREQ(GAME::TheConfig().chTEXT_PRODUCT_NAME, "Kusochki");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_MAIN_HEADER, "Добро пожаловать, %s!");
    // The built-in strings supply five category names.
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES.size(), 5u);
    // A damaged file is the player's: it is not overwritten.
    EXPECT_EQ(testsupport::ReadFile(dir / "strings.xml"), "");
}

TEST(ConfigRules, EditionPasswordIsReadBeforeTheRestOfTheConfiguration) {
    configtest::ScratchGameDir dir;
    // No load has run in this fresh folder, so the built-in edition password is returned.
    EXPECT_STREQ(LoadEditionPassword(GAME::TheConfig()), "qelm4");
    testsupport::WriteFile(dir / "resource.xml", "<resource><edition_pack password=\"other\"/></resource>");
    // Reads edition_pack's password from a minimal resource.xml. The value is both returned and
    // stored in the config.
    EXPECT_STREQ(LoadEditionPassword(GAME::TheConfig()), "other");
    EXPECT_STREQ(GAME::TheConfig().C_PAS_EDITION, "other");
    testsupport::WriteFile(dir / "resource.xml", "<resource><edition_pack/></resource>");
    // An edition_pack with no password falls back to the built-in value, not to the one read just
    // before.
    EXPECT_STREQ(LoadEditionPassword(GAME::TheConfig()), "qelm4");
}
