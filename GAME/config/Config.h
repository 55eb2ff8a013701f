#pragma once
// The game's configuration (GAME::GameConfig): resource names (ch*), constants
// and colours (C_*), screen texts (chTEXT_*), trophy thresholds and font
// spacings, read once at start-up from resource.xml, config.xml and
// strings.xml (see LoadConfig).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/Language.h"

namespace pugi {
class xml_document;
}

namespace GAME {

// The values of the game's three settings files, as one object. The game
// makes one at start-up (main) and hands it to screens and dialogs in their
// context (ctx.config); tests read the defaults into one of their own.
// Texts are copies the object owns and frees; it is never copied, as screens
// hold references to it.
struct GameConfig {
    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // Sets a text member (one of this object's char*) to a copy of text.
    void SetText(char*& member, const char* text);

    // ------------------------------------------------------------ resource.xml

    char* C_NAME_PROGRESS_FILE = nullptr;

    // fonts: description file and letter spacing
    char* chFONT_BIG = nullptr;
    char* chFONT_COMIX = nullptr;
    char* chFONT_LOADING = nullptr;
    char* chFONT_EXPENSE = nullptr;
    int32_t FONT_SPACE_BIG = 0;
    int32_t FONT_SPACE_SMALL = 0;
    int32_t FONT_SPACE_LOADING = 0;
    int32_t FONT_SPACE_EXPENSE = 0;

    // packs: path of each resource pack and its password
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
    char* C_PAS_IMAGE = nullptr;      // the preview pack (C_NAME_PACK_IMAGE_PREV)
    char* C_PAS_IMAGE_SMAL = nullptr; // the puzzle-picture pack (C_NAME_PACK_IMAGE_SMAL)
    char* C_PAS_IMAGE_BIG = nullptr;
    char* C_PAS_IMAGE_MED = nullptr;
    // The edition pack is read before the configuration; its password comes from
    // the edition_pack element of resource.xml (see LoadEditionPassword).
    static constexpr const char* C_NAME_PACK_EDITION = "UWBD/aaawjqvc";
    char* C_PAS_EDITION = nullptr;

    // main_screen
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

    // book: page sets 1..5, parts 1..3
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

    // particle
    char* chPARTIC_SNOW_CURSOR = nullptr;
    char* chPARTIC_BLOW_CURSOR = nullptr;
    char* chBONUS = nullptr;
    char* chPARTIC_ICE_PIECE = nullptr;

    // values directly under the root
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

    // gui
    char* chBUTTON_OK = nullptr;
    char* chBUTTON_CANCEL = nullptr;
    char* chBUTTONFLAT = nullptr;
    char* chBUTTONPLUS = nullptr;
    char* chBUTTONMINUS = nullptr;
    char* chPTNS_GM_SLIDER = nullptr;
    char* chPTNS_GM_CHBOX = nullptr;
    char* chWINDOWMINI = nullptr;
    char* chSTBACK = nullptr;

    // window_trophy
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

    // window_liders
    char* chLIDERPIC = nullptr;
    char* chLIDERTABLE = nullptr;
    char* chLIDERUNDER = nullptr;

    // window_change_player
    char* chPLAYPLAYERS = nullptr;
    char* chPLAYERSSTROKE = nullptr;
    char* chPLAYERSBACK = nullptr;
    char* chEDITBOX = nullptr;

    // window_settings
    char* chVIOLIN = nullptr;
    char* chGEAR = nullptr;
    char* chFORTEPIANO = nullptr;

    // play_panel
    char* chGAME_PLAY_PANEL = nullptr;
    char* chBUTTONDOOR = nullptr;
    char* chBUTTONFRAME = nullptr;
    char* chBUTTONHELP = nullptr;
    char* chBUTTONFLY = nullptr;
    char* chBUTTONSORT = nullptr;
    char* chBUTTONMAG = nullptr;
    char* chBUTTONBORDER = nullptr;
    char* chBUTTONSETTINGS = nullptr;

    // fly_frame
    char* chX1 = nullptr;
    char* chX2 = nullptr;
    char* chX3 = nullptr;
    char* chX = nullptr;

    // pocket
    char* chBTNPOCKET = nullptr;
    char* chPOCKETTILEH = nullptr;
    char* chPOCKETTILEW = nullptr;
    char* chPOCKETTILEWH = nullptr;
    char* chPOCKETFIX = nullptr;

    // level_win
    char* chWINPIC = nullptr;
    char* chROT_YES = nullptr;
    char* chROT_NO = nullptr;

    // loading_screen, author_screen, faq_screen
    char* chLOADBACK = nullptr;
    char* chAUTOR_PIC = nullptr;
    char* chFAQ_MOUSE = nullptr;
    char* chFAQ_POCKET = nullptr;
    char* chFAQ_MOUSE_2 = nullptr;

    // sound: entry names inside the music pack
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

    // ------------------------------------------------------------ config.xml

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
    int32_t C_MOST_SIDE_COUNT = 0; // the image options' most pieces along the shorter side
    float C_TIME_FOR_RESET_VIDEO_MODE = 0;
    int32_t C_COLOR_BACKGROUND_0 = 0;
    int32_t C_COLOR_BACKGROUND_1 = 0;
    int32_t C_COLOR_BACKGROUND_2 = 0;
    int32_t C_COLOR_BACKGROUND_3 = 0;

    // book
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


    // trofy: trophy thresholds
    int32_t COLLECTOR_1 = 0, COLLECTOR_2 = 0, COLLECTOR_3 = 0, COLLECTOR_4 = 0, COLLECTOR_5 = 0;
    int32_t JIGSAW_MASTER_1 = 0, JIGSAW_MASTER_2 = 0, JIGSAW_MASTER_3 = 0;
    int32_t ENDURANCE_1 = 0, ENDURANCE_2 = 0, ENDURANCE_3 = 0, ENDURANCE_4 = 0;
    int32_t MEDITATION_1 = 0, MEDITATION_2 = 0, MEDITATION_3 = 0, MEDITATION_4 = 0;
    int32_t BICH_1 = 0, BICH_2 = 0, BICH_3 = 0, BICH_4 = 0;
    int32_t SAGE_1 = 0, SAGE_2 = 0, SAGE_3 = 0, SAGE_4 = 0, SAGE_5 = 0, SAGE_6 = 0;

    // ------------------------------------------------------------ strings.xml

    std::vector<std::string> chCATEGORIES_NAMES;
    char* chTEXT_ERROR_MESSAGE_RESOLUTION = nullptr; // empty unless the file has error_resolution
    char* chTEXT_COPYRIGHT1 = nullptr;               // null unless the file has copyright1
    int32_t COPYRIGHT_POS_X = 0, COPYRIGHT_POS_Y = 0;
    char* chTEXT_COPYRIGHT2 = nullptr;               // null unless the file has copyright_title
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
    char* chTEXT_CHANGE_PLAYER = nullptr;
    char* chTEXT_SAVE_FAILED = nullptr;
    char* chTEXT_SAVES_FULL = nullptr;
    char* chTEXT_RECORD_FAILED = nullptr;
    char* chTEXT_SAVE_DAMAGED = nullptr;
    char* chTEXT_SAVE_DAMAGED_MARK = nullptr;
    // The offer to go on with a puzzle the game did not close itself, and the
    // mark of that autosave on the saves page.
    char* chTEXT_CONTINUE_PUZZLE = nullptr;
    char* chTEXT_AUTOSAVE_MARK = nullptr;
    char* chTEXT_DELETE_SAVE = nullptr;
    // Texts with a place "%s" that the game fills in as text (never a format).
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

private:
    // The copies behind the text members, by member.
    std::unordered_map<char**, std::unique_ptr<char[]>> ownedTexts;
};

// Transitional: the game's one configuration for code that is not yet
// handed a context (the board, widgets the game builds, free helpers). Each
// use is a place still to be given ctx.config. It is the object the game
// registered with UseConfig or, where none is (tests, tools), one of its own.
GameConfig& TheConfig();
void UseConfig(GameConfig* config);

} // namespace GAME

// The book's layout as it is drawn: the configuration's <book> numbers, or
// all of their defaults when together they do not describe a book on the
// screen (a damaged or hand-edited config.xml: a page rectangle turned inside
// out, a frame of no size, margins wider than the screen).
struct BookLayout {
    float maxFrameRotation, framesPercent, framesExtraBound;
    int offsetFromPage, pixelForFrame, framesOffset;
    float ulx, uly, drx, dry;  // the pages, as fractions of the screen
};
BookLayout BookLayoutInUse(const GAME::GameConfig& config);

// ---------------------------------------------------------------- loading

// Reads resource.xml, config.xml and the strings file of the language in use
// (strings.xml or strings_en.xml, see Language.h) into config,
// first writing any missing file with the defaults. Where each is read from
// and written to: ZEM::SettingsFile (the current folder until the game sets
// its settings folder).
void LoadConfig(GAME::GameConfig& config);
void SaveDefaultResource();
void SaveDefaultConfig();
void SaveDefaultStrings(GAME::Language language = GAME::Language::Russian);

// The built-in text of a screen text (&GAME::GameConfig::chTEXT_...) in a
// language: what the game writes into a new strings file, and what stands in
// for a format a player broke by editing the file.
const char* DefaultText(char* GAME::GameConfig::*text, GAME::Language language = GAME::gLanguage);

// Every screen text of the strings files with both built-in versions, for
// checks that must cover them all (glyphs in the fonts, widths on screen).
struct TextDefault {
    const char* element;
    char* GAME::GameConfig::*text;
    const char* russian;
    const char* english;
};
std::vector<TextDefault> TextDefaults();

// The password of the edition pack, looked up in resource.xml before the rest
// of the configuration is read ("qelm4" when the file or the setting is absent).
// Also stores it in config.C_PAS_EDITION.
const char* LoadEditionPassword(GAME::GameConfig& config);

// The pictures the main menu cannot do without (read from the menu pack), as
// resource.xml names them; empty names where it names none.
std::vector<std::string> MenuPictureNames(const GAME::GameConfig& config);

// Checks that the main menu can be shown: the menu pack opens with its
// password and every picture the menu needs reads from it. Empty when all is
// there; otherwise a message for the player that names the damaged file and
// how to repair it.
std::string CheckMenuResources(const GAME::GameConfig& config);

// Checks the rest of what every screen needs: the packs of the fonts, the
// dialogs and the book open, and the book's list (pzls.xml) reads. Empty when
// all is there; otherwise a message for the player naming the damaged file
// and the repair.
std::string CheckGameFiles(const GAME::GameConfig& config);

// A parsed XML document from the selected resource pack or, with none selected
// or when the pack cannot be opened, from disk. Null when the pack opens but
// the file cannot be read from it.
std::unique_ptr<pugi::xml_document> GetXML(const char* name);
