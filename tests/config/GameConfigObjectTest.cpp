// The configuration is an object: what is read goes into the instance it is
// read into and nowhere else, its texts are its own copies, and the
// accessor for code without a context finds the instance the game made.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <string>

#include "config/Config.h"
#include "ConfigTestSupport.h"

namespace {

// Sets the var attribute of an element below the root of a settings file.
void SetVar(const std::string& file, const char* path, const char* value) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str())) << file;
    pugi::xml_node e = doc.document_element().first_element_by_path(path);
    ASSERT_TRUE(e) << file << " " << path;
    e.attribute("var").set_value(value);
    ASSERT_TRUE(doc.save_file(file.c_str())) << file;
}

} // namespace

// One value of each file and each kind (text, int, float, a text of the
// strings table) is changed on disk between two loads into two instances:
// the first keeps the defaults, the second has the changes.
TEST(GameConfigObject, EachInstanceHoldsWhatWasReadIntoIt) {
    configtest::ScratchGameDir dir;
    GAME::GameConfig first;
    LoadConfig(first);
    const GAME::GameConfig& shared = GAME::TheConfig();
    const char* sharedFont = shared.chFONT_BIG;

    struct Change {
        const char* file;
        const char* path;
        const char* value;
    } changes[] = {
        {"resource.xml", "fonts/big_font", "Other.fnt"},
        {"config.xml", "max_save", "7"},
        {"config.xml", "book/opt_size_ULX", "0.25"},
        {"strings.xml", "exit_game", "Leave?"},
    };
    for (const Change& c : changes) SetVar(dir / c.file, c.path, c.value);
    GAME::GameConfig second;
    LoadConfig(second);

    EXPECT_STREQ(first.chFONT_BIG, "Font_big.fnt");
    EXPECT_STREQ(second.chFONT_BIG, "Other.fnt");
    EXPECT_EQ(first.C_MAX_SAVES, 150);
    EXPECT_EQ(second.C_MAX_SAVES, 7);
    EXPECT_FLOAT_EQ(first.BOOKOPTSIZEULX, 0.1f);
    EXPECT_FLOAT_EQ(second.BOOKOPTSIZEULX, 0.25f);
    EXPECT_STREQ(first.chTEXT_EXIT_GAME, DefaultText(&GAME::GameConfig::chTEXT_EXIT_GAME));
    EXPECT_STREQ(second.chTEXT_EXIT_GAME, "Leave?");
    EXPECT_EQ(shared.chFONT_BIG, sharedFont) << "loading into an instance touched the shared one";
}

// A text member is a copy: the caller's buffer may change or go, and setting
// it again replaces the copy (the sanitizers see a use after free or a leak).
TEST(GameConfigObject, TextsAreCopiesTheObjectOwns) {
    GAME::GameConfig config;
    char name[] = "first.fnt";
    config.SetText(config.chFONT_BIG, name);
    std::memcpy(name, "xxxxx", 5);
    EXPECT_STREQ(config.chFONT_BIG, "first.fnt");
    config.SetText(config.chFONT_BIG, "second.fnt");
    config.SetText(config.chFONT_COMIX, config.chFONT_BIG);
    config.SetText(config.chFONT_BIG, "third.fnt");
    EXPECT_STREQ(config.chFONT_BIG, "third.fnt");
    EXPECT_STREQ(config.chFONT_COMIX, "second.fnt");
}

// Code without a context reads the instance the game registered; with none
// registered (tests, tools) it gets one that stays the same.
TEST(GameConfigObject, TheConfigIsTheOneTheGameRegistered) {
    GAME::GameConfig& fallback = GAME::TheConfig();
    EXPECT_EQ(&GAME::TheConfig(), &fallback);
    GAME::GameConfig game;
    GAME::UseConfig(&game);
    EXPECT_EQ(&GAME::TheConfig(), &game);
    GAME::UseConfig(nullptr);
    EXPECT_EQ(&GAME::TheConfig(), &fallback);
}
