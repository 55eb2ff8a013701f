#!/usr/bin/env bash
# Closing the window never loses a puzzle: the first close request during a
# puzzle with joins asks the quit question, as Escape does; a second one
# saves the puzzle and ends the game, and the save resumes. SIGTERM (a
# logout) during a puzzle saves it too. In the menu a close ends the game.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
source "$(dirname "${BASH_SOURCE[0]}")/robot.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12 0 false
export KUSOCHKI_LOG_PLACES=1
PLAYER="$PROFILE_DIR/Игрок"

start_puzzle_with_joins() {
  e2e_start_game
  wid=$(e2e_wait_window 30)
  e2e_wait_log "^@init-complete$" 90
  e2e_wait_log "^@settings-saved " 60
  sleep 1
  saves_start_first_picture
  # A new player's first piece brings the pocket's help: closed.
  if [ ! -f "$PLAYER/1.pzl" ]; then
    local plan x0 y0 blocks
    plan=$(python3 "$ROBOT_PLAN" "$GAME_LOG" 1920 1080)
    read -r x0 y0 _ _ <<<"$plan"
    blocks=$(robot_blocks)
    e2e_slow_click "$x0" "$y0"
    e2e_wait_log "^@help kind=2" 60
    sleep 0.3
    e2e_key Return
    e2e_wait_log_count "^@help-closed$" 2 60
    sleep 0.5
  fi
  robot_play 2
}

# 1. Close once: the quit question, the game goes on.
start_puzzle_with_joins
joins=$(e2e_field score joins)
e2e_close_window "$wid"
e2e_wait_log "^@close-request action=ask" 30
e2e_wait_log "^@quit-question " 30
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at the first close request"
[ -e "$PLAYER/1.pzl" ] && fail "a save was written before the second close request"

# 2. Close again: saved, and the game ends.
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
grep -q "^@close-request action=save" "$GAME_LOG" || fail "the second close request did not save"
[ -f "$PLAYER/1.pzl" ] || fail "no save after the second close request"
grep -q "regCg=\"$joins\"" "$PLAYER/1.pzl" || fail "the save does not hold the $joins joins"
ls "$PLAYER" | grep -q '\.tmp$' && fail "a temporary file was left behind"

# 3. The save resumes; a close while the save question is up saves it again.
mv "$GAME_LOG" "$E2E_TMP/run1.log"
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
sleep 1
saves_resume 0
grep -q "^@save-refused " "$GAME_LOG" && fail "the save was refused"
grep -q " group=[1-9]" <(grep "^@piece " "$GAME_LOG") || fail "the resumed puzzle has no groups"
robot_play 1
joins=$(e2e_field score joins)
e2e_key Escape
e2e_wait_log "^@quit-question " 30
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@save-question " 30
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
grep -q "regCg=\"$joins\"" "$PLAYER/1.pzl" || fail "the close during the save question did not save the $joins joins"
[ -e "$PLAYER/2.pzl" ] && fail "the resumed puzzle was saved into a second file"

# 4. SIGTERM during a resumed puzzle with a new join: saved, status 0.
mv "$GAME_LOG" "$E2E_TMP/run2.log"
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
sleep 1
saves_resume 0
robot_play 1
joins=$(e2e_field score joins)
kill -TERM "$GAME_PID"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after SIGTERM"
grep -q "regCg=\"$joins\"" "$PLAYER/1.pzl" || fail "SIGTERM did not save the $joins joins"
[ -e "$PLAYER/autosave.pzl" ] && fail "the autosave stayed after SIGTERM saved the puzzle"

# 5. In the menu a close ends the game at once.
mv "$GAME_LOG" "$E2E_TMP/run3.log"
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
sleep 1
e2e_close_window "$wid"
e2e_wait_exit 30
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
echo "ok"
