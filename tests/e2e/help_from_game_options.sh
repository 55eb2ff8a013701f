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
e2e_wait_log "^@menu-button name=change " 90
e2e_wait_log "^@first-frame$" 60
e2e_window_geometry "$wid"
REST_X=$((WIN_X + 8)) REST_Y=$((WIN_Y + WIN_H / 2))
sleep 1
xdotool mousemove "$REST_X" "$REST_Y"
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
# A new player's first help, closed.
e2e_wait_log "^@help-shown$" 60
e2e_key Return
e2e_wait_log "^@help-closed$" 60

read -r sx sy < <(e2e_xy "play-panel-button name=settings" at)
press "$sx" "$sy"
e2e_wait_log "^@game-options " 60
read -r hx hy < <(e2e_xy game-options help)
press "$hx" "$hy"
e2e_wait_log "^@help .*request=yes" 60
e2e_wait_log_count "^@help-shown$" 2 60
e2e_key Return
# The pocket's page follows, as after F1.
e2e_wait_log "^@help kind=2 request=yes" 60
echo "ok"
