#!/usr/bin/env bash
# A big puzzle as a player meets it: cut into about a thousand pieces through
# the image options, the board larger than the screen. The wheel zooms about
# the pointer, the left arrow and the right button pan, a piece carried at
# twice its size stays under the pointer, a click on the board's miniature
# moves the view there, and Tab and Enter carry a piece at that zoom. The
# screen shows each change.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# About this many pieces, or the most the first picture allows.
PIECES=${KUSO_VIEW_PIECES:-1000}
export KUSOCHKI_LOG_PLACES=1
export KUSOCHKI_SEED=${KUSOCHKI_SEED:-20261214}
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

# A window point "x y" of a board point "bx by" at the last view.
on_screen() {
  e2e_view | awk -v bx="$1" -v by="$2" '{ printf "%d %d\n", bx * $1 + $2 + 0.5, by * $1 + $3 + 0.5 }'
}
# Pixels that differ in a w x h box at x y (window pixels) of two shots.
box_diff() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6
  convert "$a" -crop "${w}x$h+$((WIN_X + x))+$((WIN_Y + y))" +repage "$E2E_TMP/box-a.png"
  convert "$b" -crop "${w}x$h+$((WIN_X + x))+$((WIN_Y + y))" +repage "$E2E_TMP/box-b.png"
  e2e_diff_pixels "$E2E_TMP/box-a.png" "$E2E_TMP/box-b.png"
}
# A loose piece lying on the window inside a margin (left top right bottom),
# at the last view: "index bx by".
loose_piece_inside() {
  local view
  view=$(e2e_view)
  e2e_last_pieces | awk -v v="$view" -v l="$1" -v t="$2" -v r="$3" -v b="$4" -v w="$W" -v h="$H" '
    BEGIN { split(v, z, " ") }
    $7 == 0 { sx = $2 * z[1] + z[2]; sy = $3 * z[1] + z[3];
              if (sx > l && sx < w - r && sy > t && sy < h - b) { print $1, $2, $3; exit } }'
}
# Where piece k lies now: "bx by group" (group 0: loose).
piece_at() {
  e2e_last_pieces | awk -v k="$1" '$1 == k { print $2, $3, $7; exit }'
}
blocks() { grep -c '^@pieces ' "$GAME_LOG" || true; }
# A click on a dialog's button, held long enough for slow frames.
press() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
e2e_wait_log "^@menu-button name=change " 60
e2e_window_geometry "$wid"
W=$WIN_W H=$WIN_H
echo "window ${W}x$H"
REST_X=$((WIN_X + 8)) REST_Y=$((WIN_Y + H / 2)) # the board's wooden rim
sleep 1

# ---- the image options: the count raised until the grid has the pieces asked for
read -r chx chy < <(e2e_xy "menu-button name=change" at)
e2e_slow_click "$chx" "$chy"
e2e_wait_log "^@image-options " 60
read -r plx ply okx oky < <(echo "$(e2e_xy image-options plus) $(e2e_xy image-options ok)")
grid=0 last=""
for _ in $(seq 1 40); do
  n=$(grep -c '^@image-options-count ' "$GAME_LOG" || true)
  press "$plx" "$ply"
  # A step the slider does not take (the most the picture allows) prints nothing.
  for _ in $(seq 1 30); do
    [ "$(grep -c '^@image-options-count ' "$GAME_LOG" || true)" -gt "$n" ] && break
    sleep 0.1
  done
  count=$(e2e_field image-options-count count)
  [ "$count" = "$last" ] && break
  last=$count
  grid=$(($(e2e_field image-options-count cols) * $(e2e_field image-options-count rows)))
  [ "$grid" -ge "$PIECES" ] && break
done
echo "image options: count $count, grid $grid pieces"
[ "$grid" -ge $((PIECES * 9 / 10)) ] || fail "the image options stop at $grid pieces, $PIECES were asked for"
press "$okx" "$oky"
xdotool mousemove "$REST_X" "$REST_Y"
e2e_wait_log "^@puzzle-cut " 90
cut=$(e2e_field puzzle-cut pieces)
echo "cut $cut pieces in $(e2e_field puzzle-cut ms) ms"
[ "$cut" = "$grid" ] || fail "the puzzle was cut in $cut pieces, the options showed $grid"
e2e_wait_log "^@help-shown$" 90
e2e_key Return
e2e_wait_log "^@help-closed$" 60
# The board is larger than the screen: it is shown whole, smaller, with its miniature.
e2e_wait_log "^@board-miniature " 60
e2e_wait_view "z < 0.9" "the big board is not shown whole" 60
sleep 2 # the pieces fly in
read -r z0 ox0 oy0 < <(e2e_view)
echo "view at first: $z0 $ox0 $oy0"

# The first piece taken brings the pocket's help; a piece clear of the panels.
read -r _ bx by < <(loose_piece_inside 300 250 300 250)
[ -n "${bx:-}" ] || fail "no piece rests inside the board"
read -r px py < <(on_screen "$bx" "$by")
e2e_take_first_piece $((WIN_X + px)) $((WIN_Y + py))
sleep 1

# ---- 1. The wheel up about a point off the middle until twice as near; the
#    board point under the pointer stays under it.
mx=$((W / 2 + 37)) my=$((H / 2 - 23))
xdotool mousemove $((WIN_X + mx)) $((WIN_Y + my))
sleep 0.5
read -r z0 ox0 oy0 < <(e2e_view)
e2e_screenshot "$SHOTS/0-fit.bmp"
for _ in $(seq 1 8); do
  xdotool click 4
  sleep 0.2
done
e2e_wait_view "z > 1.99 && z < 2.01" "the wheel did not zoom to 2"
read -r z1 ox1 oy1 < <(e2e_view)
awk -v mx="$mx" -v my="$my" -v z0="$z0" -v a0="$ox0" -v b0="$oy0" -v z1="$z1" -v a1="$ox1" -v b1="$oy1" \
  'BEGIN { dx = (mx - a0) / z0 - (mx - a1) / z1; dy = (my - b0) / z0 - (my - b1) / z1;
           exit !(dx * dx + dy * dy < 9) }' ||
  fail "the zoom moved the board under the pointer: view $z0 $ox0 $oy0 -> $z1 $ox1 $oy1 about $mx $my"
sleep 0.5
e2e_screenshot "$SHOTS/1-zoomed.bmp"
changed=$(e2e_diff_pixels "$SHOTS/0-fit.bmp" "$SHOTS/1-zoomed.bmp")
[ "$changed" -gt $((W * H / 5)) ] || fail "the zoomed board looks as before ($changed pixels changed)"

# ---- 2. The left arrow held: the board slides right until its left edge
#    (with the rim around it) is at the window's left edge.
# Held in a few goes, as slow frames on a busy machine pan less per second.
wl=$(e2e_field board-miniature world | cut -d, -f1)
edge=$(awk -v wl="$wl" -v z="$z1" 'BEGIN { printf "%.2f", -wl * z }')
for _ in $(seq 1 8); do
  xdotool keydown Left
  sleep 1.5
  xdotool keyup Left
  sleep 0.5
  e2e_view | awk -v e="$edge" '{ exit !($2 > e - 2.5) }' && break
done
e2e_wait_view "ox > $ox1 + 100" "the left arrow did not pan the view"
e2e_wait_view "ox > $edge - 2.5 && ox < $edge + 2.5" "the left arrow did not bring the board's left edge (at $edge) into view"
sleep 0.5
e2e_screenshot "$SHOTS/2-left-edge.bmp"
changed=$(e2e_diff_pixels "$SHOTS/1-zoomed.bmp" "$SHOTS/2-left-edge.bmp")
[ "$changed" -gt $((W * H / 5)) ] || fail "the panned board looks as before ($changed pixels changed)"

# ---- 3. The right button dragged up over the empty rim of the board: the
#    board follows it up.
read -r _ ox2 oy2 < <(e2e_view)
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
e2e_wait_view "oy < $oy2 - 240 && oy > $oy2 - 260 && ox == $ox2" "the right button did not pan the view by 250 pixels up"
sleep 0.5
e2e_screenshot "$SHOTS/3-right-pan.bmp"
changed=$(e2e_diff_pixels "$SHOTS/2-left-edge.bmp" "$SHOTS/3-right-pan.bmp")
[ "$changed" -gt $((W * H / 10)) ] || fail "the board did not move with the right button ($changed pixels changed)"

# ---- 4. A loose piece well inside the window carried 120 x 80 window pixels at zoom 2.
read -r z ox oy < <(e2e_view)
read -r k bx by < <(loose_piece_inside 250 250 350 300)
[ -n "${k:-}" ] || fail "no loose piece lies well inside the zoomed window"
read -r sx sy < <(on_screen "$bx" "$by")
echo "piece $k at $bx $by on the board, $sx $sy in the window"
xdotool mousemove "$REST_X" $((WIN_Y + 40))
sleep 0.5
e2e_screenshot "$SHOTS/4-before-drag.bmp"
n=$(blocks)
e2e_drag $((WIN_X + sx)) $((WIN_Y + sy)) $((WIN_X + sx + 120)) $((WIN_Y + sy + 80))
e2e_wait_log_count '^@pieces ' $((n + 1)) 30
xdotool mousemove "$REST_X" $((WIN_Y + 40))
sleep 1
e2e_screenshot "$SHOTS/5-after-drag.bmp"
read -r nx ny ng < <(piece_at "$k")
echo "piece $k now at $nx $ny (group $ng)"
# 120 x 80 window pixels are 60 x 40 board pixels; a join may pull it a little.
awk -v bx="$bx" -v by="$by" -v nx="$nx" -v ny="$ny" -v z="$z" -v g="$ng" \
  'BEGIN { dx = nx - (bx + 120 / z); dy = ny - (by + 80 / z); tol = g == 0 ? 2 : 12;
           exit !(dx >= -tol && dx <= tol && dy >= -tol && dy <= tol) }' ||
  fail "the piece did not follow the pointer: from $bx $by to $nx $ny at zoom $z"
# Where it lay and where it lies now look different.
[ "$(box_diff "$SHOTS/4-before-drag.bmp" "$SHOTS/5-after-drag.bmp" $((sx + 100)) $((sy + 60)) 40 40)" -gt 200 ] ||
  fail "the window does not show the piece where it was dropped"
[ "$(box_diff "$SHOTS/4-before-drag.bmp" "$SHOTS/5-after-drag.bmp" $((sx - 20)) $((sy - 20)) 40 40)" -gt 200 ] ||
  fail "the window still shows the piece where it was taken"

# ---- 5. A click on the miniature, low and right of its middle: the view
#    centres on that part of the board and the miniature's outline follows.
IFS=, read -r ml mt mr mb < <(e2e_field board-miniature rect)
IFS=, read -r wl wt wr wb < <(e2e_field board-miniature world)
echo "miniature $ml,$mt-$mr,$mb of the board $wl,$wt-$wr,$wb"
[ "$mr" -le "$W" ] && [ "$mt" -ge 0 ] && [ "$mb" -lt $((H / 2)) ] && [ "$ml" -gt $((W / 2)) ] ||
  fail "the miniature is not in the top-right corner of the window: $ml,$mt-$mr,$mb"
cx=$((ml + (mr - ml) * 70 / 100)) cy=$((mt + (mb - mt) * 65 / 100))
read -r tx ty < <(awk -v c="$cx" -v l="$ml" -v r="$mr" -v a="$wl" -v b="$wr" -v d="$cy" -v t="$mt" -v u="$mb" \
  -v e="$wt" -v f="$wb" 'BEGIN { printf "%d %d\n", a + (c - l) * (b - a) / (r - l), e + (d - t) * (f - e) / (u - t) }')
read -r zb oxb oyb < <(e2e_view)
e2e_screenshot "$SHOTS/6-before-miniature.bmp"
e2e_slow_click $((WIN_X + cx)) $((WIN_Y + cy))
e2e_wait_view "ox != $oxb || oy != $oyb" "a click on the miniature did not move the view"
xdotool mousemove "$REST_X" $((WIN_Y + 40))
sleep 1
read -r z ox oy < <(e2e_view)
echo "miniature click at $cx $cy: the board's $tx $ty; view $zb $oxb $oyb -> $z $ox $oy"
# The board point in the middle of the window (the panel below shifts the
# view's middle a little) is the one clicked on the miniature.
awk -v z="$z" -v ox="$ox" -v oy="$oy" -v w="$W" -v h="$H" -v tx="$tx" -v ty="$ty" -v zb="$zb" \
  'BEGIN { dx = (w / 2 - ox) / z - tx; dy = (h / 2 - oy) / z - ty;
           exit !(z == zb && dx * dx + dy * dy < 80 * 80) }' ||
  fail "the view does not show the middle of the board's $tx $ty after the miniature click ($z $ox $oy)"
e2e_screenshot "$SHOTS/7-after-miniature.bmp"
changed=$(e2e_diff_pixels "$SHOTS/6-before-miniature.bmp" "$SHOTS/7-after-miniature.bmp")
[ "$changed" -gt $((W * H / 5)) ] || fail "the board looks as before the miniature click ($changed pixels changed)"
changed=$(box_diff "$SHOTS/6-before-miniature.bmp" "$SHOTS/7-after-miniature.bmp" "$ml" "$mt" $((mr - ml)) $((mb - mt)))
[ "$changed" -gt 100 ] || fail "the miniature's outline did not move ($changed pixels changed)"

# ---- 6. Keys at zoom 2: Tab highlights a piece the view shows, Enter takes it
#    to the pointer, Enter puts it down there.
xdotool mousemove $((WIN_X + W / 2)) $((WIN_Y + H / 2))
sleep 0.3
e2e_key Tab
e2e_wait_log "^@keyboard-highlight " 30
hk=$(e2e_field keyboard-highlight index)
read -r hx hy < <(e2e_xy keyboard-highlight at)
read -r z ox oy < <(e2e_view)
read -r kx0 ky0 _ < <(piece_at "$hk")
# Where the piece lies from its highlighted middle, in board pixels.
read -r hdx hdy < <(awk -v kx="$kx0" -v ky="$ky0" -v z="$z" -v ox="$ox" -v oy="$oy" -v hx="$hx" -v hy="$hy" \
  'BEGIN { print kx - (hx - ox) / z, ky - (hy - oy) / z }')
echo "Tab highlighted piece $hk at $hx $hy (it lies at $kx0 $ky0 on the board, view $z $ox $oy)"
[ "$hx" -ge 0 ] && [ "$hx" -lt "$W" ] && [ "$hy" -ge 0 ] && [ "$hy" -lt "$H" ] ||
  fail "the highlighted piece is off the window at $hx $hy"
sleep 0.5
e2e_screenshot "$SHOTS/8-highlight.bmp"
# Enter takes the highlighted piece to the pointer and Enter puts it down:
# first where the pointer already is, then after the pointer carried it.
# Either way it lies to the pointer as it lay to the highlight (it is held by
# its highlighted middle).
keys_carry_to() {
  local tx=$1 ty=$2 n i fx fy kx ky kg
  n=$(blocks)
  read -r fx fy < <(xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/')
  e2e_key Return
  sleep 0.5
  for i in 1 2 3 4; do
    xdotool mousemove $((fx + (WIN_X + tx - fx) * i / 4)) $((fy + (WIN_Y + ty - fy) * i / 4))
    sleep 0.15
  done
  sleep 0.5
  e2e_key Return
  e2e_wait_log_count '^@pieces ' $((n + 1)) 30
  read -r z ox oy < <(e2e_view)
  read -r kx ky kg < <(piece_at "$hk")
  echo "put down at $kx $ky (group $kg), pointer at $tx $ty"
  awk -v kx="$kx" -v ky="$ky" -v z="$z" -v ox="$ox" -v oy="$oy" -v tx="$tx" -v ty="$ty" -v g="$kg" \
    -v hdx="$hdx" -v hdy="$hdy" \
    'BEGIN { dx = kx - (tx - ox) / z - hdx; dy = ky - (ty - oy) / z - hdy; tol = g == 0 ? 2 : 12;
             exit !(dx >= -tol && dx <= tol && dy >= -tol && dy <= tol) }' ||
    fail "the piece taken by keys lies at $kx $ky on the board, not under the pointer at $tx $ty (view $z $ox $oy)"
}
keys_carry_to $((W / 2)) $((H / 2))
keys_carry_to $((W / 2 - 150)) $((H / 2 + 120))

e2e_keep_shots "$SHOTS"
echo "PASS: $cut pieces"
