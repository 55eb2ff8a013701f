#!/usr/bin/env bash
# A walk through every screen of the game for a person to look at: menu and
# book, trophies, best results, players, settings, credits, picture options,
# the board with its help, panel hint, options and save question, the win
# dialog, the completed puzzles and the saves page, in the language of TOUR_LANG (default en), at the size of
# the X screen it runs on. Not a test: it only saves the screenshots.
#
#   KUSO_GAME_DIR=build-asan/game KUSO_SOURCE_DIR=. KUSO_E2E_LIB=tests/e2e/lib.bash \
#   KUSO_XCLOSE=build-asan/tests/kuso_xclose KUSO_XFIND=build-asan/tests/kuso_xfind \
#   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash tests/e2e/tools/screen_tour.bash OUT_DIR
source "$KUSO_E2E_LIB"
OUT=$(realpath -m "${1:?give a folder for the screenshots}")
mkdir -p "$OUT"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12
export KUSOCHKI_LANG=${TOUR_LANG:-en} KUSOCHKI_TEST_ASSEMBLE=1 KUSOCHKI_LOG_PLACES=1

shot() { xdotool mousemove "${2:-5}" "${3:-5}"; sleep 0.8; e2e_screenshot "$OUT/$1.png"; echo "$1"; }
count_of() { grep -c -a -- "$1" "$GAME_LOG" || true; }
last_line() { grep -a "$1" "$GAME_LOG" | tail -n 1; }

e2e_start_game
wid=$(e2e_wait_window 60)
e2e_wait_log "^@init-complete$" 120
e2e_wait_log "^@menu-button name=scores " 60
e2e_window_geometry "$wid"
sleep 1.5
shot 01-menu-book

for b in trophies top; do
  read -r bx by < <(e2e_xy "menu-button name=$b" at)
  e2e_slow_click "$bx" "$by"
  sleep 1.5
  shot "02-$b"
  # The lower left trophy's description, the longest text of the panel.
  [ "$b" = trophies ] && shot 02-trophies-hint $((WIN_W / 2 - 107)) $((WIN_H / 2 + 102))
  e2e_key Escape
  sleep 1
done

n=$(count_of "^@player-manager ")
e2e_slow_click $((WIN_W / 2 + 360)) 82
e2e_wait_log_count "^@player-manager " $((n + 1)) 30
shot 03-players
read -r _ _ _ _ ADDX ADDY _ < <(last_line "^@player-manager " | grep -oE '[0-9]+' | xargs)
e2e_slow_click "$ADDX" "$ADDY"
sleep 1
shot 03-players-new
e2e_key Escape
sleep 0.8
e2e_key Escape
sleep 1

read -r PLAYX EXITX < <(echo "$(e2e_field menu-buttons play) $(e2e_field menu-buttons exit)")
BUTY=$(e2e_field menu-buttons y)
OPTX=$(awk -v p="$PLAYX" -v e="$EXITX" 'BEGIN{s=(e-p)/3.2; printf "%d\n", p+2.2*s}')
n=$(count_of "^@settings-dialog ")
e2e_slow_click "$OPTX" "$BUTY"
e2e_wait_log_count "^@settings-dialog " $((n + 1)) 30
shot 04-settings
read -r LX LY < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '11,12p' | xargs)
e2e_slow_click "$LX" "$LY"
shot 04-settings-language-changed
e2e_slow_click "$LX" "$LY"
read -r RX RY < <(last_line "^@settings-dialog " | grep -oE '[0-9]+' | sed -n '5,6p' | xargs)
e2e_slow_click "$RX" "$RY"
sleep 1
shot 05-resolution
e2e_key Escape
sleep 1
MX=$((WIN_W / 2))
e2e_slow_click $((2 * MX - RX)) "$RY"
sleep 1
shot 06-credits
e2e_key Escape
sleep 0.8
e2e_key Escape
sleep 1

e2e_key Escape
e2e_wait_log "^@quit-question " 20
shot 07-quit-question
e2e_key Escape
sleep 1

read -r fx fy < <(e2e_xy "book-frame index=1" at)
e2e_slow_click "$fx" "$fy"
sleep 1
read -r cx cy < <(e2e_xy "menu-button name=change" at)
e2e_slow_click "$cx" "$cy"
sleep 2.5
shot 08-picture-options
e2e_key Escape
sleep 1.5
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
e2e_wait_log "^@help-shown$" 60
sleep 1
shot 09-help-move
e2e_key Return
e2e_wait_log "^@help-closed$" 60
sleep 1.5
shot 10-board
read -r sx sy < <(e2e_xy "play-panel-button name=settings" at)
shot 10-board-panel-hint "$sx" "$sy"
xdotool mousemove "$sx" "$sy"; sleep 0.3; xdotool mousedown 1; sleep 0.8; xdotool mouseup 1
e2e_wait_log "^@game-options " 60
shot 11-game-options
e2e_key Escape
sleep 1
e2e_key F1
e2e_wait_log_count "^@help-shown$" 2 60
e2e_key Return
e2e_wait_log "^@help kind=2 request=yes" 60
sleep 1
shot 12-help-pocket
e2e_key Return
sleep 1
pieces=$(e2e_field puzzle-cut pieces)
for i in $(seq 1 $((pieces - 1))); do e2e_f9_join "$i"; done
e2e_wait_log "^@win-dialog " 90
e2e_wait_log "^@completion-recorded " 30
sleep 1.5
shot 13-win
e2e_key Return
e2e_wait_log "^@back-to-menu$" 60
sleep 1
for b in scores top trophies; do
  read -r bx by < <(e2e_xy "menu-button name=$b" at)
  e2e_slow_click "$bx" "$by"
  sleep 1.5
  shot "14-$b-after-win"
  e2e_key Escape
  sleep 1
done
# A second puzzle, one join made, left through the save question.
n=$(count_of "^@puzzle-cut ")
h=$(count_of "^@help-shown$")
e2e_key Return
e2e_wait_log_count "^@puzzle-cut " $((n + 1)) 60
sleep 3
if [ "$(count_of "^@help-shown$")" -gt "$h" ]; then
  e2e_key Return
  sleep 1.5
fi
e2e_f9_join $(($(count_of "^@score ") + 1))
read -r ex ey < <(e2e_xy "play-panel-button name=exit" at)
n=$(count_of "^@quit-question ")
xdotool mousemove "$ex" "$ey"; sleep 0.3; xdotool mousedown 1; sleep 0.8; xdotool mouseup 1
e2e_wait_log_count "^@quit-question " $((n + 1)) 60
e2e_key Return
e2e_wait_log "^@save-question " 60
shot 15-save-question
e2e_key Return
e2e_wait_log "^@save-answer answer=yes" 60
e2e_wait_log_count "^@back-to-menu$" 2 60
sleep 1
read -r sx sy < <(e2e_xy book-saves-button at)
e2e_slow_click "$sx" "$sy"
sleep 1.5
shot 16-saves-page
e2e_close_window "$wid"
e2e_wait_exit 60
echo "screens in $OUT"
