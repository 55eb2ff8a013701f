#pragma once
// The game's configuration: resource names (ch*), constants and colours (C_*),
// screen texts (chTEXT_*), trophy thresholds and font spacings, read once at
// start-up from resource.xml, config.xml and strings.xml (see LoadConfig).
// Including this header also declares the shared fonts, sprites and sounds made
// by the start-up loader (Resources.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/Language.h"
#include "config/Resources.h"

namespace pugi {
class xml_document;
}

// ---------------------------------------------------------------- resource.xml

extern char* C_NAME_PROGRESS_FILE;

// fonts: description file and letter spacing
extern char* chFONT_BIG;
extern char* chFONT_COMIX;
extern char* chFONT_LOADING;
extern char* chFONT_EXPENSE;
extern int32_t FONT_SPACE_BIG;
extern int32_t FONT_SPACE_SMALL;
extern int32_t FONT_SPACE_LOADING;
extern int32_t FONT_SPACE_EXPENSE;

// packs: path of each resource pack and its password
extern char* C_NAME_PACK_LOADING;
extern char* C_NAME_PACK_MENU;
extern char* C_NAME_PACK_BOOK;
extern char* C_NAME_PACK_LEVEL;
extern char* C_NAME_PACK_POCKET;
extern char* C_NAME_PACK_GUI;
extern char* C_NAME_PACK_TROFEI;
extern char* C_NAME_PACK_EFFECTS;
extern char* C_NAME_PACK_FONTS;
extern char* C_NAME_PACK_MUSIC;
extern char* C_NAME_PACK_IMAGE_PREV;
extern char* C_NAME_PACK_IMAGE_SMAL;
extern char* C_NAME_PACK_IMAGE_BIG;
extern char* C_NAME_PACK_IMAGE_MED;
extern char* C_PAS_LOADING;
extern char* C_PAS_MENY;
extern char* C_PAS_BOOK;
extern char* C_PAS_LEVEL;
extern char* C_PAS_POCKET;
extern char* C_PAS_GUI;
extern char* C_PAS_TROFEI;
extern char* C_PAS_EFFECTS;
extern char* C_PAS_FONTS;
extern char* C_PAS_MUSIC;
extern char* C_PAS_IMAGE;      // the preview pack (C_NAME_PACK_IMAGE_PREV)
extern char* C_PAS_IMAGE_SMAL; // the puzzle-picture pack (C_NAME_PACK_IMAGE_SMAL)
extern char* C_PAS_IMAGE_BIG;
extern char* C_PAS_IMAGE_MED;
// The edition pack is read before the configuration; its password comes from
// the edition_pack element of resource.xml (see LoadEditionPassword).
extern const char* const C_NAME_PACK_EDITION;
extern char* C_PAS_EDITION;

// main_screen
extern char* chMAIN_MENU_UP_PANELKA;
extern char* chMAIN_MENU_DWN_PANELKA;
extern char* chMAIN_MENU_DWN_PANELKA_TOP;
extern char* chBUTTONTROP;
extern char* chMAIN_MENU_DWN_PANELKA_SCORE;
extern char* chMAIN_MENU_DWN_PANELKA_PLAY;
extern char* chMAIN_MENU_DWN_PANELKA_CUT;
extern char* chMAIN_MENU_DWN_PANELKA_EXIT;
extern char* chMAIN_MENU_DWN_PANELKA_OPTIONS;
extern char* chMAIN_MENU_BORDER;
extern char* chMAIN_MENU_LEFT_CORNER;
extern char* chMAIN_MENU_RIGHT_CORNER;
extern char* chWhitePlain;
extern char* chQShadow;
extern char* chGUI_BUTTON_TRASH;
extern char* chGUI_BUTTON_SAVE_RIGHT;
extern char* chGUI_BUTTON_SAVE_LEFT;
extern char* chMAIN_MENU_LENOLIUM;

// book: page sets 1..5, parts 1..3
extern char* chBOOK_1_1;
extern char* chBOOK_1_2;
extern char* chBOOK_1_3;
extern char* chBOOK_2_1;
extern char* chBOOK_2_2;
extern char* chBOOK_2_3;
extern char* chBOOK_3_1;
extern char* chBOOK_3_2;
extern char* chBOOK_3_3;
extern char* chBOOK_4_1;
extern char* chBOOK_4_2;
extern char* chBOOK_4_3;
extern char* chBOOK_5_1;
extern char* chBOOK_5_2;
extern char* chBOOK_5_3;

// particle
extern char* chPARTIC_SNOW_CURSOR;
extern char* chPARTIC_BLOW_CURSOR;
extern char* chBONUS;
extern char* chPARTIC_ICE_PIECE;

// values directly under the root
extern char* chCURNAME;
extern char* chGALLERY_BUTTON;
extern char* chSCOREFON;
extern char* chRESOLUTION_FON;
extern char* chPTNS_GM_CHBOX_ROT;
extern char* chEXITQ;
extern char* chSAVELOGO;
extern char* chFrontColor;
extern char* chUP_SCORE_PANEL;
extern char* chCHANGE_PLAYER;
extern char* chROTATION_TEXT;

// gui
extern char* chBUTTON_OK;
extern char* chBUTTON_CANCEL;
extern char* chBUTTONFLAT;
extern char* chBUTTONPLUS;
extern char* chBUTTONMINUS;
extern char* chPTNS_GM_SLIDER;
extern char* chPTNS_GM_CHBOX;
extern char* chWINDOWMINI;
extern char* chSTBACK;

// window_trophy
extern char* chTROFEIPIC;
extern char* chMagnifer;
extern char* chTEXT_TROFEI_EXTENSION;
extern char* chTEXT_TROFEI_COLLECTOR_PATH;
extern char* chTEXT_TROFEI_JIGSAW_MASTER_PATH;
extern char* chTEXT_TROFEI_ENDURANCE_PATH;
extern char* chTEXT_TROFEI_MEDITATION_PATH;
extern char* chTEXT_TROFEI_BICH_PATH;
extern char* chTEXT_TROFEI_SAGE_PATH;
extern char* chTEXT_TROFEI_OVERLORD_PATH;

// window_liders
extern char* chLIDERPIC;
extern char* chLIDERTABLE;
extern char* chLIDERUNDER;

// window_change_player
extern char* chPLAYPLAYERS;
extern char* chPLAYERSSTROKE;
extern char* chPLAYERSBACK;
extern char* chEDITBOX;

// window_settings
extern char* chVIOLIN;
extern char* chGEAR;
extern char* chFORTEPIANO;

// play_panel
extern char* chGAME_PLAY_PANEL;
extern char* chBUTTONDOOR;
extern char* chBUTTONFRAME;
extern char* chBUTTONHELP;
extern char* chBUTTONFLY;
extern char* chBUTTONSORT;
extern char* chBUTTONMAG;
extern char* chBUTTONBORDER;
extern char* chBUTTONSETTINGS;

// fly_frame
extern char* chX1;
extern char* chX2;
extern char* chX3;
extern char* chX;

// pocket
extern char* chBTNPOCKET;
extern char* chPOCKETTILEH;
extern char* chPOCKETTILEW;
extern char* chPOCKETTILEWH;
extern char* chPOCKETFIX;

// level_win
extern char* chWINPIC;
extern char* chROT_YES;
extern char* chROT_NO;

// loading_screen, author_screen, faq_screen
extern char* chLOADBACK;
extern char* chAUTOR_PIC;
extern char* chFAQ_MOUSE;
extern char* chFAQ_POCKET;
extern char* chFAQ_MOUSE_2;

// sound: entry names inside the music pack
extern char* chSND_BUTTON_DISABLED;
extern char* chSND_BUTTON_OVER;
extern char* chSND_BUTTON_PLAY;
extern char* chSND_BUTTON;
extern char* chSND_CLOSE_POCKET;
extern char* chSND_EL_ARRIVE;
extern char* chSND_CON_HI;
extern char* chSND_CON_MID;
extern char* chSND_CON_LOW;
extern char* chSND_EL_PICK_UP;
extern char* chSND_EL_PUT;
extern char* chSND_EL_ROTATION;
extern char* chSND_EL_ROTAION_WRONG;
extern char* chSND_BACK_1;
extern char* chSND_BACK_2;
extern char* chSND_GROUP_ARRIVE;
extern char* chSND_GUI_CLICK;
extern char* chSND_LEVEL_WIN;
extern char* chSND_PUZZLE_OVER;
extern char* chSND_PUZZLE_SELECTION;
extern char* chSND_TOOL_HINT;
extern char* chSND_TOOL_SORT;
extern char* chSND_USE_POCKET;
extern char* chSND_WINDOW_CLOSE;
extern char* chSND_WINDOW_OPEN;
extern char* chSND_TOOL_ON;
extern char* chSND_TOOL_OFF;

// ---------------------------------------------------------------- config.xml

extern char* chTEXT_PRODUCT_NAME;
extern char* chTEXT_COMPANY_NAME;
extern int32_t C_COLOR_SPLASH;
extern int32_t C_WHITE_SPLAIN_EXTRA;
extern int32_t C_FONT_MAIN_COLOR;
extern int32_t PLAY_PANEL_BUTTON_HINT_COLOR_BORDR;
extern int32_t PLAY_PANEL_BUTTON_HINT_COLOR_BACK;
extern int32_t BLACK_TRANSLUVENT;
extern float BUTTONSOKANDCANCELINDENTY;
extern int32_t C_MAX_SAVES;
extern int32_t C_MOST_SIDE_COUNT; // the image options' most pieces along the shorter side
extern float C_TIME_FOR_RESET_VIDEO_MODE;
extern int32_t C_COLOR_BACKGROUND_0;
extern int32_t C_COLOR_BACKGROUND_1;
extern int32_t C_COLOR_BACKGROUND_2;
extern int32_t C_COLOR_BACKGROUND_3;

// book
extern float C_BOOKMAXFRAMEROTATION;
extern int32_t offsetfrompage;
extern float SIZEOFFRAMESINBOOKPSNT;
extern int32_t COUNTPIXELFORFRAMEONBOOK;
extern int32_t C_COUNTPIXELFORFRAMESOFFSET;
extern float C_FRAMES_EXTRA_BOUNDBOX;
extern float BOOKOPTSIZEULX;
extern float BOOKOPTSIZEULY;
extern float BOOKOPTSIZEDRX;
extern float BOOKOPTSIZEDRY;

// The book's layout as it is drawn: the numbers above, or all of their
// defaults when together they do not describe a book on the screen (a
// damaged or hand-edited config.xml: a page rectangle turned inside out, a
// frame of no size, margins wider than the screen).
struct BookLayout {
    float maxFrameRotation, framesPercent, framesExtraBound;
    int offsetFromPage, pixelForFrame, framesOffset;
    float ulx, uly, drx, dry;  // the pages, as fractions of the screen
};
BookLayout BookLayoutInUse();

// trofy: trophy thresholds
extern int32_t COLLECTOR_1, COLLECTOR_2, COLLECTOR_3, COLLECTOR_4, COLLECTOR_5;
extern int32_t JIGSAW_MASTER_1, JIGSAW_MASTER_2, JIGSAW_MASTER_3;
extern int32_t ENDURANCE_1, ENDURANCE_2, ENDURANCE_3, ENDURANCE_4;
extern int32_t MEDITATION_1, MEDITATION_2, MEDITATION_3, MEDITATION_4;
extern int32_t BICH_1, BICH_2, BICH_3, BICH_4;
extern int32_t SAGE_1, SAGE_2, SAGE_3, SAGE_4, SAGE_5, SAGE_6;

// ---------------------------------------------------------------- strings.xml

extern std::vector<std::string> chCATEGORIES_NAMES;
extern char* chTEXT_ERROR_MESSAGE_RESOLUTION; // empty unless the file has error_resolution
extern char* chTEXT_COPYRIGHT1;               // null unless the file has copyright1
extern int32_t COPYRIGHT_POS_X, COPYRIGHT_POS_Y;
extern char* chTEXT_COPYRIGHT2;               // null unless the file has copyright_title
extern int32_t COPYRIGHT_TITLE_POS_X, COPYRIGHT_TITLE_POS_Y;

extern char* chTEXT_MAIN_HEADER;
extern char* chTEXT_SETTINGS_GAME_HEADER;
extern char* chTEXT_SETTINGS_GAME_MUSIC;
extern char* chTEXT_SETTINGS_GAME_SOUND;
extern char* chTEXT_SETTINGS_GAME_CURSOR;
extern char* chTEXT_SETTINGS_GAME_FAST_COLLECTOR;
extern char* chTEXT_SETTINGS_GAME_HELP;
extern char* chTEXT_SETTINGS_GAME_BACKGROUND;
extern char* chTEXT_SCORE_BOARD_HEADER;
extern char* chTEXT_SCORE_BOARD_ITEM_SCORE;
extern char* chTEXT_SCORE_BOARD_ITEM_PIECE;
extern char* chTEXT_SCORE_BOARD_ITEM_TIME;
extern char* chTEXT_SCORE_BOARD_ITEM_TIME_HOURS;
extern char* chTEXT_DWNPANELKA_OPTIONS;
extern char* chTEXT_DWNPANELKA_SCORS;
extern char* chTEXT_DWNPANELKA_PLAY;
extern char* chTEXT_DWNPANELKA_CHANGE;
extern char* chTEXT_DWNPANELKA_EXIT;
extern char* chTEXT_DWNPANELKA_TOP;
extern char* chTEXT_DWNPANELKA_TROFEI;
extern char* chTEXT_LIDER_BOARD_HEADER;
extern char* chTEXT_DEFAULT_NAME;
extern char* chTEXT_TROFEI_BOARD_HEADER;
extern char* chTEXT_PLAYER_SELECTION_ADD;
extern char* chTEXT_PLAYER_SELECTION_DEL;
extern char* chTEXT_NEW_PLAYER_HEADER;
extern char* chTEXT_NEW_PLAYER_PLEASE;
extern char* chTEXT_DIALOG_WIN_HEADER_1;
extern char* chTEXT_DIALOG_WIN_SCORE;
extern char* chTEXT_DIALOG_WIN_TIME;
extern char* chTEXT_DIALOG_WIN_YES;
extern char* chTEXT_DIALOG_WIN_NO;
extern char* chTEXT_DIALOG_WIN_ROTATION;
extern char* chTEXT_DIALOG_WIN_AMOUNT;
extern char* chTEXT_DIALOG_SELECT_RESOLUTION_HEADER;
extern char* chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN;
extern char* chTEXT_DIALOG_SELECT_RESOLUTION_XGA;
extern char* chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR;
extern char* chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD;
extern char* chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM;
extern char* chTEXT_DIALOG_APPLY_RESOLUTION;
extern char* chTEXT_SETTINGS_MENU_HEADER;
extern char* chTEXT_SETTINGS_MENU_RESOLUTION;
extern char* chTEXT_SETTINGS_MENU_AUTOR;
extern char* chTEXT_SETTINGS_MENU_LANGUAGE;
extern char* chTEXT_SETTINGS_MENU_LANGUAGE_LATER;
extern char* chTEXT_IMG_CHANGE_SCREEN_COUNT;
extern char* chTEXT_IMG_CHANGE_SCREEN_DISTORT;
extern char* chTEXT_PLAY_PANEL_EXIT;
extern char* chTEXT_PLAY_PANEL_BORDER;
extern char* chTEXT_PLAY_PANEL_ISO;
extern char* chTEXT_PLAY_PANEL_HELP;
extern char* chTEXT_PLAY_PANEL_FLY;
extern char* chTEXT_PLAY_PANEL_SORT;
extern char* chTEXT_PLAY_PANEL_MAG;
extern char* chTEXT_PLAY_PANEL_SETTINGS;
extern char* chTEXT_AUTHORS_HEADER;
extern char* chTEXT_AUTHORS_COMPANY_1;
extern char* chTEXT_AUTHORS_COMPANY_2;
extern char* chTEXT_AUTHORS_ARTIST;
extern char* chTEXT_AUTHORS_ARTIST_NAME;
extern char* chTEXT_AUTHORS_PROGRAMMER;
extern char* chTEXT_AUTHORS_PROGRAMMER_NAME;
extern char* chTEXT_AUTHORS_MANAGER;
extern char* chTEXT_AUTHORS_MANAGER_NAME;
extern char* chTEXT_EXIT_GAME;
extern char* chTEXT_SAVE_PUZZLE;
extern char* chTEXT_PROFILE_MANAGER_HEADER;
extern char* chTEXT_TROFEI_COLLECTOR;
extern char* chTEXT_TROFEI_JIGSAW_MASTER;
extern char* chTEXT_TROFEI_ENDURANCE;
extern char* chTEXT_TROFEI_MEDITATION;
extern char* chTEXT_TROFEI_BICH;
extern char* chTEXT_TROFEI_SAGE;
extern char* chTEXT_TROFEI_OVERLORD;
extern char* chTEXT_TROFEI_COLLECTOR_HEADER;
extern char* chTEXT_TROFEI_JIGSAW_MASTER_HEADER;
extern char* chTEXT_TROFEI_ENDURANCE_HEADER;
extern char* chTEXT_TROFEI_MEDITATION_HEADER;
extern char* chTEXT_TROFEI_BICH_HEADER;
extern char* chTEXT_TROFEI_SAGE_HEADER;
extern char* chTEXT_TROFEI_OVERLORD_HEADER;
extern char* chTEXT_PUZZLE_SCORE_UP;
extern char* chTEXT_FAQ_HEADER;
extern char* chTEXT_FAQ_MOUSE;
extern char* chTEXT_FAQ_MOUSE_ROTATION;
extern char* chTEXT_FAQ_POCKET;
extern char* chTEXT_BOOK_SAVE;
extern char* chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
extern char* chTEXT_CHANGE_PLAYER;
extern char* chTEXT_SAVE_FAILED;
extern char* chTEXT_SAVES_FULL;
extern char* chTEXT_RECORD_FAILED;
extern char* chTEXT_SAVE_DAMAGED;
extern char* chTEXT_SAVE_DAMAGED_MARK;
// The offer to go on with a puzzle the game did not close itself, and the
// mark of that autosave on the saves page.
extern char* chTEXT_CONTINUE_PUZZLE;
extern char* chTEXT_AUTOSAVE_MARK;
extern char* chTEXT_DELETE_SAVE;
// Texts with a place "%s" that the game fills in as text (never a format).
extern char* chTEXT_DELETE_PLAYER;
extern char* chTEXT_DELETE_PLAYER_FAILED;
extern char* chTEXT_NAME_TOO_LONG;
extern char* chTEXT_NAME_SPACE;
extern char* chTEXT_NAME_SIGN;
extern char* chTEXT_NAME_TAKEN;
extern char* chTEXT_OWN_CATEGORY;
extern char* chTEXT_PHOTO_NOT_IMAGE;
extern char* chTEXT_PHOTO_TOO_MANY_PIXELS;
extern char* chTEXT_PHOTO_FILE_TOO_LARGE;
extern char* chTEXT_PHOTO_TOO_SMALL;
extern char* chTEXT_PHOTO_UNREADABLE;
extern char* chTEXT_PHOTO_NOT_FILE;
extern char* chTEXT_PHOTO_STORE_FAILED;
extern char* chTEXT_PHOTO_DELETE;
extern char* chTEXT_PHOTO_MISSING;
extern char* chTEXT_PHOTO_LOADING;

// ---------------------------------------------------------------- loading

// Reads resource.xml, config.xml and the strings file of the language in use
// (strings.xml or strings_en.xml, see Language.h) into the globals above,
// first writing any missing file with the defaults. Where each is read from
// and written to: ZEM::SettingsFile (the current folder until the game sets
// its settings folder).
void LoadConfig();
void SaveDefaultResource();
void SaveDefaultConfig();
void SaveDefaultStrings(GAME::Language language = GAME::Language::Russian);

// The built-in text of a screen text's global (&chTEXT_...) in a language:
// what the game writes into a new strings file, and what stands in for a
// format a player broke by editing the file.
const char* DefaultText(char* const* global, GAME::Language language = GAME::gLanguage);

// Every screen text of the strings files with both built-in versions, for
// checks that must cover them all (glyphs in the fonts, widths on screen).
struct TextDefault {
    const char* element;
    char** global;
    const char* russian;
    const char* english;
};
std::vector<TextDefault> TextDefaults();

// The password of the edition pack, looked up in resource.xml before the rest
// of the configuration is read ("qelm4" when the file or the setting is absent).
// Also stores it in C_PAS_EDITION.
const char* LoadEditionPassword();

// The pictures the main menu cannot do without (read from the menu pack), as
// resource.xml names them; empty names where it names none.
std::vector<std::string> MenuPictureNames();

// Checks that the main menu can be shown: the menu pack opens with its
// password and every picture the menu needs reads from it. Empty when all is
// there; otherwise a message for the player that names the damaged file and
// how to repair it.
std::string CheckMenuResources();

// Checks the rest of what every screen needs: the packs of the fonts, the
// dialogs and the book open, and the book's list (pzls.xml) reads. Empty when
// all is there; otherwise a message for the player naming the damaged file
// and the repair.
std::string CheckGameFiles();

// A parsed XML document from the selected resource pack or, with none selected
// or when the pack cannot be opened, from disk. Null when the pack opens but
// the file cannot be read from it.
std::unique_ptr<pugi::xml_document> GetXML(const char* name);
