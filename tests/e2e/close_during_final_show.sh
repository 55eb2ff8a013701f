#!/usr/bin/env bash
# A puzzle put together and its window closed while the finishing show still
# plays: the completion is recorded (Progress.xml holds it) and the game ends,
# as it would once the show is over.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12 0 false
export KUSOCHKI_TEST_ASSEMBLE=1
PLAYER="$PROFILE_DIR/Игрок"

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "Init Complete" 90
e2e_wait_log "SaveSettings" 60
sleep 1
xdotool mousemove 960 400
sleep 0.3
e2e_key Return
e2e_wait_log "Puzzle cut in" 60
pieces=$(grep '^Puzzle cut in' "$GAME_LOG" | tail -n 1 | awk '{print $6}')
e2e_wait_log "Help shown" 60
e2e_key Return
e2e_wait_log "Help closed" 60
sleep 0.5
xdotool mousemove 5 5
# F9 lays the next piece beside its neighbour; pressed again when a piece
# landed beside a moving one and did not join.
for i in $(seq 1 $((pieces - 1))); do
  for try in 1 2 3 4 5; do
    xdotool keydown F9
    sleep 0.4
    xdotool keyup F9
    for _ in $(seq 1 40); do
      [ "$(grep -c '^Score ' "$GAME_LOG" || true)" -ge "$i" ] && break
      sleep 0.1
    done
    [ "$(grep -c '^Score ' "$GAME_LOG" || true)" -ge "$i" ] && break
    [ "$try" -lt 5 ] || fail "F9 made no join $i"
  done
done
e2e_wait_log "Puzzle assembled" 30
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
grep -q "Close request: recording the finished puzzle" "$GAME_LOG" || fail "the close did not record the finished puzzle"
[ -f "$PLAYER/Progress.xml" ] || fail "no Progress.xml: the finished puzzle was lost"
grep -q "count=\"$pieces\"" "$PLAYER/Progress.xml" || fail "Progress.xml holds no $pieces-piece puzzle: $(cat "$PLAYER/Progress.xml")"
echo "ok"
