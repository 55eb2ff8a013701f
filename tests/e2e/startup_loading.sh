#!/usr/bin/env bash
# A first start as the player sees it: the two logos (a click skips the
# first), the loading screen with its percentage (loading goes on while the
# logos show; slowed down here so that it outlasts them), then the main menu,
# whose exit button and the quit question end the game.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir

# The shipped logos, or two plain ones when the game has none.
if [ ! -e "$KUSO_GAME_DIR/logo1.png" ] || [ ! -e "$KUSO_GAME_DIR/logo2.png" ]; then
  rm -f "$KUSO_GAME_DIR/logo1.png" "$KUSO_GAME_DIR/logo2.png"
  convert -size 300x200 "xc:#c03020" "$KUSO_GAME_DIR/logo1.png"
  convert -size 300x200 "xc:#2040c0" "$KUSO_GAME_DIR/logo2.png"
fi
HAVE_ART=0
[ -e "$KUSO_GAME_DIR/DATA/menu" ] && [ -e "$KUSO_GAME_DIR/DATA/loading" ] && HAVE_ART=1
# Linger on each loading step so the loading screen can be photographed.
export KUSOCHKI_LOADING_STEP_MS=700
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

e2e_start_game
wid=$(e2e_wait_window 30)
e2e_wait_log "^@loading-screen$" 30
e2e_window_geometry "$wid"
cx=$((WIN_W / 2)); cy=$((WIN_H / 2))

# First logo on the splash colour (black by default); a click skips to the
# second. Each logo shows for two seconds: photograph first, look later.
sleep 0.3
e2e_screenshot "$SHOTS/1-logo1.png"
clicked=$(date +%s%N)
e2e_click $cx $cy
# The second logo is up within a few frames (a busy machine's frames are
# slow), well before the first logo's two seconds would have run out.
miss2=100
while [ $(( ($(date +%s%N) - clicked) / 1000000 )) -lt 600 ]; do
  sleep 0.1
  e2e_screenshot "$SHOTS/2-logo2.png"
  miss2=$(e2e_image_miss_percent "$SHOTS/2-logo2.png" "$KUSO_GAME_DIR/logo2.png" $cx $cy)
  [ "$miss2" -le 3 ] && break
done
miss=$(e2e_image_miss_percent "$SHOTS/1-logo1.png" "$KUSO_GAME_DIR/logo1.png" $cx $cy)
[ "$miss" -le 3 ] || fail "first logo expected at the centre ($miss% of it missing)"
p=$(e2e_pixel "$SHOTS/1-logo1.png" 5 5)
e2e_near "$p" 000000 || fail "splash colour expected around the logo, found #$p"
[ "$miss2" -le 3 ] || fail "second logo expected after a click ($miss2% of it missing)"

# Then the loading screen while loading goes on.
e2e_wait_log "^@logos-done$" 10
grep -q "^@init-complete$" "$GAME_LOG" && fail "loading should outlast the logos here"
sleep 0.3
e2e_screenshot "$SHOTS/3-loading.png"
miss=$(e2e_image_miss_percent "$SHOTS/3-loading.png" "$KUSO_GAME_DIR/logo2.png" $cx $cy)
[ "$miss" -ge 30 ] || fail "still the logo while loading"
[ "$(e2e_diff_pixels "$SHOTS/2-logo2.png" "$SHOTS/3-loading.png")" -gt 10000 ] || fail "loading screen looks like the logo"

# Then the main screen.
e2e_wait_log "^@init-complete$" 60
sleep 0.7
e2e_screenshot "$SHOTS/4-menu.png"
grep -q "^@sound-missing name=DATA/music/game_01.ogg$" "$GAME_LOG" && [ -e "$KUSO_GAME_DIR/DATA/music" ] &&
  fail "the music pack is there but music 1 did not load"

order=$(grep -e "^@loader-start$" -e "^@loading-screen$" -e "^@sounds-loading$" -e "^@main-screen$" \
  -e "^@init-complete$" "$GAME_LOG" | tr '\n' '|')
[ "$order" = "@loader-start|@loading-screen|@sounds-loading|@main-screen|@init-complete|" ] ||
  fail "loading steps out of order: $order"
# The menu never comes before the logos are over.
logos_line=$(grep -n "^@logos-done$" "$GAME_LOG" | head -n 1 | cut -d: -f1)
done_line=$(grep -n "^@init-complete$" "$GAME_LOG" | head -n 1 | cut -d: -f1)
[ "$logos_line" -lt "$done_line" ] || fail "loading ended before the logos"

for s in 3-loading 4-menu; do
  [ "$(e2e_colours "$SHOTS/$s.png")" -gt 1 ] || fail "$s is blank"
done
if [ $HAVE_ART = 1 ]; then
  [ "$(e2e_diff_pixels "$SHOTS/3-loading.png" "$SHOTS/4-menu.png")" -gt 5000 ] || fail "menu looks like the loading screen"
  for s in 3-loading 4-menu; do
    [ "$(e2e_colours "$SHOTS/$s.png")" -gt 50 ] || fail "$s has hardly any colours"
    w=$(e2e_white_percent "$SHOTS/$s.png")
    [ "$w" -lt 40 ] || fail "$s is ${w}% white: missing pictures"
  done
  # The exit button asks the quit question, whose OK ends the game (fresh
  # start: the logical screen is the desktop).
  read -r bx by < <(e2e_xy "menu-button name=exit" at)
  e2e_slow_click "$bx" "$by"
  e2e_wait_log "^@quit-question " 30
  read -r ox oy < <(e2e_xy quit-question ok)
  e2e_slow_click "$ox" "$oy"
  e2e_wait_exit 30
else
  echo "no menu art in $KUSO_GAME_DIR/DATA: skipping the picture checks"
  e2e_close_window "$wid"
  e2e_wait_exit 20
fi
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
if [ -n "${E2E_KEEP:-}" ]; then echo "screenshots in $SHOTS"; fi
echo "ok"
