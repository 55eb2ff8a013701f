#!/usr/bin/env bash
# Where the game shows only what changes from frame to frame, a piece dragged
# slowly across the others and a window passing over the game leave nothing
# behind: the screen afterwards is exactly what the game shows when it draws
# the whole window again.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 24
# Where each piece comes to rest after the cut.
export KUSOCHKI_LOG_PLACES=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

# Pixels that differ between screen a and screen b while each holds still
# (the same in a and a2, and in b and b2). A sparkle may hold still across
# two shots now and then: a few pixels are let pass, a piece's edge is more.
still_differing() {
  local a=$1 a2=$2 b=$3 b2=$4 m="$E2E_TMP/masks"
  mkdir -p "$m"
  compare "$a" "$a2" -compose src -highlight-color white -lowlight-color black "$m/a.png" 2>/dev/null || true
  compare "$b" "$b2" -compose src -highlight-color white -lowlight-color black "$m/b.png" 2>/dev/null || true
  compare "$a" "$b" -compose src -highlight-color white -lowlight-color black "$m/ab.png" 2>/dev/null || true
  # The pointer's sparkles fall thickly below it: left out.
  convert "$m/ab.png" "$m/a.png" -compose Minus_Src -composite "$m/b.png" -compose Minus_Src -composite \
    -fill black -draw "rectangle 0,$((REST_Y - WIN_Y - 60)) 240,$((REST_Y - WIN_Y + 240))" \
    -colorspace gray -format "%[fx:mean * w * h]\n" info: | awk '{printf "%d\n", $1 + 0.5}'
}

# A window laid over x y w h for a moment and taken away; then two shots of
# the screen, name.png and name-later.png.
cover_and_shoot() {
  "${KUSO_XCOVER:?}" "$2" "$3" "$4" "$5" 300
  sleep 1.5
  e2e_screenshot "$SHOTS/$1.png"
  sleep 0.7
  e2e_screenshot "$SHOTS/$1-later.png"
}

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=change " 60
e2e_window_geometry "$wid"
echo "window ${WIN_W}x$WIN_H at $WIN_X,$WIN_Y"
W=$WIN_W H=$WIN_H
REST_X=$((WIN_X + 8)) REST_Y=$((WIN_Y + H / 2)) # the board's wooden edge: no piece, no button
if ! grep -q "^@partial-present$" "$GAME_LOG"; then
  echo "note: this display shows every frame whole; checking the screen all the same"
fi
sleep 1
xdotool mousemove "$REST_X" "$REST_Y"
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
e2e_wait_log "^@help-shown$" 60
e2e_key Return
e2e_wait_log "^@help-closed$" 60

# A piece resting well inside the board.
read -r px py < <(e2e_pieces |
  awk -v w="$W" -v h="$H" '$2 > 300 && $2 < w - 300 && $3 > 250 && $3 < h - 250 { print $2, $3; exit }')
[ -n "$px" ] || fail "no piece rests inside the board"
e2e_take_first_piece "$px" "$py"

# Dragged slowly round the middle of the board, over the other pieces, and
# let go there; the pointer then rests on the edge.
cx=$((WIN_X + W / 2)) cy=$((WIN_Y + H / 2))
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool mousedown 1
sleep 0.8
for i in $(seq 0 47); do
  read -r x y < <(awk -v i="$i" -v cx="$cx" -v cy="$cy" -v w="$W" -v h="$H" \
    'BEGIN { a = i * 3.14159 / 16; printf "%d %d\n", cx + w / 4 * cos(a), cy + h / 4 * sin(a) }')
  xdotool mousemove "$x" "$y"
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
xdotool mousemove "$REST_X" "$REST_Y"
sleep 2
e2e_screenshot "$SHOTS/1-after-drag.png"
sleep 0.7
e2e_screenshot "$SHOTS/1-after-drag-later.png"

# A window over the whole game, then gone: the game draws it all again.
cover_and_shoot 2-drawn-whole "$WIN_X" "$WIN_Y" "$W" "$H"
# Sparkles come and go: only pixels that hold still on both sides count.
left=$(still_differing "$SHOTS/1-after-drag.png" "$SHOTS/1-after-drag-later.png" \
  "$SHOTS/2-drawn-whole.png" "$SHOTS/2-drawn-whole-later.png")
[ "$left" -le 16 ] || fail "the dragged piece left $left pixels behind that a whole frame does not show"

# A window over part of the board: what it covered comes back.
cover_and_shoot 3-uncovered $((WIN_X + W / 3)) $((WIN_Y + H / 3)) $((W / 4)) $((H / 4))
left=$(still_differing "$SHOTS/2-drawn-whole.png" "$SHOTS/2-drawn-whole-later.png" \
  "$SHOTS/3-uncovered.png" "$SHOTS/3-uncovered-later.png")
[ "$left" -le 16 ] || fail "$left pixels of the uncovered part were not drawn again"

# The game itself ends with the test (its exit is the other scripts' work).
e2e_keep_shots "$SHOTS"
echo "PASS"
