#!/usr/bin/env bash
# A puzzle survives the game being killed at any moment. A puzzle is played
# with joins; the game is killed with SIGKILL again and again: while it
# starts, in the middle of an autosave (each write is held on its disk flush
# by the test aid), and at random moments after a join. After every kill the
# autosave is a whole file holding the joins made (at most the very last one
# missing when the kill came right after it), the restarted game offers it,
# and continuing resumes it. Leaving the puzzle with "yes" at the end turns
# it into an ordinary save, and the next start offers nothing.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
# The first picture: enough pieces for a join after every kill.
e2e_set_piece_counts 60 1 false
export KUSOCHKI_TEST_ASSEMBLE=1 KUSOCHKI_TEST_AUTOSAVE_DELAY_MS=600
PLAYER="$PROFILE_DIR/Игрок"
AUTO="$PLAYER/autosave.pzl"
CYCLES=${KUSO_E2E_KILLS:-20}
RANDOM=${KUSO_E2E_SEED:-2603}
echo "seed ${KUSO_E2E_SEED:-2603}, $CYCLES kills after the first"

joins_in() { grep -o 'regCg="[0-9]*"' "$1" | head -n 1 | tr -dc 0-9; }
# Joins the game reported last.
last_joins() { e2e_field score joins; }
# A random delay of 0 to $1 tenths of a second, as seconds.
random_delay() { printf '%d.%d' $((RANDOM % ($1 + 1) / 10)) $((RANDOM % ($1 + 1) % 10)); }

kill_game() {
  kill -KILL "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}

# One more join through the test aid.
join_once() {
  e2e_f9_join_one
}

start_and_resume() {
  e2e_start_game
  e2e_wait_window 30 >/dev/null
  e2e_wait_log "^@recovery-offered file=$AUTO " 90
  sleep 0.3
  xdotool mousemove 960 400
  e2e_key Return
  e2e_wait_log "^@save-resumed file=$AUTO$" 60
  grep -q "^@save-refused " "$GAME_LOG" && fail "the autosave was refused: $(grep '^@save-refused ' "$GAME_LOG")"
  # The resumed board shows its score: the joins it holds.
  e2e_wait_log "^@score " 30
  [ "$(last_joins)" = "$1" ] || fail "resumed with $(last_joins) joins, the autosave holds $1"
  xdotool mousemove 5 5
}

# ---- a new puzzle with a join
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
grep -q "^@recovery-offered " "$GAME_LOG" && fail "a first start offered a recovery"
xdotool mousemove 960 400
sleep 0.3
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
e2e_wait_log "^@help-shown$" 60
e2e_key Return
e2e_wait_log "^@help-closed$" 60
sleep 0.5
xdotool mousemove 5 5
join_once
e2e_wait_log "^@autosaved " 30
made=$(last_joins)
join_at=0
kill_game
kill_at=$SECONDS

t0=$SECONDS
during_write=0
for cycle in $(seq 1 "$CYCLES"); do
  # What the last kill left: a whole file, no older than the last join.
  [ -f "$AUTO" ] || fail "no autosave after kill $cycle"
  head -c 5 "$AUTO" | grep -q '<?xml' || fail "the autosave is not whole after kill $cycle"
  tail -c 8 "$AUTO" | grep -q '</Save>' || fail "the autosave is cut short after kill $cycle"
  saved=$(joins_in "$AUTO")
  # A kill within moments of the join may come before its write ends.
  lag=1
  [ $((kill_at - join_at)) -ge 3 ] && lag=0
  [ "$saved" -ge $((made - lag)) ] || fail "kill $cycle: the autosave holds $saved joins of $made"
  [ "$saved" -le "$made" ] || fail "kill $cycle: the autosave holds $saved joins, only $made were made"
  made=$saved
  mv "$GAME_LOG" "$E2E_TMP/kill-$cycle.log"

  case $((cycle % 4)) in
    0)
      # While the game starts: the autosave is only read.
      before=$(md5sum <"$AUTO")
      e2e_start_game
      e2e_wait_window 30 >/dev/null
      sleep "$(random_delay 30)"
      kill_game
      [ "$(md5sum <"$AUTO")" = "$before" ] || fail "a start changed the autosave"
      join_at=0
      kill_at=$SECONDS
      continue
      ;;
    1)
      # In the middle of the write that follows a join.
      start_and_resume "$made"
      n=$(grep -c '^@autosave-writing ' "$GAME_LOG" || true)
      xdotool keydown F9
      e2e_wait_log_count "^@autosave-writing " $((n + 1)) 30
      join_at=$SECONDS
      sleep "$(random_delay 4)"
      kill_game
      xdotool keyup F9
      grep -q "^@autosaved " <(tail -n 1 "$GAME_LOG") || during_write=$((during_write + 1))
      ;;
    *)
      # At a random moment after a join.
      start_and_resume "$made"
      join_once
      join_at=$SECONDS
      sleep "$(random_delay 35)"
      kill_game
      ;;
  esac
  kill_at=$SECONDS
  made=$(last_joins)
  ls "$PLAYER" | grep -q '\.pzl$' || fail "no save files after kill $cycle"
done
echo "$CYCLES kills in $((SECONDS - t0)) s, $during_write during a write; $made joins kept"
[ "$during_write" -ge 1 ] || fail "no kill landed during an autosave"

# ---- the last recovery left as the player chooses: saved
start_and_resume "$made"
e2e_leave_and_save
e2e_wait_log "^@autosave-removed " 30
[ -e "$AUTO" ] && fail "the autosave stayed after the puzzle was saved"
save=$(ls "$PLAYER"/[0-9]*.pzl | head -n 1)
[ "$(joins_in "$save")" = "$made" ] || fail "the save holds $(joins_in "$save") joins, $made were made"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 30

# A clean end: nothing is offered.
mv "$GAME_LOG" "$E2E_TMP/saved.log"
e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@book-saves-button " 90
sleep 2
grep -q "^@recovery-offered " "$GAME_LOG" && fail "a recovery was offered after a clean end"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 30
echo "ok"
