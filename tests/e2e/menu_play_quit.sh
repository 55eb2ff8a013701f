#!/usr/bin/env bash
# The way through a puzzle as a first-time player takes it: the menu with the
# greeting and the book, a picture started with Enter, the help screens, a
# piece dragged, the play panel's exit and the quit question back to the
# menu, a picture started with a double click on its frame, Escape and the
# quit question again, and the game left from the menu with the quit
# question. The player's files are there and sound afterwards.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# Small puzzles on the first pictures, so that frames stay quick under the
# sanitizers on a busy machine (KUSO_E2E_PIECES=360 times a big one).
PIECES=${KUSO_E2E_PIECES:-12}
e2e_set_piece_counts "$PIECES" 2
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
PLAYER="$PROFILE_DIR/Игрок"

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
xdotool mousemove 960 400
sleep 0.3
e2e_screenshot "$SHOTS/1-menu.png"
[ "$(cat "$PROFILE_DIR/LC.pzl")" = "Игрок" ] || fail "LC.pzl does not name the default player"
[ "$(stat -c %s "$PLAYER/set.bin")" = 76 ] || fail "set.bin is not a 76-byte record"
[ "$(e2e_colours "$SHOTS/1-menu.png")" -gt 200 ] || fail "the menu has hardly any colours"
w=$(e2e_white_percent "$SHOTS/1-menu.png")
[ "$w" -lt 10 ] || fail "the menu is ${w}% white: missing pictures"

# Enter starts the selected picture: cut, the pieces fly in.
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
read -r ms pieces tx ty < <(echo "$(e2e_field puzzle-cut ms) $(e2e_field puzzle-cut pieces) $(e2e_xy puzzle-cut top)")
echo "start to first flying piece: $ms ms for $pieces pieces"
[ "$pieces" -ge "$PIECES" ] || fail "expected $PIECES pieces, got $pieces"
e2e_wait_log "^@help " 60
# The first help appears three seconds after the start; Enter closes it.
e2e_wait_log "^@help-shown$" 60
sleep 0.5
e2e_screenshot "$SHOTS/3-help.png"
e2e_key Return
e2e_wait_log "^@help-closed$" 60
sleep 0.5

# Taking the first piece after the first help brings the pocket's help at once.
e2e_slow_click "$tx" "$ty"
e2e_wait_log "^@help kind=2" 60
sleep 0.3
e2e_screenshot "$SHOTS/4-pocket-help.png"
e2e_key Return
e2e_wait_log_count "^@help-closed$" 2 60
sleep 0.5

# Drag the top piece away from where it lies, towards the middle of the screen.
e2e_screenshot "$SHOTS/5-before-drag.png"
if [ "$tx" -lt 960 ]; then mx=200; else mx=-200; fi
if [ "$ty" -lt 540 ]; then my=150; else my=-150; fi
e2e_drag "$tx" "$ty" $((tx + mx)) $((ty + my))
sleep 1
e2e_screenshot "$SHOTS/6-after-drag.png"
changed=$(e2e_diff_pixels "$SHOTS/5-before-drag.png" "$SHOTS/6-after-drag.png")
[ "$changed" -gt 5000 ] || fail "the dragged piece did not move ($changed pixels changed)"

# The play panel's exit asks the quit question; yes with no score: the menu.
read -r px py < <(e2e_xy "play-panel-button name=exit" at)
xdotool mousemove "$px" $((py - 200))
sleep 0.2
e2e_slow_click "$px" "$py"
e2e_wait_log "^@quit-question " 60
sleep 0.3
e2e_screenshot "$SHOTS/7-quit-question.png"
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@back-to-menu$" 60
sleep 0.5
e2e_screenshot "$SHOTS/8-menu-again.png"

# A double click on a frame of the book starts its picture.
read -r fx fy < <(e2e_xy "book-frame index=1" at)
e2e_double_click "$fx" "$fy"
e2e_wait_log_count "^@puzzle-cut " 2 60
sleep 1
e2e_screenshot "$SHOTS/9-second-board.png"
grep -q "^@help " <(sed -n '/^@back-to-menu/,$p' "$GAME_LOG") && fail "the help came again after its one puzzle"
# Escape asks the quit question during play too.
xdotool mousemove 960 300
e2e_key Escape
e2e_wait_log_count "^@quit-question " 2 60
e2e_key Return
e2e_wait_log_count "^@back-to-menu$" 2 60
sleep 0.3

# Escape in the menu asks before the game ends; yes ends it.
e2e_key Escape
e2e_wait_log_count "^@quit-question " 3 60
sleep 0.3
e2e_screenshot "$SHOTS/10-quit-game.png"
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

[ "$(cat "$PROFILE_DIR/LC.pzl")" = "Игрок" ] || fail "LC.pzl changed"
[ "$(stat -c %s "$PLAYER/set.bin")" = 76 ] || fail "set.bin is not a 76-byte record at the end"
# Byte 49 is the show-help flag: the help sequence is over for this player.
[ "$(od -An -tu1 -j49 -N1 "$PLAYER/set.bin" | tr -d ' ')" = 0 ] || fail "the show-help flag was not cleared"
[ "$(od -An -tu1 -j48 -N1 "$PLAYER/set.bin" | tr -d ' ')" = 1 ] || fail "the own-cursor flag was lost"
ls "$PLAYER" | grep -q '\.tmp$' && fail "a temporary file was left behind"
if [ -n "${E2E_KEEP:-}" ]; then echo "screenshots in $SHOTS"; fi
echo "ok"
