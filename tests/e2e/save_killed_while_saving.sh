#!/usr/bin/env bash
# A save survives the game being killed while it writes: a puzzle with a join
# is saved, then resumed and saved with Ctrl+Q again and again while the game
# is killed with SIGKILL at varying moments around the write. Every .pzl in
# the player's folder still lists as sound and the save still resumes.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# The first picture: a 12-piece puzzle without turns.
e2e_set_piece_counts 12 1 false
export KUSOCHKI_LOG_PLACES=1
PLAYER="$PROFILE_DIR/Игрок"

# A save to start from.
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
saves_start_first_picture
saves_close_second_help
saves_join 1 0 1 0
e2e_leave_and_save
[ -f "$PLAYER/1.pzl" ] || fail "no save to start from"
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# Killed around the write, a few times over.
kills=0
for delay in 0.05 0.12 0.2 0.3 0.45 0.6; do
  : >"$GAME_LOG"
  e2e_start_game
  e2e_wait_window 30 >/dev/null
  e2e_wait_log "^@init-complete$" 90
  grep -q "^@save-damaged " "$GAME_LOG" && fail "a save was damaged by the kill before: $(grep '^@save-damaged ' "$GAME_LOG")"
  sleep 1
  saves_resume 0
  grep -q "^@save-refused " "$GAME_LOG" && fail "the save was refused after a kill"
  xdotool keydown ctrl keydown q
  sleep "$delay"
  kill -KILL "$GAME_PID" 2>/dev/null || true
  xdotool keyup q keyup ctrl
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  kills=$((kills + 1))
  for f in "$PLAYER"/*.pzl; do
    head -c 5 "$f" | grep -q '<?xml' || fail "$f is not a whole save after the kill"
    tail -c 8 "$f" | grep -q '</Save>' || fail "$f is cut short after the kill"
  done
done
echo "killed $kills times; files: $(ls "$PLAYER" | tr '\n' ' ')"

# Every save lists as sound and the save resumes.
: >"$GAME_LOG"
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
grep -q "^@save-damaged " "$GAME_LOG" && fail "a save was damaged by a kill"
sleep 1
saves_resume 0
grep -q "^@save-refused " "$GAME_LOG" && fail "the save was refused after the kills"
[ "$(ls "$PLAYER"/*.pzl | wc -l)" = 1 ] || fail "the kills left more than one save: $(ls "$PLAYER")"
# Closing the window during a puzzle asks first; a second close saves and ends.
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_log "^@quit-question " 30
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
echo "ok"
