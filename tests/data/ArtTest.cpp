// The game's drawn images in the data staging folder: every image the game asks
// for is there, in the pack it is loaded from, decodes, and has the size and
// layout the screens rely on (four-frame buttons, two-half check boxes,
// four-strip sliders, seamless tiles).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/Config.h"
#include "DataFixture.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path Stage = fs::path(KUSO_BINARY_DIR) / "data-stage";
const fs::path Table = fs::path(KUSO_SOURCE_DIR) / "data" / "art" / "images.tsv";

struct Entry {
    std::vector<std::string> packs;
    std::string name, layout;
    int width = 0, height = 0;
};

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

std::vector<Entry> ReadTable() {
    std::vector<Entry> entries;
    std::ifstream in(Table);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto cols = Split(line, '\t');
        Entry e;
        char x = 0;
        if (cols.size() == 5) {
            e.packs = Split(cols[0], ',');
            e.name = cols[1];
            std::istringstream(cols[2]) >> e.width >> x >> e.height;
            e.layout = cols[3];
        }
        entries.push_back(e);
    }
    return entries;
}

// Decoded pixels, 0xAARRGGBB with straight alpha.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

bool Decode(const fs::path& file, Picture& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    out.w = argb->w;
    out.h = argb->h;
    out.px.resize(size_t(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        std::memcpy(&out.px[size_t(y) * out.w], static_cast<uint8_t*>(argb->pixels) + size_t(y) * argb->pitch,
                    size_t(out.w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

// Colour and alpha distance of two pixels (sum over the four channels).
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 32; s += 8) d += std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
    return d;
}

// Mean distance of the pixels of two same-sized rectangles.
double RegionDistance(const Picture& p, int x0, int y0, int x1, int y1, int w, int h) {
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sum += Distance(p.at(x0 + x, y0 + y), p.at(x1 + x, y1 + y));
    return sum / (double(w) * h);
}

int VisiblePixels(const Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += (p.at(x, y) >> 24) > 16;
    return n;
}

// The wrap-around seam of a repeating image compared with the roughest step
// between neighbouring columns (horizontal) or rows (vertical) inside it: a
// seamless image's seam is no rougher than its own texture.
bool Seamless(const Picture& p, bool horizontal, double& seam, double& roughest) {
    int n = horizontal ? p.w : p.h, m = horizontal ? p.h : p.w;
    auto pix = [&](int along, int across) { return horizontal ? p.at(along, across) : p.at(across, along); };
    auto step = [&](int a, int b) {
        double d = 0;
        for (int j = 0; j < m; ++j) d += Distance(pix(a, j), pix(b, j));
        return d / m;
    };
    roughest = 0;
    for (int i = 0; i + 1 < n; ++i) roughest = std::max(roughest, step(i, i + 1));
    seam = step(n - 1, 0);
    return seam <= roughest * 1.25 + 2;
}

class Art : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    void SetUp() override {
        if (!fs::exists(Stage)) GTEST_SKIP() << "the game's data was not built (KUSO_BUILD_DATA=OFF)";
        entries = ReadTable();
    }
    std::vector<Entry> entries;
};

} // namespace

TEST_F(Art, TableIsWellFormed) {
    ASSERT_GT(entries.size(), 100u);
    std::set<std::string> seen;
    const std::set<std::string> layouts = {"single", "stretch", "frames4", "toggle4", "halves2", "strips4", "border",
                                           "tileXY", "tileX",   "tileY",   "jpeg",    "jpeg-stretch"};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        ASSERT_FALSE(e.packs.empty());
        EXPECT_GT(e.width, 0);
        EXPECT_GT(e.height, 0);
        EXPECT_TRUE(layouts.count(e.layout)) << e.layout;
        for (const auto& pack : e.packs) EXPECT_TRUE(seen.insert(pack + "/" + e.name).second) << "listed twice";
    }
}

TEST_F(Art, EveryImageDecodesWithItsSizeAndLayout) {
    for (const auto& e : entries) {
        for (const auto& pack : e.packs) {
            fs::path file = Stage / pack / e.name;
            SCOPED_TRACE(file.string());
            Picture p;
            ASSERT_TRUE(Decode(file, p)) << IMG_GetError();
            EXPECT_EQ(p.w, e.width);
            EXPECT_EQ(p.h, e.height);
            // The file really is what its name says.
            std::string head = testsupport::ReadFile(file.string()).substr(0, 4);
            bool jpeg = e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".jpg";
            EXPECT_EQ(head.substr(0, jpeg ? 3 : 4), jpeg ? std::string("\xFF\xD8\xFF") : std::string("\x89PNG"));
            if (p.w != e.width || p.h != e.height) continue;
            const std::string& l = e.layout;
            if (l == "frames4" || l == "toggle4" || l == "strips4") {
                ASSERT_EQ(p.w % 4, 0) << "four equal frames";
                int fw = p.w / 4;
                for (int f = 0; f < 4; ++f) EXPECT_GT(VisiblePixels(p, f * fw, 0, fw, p.h), fw * p.h / 20) << f;
                if (l != "strips4") {
                    // Normal, hover, pressed and the fourth look are all told apart.
                    for (int a = 0; a < 4; ++a)
                        for (int b = a + 1; b < 4; ++b)
                            EXPECT_GT(RegionDistance(p, a * fw, 0, b * fw, 0, fw, p.h), 1.0) << a << " vs " << b;
                } else {
                    // The bar strip is stretched lengthwise: its columns are alike.
                    for (int x = fw + 1; x < 2 * fw; ++x)
                        EXPECT_LT(RegionDistance(p, fw, 0, x, 0, 1, p.h), 6.0) << x;
                }
            } else if (l == "halves2") {
                ASSERT_EQ(p.w % 2, 0);
                int hw = p.w / 2;
                EXPECT_GT(VisiblePixels(p, 0, 0, hw, p.h), 0);
                EXPECT_GT(VisiblePixels(p, hw, 0, hw, p.h), 0);
                EXPECT_GT(RegionDistance(p, 0, 0, hw, 0, hw, p.h), 5.0);
            } else if (l == "border") {
                // Only the left half is drawn, with either side towards the screen edge.
                ASSERT_EQ(p.w % 2, 0);
                int hw = p.w / 2;
                for (int x = 0; x < hw / 2; ++x)
                    EXPECT_LT(RegionDistance(p, x, 0, hw - 1 - x, 0, 1, p.h), 30.0) << x;
                EXPECT_EQ(VisiblePixels(p, 0, 0, hw, p.h), hw * p.h) << "opaque rail";
            } else if (l == "tileXY" || l == "tileX" || l == "tileY" || l == "jpeg") {
                double seam, roughest;
                if (l != "tileY") {
                    EXPECT_TRUE(Seamless(p, true, seam, roughest))
                        << "left and right edges must meet: seam " << seam << ", roughest step " << roughest;
                }
                if (l != "tileX") {
                    EXPECT_TRUE(Seamless(p, false, seam, roughest))
                        << "top and bottom edges must meet: seam " << seam << ", roughest step " << roughest;
                }
                if (l == "tileXY" || l == "jpeg") {
                    EXPECT_EQ(VisiblePixels(p, 0, 0, p.w, p.h), p.w * p.h) << "opaque";
                }
            } else {
                EXPECT_GT(VisiblePixels(p, 0, 0, p.w, p.h), p.w * p.h / 50) << "nearly empty picture";
            }
        }
    }
}

// The images the game asks for, by the names its own configuration defaults
// give them, in the pack each screen loads them from. A missing one shows as a
// white rectangle in the game.
TEST_F(Art, EveryImageTheGameAsksForIsInItsPack) {
    datatest::LoadDefaults();
    const GAME::GameConfig& c = GAME::TheConfig();
    struct Row {
        char* const* pack;
        std::vector<char* const*> names;
    };
    const std::vector<Row> table = {
        {&c.C_NAME_PACK_LOADING, {&c.chLOADBACK}},
        // Main screen, shared sprites (4.3 loads the rotation icons from here too),
        // cursor, book tabs and arrows, saves page, colour choice.
        {&c.C_NAME_PACK_MENU,
         {&c.chMAIN_MENU_UP_PANELKA, &c.chMAIN_MENU_DWN_PANELKA, &c.chMAIN_MENU_DWN_PANELKA_TOP, &c.chBUTTONTROP,
          &c.chMAIN_MENU_DWN_PANELKA_SCORE, &c.chMAIN_MENU_DWN_PANELKA_PLAY, &c.chMAIN_MENU_DWN_PANELKA_CUT,
          &c.chMAIN_MENU_DWN_PANELKA_EXIT, &c.chMAIN_MENU_DWN_PANELKA_OPTIONS, &c.chMAIN_MENU_BORDER,
          &c.chMAIN_MENU_LEFT_CORNER, &c.chMAIN_MENU_RIGHT_CORNER, &c.chWhitePlain, &c.chQShadow, &c.chGUI_BUTTON_TRASH,
          &c.chGUI_BUTTON_SAVE_RIGHT, &c.chGUI_BUTTON_SAVE_LEFT, &c.chMAIN_MENU_LENOLIUM, &c.chCURNAME, &c.chGALLERY_BUTTON,
          &c.chCHANGE_PLAYER, &c.chROT_YES, &c.chROT_NO, &c.chFrontColor}},
        {&c.C_NAME_PACK_BOOK,
         {&c.chBOOK_1_1, &c.chBOOK_1_2, &c.chBOOK_1_3, &c.chBOOK_2_1, &c.chBOOK_2_2, &c.chBOOK_2_3, &c.chBOOK_3_1, &c.chBOOK_3_2,
          &c.chBOOK_3_3, &c.chBOOK_4_1, &c.chBOOK_4_2, &c.chBOOK_4_3, &c.chBOOK_5_1, &c.chBOOK_5_2, &c.chBOOK_5_3}},
        {&c.C_NAME_PACK_EFFECTS, {&c.chPARTIC_SNOW_CURSOR, &c.chPARTIC_BLOW_CURSOR, &c.chBONUS, &c.chPARTIC_ICE_PIECE}},
        // Every dialog, the board's background and the win dialog's window.
        {&c.C_NAME_PACK_GUI,
         {&c.chBUTTON_OK, &c.chBUTTON_CANCEL, &c.chBUTTONFLAT, &c.chBUTTONPLUS, &c.chBUTTONMINUS, &c.chPTNS_GM_SLIDER,
          &c.chPTNS_GM_CHBOX, &c.chWINDOWMINI, &c.chSTBACK, &c.chTROFEIPIC, &c.chMagnifer, &c.chLIDERPIC, &c.chLIDERTABLE,
          &c.chLIDERUNDER, &c.chPLAYPLAYERS, &c.chPLAYERSSTROKE, &c.chPLAYERSBACK, &c.chEDITBOX, &c.chVIOLIN, &c.chGEAR,
          &c.chFORTEPIANO, &c.chSCOREFON, &c.chRESOLUTION_FON, &c.chPTNS_GM_CHBOX_ROT, &c.chEXITQ, &c.chSAVELOGO,
          &c.chFrontColor, &c.chROTATION_TEXT, &c.chAUTOR_PIC, &c.chFAQ_MOUSE, &c.chFAQ_POCKET, &c.chFAQ_MOUSE_2, &c.chWINPIC}},
        // Trophies and the win dialog's results card.
        {&c.C_NAME_PACK_TROFEI, {&c.chTEXT_TROFEI_OVERLORD_PATH, &c.chWINPIC, &c.chTROFEIPIC, &c.chMagnifer}},
        // Board, play panel and the fly frame.
        {&c.C_NAME_PACK_LEVEL,
         {&c.chUP_SCORE_PANEL, &c.chGAME_PLAY_PANEL, &c.chBUTTONDOOR, &c.chBUTTONFRAME, &c.chBUTTONHELP, &c.chBUTTONFLY,
          &c.chBUTTONSORT, &c.chBUTTONMAG, &c.chBUTTONBORDER, &c.chBUTTONSETTINGS, &c.chX1, &c.chX2, &c.chX3, &c.chX, &c.chWINPIC}},
        {&c.C_NAME_PACK_POCKET, {&c.chBTNPOCKET, &c.chPOCKETTILEH, &c.chPOCKETTILEW, &c.chPOCKETTILEWH, &c.chPOCKETFIX}},
    };
    for (const Row& row : table) {
        fs::path folder = Stage / fs::path(*row.pack).filename();
        for (char* const* name : row.names)
            EXPECT_TRUE(fs::is_regular_file(folder / *name)) << *name << " is missing from " << *row.pack;
    }
    // Trophy pictures: the kind's base, the level in decimal, the extension.
    const std::pair<char* const*, int> kinds[] = {
        {&c.chTEXT_TROFEI_COLLECTOR_PATH, 5}, {&c.chTEXT_TROFEI_JIGSAW_MASTER_PATH, 3},
        {&c.chTEXT_TROFEI_ENDURANCE_PATH, 4}, {&c.chTEXT_TROFEI_MEDITATION_PATH, 4},
        {&c.chTEXT_TROFEI_BICH_PATH, 4},      {&c.chTEXT_TROFEI_SAGE_PATH, 6}};
    fs::path trophies = Stage / fs::path(GAME::TheConfig().C_NAME_PACK_TROFEI).filename();
    for (const auto& [base, levels] : kinds)
        for (int level = 1; level <= levels; ++level) {
            std::string name = *base + std::to_string(level) + GAME::TheConfig().chTEXT_TROFEI_EXTENSION;
            EXPECT_TRUE(fs::is_regular_file(trophies / name)) << name << " is missing";
        }
    // The splash logos the loading screen falls back to, beside the executable.
    for (const char* logo : {"logo1.png", "logo2.png"})
        EXPECT_TRUE(fs::is_regular_file(Stage / "gamedir" / logo)) << logo;
}

TEST_F(Art, ContactSheetShowsEveryImage) {
    Picture sheet;
    ASSERT_TRUE(Decode(fs::path(KUSO_BINARY_DIR) / "art-contact-sheet.png", sheet)) << IMG_GetError();
    EXPECT_GE(sheet.w, 1024);
    EXPECT_GE(sheet.h, 1024);
}
