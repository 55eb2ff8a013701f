// Every configuration value is read from its own entry: each entry of the
// three files gets a value of its own, and each member must come back with
// exactly that value (two members wired to each other's entries would pass a
// test of the defaults, whose values often repeat).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/Config.h"
#include "ConfigTestSupport.h"

namespace {

// The kind of an entry's value. It decides both the unique text Unique writes into the file and
// how the test reads the member back: Text through a char pointer, Int and Hex as int32_t, and
// Float as float. Hex differs from Int only in being written in hexadecimal digits, so a member
// whose entry is parsed as decimal would read back a different number and fail.
enum class K { Text, Int, Float, Hex };

// One configuration entry tied to the config member it should feed. The test writes a value that
// no other entry has at this file, path and attribute, reloads, and expects exactly that value in
// the member.
struct Wire {
    // One of resource.xml, config.xml or strings.xml. It picks the parsed document the value is
    // written into and then saved back to.
    const char* file;
    const char* path;       // element below the root, "group/element" inside a group
    const char* attribute;  // var, or the entry's second attribute
    // Must match the member's real type, because the check casts global according to this kind.
    K kind;
    // Address of the member inside the GameConfig passed to Wires. It is untyped so one table can
    // hold text, integer and float members. Each address may appear only once, which the test
    // enforces.
    void* global;
};

// The entries by file, element and attribute, with the member of config each
// one feeds.
std::vector<Wire> Wires(GAME::GameConfig& config) {
    // Entry order sets each value: entry i gets Unique(i, kind), so entries are told apart by
    // index and new ones can be inserted anywhere. Paths without a slash are direct children of
    // the root; paths with one sit inside a group. Several entries share an element when it
    // carries a second attribute, such as a font's space or a pack's password. The returned
    // addresses stay valid only while config lives.
    return {
        {"resource.xml", "progress_file", "var", K::Text, &config.C_NAME_PROGRESS_FILE},
        {"resource.xml", "fonts/big_font", "var", K::Text, &config.chFONT_BIG},
        {"resource.xml", "fonts/big_font", "space", K::Int, &config.FONT_SPACE_BIG},
        {"resource.xml", "fonts/font", "var", K::Text, &config.chFONT_COMIX},
        {"resource.xml", "fonts/font", "space", K::Int, &config.FONT_SPACE_SMALL},
        {"resource.xml", "fonts/font_loading", "var", K::Text, &config.chFONT_LOADING},
        {"resource.xml", "fonts/font_loading", "space", K::Int, &config.FONT_SPACE_LOADING},
        {"resource.xml", "fonts/font_expense", "var", K::Text, &config.chFONT_EXPENSE},
        {"resource.xml", "fonts/font_expense", "space", K::Int, &config.FONT_SPACE_EXPENSE},
        {"resource.xml", "packs/loading_pack", "var", K::Text, &config.C_NAME_PACK_LOADING},
        {"resource.xml", "packs/menu_pack", "var", K::Text, &config.C_NAME_PACK_MENU},
        {"resource.xml", "packs/book_pack", "var", K::Text, &config.C_NAME_PACK_BOOK},
        {"resource.xml", "packs/level_pack", "var", K::Text, &config.C_NAME_PACK_LEVEL},
        {"resource.xml", "packs/pocket_pack", "var", K::Text, &config.C_NAME_PACK_POCKET},
        {"resource.xml", "packs/gui_pack", "var", K::Text, &config.C_NAME_PACK_GUI},
        {"resource.xml", "packs/trofei_pack", "var", K::Text, &config.C_NAME_PACK_TROFEI},
        {"resource.xml", "packs/effects_pack", "var", K::Text, &config.C_NAME_PACK_EFFECTS},
        {"resource.xml", "packs/fonts_pack", "var", K::Text, &config.C_NAME_PACK_FONTS},
        {"resource.xml", "packs/music_pack", "var", K::Text, &config.C_NAME_PACK_MUSIC},
        {"resource.xml", "packs/pre_pack", "var", K::Text, &config.C_NAME_PACK_IMAGE_PREV},
        {"resource.xml", "packs/low_pack", "var", K::Text, &config.C_NAME_PACK_IMAGE_SMAL},
        {"resource.xml", "packs/hi_pack", "var", K::Text, &config.C_NAME_PACK_IMAGE_BIG},
        {"resource.xml", "packs/mid_pack", "var", K::Text, &config.C_NAME_PACK_IMAGE_MED},
        {"resource.xml", "main_screen/up_panel", "var", K::Text, &config.chMAIN_MENU_UP_PANELKA},
        {"resource.xml", "main_screen/menu_panel", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA},
        {"resource.xml", "main_screen/button_top", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA_TOP},
        {"resource.xml", "main_screen/button_trophy", "var", K::Text, &config.chBUTTONTROP},
        {"resource.xml", "main_screen/button_compleat", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA_SCORE},
        {"resource.xml", "main_screen/button_play", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA_PLAY},
        {"resource.xml", "main_screen/button_cut", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA_CUT},
        {"resource.xml", "main_screen/button_exit", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA_EXIT},
        {"resource.xml", "main_screen/button_settings", "var", K::Text, &config.chMAIN_MENU_DWN_PANELKA_OPTIONS},
        {"resource.xml", "main_screen/border", "var", K::Text, &config.chMAIN_MENU_BORDER},
        {"resource.xml", "main_screen/pencils", "var", K::Text, &config.chMAIN_MENU_LEFT_CORNER},
        {"resource.xml", "main_screen/USB_flash_drive", "var", K::Text, &config.chMAIN_MENU_RIGHT_CORNER},
        {"resource.xml", "main_screen/white_plain", "var", K::Text, &config.chWhitePlain},
        {"resource.xml", "main_screen/shadow", "var", K::Text, &config.chQShadow},
        {"resource.xml", "main_screen/save_delete", "var", K::Text, &config.chGUI_BUTTON_TRASH},
        {"resource.xml", "main_screen/next_page", "var", K::Text, &config.chGUI_BUTTON_SAVE_RIGHT},
        {"resource.xml", "main_screen/prev_page", "var", K::Text, &config.chGUI_BUTTON_SAVE_LEFT},
        {"resource.xml", "main_screen/linoleum", "var", K::Text, &config.chMAIN_MENU_LENOLIUM},
        {"resource.xml", "particle/snow", "var", K::Text, &config.chPARTIC_SNOW_CURSOR},
        {"resource.xml", "particle/blow", "var", K::Text, &config.chPARTIC_BLOW_CURSOR},
        {"resource.xml", "particle/bonus", "var", K::Text, &config.chBONUS},
        {"resource.xml", "particle/ice", "var", K::Text, &config.chPARTIC_ICE_PIECE},
        {"resource.xml", "gui/ok_button", "var", K::Text, &config.chBUTTON_OK},
        {"resource.xml", "gui/cancel_button", "var", K::Text, &config.chBUTTON_CANCEL},
        {"resource.xml", "gui/flat", "var", K::Text, &config.chBUTTONFLAT},
        {"resource.xml", "gui/slider_plus", "var", K::Text, &config.chBUTTONPLUS},
        {"resource.xml", "gui/slider_minus", "var", K::Text, &config.chBUTTONMINUS},
        {"resource.xml", "gui/slider", "var", K::Text, &config.chPTNS_GM_SLIDER},
        {"resource.xml", "gui/check_box", "var", K::Text, &config.chPTNS_GM_CHBOX},
        {"resource.xml", "gui/window_mini", "var", K::Text, &config.chWINDOWMINI},
        {"resource.xml", "gui/window", "var", K::Text, &config.chSTBACK},
        {"resource.xml", "window_trophy/back", "var", K::Text, &config.chTROFEIPIC},
        {"resource.xml", "window_trophy/magnifer", "var", K::Text, &config.chMagnifer},
        {"resource.xml", "window_trophy/file_extemsion", "var", K::Text, &config.chTEXT_TROFEI_EXTENSION},
        {"resource.xml", "window_trophy/collector", "var", K::Text, &config.chTEXT_TROFEI_COLLECTOR_PATH},
        {"resource.xml", "window_trophy/jigsaw_master", "var", K::Text, &config.chTEXT_TROFEI_JIGSAW_MASTER_PATH},
        {"resource.xml", "window_trophy/endurence", "var", K::Text, &config.chTEXT_TROFEI_ENDURANCE_PATH},
        {"resource.xml", "window_trophy/meditation", "var", K::Text, &config.chTEXT_TROFEI_MEDITATION_PATH},
        {"resource.xml", "window_trophy/inconstancy", "var", K::Text, &config.chTEXT_TROFEI_BICH_PATH},
        {"resource.xml", "window_trophy/sage", "var", K::Text, &config.chTEXT_TROFEI_SAGE_PATH},
        {"resource.xml", "window_trophy/lord", "var", K::Text, &config.chTEXT_TROFEI_OVERLORD_PATH},
        {"resource.xml", "window_liders/back", "var", K::Text, &config.chLIDERPIC},
        {"resource.xml", "window_liders/table", "var", K::Text, &config.chLIDERTABLE},
        {"resource.xml", "window_liders/under_table", "var", K::Text, &config.chLIDERUNDER},
        {"resource.xml", "window_change_player/back", "var", K::Text, &config.chPLAYPLAYERS},
        {"resource.xml", "window_change_player/item", "var", K::Text, &config.chPLAYERSSTROKE},
        {"resource.xml", "window_change_player/list_back", "var", K::Text, &config.chPLAYERSBACK},
        {"resource.xml", "window_change_player/edit_box", "var", K::Text, &config.chEDITBOX},
        {"resource.xml", "window_settings/violin", "var", K::Text, &config.chVIOLIN},
        {"resource.xml", "window_settings/gear", "var", K::Text, &config.chGEAR},
        {"resource.xml", "window_settings/fortepiano", "var", K::Text, &config.chFORTEPIANO},
        {"resource.xml", "play_panel/panel", "var", K::Text, &config.chGAME_PLAY_PANEL},
        {"resource.xml", "play_panel/exit", "var", K::Text, &config.chBUTTONDOOR},
        {"resource.xml", "play_panel/frame", "var", K::Text, &config.chBUTTONFRAME},
        {"resource.xml", "play_panel/hint", "var", K::Text, &config.chBUTTONHELP},
        {"resource.xml", "play_panel/image", "var", K::Text, &config.chBUTTONFLY},
        {"resource.xml", "play_panel/sort", "var", K::Text, &config.chBUTTONSORT},
        {"resource.xml", "play_panel/magnifer", "var", K::Text, &config.chBUTTONMAG},
        {"resource.xml", "play_panel/border", "var", K::Text, &config.chBUTTONBORDER},
        {"resource.xml", "play_panel/settings", "var", K::Text, &config.chBUTTONSETTINGS},
        {"resource.xml", "fly_frame/x1", "var", K::Text, &config.chX1},
        {"resource.xml", "fly_frame/x2", "var", K::Text, &config.chX2},
        {"resource.xml", "fly_frame/x3", "var", K::Text, &config.chX3},
        {"resource.xml", "fly_frame/close", "var", K::Text, &config.chX},
        {"resource.xml", "pocket/button", "var", K::Text, &config.chBTNPOCKET},
        {"resource.xml", "pocket/p2_1", "var", K::Text, &config.chPOCKETTILEH},
        {"resource.xml", "pocket/p1_2", "var", K::Text, &config.chPOCKETTILEW},
        {"resource.xml", "pocket/p1_1", "var", K::Text, &config.chPOCKETTILEWH},
        {"resource.xml", "pocket/p2_2", "var", K::Text, &config.chPOCKETFIX},
        {"resource.xml", "level_win/complit", "var", K::Text, &config.chWINPIC},
        {"resource.xml", "level_win/rot_yes", "var", K::Text, &config.chROT_YES},
        {"resource.xml", "level_win/rot_no", "var", K::Text, &config.chROT_NO},
        {"resource.xml", "loading_screen/background", "var", K::Text, &config.chLOADBACK},
        {"resource.xml", "author_screen/blue_pic", "var", K::Text, &config.chAUTOR_PIC},
        {"resource.xml", "faq_screen/mouse", "var", K::Text, &config.chFAQ_MOUSE},
        {"resource.xml", "faq_screen/pocket", "var", K::Text, &config.chFAQ_POCKET},
        {"resource.xml", "faq_screen/mouse_2", "var", K::Text, &config.chFAQ_MOUSE_2},
        {"resource.xml", "book/b1_1", "var", K::Text, &config.chBOOK_1_1},
        {"resource.xml", "book/b1_2", "var", K::Text, &config.chBOOK_1_2},
        {"resource.xml", "book/b1_3", "var", K::Text, &config.chBOOK_1_3},
        {"resource.xml", "book/b2_1", "var", K::Text, &config.chBOOK_2_1},
        {"resource.xml", "book/b2_2", "var", K::Text, &config.chBOOK_2_2},
        {"resource.xml", "book/b2_3", "var", K::Text, &config.chBOOK_2_3},
        {"resource.xml", "book/b3_1", "var", K::Text, &config.chBOOK_3_1},
        {"resource.xml", "book/b3_2", "var", K::Text, &config.chBOOK_3_2},
        {"resource.xml", "book/b3_3", "var", K::Text, &config.chBOOK_3_3},
        {"resource.xml", "book/b4_1", "var", K::Text, &config.chBOOK_4_1},
        {"resource.xml", "book/b4_2", "var", K::Text, &config.chBOOK_4_2},
        {"resource.xml", "book/b4_3", "var", K::Text, &config.chBOOK_4_3},
        {"resource.xml", "book/b5_1", "var", K::Text, &config.chBOOK_5_1},
        {"resource.xml", "book/b5_2", "var", K::Text, &config.chBOOK_5_2},
        {"resource.xml", "book/b5_3", "var", K::Text, &config.chBOOK_5_3},
        {"resource.xml", "sound/button_disabled", "var", K::Text, &config.chSND_BUTTON_DISABLED},
        {"resource.xml", "sound/button_over", "var", K::Text, &config.chSND_BUTTON_OVER},
        {"resource.xml", "sound/button_play_press", "var", K::Text, &config.chSND_BUTTON_PLAY},
        {"resource.xml", "sound/button_press", "var", K::Text, &config.chSND_BUTTON},
        {"resource.xml", "sound/close_pocket", "var", K::Text, &config.chSND_CLOSE_POCKET},
        {"resource.xml", "sound/element_arrive", "var", K::Text, &config.chSND_EL_ARRIVE},
        {"resource.xml", "sound/element_connection_high", "var", K::Text, &config.chSND_CON_HI},
        {"resource.xml", "sound/element_connection_med", "var", K::Text, &config.chSND_CON_MID},
        {"resource.xml", "sound/element_connection_low", "var", K::Text, &config.chSND_CON_LOW},
        {"resource.xml", "sound/element_pickup", "var", K::Text, &config.chSND_EL_PICK_UP},
        {"resource.xml", "sound/element_put", "var", K::Text, &config.chSND_EL_PUT},
        {"resource.xml", "sound/element_rotation", "var", K::Text, &config.chSND_EL_ROTATION},
        {"resource.xml", "sound/element_rotation_wrong", "var", K::Text, &config.chSND_EL_ROTAION_WRONG},
        {"resource.xml", "sound/game_01", "var", K::Text, &config.chSND_BACK_1},
        {"resource.xml", "sound/game_02", "var", K::Text, &config.chSND_BACK_2},
        {"resource.xml", "sound/groups_arrive", "var", K::Text, &config.chSND_GROUP_ARRIVE},
        {"resource.xml", "sound/gui_click", "var", K::Text, &config.chSND_GUI_CLICK},
        {"resource.xml", "sound/level_win", "var", K::Text, &config.chSND_LEVEL_WIN},
        {"resource.xml", "sound/puzzle_over", "var", K::Text, &config.chSND_PUZZLE_OVER},
        {"resource.xml", "sound/puzzle_selection", "var", K::Text, &config.chSND_PUZZLE_SELECTION},
        {"resource.xml", "sound/tools_hint", "var", K::Text, &config.chSND_TOOL_HINT},
        {"resource.xml", "sound/tools_sort", "var", K::Text, &config.chSND_TOOL_SORT},
        {"resource.xml", "sound/use_pocket", "var", K::Text, &config.chSND_USE_POCKET},
        {"resource.xml", "sound/window_close", "var", K::Text, &config.chSND_WINDOW_CLOSE},
        {"resource.xml", "sound/window_open", "var", K::Text, &config.chSND_WINDOW_OPEN},
        {"resource.xml", "sound/tools_on", "var", K::Text, &config.chSND_TOOL_ON},
        {"resource.xml", "sound/tools_off", "var", K::Text, &config.chSND_TOOL_OFF},
        {"resource.xml", "cursor", "var", K::Text, &config.chCURNAME},
        {"resource.xml", "gallery_button", "var", K::Text, &config.chGALLERY_BUTTON},
        {"resource.xml", "window_scores", "var", K::Text, &config.chSCOREFON},
        {"resource.xml", "window_change_resolution", "var", K::Text, &config.chRESOLUTION_FON},
        {"resource.xml", "change_puzzle_screen", "var", K::Text, &config.chPTNS_GM_CHBOX_ROT},
        {"resource.xml", "exit_question", "var", K::Text, &config.chEXITQ},
        {"resource.xml", "save_question", "var", K::Text, &config.chSAVELOGO},
        {"resource.xml", "choice_color_back", "var", K::Text, &config.chFrontColor},
        {"resource.xml", "up_score_punel", "var", K::Text, &config.chUP_SCORE_PANEL},
        {"resource.xml", "change_player", "var", K::Text, &config.chCHANGE_PLAYER},
        {"resource.xml", "rotation_text", "var", K::Text, &config.chROTATION_TEXT},
        {"config.xml", "product", "var", K::Text, &config.chTEXT_PRODUCT_NAME},
        {"config.xml", "company", "var", K::Text, &config.chTEXT_COMPANY_NAME},
        {"config.xml", "color_splash", "var", K::Hex, &config.C_COLOR_SPLASH},
        {"config.xml", "white_splain_extra", "var", K::Int, &config.C_WHITE_SPLAIN_EXTRA},
        {"config.xml", "font_main_color", "var", K::Int, &config.C_FONT_MAIN_COLOR},
        {"config.xml", "button_hint_color_border", "var", K::Int, &config.PLAY_PANEL_BUTTON_HINT_COLOR_BORDR},
        {"config.xml", "button_hint_color_back", "var", K::Int, &config.PLAY_PANEL_BUTTON_HINT_COLOR_BACK},
        {"config.xml", "black_transluvent", "var", K::Int, &config.BLACK_TRANSLUVENT},
        {"config.xml", "button_sokand_cancel_identy", "var", K::Float, &config.BUTTONSOKANDCANCELINDENTY},
        {"config.xml", "max_save", "var", K::Int, &config.C_MAX_SAVES},
        {"config.xml", "max_side_count", "var", K::Int, &config.C_MOST_SIDE_COUNT},
        {"config.xml", "time_for_reset_video_mode", "var", K::Float, &config.C_TIME_FOR_RESET_VIDEO_MODE},
        {"config.xml", "color_background_0", "var", K::Int, &config.C_COLOR_BACKGROUND_0},
        {"config.xml", "color_background_1", "var", K::Int, &config.C_COLOR_BACKGROUND_1},
        {"config.xml", "color_background_2", "var", K::Int, &config.C_COLOR_BACKGROUND_2},
        {"config.xml", "color_background_3", "var", K::Int, &config.C_COLOR_BACKGROUND_3},
        {"config.xml", "book/max_frame_rotation", "var", K::Float, &config.C_BOOKMAXFRAMEROTATION},
        {"config.xml", "book/offset_from_page", "var", K::Int, &config.offsetfrompage},
        {"config.xml", "book/size_of_frames_in_percent", "var", K::Float, &config.SIZEOFFRAMESINBOOKPSNT},
        {"config.xml", "book/count_pixel_for_frame", "var", K::Int, &config.COUNTPIXELFORFRAMEONBOOK},
        {"config.xml", "book/count_pixel_for_frames_offset", "var", K::Int, &config.C_COUNTPIXELFORFRAMESOFFSET},
        {"config.xml", "book/frames_extra_boundbox", "var", K::Float, &config.C_FRAMES_EXTRA_BOUNDBOX},
        {"config.xml", "book/opt_size_ULX", "var", K::Float, &config.BOOKOPTSIZEULX},
        {"config.xml", "book/opt_size_ULY", "var", K::Float, &config.BOOKOPTSIZEULY},
        {"config.xml", "book/opt_size_DRX", "var", K::Float, &config.BOOKOPTSIZEDRX},
        {"config.xml", "book/opt_size_DRY", "var", K::Float, &config.BOOKOPTSIZEDRY},
        {"config.xml", "trofy/collector_1", "var", K::Int, &config.COLLECTOR_1},
        {"config.xml", "trofy/collector_2", "var", K::Int, &config.COLLECTOR_2},
        {"config.xml", "trofy/collector_3", "var", K::Int, &config.COLLECTOR_3},
        {"config.xml", "trofy/collector_4", "var", K::Int, &config.COLLECTOR_4},
        {"config.xml", "trofy/collector_5", "var", K::Int, &config.COLLECTOR_5},
        {"config.xml", "trofy/jigsaw_master_1", "var", K::Int, &config.JIGSAW_MASTER_1},
        {"config.xml", "trofy/jigsaw_master_2", "var", K::Int, &config.JIGSAW_MASTER_2},
        {"config.xml", "trofy/jigsaw_master_3", "var", K::Int, &config.JIGSAW_MASTER_3},
        {"config.xml", "trofy/endurence_1", "var", K::Int, &config.ENDURANCE_1},
        {"config.xml", "trofy/endurence_2", "var", K::Int, &config.ENDURANCE_2},
        {"config.xml", "trofy/endurence_3", "var", K::Int, &config.ENDURANCE_3},
        {"config.xml", "trofy/endurence_4", "var", K::Int, &config.ENDURANCE_4},
        {"config.xml", "trofy/meditation_1", "var", K::Int, &config.MEDITATION_1},
        {"config.xml", "trofy/meditation_2", "var", K::Int, &config.MEDITATION_2},
        {"config.xml", "trofy/meditation_3", "var", K::Int, &config.MEDITATION_3},
        {"config.xml", "trofy/meditation_4", "var", K::Int, &config.MEDITATION_4},
        {"config.xml", "trofy/inconstancy_1", "var", K::Int, &config.BICH_1},
        {"config.xml", "trofy/inconstancy_2", "var", K::Int, &config.BICH_2},
        {"config.xml", "trofy/inconstancy_3", "var", K::Int, &config.BICH_3},
        {"config.xml", "trofy/inconstancy_4", "var", K::Int, &config.BICH_4},
        {"config.xml", "trofy/sage_1", "var", K::Int, &config.SAGE_1},
        {"config.xml", "trofy/sage_2", "var", K::Int, &config.SAGE_2},
        {"config.xml", "trofy/sage_3", "var", K::Int, &config.SAGE_3},
        {"config.xml", "trofy/sage_4", "var", K::Int, &config.SAGE_4},
        {"config.xml", "trofy/sage_5", "var", K::Int, &config.SAGE_5},
        {"config.xml", "trofy/sage_6", "var", K::Int, &config.SAGE_6},
        {"strings.xml", "main_header", "var", K::Text, &config.chTEXT_MAIN_HEADER},
        {"strings.xml", "settings_header", "var", K::Text, &config.chTEXT_SETTINGS_GAME_HEADER},
        {"strings.xml", "game_music", "var", K::Text, &config.chTEXT_SETTINGS_GAME_MUSIC},
        {"strings.xml", "game_sound", "var", K::Text, &config.chTEXT_SETTINGS_GAME_SOUND},
        {"strings.xml", "game_cursor", "var", K::Text, &config.chTEXT_SETTINGS_GAME_CURSOR},
        {"strings.xml", "game_fast_collector", "var", K::Text, &config.chTEXT_SETTINGS_GAME_FAST_COLLECTOR},
        {"strings.xml", "game_help", "var", K::Text, &config.chTEXT_SETTINGS_GAME_HELP},
        {"strings.xml", "game_background", "var", K::Text, &config.chTEXT_SETTINGS_GAME_BACKGROUND},
        {"strings.xml", "score_board_header", "var", K::Text, &config.chTEXT_SCORE_BOARD_HEADER},
        {"strings.xml", "score_board_item_score", "var", K::Text, &config.chTEXT_SCORE_BOARD_ITEM_SCORE},
        {"strings.xml", "score_board_item_piece", "var", K::Text, &config.chTEXT_SCORE_BOARD_ITEM_PIECE},
        {"strings.xml", "score_board_item_time", "var", K::Text, &config.chTEXT_SCORE_BOARD_ITEM_TIME},
        {"strings.xml", "score_board_item_time_hours", "var", K::Text, &config.chTEXT_SCORE_BOARD_ITEM_TIME_HOURS},
        {"strings.xml", "down_panelka_options", "var", K::Text, &config.chTEXT_DWNPANELKA_OPTIONS},
        {"strings.xml", "down_panelka_score", "var", K::Text, &config.chTEXT_DWNPANELKA_SCORS},
        {"strings.xml", "down_panelka_play", "var", K::Text, &config.chTEXT_DWNPANELKA_PLAY},
        {"strings.xml", "down_panelka_change", "var", K::Text, &config.chTEXT_DWNPANELKA_CHANGE},
        {"strings.xml", "down_panelka_exit", "var", K::Text, &config.chTEXT_DWNPANELKA_EXIT},
        {"strings.xml", "down_panelka_top", "var", K::Text, &config.chTEXT_DWNPANELKA_TOP},
        {"strings.xml", "down_panelka_trofy", "var", K::Text, &config.chTEXT_DWNPANELKA_TROFEI},
        {"strings.xml", "lider_board_header", "var", K::Text, &config.chTEXT_LIDER_BOARD_HEADER},
        {"strings.xml", "default_player_name", "var", K::Text, &config.chTEXT_DEFAULT_NAME},
        {"strings.xml", "trofey_board_header", "var", K::Text, &config.chTEXT_TROFEI_BOARD_HEADER},
        {"strings.xml", "player_selection_add", "var", K::Text, &config.chTEXT_PLAYER_SELECTION_ADD},
        {"strings.xml", "player_selection_del", "var", K::Text, &config.chTEXT_PLAYER_SELECTION_DEL},
        {"strings.xml", "new_player_header", "var", K::Text, &config.chTEXT_NEW_PLAYER_HEADER},
        {"strings.xml", "new_player_please", "var", K::Text, &config.chTEXT_NEW_PLAYER_PLEASE},
        {"strings.xml", "dialog_win_header_1", "var", K::Text, &config.chTEXT_DIALOG_WIN_HEADER_1},
        {"strings.xml", "dialog_win_score", "var", K::Text, &config.chTEXT_DIALOG_WIN_SCORE},
        {"strings.xml", "dialog_win_time", "var", K::Text, &config.chTEXT_DIALOG_WIN_TIME},
        {"strings.xml", "dialog_win_yes", "var", K::Text, &config.chTEXT_DIALOG_WIN_YES},
        {"strings.xml", "dialog_win_no", "var", K::Text, &config.chTEXT_DIALOG_WIN_NO},
        {"strings.xml", "dialog_win_rot", "var", K::Text, &config.chTEXT_DIALOG_WIN_ROTATION},
        {"strings.xml", "dialog_win_count_piece", "var", K::Text, &config.chTEXT_DIALOG_WIN_AMOUNT},
        {"strings.xml", "dialog_select_resolution_header", "var", K::Text, &config.chTEXT_DIALOG_SELECT_RESOLUTION_HEADER},
        {"strings.xml", "dialog_select_resolution_FS", "var", K::Text, &config.chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN},
        {"strings.xml", "dialog_select_resolution_xga", "var", K::Text, &config.chTEXT_DIALOG_SELECT_RESOLUTION_XGA},
        {"strings.xml", "dialog_select_resolution_mac_air", "var", K::Text, &config.chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR},
        {"strings.xml", "dialog_select_resolution_fullHD", "var", K::Text, &config.chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD},
        {"strings.xml", "dialog_select_resolution_system", "var", K::Text, &config.chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM},
        {"strings.xml", "dialog_apply_resolution", "var", K::Text, &config.chTEXT_DIALOG_APPLY_RESOLUTION},
        {"strings.xml", "settings_menu_header", "var", K::Text, &config.chTEXT_SETTINGS_MENU_HEADER},
        {"strings.xml", "settings_menu_resolution", "var", K::Text, &config.chTEXT_SETTINGS_MENU_RESOLUTION},
        {"strings.xml", "settings_menu_autor", "var", K::Text, &config.chTEXT_SETTINGS_MENU_AUTOR},
        {"strings.xml", "settings_menu_language", "var", K::Text, &config.chTEXT_SETTINGS_MENU_LANGUAGE},
        {"strings.xml", "settings_menu_language_later", "var", K::Text, &config.chTEXT_SETTINGS_MENU_LANGUAGE_LATER},
        {"strings.xml", "change_screen_count", "var", K::Text, &config.chTEXT_IMG_CHANGE_SCREEN_COUNT},
        {"strings.xml", "change_screen_distort", "var", K::Text, &config.chTEXT_IMG_CHANGE_SCREEN_DISTORT},
        {"strings.xml", "play_panel_exit", "var", K::Text, &config.chTEXT_PLAY_PANEL_EXIT},
        {"strings.xml", "play_panel_border", "var", K::Text, &config.chTEXT_PLAY_PANEL_BORDER},
        {"strings.xml", "play_panel_iso", "var", K::Text, &config.chTEXT_PLAY_PANEL_ISO},
        {"strings.xml", "play_panel_help", "var", K::Text, &config.chTEXT_PLAY_PANEL_HELP},
        {"strings.xml", "play_panel_fly", "var", K::Text, &config.chTEXT_PLAY_PANEL_FLY},
        {"strings.xml", "play_panel_sort", "var", K::Text, &config.chTEXT_PLAY_PANEL_SORT},
        {"strings.xml", "play_panel_mag", "var", K::Text, &config.chTEXT_PLAY_PANEL_MAG},
        {"strings.xml", "play_panel_settings", "var", K::Text, &config.chTEXT_PLAY_PANEL_SETTINGS},
        {"strings.xml", "authors_header", "var", K::Text, &config.chTEXT_AUTHORS_HEADER},
        {"strings.xml", "authors_company_1", "var", K::Text, &config.chTEXT_AUTHORS_COMPANY_1},
        {"strings.xml", "authors_company_2", "var", K::Text, &config.chTEXT_AUTHORS_COMPANY_2},
        {"strings.xml", "authors_artist", "var", K::Text, &config.chTEXT_AUTHORS_ARTIST},
        {"strings.xml", "authors_artist_name", "var", K::Text, &config.chTEXT_AUTHORS_ARTIST_NAME},
        {"strings.xml", "authors_programmers", "var", K::Text, &config.chTEXT_AUTHORS_PROGRAMMER},
        {"strings.xml", "authors_programmers_name", "var", K::Text, &config.chTEXT_AUTHORS_PROGRAMMER_NAME},
        {"strings.xml", "authors_manager", "var", K::Text, &config.chTEXT_AUTHORS_MANAGER},
        {"strings.xml", "authors_manager_name", "var", K::Text, &config.chTEXT_AUTHORS_MANAGER_NAME},
        {"strings.xml", "exit_game", "var", K::Text, &config.chTEXT_EXIT_GAME},
        {"strings.xml", "save_puzzle", "var", K::Text, &config.chTEXT_SAVE_PUZZLE},
        {"strings.xml", "profile_manager_header", "var", K::Text, &config.chTEXT_PROFILE_MANAGER_HEADER},
        {"strings.xml", "trofey_collector", "var", K::Text, &config.chTEXT_TROFEI_COLLECTOR},
        {"strings.xml", "trofey_jigsow_master", "var", K::Text, &config.chTEXT_TROFEI_JIGSAW_MASTER},
        {"strings.xml", "trofey_endurence", "var", K::Text, &config.chTEXT_TROFEI_ENDURANCE},
        {"strings.xml", "trofey_meditation", "var", K::Text, &config.chTEXT_TROFEI_MEDITATION},
        {"strings.xml", "trofey_inconstancy", "var", K::Text, &config.chTEXT_TROFEI_BICH},
        {"strings.xml", "trofey_sage", "var", K::Text, &config.chTEXT_TROFEI_SAGE},
        {"strings.xml", "trofey_lord", "var", K::Text, &config.chTEXT_TROFEI_OVERLORD},
        {"strings.xml", "trofey_collector_header", "var", K::Text, &config.chTEXT_TROFEI_COLLECTOR_HEADER},
        {"strings.xml", "trofey_jigsow_master_header", "var", K::Text, &config.chTEXT_TROFEI_JIGSAW_MASTER_HEADER},
        {"strings.xml", "trofey_endurence_header", "var", K::Text, &config.chTEXT_TROFEI_ENDURANCE_HEADER},
        {"strings.xml", "trofey_meditation_header", "var", K::Text, &config.chTEXT_TROFEI_MEDITATION_HEADER},
        {"strings.xml", "trofey_inconstancy_header", "var", K::Text, &config.chTEXT_TROFEI_BICH_HEADER},
        {"strings.xml", "trofey_sage_header", "var", K::Text, &config.chTEXT_TROFEI_SAGE_HEADER},
        {"strings.xml", "trofey_lord_header", "var", K::Text, &config.chTEXT_TROFEI_OVERLORD_HEADER},
        {"strings.xml", "score_up", "var", K::Text, &config.chTEXT_PUZZLE_SCORE_UP},
        {"strings.xml", "faq_header", "var", K::Text, &config.chTEXT_FAQ_HEADER},
        {"strings.xml", "faq_about_mouse_rotation", "var", K::Text, &config.chTEXT_FAQ_MOUSE},
        {"strings.xml", "faq_about_mouse_no_rot", "var", K::Text, &config.chTEXT_FAQ_MOUSE_ROTATION},
        {"strings.xml", "faq_about_pocket", "var", K::Text, &config.chTEXT_FAQ_POCKET},
        {"strings.xml", "book_category_save", "var", K::Text, &config.chTEXT_BOOK_SAVE},
        {"strings.xml", "other_resolution", "var", K::Text, &config.chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES},
        {"strings.xml", "change_player", "var", K::Text, &config.chTEXT_CHANGE_PLAYER},
        {"resource.xml", "packs/loading_pack", "password", K::Text, &config.C_PAS_LOADING},
        {"resource.xml", "packs/menu_pack", "password", K::Text, &config.C_PAS_MENY},
        {"resource.xml", "packs/book_pack", "password", K::Text, &config.C_PAS_BOOK},
        {"resource.xml", "packs/level_pack", "password", K::Text, &config.C_PAS_LEVEL},
        {"resource.xml", "packs/pocket_pack", "password", K::Text, &config.C_PAS_POCKET},
        {"resource.xml", "packs/gui_pack", "password", K::Text, &config.C_PAS_GUI},
        {"resource.xml", "packs/trofei_pack", "password", K::Text, &config.C_PAS_TROFEI},
        {"resource.xml", "packs/effects_pack", "password", K::Text, &config.C_PAS_EFFECTS},
        {"resource.xml", "packs/fonts_pack", "password", K::Text, &config.C_PAS_FONTS},
        {"resource.xml", "packs/music_pack", "password", K::Text, &config.C_PAS_MUSIC},
        {"resource.xml", "packs/pre_pack", "password", K::Text, &config.C_PAS_IMAGE},
        {"resource.xml", "packs/low_pack", "password", K::Text, &config.C_PAS_IMAGE_SMAL},
        {"resource.xml", "packs/hi_pack", "password", K::Text, &config.C_PAS_IMAGE_BIG},
        {"resource.xml", "packs/mid_pack", "password", K::Text, &config.C_PAS_IMAGE_MED},
        {"resource.xml", "edition_pack", "password", K::Text, &config.C_PAS_EDITION},
        {"strings.xml", "error_resolution", "var", K::Text, &config.chTEXT_ERROR_MESSAGE_RESOLUTION},
        {"strings.xml", "copyright1", "var", K::Text, &config.chTEXT_COPYRIGHT1},
        {"strings.xml", "copyright1", "x", K::Int, &config.COPYRIGHT_POS_X},
        {"strings.xml", "copyright1", "y", K::Int, &config.COPYRIGHT_POS_Y},
        {"strings.xml", "copyright_title", "var", K::Text, &config.chTEXT_COPYRIGHT2},
        {"strings.xml", "copyright_title", "x", K::Int, &config.COPYRIGHT_TITLE_POS_X},
        {"strings.xml", "copyright_title", "y", K::Int, &config.COPYRIGHT_TITLE_POS_Y},
    };
}

// A value that no other entry has.
std::string Unique(size_t i, K kind) {
    // 32 bytes hold the longest form: "wired-" plus the at most 20 digits of a 64-bit size_t and
    // the terminator.
    char buf[32];
    switch (kind) {
    // Entry 7 gets wired-7; the index makes the text differ from every other entry's text.
    case K::Text: std::snprintf(buf, sizeof buf, "wired-%zu", i); break;
    // Entry 7 gets 1007. The offset of 1000 keeps every value away from 0, which is what a missing
    // config.xml entry reads as, so an entry that was never read cannot pass.
    case K::Int: std::snprintf(buf, sizeof buf, "%zu", 1000 + i); break;
    // Entry 7 gets 7.5 and entry 0 gets 0.5. The half keeps every value off whole numbers and off
    // 0, so a value cut to an integer or left unread would not match.
    case K::Float: std::snprintf(buf, sizeof buf, "%zu.5", i); break;
    // Entry 7 gets the uppercase, unprefixed digits 10007, meaning 0x10007 (65543). Read as
    // decimal it would become 10007 and fail the check. The 0x10000 base keeps every such value
    // well above 0.
    case K::Hex: std::snprintf(buf, sizeof buf, "%zX", 0x10000 + i); break;
    }
    // The text in buf is copied into the returned string before buf goes out of scope.
    return buf;
}

// Walks a slash-separated path down from root. At each step it takes the first child of that name,
// or appends one where none exists. For example, book/opt_size_DRX finds or makes book, then
// opt_size_DRX below it. An empty path returns root itself. An appended element goes after its
// siblings, so in a group read by position it feeds the intended slot only when every earlier slot
// is already present.
pugi::xml_node Element(pugi::xml_node root, const std::string& path) {
    // Starts from the file's root element; each step moves one level down.
    pugi::xml_node n = root;
    size_t start = 0;
    // After the last segment, start becomes path.size() + 1 and the loop ends. A trailing slash
    // ends the loop the same way, without an empty segment.
    while (start < path.size()) {
        // Looks for the next separator from the current segment's start.
        size_t end = path.find('/', start);
        // With no further slash, the segment runs to the end of the string.
        if (end == std::string::npos) end = path.size();
        // Cuts out the segment name between start and the next slash.
        std::string name = path.substr(start, end - start);
        // child() gives the first element with that name, or a null node that converts to false.
        pugi::xml_node child = n.child(name.c_str());
        // Reuses the found child or creates it, so later entries with the same path reach the same
        // element. This is how a pack's var and password end up on one node.
        n = child ? child : n.append_child(name.c_str());
        // Steps past the slash to the next segment's first character.
        start = end + 1;
    }
    return n;
}

} // namespace

TEST(ConfigWiring, EveryGlobalComesFromItsOwnEntry) {
    configtest::ScratchGameDir dir;
    // A config of its own, apart from GAME::TheConfig(), so the values written here land only in
    // this object.
    GAME::GameConfig config;
    // The table only takes addresses, so it can be built before anything is loaded.
    const std::vector<Wire> wires = Wires(config);
    LoadConfig(config); // the files with their defaults
    // One parsed document per file, kept together so every entry is written before any file is
    // saved.
    std::map<std::string, pugi::xml_document> docs;
    // Stops the test if any of the three default files is missing or cannot be parsed.
    for (const char* f : {"resource.xml", "config.xml", "strings.xml"})
        ASSERT_TRUE(docs[f].load_file((dir / f).c_str())) << f;
    // Addresses already fed, used to catch two entries tied to one member; otherwise the member
    // would hold only the later value and one check would fail without naming the cause.
    std::set<void*> globals;
    // The index i both picks the value written here and predicts the value expected after the
    // reload.
    for (size_t i = 0; i < wires.size(); ++i) {
        const Wire& w = wires[i];
        // insert returns false in second when the address was already in the set.
        EXPECT_TRUE(globals.insert(w.global).second) << "fed twice: " << w.path << " " << w.attribute;
        // Elements the default files lack are created here, at the end of their parent.
        pugi::xml_node e = Element(docs[w.file].document_element(), w.path);
        pugi::xml_attribute a = e.attribute(w.attribute);
        // Adds the attribute when the element lacks it, such as x and y on an element the defaults
        // do not contain.
        if (!a) a = e.append_attribute(w.attribute);
        // set_value overwrites any default text with the entry's unique value.
        a.set_value(Unique(i, w.kind).c_str());
    }
    // All three files are saved before the single reload, so every entry is read in one pass.
    for (auto& d : docs) ASSERT_TRUE(d.second.save_file((dir / d.first).c_str())) << d.first;
    // The same config object is reloaded, so the wires' addresses now hold the values read from
    // the edited files.
    LoadConfig(config);
    // Walks the table in the same order as the write loop, so index i matches the value written
    // for entry i.
    for (size_t i = 0; i < wires.size(); ++i) {
        const Wire& w = wires[i];
        // Names the entry in failure messages, because the members themselves carry no name here.
        std::string where = std::string(w.file) + " " + w.path + " " + w.attribute;
        // The kind stored with the entry decides how the untyped address is read back.
        switch (w.kind) {
        case K::Text: {
            // Text members are char pointers, so global is read as the address of one.
            const char* got = *static_cast<char**>(w.global);
            // Stops at the first text member left null, naming its entry.
            ASSERT_NE(got, nullptr) << where;
            EXPECT_STREQ(got, Unique(i, w.kind).c_str()) << where;
            break;
        }
        // Int entry i must read back as 1000 + i, matching Unique.
        case K::Int: EXPECT_EQ(*static_cast<int32_t*>(w.global), static_cast<int32_t>(1000 + i)) << where; break;
        // Float entry i must read back as i + 0.5; EXPECT_FLOAT_EQ allows for float rounding.
        case K::Float: EXPECT_FLOAT_EQ(*static_cast<float*>(w.global), static_cast<float>(i) + 0.5f) << where; break;
        // Hex entry i must read back as 0x10000 + i, which holds only if the unprefixed text was
        // parsed as hexadecimal.
        case K::Hex: EXPECT_EQ(*static_cast<int32_t*>(w.global), static_cast<int32_t>(0x10000 + i)) << where; break;
        }
    }
}
