#!/usr/bin/env bash
# The smallest puzzle (12 pieces, no turns) put together as a player does it:
# every piece dragged with the pointer from where it lies to its neighbour,
# nothing else. The win dialog follows, the completion lands in Progress.xml
# and the leaderboard shows the score.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
source "$(dirname "${BASH_SOURCE[0]}")/robot.bash"
e2e_need_display "$@"
e2e_setup
robot_setup
# Every frame that would take the resting board from the last one draws it
# and compares instead: a board shown stale would be reported in the log.
export KUSOCHKI_CHECK_LAYER=1

e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
e2e_wait_log "^@menu-button name=top " 60
sleep 1
robot_start_first_picture
read -r cols rows < <(echo "$(e2e_field pieces cols) $(e2e_field pieces rows)")
[ "$((cols * rows))" = 12 ] || fail "expected 12 pieces, got $cols x $rows"
robot_first_moves
t0=$SECONDS
robot_play
score=$(robot_win)
echo "put together in $((SECONDS - t0)) s with $(grep -c '^@score ' "$GAME_LOG") joins scored, score $score"

[ -f "$PLAYER/Progress.xml" ] || fail "no Progress.xml after the win"
[ "$(grep -c '<element' "$PLAYER/Progress.xml")" = 1 ] || fail "Progress.xml should hold one completion"
grep '<element' "$PLAYER/Progress.xml" | grep -q "score=\"$score\"" || fail "the completion's score is not $score"
grep '<element' "$PLAYER/Progress.xml" | grep -q 'count="12"' || fail "the completion's count is not 12"
robot_open_board top "^@leaderboard-row name=Игрок score=$score$"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
! grep -q "Layer asked to repeat differs" "$GAME_LOG" || fail "the board was repeated although it changed: $(grep -m1 'Layer asked' "$GAME_LOG")"
echo "ok"
