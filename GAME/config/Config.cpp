/*
 * Loads the game's settings from three XML files into a GameConfig and writes default copies of
 * them: resource.xml (pack names, passwords, picture and sound file names), config.xml (colours,
 * limits, book layout, trophy thresholds) and the strings file of the current language. Each file
 * is described by a static table (ResourceLayout, ConfigRoot/ConfigBook/ConfigTrophies,
 * TextTable). The same table drives both the writer of the default file and the reader, so the
 * order of a table is the order of the file. Texts are copied into buffers the config owns through
 * SetText, and numbers are clamped as they are read. LoadConfig writes any missing file before
 * reading it, and a damaged config.xml or strings file gives way to defaults built in memory. The
 * remaining functions check packs and pictures before startup, pick a usable book layout and read
 * XML from the current pack or from disk.
 */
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
using GAME::GameConfig;
using GAME::StringsFileName;

namespace GAME {

// Copies text, terminator included, into a new buffer and points member at it. The buffer is kept
// in ownedTexts under the address of the member itself. A second call for the same member
// therefore replaces the map entry and frees the earlier copy, so a char* taken from the member
// before then no longer points at live text. text must not be null, since strlen reads it; an
// empty string gives a one-byte buffer holding only the terminator.
void GameConfig::SetText(char*& member, const char* text) {
    const size_t n = std::strlen(text);
    std::unique_ptr<char[]> copy(new char[n + 1]);
    std::memcpy(copy.get(), text, n + 1);
    // get() is read before the move below, which leaves copy empty.
    member = copy.get();
    // Keyed by &member, a pointer to a field of this GameConfig, so each field holds at most one
    // owned text at a time.
    ownedTexts[&member] = std::move(copy);
}

namespace {
// Set by UseConfig; while it is null, TheConfig hands out its own function-local instance.
GameConfig* registered = nullptr;
} // namespace

// Returns the config registered with UseConfig, or else a local instance created on the first
// call. Passing nullptr to UseConfig sends callers back to that local instance. A registered
// config must outlive every use made through TheConfig, because only its address is kept.
GameConfig& TheConfig() {
    static GameConfig own;
    return registered ? *registered : own;
}

// Stores the pointer only; nothing is copied or loaded, and the caller keeps ownership.
void UseConfig(GameConfig* config) { registered = config; }

} // namespace GAME

namespace {

// ---------------------------------------------------------------- reading helpers

enum class Kind { Text, Int, Float };

using TextMember = char* GameConfig::*;
using IntMember = int32_t GameConfig::*;
using FloatMember = float GameConfig::*;

// The member of the configuration a table entry fills: a text, an int or a
// float (the one that is set), or none.
struct Member {
    // The constructors are implicit so that a table row can give a pointer to a text, int or float
    // member, or nullptr, directly in braces. Only the field of the matching type is set; the
    // others stay null.
    Member(std::nullptr_t = nullptr) {}
    Member(TextMember m) : text(m) {}
    Member(IntMember m) : integer(m) {}
    Member(FloatMember m) : real(m) {}
    // True when any of the three pointers is set; ReadAttribute skips entries for which it is
    // false.
    explicit operator bool() const { return text || integer || real; }
    TextMember text = nullptr;
    IntMember integer = nullptr;
    FloatMember real = nullptr;
};

// One element whose var attribute holds one value.
struct Value {
    // Name of the child element that carries the var attribute, looked up by name under the parent
    // node.
    const char* element;
    // Picks which pointer in member is used, and whether low and high apply.
    Kind kind;
    Member member;             // a text, int or float by kind
    const char* def;           // written default; null = not written
    // Only text rows use it. For numbers, a missing attribute reads as 0 and is then clamped.
    const char* whenMissing;   // text used when the attribute is absent (null = empty)
    // Numbers are clamped into [low, high] where they are read, so that no
    // later sum or product of them can overflow; colours take every word.
    double low = INT32_MIN;
    // The defaults cover the whole int32 range, which lets colour words such as -13744777 pass
    // unchanged; a table row narrows them with its own pair.
    double high = INT32_MAX;
};

// Ranges for numbers read from the files.
constexpr double kPixels = 16384;      // positions, offsets and sizes on screen
// A billion stays below INT32_MAX (2147483647), so a threshold read at the top of the range still
// fits an int32.
constexpr double kCount = 1000000000;  // trophy thresholds, counts of seconds
// Bound for multipliers and fractions; the book table also uses 0 as the low end for sizes that
// cannot be negative.
constexpr double kFactor = 1000;       // scales and fractions

// A number read from a file, clamped into [low, high] (a float that is not a
// number counts as 0).
int32_t ClampedInt(pugi::xml_attribute a, double low, double high) {
    // as_int gives 0 for a missing or unparsable attribute, so an absent value lands on 0 and is
    // then clamped. With [0, 100000], a text of -5 becomes 0 and 250000 becomes 100000. The clamp
    // runs in double, where every int32 and both bounds are exact.
    return static_cast<int32_t>(std::clamp<double>(a.as_int(), low, high));
}

// A missing attribute reads as 0.0f. NaN is replaced by 0 first because std::clamp returns NaN
// unchanged (every comparison with it is false). Infinities are clamped to the bounds, so with [0,
// 3600] a value of inf becomes 3600.
float ClampedFloat(pugi::xml_attribute a, double low, double high) {
    const float v = a.as_float();
    return static_cast<float>(std::clamp<double>(std::isnan(v) ? 0.0 : v, low, high));
}

// Stores one attribute into the member named by v. A text takes the attribute's value when
// present, otherwise whenMissing, otherwise an empty string, so a text member is never left null
// after a read. Numbers go through the clamps with the row's bounds.
void ReadAttribute(GameConfig& config, pugi::xml_attribute a, const Value& v) {
    // Rows without a member have nothing to fill.
    if (!v.member) return;
    switch (v.kind) {
    case Kind::Text:
        // a is a null attribute both when the element is absent and when it lacks var, so either
        // case takes the fallback.
        config.SetText(config.*v.member.text, a ? a.value() : (v.whenMissing ? v.whenMissing : ""));
        break;
    case Kind::Int: config.*v.member.integer = ClampedInt(a, v.low, v.high); break;
    case Kind::Float: config.*v.member.real = ClampedFloat(a, v.low, v.high); break;
    }
}

// Each row is looked up by element name under parent, so element order in the file does not matter
// here. A null parent (a missing book or trofy section) makes every lookup fail, giving empty
// texts, whenMissing texts, or 0 clamped into each row's range.
void ReadValues(GameConfig& config, pugi::xml_node parent, const std::vector<Value>& values) {
    for (const Value& v : values) ReadAttribute(config, parent.child(v.element).attribute("var"), v);
}

// Writes only rows that have a default, in table order, each as an element with a var attribute;
// rows whose def is null are left out of the file.
void WriteValues(pugi::xml_node parent, const std::vector<Value>& values) {
    for (const Value& v : values)
        if (v.def) parent.append_child(v.element).append_attribute("var") = v.def;
}

// Returns the first child that is an element, stepping over comments, text and other node kinds.
// Gives a null node when there is none or n itself is null.
pugi::xml_node FirstElement(pugi::xml_node n) {
    n = n.first_child();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Like FirstElement, but continues among the siblings after n; a null result ends the walks in
// ReadResource and ReadStrings.
pugi::xml_node NextElement(pugi::xml_node n) {
    n = n.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Writes beside the target and renames over it, so a crash never leaves half a file.
void SaveDocument(pugi::xml_document& doc, const char* name) {
    // Tab indent and UTF-8 output, so the Cyrillic and quote characters of the string defaults are
    // written as UTF-8.
    ZEM::SaveXmlFile(doc, ZEM::SettingsFile(name, true), "\t", pugi::format_default, pugi::encoding_utf8);
}

// A settings file and the folder it is read from, for messages that tell
// the player which file to delete.
std::string SettingsFilePlace(const char* name) {
    // SettingsFile returns the name unchanged when the file is taken from the game folder;
    // otherwise the folder is the path up to its last slash. A path of /a/b/config.xml gives
    // "config.xml in /a/b". A path with no slash makes find_last_of return npos, and substr then
    // keeps the whole path.
    const std::string path = ZEM::SettingsFile(name);
    if (path == name) return std::string(name) + " in the game folder";
    return std::string(name) + " in " + path.substr(0, path.find_last_of('/'));
}

// ---------------------------------------------------------------- resource.xml

// An element of resource.xml: its var (a text) and, for fonts and packs, a
// second attribute.
struct ResEntry {
    // Element name written by SaveDefaultResource. When a group is read it is not compared; only
    // its position counts.
    const char* element;
    // Entries with a null member are still written with their var, so the file keeps every
    // position of its group.
    TextMember member;     // null for values nothing uses
    const char* def;       // null: no var attribute
    Member extra = {};     // an int (space) or a text (password)
    // Default of the extra attribute. It is written only when the node names an extraAttribute,
    // and ReadExtra uses it as the password when the file has none.
    const char* extraDef = nullptr;
};

// A root-level item: a group read by position, or a single value read by name.
struct ResNode {
    // For a group, the element holding the entries; for a single value, the element itself (Single
    // gives the entry the same name).
    const char* name;
    // true: the entries are children of the named element and are read in order; false: the one
    // entry sits at the root and is found by name.
    bool group;
    std::vector<ResEntry> entries;
    // Name of the second attribute every entry of the node may carry; null when the node has none.
    const char* extraAttribute = nullptr;
    // Int puts the extra into entry.extra.integer, clamped to ±kPixels; Text puts it into
    // entry.extra.text.
    Kind extraKind = Kind::Text;
};

// Default password written for every pack except the music pack. Also the fallback in ReadExtra
// and LoadEditionPassword when resource.xml lacks a password attribute.
constexpr const char* kPackPassword = "qelm4";
// Longest product or company name: each is one folder of the player's path.
constexpr size_t kMaxFolderName = 100;
// Default password of the music pack alone.
constexpr const char* kMusicPassword = "bells.mid";

// Builds the 15 book entries in set-then-part order. Set 2, part 3 is index (2-1)*3+(3-1) = 5:
// element "b2_3", file "2-3.png", member chBOOK_2_3. names and files are static because ResEntry
// keeps only their c_str() pointers; locals would leave the layout pointing at freed strings.
std::vector<ResEntry> BookEntries() {
    static TextMember members[15] = {&GameConfig::chBOOK_1_1, &GameConfig::chBOOK_1_2, &GameConfig::chBOOK_1_3,
                                     &GameConfig::chBOOK_2_1, &GameConfig::chBOOK_2_2, &GameConfig::chBOOK_2_3,
                                     &GameConfig::chBOOK_3_1, &GameConfig::chBOOK_3_2, &GameConfig::chBOOK_3_3,
                                     &GameConfig::chBOOK_4_1, &GameConfig::chBOOK_4_2, &GameConfig::chBOOK_4_3,
                                     &GameConfig::chBOOK_5_1, &GameConfig::chBOOK_5_2, &GameConfig::chBOOK_5_3};
    static std::vector<std::string> names, files;
    // Filled on the first call only, so the vectors never grow again and the pointers handed out
    // stay the same.
    if (names.empty()) {
        for (int set = 1; set <= 5; ++set)
            for (int part = 1; part <= 3; ++part) {
                names.push_back("b" + std::to_string(set) + "_" + std::to_string(part));
                files.push_back(std::to_string(set) + "-" + std::to_string(part) + ".png");
            }
    }
    std::vector<ResEntry> e;
    for (int i = 0; i < 15; ++i) e.push_back({names[i].c_str(), members[i], files[i].c_str()});
    return e;
}

// names and members are parallel arrays of 27: entry i pairs names[i] with members[i]. Its default
// file is the name plus .ogg, e.g. gui_click.ogg. Reordering one array without the other would
// give sounds to the wrong member.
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
    static TextMember members[27] = {
        &GameConfig::chSND_BUTTON_DISABLED,  &GameConfig::chSND_BUTTON_OVER,      &GameConfig::chSND_BUTTON_PLAY,
        &GameConfig::chSND_BUTTON,           &GameConfig::chSND_CLOSE_POCKET,     &GameConfig::chSND_EL_ARRIVE,
        &GameConfig::chSND_CON_HI,           &GameConfig::chSND_CON_MID,          &GameConfig::chSND_CON_LOW,
        &GameConfig::chSND_EL_PICK_UP,       &GameConfig::chSND_EL_PUT,           &GameConfig::chSND_EL_ROTATION,
        &GameConfig::chSND_EL_ROTAION_WRONG, &GameConfig::chSND_BACK_1,           &GameConfig::chSND_BACK_2,
        &GameConfig::chSND_GROUP_ARRIVE,     &GameConfig::chSND_GUI_CLICK,        &GameConfig::chSND_LEVEL_WIN,
        &GameConfig::chSND_PUZZLE_OVER,      &GameConfig::chSND_PUZZLE_SELECTION, &GameConfig::chSND_TOOL_HINT,
        &GameConfig::chSND_TOOL_SORT,        &GameConfig::chSND_USE_POCKET,       &GameConfig::chSND_WINDOW_CLOSE,
        &GameConfig::chSND_WINDOW_OPEN,      &GameConfig::chSND_TOOL_ON,          &GameConfig::chSND_TOOL_OFF};
    // Static for the same reason as in BookEntries: the entries hold c_str() pointers into it.
    static std::vector<std::string> files;
    if (files.empty())
        for (const char* n : names) files.push_back(std::string(n) + ".ogg");
    std::vector<ResEntry> e;
    // Element names point into the static names array and file names into files; both live for the
    // whole program.
    for (int i = 0; i < 27; ++i) e.push_back({names[i], members[i], files[i].c_str()});
    return e;
}

// A root-level node with one entry whose element has the node's own name; ReadResource finds it
// through root.child(name).
ResNode Single(const char* name, TextMember member, const char* def) { return {name, false, {{name, member, def}}}; }

// The whole resource.xml layout, built once. Its order is the order SaveDefaultResource writes and
// ReadResource reads. Inside a group an entry's position, not its name, picks its member, so
// inserting or moving an entry shifts every later one when older files are read. Entries with a
// null member keep a position without filling anything.
const std::vector<ResNode>& ResourceLayout() {
    static const std::vector<ResNode> layout = {
        {"fonts",
         true,
         {{"big_font", &GameConfig::chFONT_BIG, "Font_big.fnt", &GameConfig::FONT_SPACE_BIG, "-8"},
          {"font", &GameConfig::chFONT_COMIX, "PuzzleComix.fnt", &GameConfig::FONT_SPACE_SMALL, "-6"},
          {"font_loading", &GameConfig::chFONT_LOADING, "Font_big.fnt", &GameConfig::FONT_SPACE_LOADING, "-8"},
          {"font_expense", &GameConfig::chFONT_EXPENSE, "numbers.fnt", &GameConfig::FONT_SPACE_EXPENSE, "-8"}},
         "space",
         Kind::Int},
        {"packs",
         true,
         {{"loading_pack", &GameConfig::C_NAME_PACK_LOADING, "DATA/loading", &GameConfig::C_PAS_LOADING, kPackPassword},
          {"menu_pack", &GameConfig::C_NAME_PACK_MENU, "DATA/menu", &GameConfig::C_PAS_MENY, kPackPassword},
          {"book_pack", &GameConfig::C_NAME_PACK_BOOK, "DATA/book", &GameConfig::C_PAS_BOOK, kPackPassword},
          {"level_pack", &GameConfig::C_NAME_PACK_LEVEL, "DATA/level", &GameConfig::C_PAS_LEVEL, kPackPassword},
          {"pocket_pack", &GameConfig::C_NAME_PACK_POCKET, "DATA/pocket", &GameConfig::C_PAS_POCKET, kPackPassword},
          {"gui_pack", &GameConfig::C_NAME_PACK_GUI, "DATA/gui", &GameConfig::C_PAS_GUI, kPackPassword},
          {"trofei_pack", &GameConfig::C_NAME_PACK_TROFEI, "DATA/trofei", &GameConfig::C_PAS_TROFEI, kPackPassword},
          {"effects_pack", &GameConfig::C_NAME_PACK_EFFECTS, "DATA/effects", &GameConfig::C_PAS_EFFECTS, kPackPassword},
          {"fonts_pack", &GameConfig::C_NAME_PACK_FONTS, "DATA/fonts", &GameConfig::C_PAS_FONTS, kPackPassword},
          {"music_pack", &GameConfig::C_NAME_PACK_MUSIC, "DATA/music", &GameConfig::C_PAS_MUSIC, kMusicPassword},
          {"pre_pack", &GameConfig::C_NAME_PACK_IMAGE_PREV, "DATA/pre", &GameConfig::C_PAS_IMAGE, kPackPassword},
          {"low_pack", &GameConfig::C_NAME_PACK_IMAGE_SMAL, "DATA/low", &GameConfig::C_PAS_IMAGE_SMAL, kPackPassword},
          {"hi_pack", &GameConfig::C_NAME_PACK_IMAGE_BIG, "DATA/hi", &GameConfig::C_PAS_IMAGE_BIG, kPackPassword},
          {"mid_pack", &GameConfig::C_NAME_PACK_IMAGE_MED, "DATA/mid", &GameConfig::C_PAS_IMAGE_MED, kPackPassword}},
         "password",
         Kind::Text},
        {"main_screen",
         true,
         {{"up_panel", &GameConfig::chMAIN_MENU_UP_PANELKA, "up_panel.png"},
          {"menu_panel", &GameConfig::chMAIN_MENU_DWN_PANELKA, "menu_panel.png"},
          {"button_top", &GameConfig::chMAIN_MENU_DWN_PANELKA_TOP, "top_button.png"},
          {"button_trophy", &GameConfig::chBUTTONTROP, "trophy_button.png"},
          {"button_compleat", &GameConfig::chMAIN_MENU_DWN_PANELKA_SCORE, "compleate_button.png"},
          {"button_play", &GameConfig::chMAIN_MENU_DWN_PANELKA_PLAY, "play_button.png"},
          {"button_cut", &GameConfig::chMAIN_MENU_DWN_PANELKA_CUT, "cut_button.png"},
          {"button_exit", &GameConfig::chMAIN_MENU_DWN_PANELKA_EXIT, "exit_button.png"},
          {"button_settings", &GameConfig::chMAIN_MENU_DWN_PANELKA_OPTIONS, "settings_button.png"},
          {"border", &GameConfig::chMAIN_MENU_BORDER, "Border.png"},
          {"pencils", &GameConfig::chMAIN_MENU_LEFT_CORNER, "left_corner.png"},
          {"USB_flash_drive", &GameConfig::chMAIN_MENU_RIGHT_CORNER, "right_corner.png"},
          {"white_plain", &GameConfig::chWhitePlain, "white_plain.png"},
          {"shadow", &GameConfig::chQShadow, "QSadow.png"},
          {"save_delete", &GameConfig::chGUI_BUTTON_TRASH, "button_trash.png"},
          {"next_page", &GameConfig::chGUI_BUTTON_SAVE_RIGHT, "button_right.png"},
          {"prev_page", &GameConfig::chGUI_BUTTON_SAVE_LEFT, "button_left.png"},
          {"linoleum", &GameConfig::chMAIN_MENU_LENOLIUM, "lenolium.jpg"}}},
        {"book", true, BookEntries()},
        {"particle",
         true,
         {{"snow", &GameConfig::chPARTIC_SNOW_CURSOR, "1trackbar_but.png"},
          {"blow", &GameConfig::chPARTIC_BLOW_CURSOR, "cursor_stars1.png"},
          {"bonus", &GameConfig::chBONUS, "bonus.png"},
          {"ice", &GameConfig::chPARTIC_ICE_PIECE, "ice_piece.png"}}},
        Single("cursor", &GameConfig::chCURNAME, "Cursor.png"),
        Single("gallery_button", &GameConfig::chGALLERY_BUTTON, "gallery_button.png"),
        {"gui",
         true,
         {{"ok_button", &GameConfig::chBUTTON_OK, "button_ok.png"},
          {"cancel_button", &GameConfig::chBUTTON_CANCEL, "button_cancel.png"},
          {"flat", &GameConfig::chBUTTONFLAT, "button_flat.png"},
          {"slider_plus", &GameConfig::chBUTTONPLUS, "slider_right.png"},
          {"slider_minus", &GameConfig::chBUTTONMINUS, "slider_left.png"},
          {"slider", &GameConfig::chPTNS_GM_SLIDER, "slider_3.png"},
          {"check_box", &GameConfig::chPTNS_GM_CHBOX, "checkbox_button.png"},
          {"window_mini", &GameConfig::chWINDOWMINI, "window_mini.png"},
          {"window", &GameConfig::chSTBACK, "window_standart.png"}}},
        {"window_trophy",
         true,
         {{"back", &GameConfig::chTROFEIPIC, "trofi_fon.png"},
          {"magnifer", &GameConfig::chMagnifer, "zoom.png"},
          {"file_extemsion", &GameConfig::chTEXT_TROFEI_EXTENSION, ".png"},
          {"collector", &GameConfig::chTEXT_TROFEI_COLLECTOR_PATH, "trofi_sobiratel"},
          {"jigsaw_master", &GameConfig::chTEXT_TROFEI_JIGSAW_MASTER_PATH, "trofi_master"},
          {"endurence", &GameConfig::chTEXT_TROFEI_ENDURANCE_PATH, "trofi_terpenie"},
          {"meditation", &GameConfig::chTEXT_TROFEI_MEDITATION_PATH, "trofi_meditaciya"},
          {"inconstancy", &GameConfig::chTEXT_TROFEI_BICH_PATH, "trofi_nepostoyanstvo"},
          {"sage", &GameConfig::chTEXT_TROFEI_SAGE_PATH, "trofi_mudrec"},
          {"lord", &GameConfig::chTEXT_TROFEI_OVERLORD_PATH, "trofi_povelitel.png"}}},
        {"window_liders",
         true,
         {{"back", &GameConfig::chLIDERPIC, "liderboard_fon.png"},
          {"table", &GameConfig::chLIDERTABLE, "liderboard_tablica.png"},
          {"under_table", &GameConfig::chLIDERUNDER, "under_table.png"}}},
        {"window_change_player",
         true,
         {{"back", &GameConfig::chPLAYPLAYERS, "players_fon.png"},
          {"item", &GameConfig::chPLAYERSSTROKE, "players_stroke.png"},
          {"list_back", &GameConfig::chPLAYERSBACK, "Names_back.jpg"},
          {"edit_box", &GameConfig::chEDITBOX, "edit_name_box.png"}}},
        {"window_settings",
         true,
         {{"violin", &GameConfig::chVIOLIN, "violin.png"},
          {"gear", &GameConfig::chGEAR, "gear.png"},
          {"fortepiano", &GameConfig::chFORTEPIANO, "fortepiano.png"}}},
        Single("window_scores", &GameConfig::chSCOREFON, "score_fon.png"),
        Single("window_change_resolution", &GameConfig::chRESOLUTION_FON, "select_fon.png"),
        Single("change_puzzle_screen", &GameConfig::chPTNS_GM_CHBOX_ROT, "check_rotate.png"),
        Single("exit_question", &GameConfig::chEXITQ, "ExitQ.png"),
        Single("save_question", &GameConfig::chSAVELOGO, "window_save_fon.png"),
        Single("choice_color_back", &GameConfig::chFrontColor, "window_standart_2_2.png"),
        Single("up_score_punel", &GameConfig::chUP_SCORE_PANEL, "score_panel.png"),
        Single("change_player", &GameConfig::chCHANGE_PLAYER, "change_player.png"),
        Single("rotation_text", &GameConfig::chROTATION_TEXT, "rotation_text.png"),
        {"play_panel",
         true,
         {{"panel", &GameConfig::chGAME_PLAY_PANEL, "PlayPanel.png"},
          {"exit", &GameConfig::chBUTTONDOOR, "exit_button.png"},
          {"frame", &GameConfig::chBUTTONFRAME, "button_ghost.png"},
          {"hint", &GameConfig::chBUTTONHELP, "button_hint.png"},
          {"image", &GameConfig::chBUTTONFLY, "button_image.png"},
          {"sort", &GameConfig::chBUTTONSORT, "button_sort.png"},
          {"magnifer", &GameConfig::chBUTTONMAG, "button_magnifier.png"},
          {"border", &GameConfig::chBUTTONBORDER, "button_border.png"},
          {"settings", &GameConfig::chBUTTONSETTINGS, "settings_button.png"}}},
        {"fly_frame",
         true,
         {{"x1", &GameConfig::chX1, "x1_button.png"},
          {"x2", &GameConfig::chX2, "x2_button.png"},
          {"x3", &GameConfig::chX3, "x3_button.png"},
          {"close", &GameConfig::chX, "close_button.png"}}},
        {"pocket",
         true,
         {{"button", &GameConfig::chBTNPOCKET, "button_pocket.png"},
          {"p2_1", &GameConfig::chPOCKETTILEH, "pocket2-1.png"},
          {"p1_2", &GameConfig::chPOCKETTILEW, "pocket1-2.png"},
          {"p1_1", &GameConfig::chPOCKETTILEWH, "pocket1-1.png"},
          {"p2_2", &GameConfig::chPOCKETFIX, "pocket2-2.png"}}},
        {"level_win",
         true,
         {{"complit", &GameConfig::chWINPIC, "complit_tablica.png"},
          {"replay", nullptr, "button_replay.png"},
          {"rot_yes", &GameConfig::chROT_YES, "complit_rotation.png"},
          {"rot_no", &GameConfig::chROT_NO, "complit_no_rotation.png"}}},
        {"loading_screen",
         true,
         {{"background", &GameConfig::chLOADBACK, "loadwin.png"}, {"gear", nullptr, "Loading.png"}}},
        {"author_screen", true, {{"blue_pic", &GameConfig::chAUTOR_PIC, "avtor_fon.png"}}},
        {"faq_screen",
         true,
         {{"mouse", &GameConfig::chFAQ_MOUSE, "windows_FAQ_fon2.png"},
          {"pocket", &GameConfig::chFAQ_POCKET, "windows_FAQ_fon1.png"},
          {"mouse_2", &GameConfig::chFAQ_MOUSE_2, "windows_FAQ_fon3.png"}}},
        {"sound", true, SoundEntries()},
        // Not a value of its own: the password of the edition pack, which is
        // read before the rest of this file (LoadEditionPassword).
        {"edition_pack",
         false,
         {{"edition_pack", nullptr, nullptr, &GameConfig::C_PAS_EDITION, kPackPassword}},
         "password",
         Kind::Text},
    };
    // A reference to the function-local static, which lives to the end of the program, so callers
    // may keep pointers into it.
    return layout;
}

// Fills the second attribute of one entry, when the node defines one and the entry has a member
// for it. For an Int extra, a missing attribute reads as 0 and values stay within ±kPixels, e.g. a
// space of -50000 becomes -16384.
void ReadExtra(GameConfig& config, pugi::xml_node element, const ResNode& node, const ResEntry& entry) {
    if (!node.extraAttribute || !entry.extra) return;
    pugi::xml_attribute a = element.attribute(node.extraAttribute);
    if (node.extraKind == Kind::Int) {
        config.*entry.extra.integer = ClampedInt(a, -kPixels, kPixels);
    } else {
        // Files written before passwords were settings have none: the packs
        // keep the password they always had.
        config.SetText(config.*entry.extra.text, a ? a.value() : entry.extraDef);
    }
}

// Reads resource.xml. The first element of the root, whatever its name, gives the progress file,
// which is why SaveDefaultResource writes progress_file first. Each node of ResourceLayout is then
// read in turn. For missing elements or attributes pugixml gives empty strings, so the affected
// text members become empty rather than null; CheckMenuResources reports empty menu names as
// unnamed.
void ReadResource(GameConfig& config, pugi::xml_node root) {
    // With an empty root, FirstElement returns a null node and the progress file name becomes an
    // empty string.
    config.SetText(config.C_NAME_PROGRESS_FILE, FirstElement(root).attribute("var").value());
    for (const ResNode& node : ResourceLayout()) {
        if (!node.group) {
            // Looked up by name, so single values may sit anywhere among the root's children.
            pugi::xml_node e = root.child(node.name);
            const ResEntry& entry = node.entries.front();
            // Entries without a member take part only through ReadExtra, as the edition pack does.
            if (entry.member) config.SetText(config.*entry.member, e.attribute("var").value());
            ReadExtra(config, e, node, entry);
            continue;
        }
        // Inside a group the values go by position; names are not checked.
        pugi::xml_node e = FirstElement(root.child(node.name));
        for (const ResEntry& entry : node.entries) {
            if (entry.member) config.SetText(config.*entry.member, e.attribute("var").value());
            ReadExtra(config, e, node, entry);
            // Advances even for entries with a null member, keeping positions aligned with the
            // table.
            e = NextElement(e);
        }
    }
}

// ---------------------------------------------------------------- config.xml

constexpr uint32_t kMostOverlayAlpha = 0xCC;
// Its alpha byte is 0x99, below kMostOverlayAlpha (0xCC), so the value ReadConfig falls back to
// passes the same check.
constexpr int32_t kOverlayColour = -1728053232; // 0x99000010

// Values directly under the config root. Product and company carry their default also as
// whenMissing, so an absent attribute still names a folder. Colour rows have no bounds and take
// any int32, written as the signed form of their 32-bit word.
const std::vector<Value>& ConfigRoot() {
    static const std::vector<Value> v = {
        // Product and company name the per-user folder: never leave them empty.
        {"product", Kind::Text, &GameConfig::chTEXT_PRODUCT_NAME, "Kusochki", "Kusochki"},
        {"company", Kind::Text, &GameConfig::chTEXT_COMPANY_NAME, "Kusochki", "Kusochki"},
        {"white_splain_extra", Kind::Int, &GameConfig::C_WHITE_SPLAIN_EXTRA, "70", nullptr, -kPixels, kPixels},
        {"font_main_color", Kind::Int, &GameConfig::C_FONT_MAIN_COLOR, "-13744777", nullptr},
        {"button_hint_color_border", Kind::Int, &GameConfig::PLAY_PANEL_BUTTON_HINT_COLOR_BORDR, "-13312", nullptr},
        {"button_hint_color_back", Kind::Int, &GameConfig::PLAY_PANEL_BUTTON_HINT_COLOR_BACK, "-1996488705", nullptr},
        {"black_transluvent", Kind::Int, &GameConfig::BLACK_TRANSLUVENT, "-1728053232", nullptr},
        {"button_sokand_cancel_identy", Kind::Float, &GameConfig::BUTTONSOKANDCANCELINDENTY, "0.45", nullptr, -kFactor,
         kFactor},
        {"max_save", Kind::Int, &GameConfig::C_MAX_SAVES, "150", nullptr, 0, 100000},
        {"max_side_count", Kind::Int, &GameConfig::C_MOST_SIDE_COUNT, "40", nullptr, 0, 100000},
        {"time_for_reset_video_mode", Kind::Float, &GameConfig::C_TIME_FOR_RESET_VIDEO_MODE, "15", nullptr, 0, 3600},
        {"color_background_0", Kind::Int, &GameConfig::C_COLOR_BACKGROUND_0, "-10795", nullptr},
        {"color_background_1", Kind::Int, &GameConfig::C_COLOR_BACKGROUND_1, "-2818109", nullptr},
        {"color_background_2", Kind::Int, &GameConfig::C_COLOR_BACKGROUND_2, "-6968323", nullptr},
        {"color_background_3", Kind::Int, &GameConfig::C_COLOR_BACKGROUND_3, "-1", nullptr},
    };
    return v;
}

// Book layout numbers, read from the book child of the root. The defaults match BookLayoutDefaults
// field by field. BookLayoutInUse applies tighter checks than these clamps: a rotation of 90
// passes this ±360 clamp but fails Usable's ±45.
const std::vector<Value>& ConfigBook() {
    static const std::vector<Value> v = {
        {"max_frame_rotation", Kind::Float, &GameConfig::C_BOOKMAXFRAMEROTATION, "0", nullptr, -360, 360},
        {"offset_from_page", Kind::Int, &GameConfig::offsetfrompage, "65", nullptr, -kPixels, kPixels},
        {"size_of_frames_in_percent", Kind::Float, &GameConfig::SIZEOFFRAMESINBOOKPSNT, "0.6", nullptr, 0, kFactor},
        {"count_pixel_for_frame", Kind::Int, &GameConfig::COUNTPIXELFORFRAMEONBOOK, "20", nullptr, -kPixels, kPixels},
        {"count_pixel_for_frames_offset", Kind::Int, &GameConfig::C_COUNTPIXELFORFRAMESOFFSET, "-20", nullptr, -kPixels,
         kPixels},
        {"frames_extra_boundbox", Kind::Float, &GameConfig::C_FRAMES_EXTRA_BOUNDBOX, "1.3", nullptr, 0, kFactor},
        {"opt_size_ULX", Kind::Float, &GameConfig::BOOKOPTSIZEULX, "0.1", nullptr, -kFactor, kFactor},
        {"opt_size_ULY", Kind::Float, &GameConfig::BOOKOPTSIZEULY, "0.15", nullptr, -kFactor, kFactor},
        {"opt_size_DRX", Kind::Float, &GameConfig::BOOKOPTSIZEDRX, "0.9", nullptr, -kFactor, kFactor},
        {"opt_size_DRY", Kind::Float, &GameConfig::BOOKOPTSIZEDRY, "0.85", nullptr, -kFactor, kFactor},
    };
    return v;
}

// Trophy thresholds from the trofy child, each clamped to [0, kCount]; a negative value in the
// file becomes 0.
const std::vector<Value>& ConfigTrophies() {
    static const std::vector<Value> v = {
        {"collector_1", Kind::Int, &GameConfig::COLLECTOR_1, "10", nullptr, 0, kCount},
        {"collector_2", Kind::Int, &GameConfig::COLLECTOR_2, "100", nullptr, 0, kCount},
        {"collector_3", Kind::Int, &GameConfig::COLLECTOR_3, "1000", nullptr, 0, kCount},
        {"collector_4", Kind::Int, &GameConfig::COLLECTOR_4, "10000", nullptr, 0, kCount},
        {"collector_5", Kind::Int, &GameConfig::COLLECTOR_5, "1000000", nullptr, 0, kCount},
        {"jigsaw_master_1", Kind::Int, &GameConfig::JIGSAW_MASTER_1, "10000", nullptr, 0, kCount},
        {"jigsaw_master_2", Kind::Int, &GameConfig::JIGSAW_MASTER_2, "100000", nullptr, 0, kCount},
        {"jigsaw_master_3", Kind::Int, &GameConfig::JIGSAW_MASTER_3, "1000000", nullptr, 0, kCount},
        {"endurence_1", Kind::Int, &GameConfig::ENDURANCE_1, "10", nullptr, 0, kCount},
        {"endurence_2", Kind::Int, &GameConfig::ENDURANCE_2, "100", nullptr, 0, kCount},
        {"endurence_3", Kind::Int, &GameConfig::ENDURANCE_3, "500", nullptr, 0, kCount},
        {"endurence_4", Kind::Int, &GameConfig::ENDURANCE_4, "1000", nullptr, 0, kCount},
        {"meditation_1", Kind::Int, &GameConfig::MEDITATION_1, "3600", nullptr, 0, kCount},
        {"meditation_2", Kind::Int, &GameConfig::MEDITATION_2, "18000", nullptr, 0, kCount},
        {"meditation_3", Kind::Int, &GameConfig::MEDITATION_3, "36000", nullptr, 0, kCount},
        {"meditation_4", Kind::Int, &GameConfig::MEDITATION_4, "180000", nullptr, 0, kCount},
        {"inconstancy_1", Kind::Int, &GameConfig::BICH_1, "1", nullptr, 0, kCount},
        {"inconstancy_2", Kind::Int, &GameConfig::BICH_2, "5", nullptr, 0, kCount},
        {"inconstancy_3", Kind::Int, &GameConfig::BICH_3, "10", nullptr, 0, kCount},
        {"inconstancy_4", Kind::Int, &GameConfig::BICH_4, "20", nullptr, 0, kCount},
        {"sage_1", Kind::Int, &GameConfig::SAGE_1, "5", nullptr, 0, kCount},
        {"sage_2", Kind::Int, &GameConfig::SAGE_2, "10", nullptr, 0, kCount},
        {"sage_3", Kind::Int, &GameConfig::SAGE_3, "15", nullptr, 0, kCount},
        {"sage_4", Kind::Int, &GameConfig::SAGE_4, "30", nullptr, 0, kCount},
        {"sage_5", Kind::Int, &GameConfig::SAGE_5, "50", nullptr, 0, kCount},
        {"sage_6", Kind::Int, &GameConfig::SAGE_6, "100", nullptr, 0, kCount},
    };
    return v;
}

// Reads config.xml into config, then corrects the values that would misbehave if taken as written.
// The root table is read first because the name and overlay checks below look at what it stored.
void ReadConfig(GameConfig& config, pugi::xml_node root) {
    ReadValues(config, root, ConfigRoot());
    // Both name the player's folder inside the documents folder: an empty
    // name, "..", a "/" or a control byte would put it elsewhere.
    for (TextMember name : {&GameConfig::chTEXT_PRODUCT_NAME, &GameConfig::chTEXT_COMPANY_NAME}) {
        // A name is kept only if it passes IsPlainName and is at most kMaxFolderName (100) bytes;
        // a 101-byte name is replaced like any other rejected one.
        if (ZEM::iFile::IsPlainName(config.*name) && std::strlen(config.*name) <= kMaxFolderName) continue;
        ZEM::Log(ZEM::LogLevel::Warn, "config.xml: \"%s\" is not a plain folder name; \"Kusochki\" is used\n",
                 config.*name);
        // This is also what whenMissing gives, so an absent name and a rejected name end up the
        // same.
        config.SetText(config.*name, "Kusochki");
    }
    // The layer behind every dialog must let the screen show through: a
    // nearly opaque one would black out the game behind a notice.
    if (static_cast<uint32_t>(config.BLACK_TRANSLUVENT) >> 24 > kMostOverlayAlpha) {
        ZEM::Log(ZEM::LogLevel::Warn, "config.xml: black_transluvent %08X hides the screen; the default is used\n",
                    static_cast<unsigned>(config.BLACK_TRANSLUVENT));
        config.BLACK_TRANSLUVENT = kOverlayColour;
    }
    // color_splash is optional and not among the written defaults, so unless the file has it, the
    // 0xFF000000 set by LoadConfig stays. The text is read as hex by strtoul: "FF000000" is
    // 4278190080, which as int32 is -16777216. Text that is not hex gives 0.
    if (pugi::xml_node splash = root.child("color_splash"))
        config.C_COLOR_SPLASH = static_cast<int32_t>(std::strtoul(splash.attribute("var").value(), nullptr, 16));
    // A missing book or trofy element leaves a null parent, so each of its values reads as 0
    // clamped into its range.
    ReadValues(config, root.child("book"), ConfigBook());
    ReadValues(config, root.child("trofy"), ConfigTrophies());
}

// ---------------------------------------------------------------- strings.xml

// One line per text: its element in the strings files, the member it fills,
// the Russian and the English default. Texts added after the first
// strings.xml are marked "newer": an older file lacks them, so the default
// stands in for a missing one.
struct TextEntry {
    const char* element;
    TextMember member;
    const char* russian;
    const char* english;
    // Set for rows an older strings file may lack; StringValues turns it into a whenMissing
    // fallback.
    bool newer = false;
};

// Named so that table rows read kNewer rather than a bare true.
constexpr bool kNewer = true;

// Every text of the strings files, with its defaults in both languages. The order is the order of
// elements in a written file; reading finds them by element name. DefaultText and TextDefaults
// search or copy this same table.
const std::vector<TextEntry>& TextTable() {
    static const std::vector<TextEntry> v = {
        {"main_header", &GameConfig::chTEXT_MAIN_HEADER, "Добро пожаловать, %s!", "Welcome, %s!"},
        {"settings_header", &GameConfig::chTEXT_SETTINGS_GAME_HEADER, "Настройки", "Settings"},
        {"game_music", &GameConfig::chTEXT_SETTINGS_GAME_MUSIC, "Громкость музыки", "Music volume"},
        {"game_sound", &GameConfig::chTEXT_SETTINGS_GAME_SOUND, "Громкость звука", "Sound volume"},
        {"game_cursor", &GameConfig::chTEXT_SETTINGS_GAME_CURSOR, "Игровые курсоры", "Game cursors"},
        {"game_fast_collector", &GameConfig::chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "Быстрая сборка", "Quick assembly",
         kNewer},
        {"game_help", &GameConfig::chTEXT_SETTINGS_GAME_HELP, "Помощь", "Help", kNewer},
        {"game_background", &GameConfig::chTEXT_SETTINGS_GAME_BACKGROUND, "Цвет заднего фона", "Background colour"},
        {"score_board_header", &GameConfig::chTEXT_SCORE_BOARD_HEADER, "Достижения", "Achievements"},
        {"score_board_item_score", &GameConfig::chTEXT_SCORE_BOARD_ITEM_SCORE, "Очки:\t\t\t%i", "Score:\t%i"},
        {"score_board_item_piece", &GameConfig::chTEXT_SCORE_BOARD_ITEM_PIECE, "Частей:\t%i", "Pieces:\t%i"},
        {"score_board_item_time", &GameConfig::chTEXT_SCORE_BOARD_ITEM_TIME, "Время:\t\t%0*i:%0*i",
         "Time:\t\t%0*i:%0*i"},
        {"score_board_item_time_hours", &GameConfig::chTEXT_SCORE_BOARD_ITEM_TIME_HOURS, "Время:\t\t%0*i:%0*i:%0*i",
         "Time:\t\t%0*i:%0*i:%0*i", kNewer},
        {"down_panelka_options", &GameConfig::chTEXT_DWNPANELKA_OPTIONS, "Настройки", "Settings"},
        {"down_panelka_score", &GameConfig::chTEXT_DWNPANELKA_SCORS, "Достижения", "Achievements"},
        {"down_panelka_play", &GameConfig::chTEXT_DWNPANELKA_PLAY, "Играть", "Play"},
        {"down_panelka_change", &GameConfig::chTEXT_DWNPANELKA_CHANGE, "Изменить", "Change"},
        {"down_panelka_exit", &GameConfig::chTEXT_DWNPANELKA_EXIT, "Выход", "Exit"},
        {"down_panelka_top", &GameConfig::chTEXT_DWNPANELKA_TOP, "Лучшие", "Best"},
        {"down_panelka_trofy", &GameConfig::chTEXT_DWNPANELKA_TROFEI, "Трофеи", "Trophies"},
        {"lider_board_header", &GameConfig::chTEXT_LIDER_BOARD_HEADER, "Лучшие", "Best results"},
        {"default_player_name", &GameConfig::chTEXT_DEFAULT_NAME, "Игрок", "Player"},
        {"trofey_board_header", &GameConfig::chTEXT_TROFEI_BOARD_HEADER, "Трофеи", "Trophies"},
        {"player_selection_add", &GameConfig::chTEXT_PLAYER_SELECTION_ADD, "Добавить", "Add"},
        {"player_selection_del", &GameConfig::chTEXT_PLAYER_SELECTION_DEL, "Удалить", "Delete"},
        {"new_player_header", &GameConfig::chTEXT_NEW_PLAYER_HEADER, "Новый игрок", "New player"},
        {"new_player_please", &GameConfig::chTEXT_NEW_PLAYER_PLEASE, "Пожалуйста, введите ваше имя",
         "Please enter your name"},
        {"dialog_win_header_1", &GameConfig::chTEXT_DIALOG_WIN_HEADER_1, "Поздравляем!", "Congratulations!"},
        {"dialog_win_score", &GameConfig::chTEXT_DIALOG_WIN_SCORE, "Очки", "Score"},
        {"dialog_win_time", &GameConfig::chTEXT_DIALOG_WIN_TIME, "Время", "Time"},
        {"dialog_win_yes", &GameConfig::chTEXT_DIALOG_WIN_YES, "Да", "Yes"},
        {"dialog_win_no", &GameConfig::chTEXT_DIALOG_WIN_NO, "Нет", "No"},
        {"dialog_win_rot", &GameConfig::chTEXT_DIALOG_WIN_ROTATION, "Поворот", "Rotation"},
        {"dialog_win_count_piece", &GameConfig::chTEXT_DIALOG_WIN_AMOUNT, "Пазлы", "Pieces"},
        {"dialog_select_resolution_header", &GameConfig::chTEXT_DIALOG_SELECT_RESOLUTION_HEADER, "Выбор разрешения",
         "Screen resolution"},
        {"dialog_select_resolution_FS", &GameConfig::chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN, "На весь экран",
         "Full screen"},
        {"dialog_select_resolution_xga", &GameConfig::chTEXT_DIALOG_SELECT_RESOLUTION_XGA, "1024x768", "1024x768"},
        {"dialog_select_resolution_mac_air", &GameConfig::chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR, "1440x900",
         "1440x900"},
        {"dialog_select_resolution_fullHD", &GameConfig::chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD, "1920x1080",
         "1920x1080"},
        {"dialog_select_resolution_system", &GameConfig::chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM, "\n(системное)",
         "\n(system)"},
        {"dialog_apply_resolution", &GameConfig::chTEXT_DIALOG_APPLY_RESOLUTION, "Подтвердите смену разрешения",
         "Confirm the new resolution"},
        {"settings_menu_header", &GameConfig::chTEXT_SETTINGS_MENU_HEADER, "Настройки", "Settings"},
        {"settings_menu_resolution", &GameConfig::chTEXT_SETTINGS_MENU_RESOLUTION, "Разрешение", "Resolution"},
        {"settings_menu_autor", &GameConfig::chTEXT_SETTINGS_MENU_AUTOR, "Авторы", "Credits"},
        {"settings_menu_language", &GameConfig::chTEXT_SETTINGS_MENU_LANGUAGE, "Язык", "Language", kNewer},
        {"settings_menu_language_later", &GameConfig::chTEXT_SETTINGS_MENU_LANGUAGE_LATER,
         "Язык сменится при следующем запуске", "The language changes at the next start", kNewer},
        {"change_screen_count", &GameConfig::chTEXT_IMG_CHANGE_SCREEN_COUNT, "Количество кусочков %i",
         "Number of pieces %i"},
        {"change_screen_distort", &GameConfig::chTEXT_IMG_CHANGE_SCREEN_DISTORT, "Искажение %i", "Distortion %i"},
        {"play_panel_exit", &GameConfig::chTEXT_PLAY_PANEL_EXIT, "Выход", "Exit"},
        {"play_panel_border", &GameConfig::chTEXT_PLAY_PANEL_BORDER, "Граница", "Border"},
        {"play_panel_iso", &GameConfig::chTEXT_PLAY_PANEL_ISO, "Образ", "Ghost"},
        {"play_panel_help", &GameConfig::chTEXT_PLAY_PANEL_HELP, "Подсказка", "Hint"},
        {"play_panel_fly", &GameConfig::chTEXT_PLAY_PANEL_FLY, "Картинка", "Picture"},
        {"play_panel_sort", &GameConfig::chTEXT_PLAY_PANEL_SORT, "Сортировка", "Sort"},
        {"play_panel_mag", &GameConfig::chTEXT_PLAY_PANEL_MAG, "Лупа", "Magnifier"},
        {"play_panel_settings", &GameConfig::chTEXT_PLAY_PANEL_SETTINGS, "Настройки", "Settings"},
        {"authors_header", &GameConfig::chTEXT_AUTHORS_HEADER, "Авторы", "Credits"},
        {"authors_company_1", &GameConfig::chTEXT_AUTHORS_COMPANY_1, "Kusochki", "Kusochki"},
        {"authors_company_2", &GameConfig::chTEXT_AUTHORS_COMPANY_2, "Сообщество свободных программ",
         "The free software community"},
        {"authors_artist", &GameConfig::chTEXT_AUTHORS_ARTIST, "Художник", "Artist"},
        {"authors_artist_name", &GameConfig::chTEXT_AUTHORS_ARTIST_NAME, "Авторы свободных фотографий",
         "Authors of free photographs"},
        {"authors_programmers", &GameConfig::chTEXT_AUTHORS_PROGRAMMER, "Программисты", "Programmers"},
        {"authors_programmers_name", &GameConfig::chTEXT_AUTHORS_PROGRAMMER_NAME,
         "Команда Kusochki\n\nАвторы SDL\n\nАвторы pugixml",
         "The Kusochki team\n\nThe SDL authors\n\nThe pugixml authors"},
        {"authors_manager", &GameConfig::chTEXT_AUTHORS_MANAGER, "Менеджер", "Manager"},
        {"authors_manager_name", &GameConfig::chTEXT_AUTHORS_MANAGER_NAME, "Команда Kusochki", "The Kusochki team"},
        {"exit_game", &GameConfig::chTEXT_EXIT_GAME, "Выйти?", "Quit?"},
        {"save_puzzle", &GameConfig::chTEXT_SAVE_PUZZLE, "Сохранить пазл?", "Save the puzzle?"},
        {"profile_manager_header", &GameConfig::chTEXT_PROFILE_MANAGER_HEADER, "Игроки:", "Players:"},
        {"trofey_collector", &GameConfig::chTEXT_TROFEI_COLLECTOR,
         "Собиратель - можно получить за сбор \n10, 100, 1.000, 10.000, 1.000.000 частей",
         "Collector - earned for assembling \n10, 100, 1,000, 10,000, 1,000,000 pieces"},
        {"trofey_jigsow_master", &GameConfig::chTEXT_TROFEI_JIGSAW_MASTER,
         "Мастер JigSaw - можно получить за \n10.000, 100.000 и 1.000.000 - очков",
         "JigSaw Master - earned for \n10,000, 100,000 and 1,000,000 points"},
        {"trofey_endurence", &GameConfig::chTEXT_TROFEI_ENDURANCE,
         "Терпеливость - можно получить за сбор \nпазла из 10, 100, 500 и 1.000 частей",
         "Patience - earned for assembling \na puzzle of 10, 100, 500 and 1,000 pieces"},
        {"trofey_meditation", &GameConfig::chTEXT_TROFEI_MEDITATION,
         "Медитация - можно получить за \n1, 5, 10 и 50 часов игры",
         "Meditation - earned for \n1, 5, 10 and 50 hours of play"},
        {"trofey_inconstancy", &GameConfig::chTEXT_TROFEI_BICH,
         "Непостоянность - можно получить за сбор \n1, 5, 10 и 20 раных картнок",
         "Inconstancy - earned for assembling \n1, 5, 10 and 20 different pictures"},
        {"trofey_sage", &GameConfig::chTEXT_TROFEI_SAGE,
         "Мудрец - можно получить за безошибочное соединение \n5, 10, 15, 30, 50 и 100 частей подряд",
         "Sage - earned for joining without a mistake \n5, 10, 15, 30, 50 and 100 pieces in a row"},
        {"trofey_lord", &GameConfig::chTEXT_TROFEI_OVERLORD,
         "Повелитель JigSaw - можно получить за сбор пазла \nминимум из 200 частей не пользуяюсь "
         "никакими\nподсказками, сортировками или карманом",
         "JigSaw Overlord - earned for assembling a puzzle \nof at least 200 pieces without any\nhints, sorting "
         "or the pocket"},
        {"trofey_collector_header", &GameConfig::chTEXT_TROFEI_COLLECTOR_HEADER, "Собиратель", "Collector"},
        {"trofey_jigsow_master_header", &GameConfig::chTEXT_TROFEI_JIGSAW_MASTER_HEADER, "Мастер JigSaw",
         "JigSaw Master"},
        {"trofey_endurence_header", &GameConfig::chTEXT_TROFEI_ENDURANCE_HEADER, "Терпеливость", "Patience"},
        {"trofey_meditation_header", &GameConfig::chTEXT_TROFEI_MEDITATION_HEADER, "Медитация", "Meditation"},
        {"trofey_inconstancy_header", &GameConfig::chTEXT_TROFEI_BICH_HEADER, "Непостоянность", "Inconstancy"},
        {"trofey_sage_header", &GameConfig::chTEXT_TROFEI_SAGE_HEADER, "Мудрец", "Sage"},
        {"trofey_lord_header", &GameConfig::chTEXT_TROFEI_OVERLORD_HEADER, "Повелитель JigSaw", "JigSaw Overlord"},
        {"score_up", &GameConfig::chTEXT_PUZZLE_SCORE_UP, "счёт: %i", "score: %i"},
        {"faq_header", &GameConfig::chTEXT_FAQ_HEADER, "Подсказка", "Help"},
        {"faq_about_mouse_rotation", &GameConfig::chTEXT_FAQ_MOUSE,
         "Для поворота элемента\nиспользуйте правую\nкнопку мыши.", "To turn a piece,\nuse the right\nmouse button."},
        {"faq_about_mouse_no_rot", &GameConfig::chTEXT_FAQ_MOUSE_ROTATION,
         "Чтобы переместить элемент,\nщелкните на нем левой кнопкой\nмыши, затем перенесите его \nв нужное место.",
         "To move a piece, click it\nwith the left mouse button,\nthen carry it to its place."},
        {"faq_about_pocket", &GameConfig::chTEXT_FAQ_POCKET,
         "В верхнем левом углу экрана \nнаходится карман, в который\nможно складывать элементы, для\nосвобождения "
         "места на игровой\nобласти при сборе пазла.",
         "In the top left corner of the\nscreen is a pocket: put pieces\nin it to make room on the\nboard while "
         "you assemble\nthe puzzle."},
        {"book_category_save", &GameConfig::chTEXT_BOOK_SAVE, "Сохранения", "Saves"},
        {"other_resolution", &GameConfig::chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES,
         "Этот пазл собирался с другим разрешением\nвозможно текущие размеры экрана не \nсоответствуют настройкам "
         "картинки.\nПродолжить?",
         "This puzzle was assembled at another\nresolution: the screen's size may not\nsuit the picture's "
         "settings.\nContinue?"},
        {"change_player", &GameConfig::chTEXT_CHANGE_PLAYER, "Выбор игрока", "Change player"},
        {"save_failed", &GameConfig::chTEXT_SAVE_FAILED,
         "Не удалось сохранить пазл:\nнет места на диске или папка\nигрока недоступна для записи.",
         "The puzzle could not be saved:\nthe disk is full or the player's\nfolder cannot be written.", kNewer},
        {"record_failed", &GameConfig::chTEXT_RECORD_FAILED,
         "Результат не удалось записать:\nнет места на диске или папка\nигрока недоступна для записи.\nИгра "
         "попробует снова при выходе.",
         "The result could not be written:\nthe disk is full or the player's\nfolder cannot be written.\nThe game "
         "will try again on exit.",
         kNewer},
        {"saves_full", &GameConfig::chTEXT_SAVES_FULL,
         "Все места для сохранений заняты.\nУдалите ненужное сохранение\nна странице «Сохранения».",
         "All the save slots are taken.\nDelete a save you no longer\nneed on the “Saves” page.", kNewer},
        {"save_damaged", &GameConfig::chTEXT_SAVE_DAMAGED, "Это сохранение повреждено\nи не может быть загружено.",
         "This save is damaged\nand cannot be loaded.", kNewer},
        {"save_damaged_mark", &GameConfig::chTEXT_SAVE_DAMAGED_MARK, "повреждено", "damaged", kNewer},
        {"continue_puzzle", &GameConfig::chTEXT_CONTINUE_PUZZLE, "Продолжить собирать?", "Go on with this puzzle?",
         kNewer},
        {"autosave_mark", &GameConfig::chTEXT_AUTOSAVE_MARK, "автосохранение", "autosave", kNewer},
        {"delete_save", &GameConfig::chTEXT_DELETE_SAVE, "Удалить сохранение?", "Delete this save?", kNewer},
        {"delete_player", &GameConfig::chTEXT_DELETE_PLAYER, "Удалить игрока «%s»\nи все его сохранения?",
         "Delete the player “%s”\nand all their saves?", kNewer},
        {"delete_player_failed", &GameConfig::chTEXT_DELETE_PLAYER_FAILED,
         "Не удалось удалить игрока «%s»:\nего папка недоступна для записи.",
         "The player “%s” could not be deleted:\ntheir folder cannot be written.", kNewer},
        {"name_too_long", &GameConfig::chTEXT_NAME_TOO_LONG, "Не длиннее %s знаков", "No longer than %s characters",
         kNewer},
        {"name_space", &GameConfig::chTEXT_NAME_SPACE, "Пробел — только один, между словами",
         "One space only, between words", kNewer},
        {"name_sign", &GameConfig::chTEXT_NAME_SIGN, "Этот знак нельзя использовать в имени",
         "This character cannot be in a name", kNewer},
        {"name_taken", &GameConfig::chTEXT_NAME_TAKEN, "Игрок с таким именем уже есть",
         "A player with this name already exists", kNewer},
        {"own_category", &GameConfig::chTEXT_OWN_CATEGORY, "Мои картинки", "My pictures", kNewer},
        {"photo_not_image", &GameConfig::chTEXT_PHOTO_NOT_IMAGE,
         "Файл «%s» — не картинка\nили он повреждён.\nПодходят JPEG, PNG, WebP и BMP.",
         "The file “%s” is not a picture\nor it is damaged.\nJPEG, PNG, WebP and BMP will do.", kNewer},
        {"photo_too_many_pixels", &GameConfig::chTEXT_PHOTO_TOO_MANY_PIXELS,
         "Картинка «%s» слишком велика:\nв ней больше 100 мегапикселей.",
         "The picture “%s” is too large:\nit has more than 100 megapixels.", kNewer},
        {"photo_file_too_large", &GameConfig::chTEXT_PHOTO_FILE_TOO_LARGE,
         "Файл «%s» слишком велик:\nон больше 200 МБ.", "The file “%s” is too large:\nit is over 200 MB.", kNewer},
        {"photo_too_small", &GameConfig::chTEXT_PHOTO_TOO_SMALL, "Картинка «%s» слишком мала\nили узка для пазла.",
         "The picture “%s” is too small\nor too narrow for a puzzle.", kNewer},
        {"photo_unreadable", &GameConfig::chTEXT_PHOTO_UNREADABLE, "Файл «%s»\nне удалось прочитать.",
         "The file “%s”\ncould not be read.", kNewer},
        {"photo_not_file", &GameConfig::chTEXT_PHOTO_NOT_FILE, "«%s» — это папка.\nПеретащите в игру сами картинки.",
         "“%s” is a folder.\nDrop the pictures themselves.", kNewer},
        {"photo_store_failed", &GameConfig::chTEXT_PHOTO_STORE_FAILED,
         "Картинку «%s» не удалось сохранить:\nнет места на диске или папка\nнедоступна для записи.",
         "The picture “%s” could not be kept:\nthe disk is full or the folder\ncannot be written.", kNewer},
        {"photo_delete", &GameConfig::chTEXT_PHOTO_DELETE,
         "Убрать картинку «%s» из книги?\nЕё файл останется в папке «Удалённые».",
         "Take the picture “%s” out of the book?\nIts file stays in the “Удалённые” folder.", kNewer},
        {"photo_missing", &GameConfig::chTEXT_PHOTO_MISSING,
         "Картинки этого сохранения\nбольше нет в книге. Верните её файл\nв папку «Мои картинки».",
         "This save's picture is no longer\nin the book. Put its file back\ninto the “Мои картинки” folder.", kNewer},
        {"photo_loading", &GameConfig::chTEXT_PHOTO_LOADING, "Загрузка", "Loading", kNewer},
    };
    return v;
}

// Russian picks the russian column; every other language gets the english one.
const char* InLanguage(const TextEntry& e, Language language) {
    return language == Language::Russian ? e.russian : e.english;
}

// The table as values to read and write in one language.
const std::vector<Value>& StringValues(Language language) {
    // One cached table per column, built on first use: index 0 for Russian, 1 for any other
    // language.
    static std::vector<Value> byLanguage[2];
    std::vector<Value>& v = byLanguage[language == Language::Russian ? 0 : 1];
    if (v.empty())
        for (const TextEntry& e : TextTable()) {
            const char* text = InLanguage(e, language);
            // def is always the language's text, so every row is written. whenMissing is set only
            // for newer rows: an absent older text reads as empty, while an absent newer text
            // reads as its default.
            v.push_back({e.element, Kind::Text, e.member, text, e.newer ? text : nullptr});
        }
    return v;
}

void ReadStrings(GameConfig& config, pugi::xml_node root, Language language) {
    // Every element child of book_category is taken in order whatever its name, so a file may hold
    // more or fewer than the five categories written by default.
    for (pugi::xml_node c = FirstElement(root.child("book_category")); c; c = NextElement(c))
        config.chCATEGORIES_NAMES.emplace_back(c.attribute("var").value());
    if (pugi::xml_node e = root.child("error_resolution"))
        config.SetText(config.chTEXT_ERROR_MESSAGE_RESOLUTION, e.attribute("var").value());
    if (pugi::xml_node e = root.child("copyright1")) {
        config.SetText(config.chTEXT_COPYRIGHT1, e.attribute("var").value());
        // Positions are clamped to ±kPixels; a missing x or y gives 0.
        config.COPYRIGHT_POS_X = ClampedInt(e.attribute("x"), -kPixels, kPixels);
        config.COPYRIGHT_POS_Y = ClampedInt(e.attribute("y"), -kPixels, kPixels);
    }
    if (pugi::xml_node e = root.child("copyright_title")) {
        config.SetText(config.chTEXT_COPYRIGHT2, e.attribute("var").value());
        config.COPYRIGHT_TITLE_POS_X = ClampedInt(e.attribute("x"), -kPixels, kPixels);
        config.COPYRIGHT_TITLE_POS_Y = ClampedInt(e.attribute("y"), -kPixels, kPixels);
    }
    // The table rows come last; they are found by name among the root's children, beside the
    // elements handled above.
    ReadValues(config, root, StringValues(language));
}

// Parses a file from disk; a missing or damaged file gives whatever the parser
// delivered (possibly nothing), never an error.
void ReadFile(const char* name, const std::function<void(pugi::xml_node)>& read) {
    // The parse result is not examined. A missing file leaves the document without a root,
    // document_element() then gives a null node, and every read on it yields empty text or 0.
    pugi::xml_document doc;
    ZEM::LoadXmlFile(doc, ZEM::SettingsFile(name));
    read(doc.document_element());
}

} // namespace

// ---------------------------------------------------------------- writers

void SaveDefaultResource() {
    // Logs the path the file goes to, the same one SaveDocument writes.
    ZEM::Log(ZEM::LogLevel::Debug, "SAVE_DEFAULT_RESOURCE ... %s\n", ZEM::SettingsFile("resource.xml", true).c_str());
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("resource");
    // Written first so that ReadResource, which takes the root's first element for the progress
    // file, finds it there.
    root.append_child("progress_file").append_attribute("var") = "Progress.xml";
    for (const ResNode& node : ResourceLayout()) {
        // Entries of single nodes go straight under the root, which is where ReadResource looks
        // them up by name.
        pugi::xml_node parent = node.group ? root.append_child(node.name) : root;
        for (const ResEntry& entry : node.entries) {
            pugi::xml_node e = parent.append_child(entry.element);
            // Entries without a def get no var; the edition_pack entry is written with only its
            // password.
            if (entry.def) e.append_attribute("var") = entry.def;
            if (node.extraAttribute && entry.extraDef) e.append_attribute(node.extraAttribute) = entry.extraDef;
        }
    }
    SaveDocument(doc, "resource.xml");
    ZEM::Log(ZEM::LogLevel::Debug, "SAVE_DEFAULT_RESOURCE   OK\n");
}

namespace {

// Builds the config.xml defaults in memory: root rows, then the book and trofy sections, under the
// element names ReadConfig reads. It serves both SaveDefaultConfig and ReadOrDefault's fallback,
// so the fallback reads exactly what a fresh file would contain.
void DefaultConfig(pugi::xml_document& doc) {
    pugi::xml_node root = doc.append_child("config");
    WriteValues(root, ConfigRoot());
    WriteValues(root.append_child("book"), ConfigBook());
    WriteValues(root.append_child("trofy"), ConfigTrophies());
}

// Builds the default strings document: five categories, then every TextTable row in the chosen
// language.
void DefaultStrings(pugi::xml_document& doc, Language language) {
    pugi::xml_node root = doc.append_child("strings");
    pugi::xml_node categories = root.append_child("book_category");
    // Category elements are named book_category_0 to book_category_4, with texts numbered from 1:
    // i = 0 gives book_category_0 holding "Puzzles 1" in English. ReadStrings ignores these names.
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
    // A parse that succeeds but yields another root, such as <resource> in config.xml, counts as
    // damaged too. A document with no element has a null root, whose name is the empty string, so
    // it fails the same test.
    if (!parsed || std::strcmp(doc.document_element().name(), rootName) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "%s is damaged (%s): the game's default settings are used. Reinstall the "
                    "game to repair it, or delete %s to have it written afresh.\n",
                    SettingsFilePlace(name).c_str(), parsed ? "not the expected root" : parsed.description(), name);
        // Cleared before the defaults are appended, so nothing from the damaged parse is mixed
        // into them.
        doc.reset();
        makeDefault(doc);
    }
    // Runs on either the file's document or the defaults; the file on disk is not rewritten.
    read(doc.document_element());
}

} // namespace

// Writes config.xml with the same builder the damaged-file fallback uses.
void SaveDefaultConfig() {
    pugi::xml_document doc;
    DefaultConfig(doc);
    SaveDocument(doc, "config.xml");
}

// Writes the strings file named for language, filled with that language's defaults.
void SaveDefaultStrings(Language language) {
    pugi::xml_document doc;
    DefaultStrings(doc, language);
    SaveDocument(doc, StringsFileName(language));
}

// Linear search of TextTable by member pointer; a member not in the table gives an empty string.
// The returned pointer is a string literal of the table, not an owned copy.
const char* DefaultText(TextMember text, Language language) {
    for (const TextEntry& e : TextTable())
        if (e.member == text) return InLanguage(e, language);
    return "";
}

// One TextDefault per table row, in table order, carrying both languages' texts.
std::vector<TextDefault> TextDefaults() {
    std::vector<TextDefault> all;
    for (const TextEntry& e : TextTable()) all.push_back({e.element, e.member, e.russian, e.english});
    return all;
}

// ---------------------------------------------------------------- loading

void LoadConfig(GameConfig& config) {
    config.chTEXT_COPYRIGHT1 = nullptr;
    config.chTEXT_COPYRIGHT2 = nullptr;
    // Stays empty unless the strings file has error_resolution.
    config.SetText(config.chTEXT_ERROR_MESSAGE_RESOLUTION, "");
    // Splash colour used when config.xml has no color_splash.
    config.C_COLOR_SPLASH = static_cast<int32_t>(0xFF000000);
    // Cleared because ReadStrings appends; without this, a second LoadConfig would list every
    // category twice.
    config.chCATEGORIES_NAMES.clear();
    ZEM::Log(ZEM::LogLevel::Debug, "RESOURCE LOADING...\n");

    // Each file is written with defaults when absent, then read. resource.xml goes through
    // ReadFile and is taken however it parses; config and strings are checked for their root by
    // ReadOrDefault.
    if (!ZEM::ifile.CheckFileExist(ZEM::SettingsFile("resource.xml").c_str())) SaveDefaultResource();
    ReadFile("resource.xml", [&config](pugi::xml_node root) { ReadResource(config, root); });
    ZEM::Log(ZEM::LogLevel::Debug, "load config...\n");
    if (!ZEM::ifile.CheckFileExist(ZEM::SettingsFile("config.xml").c_str())) SaveDefaultConfig();
    ReadOrDefault("config.xml", "config", DefaultConfig, [&config](pugi::xml_node root) { ReadConfig(config, root); });
    ZEM::Log(ZEM::LogLevel::Debug, "load strings...\n");
    // gLanguage is read once, so the file name, the default builder and the reader all use the
    // same language.
    const Language language = gLanguage;
    const char* strings = StringsFileName(language);
    // The strings file name depends on the language, so each language has its own file and its own
    // defaults.
    if (!ZEM::ifile.CheckFileExist(ZEM::SettingsFile(strings).c_str())) SaveDefaultStrings(language);
    ReadOrDefault(
        strings, "strings", [language](pugi::xml_document& doc) { DefaultStrings(doc, language); },
        [&config, language](pugi::xml_node root) { ReadStrings(config, root, language); });
    ZEM::Log(ZEM::LogLevel::Debug, "RESOURCE LOADING   OK\n");
}

// Reads only the edition pack's password, without the rest of resource.xml, so it works whether or
// not LoadConfig has run. If the file does not parse or lacks the attribute, the default pack
// password is used. The returned pointer is the config's own copy and stays valid until
// C_PAS_EDITION is set again.
const char* LoadEditionPassword(GameConfig& config) {
    pugi::xml_document doc;
    pugi::xml_attribute a;
    // A parsed file without a root, or one without edition_pack, leaves a null attribute and so
    // the default.
    if (ZEM::LoadXmlFile(doc, ZEM::SettingsFile("resource.xml")))
        a = doc.document_element().child("edition_pack").attribute("password");
    config.SetText(config.C_PAS_EDITION, a ? a.value() : kPackPassword);
    return config.C_PAS_EDITION;
}

// Lists the main_screen pictures in table order, then the cursor. Every main_screen entry has a
// member, which the dereference relies on. A null text becomes an empty name, which
// CheckMenuResources treats as unnamed.
std::vector<std::string> MenuPictureNames(const GameConfig& config) {
    std::vector<std::string> names;
    for (const ResNode& node : ResourceLayout())
        if (std::strcmp(node.name, "main_screen") == 0)
            for (const ResEntry& entry : node.entries)
                names.emplace_back(config.*entry.member ? config.*entry.member : "");
    names.emplace_back(config.chCURNAME ? config.chCURNAME : "");
    return names;
}

namespace {

BookLayout BookLayoutDefaults() { return BookLayout{0.0f, 0.6f, 1.3f, 65, 20, -20, 0.1f, 0.15f, 0.9f, 0.85f}; }

// A book whose pages cover a good part of the screen, frames of a size, and
// margins and turns that keep them on their pages.
bool Usable(const BookLayout& b) {
    // Inclusive at both ends; a NaN fails every comparison and so makes the layout unusable.
    auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    // Corners are screen fractions in [0, 1], and the page rectangle must span at least 0.4 each
    // way: ulx 0.3 with drx 0.6 spans 0.3 and is rejected.
    return within(b.ulx, 0, 1) && within(b.drx, 0, 1) && within(b.uly, 0, 1) && within(b.dry, 0, 1) &&
           b.drx - b.ulx >= 0.4f && b.dry - b.uly >= 0.4f && within(b.framesPercent, 0.1, 1.5) &&
           within(b.framesExtraBound, 0.5, 3) && within(b.maxFrameRotation, -45, 45) &&
           within(b.offsetFromPage, -200, 200) && within(b.pixelForFrame, -100, 100) &&
           within(b.framesOffset, -200, 200);
}

} // namespace

// Copies the book numbers read from config.xml into a BookLayout and returns them only if Usable
// accepts all of them. Otherwise the whole default layout is returned, never a mix of read and
// default values.
BookLayout BookLayoutInUse(const GameConfig& config) {
    const BookLayout read{config.C_BOOKMAXFRAMEROTATION,   config.SIZEOFFRAMESINBOOKPSNT,
                          config.C_FRAMES_EXTRA_BOUNDBOX,  config.offsetfrompage,
                          config.COUNTPIXELFORFRAMEONBOOK, config.C_COUNTPIXELFORFRAMESOFFSET,
                          config.BOOKOPTSIZEULX,           config.BOOKOPTSIZEULY,
                          config.BOOKOPTSIZEDRX,           config.BOOKOPTSIZEDRY};
    if (Usable(read)) return read;
    // Static so that the warning appears once per run, however often the layout is asked for.
    static bool told = false;
    if (!told) {
        told = true;
        ZEM::Log(ZEM::LogLevel::Warn, "config.xml: the book's layout numbers (<book>) do not describe a book on the screen: "
                    "drawn with the defaults; delete config.xml to have it written afresh\n");
    }
    return BookLayoutDefaults();
}

// Checks that the main menu can be drawn: the pack is named, every picture is named, the pack
// opens, and each picture is found and read with the menu password. Returns an empty string when
// all of this holds, or else the first failure as a message for the player.
std::string CheckMenuResources(const GameConfig& config) {
    const std::string repair = " Reinstall the game to repair it, or delete " + SettingsFilePlace("resource.xml") +
                               " to get the default settings.";
    // A null pack name counts as empty.
    const std::string pack = config.C_NAME_PACK_MENU ? config.C_NAME_PACK_MENU : "";
    std::vector<std::string> names = MenuPictureNames(config);
    bool unnamed = pack.empty();
    // One empty name is enough, the pack's name included.
    for (const std::string& name : names) unnamed = unnamed || name.empty();
    if (unnamed)
        return "The game cannot start: resource.xml is damaged (it does not name the main menu's pack and "
               "pictures)." + repair;
    // A reader of its own for the check, apart from the shared ZEM::ifile that GetXML uses.
    ZEM::iFile reader;
    // ZipOpen and the Zip reads report success with 1; any other result is a failure.
    if (reader.ZipOpen(pack.c_str()) != 1)
        return "The game cannot start: the main menu's pack " + pack + " is missing or damaged." + repair;
    for (const std::string& name : names) {
        // Both the find and the read must return 1. A picture that is found but fails to read with
        // C_PAS_MENY gets the same message as one that is absent.
        if (reader.ZipFindFile(name.c_str()) == 1 && reader.ZipReadFile(config.C_PAS_MENY) == 1) continue;
        return "The game cannot start: " + name + " cannot be read from the main menu's pack " + pack +
               " (the pack is damaged, or its password in resource.xml is wrong)." + repair;
    }
    return {};
}

// Checks that the font, dialog and book packs open and that pzls.xml parses to a document with a
// root. For the packs only opening is tried, not reading their files. Returns empty on success, or
// the first failure as a message.
std::string CheckGameFiles(const GameConfig& config) {
    const std::string repair = " Reinstall the game to repair it.";
    struct PACK {
        const char* name;
        const char* holds;
    } packs[] = {{config.C_NAME_PACK_FONTS, "the letters of every text"},
                 {config.C_NAME_PACK_GUI, "the pictures of the dialogs"},
                 {config.C_NAME_PACK_BOOK, "the pictures of the book"}};
    for (const PACK& p : packs) {
        const std::string name = p.name ? p.name : "";
        ZEM::iFile reader;
        // A null pack name is reported as unnamed in resource.xml and is never passed to ZipOpen.
        if (!name.empty() && reader.ZipOpen(name.c_str()) == 1) continue;
        return "The game cannot start: the pack " + (name.empty() ? std::string("(unnamed in resource.xml)") : name) +
               " with " + p.holds + " is missing or damaged." + repair;
    }
    // The book's list of pictures: without it the book is empty.
    pugi::xml_document list;
    // The name goes to LoadXmlFile as it stands, not through SettingsFile.
    const pugi::xml_parse_result parsed = ZEM::LoadXmlFile(list, "pzls.xml");
    // The second test catches a parse that pugixml reports as successful yet that left no root
    // element.
    if (!parsed || !list.document_element())
        return std::string("The game cannot start: pzls.xml, the list of the book's pictures, is missing or "
                           "damaged (") + parsed.description() + ")." + repair;
    return {};
}

// Loads the XML called name from the pack currently selected in the shared ZEM::ifile, using its
// current password, when a pack is set and opens; otherwise it loads from disk by name. From a
// pack, a missing or unreadable entry gives nullptr and an error line. From disk, the document is
// returned without checking the load result.
std::unique_ptr<pugi::xml_document> GetXML(const char* name) {
    auto doc = std::make_unique<pugi::xml_document>();
    ZEM::iFile& f = ZEM::ifile;
    if (f.currentPack) {
        if (f.ZipOpen(f.currentPack) == 1) {
            bool ok = f.ZipFindFile(name) == 1 && f.ZipReadFile(f.currentPassword) == 1;
            // Parsing comes before ZipClearData and ZipCloze, which follow on both outcomes.
            if (ok) doc->load_buffer(f.GetReadBuffer(), static_cast<size_t>(f.GetReadSize()));
            f.ZipClearData();
            f.ZipCloze();
            // The pack is already closed here, whether or not the read worked.
            if (!ok) {
                ZEM::Log(ZEM::LogLevel::Error, "%s not read from %s\n", name ? name : "", f.currentPack);
                return nullptr;
            }
            return doc;
        }
    }
    // Reached when no pack is current or the current pack fails to open.
    ZEM::LoadXmlFile(*doc, name);
    return doc;
}
