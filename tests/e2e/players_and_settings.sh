#!/usr/bin/env bash
# Players and settings as a player uses them: a new player typed in the
# player manager, switching players (greeting, folders, set.bin), deleting a
# player; the settings dialog's music slider; a new display mode confirmed,
# another one left to revert; the mode kept across a restart.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
SHOTS=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
[ -e "$KUSO_GAME_DIR/DATA" ] || fail "no game data in $KUSO_GAME_DIR"

# The last matching progress line's numbers: last_numbers PATTERN.
last_line() { grep -a "$1" "$GAME_LOG" | tail -n 1; }
# How many lines match PATTERN so far.
count_of() { grep -c -a -- "$1" "$GAME_LOG" || true; }
# Number n (1-based) of the numbers on the last line matching PATTERN.
num() { last_line "$1" | grep -oE -- '-?[0-9]+' | sed -n "${2}p"; }

# Float at a byte offset of set.bin, printed with two decimals (the record is
# stored as a text-mode write leaves it: CR before every LF byte).
float_at() { perl -0777 -pe 's/\r\n/\n/g' "$1" | od -An -tf4 -j "$2" -N4 | awk '{printf "%.2f\n", $1}'; }

start_and_wait_menu() {
  e2e_start_game
  wid=$(e2e_wait_window 60)
  e2e_wait_log "^@init-complete$" 120
  sleep 1.5
}

# Cyrillic typed on the keys of a Russian layout, as a player types it.
setxkbmap -layout us,ru -option grp:alt_shift_toggle 2>/dev/null || true

start_and_wait_menu
e2e_window_geometry "$wid"
[ "$WIN_W" = 1920 ] && [ "$WIN_H" = 1080 ] || fail "first start expected full screen 1920x1080, got ${WIN_W}x${WIN_H}"
e2e_screenshot "$SHOTS/01-menu-default-player.png"

open_manager() {
  local before
  before=$(grep -c "^@player-manager " "$GAME_LOG" || true)
  e2e_slow_click 960 30
  e2e_wait_log_count "^@player-manager " $((before + 1)) 30
  sleep 0.5
  read -r OKX OKY CANX CANY ADDX ADDY DELX DELY ROWX ROWY ROWH _ < <(last_line "^@player-manager " | grep -oE '[0-9]+' | xargs)
}

# 1. A new player "Маша".
open_manager
e2e_screenshot "$SHOTS/02-manager.png"
e2e_slow_click "$ADDX" "$ADDY"
sleep 0.5
xdotool mousemove 960 560
xdotool key --clearmodifiers ISO_Next_Group 2>/dev/null || true
setxkbmap -layout ru
sleep 0.2
# One key at a time, each held like a hand holds it: the text box takes one
# typed character per frame, and sanitizer frames are slow.
for k in Cyrillic_EM Cyrillic_a Cyrillic_sha Cyrillic_a; do e2e_key "$k"; sleep 0.2; done
setxkbmap -layout us
sleep 0.4
e2e_screenshot "$SHOTS/03-name-entry.png"
e2e_key Return
sleep 0.6
e2e_screenshot "$SHOTS/04-manager-with-masha.png"
e2e_slow_click "$OKX" "$OKY"
e2e_wait_log "^@settings-saved player=Маша" 10
sleep 0.8
e2e_screenshot "$SHOTS/05-menu-masha.png"
[ "$(cat "$PROFILE_DIR/LC.pzl")" = "Маша" ] || fail "LC.pzl should name Маша, holds '$(cat "$PROFILE_DIR/LC.pzl")'"
[ -d "$PROFILE_DIR/Маша" ] || fail "no folder for Маша"
[ "$(stat -c %s "$PROFILE_DIR/Маша/set.bin")" -ge 76 ] || fail "Маша has no set.bin"
[ "$(e2e_diff_pixels "$SHOTS/01-menu-default-player.png" "$SHOTS/05-menu-masha.png")" -gt 200 ] ||
  fail "the greeting did not change"

# 2. Settings: the music slider, then OK; Маша's set.bin keeps the new volume.
read -r PLAYX EXITX < <(echo "$(e2e_field menu-buttons play) $(e2e_field menu-buttons exit)")
BUTY=$(e2e_field menu-buttons y)
OPTX=$(awk -v p="$PLAYX" -v e="$EXITX" 'BEGIN{s=(e-p)/3.2; printf "%d\n", p+2.2*s}')
n=$(count_of "^@settings-dialog ")
e2e_slow_click "$OPTX" "$BUTY"
e2e_wait_log_count "^@settings-dialog " $((n + 1)) 30
sleep 1
e2e_screenshot "$SHOTS/06-settings.png"
read -r MPX MPY _ < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | head -n 2 | xargs)
for _ in 1 2 3 4 5; do e2e_slow_click "$MPX" "$MPY"; done
read -r SOKX SOKY _ < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '7,8p' | xargs)
e2e_slow_click "$SOKX" "$SOKY"
e2e_wait_log "^@settings-saved player=Маша .* music=0.3[1-5]" 30
# Each click is a step of 0.01; set.bin keeps what the dialog showed.
shown=$(grep '^@settings-saved player=Маша' "$GAME_LOG" | tail -n 1 | sed 's/.* music=\([0-9.]*\) .*/\1/')
music=$(float_at "$PROFILE_DIR/Маша/set.bin" 20)
[ "$music" = "$shown" ] || fail "Маша's music volume is $shown in the dialog, set.bin has $music"

# 3. Back to the default player: its own folder and set.bin are untouched by Маша.
open_manager
# Rows: Игрок, then Маша (the current player, chosen when the list opens).
e2e_slow_click "$ROWX" "$ROWY"
sleep 0.3
e2e_screenshot "$SHOTS/07-manager-choose-default.png"
e2e_slow_click "$OKX" "$OKY"
e2e_wait_log "^@settings-saved player=Игрок" 10
sleep 0.5
[ "$(cat "$PROFILE_DIR/LC.pzl")" = "Игрок" ] || fail "LC.pzl should name Игрок"
[ "$(float_at "$PROFILE_DIR/Игрок/set.bin" 20)" = "0.30" ] || fail "Игрок's music volume changed with Маша's"

# 4. Delete Маша.
open_manager
e2e_slow_click "$ROWX" $((ROWY + ROWH))
sleep 0.3
n=$(count_of "^@delete-player-question ")
e2e_slow_click "$DELX" "$DELY"
e2e_wait_log_count "^@delete-player-question " $((n + 1)) 20
[ -d "$PROFILE_DIR/Маша" ] || fail "Маша's folder went before the question was answered"
read -r QX QY < <(last_line "^@delete-player-question " | grep -oE '[0-9]+' | xargs)
e2e_slow_click "$QX" "$QY"
sleep 0.8
[ -d "$PROFILE_DIR/Маша" ] && fail "Маша's folder is still there after delete"
[ -d "$PROFILE_DIR/Игрок" ] || fail "deleting Маша took the default player's folder"
e2e_screenshot "$SHOTS/08-manager-after-delete.png"
e2e_slow_click "$OKX" "$OKY"
sleep 0.5

# 5. Display mode: 1024x768 windowed, confirmed.
open_settings_resolution() {
  local n
  n=$(count_of "^@settings-dialog ")
  e2e_slow_click "$OPTX" "$BUTY"
  e2e_wait_log_count "^@settings-dialog " $((n + 1)) 30
  sleep 1
  read -r RESX RESY _ < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '5,6p' | xargs)
  n=$(count_of "^@resolution-dialog ")
  e2e_slow_click "$RESX" "$RESY"
  e2e_wait_log_count "^@resolution-dialog " $((n + 1)) 30
  sleep 0.5
  read -r FSX FSY DSX DSY ROKX ROKY _ < <(last_line "^@resolution-dialog " | grep -oE '[0-9]+' | xargs)
}
open_settings_resolution
e2e_screenshot "$SHOTS/09-resolution.png"
read -r XGAX XGAY < <(e2e_xy "resolution-option mode=1024x768[^ ]*" at)
e2e_slow_click "$XGAX" "$XGAY"
sleep 0.2
e2e_slow_click "$FSX" "$FSY"
sleep 0.2
e2e_slow_click "$ROKX" "$ROKY"
e2e_wait_log "^@apply-resolution " 30
sleep 2
e2e_window_geometry "$wid"
[ "$WIN_W" = 1024 ] && [ "$WIN_H" = 768 ] || fail "expected a 1024x768 window, got ${WIN_W}x${WIN_H}"
e2e_screenshot "$SHOTS/10-confirm-1024.png"
grep -q 'resX="1024"' "$CONFIG_DIR/game.xml" && fail "game.xml took the new mode before it was confirmed"
read -r AOKX AOKY _ < <(last_line "^@apply-resolution " | grep -oE '[0-9]+' | head -n 2 | xargs)
# The window now shows the logical 1024x768 screen at its own size.
n=$(count_of "^@settings-saved player=Игрок res=786432")
e2e_slow_click $((WIN_X + AOKX)) $((WIN_Y + AOKY))
e2e_wait_log_count "^@settings-saved player=Игрок res=786432" $((n + 1)) 30
sleep 1
grep -q 'resX="1024"' "$CONFIG_DIR/game.xml" || fail "the confirmed mode is not in game.xml"
grep -q 'FullScreen="false"' "$CONFIG_DIR/game.xml" || fail "the confirmed mode should be windowed"
e2e_screenshot "$SHOTS/11-settings-1024.png"

# 6. Another mode, left to count down: the confirmed one comes back.
read -r RESX RESY _ < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '5,6p' | xargs)
n=$(count_of "^@resolution-dialog ")
e2e_slow_click $((WIN_X + RESX)) $((WIN_Y + RESY))
e2e_wait_log_count "^@resolution-dialog " $((n + 1)) 30
sleep 0.5
read -r FSX FSY DSX DSY ROKX ROKY _ < <(last_line "^@resolution-dialog " | grep -oE '[0-9]+' | xargs)
read -r MACX MACY < <(e2e_xy "resolution-option mode=1440x900[^ ]*" at)
e2e_slow_click $((WIN_X + MACX)) $((WIN_Y + MACY))
sleep 0.2
n=$(count_of "^@apply-resolution ")
e2e_slow_click $((WIN_X + ROKX)) $((WIN_Y + ROKY))
e2e_wait_log_count "^@apply-resolution " $((n + 1)) 30
sleep 2
e2e_window_geometry "$wid"
[ "$WIN_W" = 1440 ] && [ "$WIN_H" = 900 ] || fail "expected a 1440x900 window, got ${WIN_W}x${WIN_H}"
e2e_screenshot "$SHOTS/12-confirm-1440.png"
sleep 16
e2e_window_geometry "$wid"
[ "$WIN_W" = 1024 ] && [ "$WIN_H" = 768 ] || fail "the countdown should bring 1024x768 back, got ${WIN_W}x${WIN_H}"
grep -q 'resX="1024"' "$CONFIG_DIR/game.xml" || fail "game.xml lost the confirmed mode"
e2e_screenshot "$SHOTS/13-reverted.png"

# 7. Restart: the confirmed mode again.
e2e_close_window "$wid"
e2e_wait_exit 30
[ "$GAME_STATUS" = 0 ] || fail "the game ended with status $GAME_STATUS"
start_and_wait_menu
e2e_window_geometry "$wid"
[ "$WIN_W" = 1024 ] && [ "$WIN_H" = 768 ] || fail "after a restart expected 1024x768, got ${WIN_W}x${WIN_H}"
e2e_screenshot "$SHOTS/14-restart-1024.png"
e2e_close_window "$wid"
e2e_wait_exit 30
echo "players and settings: ok"
