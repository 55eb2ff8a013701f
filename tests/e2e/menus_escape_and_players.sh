#!/usr/bin/env bash
# The menu's dialogs as a player meets them: the greeting plate's tag opens
# the player manager, a player with a 10-letter name is greeted on the plate,
# deleting a player asks first and names the player, Escape closes each
# screen (and in the menu asks whether to quit), a double click on a saved
# puzzle tries to resume it, and Ctrl+Q over the notice that follows closes
# the notice and the game.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
export KUSOCHKI_LOG_PLACES=1
SHOTS=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
[ -e "$KUSO_GAME_DIR/DATA" ] || fail "no game data in $KUSO_GAME_DIR"

count_of() { grep -c -a -- "$1" "$GAME_LOG" || true; }
last_line() { grep -a "$1" "$GAME_LOG" | tail -n 1; }

e2e_start_game
wid=$(e2e_wait_window 60)
e2e_wait_log "^@init-complete$" 120
sleep 1.5
e2e_window_geometry "$wid"

# 1. The tag under the plate's right end opens the manager (the plate did before).
TAGX=$((WIN_W / 2 + 360)); TAGY=82
n=$(count_of "^@player-manager ")
e2e_slow_click "$TAGX" "$TAGY"
e2e_wait_log_count "^@player-manager " $((n + 1)) 30
sleep 0.5
read -r OKX OKY CANX CANY ADDX ADDY DELX DELY ROWX ROWY ROWH _ < <(last_line "^@player-manager " | grep -oE '[0-9]+' | xargs)

# 2. A player with a 10-letter name, greeted on the plate.
e2e_slow_click "$ADDX" "$ADDY"
sleep 0.5
for k in k o n s t a n t i n; do e2e_key "$k"; sleep 0.15; done
e2e_key Return
sleep 0.5
e2e_slow_click "$OKX" "$OKY"
e2e_wait_log "^@settings-saved player=konstantin" 20
sleep 1
e2e_screenshot "$SHOTS/01-greeting-10-letters.bmp"
[ -d "$PROFILE_DIR/konstantin" ] || fail "no folder for konstantin"

# 3. Deleting asks first: Cancel keeps the player, OK deletes.
n=$(count_of "^@player-manager ")
e2e_slow_click "$TAGX" "$TAGY"
e2e_wait_log_count "^@player-manager " $((n + 1)) 30
sleep 0.5
# Rows: konstantin (chosen, the current player) and Игрок.
n=$(count_of "^@delete-player-question ")
e2e_slow_click "$DELX" "$DELY"
e2e_wait_log_count "^@delete-player-question " $((n + 1)) 20
sleep 0.5
e2e_screenshot "$SHOTS/02-delete-question.bmp"
[ -d "$PROFILE_DIR/konstantin" ] || fail "the player went before the question was answered"
e2e_key Escape
sleep 0.8
[ -d "$PROFILE_DIR/konstantin" ] || fail "Escape on the question deleted the player"
n=$(count_of "^@delete-player-question ")
e2e_slow_click "$DELX" "$DELY"
e2e_wait_log_count "^@delete-player-question " $((n + 1)) 20
read -r QX QY < <(last_line "^@delete-player-question " | grep -oE '[0-9]+' | xargs)
e2e_slow_click "$QX" "$QY"
e2e_wait_log "^@player-deleted name=konstantin$" 20
[ -d "$PROFILE_DIR/konstantin" ] && fail "konstantin's folder is still there"
[ -d "$PROFILE_DIR/Игрок" ] || fail "the default player's folder went too"
sleep 0.5
# Escape closes the manager as Cancel does, and does not reach the menu.
e2e_key Escape
sleep 1
[ "$(count_of "^@quit-\(question\|answer\) ")" = 0 ] || fail "the Escape that closed the manager opened the quit question"

# 4. Escape closes the leaderboard and the trophies; in the menu it asks to quit.
for b in top trophies; do
  read -r bx by < <(e2e_xy "menu-button name=$b" at)
  e2e_slow_click "$bx" "$by"
  sleep 1
  e2e_screenshot "$SHOTS/03-$b.bmp"
  e2e_key Escape
  sleep 1
  [ "$(count_of "^@quit-\(question\|answer\) ")" = 0 ] || fail "Escape on the $b screen went through to the menu"
done
e2e_key Escape
e2e_wait_log "^@quit-question " 20
e2e_key Escape
e2e_wait_log "^@quit-answer answer=no" 20

# 5. A damaged save: a double click on it tries to resume it and a notice says
# why not; Ctrl+Q over the notice closes it and then the game.
printf 'not a save' >"$PROFILE_DIR/Игрок/1.pzl"
e2e_close_window "$wid"
e2e_wait_exit 30
e2e_start_game
wid=$(e2e_wait_window 60)
e2e_wait_log "^@init-complete$" 120
sleep 1.5
e2e_wait_log "^@book-saves-button " 60
read -r sx sy < <(e2e_xy book-saves-button at)
e2e_slow_click "$sx" "$sy"
e2e_wait_log "^@book-page page=10$" 30
e2e_wait_log "^@saves-page-save index=0 " 30
sleep 0.5
read -r sx sy < <(e2e_xy "saves-page-save index=0" at)
e2e_double_click "$sx" "${sy%:}"
e2e_wait_log "^@notice " 30
sleep 0.5
e2e_screenshot "$SHOTS/04-notice.bmp"
xdotool keydown ctrl
e2e_key q
xdotool keyup ctrl
e2e_wait_exit 30
[ "$GAME_STATUS" = 0 ] || fail "Ctrl+Q over the notice ended the game with status $GAME_STATUS"
[ -f "$PROFILE_DIR/Игрок/1.pzl" ] || fail "the damaged save was removed"
e2e_keep_shots "$SHOTS"
echo "menus, escape and players: ok"
