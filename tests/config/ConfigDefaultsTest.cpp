// The three configuration files are written with their defaults on a first
// start and read back the same on the next.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include <dirent.h>

#include <set>

#include "config/Config.h"
#include "ConfigTestSupport.h"
#include "platform/GameFolders.h"

namespace {

// Every element in document order with its attributes, as "path attr=value".
std::vector<std::string> Flatten(const pugi::xml_document& doc) {
    // Each element gives one line per attribute, in attribute order, plus a bare path line when it
    // has no attributes, so containers such as <fonts> still hold a place. For
    // <resource><fonts><font var="PuzzleComix.fnt" space="-6"/> the lines are "/resource/fonts",
    // then "/resource/fonts/font var=PuzzleComix.fnt", then "/resource/fonts/font space=-6".
    std::vector<std::string> out;
    // The walker keeps the current element's ancestor names in path and appends finished lines to
    // the caller's vector through out.
    struct Walker : pugi::xml_tree_walker {
        std::vector<std::string>* out;
        std::vector<std::string> path;
        bool for_each(pugi::xml_node& n) override {
            // Declarations, text, comments and other non-element nodes are skipped. The XML
            // declaration and the writer's indentation therefore play no part in the comparison:
            // only element names, nesting, attributes and their order count.
            if (n.type() != pugi::node_element) return true;
            // depth() is 0 for children of the traversal root, so <resource> sits at 0 and its
            // children at 1. Cutting path to that depth drops names left over from the previous
            // sibling's subtree before this element's name is added. A parent is visited before
            // its children, so path is never shorter than depth here.
            path.resize(static_cast<size_t>(depth()));
            path.push_back(n.name());
            std::string p;
            // The key is rebuilt from the whole path every time, so equal names under different
            // parents stay distinct, such as back under window_trophy and back under
            // window_liders.
            for (const auto& s : path) p += "/" + s;
            if (!n.first_attribute()) out->push_back(p);
            // Values appear as pugixml returns them, after character references such as &#10; and
            // &#9; have been decoded.
            for (pugi::xml_attribute a : n.attributes()) out->push_back(p + " " + a.name() + "=" + a.value());
            return true;
        }
    } w;
    // out must point at the caller's vector before traverse starts; the walker itself owns only
    // path.
    w.out = &out;
    // traverse is a non-const member of xml_node, but this walker only reads nodes, so casting
    // away const leaves the document as it was.
    const_cast<pugi::xml_document&>(doc).traverse(w);
    return out;
}

std::vector<std::string> FlattenFile(const std::string& path) {
    pugi::xml_document doc;
    // A file that is missing or fails to parse fails this check but still yields an empty list,
    // which ExpectSame then reports as missing from index 0.
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    return Flatten(doc);
}

std::vector<std::string> FlattenText(const char* xml) {
    pugi::xml_document doc;
    // The embedded expected text goes through the same parse and flatten, so both sides of a
    // comparison are built identically.
    EXPECT_TRUE(doc.load_string(xml));
    return Flatten(doc);
}

// The comparison is positional: a reordered or inserted element shifts every later index, so the
// first "at i" failure marks where the two documents start to differ.
void ExpectSame(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    // Looping to the longer length lets the bounds checks catch a length mismatch. The asserts run
    // before EXPECT_EQ, so got[i] and want[i] are only read within range.
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        // ASSERT_LT returns from this helper only, not from the calling test, and it names the
        // first expected line that the written file lacks.
        ASSERT_LT(i, got.size()) << "missing from " << i << ": " << want[i];
        // Reports the first surplus line the written file has beyond the expected one.
        ASSERT_LT(i, want.size()) << "extra from " << i << ": " << got[i];
        EXPECT_EQ(got[i], want[i]) << "at " << i;
    }
}

// The expected resource.xml: element order, attributes and values all have to match. edition_pack
// carries a password and no var attribute.
const char* kResource = R"xml(
<resource>
  <progress_file var="Progress.xml"/>
  <fonts>
    <big_font var="Font_big.fnt" space="-8"/>
    <font var="PuzzleComix.fnt" space="-6"/>
    <font_loading var="Font_big.fnt" space="-8"/>
    <font_expense var="numbers.fnt" space="-8"/>
  </fonts>
  <packs>
    <loading_pack var="DATA/loading" password="qelm4"/>
    <menu_pack var="DATA/menu" password="qelm4"/>
    <book_pack var="DATA/book" password="qelm4"/>
    <level_pack var="DATA/level" password="qelm4"/>
    <pocket_pack var="DATA/pocket" password="qelm4"/>
    <gui_pack var="DATA/gui" password="qelm4"/>
    <trofei_pack var="DATA/trofei" password="qelm4"/>
    <effects_pack var="DATA/effects" password="qelm4"/>
    <fonts_pack var="DATA/fonts" password="qelm4"/>
    <music_pack var="DATA/music" password="bells.mid"/>
    <pre_pack var="DATA/pre" password="qelm4"/>
    <low_pack var="DATA/low" password="qelm4"/>
    <hi_pack var="DATA/hi" password="qelm4"/>
    <mid_pack var="DATA/mid" password="qelm4"/>
  </packs>
  <main_screen>
    <up_panel var="up_panel.png"/>
    <menu_panel var="menu_panel.png"/>
    <button_top var="top_button.png"/>
    <button_trophy var="trophy_button.png"/>
    <button_compleat var="compleate_button.png"/>
    <button_play var="play_button.png"/>
    <button_cut var="cut_button.png"/>
    <button_exit var="exit_button.png"/>
    <button_settings var="settings_button.png"/>
    <border var="Border.png"/>
    <pencils var="left_corner.png"/>
    <USB_flash_drive var="right_corner.png"/>
    <white_plain var="white_plain.png"/>
    <shadow var="QSadow.png"/>
    <save_delete var="button_trash.png"/>
    <next_page var="button_right.png"/>
    <prev_page var="button_left.png"/>
    <linoleum var="lenolium.jpg"/>
  </main_screen>
  <book>
    <b1_1 var="1-1.png"/><b1_2 var="1-2.png"/><b1_3 var="1-3.png"/>
    <b2_1 var="2-1.png"/><b2_2 var="2-2.png"/><b2_3 var="2-3.png"/>
    <b3_1 var="3-1.png"/><b3_2 var="3-2.png"/><b3_3 var="3-3.png"/>
    <b4_1 var="4-1.png"/><b4_2 var="4-2.png"/><b4_3 var="4-3.png"/>
    <b5_1 var="5-1.png"/><b5_2 var="5-2.png"/><b5_3 var="5-3.png"/>
  </book>
  <particle>
    <snow var="1trackbar_but.png"/>
    <blow var="cursor_stars1.png"/>
    <bonus var="bonus.png"/>
    <ice var="ice_piece.png"/>
  </particle>
  <cursor var="Cursor.png"/>
  <gallery_button var="gallery_button.png"/>
  <gui>
    <ok_button var="button_ok.png"/>
    <cancel_button var="button_cancel.png"/>
    <flat var="button_flat.png"/>
    <slider_plus var="slider_right.png"/>
    <slider_minus var="slider_left.png"/>
    <slider var="slider_3.png"/>
    <check_box var="checkbox_button.png"/>
    <window_mini var="window_mini.png"/>
    <window var="window_standart.png"/>
  </gui>
  <window_trophy>
    <back var="trofi_fon.png"/>
    <magnifer var="zoom.png"/>
    <file_extemsion var=".png"/>
    <collector var="trofi_sobiratel"/>
    <jigsaw_master var="trofi_master"/>
    <endurence var="trofi_terpenie"/>
    <meditation var="trofi_meditaciya"/>
    <inconstancy var="trofi_nepostoyanstvo"/>
    <sage var="trofi_mudrec"/>
    <lord var="trofi_povelitel.png"/>
  </window_trophy>
  <window_liders>
    <back var="liderboard_fon.png"/>
    <table var="liderboard_tablica.png"/>
    <under_table var="under_table.png"/>
  </window_liders>
  <window_change_player>
    <back var="players_fon.png"/>
    <item var="players_stroke.png"/>
    <list_back var="Names_back.jpg"/>
    <edit_box var="edit_name_box.png"/>
  </window_change_player>
  <window_settings>
    <violin var="violin.png"/>
    <gear var="gear.png"/>
    <fortepiano var="fortepiano.png"/>
  </window_settings>
  <window_scores var="score_fon.png"/>
  <window_change_resolution var="select_fon.png"/>
  <change_puzzle_screen var="check_rotate.png"/>
  <exit_question var="ExitQ.png"/>
  <save_question var="window_save_fon.png"/>
  <choice_color_back var="window_standart_2_2.png"/>
  <up_score_punel var="score_panel.png"/>
  <change_player var="change_player.png"/>
  <rotation_text var="rotation_text.png"/>
  <play_panel>
    <panel var="PlayPanel.png"/>
    <exit var="exit_button.png"/>
    <frame var="button_ghost.png"/>
    <hint var="button_hint.png"/>
    <image var="button_image.png"/>
    <sort var="button_sort.png"/>
    <magnifer var="button_magnifier.png"/>
    <border var="button_border.png"/>
    <settings var="settings_button.png"/>
  </play_panel>
  <fly_frame>
    <x1 var="x1_button.png"/>
    <x2 var="x2_button.png"/>
    <x3 var="x3_button.png"/>
    <close var="close_button.png"/>
  </fly_frame>
  <pocket>
    <button var="button_pocket.png"/>
    <p2_1 var="pocket2-1.png"/>
    <p1_2 var="pocket1-2.png"/>
    <p1_1 var="pocket1-1.png"/>
    <p2_2 var="pocket2-2.png"/>
  </pocket>
  <level_win>
    <complit var="complit_tablica.png"/>
    <replay var="button_replay.png"/>
    <rot_yes var="complit_rotation.png"/>
    <rot_no var="complit_no_rotation.png"/>
  </level_win>
  <loading_screen>
    <background var="loadwin.png"/>
    <gear var="Loading.png"/>
  </loading_screen>
  <author_screen>
    <blue_pic var="avtor_fon.png"/>
  </author_screen>
  <faq_screen>
    <mouse var="windows_FAQ_fon2.png"/>
    <pocket var="windows_FAQ_fon1.png"/>
    <mouse_2 var="windows_FAQ_fon3.png"/>
  </faq_screen>
  <sound>
    <button_disabled var="button_disabled.ogg"/>
    <button_over var="button_over.ogg"/>
    <button_play_press var="button_play_press.ogg"/>
    <button_press var="button_press.ogg"/>
    <close_pocket var="close_pocket.ogg"/>
    <element_arrive var="element_arrive.ogg"/>
    <element_connection_high var="element_connection_high.ogg"/>
    <element_connection_med var="element_connection_med.ogg"/>
    <element_connection_low var="element_connection_low.ogg"/>
    <element_pickup var="element_pickup.ogg"/>
    <element_put var="element_put.ogg"/>
    <element_rotation var="element_rotation.ogg"/>
    <element_rotation_wrong var="element_rotation_wrong.ogg"/>
    <game_01 var="game_01.ogg"/>
    <game_02 var="game_02.ogg"/>
    <groups_arrive var="groups_arrive.ogg"/>
    <gui_click var="gui_click.ogg"/>
    <level_win var="level_win.ogg"/>
    <puzzle_over var="puzzle_over.ogg"/>
    <puzzle_selection var="puzzle_selection.ogg"/>
    <tools_hint var="tools_hint.ogg"/>
    <tools_sort var="tools_sort.ogg"/>
    <use_pocket var="use_pocket.ogg"/>
    <window_close var="window_close.ogg"/>
    <window_open var="window_open.ogg"/>
    <tools_on var="tools_on.ogg"/>
    <tools_off var="tools_off.ogg"/>
  </sound>
  <edition_pack password="qelm4"/>
</resource>)xml";

// The expected config.xml. Colors are stored as signed 32-bit decimals: font_main_color -13744777
// is compared later as 0xFF2E4577 after a cast to uint32_t.
const char* kConfig = R"xml(
<config>
  <product var="Kusochki"/>
  <company var="Kusochki"/>
  <white_splain_extra var="70"/>
  <font_main_color var="-13744777"/>
  <button_hint_color_border var="-13312"/>
  <button_hint_color_back var="-1996488705"/>
  <black_transluvent var="-1728053232"/>
  <button_sokand_cancel_identy var="0.45"/>
  <max_save var="150"/>
  <max_side_count var="40"/>
  <time_for_reset_video_mode var="15"/>
  <color_background_0 var="-10795"/>
  <color_background_1 var="-2818109"/>
  <color_background_2 var="-6968323"/>
  <color_background_3 var="-1"/>
  <book>
    <max_frame_rotation var="0"/>
    <offset_from_page var="65"/>
    <size_of_frames_in_percent var="0.6"/>
    <count_pixel_for_frame var="20"/>
    <count_pixel_for_frames_offset var="-20"/>
    <frames_extra_boundbox var="1.3"/>
    <opt_size_ULX var="0.1"/>
    <opt_size_ULY var="0.15"/>
    <opt_size_DRX var="0.9"/>
    <opt_size_DRY var="0.85"/>
  </book>
  <trofy>
    <collector_1 var="10"/><collector_2 var="100"/><collector_3 var="1000"/>
    <collector_4 var="10000"/><collector_5 var="1000000"/>
    <jigsaw_master_1 var="10000"/><jigsaw_master_2 var="100000"/><jigsaw_master_3 var="1000000"/>
    <endurence_1 var="10"/><endurence_2 var="100"/><endurence_3 var="500"/><endurence_4 var="1000"/>
    <meditation_1 var="3600"/><meditation_2 var="18000"/><meditation_3 var="36000"/>
    <meditation_4 var="180000"/>
    <inconstancy_1 var="1"/><inconstancy_2 var="5"/><inconstancy_3 var="10"/><inconstancy_4 var="20"/>
    <sage_1 var="5"/><sage_2 var="10"/><sage_3 var="15"/><sage_4 var="30"/><sage_5 var="50"/>
    <sage_6 var="100"/>
  </trofy>
</config>)xml";

// Texts as the player reads them; &#10; is a line feed, &#9; a tab.
const char* kStrings = R"xml(
<strings>
  <book_category>
    <book_category_0 var="Пазлы 1"/>
    <book_category_1 var="Пазлы 2"/>
    <book_category_2 var="Пазлы 3"/>
    <book_category_3 var="Пазлы 4"/>
    <book_category_4 var="Пазлы 5"/>
  </book_category>
  <main_header var="Добро пожаловать, %s!"/>
  <settings_header var="Настройки"/>
  <game_music var="Громкость музыки"/>
  <game_sound var="Громкость звука"/>
  <game_cursor var="Игровые курсоры"/>
  <game_fast_collector var="Быстрая сборка"/>
  <game_help var="Помощь"/>
  <game_background var="Цвет заднего фона"/>
  <score_board_header var="Достижения"/>
  <score_board_item_score var="Очки:&#9;&#9;&#9;%i"/>
  <score_board_item_piece var="Частей:&#9;%i"/>
  <score_board_item_time var="Время:&#9;&#9;%0*i:%0*i"/>
  <score_board_item_time_hours var="Время:&#9;&#9;%0*i:%0*i:%0*i"/>
  <down_panelka_options var="Настройки"/>
  <down_panelka_score var="Достижения"/>
  <down_panelka_play var="Играть"/>
  <down_panelka_change var="Изменить"/>
  <down_panelka_exit var="Выход"/>
  <down_panelka_top var="Лучшие"/>
  <down_panelka_trofy var="Трофеи"/>
  <lider_board_header var="Лучшие"/>
  <default_player_name var="Игрок"/>
  <trofey_board_header var="Трофеи"/>
  <player_selection_add var="Добавить"/>
  <player_selection_del var="Удалить"/>
  <new_player_header var="Новый игрок"/>
  <new_player_please var="Пожалуйста, введите ваше имя"/>
  <dialog_win_header_1 var="Поздравляем!"/>
  <dialog_win_score var="Очки"/>
  <dialog_win_time var="Время"/>
  <dialog_win_yes var="Да"/>
  <dialog_win_no var="Нет"/>
  <dialog_win_rot var="Поворот"/>
  <dialog_win_count_piece var="Пазлы"/>
  <dialog_select_resolution_header var="Выбор разрешения"/>
  <dialog_select_resolution_FS var="На весь экран"/>
  <dialog_select_resolution_xga var="1024x768"/>
  <dialog_select_resolution_mac_air var="1440x900"/>
  <dialog_select_resolution_fullHD var="1920x1080"/>
  <dialog_select_resolution_system var="&#10;(системное)"/>
  <dialog_apply_resolution var="Подтвердите смену разрешения"/>
  <settings_menu_header var="Настройки"/>
  <settings_menu_resolution var="Разрешение"/>
  <settings_menu_autor var="Авторы"/>
  <settings_menu_language var="Язык"/>
  <settings_menu_language_later var="Язык сменится при следующем запуске"/>
  <change_screen_count var="Количество кусочков %i"/>
  <change_screen_distort var="Искажение %i"/>
  <play_panel_exit var="Выход"/>
  <play_panel_border var="Граница"/>
  <play_panel_iso var="Образ"/>
  <play_panel_help var="Подсказка"/>
  <play_panel_fly var="Картинка"/>
  <play_panel_sort var="Сортировка"/>
  <play_panel_mag var="Лупа"/>
  <play_panel_settings var="Настройки"/>
  <authors_header var="Авторы"/>
  <authors_company_1 var="Kusochki"/>
  <authors_company_2 var="Сообщество свободных программ"/>
  <authors_artist var="Художник"/>
  <authors_artist_name var="Авторы свободных фотографий"/>
  <authors_programmers var="Программисты"/>
  <authors_programmers_name var="Команда Kusochki&#10;&#10;Авторы SDL&#10;&#10;Авторы pugixml"/>
  <authors_manager var="Менеджер"/>
  <authors_manager_name var="Команда Kusochki"/>
  <exit_game var="Выйти?"/>
  <save_puzzle var="Сохранить пазл?"/>
  <profile_manager_header var="Игроки:"/>
  <trofey_collector var="Собиратель - можно получить за сбор &#10;10, 100, 1.000, 10.000, 1.000.000 частей"/>
  <trofey_jigsow_master var="Мастер JigSaw - можно получить за &#10;10.000, 100.000 и 1.000.000 - очков"/>
  <trofey_endurence var="Терпеливость - можно получить за сбор &#10;пазла из 10, 100, 500 и 1.000 частей"/>
  <trofey_meditation var="Медитация - можно получить за &#10;1, 5, 10 и 50 часов игры"/>
  <trofey_inconstancy var="Непостоянность - можно получить за сбор &#10;1, 5, 10 и 20 раных картнок"/>
  <trofey_sage var="Мудрец - можно получить за безошибочное соединение &#10;5, 10, 15, 30, 50 и 100 частей подряд"/>
  <trofey_lord var="Повелитель JigSaw - можно получить за сбор пазла &#10;минимум из 200 частей не пользуяюсь никакими&#10;подсказками, сортировками или карманом"/>
  <trofey_collector_header var="Собиратель"/>
  <trofey_jigsow_master_header var="Мастер JigSaw"/>
  <trofey_endurence_header var="Терпеливость"/>
  <trofey_meditation_header var="Медитация"/>
  <trofey_inconstancy_header var="Непостоянность"/>
  <trofey_sage_header var="Мудрец"/>
  <trofey_lord_header var="Повелитель JigSaw"/>
  <score_up var="счёт: %i"/>
  <faq_header var="Подсказка"/>
  <faq_about_mouse_rotation var="Для поворота элемента&#10;используйте правую&#10;кнопку мыши."/>
  <faq_about_mouse_no_rot var="Чтобы переместить элемент,&#10;щелкните на нем левой кнопкой&#10;мыши, затем перенесите его &#10;в нужное место."/>
  <faq_about_pocket var="В верхнем левом углу экрана &#10;находится карман, в который&#10;можно складывать элементы, для&#10;освобождения места на игровой&#10;области при сборе пазла."/>
  <book_category_save var="Сохранения"/>
  <other_resolution var="Этот пазл собирался с другим разрешением&#10;возможно текущие размеры экрана не &#10;соответствуют настройкам картинки.&#10;Продолжить?"/>
  <change_player var="Выбор игрока"/>
  <save_failed var="Не удалось сохранить пазл:&#10;нет места на диске или папка&#10;игрока недоступна для записи."/>
  <record_failed var="Результат не удалось записать:&#10;нет места на диске или папка&#10;игрока недоступна для записи.&#10;Игра попробует снова при выходе."/>
  <saves_full var="Все места для сохранений заняты.&#10;Удалите ненужное сохранение&#10;на странице «Сохранения»."/>
  <save_damaged var="Это сохранение повреждено&#10;и не может быть загружено."/>
  <save_damaged_mark var="повреждено"/>
  <continue_puzzle var="Продолжить собирать?"/>
  <autosave_mark var="автосохранение"/>
  <delete_save var="Удалить сохранение?"/>
  <delete_player var="Удалить игрока «%s»&#10;и все его сохранения?"/>
  <delete_player_failed var="Не удалось удалить игрока «%s»:&#10;его папка недоступна для записи."/>
  <name_too_long var="Не длиннее %s знаков"/>
  <name_space var="Пробел — только один, между словами"/>
  <name_sign var="Этот знак нельзя использовать в имени"/>
  <name_taken var="Игрок с таким именем уже есть"/>
  <own_category var="Мои картинки"/>
  <photo_not_image var="Файл «%s» — не картинка&#10;или он повреждён.&#10;Подходят JPEG, PNG, WebP и BMP."/>
  <photo_too_many_pixels var="Картинка «%s» слишком велика:&#10;в ней больше 100 мегапикселей."/>
  <photo_file_too_large var="Файл «%s» слишком велик:&#10;он больше 200 МБ."/>
  <photo_too_small var="Картинка «%s» слишком мала&#10;или узка для пазла."/>
  <photo_unreadable var="Файл «%s»&#10;не удалось прочитать."/>
  <photo_not_file var="«%s» — это папка.&#10;Перетащите в игру сами картинки."/>
  <photo_store_failed var="Картинку «%s» не удалось сохранить:&#10;нет места на диске или папка&#10;недоступна для записи."/>
  <photo_delete var="Убрать картинку «%s» из книги?&#10;Её файл останется в папке «Удалённые»."/>
  <photo_missing var="Картинки этого сохранения&#10;больше нет в книге. Верните её файл&#10;в папку «Мои картинки»."/>
  <photo_loading var="Загрузка"/>
</strings>)xml";

// A handful of globals of every kind, to compare two starts.
std::vector<std::string> Snapshot() {
    // The const char* fields are copied into std::string here. A later LoadConfig that changes
    // those buffers therefore cannot change what was recorded, and equality compares text rather
    // than pointers.
    std::vector<std::string> s = {GAME::TheConfig().C_NAME_PROGRESS_FILE,
                                  GAME::TheConfig().chFONT_COMIX,
                                  GAME::TheConfig().C_NAME_PACK_MUSIC,
                                  GAME::TheConfig().C_PAS_MUSIC,
                                  GAME::TheConfig().C_PAS_MENY,
                                  GAME::TheConfig().chMAIN_MENU_LENOLIUM,
                                  GAME::TheConfig().chBOOK_5_3,
                                  GAME::TheConfig().chCURNAME,
                                  GAME::TheConfig().chROTATION_TEXT,
                                  GAME::TheConfig().chSND_TOOL_OFF,
                                  GAME::TheConfig().chTEXT_PRODUCT_NAME,
                                  GAME::TheConfig().chTEXT_COMPANY_NAME,
                                  GAME::TheConfig().chTEXT_MAIN_HEADER,
                                  GAME::TheConfig().chTEXT_CHANGE_PLAYER,
                                  GAME::TheConfig().chTEXT_SCORE_BOARD_ITEM_TIME,
                                  GAME::TheConfig().chTEXT_SETTINGS_GAME_FAST_COLLECTOR,
                                  GAME::TheConfig().chTEXT_ERROR_MESSAGE_RESOLUTION};
    // Integers, negative color values included, become decimal text so they fit in the same vector
    // as the strings.
    for (int32_t v :
         {GAME::TheConfig().FONT_SPACE_SMALL, GAME::TheConfig().C_COLOR_SPLASH, GAME::TheConfig().C_FONT_MAIN_COLOR,
          GAME::TheConfig().C_MAX_SAVES, GAME::TheConfig().BICH_4, GAME::TheConfig().SAGE_6,
          GAME::TheConfig().C_COLOR_BACKGROUND_3, GAME::TheConfig().C_COUNTPIXELFORFRAMESOFFSET})
        s.push_back(std::to_string(v));
    // std::to_string prints a float with six decimals, so 0.45f becomes "0.450000"; two starts
    // differing by less than that rounding would look equal.
    for (float v : {GAME::TheConfig().BUTTONSOKANDCANCELINDENTY, GAME::TheConfig().C_TIME_FOR_RESET_VIDEO_MODE,
                    GAME::TheConfig().BOOKOPTSIZEDRY})
        s.push_back(std::to_string(v));
    // Category names come last, so a start that reads a different number of categories changes the
    // snapshot's length as well.
    for (const auto& c : GAME::TheConfig().chCATEGORIES_NAMES) s.push_back(c);
    return s;
}

} // namespace

// With dir as the game folder, LoadConfig is expected to have written all three files there, and
// each is compared structurally with its embedded default.
TEST(ConfigDefaults, FirstStartWritesEveryFileWithItsDefaults) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    // The comparison ignores layout and checks element names, nesting, attribute order and values;
    // the layout is pinned separately below.
    ExpectSame(FlattenFile(dir / "resource.xml"), FlattenText(kResource));
    ExpectSame(FlattenFile(dir / "config.xml"), FlattenText(kConfig));
    ExpectSame(FlattenFile(dir / "strings.xml"), FlattenText(kStrings));
    // UTF-8 with a declaration, one element per line, tab indentation.
    std::string text = testsupport::ReadFile(dir / "strings.xml");
    // rfind with start position 0 can only match at index 0, so it returns 0 exactly when the file
    // begins with this prefix, and npos otherwise. This pins the declaration, the line breaks, the
    // tab indentation and the space pugixml's writer puts before "/>". On failure the first 120
    // bytes are printed.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<strings>\n\t<book_category>\n\t\t<book_category_0 var=\"Пазлы 1\" />", 0),
              0u)
        << text.substr(0, 120);
}

// Checks the in-memory values after a first start, including some that have no entry of their own
// in the written files.
TEST(ConfigDefaults, DefaultsReachTheGlobals) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    EXPECT_STREQ(GAME::TheConfig().C_NAME_PROGRESS_FILE, "Progress.xml");
    EXPECT_STREQ(GAME::TheConfig().chFONT_LOADING, "Font_big.fnt");
    // Each value here is the one written in kResource: font's space -6 gives FONT_SPACE_SMALL, and
    // font_expense's space -8 gives FONT_SPACE_EXPENSE.
    EXPECT_EQ(GAME::TheConfig().FONT_SPACE_SMALL, -6);
    EXPECT_EQ(GAME::TheConfig().FONT_SPACE_EXPENSE, -8);
    EXPECT_STREQ(GAME::TheConfig().C_NAME_PACK_MENU, "DATA/menu");
    EXPECT_STREQ(GAME::TheConfig().C_PAS_MENY, "qelm4");
    // music_pack's password attribute is read into C_PAS_MUSIC as it stands, like the other pack
    // passwords.
    EXPECT_STREQ(GAME::TheConfig().C_PAS_MUSIC, "bells.mid");
    EXPECT_STREQ(GAME::TheConfig().C_PAS_IMAGE, "qelm4");
    EXPECT_STREQ(GAME::TheConfig().C_PAS_EDITION, "qelm4");
    // kResource's edition_pack has no var attribute, so this expected name does not appear in the
    // written resource.xml.
    EXPECT_STREQ(GAME::TheConfig().C_NAME_PACK_EDITION, "UWBD/aaawjqvc");
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_LENOLIUM, "lenolium.jpg");
    EXPECT_STREQ(GAME::TheConfig().chBOOK_2_3, "2-3.png");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_TROFEI_OVERLORD_PATH, "trofi_povelitel.png");
    EXPECT_STREQ(GAME::TheConfig().chSND_EL_ROTAION_WRONG, "element_rotation_wrong.ogg");
    EXPECT_STREQ(GAME::TheConfig().chSND_TOOL_OFF, "tools_off.ogg");
    EXPECT_STREQ(GAME::TheConfig().chLOADBACK, "loadwin.png");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_PRODUCT_NAME, "Kusochki");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_COMPANY_NAME, "Kusochki");
    // The casts allow hex comparisons. config.xml's black_transluvent, -1728053232, is 0x99000010
    // in 32-bit two's complement. C_COLOR_SPLASH has no element in kConfig.
    EXPECT_EQ(static_cast<uint32_t>(GAME::TheConfig().C_COLOR_SPLASH), 0xFF000000u);
    EXPECT_EQ(static_cast<uint32_t>(GAME::TheConfig().C_FONT_MAIN_COLOR), 0xFF2E4577u);
    EXPECT_EQ(static_cast<uint32_t>(GAME::TheConfig().PLAY_PANEL_BUTTON_HINT_COLOR_BACK), 0x88FFFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(GAME::TheConfig().BLACK_TRANSLUVENT), 0x99000010u);
    EXPECT_EQ(static_cast<uint32_t>(GAME::TheConfig().C_COLOR_BACKGROUND_1), 0xFFD4FFC3u);
    // EXPECT_FLOAT_EQ allows a few units in the last place, because 0.45 read from text is not
    // exactly representable as a float.
    EXPECT_FLOAT_EQ(GAME::TheConfig().BUTTONSOKANDCANCELINDENTY, 0.45f);
    EXPECT_FLOAT_EQ(GAME::TheConfig().C_TIME_FOR_RESET_VIDEO_MODE, 15.0f);
    // These numbers come from config.xml: max_save 150, book's offset_from_page 65 and
    // opt_size_ULY 0.15, and the trofy entries collector_5 1000000, meditation_4 180000 and sage_6
    // 100.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 150);
    EXPECT_EQ(GAME::TheConfig().offsetfrompage, 65);
    EXPECT_FLOAT_EQ(GAME::TheConfig().BOOKOPTSIZEULY, 0.15f);
    EXPECT_EQ(GAME::TheConfig().COLLECTOR_5, 1000000);
    EXPECT_EQ(GAME::TheConfig().MEDITATION_4, 180000);
    EXPECT_EQ(GAME::TheConfig().BICH_4, 20);
    EXPECT_EQ(GAME::TheConfig().SAGE_6, 100);
    // The five names are the children of <book_category>, in document order.
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES,
              (std::vector<std::string>{"Пазлы 1", "Пазлы 2", "Пазлы 3", "Пазлы 4", "Пазлы 5"}));
    // The &#9; and &#10; references in strings.xml must arrive as real tab and line-feed
    // characters.
    EXPECT_STREQ(GAME::TheConfig().chTEXT_SCORE_BOARD_ITEM_SCORE, "Очки:\t\t\t%i");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM, "\n(системное)");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "Быстрая сборка");
    EXPECT_STREQ(GAME::TheConfig().chTEXT_ERROR_MESSAGE_RESOLUTION, "");
    EXPECT_EQ(GAME::TheConfig().chTEXT_COPYRIGHT1, nullptr);
    EXPECT_EQ(GAME::TheConfig().chTEXT_COPYRIGHT2, nullptr);
}

// The first LoadConfig writes the files. The second must read them back to the same values without
// rewriting them, and the byte-for-byte comparison of all three files checks that.
TEST(ConfigDefaults, SecondStartReadsTheWrittenFilesAndLeavesThemAlone) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    auto first = Snapshot();
    // Joining the three files gives one string to compare, so a change in any of them, even to
    // formatting alone, fails the check.
    std::string files = testsupport::ReadFile(dir / "resource.xml") + testsupport::ReadFile(dir / "config.xml") +
                        testsupport::ReadFile(dir / "strings.xml");
    LoadConfig(GAME::TheConfig());
    // Equal snapshots show that values read back from the files match the ones set while the files
    // were being written.
    EXPECT_EQ(Snapshot(), first);
    EXPECT_EQ(testsupport::ReadFile(dir / "resource.xml") + testsupport::ReadFile(dir / "config.xml") +
                  testsupport::ReadFile(dir / "strings.xml"),
              files);
}

// Edits one file, replaces another with a minimal version, then deletes it, checking after each
// start what was read and what was left untouched.
TEST(ConfigDefaults, OnlyTheMissingFileIsRestored) {
    configtest::ScratchGameDir dir;
    LoadConfig(GAME::TheConfig());
    std::string resource = testsupport::ReadFile(dir / "resource.xml");
    std::string strings = testsupport::ReadFile(dir / "strings.xml");
    // The player's edit of another file survives.
    std::string edited = resource;
    // "lenolium.jpg" is 12 characters long, so replace swaps exactly that name for "parquet.jpg"
    // at its first occurrence, the main_screen linoleum entry.
    edited.replace(edited.find("lenolium.jpg"), 12, "parquet.jpg");
    testsupport::WriteFile(dir / "resource.xml", edited);
    // A config.xml holding only max_save is still accepted and its value used; what the other
    // config settings become is not checked here.
    testsupport::WriteFile(dir / "config.xml", "<config><max_save var=\"3\"/></config>");
    LoadConfig(GAME::TheConfig());
    // The file's 3 takes precedence over the default 150.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 3);
    // Deleting config.xml makes it the only missing file on the next start.
    std::remove((dir / "config.xml").c_str());
    LoadConfig(GAME::TheConfig());
    // The rewritten config.xml brings max_save back to its default.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 150);
    // The edited resource.xml is read, not replaced by defaults, so linoleum now yields
    // parquet.jpg.
    EXPECT_STREQ(GAME::TheConfig().chMAIN_MENU_LENOLIUM, "parquet.jpg");
    // Both files that were present stay byte-for-byte as they were, so the start wrote only the
    // missing file.
    EXPECT_EQ(testsupport::ReadFile(dir / "resource.xml"), edited);
    EXPECT_EQ(testsupport::ReadFile(dir / "strings.xml"), strings);
}

namespace {

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    // A folder that cannot be opened gives an empty set, so a folder that was never created reads
    // as holding no files.
    if (DIR* d = opendir(folder.c_str())) {
        // Names starting with '.' are skipped, which drops "." and ".." as well as any hidden
        // file. A set makes the result independent of readdir's order.
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

} // namespace

// The game folder holds a shipped strings.xml and a settings folder is in use. The first start
// must write the missing config.xml and resource.xml into the settings folder and nothing into the
// game folder, while strings.xml is read from the game folder without being copied.
TEST(ConfigDefaults, WithASettingsFolderTheGameFolderIsOnlyReadAndTheUsersFilesWin) {
    configtest::ScratchGameDir game;
    testsupport::TempDir home;
    const std::string settings = home / "config/kusochki";
    testsupport::ScopedSettingsFolder use(settings);
    // The game folder ships strings.xml only.
    testsupport::WriteFile(game / "strings.xml",
                           "<strings><book_category><c0 var=\"Shipped\"/></book_category></strings>");

    LoadConfig(GAME::TheConfig());
    // Only the shipped file may remain in the game folder.
    EXPECT_EQ(Listing(game.path()), std::set<std::string>{"strings.xml"}) << "the first start wrote into the game folder";
    // strings.xml is absent here because the copy in the game folder counted as present.
    EXPECT_EQ(Listing(settings), (std::set<std::string>{"config.xml", "resource.xml"}));
    // The shipped file names its single category c0 rather than book_category_0 and is still read,
    // so category names are taken from the children of <book_category> without regard to their
    // element names.
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES, std::vector<std::string>{"Shipped"});
    // resource.xml written into the settings folder carries the same defaults as one written into
    // the game folder.
    ExpectSame(FlattenFile(settings + "/resource.xml"), FlattenText(kResource));

    // The player's own copy overrides the shipped one.
    testsupport::WriteFile(settings + "/strings.xml",
                           "<strings><book_category><c0 var=\"Mine\"/></book_category></strings>");
    LoadConfig(GAME::TheConfig());
    // With strings.xml in both folders, the settings copy is read in preference to the game
    // folder's copy.
    EXPECT_EQ(GAME::TheConfig().chCATEGORIES_NAMES, std::vector<std::string>{"Mine"});

    // A file an older version wrote into the game folder keeps being read.
    std::remove((settings + "/config.xml").c_str());
    // config.xml now exists only in the game folder, where a first start would not have written
    // it.
    testsupport::WriteFile(game / "config.xml", "<config><max_save var=\"3\"/></config>");
    LoadConfig(GAME::TheConfig());
    // The game-folder file is read because the settings folder has no config.xml.
    EXPECT_EQ(GAME::TheConfig().C_MAX_SAVES, 3);
    // config.xml is not written back into the settings folder when the game folder supplies it.
    // strings.xml is listed only because the test wrote it there earlier.
    EXPECT_EQ(Listing(settings), (std::set<std::string>{"resource.xml", "strings.xml"}));
}
