#!/usr/bin/env bash
# A click quicker than a frame still counts: a right click whose press and
# release reach the game within a few milliseconds turns the piece under the
# pointer, as a slower click does.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# Every picture: 12 pieces that turn.
e2e_set_piece_counts 12 0 true
export KUSOCHKI_LOG_PLACES=1

# "turn" of every piece in the last "@pieces" block of the log, one a line.
turns() {
  awk '/^@pieces / {delete t; n = 0} /^@piece / {sub(/.* turn=/, ""); t[n++] = $1} END {for (i = 0; i < n; i++) print t[i]}' \
    "$GAME_LOG"
}

e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
saves_start_first_picture
before=$(turns)
[ "$(wc -l <<<"$before")" -ge 12 ] || fail "no places logged after the cut"
read -r tx ty < <(e2e_xy puzzle-cut top)
xdotool mousemove "$tx" "$ty"
sleep 0.5
# Press and release in one go: both reach the game before its next frame.
start=$EPOCHREALTIME
xdotool mousedown 3 mouseup 3
took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%d", (b - a) * 1000}')
echo "press and release sent within ${took} ms"
sleep 1.5 # the quarter-turn
if grep -q "^@help kind=2" "$GAME_LOG"; then
  e2e_key Return
  e2e_wait_log_count "^@help-closed$" 2 60
fi
# Moved a little, so that the drop logs where every piece lies and how it is turned.
e2e_drag "$tx" "$ty" $((tx + 40)) "$ty"
e2e_wait_log_count "^@pieces " 2 30
sleep 0.5
after=$(turns)
changed=$(paste <(echo "$before") <(echo "$after") | awk '$1 != $2' | wc -l)
[ "$changed" -eq 1 ] || fail "the quick right click turned $changed pieces, not one (before: $(echo $before), after: $(echo $after))"
turned=$(paste <(echo "$before") <(echo "$after") | awk '$1 != $2 {print ($2 - $1 + 4) % 4}')
[ "$turned" = 1 ] || [ "$turned" = 3 ] || fail "the piece turned by $turned quarters"
echo "PASS: a right click of ${took} ms turned the piece"
