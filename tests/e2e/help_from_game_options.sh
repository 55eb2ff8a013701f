#!/usr/bin/env bash
# The help comes back from the in-game options: their help button closes them
# and shows the move help, then the pocket's, as F1 does.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12

press() {
  xdotool mousemove "$1" "$2"
  sleep 0.6
  xdotool mousedown 1
  sleep 0.8
  xdotool mouseup 1
  sleep 0.6
}

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "Menu change button at" 90
e2e_wait_log "First frame shown" 60
e2e_window_geometry "$wid"
REST_X=$((WIN_X + 8)) REST_Y=$((WIN_Y + WIN_H / 2))
sleep 1
xdotool mousemove "$REST_X" "$REST_Y"
e2e_key Return
e2e_wait_log "Puzzle cut in" 60
# A new player's first help, closed.
e2e_wait_log "Help shown" 60
e2e_key Return
e2e_wait_log "Help closed" 60

read -r sx sy < <(e2e_last_fields "Play panel settings at" 5)
press "$sx" "$sy"
e2e_wait_log "Game options: help at" 60
read -r hx hy < <(e2e_last_fields "Game options: help at" 5)
press "$hx" "$hy"
e2e_wait_log "on request" 60
e2e_wait_log_count "Help shown" 2 60
e2e_key Return
# The pocket's page follows, as after F1.
e2e_wait_log "Help of kind 2 on request" 60
echo "ok"
