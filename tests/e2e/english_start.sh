#!/usr/bin/env bash
# The game started in English (KUSOCHKI_LANG=en): it says so, reads the
# English texts, names its first player "Player", and does not keep the
# override as the player's own choice. Its greeting plate differs from the
# one the same game draws in Russian.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
SHOTS=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"

# The greeting plate at the top of the menu, after a start in one language.
start_and_shoot_plate() {
  e2e_start_game
  wid=$(e2e_wait_window 60)
  e2e_wait_log "^@init-complete$" 120
  e2e_wait_log "^@menu-button name=scores " 60
  e2e_window_geometry "$wid"
  xdotool mousemove 5 "$((WIN_H / 2))"
  sleep 1.5
  e2e_screenshot "$SHOTS/menu-$1.bmp"
  convert "$SHOTS/menu-$1.bmp" -crop "700x110+$((WIN_W / 2 - 350))+0" +repage "$SHOTS/plate-$1.bmp"
}

export KUSOCHKI_LANG=en
start_and_shoot_plate en
grep -q "^@language code=en source=KUSOCHKI_LANG" "$GAME_LOG" || fail "the game did not start in English"
e2e_wait_log "^@settings-saved player=Player " 30
[ -d "$PROFILE_DIR/Player" ] || fail "the first player is not called Player in English"
for d in "$CONFIG_DIR" "$KUSO_GAME_DIR"; do
  [ -e "$d/language.xml" ] && fail "the override was kept as the player's choice in $d"
done
[ -e "$KUSO_GAME_DIR/strings.xml" ] || fail "the Russian strings went"
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# The same player in Russian: only the plate's words change.
export KUSOCHKI_LANG=ru
: >"$GAME_LOG"
start_and_shoot_plate ru
grep -q "^@language code=ru source=KUSOCHKI_LANG" "$GAME_LOG" || fail "the game did not start in Russian"
changed=$(e2e_diff_pixels "$SHOTS/plate-en.bmp" "$SHOTS/plate-ru.bmp")
[ "$changed" -gt 1500 ] || fail "the greeting plate looks the same in both languages ($changed pixels differ)"
e2e_close_window "$wid"
e2e_wait_exit 60
e2e_keep_shots "$SHOTS"
echo "ok"
