#include "config/Config.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameFolders.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"
#include "app/Log.h"

using GAME::gLanguage;
using GAME::Language;
using GAME::StringsFileName;

// ---------------------------------------------------------------- the globals

char* C_NAME_PROGRESS_FILE = nullptr;

char* chFONT_BIG = nullptr;
char* chFONT_COMIX = nullptr;
char* chFONT_LOADING = nullptr;
char* chFONT_EXPENSE = nullptr;
int32_t FONT_SPACE_BIG = 0;
int32_t FONT_SPACE_SMALL = 0;
int32_t FONT_SPACE_LOADING = 0;
int32_t FONT_SPACE_EXPENSE = 0;

char* C_NAME_PACK_LOADING = nullptr;
char* C_NAME_PACK_MENU = nullptr;
char* C_NAME_PACK_BOOK = nullptr;
char* C_NAME_PACK_LEVEL = nullptr;
char* C_NAME_PACK_POCKET = nullptr;
char* C_NAME_PACK_GUI = nullptr;
char* C_NAME_PACK_TROFEI = nullptr;
char* C_NAME_PACK_EFFECTS = nullptr;
char* C_NAME_PACK_FONTS = nullptr;
char* C_NAME_PACK_MUSIC = nullptr;
char* C_NAME_PACK_IMAGE_PREV = nullptr;
char* C_NAME_PACK_IMAGE_SMAL = nullptr;
char* C_NAME_PACK_IMAGE_BIG = nullptr;
char* C_NAME_PACK_IMAGE_MED = nullptr;
char* C_PAS_LOADING = nullptr;
char* C_PAS_MENY = nullptr;
char* C_PAS_BOOK = nullptr;
char* C_PAS_LEVEL = nullptr;
char* C_PAS_POCKET = nullptr;
char* C_PAS_GUI = nullptr;
char* C_PAS_TROFEI = nullptr;
char* C_PAS_EFFECTS = nullptr;
char* C_PAS_FONTS = nullptr;
char* C_PAS_MUSIC = nullptr;
char* C_PAS_IMAGE = nullptr;
char* C_PAS_IMAGE_SMAL = nullptr;
char* C_PAS_IMAGE_BIG = nullptr;
char* C_PAS_IMAGE_MED = nullptr;
const char* const C_NAME_PACK_EDITION = "UWBD/aaawjqvc";
char* C_PAS_EDITION = nullptr;

char* chMAIN_MENU_UP_PANELKA = nullptr;
char* chMAIN_MENU_DWN_PANELKA = nullptr;
char* chMAIN_MENU_DWN_PANELKA_TOP = nullptr;
char* chBUTTONTROP = nullptr;
char* chMAIN_MENU_DWN_PANELKA_SCORE = nullptr;
char* chMAIN_MENU_DWN_PANELKA_PLAY = nullptr;
char* chMAIN_MENU_DWN_PANELKA_CUT = nullptr;
char* chMAIN_MENU_DWN_PANELKA_EXIT = nullptr;
char* chMAIN_MENU_DWN_PANELKA_OPTIONS = nullptr;
char* chMAIN_MENU_BORDER = nullptr;
char* chMAIN_MENU_LEFT_CORNER = nullptr;
char* chMAIN_MENU_RIGHT_CORNER = nullptr;
char* chWhitePlain = nullptr;
char* chQShadow = nullptr;
char* chGUI_BUTTON_TRASH = nullptr;
char* chGUI_BUTTON_SAVE_RIGHT = nullptr;
char* chGUI_BUTTON_SAVE_LEFT = nullptr;
char* chMAIN_MENU_LENOLIUM = nullptr;

char* chBOOK_1_1 = nullptr;
char* chBOOK_1_2 = nullptr;
char* chBOOK_1_3 = nullptr;
char* chBOOK_2_1 = nullptr;
char* chBOOK_2_2 = nullptr;
char* chBOOK_2_3 = nullptr;
char* chBOOK_3_1 = nullptr;
char* chBOOK_3_2 = nullptr;
char* chBOOK_3_3 = nullptr;
char* chBOOK_4_1 = nullptr;
char* chBOOK_4_2 = nullptr;
char* chBOOK_4_3 = nullptr;
char* chBOOK_5_1 = nullptr;
char* chBOOK_5_2 = nullptr;
char* chBOOK_5_3 = nullptr;

char* chPARTIC_SNOW_CURSOR = nullptr;
char* chPARTIC_BLOW_CURSOR = nullptr;
char* chBONUS = nullptr;
char* chPARTIC_ICE_PIECE = nullptr;

char* chCURNAME = nullptr;
char* chGALLERY_BUTTON = nullptr;
char* chSCOREFON = nullptr;
char* chRESOLUTION_FON = nullptr;
char* chPTNS_GM_CHBOX_ROT = nullptr;
char* chEXITQ = nullptr;
char* chSAVELOGO = nullptr;
char* chFrontColor = nullptr;
char* chUP_SCORE_PANEL = nullptr;
char* chCHANGE_PLAYER = nullptr;
char* chROTATION_TEXT = nullptr;

char* chBUTTON_OK = nullptr;
char* chBUTTON_CANCEL = nullptr;
char* chBUTTONFLAT = nullptr;
char* chBUTTONPLUS = nullptr;
char* chBUTTONMINUS = nullptr;
char* chPTNS_GM_SLIDER = nullptr;
char* chPTNS_GM_CHBOX = nullptr;
char* chWINDOWMINI = nullptr;
char* chSTBACK = nullptr;

char* chTROFEIPIC = nullptr;
char* chMagnifer = nullptr;
char* chTEXT_TROFEI_EXTENSION = nullptr;
char* chTEXT_TROFEI_COLLECTOR_PATH = nullptr;
char* chTEXT_TROFEI_JIGSAW_MASTER_PATH = nullptr;
char* chTEXT_TROFEI_ENDURANCE_PATH = nullptr;
char* chTEXT_TROFEI_MEDITATION_PATH = nullptr;
char* chTEXT_TROFEI_BICH_PATH = nullptr;
char* chTEXT_TROFEI_SAGE_PATH = nullptr;
char* chTEXT_TROFEI_OVERLORD_PATH = nullptr;

char* chLIDERPIC = nullptr;
char* chLIDERTABLE = nullptr;
char* chLIDERUNDER = nullptr;

char* chPLAYPLAYERS = nullptr;
char* chPLAYERSSTROKE = nullptr;
char* chPLAYERSBACK = nullptr;
char* chEDITBOX = nullptr;

char* chVIOLIN = nullptr;
char* chGEAR = nullptr;
char* chFORTEPIANO = nullptr;

char* chGAME_PLAY_PANEL = nullptr;
char* chBUTTONDOOR = nullptr;
char* chBUTTONFRAME = nullptr;
char* chBUTTONHELP = nullptr;
char* chBUTTONFLY = nullptr;
char* chBUTTONSORT = nullptr;
char* chBUTTONMAG = nullptr;
char* chBUTTONBORDER = nullptr;
char* chBUTTONSETTINGS = nullptr;

char* chX1 = nullptr;
char* chX2 = nullptr;
char* chX3 = nullptr;
char* chX = nullptr;

char* chBTNPOCKET = nullptr;
char* chPOCKETTILEH = nullptr;
char* chPOCKETTILEW = nullptr;
char* chPOCKETTILEWH = nullptr;
char* chPOCKETFIX = nullptr;

char* chWINPIC = nullptr;
char* chROT_YES = nullptr;
char* chROT_NO = nullptr;

char* chLOADBACK = nullptr;
char* chAUTOR_PIC = nullptr;
char* chFAQ_MOUSE = nullptr;
char* chFAQ_POCKET = nullptr;
char* chFAQ_MOUSE_2 = nullptr;

char* chSND_BUTTON_DISABLED = nullptr;
char* chSND_BUTTON_OVER = nullptr;
char* chSND_BUTTON_PLAY = nullptr;
char* chSND_BUTTON = nullptr;
char* chSND_CLOSE_POCKET = nullptr;
char* chSND_EL_ARRIVE = nullptr;
char* chSND_CON_HI = nullptr;
char* chSND_CON_MID = nullptr;
char* chSND_CON_LOW = nullptr;
char* chSND_EL_PICK_UP = nullptr;
char* chSND_EL_PUT = nullptr;
char* chSND_EL_ROTATION = nullptr;
char* chSND_EL_ROTAION_WRONG = nullptr;
char* chSND_BACK_1 = nullptr;
char* chSND_BACK_2 = nullptr;
char* chSND_GROUP_ARRIVE = nullptr;
char* chSND_GUI_CLICK = nullptr;
char* chSND_LEVEL_WIN = nullptr;
char* chSND_PUZZLE_OVER = nullptr;
char* chSND_PUZZLE_SELECTION = nullptr;
char* chSND_TOOL_HINT = nullptr;
char* chSND_TOOL_SORT = nullptr;
char* chSND_USE_POCKET = nullptr;
char* chSND_WINDOW_CLOSE = nullptr;
char* chSND_WINDOW_OPEN = nullptr;
char* chSND_TOOL_ON = nullptr;
char* chSND_TOOL_OFF = nullptr;

char* chTEXT_PRODUCT_NAME = nullptr;
char* chTEXT_COMPANY_NAME = nullptr;
int32_t C_COLOR_SPLASH = static_cast<int32_t>(0xFF000000);
int32_t C_WHITE_SPLAIN_EXTRA = 0;
int32_t C_FONT_MAIN_COLOR = 0;
int32_t PLAY_PANEL_BUTTON_HINT_COLOR_BORDR = 0;
int32_t PLAY_PANEL_BUTTON_HINT_COLOR_BACK = 0;
int32_t BLACK_TRANSLUVENT = 0;
float BUTTONSOKANDCANCELINDENTY = 0;
int32_t C_MAX_SAVES = 0;
int32_t C_MOST_SIDE_COUNT = 0;
float C_TIME_FOR_RESET_VIDEO_MODE = 0;
int32_t C_COLOR_BACKGROUND_0 = 0;
int32_t C_COLOR_BACKGROUND_1 = 0;
int32_t C_COLOR_BACKGROUND_2 = 0;
int32_t C_COLOR_BACKGROUND_3 = 0;

float C_BOOKMAXFRAMEROTATION = 0;
int32_t offsetfrompage = 0;
float SIZEOFFRAMESINBOOKPSNT = 0;
int32_t COUNTPIXELFORFRAMEONBOOK = 0;
int32_t C_COUNTPIXELFORFRAMESOFFSET = 0;
float C_FRAMES_EXTRA_BOUNDBOX = 0;
float BOOKOPTSIZEULX = 0;
float BOOKOPTSIZEULY = 0;
float BOOKOPTSIZEDRX = 0;
float BOOKOPTSIZEDRY = 0;

int32_t COLLECTOR_1, COLLECTOR_2, COLLECTOR_3, COLLECTOR_4, COLLECTOR_5;
int32_t JIGSAW_MASTER_1, JIGSAW_MASTER_2, JIGSAW_MASTER_3;
int32_t ENDURANCE_1, ENDURANCE_2, ENDURANCE_3, ENDURANCE_4;
int32_t MEDITATION_1, MEDITATION_2, MEDITATION_3, MEDITATION_4;
int32_t BICH_1, BICH_2, BICH_3, BICH_4;
int32_t SAGE_1, SAGE_2, SAGE_3, SAGE_4, SAGE_5, SAGE_6;

std::vector<std::string> chCATEGORIES_NAMES;
char* chTEXT_ERROR_MESSAGE_RESOLUTION = nullptr;
char* chTEXT_COPYRIGHT1 = nullptr;
int32_t COPYRIGHT_POS_X = 0, COPYRIGHT_POS_Y = 0;
char* chTEXT_COPYRIGHT2 = nullptr;
int32_t COPYRIGHT_TITLE_POS_X = 0, COPYRIGHT_TITLE_POS_Y = 0;

char* chTEXT_MAIN_HEADER = nullptr;
char* chTEXT_SETTINGS_GAME_HEADER = nullptr;
char* chTEXT_SETTINGS_GAME_MUSIC = nullptr;
char* chTEXT_SETTINGS_GAME_SOUND = nullptr;
char* chTEXT_SETTINGS_GAME_CURSOR = nullptr;
char* chTEXT_SETTINGS_GAME_FAST_COLLECTOR = nullptr;
char* chTEXT_SETTINGS_GAME_HELP = nullptr;
char* chTEXT_SETTINGS_GAME_BACKGROUND = nullptr;
char* chTEXT_SCORE_BOARD_HEADER = nullptr;
char* chTEXT_SCORE_BOARD_ITEM_SCORE = nullptr;
char* chTEXT_SCORE_BOARD_ITEM_PIECE = nullptr;
char* chTEXT_SCORE_BOARD_ITEM_TIME = nullptr;
char* chTEXT_SCORE_BOARD_ITEM_TIME_HOURS = nullptr;
char* chTEXT_DWNPANELKA_OPTIONS = nullptr;
char* chTEXT_DWNPANELKA_SCORS = nullptr;
char* chTEXT_DWNPANELKA_PLAY = nullptr;
char* chTEXT_DWNPANELKA_CHANGE = nullptr;
char* chTEXT_DWNPANELKA_EXIT = nullptr;
char* chTEXT_DWNPANELKA_TOP = nullptr;
char* chTEXT_DWNPANELKA_TROFEI = nullptr;
char* chTEXT_LIDER_BOARD_HEADER = nullptr;
char* chTEXT_DEFAULT_NAME = nullptr;
char* chTEXT_TROFEI_BOARD_HEADER = nullptr;
char* chTEXT_PLAYER_SELECTION_ADD = nullptr;
char* chTEXT_PLAYER_SELECTION_DEL = nullptr;
char* chTEXT_NEW_PLAYER_HEADER = nullptr;
char* chTEXT_NEW_PLAYER_PLEASE = nullptr;
char* chTEXT_DIALOG_WIN_HEADER_1 = nullptr;
char* chTEXT_DIALOG_WIN_SCORE = nullptr;
char* chTEXT_DIALOG_WIN_TIME = nullptr;
char* chTEXT_DIALOG_WIN_YES = nullptr;
char* chTEXT_DIALOG_WIN_NO = nullptr;
char* chTEXT_DIALOG_WIN_ROTATION = nullptr;
char* chTEXT_DIALOG_WIN_AMOUNT = nullptr;
char* chTEXT_DIALOG_SELECT_RESOLUTION_HEADER = nullptr;
char* chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN = nullptr;
char* chTEXT_DIALOG_SELECT_RESOLUTION_XGA = nullptr;
char* chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR = nullptr;
char* chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD = nullptr;
char* chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM = nullptr;
char* chTEXT_DIALOG_APPLY_RESOLUTION = nullptr;
char* chTEXT_SETTINGS_MENU_HEADER = nullptr;
char* chTEXT_SETTINGS_MENU_RESOLUTION = nullptr;
char* chTEXT_SETTINGS_MENU_AUTOR = nullptr;
char* chTEXT_SETTINGS_MENU_LANGUAGE = nullptr;
char* chTEXT_SETTINGS_MENU_LANGUAGE_LATER = nullptr;
char* chTEXT_IMG_CHANGE_SCREEN_COUNT = nullptr;
char* chTEXT_IMG_CHANGE_SCREEN_DISTORT = nullptr;
char* chTEXT_PLAY_PANEL_EXIT = nullptr;
char* chTEXT_PLAY_PANEL_BORDER = nullptr;
char* chTEXT_PLAY_PANEL_ISO = nullptr;
char* chTEXT_PLAY_PANEL_HELP = nullptr;
char* chTEXT_PLAY_PANEL_FLY = nullptr;
char* chTEXT_PLAY_PANEL_SORT = nullptr;
char* chTEXT_PLAY_PANEL_MAG = nullptr;
char* chTEXT_PLAY_PANEL_SETTINGS = nullptr;
char* chTEXT_AUTHORS_HEADER = nullptr;
char* chTEXT_AUTHORS_COMPANY_1 = nullptr;
char* chTEXT_AUTHORS_COMPANY_2 = nullptr;
char* chTEXT_AUTHORS_ARTIST = nullptr;
char* chTEXT_AUTHORS_ARTIST_NAME = nullptr;
char* chTEXT_AUTHORS_PROGRAMMER = nullptr;
char* chTEXT_AUTHORS_PROGRAMMER_NAME = nullptr;
char* chTEXT_AUTHORS_MANAGER = nullptr;
char* chTEXT_AUTHORS_MANAGER_NAME = nullptr;
char* chTEXT_EXIT_GAME = nullptr;
char* chTEXT_SAVE_PUZZLE = nullptr;
char* chTEXT_PROFILE_MANAGER_HEADER = nullptr;
char* chTEXT_TROFEI_COLLECTOR = nullptr;
char* chTEXT_TROFEI_JIGSAW_MASTER = nullptr;
char* chTEXT_TROFEI_ENDURANCE = nullptr;
char* chTEXT_TROFEI_MEDITATION = nullptr;
char* chTEXT_TROFEI_BICH = nullptr;
char* chTEXT_TROFEI_SAGE = nullptr;
char* chTEXT_TROFEI_OVERLORD = nullptr;
char* chTEXT_TROFEI_COLLECTOR_HEADER = nullptr;
char* chTEXT_TROFEI_JIGSAW_MASTER_HEADER = nullptr;
char* chTEXT_TROFEI_ENDURANCE_HEADER = nullptr;
char* chTEXT_TROFEI_MEDITATION_HEADER = nullptr;
char* chTEXT_TROFEI_BICH_HEADER = nullptr;
char* chTEXT_TROFEI_SAGE_HEADER = nullptr;
char* chTEXT_TROFEI_OVERLORD_HEADER = nullptr;
char* chTEXT_PUZZLE_SCORE_UP = nullptr;
char* chTEXT_FAQ_HEADER = nullptr;
char* chTEXT_FAQ_MOUSE = nullptr;
char* chTEXT_FAQ_MOUSE_ROTATION = nullptr;
char* chTEXT_FAQ_POCKET = nullptr;
char* chTEXT_BOOK_SAVE = nullptr;
char* chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES = nullptr;
char* chTEXT_SAVE_FAILED = nullptr;
char* chTEXT_SAVES_FULL = nullptr;
char* chTEXT_RECORD_FAILED = nullptr;
char* chTEXT_SAVE_DAMAGED = nullptr;
char* chTEXT_SAVE_DAMAGED_MARK = nullptr;
char* chTEXT_CONTINUE_PUZZLE = nullptr;
char* chTEXT_AUTOSAVE_MARK = nullptr;
char* chTEXT_DELETE_SAVE = nullptr;
char* chTEXT_DELETE_PLAYER = nullptr;
char* chTEXT_DELETE_PLAYER_FAILED = nullptr;
char* chTEXT_NAME_TOO_LONG = nullptr;
char* chTEXT_NAME_SPACE = nullptr;
char* chTEXT_NAME_SIGN = nullptr;
char* chTEXT_NAME_TAKEN = nullptr;
char* chTEXT_OWN_CATEGORY = nullptr;
char* chTEXT_PHOTO_NOT_IMAGE = nullptr;
char* chTEXT_PHOTO_TOO_MANY_PIXELS = nullptr;
char* chTEXT_PHOTO_FILE_TOO_LARGE = nullptr;
char* chTEXT_PHOTO_TOO_SMALL = nullptr;
char* chTEXT_PHOTO_UNREADABLE = nullptr;
char* chTEXT_PHOTO_NOT_FILE = nullptr;
char* chTEXT_PHOTO_STORE_FAILED = nullptr;
char* chTEXT_PHOTO_DELETE = nullptr;
char* chTEXT_PHOTO_MISSING = nullptr;
char* chTEXT_PHOTO_LOADING = nullptr;
char* chTEXT_CHANGE_PLAYER = nullptr;

namespace {

// ---------------------------------------------------------------- reading helpers

// Texts are heap copies that live for the process; reading the files again
// (tests do) replaces the old copy.
void SetText(char** global, const char* text) {
    if (!global) return;
    delete[] *global;
    size_t n = std::strlen(text);
    *global = new char[n + 1];
    std::memcpy(*global, text, n + 1);
}

enum class Kind { Text, Int, Float };

// One element whose var attribute holds one value.
struct Value {
    const char* element;
    Kind kind;
    void* global;              // char**, int32_t* or float* by kind
    const char* def;           // written default; null = not written
    const char* whenMissing;   // text used when the attribute is absent (null = empty)
    // Numbers are clamped into [low, high] where they are read, so that no
    // later sum or product of them can overflow; colours take every word.
    double low = INT32_MIN;
    double high = INT32_MAX;
};

// Ranges for numbers read from the files.
constexpr double kPixels = 16384;      // positions, offsets and sizes on screen
constexpr double kCount = 1000000000;  // trophy thresholds, counts of seconds
constexpr double kFactor = 1000;       // scales and fractions

// A number read from a file, clamped into [low, high] (a float that is not a
// number counts as 0).
int32_t ClampedInt(pugi::xml_attribute a, double low, double high) {
    return static_cast<int32_t>(std::clamp<double>(a.as_int(), low, high));
}

float ClampedFloat(pugi::xml_attribute a, double low, double high) {
    const float v = a.as_float();
    return static_cast<float>(std::clamp<double>(std::isnan(v) ? 0.0 : v, low, high));
}

void ReadAttribute(pugi::xml_attribute a, const Value& v) {
    if (!v.global) return;
    switch (v.kind) {
    case Kind::Text:
        SetText(static_cast<char**>(v.global), a ? a.value() : (v.whenMissing ? v.whenMissing : ""));
        break;
    case Kind::Int: *static_cast<int32_t*>(v.global) = ClampedInt(a, v.low, v.high); break;
    case Kind::Float: *static_cast<float*>(v.global) = ClampedFloat(a, v.low, v.high); break;
    }
}

void ReadValues(pugi::xml_node parent, const std::vector<Value>& values) {
    for (const Value& v : values) ReadAttribute(parent.child(v.element).attribute("var"), v);
}

void WriteValues(pugi::xml_node parent, const std::vector<Value>& values) {
    for (const Value& v : values)
        if (v.def) parent.append_child(v.element).append_attribute("var") = v.def;
}

pugi::xml_node FirstElement(pugi::xml_node n) {
    n = n.first_child();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

pugi::xml_node NextElement(pugi::xml_node n) {
    n = n.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Writes beside the target and renames over it, so a crash never leaves half a file.
void SaveDocument(pugi::xml_document& doc, const char* name) {
    ZEM::SaveXmlFile(doc, ZEM::SettingsFile(name, true), "\t", pugi::format_default, pugi::encoding_utf8);
}

// A settings file and the folder it is read from, for messages that tell
// the player which file to delete.
std::string SettingsFilePlace(const char* name) {
    const std::string path = ZEM::SettingsFile(name);
    if (path == name) return std::string(name) + " in the game folder";
    return std::string(name) + " in " + path.substr(0, path.find_last_of('/'));
}

// ---------------------------------------------------------------- resource.xml

// An element of resource.xml: its var (a text) and, for fonts and packs, a
// second attribute.
struct ResEntry {
    const char* element;
    char** global;         // null for values nothing uses
    const char* def;       // null: no var attribute
    void* extra = nullptr; // int32_t* (space) or char** (password)
    const char* extraDef = nullptr;
};

// A root-level item: a group read by position, or a single value read by name.
struct ResNode {
    const char* name;
    bool group;
    std::vector<ResEntry> entries;
    const char* extraAttribute = nullptr;
    Kind extraKind = Kind::Text;
};

constexpr const char* kPackPassword = "qelm4";
// Longest product or company name: each is one folder of the player's path.
constexpr size_t kMaxFolderName = 100;
constexpr const char* kMusicPassword = "bells.mid";

std::vector<ResEntry> BookEntries() {
    static char** globals[15] = {&chBOOK_1_1, &chBOOK_1_2, &chBOOK_1_3, &chBOOK_2_1, &chBOOK_2_2,
                                 &chBOOK_2_3, &chBOOK_3_1, &chBOOK_3_2, &chBOOK_3_3, &chBOOK_4_1,
                                 &chBOOK_4_2, &chBOOK_4_3, &chBOOK_5_1, &chBOOK_5_2, &chBOOK_5_3};
    static std::vector<std::string> names, files;
    if (names.empty()) {
        for (int set = 1; set <= 5; ++set)
            for (int part = 1; part <= 3; ++part) {
                names.push_back("b" + std::to_string(set) + "_" + std::to_string(part));
                files.push_back(std::to_string(set) + "-" + std::to_string(part) + ".png");
            }
    }
    std::vector<ResEntry> e;
    for (int i = 0; i < 15; ++i) e.push_back({names[i].c_str(), globals[i], files[i].c_str()});
    return e;
}

std::vector<ResEntry> SoundEntries() {
    static const char* names[27] = {"button_disabled",        "button_over",       "button_play_press",
                                    "button_press",           "close_pocket",      "element_arrive",
                                    "element_connection_high", "element_connection_med", "element_connection_low",
                                    "element_pickup",         "element_put",       "element_rotation",
                                    "element_rotation_wrong", "game_01",           "game_02",
                                    "groups_arrive",          "gui_click",         "level_win",
                                    "puzzle_over",            "puzzle_selection",  "tools_hint",
                                    "tools_sort",             "use_pocket",        "window_close",
                                    "window_open",            "tools_on",          "tools_off"};
    static char** globals[27] = {&chSND_BUTTON_DISABLED, &chSND_BUTTON_OVER,      &chSND_BUTTON_PLAY,
                                 &chSND_BUTTON,          &chSND_CLOSE_POCKET,     &chSND_EL_ARRIVE,
                                 &chSND_CON_HI,          &chSND_CON_MID,          &chSND_CON_LOW,
                                 &chSND_EL_PICK_UP,      &chSND_EL_PUT,           &chSND_EL_ROTATION,
                                 &chSND_EL_ROTAION_WRONG, &chSND_BACK_1,          &chSND_BACK_2,
                                 &chSND_GROUP_ARRIVE,    &chSND_GUI_CLICK,        &chSND_LEVEL_WIN,
                                 &chSND_PUZZLE_OVER,     &chSND_PUZZLE_SELECTION, &chSND_TOOL_HINT,
                                 &chSND_TOOL_SORT,       &chSND_USE_POCKET,       &chSND_WINDOW_CLOSE,
                                 &chSND_WINDOW_OPEN,     &chSND_TOOL_ON,          &chSND_TOOL_OFF};
    static std::vector<std::string> files;
    if (files.empty())
        for (const char* n : names) files.push_back(std::string(n) + ".ogg");
    std::vector<ResEntry> e;
    for (int i = 0; i < 27; ++i) e.push_back({names[i], globals[i], files[i].c_str()});
    return e;
}

ResNode Single(const char* name, char** global, const char* def) { return {name, false, {{name, global, def}}}; }

const std::vector<ResNode>& ResourceLayout() {
    static const std::vector<ResNode> layout = {
        {"fonts", true,
         {{"big_font", &chFONT_BIG, "Font_big.fnt", &FONT_SPACE_BIG, "-8"},
          {"font", &chFONT_COMIX, "PuzzleComix.fnt", &FONT_SPACE_SMALL, "-6"},
          {"font_loading", &chFONT_LOADING, "Font_big.fnt", &FONT_SPACE_LOADING, "-8"},
          {"font_expense", &chFONT_EXPENSE, "numbers.fnt", &FONT_SPACE_EXPENSE, "-8"}},
         "space", Kind::Int},
        {"packs", true,
         {{"loading_pack", &C_NAME_PACK_LOADING, "DATA/loading", &C_PAS_LOADING, kPackPassword},
          {"menu_pack", &C_NAME_PACK_MENU, "DATA/menu", &C_PAS_MENY, kPackPassword},
          {"book_pack", &C_NAME_PACK_BOOK, "DATA/book", &C_PAS_BOOK, kPackPassword},
          {"level_pack", &C_NAME_PACK_LEVEL, "DATA/level", &C_PAS_LEVEL, kPackPassword},
          {"pocket_pack", &C_NAME_PACK_POCKET, "DATA/pocket", &C_PAS_POCKET, kPackPassword},
          {"gui_pack", &C_NAME_PACK_GUI, "DATA/gui", &C_PAS_GUI, kPackPassword},
          {"trofei_pack", &C_NAME_PACK_TROFEI, "DATA/trofei", &C_PAS_TROFEI, kPackPassword},
          {"effects_pack", &C_NAME_PACK_EFFECTS, "DATA/effects", &C_PAS_EFFECTS, kPackPassword},
          {"fonts_pack", &C_NAME_PACK_FONTS, "DATA/fonts", &C_PAS_FONTS, kPackPassword},
          {"music_pack", &C_NAME_PACK_MUSIC, "DATA/music", &C_PAS_MUSIC, kMusicPassword},
          {"pre_pack", &C_NAME_PACK_IMAGE_PREV, "DATA/pre", &C_PAS_IMAGE, kPackPassword},
          {"low_pack", &C_NAME_PACK_IMAGE_SMAL, "DATA/low", &C_PAS_IMAGE_SMAL, kPackPassword},
          {"hi_pack", &C_NAME_PACK_IMAGE_BIG, "DATA/hi", &C_PAS_IMAGE_BIG, kPackPassword},
          {"mid_pack", &C_NAME_PACK_IMAGE_MED, "DATA/mid", &C_PAS_IMAGE_MED, kPackPassword}},
         "password", Kind::Text},
        {"main_screen", true,
         {{"up_panel", &chMAIN_MENU_UP_PANELKA, "up_panel.png"},
          {"menu_panel", &chMAIN_MENU_DWN_PANELKA, "menu_panel.png"},
          {"button_top", &chMAIN_MENU_DWN_PANELKA_TOP, "top_button.png"},
          {"button_trophy", &chBUTTONTROP, "trophy_button.png"},
          {"button_compleat", &chMAIN_MENU_DWN_PANELKA_SCORE, "compleate_button.png"},
          {"button_play", &chMAIN_MENU_DWN_PANELKA_PLAY, "play_button.png"},
          {"button_cut", &chMAIN_MENU_DWN_PANELKA_CUT, "cut_button.png"},
          {"button_exit", &chMAIN_MENU_DWN_PANELKA_EXIT, "exit_button.png"},
          {"button_settings", &chMAIN_MENU_DWN_PANELKA_OPTIONS, "settings_button.png"},
          {"border", &chMAIN_MENU_BORDER, "Border.png"},
          {"pencils", &chMAIN_MENU_LEFT_CORNER, "left_corner.png"},
          {"USB_flash_drive", &chMAIN_MENU_RIGHT_CORNER, "right_corner.png"},
          {"white_plain", &chWhitePlain, "white_plain.png"},
          {"shadow", &chQShadow, "QSadow.png"},
          {"save_delete", &chGUI_BUTTON_TRASH, "button_trash.png"},
          {"next_page", &chGUI_BUTTON_SAVE_RIGHT, "button_right.png"},
          {"prev_page", &chGUI_BUTTON_SAVE_LEFT, "button_left.png"},
          {"linoleum", &chMAIN_MENU_LENOLIUM, "lenolium.jpg"}}},
        {"book", true, BookEntries()},
        {"particle", true,
         {{"snow", &chPARTIC_SNOW_CURSOR, "1trackbar_but.png"},
          {"blow", &chPARTIC_BLOW_CURSOR, "cursor_stars1.png"},
          {"bonus", &chBONUS, "bonus.png"},
          {"ice", &chPARTIC_ICE_PIECE, "ice_piece.png"}}},
        Single("cursor", &chCURNAME, "Cursor.png"),
        Single("gallery_button", &chGALLERY_BUTTON, "gallery_button.png"),
        {"gui", true,
         {{"ok_button", &chBUTTON_OK, "button_ok.png"},
          {"cancel_button", &chBUTTON_CANCEL, "button_cancel.png"},
          {"flat", &chBUTTONFLAT, "button_flat.png"},
          {"slider_plus", &chBUTTONPLUS, "slider_right.png"},
          {"slider_minus", &chBUTTONMINUS, "slider_left.png"},
          {"slider", &chPTNS_GM_SLIDER, "slider_3.png"},
          {"check_box", &chPTNS_GM_CHBOX, "checkbox_button.png"},
          {"window_mini", &chWINDOWMINI, "window_mini.png"},
          {"window", &chSTBACK, "window_standart.png"}}},
        {"window_trophy", true,
         {{"back", &chTROFEIPIC, "trofi_fon.png"},
          {"magnifer", &chMagnifer, "zoom.png"},
          {"file_extemsion", &chTEXT_TROFEI_EXTENSION, ".png"},
          {"collector", &chTEXT_TROFEI_COLLECTOR_PATH, "trofi_sobiratel"},
          {"jigsaw_master", &chTEXT_TROFEI_JIGSAW_MASTER_PATH, "trofi_master"},
          {"endurence", &chTEXT_TROFEI_ENDURANCE_PATH, "trofi_terpenie"},
          {"meditation", &chTEXT_TROFEI_MEDITATION_PATH, "trofi_meditaciya"},
          {"inconstancy", &chTEXT_TROFEI_BICH_PATH, "trofi_nepostoyanstvo"},
          {"sage", &chTEXT_TROFEI_SAGE_PATH, "trofi_mudrec"},
          {"lord", &chTEXT_TROFEI_OVERLORD_PATH, "trofi_povelitel.png"}}},
        {"window_liders", true,
         {{"back", &chLIDERPIC, "liderboard_fon.png"},
          {"table", &chLIDERTABLE, "liderboard_tablica.png"},
          {"under_table", &chLIDERUNDER, "under_table.png"}}},
        {"window_change_player", true,
         {{"back", &chPLAYPLAYERS, "players_fon.png"},
          {"item", &chPLAYERSSTROKE, "players_stroke.png"},
          {"list_back", &chPLAYERSBACK, "Names_back.jpg"},
          {"edit_box", &chEDITBOX, "edit_name_box.png"}}},
        {"window_settings", true,
         {{"violin", &chVIOLIN, "violin.png"},
          {"gear", &chGEAR, "gear.png"},
          {"fortepiano", &chFORTEPIANO, "fortepiano.png"}}},
        Single("window_scores", &chSCOREFON, "score_fon.png"),
        Single("window_change_resolution", &chRESOLUTION_FON, "select_fon.png"),
        Single("change_puzzle_screen", &chPTNS_GM_CHBOX_ROT, "check_rotate.png"),
        Single("exit_question", &chEXITQ, "ExitQ.png"),
        Single("save_question", &chSAVELOGO, "window_save_fon.png"),
        Single("choice_color_back", &chFrontColor, "window_standart_2_2.png"),
        Single("up_score_punel", &chUP_SCORE_PANEL, "score_panel.png"),
        Single("change_player", &chCHANGE_PLAYER, "change_player.png"),
        Single("rotation_text", &chROTATION_TEXT, "rotation_text.png"),
        {"play_panel", true,
         {{"panel", &chGAME_PLAY_PANEL, "PlayPanel.png"},
          {"exit", &chBUTTONDOOR, "exit_button.png"},
          {"frame", &chBUTTONFRAME, "button_ghost.png"},
          {"hint", &chBUTTONHELP, "button_hint.png"},
          {"image", &chBUTTONFLY, "button_image.png"},
          {"sort", &chBUTTONSORT, "button_sort.png"},
          {"magnifer", &chBUTTONMAG, "button_magnifier.png"},
          {"border", &chBUTTONBORDER, "button_border.png"},
          {"settings", &chBUTTONSETTINGS, "settings_button.png"}}},
        {"fly_frame", true,
         {{"x1", &chX1, "x1_button.png"},
          {"x2", &chX2, "x2_button.png"},
          {"x3", &chX3, "x3_button.png"},
          {"close", &chX, "close_button.png"}}},
        {"pocket", true,
         {{"button", &chBTNPOCKET, "button_pocket.png"},
          {"p2_1", &chPOCKETTILEH, "pocket2-1.png"},
          {"p1_2", &chPOCKETTILEW, "pocket1-2.png"},
          {"p1_1", &chPOCKETTILEWH, "pocket1-1.png"},
          {"p2_2", &chPOCKETFIX, "pocket2-2.png"}}},
        {"level_win", true,
         {{"complit", &chWINPIC, "complit_tablica.png"},
          {"replay", nullptr, "button_replay.png"},
          {"rot_yes", &chROT_YES, "complit_rotation.png"},
          {"rot_no", &chROT_NO, "complit_no_rotation.png"}}},
        {"loading_screen", true, {{"background", &chLOADBACK, "loadwin.png"}, {"gear", nullptr, "Loading.png"}}},
        {"author_screen", true, {{"blue_pic", &chAUTOR_PIC, "avtor_fon.png"}}},
        {"faq_screen", true,
         {{"mouse", &chFAQ_MOUSE, "windows_FAQ_fon2.png"},
          {"pocket", &chFAQ_POCKET, "windows_FAQ_fon1.png"},
          {"mouse_2", &chFAQ_MOUSE_2, "windows_FAQ_fon3.png"}}},
        {"sound", true, SoundEntries()},
        // Not a value of its own: the password of the edition pack, which is
        // read before the rest of this file (LoadEditionPassword).
        {"edition_pack", false, {{"edition_pack", nullptr, nullptr, &C_PAS_EDITION, kPackPassword}}, "password",
         Kind::Text},
    };
    return layout;
}

void ReadExtra(pugi::xml_node element, const ResNode& node, const ResEntry& entry) {
    if (!node.extraAttribute || !entry.extra) return;
    pugi::xml_attribute a = element.attribute(node.extraAttribute);
    if (node.extraKind == Kind::Int) {
        *static_cast<int32_t*>(entry.extra) = ClampedInt(a, -kPixels, kPixels);
    } else {
        // Files written before passwords were settings have none: the packs
        // keep the password they always had.
        SetText(static_cast<char**>(entry.extra), a ? a.value() : entry.extraDef);
    }
}

void ReadResource(pugi::xml_node root) {
    SetText(&C_NAME_PROGRESS_FILE, FirstElement(root).attribute("var").value());
    for (const ResNode& node : ResourceLayout()) {
        if (!node.group) {
            pugi::xml_node e = root.child(node.name);
            const ResEntry& entry = node.entries.front();
            if (entry.global) SetText(entry.global, e.attribute("var").value());
            ReadExtra(e, node, entry);
            continue;
        }
        // Inside a group the values go by position; names are not checked.
        pugi::xml_node e = FirstElement(root.child(node.name));
        for (const ResEntry& entry : node.entries) {
            if (entry.global) SetText(entry.global, e.attribute("var").value());
            ReadExtra(e, node, entry);
            e = NextElement(e);
        }
    }
}

// ---------------------------------------------------------------- config.xml

constexpr uint32_t kMostOverlayAlpha = 0xCC;
constexpr int32_t kOverlayColour = -1728053232; // 0x99000010

const std::vector<Value>& ConfigRoot() {
    static const std::vector<Value> v = {
        // Product and company name the per-user folder: never leave them empty.
        {"product", Kind::Text, &chTEXT_PRODUCT_NAME, "Kusochki", "Kusochki"},
        {"company", Kind::Text, &chTEXT_COMPANY_NAME, "Kusochki", "Kusochki"},
        {"white_splain_extra", Kind::Int, &C_WHITE_SPLAIN_EXTRA, "70", nullptr, -kPixels, kPixels},
        {"font_main_color", Kind::Int, &C_FONT_MAIN_COLOR, "-13744777", nullptr},
        {"button_hint_color_border", Kind::Int, &PLAY_PANEL_BUTTON_HINT_COLOR_BORDR, "-13312", nullptr},
        {"button_hint_color_back", Kind::Int, &PLAY_PANEL_BUTTON_HINT_COLOR_BACK, "-1996488705", nullptr},
        {"black_transluvent", Kind::Int, &BLACK_TRANSLUVENT, "-1728053232", nullptr},
        {"button_sokand_cancel_identy", Kind::Float, &BUTTONSOKANDCANCELINDENTY, "0.45", nullptr, -kFactor, kFactor},
        {"max_save", Kind::Int, &C_MAX_SAVES, "150", nullptr, 0, 100000},
        {"max_side_count", Kind::Int, &C_MOST_SIDE_COUNT, "40", nullptr, 0, 100000},
        {"time_for_reset_video_mode", Kind::Float, &C_TIME_FOR_RESET_VIDEO_MODE, "15", nullptr, 0, 3600},
        {"color_background_0", Kind::Int, &C_COLOR_BACKGROUND_0, "-10795", nullptr},
        {"color_background_1", Kind::Int, &C_COLOR_BACKGROUND_1, "-2818109", nullptr},
        {"color_background_2", Kind::Int, &C_COLOR_BACKGROUND_2, "-6968323", nullptr},
        {"color_background_3", Kind::Int, &C_COLOR_BACKGROUND_3, "-1", nullptr},
    };
    return v;
}

const std::vector<Value>& ConfigBook() {
    static const std::vector<Value> v = {
        {"max_frame_rotation", Kind::Float, &C_BOOKMAXFRAMEROTATION, "0", nullptr, -360, 360},
        {"offset_from_page", Kind::Int, &offsetfrompage, "65", nullptr, -kPixels, kPixels},
        {"size_of_frames_in_percent", Kind::Float, &SIZEOFFRAMESINBOOKPSNT, "0.6", nullptr, 0, kFactor},
        {"count_pixel_for_frame", Kind::Int, &COUNTPIXELFORFRAMEONBOOK, "20", nullptr, -kPixels, kPixels},
        {"count_pixel_for_frames_offset", Kind::Int, &C_COUNTPIXELFORFRAMESOFFSET, "-20", nullptr, -kPixels, kPixels},
        {"frames_extra_boundbox", Kind::Float, &C_FRAMES_EXTRA_BOUNDBOX, "1.3", nullptr, 0, kFactor},
        {"opt_size_ULX", Kind::Float, &BOOKOPTSIZEULX, "0.1", nullptr, -kFactor, kFactor},
        {"opt_size_ULY", Kind::Float, &BOOKOPTSIZEULY, "0.15", nullptr, -kFactor, kFactor},
        {"opt_size_DRX", Kind::Float, &BOOKOPTSIZEDRX, "0.9", nullptr, -kFactor, kFactor},
        {"opt_size_DRY", Kind::Float, &BOOKOPTSIZEDRY, "0.85", nullptr, -kFactor, kFactor},
    };
    return v;
}

const std::vector<Value>& ConfigTrophies() {
    static const std::vector<Value> v = {
        {"collector_1", Kind::Int, &COLLECTOR_1, "10", nullptr, 0, kCount},
        {"collector_2", Kind::Int, &COLLECTOR_2, "100", nullptr, 0, kCount},
        {"collector_3", Kind::Int, &COLLECTOR_3, "1000", nullptr, 0, kCount},
        {"collector_4", Kind::Int, &COLLECTOR_4, "10000", nullptr, 0, kCount},
        {"collector_5", Kind::Int, &COLLECTOR_5, "1000000", nullptr, 0, kCount},
        {"jigsaw_master_1", Kind::Int, &JIGSAW_MASTER_1, "10000", nullptr, 0, kCount},
        {"jigsaw_master_2", Kind::Int, &JIGSAW_MASTER_2, "100000", nullptr, 0, kCount},
        {"jigsaw_master_3", Kind::Int, &JIGSAW_MASTER_3, "1000000", nullptr, 0, kCount},
        {"endurence_1", Kind::Int, &ENDURANCE_1, "10", nullptr, 0, kCount},
        {"endurence_2", Kind::Int, &ENDURANCE_2, "100", nullptr, 0, kCount},
        {"endurence_3", Kind::Int, &ENDURANCE_3, "500", nullptr, 0, kCount},
        {"endurence_4", Kind::Int, &ENDURANCE_4, "1000", nullptr, 0, kCount},
        {"meditation_1", Kind::Int, &MEDITATION_1, "3600", nullptr, 0, kCount},
        {"meditation_2", Kind::Int, &MEDITATION_2, "18000", nullptr, 0, kCount},
        {"meditation_3", Kind::Int, &MEDITATION_3, "36000", nullptr, 0, kCount},
        {"meditation_4", Kind::Int, &MEDITATION_4, "180000", nullptr, 0, kCount},
        {"inconstancy_1", Kind::Int, &BICH_1, "1", nullptr, 0, kCount},
        {"inconstancy_2", Kind::Int, &BICH_2, "5", nullptr, 0, kCount},
        {"inconstancy_3", Kind::Int, &BICH_3, "10", nullptr, 0, kCount},
        {"inconstancy_4", Kind::Int, &BICH_4, "20", nullptr, 0, kCount},
        {"sage_1", Kind::Int, &SAGE_1, "5", nullptr, 0, kCount},
        {"sage_2", Kind::Int, &SAGE_2, "10", nullptr, 0, kCount},
        {"sage_3", Kind::Int, &SAGE_3, "15", nullptr, 0, kCount},
        {"sage_4", Kind::Int, &SAGE_4, "30", nullptr, 0, kCount},
        {"sage_5", Kind::Int, &SAGE_5, "50", nullptr, 0, kCount},
        {"sage_6", Kind::Int, &SAGE_6, "100", nullptr, 0, kCount},
    };
    return v;
}

void ReadConfig(pugi::xml_node root) {
    ReadValues(root, ConfigRoot());
    // Both name the player's folder inside the documents folder: an empty
    // name, "..", a "/" or a control byte would put it elsewhere.
    for (char** name : {&chTEXT_PRODUCT_NAME, &chTEXT_COMPANY_NAME}) {
        if (ZEM::iFile::IsPlainName(*name) && std::strlen(*name) <= kMaxFolderName) continue;
        ZEM::Log(ZEM::LogLevel::Warn, "config.xml: \"%s\" is not a plain folder name; \"Kusochki\" is used\n", *name);
        SetText(name, "Kusochki");
    }
    // The layer behind every dialog must let the screen show through: a
    // nearly opaque one would black out the game behind a notice.
    if (static_cast<uint32_t>(BLACK_TRANSLUVENT) >> 24 > kMostOverlayAlpha) {
        ZEM::Log(ZEM::LogLevel::Warn, "config.xml: black_transluvent %08X hides the screen; the default is used\n",
                    static_cast<unsigned>(BLACK_TRANSLUVENT));
        BLACK_TRANSLUVENT = kOverlayColour;
    }
    if (pugi::xml_node splash = root.child("color_splash"))
        C_COLOR_SPLASH = static_cast<int32_t>(std::strtoul(splash.attribute("var").value(), nullptr, 16));
    ReadValues(root.child("book"), ConfigBook());
    ReadValues(root.child("trofy"), ConfigTrophies());
}

// ---------------------------------------------------------------- strings.xml

// One line per text: its element in the strings files, the global it fills,
// the Russian and the English default. Texts added after the first
// strings.xml are marked "newer": an older file lacks them, so the default
// stands in for a missing one.
struct TextEntry {
    const char* element;
    char** global;
    const char* russian;
    const char* english;
    bool newer = false;
};

constexpr bool kNewer = true;

const std::vector<TextEntry>& TextTable() {
    static const std::vector<TextEntry> v = {
        {"main_header", &chTEXT_MAIN_HEADER, "Добро пожаловать, %s!", "Welcome, %s!"},
        {"settings_header", &chTEXT_SETTINGS_GAME_HEADER, "Настройки", "Settings"},
        {"game_music", &chTEXT_SETTINGS_GAME_MUSIC, "Громкость музыки", "Music volume"},
        {"game_sound", &chTEXT_SETTINGS_GAME_SOUND, "Громкость звука", "Sound volume"},
        {"game_cursor", &chTEXT_SETTINGS_GAME_CURSOR, "Игровые курсоры", "Game cursors"},
        {"game_fast_collector", &chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "Быстрая сборка", "Quick assembly", kNewer},
        {"game_help", &chTEXT_SETTINGS_GAME_HELP, "Помощь", "Help", kNewer},
        {"game_background", &chTEXT_SETTINGS_GAME_BACKGROUND, "Цвет заднего фона", "Background colour"},
        {"score_board_header", &chTEXT_SCORE_BOARD_HEADER, "Достижения", "Achievements"},
        {"score_board_item_score", &chTEXT_SCORE_BOARD_ITEM_SCORE, "Очки:\t\t\t%i", "Score:\t%i"},
        {"score_board_item_piece", &chTEXT_SCORE_BOARD_ITEM_PIECE, "Частей:\t%i", "Pieces:\t%i"},
        {"score_board_item_time", &chTEXT_SCORE_BOARD_ITEM_TIME, "Время:\t\t%0*i:%0*i", "Time:\t\t%0*i:%0*i"},
        {"score_board_item_time_hours", &chTEXT_SCORE_BOARD_ITEM_TIME_HOURS, "Время:\t\t%0*i:%0*i:%0*i",
         "Time:\t\t%0*i:%0*i:%0*i", kNewer},
        {"down_panelka_options", &chTEXT_DWNPANELKA_OPTIONS, "Настройки", "Settings"},
        {"down_panelka_score", &chTEXT_DWNPANELKA_SCORS, "Достижения", "Achievements"},
        {"down_panelka_play", &chTEXT_DWNPANELKA_PLAY, "Играть", "Play"},
        {"down_panelka_change", &chTEXT_DWNPANELKA_CHANGE, "Изменить", "Change"},
        {"down_panelka_exit", &chTEXT_DWNPANELKA_EXIT, "Выход", "Exit"},
        {"down_panelka_top", &chTEXT_DWNPANELKA_TOP, "Лучшие", "Best"},
        {"down_panelka_trofy", &chTEXT_DWNPANELKA_TROFEI, "Трофеи", "Trophies"},
        {"lider_board_header", &chTEXT_LIDER_BOARD_HEADER, "Лучшие", "Best results"},
        {"default_player_name", &chTEXT_DEFAULT_NAME, "Игрок", "Player"},
        {"trofey_board_header", &chTEXT_TROFEI_BOARD_HEADER, "Трофеи", "Trophies"},
        {"player_selection_add", &chTEXT_PLAYER_SELECTION_ADD, "Добавить", "Add"},
        {"player_selection_del", &chTEXT_PLAYER_SELECTION_DEL, "Удалить", "Delete"},
        {"new_player_header", &chTEXT_NEW_PLAYER_HEADER, "Новый игрок", "New player"},
        {"new_player_please", &chTEXT_NEW_PLAYER_PLEASE, "Пожалуйста, введите ваше имя", "Please enter your name"},
        {"dialog_win_header_1", &chTEXT_DIALOG_WIN_HEADER_1, "Поздравляем!", "Congratulations!"},
        {"dialog_win_score", &chTEXT_DIALOG_WIN_SCORE, "Очки", "Score"},
        {"dialog_win_time", &chTEXT_DIALOG_WIN_TIME, "Время", "Time"},
        {"dialog_win_yes", &chTEXT_DIALOG_WIN_YES, "Да", "Yes"},
        {"dialog_win_no", &chTEXT_DIALOG_WIN_NO, "Нет", "No"},
        {"dialog_win_rot", &chTEXT_DIALOG_WIN_ROTATION, "Поворот", "Rotation"},
        {"dialog_win_count_piece", &chTEXT_DIALOG_WIN_AMOUNT, "Пазлы", "Pieces"},
        {"dialog_select_resolution_header", &chTEXT_DIALOG_SELECT_RESOLUTION_HEADER, "Выбор разрешения",
         "Screen resolution"},
        {"dialog_select_resolution_FS", &chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN, "На весь экран", "Full screen"},
        {"dialog_select_resolution_xga", &chTEXT_DIALOG_SELECT_RESOLUTION_XGA, "1024x768", "1024x768"},
        {"dialog_select_resolution_mac_air", &chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR, "1440x900", "1440x900"},
        {"dialog_select_resolution_fullHD", &chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD, "1920x1080", "1920x1080"},
        {"dialog_select_resolution_system", &chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM, "\n(системное)", "\n(system)"},
        {"dialog_apply_resolution", &chTEXT_DIALOG_APPLY_RESOLUTION, "Подтвердите смену разрешения",
         "Confirm the new resolution"},
        {"settings_menu_header", &chTEXT_SETTINGS_MENU_HEADER, "Настройки", "Settings"},
        {"settings_menu_resolution", &chTEXT_SETTINGS_MENU_RESOLUTION, "Разрешение", "Resolution"},
        {"settings_menu_autor", &chTEXT_SETTINGS_MENU_AUTOR, "Авторы", "Credits"},
        {"settings_menu_language", &chTEXT_SETTINGS_MENU_LANGUAGE, "Язык", "Language", kNewer},
        {"settings_menu_language_later", &chTEXT_SETTINGS_MENU_LANGUAGE_LATER, "Язык сменится при следующем запуске",
         "The language changes at the next start", kNewer},
        {"change_screen_count", &chTEXT_IMG_CHANGE_SCREEN_COUNT, "Количество кусочков %i", "Number of pieces %i"},
        {"change_screen_distort", &chTEXT_IMG_CHANGE_SCREEN_DISTORT, "Искажение %i", "Distortion %i"},
        {"play_panel_exit", &chTEXT_PLAY_PANEL_EXIT, "Выход", "Exit"},
        {"play_panel_border", &chTEXT_PLAY_PANEL_BORDER, "Граница", "Border"},
        {"play_panel_iso", &chTEXT_PLAY_PANEL_ISO, "Образ", "Ghost"},
        {"play_panel_help", &chTEXT_PLAY_PANEL_HELP, "Подсказка", "Hint"},
        {"play_panel_fly", &chTEXT_PLAY_PANEL_FLY, "Картинка", "Picture"},
        {"play_panel_sort", &chTEXT_PLAY_PANEL_SORT, "Сортировка", "Sort"},
        {"play_panel_mag", &chTEXT_PLAY_PANEL_MAG, "Лупа", "Magnifier"},
        {"play_panel_settings", &chTEXT_PLAY_PANEL_SETTINGS, "Настройки", "Settings"},
        {"authors_header", &chTEXT_AUTHORS_HEADER, "Авторы", "Credits"},
        {"authors_company_1", &chTEXT_AUTHORS_COMPANY_1, "Kusochki", "Kusochki"},
        {"authors_company_2", &chTEXT_AUTHORS_COMPANY_2, "Сообщество свободных программ", "The free software community"},
        {"authors_artist", &chTEXT_AUTHORS_ARTIST, "Художник", "Artist"},
        {"authors_artist_name", &chTEXT_AUTHORS_ARTIST_NAME, "Авторы свободных фотографий",
         "Authors of free photographs"},
        {"authors_programmers", &chTEXT_AUTHORS_PROGRAMMER, "Программисты", "Programmers"},
        {"authors_programmers_name", &chTEXT_AUTHORS_PROGRAMMER_NAME, "Команда Kusochki\n\nАвторы SDL\n\nАвторы pugixml",
         "The Kusochki team\n\nThe SDL authors\n\nThe pugixml authors"},
        {"authors_manager", &chTEXT_AUTHORS_MANAGER, "Менеджер", "Manager"},
        {"authors_manager_name", &chTEXT_AUTHORS_MANAGER_NAME, "Команда Kusochki", "The Kusochki team"},
        {"exit_game", &chTEXT_EXIT_GAME, "Выйти?", "Quit?"},
        {"save_puzzle", &chTEXT_SAVE_PUZZLE, "Сохранить пазл?", "Save the puzzle?"},
        {"profile_manager_header", &chTEXT_PROFILE_MANAGER_HEADER, "Игроки:", "Players:"},
        {"trofey_collector", &chTEXT_TROFEI_COLLECTOR,
         "Собиратель - можно получить за сбор \n10, 100, 1.000, 10.000, 1.000.000 частей",
         "Collector - earned for assembling \n10, 100, 1,000, 10,000, 1,000,000 pieces"},
        {"trofey_jigsow_master", &chTEXT_TROFEI_JIGSAW_MASTER,
         "Мастер JigSaw - можно получить за \n10.000, 100.000 и 1.000.000 - очков",
         "JigSaw Master - earned for \n10,000, 100,000 and 1,000,000 points"},
        {"trofey_endurence", &chTEXT_TROFEI_ENDURANCE,
         "Терпеливость - можно получить за сбор \nпазла из 10, 100, 500 и 1.000 частей",
         "Patience - earned for assembling \na puzzle of 10, 100, 500 and 1,000 pieces"},
        {"trofey_meditation", &chTEXT_TROFEI_MEDITATION, "Медитация - можно получить за \n1, 5, 10 и 50 часов игры",
         "Meditation - earned for \n1, 5, 10 and 50 hours of play"},
        {"trofey_inconstancy", &chTEXT_TROFEI_BICH,
         "Непостоянность - можно получить за сбор \n1, 5, 10 и 20 раных картнок",
         "Inconstancy - earned for assembling \n1, 5, 10 and 20 different pictures"},
        {"trofey_sage", &chTEXT_TROFEI_SAGE,
         "Мудрец - можно получить за безошибочное соединение \n5, 10, 15, 30, 50 и 100 частей подряд",
         "Sage - earned for joining without a mistake \n5, 10, 15, 30, 50 and 100 pieces in a row"},
        {"trofey_lord", &chTEXT_TROFEI_OVERLORD,
         "Повелитель JigSaw - можно получить за сбор пазла \nминимум из 200 частей не пользуяюсь "
         "никакими\nподсказками, сортировками или карманом",
         "JigSaw Overlord - earned for assembling a puzzle \nof at least 200 pieces without any\nhints, sorting "
         "or the pocket"},
        {"trofey_collector_header", &chTEXT_TROFEI_COLLECTOR_HEADER, "Собиратель", "Collector"},
        {"trofey_jigsow_master_header", &chTEXT_TROFEI_JIGSAW_MASTER_HEADER, "Мастер JigSaw", "JigSaw Master"},
        {"trofey_endurence_header", &chTEXT_TROFEI_ENDURANCE_HEADER, "Терпеливость", "Patience"},
        {"trofey_meditation_header", &chTEXT_TROFEI_MEDITATION_HEADER, "Медитация", "Meditation"},
        {"trofey_inconstancy_header", &chTEXT_TROFEI_BICH_HEADER, "Непостоянность", "Inconstancy"},
        {"trofey_sage_header", &chTEXT_TROFEI_SAGE_HEADER, "Мудрец", "Sage"},
        {"trofey_lord_header", &chTEXT_TROFEI_OVERLORD_HEADER, "Повелитель JigSaw", "JigSaw Overlord"},
        {"score_up", &chTEXT_PUZZLE_SCORE_UP, "счёт: %i", "score: %i"},
        {"faq_header", &chTEXT_FAQ_HEADER, "Подсказка", "Help"},
        {"faq_about_mouse_rotation", &chTEXT_FAQ_MOUSE, "Для поворота элемента\nиспользуйте правую\nкнопку мыши.",
         "To turn a piece,\nuse the right\nmouse button."},
        {"faq_about_mouse_no_rot", &chTEXT_FAQ_MOUSE_ROTATION,
         "Чтобы переместить элемент,\nщелкните на нем левой кнопкой\nмыши, затем перенесите его \nв нужное место.",
         "To move a piece, click it\nwith the left mouse button,\nthen carry it to its place."},
        {"faq_about_pocket", &chTEXT_FAQ_POCKET,
         "В верхнем левом углу экрана \nнаходится карман, в который\nможно складывать элементы, для\nосвобождения "
         "места на игровой\nобласти при сборе пазла.",
         "In the top left corner of the\nscreen is a pocket: put pieces\nin it to make room on the\nboard while "
         "you assemble\nthe puzzle."},
        {"book_category_save", &chTEXT_BOOK_SAVE, "Сохранения", "Saves"},
        {"other_resolution", &chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES,
         "Этот пазл собирался с другим разрешением\nвозможно текущие размеры экрана не \nсоответствуют настройкам "
         "картинки.\nПродолжить?",
         "This puzzle was assembled at another\nresolution: the screen's size may not\nsuit the picture's "
         "settings.\nContinue?"},
        {"change_player", &chTEXT_CHANGE_PLAYER, "Выбор игрока", "Change player"},
        {"save_failed", &chTEXT_SAVE_FAILED,
         "Не удалось сохранить пазл:\nнет места на диске или папка\nигрока недоступна для записи.",
         "The puzzle could not be saved:\nthe disk is full or the player's\nfolder cannot be written.", kNewer},
        {"record_failed", &chTEXT_RECORD_FAILED,
         "Результат не удалось записать:\nнет места на диске или папка\nигрока недоступна для записи.\nИгра "
         "попробует снова при выходе.",
         "The result could not be written:\nthe disk is full or the player's\nfolder cannot be written.\nThe game "
         "will try again on exit.",
         kNewer},
        {"saves_full", &chTEXT_SAVES_FULL,
         "Все места для сохранений заняты.\nУдалите ненужное сохранение\nна странице «Сохранения».",
         "All the save slots are taken.\nDelete a save you no longer\nneed on the “Saves” page.", kNewer},
        {"save_damaged", &chTEXT_SAVE_DAMAGED, "Это сохранение повреждено\nи не может быть загружено.",
         "This save is damaged\nand cannot be loaded.", kNewer},
        {"save_damaged_mark", &chTEXT_SAVE_DAMAGED_MARK, "повреждено", "damaged", kNewer},
        {"continue_puzzle", &chTEXT_CONTINUE_PUZZLE, "Продолжить собирать?", "Go on with this puzzle?", kNewer},
        {"autosave_mark", &chTEXT_AUTOSAVE_MARK, "автосохранение", "autosave", kNewer},
        {"delete_save", &chTEXT_DELETE_SAVE, "Удалить сохранение?", "Delete this save?", kNewer},
        {"delete_player", &chTEXT_DELETE_PLAYER, "Удалить игрока «%s»\nи все его сохранения?",
         "Delete the player “%s”\nand all their saves?", kNewer},
        {"delete_player_failed", &chTEXT_DELETE_PLAYER_FAILED,
         "Не удалось удалить игрока «%s»:\nего папка недоступна для записи.",
         "The player “%s” could not be deleted:\ntheir folder cannot be written.", kNewer},
        {"name_too_long", &chTEXT_NAME_TOO_LONG, "Не длиннее %s знаков", "No longer than %s characters", kNewer},
        {"name_space", &chTEXT_NAME_SPACE, "Пробел — только один, между словами", "One space only, between words",
         kNewer},
        {"name_sign", &chTEXT_NAME_SIGN, "Этот знак нельзя использовать в имени",
         "This character cannot be in a name", kNewer},
        {"name_taken", &chTEXT_NAME_TAKEN, "Игрок с таким именем уже есть", "A player with this name already exists",
         kNewer},
        {"own_category", &chTEXT_OWN_CATEGORY, "Мои картинки", "My pictures", kNewer},
        {"photo_not_image", &chTEXT_PHOTO_NOT_IMAGE,
         "Файл «%s» — не картинка\nили он повреждён.\nПодходят JPEG, PNG, WebP и BMP.",
         "The file “%s” is not a picture\nor it is damaged.\nJPEG, PNG, WebP and BMP will do.", kNewer},
        {"photo_too_many_pixels", &chTEXT_PHOTO_TOO_MANY_PIXELS,
         "Картинка «%s» слишком велика:\nв ней больше 100 мегапикселей.",
         "The picture “%s” is too large:\nit has more than 100 megapixels.", kNewer},
        {"photo_file_too_large", &chTEXT_PHOTO_FILE_TOO_LARGE, "Файл «%s» слишком велик:\nон больше 200 МБ.",
         "The file “%s” is too large:\nit is over 200 MB.", kNewer},
        {"photo_too_small", &chTEXT_PHOTO_TOO_SMALL, "Картинка «%s» слишком мала\nили узка для пазла.",
         "The picture “%s” is too small\nor too narrow for a puzzle.", kNewer},
        {"photo_unreadable", &chTEXT_PHOTO_UNREADABLE, "Файл «%s»\nне удалось прочитать.",
         "The file “%s”\ncould not be read.", kNewer},
        {"photo_not_file", &chTEXT_PHOTO_NOT_FILE, "«%s» — это папка.\nПеретащите в игру сами картинки.",
         "“%s” is a folder.\nDrop the pictures themselves.", kNewer},
        {"photo_store_failed", &chTEXT_PHOTO_STORE_FAILED,
         "Картинку «%s» не удалось сохранить:\nнет места на диске или папка\nнедоступна для записи.",
         "The picture “%s” could not be kept:\nthe disk is full or the folder\ncannot be written.", kNewer},
        {"photo_delete", &chTEXT_PHOTO_DELETE,
         "Убрать картинку «%s» из книги?\nЕё файл останется в папке «Удалённые».",
         "Take the picture “%s” out of the book?\nIts file stays in the “Удалённые” folder.", kNewer},
        {"photo_missing", &chTEXT_PHOTO_MISSING,
         "Картинки этого сохранения\nбольше нет в книге. Верните её файл\nв папку «Мои картинки».",
         "This save's picture is no longer\nin the book. Put its file back\ninto the “Мои картинки” folder.", kNewer},
        {"photo_loading", &chTEXT_PHOTO_LOADING, "Загрузка", "Loading", kNewer},
    };
    return v;
}

const char* InLanguage(const TextEntry& e, Language language) {
    return language == Language::Russian ? e.russian : e.english;
}

// The table as values to read and write in one language.
const std::vector<Value>& StringValues(Language language) {
    static std::vector<Value> byLanguage[2];
    std::vector<Value>& v = byLanguage[language == Language::Russian ? 0 : 1];
    if (v.empty())
        for (const TextEntry& e : TextTable()) {
            const char* text = InLanguage(e, language);
            v.push_back({e.element, Kind::Text, e.global, text, e.newer ? text : nullptr});
        }
    return v;
}

void ReadStrings(pugi::xml_node root, Language language) {
    for (pugi::xml_node c = FirstElement(root.child("book_category")); c; c = NextElement(c))
        chCATEGORIES_NAMES.emplace_back(c.attribute("var").value());
    if (pugi::xml_node e = root.child("error_resolution"))
        SetText(&chTEXT_ERROR_MESSAGE_RESOLUTION, e.attribute("var").value());
    if (pugi::xml_node e = root.child("copyright1")) {
        SetText(&chTEXT_COPYRIGHT1, e.attribute("var").value());
        COPYRIGHT_POS_X = ClampedInt(e.attribute("x"), -kPixels, kPixels);
        COPYRIGHT_POS_Y = ClampedInt(e.attribute("y"), -kPixels, kPixels);
    }
    if (pugi::xml_node e = root.child("copyright_title")) {
        SetText(&chTEXT_COPYRIGHT2, e.attribute("var").value());
        COPYRIGHT_TITLE_POS_X = ClampedInt(e.attribute("x"), -kPixels, kPixels);
        COPYRIGHT_TITLE_POS_Y = ClampedInt(e.attribute("y"), -kPixels, kPixels);
    }
    ReadValues(root, StringValues(language));
}

// Parses a file from disk; a missing or damaged file gives whatever the parser
// delivered (possibly nothing), never an error.
void ReadFile(const char* name, void (*read)(pugi::xml_node)) {
    pugi::xml_document doc;
    ZEM::LoadXmlFile(doc, ZEM::SettingsFile(name));
    read(doc.document_element());
}

} // namespace

// ---------------------------------------------------------------- writers

void SaveDefaultResource() {
    ZEM::Log(ZEM::LogLevel::Debug, "SAVE_DEFAULT_RESOURCE ... %s\n", ZEM::SettingsFile("resource.xml", true).c_str());
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("resource");
    root.append_child("progress_file").append_attribute("var") = "Progress.xml";
    for (const ResNode& node : ResourceLayout()) {
        pugi::xml_node parent = node.group ? root.append_child(node.name) : root;
        for (const ResEntry& entry : node.entries) {
            pugi::xml_node e = parent.append_child(entry.element);
            if (entry.def) e.append_attribute("var") = entry.def;
            if (node.extraAttribute && entry.extraDef) e.append_attribute(node.extraAttribute) = entry.extraDef;
        }
    }
    SaveDocument(doc, "resource.xml");
    ZEM::Log(ZEM::LogLevel::Debug, "SAVE_DEFAULT_RESOURCE   OK\n");
}

namespace {

void DefaultConfig(pugi::xml_document& doc) {
    pugi::xml_node root = doc.append_child("config");
    WriteValues(root, ConfigRoot());
    WriteValues(root.append_child("book"), ConfigBook());
    WriteValues(root.append_child("trofy"), ConfigTrophies());
}

void DefaultStrings(pugi::xml_document& doc, Language language) {
    pugi::xml_node root = doc.append_child("strings");
    pugi::xml_node categories = root.append_child("book_category");
    for (int i = 0; i < 5; ++i) {
        std::string name = "book_category_" + std::to_string(i);
        std::string text = (language == Language::Russian ? "Пазлы " : "Puzzles ") + std::to_string(i + 1);
        categories.append_child(name.c_str()).append_attribute("var") = text.c_str();
    }
    WriteValues(root, StringValues(language));
}

// Reads one of the game's own files; one that is there but is no such file
// (a folder, empty, not XML, another root) gives way to the defaults the game
// would write, with a line naming the file and the repair. The file is left
// as it is: the game folder may not be writable.
void ReadOrDefault(const char* name, const char* rootName,
                   const std::function<void(pugi::xml_document&)>& makeDefault,
                   const std::function<void(pugi::xml_node)>& read) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = ZEM::LoadXmlFile(doc, ZEM::SettingsFile(name));
    if (!parsed || std::strcmp(doc.document_element().name(), rootName) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "%s is damaged (%s): the game's default settings are used. Reinstall the "
                    "game to repair it, or delete %s to have it written afresh.\n",
                    SettingsFilePlace(name).c_str(), parsed ? "not the expected root" : parsed.description(), name);
        doc.reset();
        makeDefault(doc);
    }
    read(doc.document_element());
}

} // namespace

void SaveDefaultConfig() {
    pugi::xml_document doc;
    DefaultConfig(doc);
    SaveDocument(doc, "config.xml");
}

void SaveDefaultStrings(Language language) {
    pugi::xml_document doc;
    DefaultStrings(doc, language);
    SaveDocument(doc, StringsFileName(language));
}

const char* DefaultText(char* const* global, Language language) {
    for (const TextEntry& e : TextTable())
        if (e.global == global) return InLanguage(e, language);
    return "";
}

std::vector<TextDefault> TextDefaults() {
    std::vector<TextDefault> all;
    for (const TextEntry& e : TextTable()) all.push_back({e.element, e.global, e.russian, e.english});
    return all;
}

// ---------------------------------------------------------------- loading

void LoadConfig() {
    delete[] chTEXT_COPYRIGHT1;
    delete[] chTEXT_COPYRIGHT2;
    chTEXT_COPYRIGHT1 = nullptr;
    chTEXT_COPYRIGHT2 = nullptr;
    SetText(&chTEXT_ERROR_MESSAGE_RESOLUTION, "");
    C_COLOR_SPLASH = static_cast<int32_t>(0xFF000000);
    chCATEGORIES_NAMES.clear();
    ZEM::Log(ZEM::LogLevel::Debug, "RESOURCE LOADING...\n");

    if (!ZEM::ifile.CheckFileExist(ZEM::SettingsFile("resource.xml").c_str())) SaveDefaultResource();
    ReadFile("resource.xml", ReadResource);
    ZEM::Log(ZEM::LogLevel::Debug, "load config...\n");
    if (!ZEM::ifile.CheckFileExist(ZEM::SettingsFile("config.xml").c_str())) SaveDefaultConfig();
    ReadOrDefault("config.xml", "config", DefaultConfig, ReadConfig);
    ZEM::Log(ZEM::LogLevel::Debug, "load strings...\n");
    const Language language = gLanguage;
    const char* strings = StringsFileName(language);
    if (!ZEM::ifile.CheckFileExist(ZEM::SettingsFile(strings).c_str())) SaveDefaultStrings(language);
    ReadOrDefault(
        strings, "strings", [language](pugi::xml_document& doc) { DefaultStrings(doc, language); },
        [language](pugi::xml_node root) { ReadStrings(root, language); });
    ZEM::Log(ZEM::LogLevel::Debug, "RESOURCE LOADING   OK\n");
}

const char* LoadEditionPassword() {
    pugi::xml_document doc;
    pugi::xml_attribute a;
    if (ZEM::LoadXmlFile(doc, ZEM::SettingsFile("resource.xml")))
        a = doc.document_element().child("edition_pack").attribute("password");
    SetText(&C_PAS_EDITION, a ? a.value() : kPackPassword);
    return C_PAS_EDITION;
}

std::vector<std::string> MenuPictureNames() {
    std::vector<std::string> names;
    for (const ResNode& node : ResourceLayout())
        if (std::strcmp(node.name, "main_screen") == 0)
            for (const ResEntry& entry : node.entries) names.emplace_back(*entry.global ? *entry.global : "");
    names.emplace_back(chCURNAME ? chCURNAME : "");
    return names;
}

namespace {

BookLayout BookLayoutDefaults() { return BookLayout{0.0f, 0.6f, 1.3f, 65, 20, -20, 0.1f, 0.15f, 0.9f, 0.85f}; }

// A book whose pages cover a good part of the screen, frames of a size, and
// margins and turns that keep them on their pages.
bool Usable(const BookLayout& b) {
    auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    return within(b.ulx, 0, 1) && within(b.drx, 0, 1) && within(b.uly, 0, 1) && within(b.dry, 0, 1) &&
           b.drx - b.ulx >= 0.4f && b.dry - b.uly >= 0.4f && within(b.framesPercent, 0.1, 1.5) &&
           within(b.framesExtraBound, 0.5, 3) && within(b.maxFrameRotation, -45, 45) &&
           within(b.offsetFromPage, -200, 200) && within(b.pixelForFrame, -100, 100) &&
           within(b.framesOffset, -200, 200);
}

} // namespace

BookLayout BookLayoutInUse() {
    const BookLayout read{C_BOOKMAXFRAMEROTATION, SIZEOFFRAMESINBOOKPSNT, C_FRAMES_EXTRA_BOUNDBOX,
                          offsetfrompage, COUNTPIXELFORFRAMEONBOOK, C_COUNTPIXELFORFRAMESOFFSET,
                          BOOKOPTSIZEULX, BOOKOPTSIZEULY, BOOKOPTSIZEDRX, BOOKOPTSIZEDRY};
    if (Usable(read)) return read;
    static bool told = false;
    if (!told) {
        told = true;
        ZEM::Log(ZEM::LogLevel::Warn, "config.xml: the book's layout numbers (<book>) do not describe a book on the screen: "
                    "drawn with the defaults; delete config.xml to have it written afresh\n");
    }
    return BookLayoutDefaults();
}

std::string CheckMenuResources() {
    const std::string repair = " Reinstall the game to repair it, or delete " + SettingsFilePlace("resource.xml") +
                               " to get the default settings.";
    const std::string pack = C_NAME_PACK_MENU ? C_NAME_PACK_MENU : "";
    std::vector<std::string> names = MenuPictureNames();
    bool unnamed = pack.empty();
    for (const std::string& name : names) unnamed = unnamed || name.empty();
    if (unnamed)
        return "The game cannot start: resource.xml is damaged (it does not name the main menu's pack and "
               "pictures)." + repair;
    ZEM::iFile reader;
    if (reader.ZipOpen(pack.c_str()) != 1)
        return "The game cannot start: the main menu's pack " + pack + " is missing or damaged." + repair;
    for (const std::string& name : names) {
        if (reader.ZipFindFile(name.c_str()) == 1 && reader.ZipReadFile(C_PAS_MENY) == 1) continue;
        return "The game cannot start: " + name + " cannot be read from the main menu's pack " + pack +
               " (the pack is damaged, or its password in resource.xml is wrong)." + repair;
    }
    return {};
}

std::string CheckGameFiles() {
    const std::string repair = " Reinstall the game to repair it.";
    struct PACK {
        const char* name;
        const char* holds;
    } packs[] = {{C_NAME_PACK_FONTS, "the letters of every text"},
                 {C_NAME_PACK_GUI, "the pictures of the dialogs"},
                 {C_NAME_PACK_BOOK, "the pictures of the book"}};
    for (const PACK& p : packs) {
        const std::string name = p.name ? p.name : "";
        ZEM::iFile reader;
        if (!name.empty() && reader.ZipOpen(name.c_str()) == 1) continue;
        return "The game cannot start: the pack " + (name.empty() ? std::string("(unnamed in resource.xml)") : name) +
               " with " + p.holds + " is missing or damaged." + repair;
    }
    // The book's list of pictures: without it the book is empty.
    pugi::xml_document list;
    const pugi::xml_parse_result parsed = ZEM::LoadXmlFile(list, "pzls.xml");
    if (!parsed || !list.document_element())
        return std::string("The game cannot start: pzls.xml, the list of the book's pictures, is missing or "
                           "damaged (") + parsed.description() + ")." + repair;
    return {};
}

std::unique_ptr<pugi::xml_document> GetXML(const char* name) {
    auto doc = std::make_unique<pugi::xml_document>();
    ZEM::iFile& f = ZEM::ifile;
    if (f.currentPack) {
        if (f.ZipOpen(f.currentPack) == 1) {
            bool ok = f.ZipFindFile(name) == 1 && f.ZipReadFile(f.currentPassword) == 1;
            if (ok) doc->load_buffer(f.GetReadBuffer(), static_cast<size_t>(f.GetReadSize()));
            f.ZipClearData();
            f.ZipCloze();
            if (!ok) {
                ZEM::Log(ZEM::LogLevel::Error, "%s not read from %s\n", name ? name : "", f.currentPack);
                return nullptr;
            }
            return doc;
        }
    }
    ZEM::LoadXmlFile(*doc, name);
    return doc;
}
