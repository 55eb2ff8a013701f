#!/usr/bin/env bash
# Playing by keys: Tab highlights a piece, Enter takes it to the pointer, the
# pointer carries it, Enter puts it down there. The first Escape lets go of
# the highlight; only the next one asks about leaving the board.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12 0 false
export KUSOCHKI_LOG_PLACES=1
export KUSOCHKI_SEED=20261214
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

# Where piece n rests in the last "@pieces" block, in window pixels: "x y".
rests() {
  local view
  view=$(e2e_view)
  e2e_last_pieces | awk -v n="$1" -v v="$view" \
    'BEGIN { split(v, z, " ") } $1 == n { printf "%d %d\n", $2 * z[1] + z[2] + 0.5, $3 * z[1] + z[3] + 0.5 }'
}

e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
saves_start_first_picture

# Keys go to the window under the pointer.
xdotool mousemove 700 500
sleep 0.3
e2e_key Tab
e2e_wait_log "^@keyboard-highlight " 30
piece=$(e2e_field keyboard-highlight index)
read -r hx hy < <(e2e_xy keyboard-highlight at)
read -r x0 y0 < <(rests "$piece")
[ -n "$x0" ] || fail "piece $piece has no place in the log"
echo "Tab highlighted piece $piece at $hx $hy (rests at $x0 $y0)"
# The highlight is on the piece (its middle is where the outline's middle is,
# a few pixels from its place when a tab sticks out).
[ "$(( (hx - x0) * (hx - x0) + (hy - y0) * (hy - y0) ))" -le 400 ] ||
  fail "the highlight at $hx $hy is not on piece $piece at $x0 $y0"
e2e_screenshot "$SHOTS/highlight.bmp"

blocks=$(grep -c '^@pieces ' "$GAME_LOG" || true)
e2e_key Return
sleep 0.5
# Carried by the pointer, in a few steps, to a free spot above the picture's frame.
tx=960 ty=150
for i in 1 2 3 4; do
  xdotool mousemove $((700 + (tx - 700) * i / 4)) $((500 + (ty - 500) * i / 4))
  sleep 0.15
done
sleep 0.5
e2e_screenshot "$SHOTS/carried.bmp"
e2e_key Return
e2e_wait_log_count '^@pieces ' $((blocks + 1)) 30
read -r x1 y1 < <(rests "$piece")
echo "dropped at $x1 $y1"
# Carried by its highlighted middle: it lies to the pointer as it lay to the highlight.
dx=$((x1 - tx - (x0 - hx))) dy=$((y1 - ty - (y0 - hy)))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
  fail "piece $piece rests at $x1 $y1, not under the pointer at $tx $ty (it was at $x0 $y0, highlighted at $hx $hy)"

# A new player's first piece let go brings the pocket's help.
e2e_wait_log "^@help kind=2" 60
sleep 0.3
e2e_key Return
e2e_wait_log_count "^@help-closed$" 2 60
sleep 0.5
e2e_key Escape
sleep 1.5
grep -q "^@quit-question " "$GAME_LOG" && fail "the Escape that cleared the highlight also asked about leaving"
e2e_key Escape
e2e_wait_log "^@quit-question " 30
e2e_keep_shots "$SHOTS"
echo "PASS: piece $piece carried by keys from $x0 $y0 to $x1 $y1"
