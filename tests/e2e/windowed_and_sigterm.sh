#!/usr/bin/env bash
# A windowed 1024 x 768 configuration opens a centred window of exactly that
# client size; SIGTERM ends the game cleanly. The first configuration is one
# an older version kept in the player's folder. A damaged game.xml is replaced
# with defaults without losing anything in the player's folder.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup

mkdir -p "$PROFILE_DIR"
cat >"$PROFILE_DIR/game.xml" <<'XML'
<?xml version="1.0"?>
<Config>
<Main resX="1024" resY="768" support1024="true" FullScreen="false" Log="false" />
</Config>
XML
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@run$"
sleep 0.5
e2e_window_geometry "$wid"
[ "$WIN_W x $WIN_H" = "1024 x 768" ] || fail "client area ${WIN_W}x$WIN_H, expected 1024x768"
[ "$WIN_X,$WIN_Y" = "448,156" ] || fail "window at $WIN_X,$WIN_Y, expected centred at 448,156"

kill -TERM "$GAME_PID"
e2e_wait_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after SIGTERM"

# A truncated game.xml: the game starts with defaults and keeps other files.
[ -f "$CONFIG_DIR/game.xml" ] || fail "no game.xml in the settings folder"
printf '<Config><Main resX="10' >"$CONFIG_DIR/game.xml"
echo "keep me" >"$PROFILE_DIR/other.txt"
e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@run$"
grep -q 'resX=' "$CONFIG_DIR/game.xml" || fail "no game.xml with defaults in the settings folder"
grep -q '</Config>' "$CONFIG_DIR/game.xml" || fail "replacement game.xml is incomplete"
[ "$(cat "$PROFILE_DIR/other.txt")" = "keep me" ] || fail "another file in the player folder changed"
e2e_close_window "$wid"
e2e_wait_exit 20
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
echo "ok"
