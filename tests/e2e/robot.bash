# A player robot: puts a puzzle together with real pointer drags, reading
# where the pieces lie from the game's log (KUSOCHKI_LOG_PLACES). Sourced
# after lib.bash.

ROBOT_PLAN="$(dirname "${BASH_SOURCE[0]}")/tools/robot_plan.py"

# A fresh game folder whose pictures are all the smallest puzzle (12 pieces,
# no turns), places logged, no test aid: the robot's hands only. Sets PLAYER.
robot_setup() {
  e2e_fresh_game_dir
  e2e_set_piece_counts 12 0 false
  export KUSOCHKI_LOG_PLACES=1
  # One scatter every run: a failure can be played again, and a board where a
  # piece happens to lie under a panel does not come and go with the clock.
  export KUSOCHKI_SEED=${KUSOCHKI_SEED:-20261214}
  unset KUSOCHKI_TEST_ASSEMBLE
  PLAYER="$PROFILE_DIR/Игрок"
}

# The book's first picture (the smallest puzzle) selected with a click and
# started with Enter.
robot_start_first_picture() {
  local fx fy
  read -r fx fy < <(e2e_xy "book-frame index=1" at)
  e2e_slow_click "$fx" "$fy"
  sleep 0.5
  e2e_key Return
  e2e_wait_log "^@puzzle-cut " 60
}

# Number of "@pieces" blocks in the log so far.
robot_blocks() {
  grep -c "^@pieces " "$GAME_LOG" 2>/dev/null || true
}

# Drags until the puzzle is one group or `limit` joins more have been made
# (0: no limit). Every drag waits for the game to print where everything
# lies again, and for the dropped pieces to settle.
robot_play() {
  local limit=${1:-0} moves=0 joins0 plan blocks
  joins0=$(grep -c "^@score " "$GAME_LOG" || true)
  while :; do
    plan=$(python3 "$ROBOT_PLAN" "$GAME_LOG" 1920 1080) || fail "the robot found no move: $plan"
    [ "$plan" = done ] && return 0
    moves=$((moves + 1))
    [ "$moves" -le 40 ] || fail "the robot made 40 drags without finishing (the last: $plan)"
    read -r x0 y0 x1 y1 <<<"$plan"
    blocks=$(robot_blocks)
    e2e_drag "$x0" "$y0" "$x1" "$y1"
    xdotool mousemove 3 3
    e2e_wait_log_count "^@pieces " $((blocks + 1)) 30
    # The join's settling (and the border's move to the middle) prints again.
    sleep 1.2
    if [ "$limit" -gt 0 ] && [ $(($(grep -c "^@score " "$GAME_LOG" || true) - joins0)) -ge "$limit" ]; then
      return 0
    fi
    # The last join ends the puzzle: no more places follow.
    grep -q "^@puzzle-assembled " "$GAME_LOG" && return 0
  done
}

# The first help closed; then the first piece taken (where it lies) and let
# go, and the pocket's help that follows closed, as a new player meets them.
robot_first_moves() {
  e2e_wait_log "^@help-shown$" 60
  e2e_key Return
  e2e_wait_log "^@help-closed$" 60
  sleep 1.5 # the pieces fly in
  local plan x0 y0
  plan=$(python3 "$ROBOT_PLAN" "$GAME_LOG" 1920 1080) || fail "the robot found no move: $plan"
  read -r x0 y0 _ _ <<<"$plan"
  local blocks
  blocks=$(robot_blocks)
  e2e_slow_click "$x0" "$y0"
  e2e_wait_log_count "^@pieces " $((blocks + 1)) 30
  e2e_wait_log "^@help kind=2" 60
  sleep 0.3
  e2e_key Return
  e2e_wait_log_count "^@help-closed$" 2 60
  sleep 0.5
}

# A record board opened from its menu button and closed with Enter, after
# its line in the log.
robot_open_board() {
  local button=$1 pattern=$2 bx by n
  read -r bx by < <(e2e_xy "menu-button name=$button" at)
  n=$(grep -c -- "$pattern" "$GAME_LOG" || true)
  e2e_slow_click "$bx" "$by"
  e2e_wait_log_count "$pattern" $((n + 1)) 60
  sleep 0.5
  e2e_key Return
  sleep 0.5
}

# The win dialog closed with Enter once the completion is recorded; prints the score.
robot_win() {
  e2e_wait_log "^@puzzle-assembled " 60
  e2e_wait_log "^@win-dialog " 60
  e2e_wait_log "^@completion-recorded " 30
  sleep 1
  e2e_key Return
  e2e_wait_log "^@back-to-menu$" 60
  sleep 0.5
  e2e_field puzzle-assembled score
}
