#!/usr/bin/env bash
# A first start on a fresh home: the per-user folder and game.xml appear, the
# window covers the desktop, and a close request ends the game cleanly.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "RUN!"

[ -f "$PROFILE_DIR/game.xml" ] || fail "no game.xml in $PROFILE_DIR"
grep -q 'FullScreen="true"' "$PROFILE_DIR/game.xml" || fail "first start is not full screen"

# Full screen: a window over the whole 1920 x 1080 desktop.
e2e_window_geometry "$wid"
[ "$WIN_X $WIN_Y $WIN_W $WIN_H" = "0 0 1920 1080" ] || fail "full-screen window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"

e2e_close_window "$wid"
e2e_wait_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after a close request"
echo "ok"
