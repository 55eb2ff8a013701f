#!/usr/bin/env bash
# A puzzle finished as a player finishes it: the smallest picture started
# from the book, every piece joined through the drop-and-join path (F9 with
# KUSOCHKI_TEST_ASSEMBLE lays the next piece beside its neighbour and lets it
# go), the score rising, the final show and the win dialog closed with Enter.
# The completion lands in Progress.xml and set.bin; the completed-puzzles
# board, the leaderboard and the trophy panel open from the menu; after a
# restart the record, the score and the trophies are still there.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
PIECES=${KUSO_E2E_PIECES:-12}
e2e_set_piece_counts "$PIECES"
export KUSOCHKI_TEST_ASSEMBLE=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
PLAYER="$PROFILE_DIR/Игрок"

# A record board opened from its menu button, looked at and closed with Enter.
open_board() {
  local button=$1 pattern=$2 shot=$3 bx by
  read -r bx by < <(e2e_xy "menu-button name=$button" at)
  e2e_slow_click "$bx" "$by"
  e2e_wait_log_count "$pattern" "$(($(grep -c -- "$pattern" "$GAME_LOG" || true) + 1))" 60
  xdotool mousemove 5 5
  sleep 1
  e2e_screenshot "$shot"
  # The boards open in the middle of the screen: look there.
  local w crop="${shot%.bmp}-middle.bmp"
  convert "$shot" -gravity center -crop 800x700+0+0 +repage "$crop"
  w=$(e2e_white_percent "$crop")
  [ "$w" -lt 10 ] || fail "$(basename "$shot") is ${w}% white"
  [ "$(e2e_colours "$crop")" -gt 200 ] || fail "$(basename "$shot") has hardly any colours"
  changed=$(e2e_diff_pixels "$MENU_MIDDLE" "$crop")
  [ "$changed" -gt 50000 ] || fail "$(basename "$shot"): the board did not open ($changed pixels changed)"
  e2e_key Return
  sleep 0.5
}

# The middle of the menu, to tell an open board from the menu.
menu_middle() {
  xdotool mousemove 5 5
  sleep 0.3
  e2e_screenshot "$SHOTS/menu.bmp"
  MENU_MIDDLE="$SHOTS/menu-middle.bmp"
  convert "$SHOTS/menu.bmp" -gravity center -crop 800x700+0+0 +repage "$MENU_MIDDLE"
}

# ---- first run: finish the puzzle
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
e2e_wait_log "^@menu-button name=scores " 60
sleep 1
menu_middle
[ ! -e "$PLAYER/Progress.xml" ] || fail "a new player already has a progress file"

# Nothing finished yet: the completed-puzzles button opens nothing.
read -r sx sy < <(e2e_xy "menu-button name=scores" at)
e2e_slow_click "$sx" "$sy"
sleep 1.5
grep -q "^@scores-board " "$GAME_LOG" && fail "the completed-puzzles board opened with nothing completed"
xdotool mousemove 5 5

e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
read -r ms pieces < <(echo "$(e2e_field puzzle-cut ms) $(e2e_field puzzle-cut pieces)")
echo "cut in $ms ms: $pieces pieces"
t0=$SECONDS
[ "$pieces" -ge "$PIECES" ] || fail "expected $PIECES pieces, got $pieces"
e2e_wait_log "^@help-shown$" 60
e2e_key Return
e2e_wait_log "^@help-closed$" 60
sleep 0.5
xdotool mousemove 5 5

# Each F9 lays one piece: every join scores, the score only rises.
for i in $(seq 1 $((pieces - 1))); do
  e2e_f9_join "$i"
  if [ "$i" = 1 ]; then
    sleep 0.3
    e2e_screenshot "$SHOTS/first-join.bmp"
  fi
done
grep '^@score ' "$GAME_LOG" | sed 's/.* points=\([0-9]*\) .*/\1/' | awk 'NR > 1 && $1 <= prev { bad = 1 } { prev = $1 } END { exit bad }' ||
  fail "the score did not rise with every join"
e2e_wait_log "^@puzzle-assembled " 30
echo "$((pieces - 1)) joins in $((SECONDS - t0)) s"
score=$(e2e_field puzzle-assembled score)
last=$(e2e_field score points)
[ "$score" = "$last" ] || fail "the final score $score is not the last score shown ($last)"
[ "$score" -gt $((12 * (pieces - 1) + pieces)) ] || fail "score $score is below the least a finished puzzle gets"
# The final show: the picture flashes piece by piece before the dialog.
sleep 1
e2e_screenshot "$SHOTS/final-show.bmp"

e2e_wait_log "^@win-dialog " 60
e2e_wait_log "^@completion-recorded " 30
# The record is on disk: the puzzle's autosave has no more to keep.
e2e_wait_log "^@autosave-removed " 30
[ -e "$PLAYER/autosave.pzl" ] && fail "the finished puzzle's autosave stayed"
read -r okx oky < <(e2e_xy win-dialog ok)
sleep 1.5
e2e_screenshot "$SHOTS/win.bmp"
w=$(e2e_white_percent "$SHOTS/win.bmp")
[ "$w" -lt 10 ] || fail "the win dialog is ${w}% white"
changed=$(e2e_diff_pixels "$SHOTS/final-show.bmp" "$SHOTS/win.bmp")
[ "$changed" -gt 100000 ] || fail "the win dialog did not appear ($changed pixels changed)"
# The results card above the OK button is a picture, not a flat box.
convert "$SHOTS/win.bmp" -crop "400x300+$((okx - 200))+$((oky - 420))" +repage "$SHOTS/win-card.bmp"
[ "$(e2e_colours "$SHOTS/win-card.bmp")" -gt 300 ] || fail "the win dialog shows no picture above its OK button"
grep '^@win-dialog ' "$GAME_LOG" | grep -q "score=$score pieces=$pieces " || fail "the win dialog does not show the result"
trophies=$(e2e_field win-dialog trophies)
[ "$trophies" -ge 1 ] || fail "a first finished puzzle reached no trophy"

e2e_key Return
e2e_wait_log "^@back-to-menu$" 60
sleep 0.5

# The completion is on disk: Progress.xml and set.bin.
[ -f "$PLAYER/Progress.xml" ] || fail "no Progress.xml after the win"
xmllint --noout "$PLAYER/Progress.xml" 2>/dev/null || python3 -c 'import sys,xml.dom.minidom as m; m.parse(sys.argv[1])' "$PLAYER/Progress.xml" ||
  fail "Progress.xml is not well-formed"
[ "$(grep -c '<element' "$PLAYER/Progress.xml")" = 1 ] || fail "Progress.xml should hold one completion"
grep '<element' "$PLAYER/Progress.xml" | grep -q "face=\"[^\"]*\.jpg\"" || fail "the completion names no picture"
grep '<element' "$PLAYER/Progress.xml" | grep -q "score=\"$score\"" || fail "the completion's score is not $score"
grep '<element' "$PLAYER/Progress.xml" | grep -q "count=\"$pieces\"" || fail "the completion's count is not $pieces"
ptime=$(grep '<element' "$PLAYER/Progress.xml" | sed 's/.*time="\([^"]*\)".*/\1/')
awk -v t="$ptime" 'BEGIN { exit !(t > 0 && t < 600) }' || fail "the completion's time $ptime is not a play time"
u32() { od -An -tu4 -j"$1" -N4 "$PLAYER/set.bin" | tr -d ' '; }
u8() { od -An -tu1 -j"$1" -N1 "$PLAYER/set.bin" | tr -d ' '; }
[ "$(stat -c %s "$PLAYER/set.bin")" = 76 ] || fail "set.bin is not a 76-byte record"
[ "$(u32 56)" = 1 ] || fail "set.bin counts $(u32 56) finished puzzles"
[ "$(u32 60)" = "$score" ] || fail "set.bin holds total score $(u32 60), not $score"
[ "$(u32 64)" = "$pieces" ] || fail "set.bin holds $(u32 64) collected pieces"
levels="$(u8 12) $(u8 13) $(u8 14) $(u8 15) $(u8 16) $(u8 17) $(u8 18)"
echo "trophy levels in set.bin: $levels"
[ "$(u8 12)" -ge 1 ] || fail "no collector trophy in set.bin"
[ "$(u8 16)" -ge 1 ] || fail "no trophy for the first finished puzzle in set.bin"
ls "$PLAYER" | grep -q '\.tmp$' && fail "a temporary file was left behind"

# The three record boards from the menu.
open_board scores "^@scores-board entries=1$" "$SHOTS/scores.bmp"
open_board top "^@leaderboard-row name=Игрок score=$score$" "$SHOTS/leaders.bmp"
open_board trophies "^@trophy-panel levels=${levels// /,} total=$score$" "$SHOTS/trophies.bmp"

e2e_key Escape
e2e_wait_log "^@quit-question " 60
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# ---- second run: everything is still there
mv "$GAME_LOG" "$E2E_TMP/first-run.log"
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=scores " 60
sleep 1
menu_middle
open_board scores "^@scores-board entries=1$" "$SHOTS/scores-again.bmp"
open_board trophies "^@trophy-panel levels=${levels// /,} total=$score$" "$SHOTS/trophies-again.bmp"
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
[ "$(grep -c '<element' "$PLAYER/Progress.xml")" = 1 ] || fail "Progress.xml changed on the second run"
[ "$(u32 60)" = "$score" ] || fail "the total score changed on the second run"
e2e_keep_shots "$SHOTS"
echo "ok"
