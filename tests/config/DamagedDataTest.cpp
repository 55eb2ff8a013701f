// Damaged and hostile configuration: folders where files belong, numbers at
// the ends of their range, names that would leave the documents folder, and
// a menu pack the game cannot show its menu from.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "config/Config.h"
#include "ConfigTestSupport.h"
#include "PackWriter.h"

namespace {

// Fatal assertions here end only this helper, not the calling test. The first LoadConfig runs
// before the file is opened, so the edit is made to the file as the game folder holds it after a
// load. The second LoadConfig reads the edited file back into TheConfig.
void EditAndLoad(const configtest::ScratchGameDir& dir, const char* file,
                 const std::function<void(pugi::xml_node root)>& edit) {
    LoadConfig(GAME::TheConfig());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / file).c_str()));
    edit(doc.document_element());
    ASSERT_TRUE(doc.save_file((dir / file).c_str()));
    LoadConfig(GAME::TheConfig());
}

// With pugixml, a missing child or attribute gives an empty handle whose set_value does nothing,
// so a misspelt element name leaves the file unchanged instead of failing.
void SetVar(pugi::xml_node parent, const char* element, const char* value) {
    parent.child(element).attribute("var").set_value(value);
}

} // namespace

TEST(DamagedConfig, FoldersWhereTheFilesBelongAreNotRead) {
    configtest::ScratchGameDir dir;
    // Each mkdir must succeed, so a folder now stands under each name where the loader expects a
    // file.
    for (const char* name : {"resource.xml", "config.xml", "strings.xml"})
        ASSERT_EQ(mkdir((dir / name).c_str(), 0755), 0);
    testing::internal::CaptureStdout();
    LoadConfig(GAME::TheConfig());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Not read resource.xml: not a regular file"), std::string::npos) << out;
    // The product name keeps its default and the current name stays empty, which shows nothing was
    // taken from the folders.
    EXPECT_STREQ(GAME::TheConfig().chTEXT_PRODUCT_NAME, "Kusochki");
    EXPECT_STREQ(GAME::TheConfig().chCURNAME, "");
    struct stat st;
    // config.xml is neither removed nor replaced, and no config.xml.tmp is left beside it, so the
    // load leaves no written copy behind.
    EXPECT_EQ(stat((dir / "config.xml").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << "left as it is";
    EXPECT_NE(stat((dir / "config.xml.tmp").c_str(), &st), 0) << "no stray temporary file";
}

TEST(DamagedConfig, NumbersAreClampedWhereTheyAreRead) {
    configtest::ScratchGameDir dir;
    EditAndLoad(dir, "strings.xml", [](pugi::xml_node r) {
        pugi::xml_node title = r.append_child("copyright_title");
        title.append_attribute("var") = "(c)";
        title.append_attribute("x") = "2147483647";
        title.append_attribute("y") = "-2147483648";
        pugi::xml_node line = r.append_child("copyright1");
        line.append_attribute("var") = "(c)";
        line.append_attribute("x") = "99999999999999";
        line.append_attribute("y") = "-5";
    });
    // The loading screen adds these to twice the screen's middle.
    EXPECT_EQ(GAME::TheConfig().COPYRIGHT_TITLE_POS_X, 16384);
    // Traced: 2147483647 becomes 16384, -2147483648 becomes -16384, 99999999999999 also becomes
    // 16384, and -5 is inside the range and is kept, so the bound is 16384 on each side.
    EXPECT_EQ(GAME::TheConfig().COPYRIGHT_TITLE_POS_Y, -16384);
    EXPECT_EQ(GAME::TheConfig().COPYRIGHT_POS_X, 16384);
    EXPECT_EQ(GAME::TheConfig().COPYRIGHT_POS_Y, -5);
    // With the position at its limit the sum is 16384 + 16384 = 32768, far below INT_MAX, so the
    // addition on the loading screen cannot overflow.
    EXPECT_LT(static_cast<int64_t>(GAME::TheConfig().COPYRIGHT_TITLE_POS_X) + 2 * 8192, INT_MAX);

    EditAndLoad(dir, "config.xml", [](pugi::xml_node r) {
        // Each setting gets a value its range cannot hold: the largest and smallest ints, a
        // negative count, and the non-numbers nan and inf.
        SetVar(r, "white_splain_extra", "2147483647");
        SetVar(r, "max_save", "-7");
        SetVar(r, "time_for_reset_video_mode", "nan");
        SetVar(r, "color_background_3", "-2147483648");
        SetVar(r.child("book"), "offset_from_page", "-2147483648");
        SetVar(r.child("book"), "size_of_frames_in_percent", "inf");
        SetVar(r.child("trofy"), "collector_5", "2147483647");
    });
    EXPECT_EQ(GAME::TheConfig().C_WHITE_SPLAIN_EXTRA, 16384);
    // A negative save count is raised to 0, and nan for the reset time is read as 0.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 0);
    EXPECT_EQ(GAME::TheConfig().C_TIME_FOR_RESET_VIDEO_MODE, 0.0f);
    // Unlike the positions, a colour is not bounded to 16384.
    EXPECT_EQ(GAME::TheConfig().C_COLOR_BACKGROUND_3, INT32_MIN) << "colours take every word";
    // offset_from_page under book uses the same bound of 16384 either way as the positions.
    EXPECT_EQ(GAME::TheConfig().offsetfrompage, -16384);
    // inf is not kept; only finiteness is checked, not which value replaces it.
    EXPECT_TRUE(std::isfinite(GAME::TheConfig().SIZEOFFRAMESINBOOKPSNT));
    // The collector count has its own, larger ceiling of 1000000000.
    EXPECT_EQ(GAME::TheConfig().COLLECTOR_5, 1000000000);

    EditAndLoad(dir, "resource.xml", [](pugi::xml_node r) {
        // Font spacing comes from resource.xml, not config.xml, and is bounded at -16384 like the
        // positions.
        r.child("fonts").child("big_font").attribute("space").set_value("-2147483648");
    });
    EXPECT_EQ(GAME::TheConfig().FONT_SPACE_BIG, -16384);
}

TEST(DamagedConfig, ProductAndCompanyMustBePlainFolderNames) {
    configtest::ScratchGameDir dir;
    // A 101-character name is refused as too long.
    const std::string tooLong(101, 'n');
    // Each value climbs out with .., holds a slash, backslash or control character, names the
    // current folder, or is too long; product and company are both set to it.
    for (const std::string bad : {"..", "../../../x", "a/b", "a\\b", "line\nbreak", "bell\x07", ".", tooLong.c_str()}) {
        EditAndLoad(dir, "config.xml", [&](pugi::xml_node r) {
            SetVar(r, "product", bad.c_str());
            SetVar(r, "company", bad.c_str());
        });
        // A refused name falls back to the default in both fields. Every case writes both fields,
        // so no restore is needed between iterations.
        EXPECT_STREQ(GAME::TheConfig().chTEXT_PRODUCT_NAME, "Kusochki") << bad;
        EXPECT_STREQ(GAME::TheConfig().chTEXT_COMPANY_NAME, "Kusochki") << bad;
    }
    EditAndLoad(dir, "config.xml", [&](pugi::xml_node r) {
        // Non-Latin letters, a space and a dot inside a name are accepted, so only whole dot names
        // such as . and .. are refused, not dots as such.
        SetVar(r, "product", "Пазлы 2");
        SetVar(r, "company", "Studio.Name");
    });
    EXPECT_STREQ(GAME::TheConfig().chTEXT_PRODUCT_NAME, "Пазлы 2");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_COMPANY_NAME, "Studio.Name");
}

namespace {

// A menu pack with every picture the menu needs, under the given password.
std::string WriteMenuPack(const configtest::ScratchGameDir& dir, const char* password) {
    std::vector<tools::PackEntry> entries;
    // Each picture name the configuration lists gets an entry with text contents, so the pack is
    // complete by name.
    for (const std::string& name : MenuPictureNames(GAME::TheConfig())) entries.push_back({name, "picture " + name});
    // DATA may already exist from an earlier call, so the result of mkdir is not checked.
    mkdir((dir / "DATA").c_str(), 0755);
    // Returns the error text from WritePack; callers treat an empty string as success.
    return tools::WritePack(dir / "DATA/menu", password, entries);
}

} // namespace

TEST(DamagedConfig, TheMenuCheckNamesTheDamagedFileAndTheRepair) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    // A change to the list of menu pictures fails here, before any damage case runs.
    ASSERT_EQ(MenuPictureNames(GAME::TheConfig()).size(), 19u);
    ASSERT_EQ(WriteMenuPack(dir, "qelm4"), "");
    // An intact pack under the expected password gives an empty message, which means nothing is
    // wrong.
    EXPECT_EQ(CheckMenuResources(GAME::TheConfig()), "");

    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> said;
    } cases[] = {
        {"missing pack", [&] { std::remove((dir / "DATA/menu").c_str()); }, {"DATA/menu", "missing or damaged"}},
        {"garbage pack", [&] { testsupport::WriteFile(dir / "DATA/menu", "not a zip"); }, {"DATA/menu"}},
        {"folder for a pack", [&] {
             // The pack file is replaced by a folder of the same name.
             std::remove((dir / "DATA/menu").c_str());
             mkdir((dir / "DATA/menu").c_str(), 0755);
         }, {"DATA/menu"}},
        {"other password", [&] { ASSERT_EQ(WriteMenuPack(dir, "other"), ""); }, {"DATA/menu", "password"}},
        {"entry missing", [&] {
             // A valid pack under the right password that holds only up_panel.png, so the check
             // must name an absent picture, menu_panel.png among them.
             ASSERT_EQ(tools::WritePack(dir / "DATA/menu", "qelm4", {{"up_panel.png", "x"}}), "");
         }, {"menu_panel.png", "DATA/menu"}},
        {"empty resource.xml", [&] {
             // The emptied resource.xml is loaded again, so the check runs against the
             // configuration that damage produced.
             testsupport::WriteFile(dir / "resource.xml", "");
             LoadConfig(GAME::TheConfig());
         }, {"resource.xml is damaged"}},
    };
    for (Case& c : cases) {
        // Each case starts from a fresh load, so damage from an earlier case does not carry over
        // through TheConfig.
        LoadConfig(GAME::TheConfig());
        // Removes the folder left by the folder case; on a file or on nothing rmdir fails and
        // changes nothing. The pack is then written again under the right password.
        rmdir((dir / "DATA/menu").c_str());
        ASSERT_EQ(WriteMenuPack(dir, "qelm4"), "");
        c.damage();
        // Whatever the check prints is captured and discarded; only the returned message is
        // examined.
        testing::internal::CaptureStdout();
        const std::string message = CheckMenuResources(GAME::TheConfig());
        testing::internal::GetCapturedStdout();
        // Every message must name what is damaged, offer both repairs (reinstalling, deleting
        // resource.xml), and never contain the pack password.
        for (const std::string& part : c.said) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("Reinstall the game"), std::string::npos) << c.what;
        EXPECT_NE(message.find("delete resource.xml"), std::string::npos) << c.what;
        EXPECT_EQ(message.find("qelm4"), std::string::npos) << c.what;
        // resource.xml is removed so that edits to it in one case do not reach the next case's
        // load.
        std::remove((dir / "resource.xml").c_str());
    }
}

TEST(DamagedConfig, AGameFileThatIsNoSuchFileGivesWayToTheDefaults) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
    } cases[] = {
        {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }},
        {"empty", [](const std::string& p) { testsupport::WriteFile(p, ""); }},
        {"random bytes", [](const std::string& p) { testsupport::WriteFile(p, std::string("\x89\x01\xfe<<\0x", 7)); }},
        {"another root", [](const std::string& p) { testsupport::WriteFile(p, "<resource><a var=\"1\"/></resource>"); }},
    };
    // Each of the two files is damaged in each of four ways, each time in its own scratch folder.
    // The random-bytes case passes length 7 so that the null character and the x after it are
    // written too.
    for (const char* file : {"config.xml", "strings.xml"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + c.what);
            configtest::ScratchGameDir dir;
            c.damage(dir / file);
            // A folder cannot be read as a file, so its before-content is left empty; the
            // empty-file case also gives an empty string, and both skip the final comparison.
            const std::string before = c.what == std::string("a folder") ? "" : testsupport::ReadFile(dir / file);
            testing::internal::CaptureStdout();
            LoadConfig(GAME::TheConfig());
            const std::string out = testing::internal::GetCapturedStdout();
            // The load names the damaged file and advises reinstalling, and the fixed values below
            // show that built-in defaults took its place.
            EXPECT_NE(out.find(std::string(file) + " in the game folder is damaged"), std::string::npos) << out;
            EXPECT_NE(out.find("Reinstall the game"), std::string::npos) << out;
            // What the screens draw with.
            EXPECT_EQ(GAME::TheConfig().C_FONT_MAIN_COLOR, -13744777);
            EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 150);
            EXPECT_FLOAT_EQ(GAME::TheConfig().SIZEOFFRAMESINBOOKPSNT, 0.6f);
            EXPECT_FLOAT_EQ(GAME::TheConfig().BOOKOPTSIZEDRX, 0.9f);
            EXPECT_STREQ(GAME::TheConfig().chTEXT_MAIN_HEADER, "Добро пожаловать, %s!");
            EXPECT_STREQ(GAME::TheConfig().chTEXT_DWNPANELKA_PLAY, "Играть");
            EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES.size(), 5u);
            // The game folder's file is left as it is.
            if (!before.empty()) {
                EXPECT_EQ(testsupport::ReadFile(dir / file), before);
            }
        }
    }
}

namespace {

// The packs and the list every screen needs, as a build ships them.
void WriteGameFiles(const configtest::ScratchGameDir& dir) {
    // DATA may already exist from an earlier call, so the result of mkdir is not checked.
    mkdir((dir / "DATA").c_str(), 0755);
    // Each pack holds one picture under the expected password, and pzls.xml lists one category
    // with one entry; this minimal set must pass CheckGameFiles.
    for (const char* pack : {"DATA/fonts", "DATA/gui", "DATA/book"})
        ASSERT_EQ(tools::WritePack(dir / pack, "qelm4", {{"a.png", "picture"}}), "");
    testsupport::WriteFile(dir / "pzls.xml", "<pzls><c1><p adrFm=\"a.jpg\" adrSm=\"a.jpg\"/></c1></pzls>");
}

} // namespace

TEST(DamagedConfig, TheStartCheckNamesAMissingPackOrListAndTheRepair) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    WriteGameFiles(dir);
    // A complete set gives an empty message.
    EXPECT_EQ(CheckGameFiles(GAME::TheConfig()), "");
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string said;
    } cases[] = {
        {"fonts missing", [&] { std::remove((dir / "DATA/fonts").c_str()); }, "DATA/fonts"},
        {"dialogs missing", [&] { std::remove((dir / "DATA/gui").c_str()); }, "DATA/gui"},
        {"book missing", [&] { std::remove((dir / "DATA/book").c_str()); }, "DATA/book"},
        {"book not a pack", [&] { testsupport::WriteFile(dir / "DATA/book", "garbage"); }, "DATA/book"},
        {"list a folder", [&] {
             // The list file is replaced by a folder of the same name.
             std::remove((dir / "pzls.xml").c_str());
             mkdir((dir / "pzls.xml").c_str(), 0755);
         }, "pzls.xml"},
        {"list empty", [&] { testsupport::WriteFile(dir / "pzls.xml", ""); }, "pzls.xml"},
        {"list random", [&] { testsupport::WriteFile(dir / "pzls.xml", "\x01\x02<<garbage"); }, "pzls.xml"},
        {"list missing", [&] { std::remove((dir / "pzls.xml").c_str()); }, "pzls.xml"},
    };
    for (Case& c : cases) {
        // Removes the folder left by the list-a-folder case; on a regular file rmdir fails and
        // changes nothing. WriteGameFiles then restores every pack and the list before the next
        // damage.
        rmdir((dir / "pzls.xml").c_str());
        WriteGameFiles(dir);
        c.damage();
        testing::internal::CaptureStdout();
        const std::string message = CheckGameFiles(GAME::TheConfig());
        testing::internal::GetCapturedStdout();
        // The message names the damaged pack or list, advises reinstalling, and never shows the
        // password.
        EXPECT_NE(message.find(c.said), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("Reinstall the game"), std::string::npos) << c.what;
        EXPECT_EQ(message.find("qelm4"), std::string::npos) << c.what;
    }
}


TEST(DamagedConfig, TheLayerBehindDialogsNeverBlacksOutTheScreen) {
    configtest::ScratchGameDir dir;
    struct Case {
        const char* value;
        int32_t want;
    } cases[] = {
        {"-1", -1728053232},                      // opaque white
        {"-16777216", -1728053232},               // opaque black
        {"2147483647", 2147483647},               // half-transparent white stays
        {"-872415232", -872415232},               // 0xCC000000: as dark as allowed
        {"-855638016", -1728053232},              // 0xCD000000: darker
    };
    // Each case writes its value and reloads; no restore is needed because every case sets the
    // value anew.
    for (const Case& c : cases) {
        EditAndLoad(dir, "config.xml", [&](pugi::xml_node r) { SetVar(r, "black_transluvent", c.value); });
        // Traced: -1 and -16777216 have 0xFF in the top byte and are replaced by -1728053232,
        // while 0x7FFFFFFF keeps its value; 0xCC000000 is kept and 0xCD000000 replaced, so in
        // these cases the limit falls between 0xCC and 0xCD in the top byte.
        EXPECT_EQ(GAME::TheConfig().BLACK_TRANSLUVENT, c.want) << c.value;
    }
}

// A book whose numbers in config.xml do not describe a book on the screen is
// drawn with the defaults, all of them, not collapsed or thrown off it; a
// sound hand-made layout is drawn as it is.
TEST(DamagedConfig, ABookLayoutThatFitsNoScreenGivesWayToTheDefaults) {
    configtest::ScratchGameDir dir;
    struct Case {
        const char* element;
        const char* value;
        bool kept;
    } cases[] = {
        {"opt_size_ULX", "0.2", true},                 // a narrower book is still a book
        {"opt_size_DRX", "0.05", false},               // pages turned inside out
        {"opt_size_DRY", "0.16", false},               // no height
        {"opt_size_ULY", "-3", false},                 // above the screen
        {"opt_size_DRX", "900", false},                // far beyond it
        {"size_of_frames_in_percent", "0", false},     // frames of no size
        {"size_of_frames_in_percent", "999", false},
        {"count_pixel_for_frame", "16000", false},     // a mount wider than the screen
        {"offset_from_page", "-9000", false},
        {"count_pixel_for_frames_offset", "5000", false},
        {"frames_extra_boundbox", "0", false},         // frames nobody can click
        {"max_frame_rotation", "300", false},
    };
    // The shipped layout is taken once, and every rejected case is compared against it.
    LoadConfig(GAME::TheConfig());
    const BookLayout shipped = BookLayoutInUse(GAME::TheConfig());
    EXPECT_FLOAT_EQ(shipped.ulx, GAME::TheConfig().BOOKOPTSIZEULX) << "the shipped layout is used as it is";
    EXPECT_FLOAT_EQ(shipped.framesPercent, GAME::TheConfig().SIZEOFFRAMESINBOOKPSNT);
    for (const Case& c : cases) {
        std::string before;
        // The shipped value of the element is recorded before the bad one is written, so it can be
        // written back after the case.
        EditAndLoad(dir, "config.xml", [&](pugi::xml_node r) {
            before = r.child("book").child(c.element).attribute("var").value();
            SetVar(r.child("book"), c.element, c.value);
        });
        const BookLayout b = BookLayoutInUse(GAME::TheConfig());
        std::string what = std::string(c.element) + "=" + c.value;
        // An accepted layout follows the configured values; only ulx is compared.
        if (c.kept) {
            EXPECT_FLOAT_EQ(b.ulx, GAME::TheConfig().BOOKOPTSIZEULX) << what;
        } else {
            // One bad number makes the whole layout fall back, so all six fields must match the
            // shipped layout, not just the damaged one.
            EXPECT_FLOAT_EQ(b.ulx, shipped.ulx) << what;
            EXPECT_FLOAT_EQ(b.drx, shipped.drx) << what;
            EXPECT_FLOAT_EQ(b.dry, shipped.dry) << what;
            EXPECT_FLOAT_EQ(b.framesPercent, shipped.framesPercent) << what;
            EXPECT_EQ(b.pixelForFrame, shipped.pixelForFrame) << what;
            EXPECT_EQ(b.offsetFromPage, shipped.offsetFromPage) << what;
        }
        // Back to the shipped value for the next case.
        EditAndLoad(dir, "config.xml", [&](pugi::xml_node r) { SetVar(r.child("book"), c.element, before.c_str()); });
    }
}
