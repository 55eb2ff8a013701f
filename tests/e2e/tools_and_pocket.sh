#!/usr/bin/env bash
# The play tools as a player uses them on a small puzzle: a piece parked in
# the pocket and taken out again, then the hint, sort, magnifier, picture
# frame, border-only view and fly frame from the play panel. Then the image
# options from the menu: the piece-count slider redraws the grid and OK cuts
# the puzzle with that count.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
PIECES=${KUSO_E2E_PIECES:-12}
e2e_set_piece_counts "$PIECES"
# Where each piece comes to rest after the cut.
export KUSOCHKI_LOG_PLACES=1
# Every frame that would take the resting board from the last one draws it
# and compares instead: a board shown stale would be reported in the log.
export KUSOCHKI_CHECK_LAYER=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

# A click on a button: the pointer rests on it before the press and after
# the release, so slow frames see both over the button.
press() {
  xdotool mousemove "$1" "$2"
  sleep 0.6
  xdotool mousedown 1
  sleep 0.8
  xdotool mouseup 1
  sleep 0.6
}

# Clicks a play panel tool and waits for its log line.
tool() {
  local name=$1 pattern=$2 n x y
  n=$(($(grep -c -- "$pattern" "$GAME_LOG" || true) + 1))
  read -r x y < <(e2e_xy "play-panel-button name=$name" at)
  press "$x" "$y"
  e2e_wait_log_count "$pattern" "$n" 60
  xdotool mousemove "$REST_X" "$REST_Y"
}

# Pixels that differ between two screenshots inside a rectangle w h x y.
region_diff() {
  convert "$1" -crop "$3x$4+$5+$6" +repage "$E2E_TMP/a.png"
  convert "$2" -crop "$3x$4+$5+$6" +repage "$E2E_TMP/b.png"
  e2e_diff_pixels "$E2E_TMP/a.png" "$E2E_TMP/b.png"
}

not_white() {
  local w
  w=$(e2e_white_percent "$1")
  [ "$w" -lt 10 ] || fail "$(basename "$1") is ${w}% white"
}

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
e2e_wait_log "^@menu-button name=change " 60
# Places follow the window's size (the desktop's, full screen).
e2e_window_geometry "$wid"
echo "window ${WIN_W}x$WIN_H at $WIN_X,$WIN_Y"
W=$WIN_W H=$WIN_H
REST_X=$((WIN_X + 8)) REST_Y=$((WIN_Y + H / 2)) # the board's wooden edge: no piece, no button
sleep 1
# Keys go to the window under the pointer.
xdotool mousemove "$REST_X" "$REST_Y"
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
pieces=$(e2e_field puzzle-cut pieces)
e2e_wait_log "^@help-shown$" 60
e2e_key Return
e2e_wait_log "^@help-closed$" 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 1
e2e_screenshot "$SHOTS/1-board.bmp"
not_white "$SHOTS/1-board.bmp"

# ---- the pocket
read -r pbx pby pw ph < <(echo "$(e2e_xy pocket-button at) $(e2e_xy pocket-button open_size)")
# A piece resting clear of the open pocket and of the play panel.
read -r px py < <(e2e_pieces |
  awk -v pw="$pw" -v ph="$ph" -v w="$W" -v h="$H" \
    '($2 > pw + 100 || $3 > ph + 100) && $3 < h - 180 && $2 > 120 && $2 < w - 120 { print $2, $3; exit }')
[ -n "$px" ] || fail "no piece rests outside the pocket"
e2e_take_first_piece "$px" "$py"
xdotool mousemove "$REST_X" "$REST_Y"

press "$pbx" "$pby"
e2e_wait_log_count "^@pocket state=open" 1 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 0.5
e2e_screenshot "$SHOTS/2-pocket-open-empty.bmp"
changed=$(region_diff "$SHOTS/1-board.bmp" "$SHOTS/2-pocket-open-empty.bmp" $((pw / 2)) $((ph / 2)) $((pw / 4)) $((ph / 4)))
[ "$changed" -gt $((pw * ph / 16)) ] || fail "the pocket did not open ($changed pixels changed)"
# In: a piece from the board dropped inside the open pocket.
inx=$((pw / 2)) iny=$((ph / 2))
e2e_drag "$px" "$py" "$inx" "$iny"
e2e_wait_log "^@piece-to-pocket " 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 1
e2e_screenshot "$SHOTS/3-pocket-with-piece.bmp"
changed=$(region_diff "$SHOTS/2-pocket-open-empty.bmp" "$SHOTS/3-pocket-with-piece.bmp" 160 160 $((inx - 80)) $((iny - 80)))
[ "$changed" -gt 5000 ] || fail "the piece is not shown in the pocket ($changed pixels changed)"
changed=$(region_diff "$SHOTS/2-pocket-open-empty.bmp" "$SHOTS/3-pocket-with-piece.bmp" 120 120 $((px - 60)) $((py - 60)))
[ "$changed" -gt 3000 ] || fail "the piece is still on the board ($changed pixels changed)"
# Closed, the pocket hides it; open again, it is where it was let go.
press "$pbx" "$pby"
e2e_wait_log_count "^@pocket state=closed" 1 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 0.5
e2e_screenshot "$SHOTS/4-pocket-closed.bmp"
changed=$(region_diff "$SHOTS/1-board.bmp" "$SHOTS/4-pocket-closed.bmp" 160 160 $((inx - 80)) $((iny - 80)))
[ "$changed" -lt 3000 ] || fail "the closed pocket shows something at the parked piece's place ($changed pixels)"
press "$pbx" "$pby"
e2e_wait_log_count "^@pocket state=open" 2 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 0.5
e2e_screenshot "$SHOTS/5-pocket-again.bmp"
changed=$(region_diff "$SHOTS/3-pocket-with-piece.bmp" "$SHOTS/5-pocket-again.bmp" 160 160 $((inx - 80)) $((iny - 80)))
[ "$changed" -lt 3000 ] || fail "the parked piece moved while the pocket was closed ($changed pixels changed)"
# Out: carried from the pocket back onto the board.
outx=$((W * 3 / 4)) outy=$((ph + (H - ph) / 3))
e2e_drag "$inx" "$iny" "$outx" "$outy"
e2e_wait_log "^@piece-from-pocket " 60
press "$pbx" "$pby"
e2e_wait_log_count "^@pocket state=closed" 2 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 0.5
e2e_screenshot "$SHOTS/6-piece-back.bmp"
changed=$(region_diff "$SHOTS/1-board.bmp" "$SHOTS/6-piece-back.bmp" 120 120 $((outx - 60)) $((outy - 60)))
[ "$changed" -gt 3000 ] || fail "the piece taken out of the pocket is not on the board ($changed pixels changed)"

# ---- the tools
# Hint: two fitting pieces pulse.
e2e_screenshot "$SHOTS/7-before-hint.bmp"
tool hint "^@tool name=hint state=on"
sleep 0.4
e2e_screenshot "$SHOTS/8-hint-a.bmp"
sleep 0.35
e2e_screenshot "$SHOTS/8-hint-b.bmp"
pulse=$(e2e_diff_pixels "$SHOTS/8-hint-a.bmp" "$SHOTS/8-hint-b.bmp")
[ "$pulse" -gt 2000 ] || fail "the hinted pieces do not pulse ($pulse pixels changed)"

# Magnifier: a glass at the cursor; a click closes it.
tool magnifier "^@tool name=magnifier state=on"
mx=$outx my=$outy # over the piece back from the pocket
xdotool mousemove "$mx" "$my"
sleep 0.3
xdotool mousemove $((mx + 5)) $((my + 5))
sleep 1
e2e_screenshot "$SHOTS/10-magnifier.bmp"
not_white "$SHOTS/10-magnifier.bmp"
e2e_slow_click $((mx + 5)) $((my + 5))
e2e_wait_log_count "^@tool name=magnifier state=off" 1 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 1
e2e_screenshot "$SHOTS/11-magnifier-off.bmp"
changed=$(region_diff "$SHOTS/10-magnifier.bmp" "$SHOTS/11-magnifier-off.bmp" 300 300 $((mx - 150)) $((my - 150)))
[ "$changed" -gt 10000 ] || fail "the magnifier showed nothing or did not close ($changed pixels changed)"

# Sort: the loose pieces move.
tool sort "^@pieces-sorted$"
sleep 2
e2e_screenshot "$SHOTS/9-sorted.bmp"
changed=$(e2e_diff_pixels "$SHOTS/7-before-hint.bmp" "$SHOTS/9-sorted.bmp")
[ "$changed" -gt 50000 ] || fail "sort moved nothing ($changed pixels changed)"

# The hint again after sort ended the last one.
tool hint "^@tool name=hint state=on"

# Picture frame: the picture faint under the pieces.
tool frame "^@tool name=frame state=on"
sleep 1
e2e_screenshot "$SHOTS/12-frame.bmp"
changed=$(e2e_diff_pixels "$SHOTS/9-sorted.bmp" "$SHOTS/12-frame.bmp")
[ "$changed" -gt 50000 ] || fail "the picture frame shows nothing ($changed pixels changed)"
tool frame "^@tool name=frame state=off"

# Border-only view: inner pieces fade out.
tool border "^@tool name=border state=on"
sleep 1
e2e_screenshot "$SHOTS/14-border-only.bmp"
changed=$(e2e_diff_pixels "$SHOTS/9-sorted.bmp" "$SHOTS/14-border-only.bmp")
[ "$changed" -gt 5000 ] || fail "the border-only view changed nothing ($changed pixels changed)"
tool border "^@tool name=border state=off"

# Fly frame: a small window with the picture; its close button closes it.
tool preview "^@tool name=preview state=on"
sleep 1
e2e_screenshot "$SHOTS/16-fly-frame.bmp"
read -r cx cy < <(e2e_xy "tool name=preview state=on" close)
changed=$(region_diff "$SHOTS/9-sorted.bmp" "$SHOTS/16-fly-frame.bmp" 200 150 $((cx - 200)) "$cy")
[ "$changed" -gt 10000 ] || fail "the fly frame is not shown ($changed pixels changed)"
press "$cx" "$cy"
e2e_wait_log "^@tool name=preview state=off" 60
xdotool mousemove "$REST_X" "$REST_Y"
sleep 1
e2e_screenshot "$SHOTS/17-fly-closed.bmp"
changed=$(region_diff "$SHOTS/9-sorted.bmp" "$SHOTS/17-fly-closed.bmp" 200 150 $((cx - 200)) "$cy")
[ "$changed" -lt 5000 ] || fail "the fly frame did not close ($changed pixels still changed)"

# Back to the menu through the play panel's exit.
read -r ex ey < <(e2e_xy "play-panel-button name=exit" at)
press "$ex" "$ey"
e2e_wait_log "^@quit-question " 60
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@back-to-menu$" 60
sleep 1

# ---- image options from the menu
read -r chx chy < <(e2e_xy "menu-button name=change" at)
press "$chx" "$chy"
e2e_wait_log "^@image-options " 60
read -r plx ply okx oky < <(echo "$(e2e_xy image-options plus) $(e2e_xy image-options ok)")
xdotool mousemove "$REST_X" 5
sleep 1
e2e_screenshot "$SHOTS/18-image-options.bmp"
not_white "$SHOTS/18-image-options.bmp"
press "$plx" "$ply"
e2e_wait_log_count "^@image-options-count " 1 60
press "$plx" "$ply"
e2e_wait_log_count "^@image-options-count " 2 60
xdotool mousemove "$REST_X" 5
sleep 1
e2e_screenshot "$SHOTS/19-image-options-more.bmp"
changed=$(e2e_diff_pixels "$SHOTS/18-image-options.bmp" "$SHOTS/19-image-options-more.bmp")
[ "$changed" -gt 2000 ] || fail "the grid did not change with the count ($changed pixels changed)"
read -r count cols rows < <(echo "$(e2e_field image-options-count count) $(e2e_field image-options-count cols)" \
  "$(e2e_field image-options-count rows)")
[ "$count" = 5 ] || fail "two steps from the least count gave $count"
press "$okx" "$oky"
# The play panel comes up under the pointer; the board waits while a panel
# button is hovered.
xdotool mousemove "$REST_X" "$REST_Y"
e2e_wait_log_count "^@puzzle-cut " 2 60
cut=$(e2e_field puzzle-cut pieces)
echo "image options: count $count, grid $cols x $rows, cut $cut pieces"
[ "$cut" = $((cols * rows)) ] || fail "the puzzle was cut in $cut pieces, the options showed $cols x $rows"
sleep 1
e2e_screenshot "$SHOTS/20-cut-from-options.bmp"
not_white "$SHOTS/20-cut-from-options.bmp"

# Escape, yes: the menu (nothing joined, nothing to save); Escape, OK: the end.
xdotool mousemove "$REST_X" "$REST_Y"
e2e_key Escape
e2e_wait_log_count "^@quit-question " 2 60
e2e_key Return
e2e_wait_log_count "^@back-to-menu$" 2 60
sleep 0.5
e2e_key Escape
e2e_wait_log_count "^@quit-question " 3 60
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
e2e_keep_shots "$SHOTS"
! grep -q "Layer asked to repeat differs" "$GAME_LOG" || fail "the board was repeated although it changed: $(grep -m1 'Layer asked' "$GAME_LOG")"
echo "ok"
