#!/usr/bin/env bash
# The language as a player meets it: a first start on a Russian system speaks
# Russian and remembers it; the settings' language switch says the change
# comes with the next start, OK keeps it, and the next start speaks English
# although the system is still Russian.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
SHOTS=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
unset KUSOCHKI_LANG LC_ALL LC_MESSAGES
export LANG=ru_RU.UTF-8

last_line() { grep -a "$1" "$GAME_LOG" | tail -n 1; }
count_of() { grep -c -a -- "$1" "$GAME_LOG" || true; }

start_menu() {
  e2e_start_game
  wid=$(e2e_wait_window 60)
  e2e_wait_log "^@init-complete$" 120
  e2e_wait_log "^@menu-button name=scores " 60
  e2e_window_geometry "$wid"
  xdotool mousemove 5 "$((WIN_H / 2))"
  sleep 1.5
}

start_menu
grep -q "^@language code=ru source=system-locale" "$GAME_LOG" || fail "a Russian system did not give Russian"
grep -q 'var="ru"' "$CONFIG_DIR/language.xml" || fail "the first choice was not remembered"
[ -e "$KUSO_GAME_DIR/language.xml" ] && fail "the choice was written into the game folder"

read -r PLAYX EXITX < <(echo "$(e2e_field menu-buttons play) $(e2e_field menu-buttons exit)")
BUTY=$(e2e_field menu-buttons y)
OPTX=$(awk -v p="$PLAYX" -v e="$EXITX" 'BEGIN{s=(e-p)/3.2; printf "%d\n", p+2.2*s}')
n=$(count_of "^@settings-dialog ")
e2e_slow_click "$OPTX" "$BUTY"
e2e_wait_log_count "^@settings-dialog " $((n + 1)) 30
read -r LX LY < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '11,12p' | xargs)
read -r OKX OKY < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '7,8p' | xargs)
xdotool mousemove 5 "$((WIN_H / 2))"
sleep 0.8
e2e_screenshot "$SHOTS/settings-ru.bmp"
e2e_slow_click "$LX" "$LY"
e2e_wait_log "^@language-chosen code=en" 20
xdotool mousemove 5 "$((WIN_H / 2))"
sleep 0.8
e2e_screenshot "$SHOTS/settings-en-chosen.bmp"
# The switch shows the new language and the note when it comes.
convert "$SHOTS/settings-ru.bmp" -crop "700x120+$((LX - 300))+$((LY - 60))" +repage "$SHOTS/row-before.bmp"
convert "$SHOTS/settings-en-chosen.bmp" -crop "700x120+$((LX - 300))+$((LY - 60))" +repage "$SHOTS/row-after.bmp"
changed=$(e2e_diff_pixels "$SHOTS/row-before.bmp" "$SHOTS/row-after.bmp")
[ "$changed" -gt 1500 ] || fail "the language row did not change on screen ($changed pixels)"
grep -q 'var="ru"' "$CONFIG_DIR/language.xml" || fail "the choice was kept before OK"
e2e_slow_click "$OKX" "$OKY"
e2e_wait_log "^@language-kept code=en" 20
grep -q 'var="en"' "$CONFIG_DIR/language.xml" || fail "OK did not keep the new language"
grep -q "^@language code=ru" "$GAME_LOG" || fail "the language changed under the running game"
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

: >"$GAME_LOG"
start_menu
grep -q "^@language code=en source=language.xml" "$GAME_LOG" || fail "the next start did not speak the chosen language"
# The player met in Russian stays the same player.
e2e_wait_log "^@settings-saved player=Игрок " 30
[ -d "$PROFILE_DIR/Player" ] && fail "a second first player appeared in English"
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
e2e_keep_shots "$SHOTS"
echo "ok"
