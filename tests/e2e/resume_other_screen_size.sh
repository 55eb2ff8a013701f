#!/usr/bin/env bash
# A save made at another screen size asks before it goes on: a puzzle is
# saved, the screen size in its file changed as if it came from another
# screen, and the save resumed twice: Cancel goes back to the book; OK plays
# on, and a piece dragged below its neighbour joins.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12 1 false
export KUSOCHKI_LOG_PLACES=1
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
PLAYER="$PROFILE_DIR/Игрок"

quit_game() {
  e2e_key Escape
  e2e_wait_log_count "^@quit-question " "$1" 30
  read -r ox oy < <(e2e_xy quit-question ok)
  e2e_slow_click "$ox" "$oy"
}

# 1. A puzzle started, one join made, and left with "save".
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
saves_start_first_picture
cols=$(e2e_field pieces cols)
saves_close_second_help
saves_join 1 0 1 0
xdotool mousemove 3 3
sleep 3 # the score counts up
quit_game 1
e2e_wait_log "^@save-question " 30
read -r ox oy < <(e2e_xy save-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@puzzle-saved " 30
e2e_wait_log "^@back-to-menu$" 30
sleep 0.5
quit_game 2
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# 2. The save now says it was made on another screen.
[ -f "$PLAYER/1.pzl" ] || fail "no save in the player's folder"
res=$(sed -n 's/.*regRes="\([0-9-]*\)".*/\1/p' "$PLAYER/1.pzl" | head -n 1)
[ -n "$res" ] || fail "the save names no screen size"
other=$((res == 1 ? 2 : 1))
sed -i "s/regRes=\"$res\"/regRes=\"$other\"/" "$PLAYER/1.pzl"

# 3. Resumed: the question comes; Cancel leads back to the book.
: >"$GAME_LOG"
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
sleep 1
saves_resume 0
e2e_wait_log "^@screen-size-question " 30
sleep 0.5
e2e_screenshot "$SHOTS/1-question.png"
read -r cx cy < <(e2e_xy screen-size-question cancel)
e2e_slow_click "$cx" "$cy"
e2e_wait_log "^@back-to-menu$" 30
sleep 1

# 4. Resumed again: OK, and the board plays on.
saves_resume 0
e2e_wait_log_count "^@screen-size-question " 2 30
sleep 0.5
left=$(grep -c "^@back-to-menu$" "$GAME_LOG" || true)
read -r okx oky < <(e2e_xy screen-size-question ok)
e2e_slow_click "$okx" "$oky"
sleep 1
[ "$(grep -c "^@back-to-menu$" "$GAME_LOG" || true)" = "$left" ] || fail "OK left the board"
# The pocket's help may come with the first piece taken: closed if it does.
helps=$(grep -c "^@help kind=2" "$GAME_LOG" || true)
read -r px py _ _ < <(saves_piece "$cols")
e2e_slow_click "$px" "$py"
sleep 1
if [ "$(grep -c "^@help kind=2" "$GAME_LOG" || true)" != "$helps" ]; then
  e2e_key Return
  sleep 0.5
fi
saves_join "$cols" 0 0 1
e2e_wait_log "^@score points=[0-9]* joins=2$" 30
e2e_screenshot "$SHOTS/2-played-on.png"
sleep 3 # the score counts up
e2e_leave_and_save
e2e_wait_log_count "^@back-to-menu$" 2 30
sleep 0.5
quit_game 2
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
grep -q 'regCg="2"' "$PLAYER/1.pzl" || fail "the save played on does not hold both joins"
echo "ok"
