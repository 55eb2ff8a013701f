#!/usr/bin/env bash
# Saving and resuming as a player does it: two pieces joined by dragging, the
# puzzle left with "save", the game restarted, the saves page opened and the
# save resumed exactly as it was left (the board region compared); Ctrl+Q
# during play saves over the same file and ends the game; after another
# restart the save is resumed again and then deleted with the trash button.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# The first picture: a 12-piece puzzle without turns.
e2e_set_piece_counts 12 1 false
export KUSOCHKI_LOG_PLACES=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
PLAYER="$PROFILE_DIR/Игрок"
W=1920 H=1080

# 1. A puzzle with two joins, left with "save".
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
saves_start_first_picture
cols=$(e2e_field pieces cols)
saves_close_second_help
saves_join 1 0 1 0
saves_join "$cols" 0 0 1
xdotool mousemove 3 3
sleep 4 # the "+N" and the score count-up end
e2e_screenshot "$SHOTS/1-before-quit.png"
e2e_key Escape
e2e_wait_log "^@quit-question " 30
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@save-question " 30
sleep 0.3
e2e_screenshot "$SHOTS/2-save-question.png"
read -r ox oy < <(e2e_xy save-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@puzzle-saved " 30
e2e_wait_log "^@back-to-menu$" 30
[ -f "$PLAYER/1.pzl" ] || fail "no save in the player's folder"
grep -q 'regCg="2"' "$PLAYER/1.pzl" || fail "the save does not hold the two joins: $(head -c 400 "$PLAYER/1.pzl")"
ls "$PLAYER" | grep -q '\.tmp$' && fail "a temporary file was left behind"
cp "$PLAYER/1.pzl" "$E2E_TMP/first.pzl"

# The menu shows the saves page; then the game ends.
sleep 0.5
saves_open_page
e2e_wait_log "^@saves-page-save index=0 " 30
xdotool mousemove 960 300
sleep 0.5
e2e_screenshot "$SHOTS/3-saves-page.png"
e2e_key Escape
e2e_wait_log_count "^@quit-question " 2 30
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# 2. Restart, resume: the board looks as it was left.
: >"$GAME_LOG"
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
sleep 1
saves_resume 0
grep -q "^@save-refused " "$GAME_LOG" && fail "the save was refused"
xdotool mousemove 3 3
sleep 1.5
e2e_screenshot "$SHOTS/4-resumed.png"
saves_board_region "$SHOTS/1-before-quit.png" "$E2E_TMP/before.png" $W $H
saves_board_region "$SHOTS/4-resumed.png" "$E2E_TMP/after.png" $W $H
total=$(( (W - 100) * (H - 330) ))
diff=$({ compare -metric AE -fuzz 8% "$E2E_TMP/before.png" "$E2E_TMP/after.png" null: 2>&1 || true; } | awk '{printf "%d\n", $1}')
echo "board region: $diff of $total pixels differ"
[ "$diff" -lt $((total / 100)) ] || fail "the resumed board differs from the one left ($diff pixels)"

# 3. Ctrl+Q during play saves over the same file and ends the game.
xdotool keydown ctrl keydown q
sleep 0.3
xdotool keyup q keyup ctrl
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after Ctrl+Q"
grep -q "^@puzzle-saved file=.*1.pzl" "$GAME_LOG" || fail "Ctrl+Q did not save the puzzle"
[ -e "$PLAYER/2.pzl" ] && fail "Ctrl+Q wrote a second save instead of its own"
grep -q 'regCg="2"' "$PLAYER/1.pzl" || fail "the Ctrl+Q save lost the joins"

# 4. Restart, resume once more, leave without saving, delete with the trash button.
: >"$GAME_LOG"
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
sleep 1
saves_resume 0
e2e_key Escape
e2e_wait_log "^@quit-question " 30
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@save-question " 30
sleep 0.3
e2e_key Escape
e2e_wait_log "^@back-to-menu$" 30
[ -f "$PLAYER/1.pzl" ] || fail "leaving without saving removed the save"
sleep 0.5
saves_open_page
sleep 0.5
read -r tx ty < <(e2e_xy saves-page-trash at)
e2e_slow_click "$tx" "$ty"
e2e_wait_log "^@saves-delete-question " 30
sleep 0.3
e2e_screenshot "$SHOTS/5-delete-question.png"
read -r ox oy < <(e2e_xy saves-delete-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@save-deleted " 30
[ -e "$PLAYER/1.pzl" ] && fail "the trash button did not delete the save"
sleep 0.5
xdotool mousemove 960 300
sleep 0.3
e2e_screenshot "$SHOTS/6-after-delete.png"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
if [ -n "${E2E_KEEP:-}" ]; then echo "screenshots in $SHOTS"; fi
echo "ok"
