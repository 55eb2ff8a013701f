#!/usr/bin/env bash
# A finished puzzle whose record cannot be written (here: folders standing in
# the way of the temporary files of Progress.xml and set.bin, as a full disk
# or a read-only folder would) is not lost without a word: a notice says so
# over the win dialog, set.bin and Progress.xml stay as they were, and once
# the way is free the record is written when the player leaves the game.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12
export KUSOCHKI_TEST_ASSEMBLE=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
PLAYER="$PROFILE_DIR/Игрок"

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
e2e_wait_log "^@menu-button name=scores " 60
sleep 1
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
pieces=$(e2e_field puzzle-cut pieces)
e2e_wait_log "^@help-shown$" 60
e2e_key Return
e2e_wait_log "^@help-closed$" 60
sleep 0.5
xdotool mousemove 5 5

for i in $(seq 1 $((pieces - 2))); do e2e_f9_join "$i"; done

# The disk fills up before the last join.
cp "$PLAYER/set.bin" "$E2E_TMP/set.bin.before"
# (not empty, so that the cleanup of a failed write cannot take them away)
for blocker in "$PLAYER/Progress.xml.tmp" "$PLAYER/set.bin.tmp"; do
  mkdir "$blocker" && touch "$blocker/in-the-way"
done
e2e_f9_join $((pieces - 1))
e2e_wait_log "^@puzzle-assembled " 30
e2e_wait_log "^@win-dialog " 60
e2e_wait_log "^@completion-not-recorded " 30
e2e_wait_log "^@notice " 30
read -r nx ny < <(e2e_xy notice ok)
xdotool mousemove 5 5
sleep 1.5
e2e_screenshot "$SHOTS/notice.bmp"
cmp -s "$E2E_TMP/set.bin.before" "$PLAYER/set.bin" || fail "set.bin changed although it could not be written"
[ ! -e "$PLAYER/Progress.xml" ] || fail "a Progress.xml appeared although it could not be written"

# Room again; the notice goes with its OK, and the win dialog is still there.
rm -r "$PLAYER/Progress.xml.tmp" "$PLAYER/set.bin.tmp"
e2e_slow_click "$nx" "$ny"
# The release is seen where the pointer is in the next frame: stay a moment.
sleep 0.5
xdotool mousemove 5 5
sleep 1.5
e2e_screenshot "$SHOTS/win.bmp"
# The notice stood in the middle of the screen, over the dialog.
convert "$SHOTS/notice.bmp" -crop "500x260+$((nx - 250))+$((ny - 200))" +repage "$SHOTS/notice-area.bmp"
convert "$SHOTS/win.bmp" -crop "500x260+$((nx - 250))+$((ny - 200))" +repage "$SHOTS/win-area.bmp"
changed=$(e2e_diff_pixels "$SHOTS/notice-area.bmp" "$SHOTS/win-area.bmp")
[ "$changed" -gt 20000 ] || fail "no notice was on screen ($changed pixels changed when it closed)"

e2e_key Return
e2e_wait_log "^@back-to-menu$" 60
sleep 0.5
e2e_key Escape
e2e_wait_log "^@quit-question " 60
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

grep -q "^@completion-recorded-later " "$GAME_LOG" || fail "the waiting record was not written on leaving"
[ "$(grep -c '<element' "$PLAYER/Progress.xml")" = 1 ] || fail "Progress.xml should hold the one completion"
[ "$(od -An -tu4 -j56 -N4 "$PLAYER/set.bin" | tr -d ' ')" = 1 ] || fail "set.bin does not count the finished puzzle"
ls "$PLAYER" | grep -q '\.tmp$' && fail "a temporary file was left behind"
e2e_keep_shots "$SHOTS"
echo "ok"
