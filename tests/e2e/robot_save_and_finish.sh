#!/usr/bin/env bash
# The smallest puzzle put together with pointer drags only, with a break in
# the middle: a few joins, the puzzle left with "save", the game restarted,
# the save resumed and the puzzle finished. The win dialog, the record in
# Progress.xml and the leaderboard follow; the finished save is gone and the
# menu's "Изменить" works again.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
source "$(dirname "${BASH_SOURCE[0]}")/robot.bash"
e2e_need_display "$@"
e2e_setup
robot_setup

# 1. Three joins, then leave with "save".
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
robot_start_first_picture
robot_first_moves
robot_play 3
joins=$(e2e_field score joins)
[ "$joins" -ge 3 ] || fail "expected three joins, got $joins"
e2e_leave_and_save
e2e_wait_log "^@back-to-menu$" 30
[ -f "$PLAYER/1.pzl" ] || fail "no save in the player's folder"
grep -q "regCg=\"$joins\"" "$PLAYER/1.pzl" || fail "the save does not hold the $joins joins"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# 2. Restart, resume, finish.
mv "$GAME_LOG" "$E2E_TMP/first-run.log"
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=change " 60
sleep 1
saves_resume 0
grep -q "^@save-refused " "$GAME_LOG" && fail "the save was refused"
sleep 1
robot_play
score=$(robot_win)
echo "finished after the break, score $score"
[ -f "$PLAYER/Progress.xml" ] || fail "no Progress.xml after the win"
[ "$(grep -c '<element' "$PLAYER/Progress.xml")" = 1 ] || fail "Progress.xml should hold one completion"
grep '<element' "$PLAYER/Progress.xml" | grep -q "score=\"$score\"" || fail "the completion's score is not $score"
grep '<element' "$PLAYER/Progress.xml" | grep -q 'count="12"' || fail "the completion's count is not 12"
[ -e "$PLAYER/1.pzl" ] && fail "the finished puzzle's save is still there"
robot_open_board top "^@leaderboard-row name=Игрок score=$score$"

# The book is back on the pictures: "Изменить" opens the image options.
n=$(grep -c "^@picture-started " "$GAME_LOG" || true)
read -r cx cy < <(e2e_xy "menu-button name=change" at)
e2e_slow_click "$cx" "$cy"
e2e_wait_log_count "^@picture-started " $((n + 1)) 30
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
echo "ok"
