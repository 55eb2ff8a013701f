#!/usr/bin/env bash
# The default player has played (trophies won, counters running) and LC.pzl,
# the file naming the last player, is gone, as after a cleaner or a copied
# documents folder. The game starts with the default player and that
# player's record as it was: the trophy panel shows the same levels and
# total, set.bin keeps every byte of the record, nothing is kept aside as
# damaged, and LC.pzl names the default player again.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
PLAYER="$PROFILE_DIR/Игрок"
mkdir -p "$PLAYER"

# A played record: levels 1 0 1 0 1 2 0; 75 s, 1 puzzle, 505 points, 15 pieces;
# the new player's colour, volumes, cursor and help.
python3 - "$PLAYER/set.bin" <<'PY'
import struct, sys
rec = struct.pack('<i??2xi7Bxff20s??2xiiIIi?3x', 0, True, False, -1, 1, 0, 1, 0, 1, 2, 0,
                  0.3, 0.3, b'', True, True, 75, 1, 505, 15, 0, False)
assert len(rec) == 76
open(sys.argv[1], 'wb').write(rec.replace(b'\n', b'\r\n'))
PY
cp "$PLAYER/set.bin" "$E2E_TMP/set.bin.before"
[ ! -e "$PROFILE_DIR/LC.pzl" ] || fail "LC.pzl should be missing"

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=trophies " 60
grep -q "^@default-player reason=missing$" "$GAME_LOG" || fail "the start did not say why it chose the default player"
sleep 1

read -r tx ty < <(e2e_xy "menu-button name=trophies" at)
e2e_slow_click "$tx" "$ty"
e2e_wait_log "^@trophy-panel " 60
grep '^@trophy-panel ' "$GAME_LOG" | tail -n 1 | grep -q "levels=1,0,1,0,1,2,0 total=505" ||
  fail "the trophy panel shows $(grep '^@trophy-panel ' "$GAME_LOG" | tail -n 1)"
xdotool mousemove 5 5
sleep 1
e2e_screenshot "$SHOTS/trophies.bmp"
e2e_key Return
sleep 0.5
e2e_close_window "$wid"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# Every byte after the display mode (which follows the display configuration)
# is the record as it was.
cmp -i 8 "$E2E_TMP/set.bin.before" "$PLAYER/set.bin" >/dev/null || {
  od -An -tu1 "$E2E_TMP/set.bin.before" >&2
  od -An -tu1 "$PLAYER/set.bin" >&2
  fail "set.bin changed"
}
ls "$PLAYER" | grep -q damaged && fail "an undamaged record was kept aside"
[ "$(cat "$PROFILE_DIR/LC.pzl")" = "Игрок" ] || fail "LC.pzl does not name the default player"
e2e_keep_shots "$SHOTS"
echo "ok"
