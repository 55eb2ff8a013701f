#!/usr/bin/env bash
# A damaged menu pack, a menu pack under another password and an empty
# resource.xml: instead of a blank screen the game says which file is damaged
# and how to repair it, and ends with a non-zero status.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
game=$KUSO_GAME_DIR

# DATA becomes a folder of its own whose menu pack the cases replace.
shipped=$(readlink -f "$game/DATA")
rm "$game/DATA"
mkdir "$game/DATA"
for pack in "$shipped"/*; do ln -s "$pack" "$game/DATA/$(basename "$pack")"; done

run_expecting() {
  local what=$1
  shift
  : >"$GAME_LOG"
  e2e_start_game
  e2e_wait_exit 60
  [ "$GAME_STATUS" != 0 ] || fail "$what: exit status 0"
  # The message the player gets, as "caption: text" (logged when message
  # boxes are off).
  local shown
  shown=$(sed -n 's/^@message caption=\([^ ]*\) text=\(.*\)$/\1: \2/p' "$GAME_LOG" | e2e_unescape)
  for text in "$@"; do
    grep -qF -- "$text" <<<"$shown" || fail "$what: no \"$text\" in the message: $shown"
  done
  grep -q "^@run$" "$GAME_LOG" && fail "$what: the game went on to run"
  grep -qF "qelm4" "$GAME_LOG" && fail "$what: the password is in the output"
  echo "$what: status $GAME_STATUS, $(grep -F 'cannot start' "$GAME_LOG" | head -n 1)"
}

# Half a pack, as an interrupted copy leaves it.
rm "$game/DATA/menu"
head -c 20000 "$shipped/menu" >"$game/DATA/menu"
run_expecting "truncated pack" "Error: The game cannot start" "DATA/menu" "Reinstall the game" "delete resource.xml in $CONFIG_DIR"

# A whole pack under another password.
rm "$game/DATA/menu"
ln -s "$shipped/menu" "$game/DATA/menu"
[ -f "$CONFIG_DIR/resource.xml" ] || fail "the game wrote no resource.xml"
sed -i '0,/<menu_pack var="DATA\/menu" password="[^"]*"/s//<menu_pack var="DATA\/menu" password="wrong"/' \
  "$CONFIG_DIR/resource.xml"
grep -q 'password="wrong"' "$CONFIG_DIR/resource.xml" || fail "could not change the menu pack's password"
run_expecting "wrong password" "Error: The game cannot start" "cannot be read from the main menu's pack DATA/menu" \
  "password"
grep -qF "Zip read fail" "$GAME_LOG" || fail "wrong password: the log does not name the entry that failed"

# An empty resource.xml.
: >"$CONFIG_DIR/resource.xml"
run_expecting "empty resource.xml" "Error: The game cannot start: resource.xml is damaged" \
  "delete resource.xml in $CONFIG_DIR"

# With the file deleted the game writes the defaults and starts again.
rm "$CONFIG_DIR/resource.xml"
e2e_start_game
e2e_wait_log "^@run$"
kill -TERM "$GAME_PID"
e2e_wait_exit 30
echo "ok"
