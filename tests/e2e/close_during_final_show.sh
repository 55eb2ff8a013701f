#!/usr/bin/env bash
# A puzzle put together and its window closed while the finishing show still
# plays: the completion is recorded (Progress.xml holds it) and the game ends,
# as it would once the show is over.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12 0 false
export KUSOCHKI_TEST_ASSEMBLE=1
PLAYER="$PROFILE_DIR/Игрок"

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
saves_start_first_picture
pieces=$(e2e_field puzzle-cut pieces)
xdotool mousemove 5 5
for i in $(seq 1 $((pieces - 1))); do e2e_f9_join "$i"; done
e2e_wait_log "^@puzzle-assembled " 30
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
grep -q "^@close-request action=record" "$GAME_LOG" || fail "the close did not record the finished puzzle"
[ -f "$PLAYER/Progress.xml" ] || fail "no Progress.xml: the finished puzzle was lost"
grep -q "count=\"$pieces\"" "$PLAYER/Progress.xml" || fail "Progress.xml holds no $pieces-piece puzzle: $(cat "$PLAYER/Progress.xml")"
echo "ok"
