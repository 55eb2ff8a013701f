// The packs the data build writes: the pack tool's output as the game reads
// it, every built pack with its password, every image and sound in them, and
// every resource name the game asks for.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/Config.h"
#include "DataFixture.h"
#include "TestSupport.h"
#include "platform/iFile.h"

namespace fs = std::filesystem;
using datatest::GameDir;
using datatest::ReadPack;

namespace {

// Pointers to the configuration's fields rather than their values, so each name and password is
// read only when dereferenced, after LoadDefaults has filled them.
struct PackRow {
    const char* const* path;
    const char* const* password;
};

// Every pack of the game with the password the game uses for it.
std::vector<PackRow> Packs() {
    const GAME::GameConfig& c = GAME::TheConfig();
    // Twelve packs; the edition pack is left out here and is added only by the test that opens
    // every pack.
    return {{&c.C_NAME_PACK_LOADING, &c.C_PAS_LOADING}, {&c.C_NAME_PACK_MENU, &c.C_PAS_MENY},
            {&c.C_NAME_PACK_BOOK, &c.C_PAS_BOOK},       {&c.C_NAME_PACK_LEVEL, &c.C_PAS_LEVEL},
            {&c.C_NAME_PACK_POCKET, &c.C_PAS_POCKET},   {&c.C_NAME_PACK_GUI, &c.C_PAS_GUI},
            {&c.C_NAME_PACK_TROFEI, &c.C_PAS_TROFEI},   {&c.C_NAME_PACK_EFFECTS, &c.C_PAS_EFFECTS},
            {&c.C_NAME_PACK_FONTS, &c.C_PAS_FONTS},     {&c.C_NAME_PACK_MUSIC, &c.C_PAS_MUSIC},
            {&c.C_NAME_PACK_IMAGE_PREV, &c.C_PAS_IMAGE}, {&c.C_NAME_PACK_IMAGE_SMAL, &c.C_PAS_IMAGE_SMAL}};
}

// Resolves a configured relative path against the game folder the build prepared.
std::string Full(const char* relative) { return GameDir() + "/" + relative; }

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class DataPacks : public ::testing::Test {
protected:
    void SetUp() override { datatest::LoadDefaults(); }
};

} // namespace

// Builds the same folder twice with the pack tool; the two packs must match byte for byte, and the
// game's reader must find entries by their path relative to the folder.
TEST(PackTool, FolderPackReadsBackThroughTheGameAndIsReproducible) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "in/sub");
    // An 8-byte PNG signature followed by 3000 filler bytes, so a complete read is 3008 bytes
    // (checked below).
    testsupport::WriteFile(dir / "in/button.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\7'));
    testsupport::WriteFile(dir / "in/sub/text.xml", "<a var=\"Привет\"/>");
    std::string tool = std::string(KUSO_BINARY_DIR) + "/tools/kpack";
    for (const char* out : {"one", "two"}) {
        // The argument after the output path is the password the entries are written with: the
        // game's reader succeeds with it and fails with any other.
        std::string cmd = tool + " " + (dir / out) + " bells.mid --dir " + (dir / "in");
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    EXPECT_EQ(testsupport::ReadFile(dir / "one"), testsupport::ReadFile(dir / "two"));

    ZEM::iFile file;
    std::string pack = dir / "one";
    ASSERT_EQ(file.ZipOpen(pack.c_str()), 1);
    // Subfolder entries are named with a forward slash relative to the --dir folder.
    ASSERT_EQ(file.ZipFindFile("sub/text.xml"), 1);
    ASSERT_EQ(file.ZipReadFile("bells.mid"), 1);
    // The UTF-8 Cyrillic text must come back unchanged.
    EXPECT_EQ(std::string(file.GetReadBuffer(), file.GetReadSize()), "<a var=\"Привет\"/>");
    file.ZipClearData();
    ASSERT_EQ(file.ZipFindFile("button.png"), 1);
    // A wrong password returns -1, and the entry found before it can still be read with the right
    // one on the next call.
    EXPECT_EQ(file.ZipReadFile("qelm4"), -1);
    EXPECT_EQ(file.ZipReadFile("bells.mid"), 1);
    EXPECT_EQ(file.GetReadSize(), 3008u);
    file.ZipClearData();
    file.ZipCloze();
}

// Packs that are not on disk are skipped at the loop, except the mandatory ones checked first;
// each pack found must read with its own password and fail with another.
TEST_F(DataPacks, EveryBuiltPackOpensWithItsPasswordOnly) {
    // Packs of this developer's data must exist; the art packs are checked
    // as soon as they are built.
    for (const char* mine : {"DATA/fonts", "DATA/music", "DATA/pre", "DATA/low", "DATA/hi", "UWBD/aaawjqvc"})
        EXPECT_TRUE(fs::exists(Full(mine))) << mine;
    std::vector<PackRow> packs = Packs();
    // The edition pack joins the list only here, so the image and name tests do not go through it.
    packs.push_back({&GAME::TheConfig().C_NAME_PACK_EDITION, &GAME::TheConfig().C_PAS_EDITION});
    for (const PackRow& p : packs) {
        std::string path = Full(*p.path);
        if (!fs::exists(path)) continue;
        std::map<std::string, std::string> entries;
        std::string error;
        // Every entry, not just one, has to read with the configured password.
        EXPECT_TRUE(ReadPack(path, *p.password, entries, &error)) << error;
        EXPECT_FALSE(entries.empty()) << path;
        std::map<std::string, std::string> wrong;
        // Failing with a wrong password shows that the pack's entries need the password.
        EXPECT_FALSE(ReadPack(path, "not the password", wrong)) << path;
        // And the game's own reader agrees on the first entry.
        ZEM::iFile file;
        ASSERT_EQ(file.ZipOpen(path.c_str()), 1) << path;
        // std::map is ordered by name, so this is the alphabetically first entry, not necessarily
        // the first stored in the pack.
        ASSERT_EQ(file.ZipFindFile(entries.begin()->first.c_str()), 1);
        EXPECT_EQ(file.ZipReadFile(*p.password), 1) << path;
        EXPECT_EQ(std::string(file.GetReadBuffer(), file.GetReadSize()), entries.begin()->second);
        file.ZipClearData();
        file.ZipCloze();
    }
}

// Decodes every PNG and JPEG in every readable pack from memory, as the game would after
// unpacking.
TEST_F(DataPacks, EveryImageDecodes) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int images = 0;
    for (const PackRow& p : Packs()) {
        std::map<std::string, std::string> entries;
        // Missing or unreadable packs are skipped silently; the minimum count at the end keeps a
        // run that skips everything from passing.
        if (!fs::exists(Full(*p.path)) || !ReadPack(Full(*p.path), *p.password, entries)) continue;
        for (const auto& [name, data] : entries) {
            if (!EndsWith(name, ".png") && !EndsWith(name, ".jpg")) continue;
            // SDL_RWFromConstMem reads straight from the string's buffer, and the 1 makes
            // IMG_Load_RW close the stream whether or not decoding succeeds.
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
            EXPECT_NE(s, nullptr) << *p.path << " " << name << ": " << IMG_GetError();
            if (s) {
                EXPECT_GT(s->w, 0);
                EXPECT_GT(s->h, 0);
                SDL_FreeSurface(s);
            }
            // Counted even when decoding failed, so the count measures images found, not images
            // decoded.
            ++images;
        }
    }
    // 2 × 40 + 3 = 83 images at least.
    EXPECT_GE(images, 2 * 40 + 3);  // the book's pictures twice, three font pages
    IMG_Quit();
}

TEST_F(DataPacks, EverySoundDecodesAndTheMusicLoopsForAMinute) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Chunks are converted to the opened format: 22050 Hz, signed 16-bit, two channels. The length
    // sum below relies on exactly this format.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();
    std::map<std::string, std::string> entries;
    // Unlike the image test, this one needs the music pack and stops if it cannot be read.
    ASSERT_TRUE(ReadPack(Full(GAME::TheConfig().C_NAME_PACK_MUSIC), GAME::TheConfig().C_PAS_MUSIC, entries));
    for (const auto& [name, data] : entries) {
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
        ASSERT_NE(c, nullptr) << name << ": " << Mix_GetError();
        // alen is in bytes of the opened format, 4 bytes per stereo frame: one minute is 22050 × 2
        // × 2 × 60 = 5,292,000 bytes.
        double seconds = c->alen / (22050.0 * 2 * 2);
        // The two background tracks must last at least a minute; every other sound counts as an
        // effect and must last between 0.03 and 4 seconds.
        if (name == GAME::TheConfig().chSND_BACK_1 || name == GAME::TheConfig().chSND_BACK_2) {
            EXPECT_GE(seconds, 60.0) << name;
        } else {
            EXPECT_GT(seconds, 0.03) << name;
            EXPECT_LT(seconds, 4.0) << name << " is an effect, not a tune";
        }
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The loader asks the music pack for the configured names themselves; the
// pack holds exactly those, the 25 effects and both tracks.
TEST_F(DataPacks, MusicPackHoldsExactlyTheConfiguredSounds) {
    // 27 configured names. Both lists are sorted and compared whole, so the pack may hold no other
    // entry, no duplicate and none missing.
    const char* const sounds[] = {
        GAME::TheConfig().chSND_BUTTON_DISABLED, GAME::TheConfig().chSND_BUTTON_OVER, GAME::TheConfig().chSND_BUTTON_PLAY,  GAME::TheConfig().chSND_BUTTON,       GAME::TheConfig().chSND_CLOSE_POCKET,
        GAME::TheConfig().chSND_EL_ARRIVE,       GAME::TheConfig().chSND_CON_HI,      GAME::TheConfig().chSND_CON_MID,      GAME::TheConfig().chSND_CON_LOW,      GAME::TheConfig().chSND_EL_PICK_UP,
        GAME::TheConfig().chSND_EL_PUT,          GAME::TheConfig().chSND_EL_ROTATION, GAME::TheConfig().chSND_EL_ROTAION_WRONG, GAME::TheConfig().chSND_BACK_1,   GAME::TheConfig().chSND_BACK_2,
        GAME::TheConfig().chSND_GROUP_ARRIVE,    GAME::TheConfig().chSND_GUI_CLICK,   GAME::TheConfig().chSND_LEVEL_WIN,    GAME::TheConfig().chSND_PUZZLE_OVER,  GAME::TheConfig().chSND_PUZZLE_SELECTION,
        GAME::TheConfig().chSND_TOOL_HINT,       GAME::TheConfig().chSND_TOOL_SORT,   GAME::TheConfig().chSND_USE_POCKET,   GAME::TheConfig().chSND_WINDOW_CLOSE, GAME::TheConfig().chSND_WINDOW_OPEN,
        GAME::TheConfig().chSND_TOOL_ON,         GAME::TheConfig().chSND_TOOL_OFF};
    // Only names are needed here, so the pack is listed without its password.
    std::vector<std::string> names = datatest::ListPack(Full(GAME::TheConfig().C_NAME_PACK_MUSIC));
    std::sort(names.begin(), names.end());
    std::vector<std::string> wanted(std::begin(sounds), std::end(sounds));
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(names, wanted);

    // Through the game's reader, as the loader does it.
    ZEM::iFile file;
    // The pack is opened, searched, read with its password and closed again for every name, and
    // the data is cleared each time.
    for (const char* s : sounds) {
        ASSERT_EQ(file.ZipOpen(Full(GAME::TheConfig().C_NAME_PACK_MUSIC).c_str()), 1);
        EXPECT_EQ(file.ZipFindFile(s), 1) << s;
        EXPECT_EQ(file.ZipReadFile(GAME::TheConfig().C_PAS_MUSIC), 1) << s;
        file.ZipClearData();
        file.ZipCloze();
    }
}

// A missing entry shows as a white square in the game: every name the
// defaults and the start-up loader ask for is in the pack it is loaded from.
// Packs that are not built yet are reported and skipped.
TEST_F(DataPacks, EveryResourceNameIsInThePackItIsLoadedFrom) {
    // Same idea as the art test's table, but checked against the built packs' entry lists instead
    // of the staging folder.
    const GAME::GameConfig& c = GAME::TheConfig();
    struct Row {
        const char* const* pack;
        std::vector<const char* const*> names;
    };
    // Each row pairs a pack's configured path with the configured names that must be entries in
    // it.
    std::vector<Row> table = {
        {&c.C_NAME_PACK_LOADING, {&c.chLOADBACK}},
        {&c.C_NAME_PACK_MENU,
         {&c.chMAIN_MENU_UP_PANELKA, &c.chMAIN_MENU_DWN_PANELKA, &c.chMAIN_MENU_DWN_PANELKA_TOP, &c.chBUTTONTROP,
          &c.chMAIN_MENU_DWN_PANELKA_SCORE, &c.chMAIN_MENU_DWN_PANELKA_PLAY, &c.chMAIN_MENU_DWN_PANELKA_CUT,
          &c.chMAIN_MENU_DWN_PANELKA_EXIT, &c.chMAIN_MENU_DWN_PANELKA_OPTIONS, &c.chMAIN_MENU_BORDER, &c.chMAIN_MENU_LEFT_CORNER,
          &c.chMAIN_MENU_RIGHT_CORNER, &c.chWhitePlain, &c.chQShadow, &c.chGUI_BUTTON_TRASH, &c.chGUI_BUTTON_SAVE_RIGHT,
          &c.chGUI_BUTTON_SAVE_LEFT, &c.chMAIN_MENU_LENOLIUM, &c.chCURNAME, &c.chROT_YES, &c.chROT_NO, &c.chGALLERY_BUTTON}},
        {&c.C_NAME_PACK_BOOK,
         {&c.chBOOK_1_1, &c.chBOOK_1_2, &c.chBOOK_1_3, &c.chBOOK_2_1, &c.chBOOK_2_2, &c.chBOOK_2_3, &c.chBOOK_3_1, &c.chBOOK_3_2,
          &c.chBOOK_3_3, &c.chBOOK_4_1, &c.chBOOK_4_2, &c.chBOOK_4_3, &c.chBOOK_5_1, &c.chBOOK_5_2, &c.chBOOK_5_3}},
        {&c.C_NAME_PACK_LEVEL,
         {&c.chGAME_PLAY_PANEL, &c.chBUTTONDOOR, &c.chBUTTONFRAME, &c.chBUTTONHELP, &c.chBUTTONFLY, &c.chBUTTONSORT, &c.chBUTTONMAG,
          &c.chBUTTONBORDER, &c.chBUTTONSETTINGS}},
        {&c.C_NAME_PACK_POCKET, {&c.chBTNPOCKET, &c.chPOCKETTILEH, &c.chPOCKETTILEW, &c.chPOCKETTILEWH, &c.chPOCKETFIX}},
        {&c.C_NAME_PACK_GUI,
         {&c.chBUTTON_OK, &c.chBUTTON_CANCEL, &c.chBUTTONFLAT, &c.chBUTTONPLUS, &c.chBUTTONMINUS, &c.chPTNS_GM_SLIDER,
          &c.chPTNS_GM_CHBOX, &c.chWINDOWMINI, &c.chSTBACK, &c.chAUTOR_PIC, &c.chFAQ_MOUSE, &c.chFAQ_POCKET, &c.chFAQ_MOUSE_2}},
        {&c.C_NAME_PACK_EFFECTS, {&c.chPARTIC_SNOW_CURSOR, &c.chPARTIC_BLOW_CURSOR, &c.chBONUS, &c.chPARTIC_ICE_PIECE}},
    };
    // The fonts' pages, named by their descriptions beside the executable.
    Row fonts{&c.C_NAME_PACK_FONTS, {}};
    std::vector<std::string> pages;
    // Each font description names its page image in the first child of its pages element; that
    // image must be an entry of the fonts pack.
    for (const char* fnt : {GAME::TheConfig().chFONT_BIG, GAME::TheConfig().chFONT_COMIX, GAME::TheConfig().chFONT_LOADING, GAME::TheConfig().chFONT_EXPENSE}) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file(Full(fnt).c_str())) << fnt;
        pages.push_back(d.first_child().child("pages").first_child().attribute("file").value());
        ASSERT_FALSE(pages.back().empty()) << fnt;
    }
    // fonts.names keeps addresses of pagePtrs' elements, so pagePtrs is filled completely before
    // any address is taken, because a later push_back could move the elements. Being static, it
    // outlives the table.
    static std::vector<const char*> pagePtrs;
    pagePtrs.clear();
    for (const auto& p : pages) pagePtrs.push_back(p.c_str());
    for (const char*& p : pagePtrs) fonts.names.push_back(&p);
    table.push_back(fonts);

    for (const Row& row : table) {
        std::string path = Full(*row.pack);
        // A pack that is absent is reported on standard output and skipped instead of failing.
        if (!fs::exists(path)) {
            std::printf("not built yet: %s\n", *row.pack);
            continue;
        }
        // Names are matched exactly against the listing, without the password.
        std::vector<std::string> names = datatest::ListPack(path);
        for (const char* const* n : row.names)
            EXPECT_NE(std::find(names.begin(), names.end(), std::string(*n)), names.end())
                << *n << " is missing from " << *row.pack;
    }
}

// The edition file must list url_file, exe_file, splash1 and splash2 as its first four elements in
// that order; the first two have empty params and the splashes name the two logo files.
TEST_F(DataPacks, EditionFileNamesItsLogosAndOpensNothing) {
    std::map<std::string, std::string> entries;
    ASSERT_TRUE(ReadPack(Full(GAME::TheConfig().C_NAME_PACK_EDITION), GAME::TheConfig().C_PAS_EDITION, entries));
    ASSERT_EQ(entries.count("editions.xml"), 1u);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(entries["editions.xml"].c_str()));
    pugi::xml_node root = doc.first_child();
    const char* order[] = {"url_file", "exe_file", "splash1", "splash2"};
    pugi::xml_node n = root.first_child();
    for (const char* name : order) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        ASSERT_TRUE(n) << name;
        EXPECT_STREQ(n.name(), name);
        n = n.next_sibling();
    }
    EXPECT_STREQ(root.child("url_file").attribute("param").value(), "");
    EXPECT_STREQ(root.child("exe_file").attribute("param").value(), "");
    EXPECT_STREQ(root.child("splash1").attribute("param").value(), "logo1.png");
    EXPECT_STREQ(root.child("splash2").attribute("param").value(), "logo2.png");
}
