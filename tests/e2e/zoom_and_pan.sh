#!/usr/bin/env bash
# The board seen closer and from another side: the wheel zooms about the
# pointer, the arrow keys and the right button pan, and a piece carried at
# about twice its size stays under the pointer. The screen shows each change.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# Pieces of the puzzle opened.
PIECES=${KUSO_VIEW_PIECES:-400}
e2e_set_piece_counts "$PIECES"
export KUSOCHKI_LOG_PLACES=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

# The last view the game printed: zoom, offset x, offset y.
view() { grep '^View zoom' "$GAME_LOG" | tail -n 1 | awk '{print $3, $5, $6}'; }
# Waits until the last printed view satisfies an awk condition on z, ox, oy.
wait_view() {
  local cond=$1 what=$2
  for _ in $(seq 1 200); do
    if view | awk "{ z = \$1; ox = \$2; oy = \$3; exit !($cond) }"; then return 0; fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    sleep 0.1
  done
  fail "$what (the view is $(view))"
}
# Pixels that differ in a w x h box at x y (window pixels) of two shots.
box_diff() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6
  convert "$a" -crop "${w}x$h+$((WIN_X + x))+$((WIN_Y + y))" +repage "$E2E_TMP/box-a.png"
  convert "$b" -crop "${w}x$h+$((WIN_X + x))+$((WIN_Y + y))" +repage "$E2E_TMP/box-b.png"
  e2e_diff_pixels "$E2E_TMP/box-a.png" "$E2E_TMP/box-b.png"
}

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "Init Complete" 90
e2e_wait_log "Menu change button at" 60
e2e_window_geometry "$wid"
W=$WIN_W H=$WIN_H
REST_X=$((WIN_X + 8)) REST_Y=$((WIN_Y + H / 2))
sleep 1
xdotool mousemove "$REST_X" "$REST_Y"
e2e_key Return
e2e_wait_log "Puzzle cut in" 60
e2e_wait_log "Help shown" 60
e2e_key Return
e2e_wait_log "Help closed" 60
read -r px py < <(grep '^Piece [0-9]* rests at' "$GAME_LOG" |
  awk -v w="$W" -v h="$H" '$5 > 300 && $5 < w - 300 && $6 > 250 && $6 < h - 250 { print $5, $6; exit }')
[ -n "$px" ] || fail "no piece rests inside the board"
e2e_take_first_piece $((WIN_X + px)) $((WIN_Y + py))
sleep 1
read -r z0 ox0 oy0 < <(view)
echo "view at first: $z0 $ox0 $oy0"

# 1. Three wheel steps up about a point off the middle: about twice as near,
#    the board point under the pointer still under it.
mx=$((W / 2 + 37)) my=$((H / 2 - 23))
xdotool mousemove $((WIN_X + mx)) $((WIN_Y + my))
sleep 0.5
e2e_screenshot "$SHOTS/0-fit.bmp"
for _ in 1 2 3; do
  xdotool click 4
  sleep 0.3
done
wait_view "z > 1.9 && z < 2.0" "three wheel steps did not zoom to about 2"
read -r z1 ox1 oy1 < <(view)
awk -v mx="$mx" -v my="$my" -v z0="$z0" -v a0="$ox0" -v b0="$oy0" -v z1="$z1" -v a1="$ox1" -v b1="$oy1" \
  'BEGIN { dx = (mx - a0) / z0 - (mx - a1) / z1; dy = (my - b0) / z0 - (my - b1) / z1;
           exit !(dx * dx + dy * dy < 2.5) }' ||
  fail "the zoom moved the board under the pointer: view $z0 $ox0 $oy0 -> $z1 $ox1 $oy1 about $mx $my"
sleep 0.5
e2e_screenshot "$SHOTS/1-zoomed.bmp"
changed=$(e2e_diff_pixels "$SHOTS/0-fit.bmp" "$SHOTS/1-zoomed.bmp")
[ "$changed" -gt $((W * H / 5)) ] || fail "the zoomed board looks as before ($changed pixels changed)"

# 2. The left arrow held: the board slides right until its left edge shows.
# Held in a few goes, as slow frames on a busy machine pan less per second.
for _ in 1 2 3 4; do
  xdotool keydown Left
  sleep 1.5
  xdotool keyup Left
  sleep 0.5
  view | awk '{ exit !($2 == 0) }' && break
done
wait_view "ox > $ox1 + 100" "the left arrow did not pan the view"
wait_view "ox == 0" "the left arrow did not bring the board's left edge into view"
sleep 0.5
e2e_screenshot "$SHOTS/2-left-edge.bmp"
changed=$(e2e_diff_pixels "$SHOTS/1-zoomed.bmp" "$SHOTS/2-left-edge.bmp")
[ "$changed" -gt $((W * H / 5)) ] || fail "the panned board looks as before ($changed pixels changed)"

# 3. The right button dragged up over the empty edge of the board: the board
#    follows it up.
read -r z2 ox2 oy2 < <(view)
xdotool mousemove $((WIN_X + 20)) $((WIN_Y + H / 2))
sleep 0.3
xdotool mousedown 3
sleep 0.4
for i in 1 2 3 4 5; do
  xdotool mousemove $((WIN_X + 20)) $((WIN_Y + H / 2 - 50 * i))
  sleep 0.1
done
sleep 0.3
xdotool mouseup 3
wait_view "oy < $oy2 - 240 && oy > $oy2 - 260 && ox == $ox2" "the right button did not pan the view by 250 pixels up"
sleep 0.5
e2e_screenshot "$SHOTS/3-right-pan.bmp"
changed=$(e2e_diff_pixels "$SHOTS/2-left-edge.bmp" "$SHOTS/3-right-pan.bmp")
[ "$changed" -gt $((W * H / 10)) ] || fail "the board did not move with the right button ($changed pixels changed)"

# 4. A piece well inside the window carried 120 x 80 window pixels at this zoom.
read -r z ox oy < <(view)
read -r k bx by < <(grep '^Piece [0-9]* rests at' "$GAME_LOG" |
  awk -v z="$z" -v ox="$ox" -v oy="$oy" -v w="$W" -v h="$H" '
    { last[$2] = $5 " " $6; grp[$2] = $13 }
    END { for (k in last) { split(last[k], p, " "); sx = p[1] * z + ox; sy = p[2] * z + oy;
          if (grp[k] == 0 && sx > 250 && sx < w - 350 && sy > 250 && sy < h - 300) { print k, p[1], p[2]; exit } } }')
[ -n "${k:-}" ] || fail "no loose piece lies well inside the zoomed window"
sx=$(awk -v b="$bx" -v z="$z" -v o="$ox" 'BEGIN { printf "%d", b * z + o + 0.5 }')
sy=$(awk -v b="$by" -v z="$z" -v o="$oy" 'BEGIN { printf "%d", b * z + o + 0.5 }')
echo "piece $k at $bx $by on the board, $sx $sy in the window"
xdotool mousemove $((WIN_X + sx + 150)) $((WIN_Y + sy + 100))
sleep 0.5
e2e_screenshot "$SHOTS/4-before-drag.bmp"
logged=$(grep -c '^Pieces:' "$GAME_LOG")
e2e_drag $((WIN_X + sx)) $((WIN_Y + sy)) $((WIN_X + sx + 120)) $((WIN_Y + sy + 80))
e2e_wait_log_count '^Pieces:' $((logged + 1)) 20
xdotool mousemove "$REST_X" $((WIN_Y + 40))
sleep 1
e2e_screenshot "$SHOTS/5-after-drag.bmp"
read -r nx ny ng < <(grep "^Piece $k rests at" "$GAME_LOG" | tail -n 1 | awk '{print $5, $6, $13}')
echo "piece $k now at $nx $ny (group $ng)"
# 120 x 80 window pixels are 120 / z x 80 / z board pixels; a join may pull it a little.
awk -v bx="$bx" -v by="$by" -v nx="$nx" -v ny="$ny" -v z="$z" -v g="$ng" \
  'BEGIN { dx = nx - (bx + 120 / z); dy = ny - (by + 80 / z); tol = g == 0 ? 2 : 12;
           exit !(dx >= -tol && dx <= tol && dy >= -tol && dy <= tol) }' ||
  fail "the piece did not follow the pointer: from $bx $by to $nx $ny at zoom $z"
# Where it lay and where it lies now look different; far from both, nothing changed.
[ "$(box_diff "$SHOTS/4-before-drag.bmp" "$SHOTS/5-after-drag.bmp" $((sx + 100)) $((sy + 60)) 40 40)" -gt 200 ] ||
  fail "the window does not show the piece where it was dropped"
[ "$(box_diff "$SHOTS/4-before-drag.bmp" "$SHOTS/5-after-drag.bmp" $((sx - 20)) $((sy - 20)) 40 40)" -gt 200 ] ||
  fail "the window still shows the piece where it was taken"

e2e_keep_shots "$SHOTS"
echo "PASS"
