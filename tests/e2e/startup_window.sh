#!/usr/bin/env bash
# A first start on a fresh home: the per-user folder appears, the settings
# files with their defaults appear in the settings folder and nowhere in the
# game folder, the window covers the desktop, and a close request ends the
# game cleanly.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
before=$(ls -A "$KUSO_GAME_DIR")

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@run$"

[ -d "$PROFILE_DIR" ] || fail "no per-user folder $PROFILE_DIR"
for f in game.xml resource.xml config.xml; do
  [ -f "$CONFIG_DIR/$f" ] || fail "no $f in $CONFIG_DIR"
done
grep -q 'FullScreen="true"' "$CONFIG_DIR/game.xml" || fail "first start is not full screen"
[ "$(ls -A "$KUSO_GAME_DIR")" = "$before" ] || fail "the game wrote into its game folder: $(ls -A "$KUSO_GAME_DIR")"
[ -e "$PROFILE_DIR/game.xml" ] && fail "game.xml was written to the player's folder"

# Full screen: a window over the whole 1920 x 1080 desktop.
e2e_window_geometry "$wid"
[ "$WIN_X $WIN_Y $WIN_W $WIN_H" = "0 0 1920 1080" ] || fail "full-screen window at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"

e2e_close_window "$wid"
e2e_wait_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after a close request"
echo "ok"
