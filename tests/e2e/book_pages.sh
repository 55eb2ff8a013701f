#!/usr/bin/env bash
# Browsing the book as a player does: the first category's second spread with
# the page arrow, a second category with its page button, that category's
# second spread, a picture there chosen with a click and started with Enter;
# back in the menu the book still shows that category.
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

# The n-th picture of the n-th category of the shipped frames list.
picture_of() {
  awk -v c="$1" -v p="$2" '/<category/ { cat++; pic = 0 } /<puzzle/ && cat == c { if (pic++ == p) { match($0, /adrFm="[^"]*"/); print substr($0, RSTART + 7, RLENGTH - 8) } }' \
    "$KUSO_GAME_DIR/pzls.xml"
}
# Pixels that differ between two shots inside the book (page buttons and
# the pointer left out).
book_diff() {
  convert "$1" -crop 1300x640+360+200 +repage "$E2E_TMP/a.png"
  convert "$2" -crop 1300x640+360+200 +repage "$E2E_TMP/b.png"
  e2e_diff_pixels "$E2E_TMP/a.png" "$E2E_TMP/b.png"
}
shot() {
  xdotool mousemove 960 1000
  sleep 0.8
  e2e_screenshot "$SHOTS/$1.png"
}

e2e_start_game
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
e2e_wait_log "^@book-next-arrow " 30
sleep 1
shot 1-flowers-1
read -r nx ny < <(e2e_xy book-next-arrow at)
read -r fx fy < <(e2e_xy "book-frame index=1" at)
read -r p2x p2y < <(e2e_xy "book-page-button page=2" at)

# The first category's next spread.
e2e_slow_click "$nx" "$ny"
e2e_wait_log "^@book-spread spread=2 of=2" 30
shot 2-flowers-2
d=$(book_diff "$SHOTS/1-flowers-1.png" "$SHOTS/2-flowers-2.png")
[ "$d" -gt 100000 ] || fail "the next arrow did not turn the spread ($d pixels changed)"

# The second category from its page button: its first spread.
e2e_slow_click "$p2x" "$p2y"
e2e_wait_log "^@book-page page=2$" 30
shot 3-landscapes-1
d=$(book_diff "$SHOTS/2-flowers-2.png" "$SHOTS/3-landscapes-1.png")
[ "$d" -gt 100000 ] || fail "the page button did not show the second category ($d pixels changed)"
d=$(book_diff "$SHOTS/1-flowers-1.png" "$SHOTS/3-landscapes-1.png")
[ "$d" -gt 100000 ] || fail "the second category shows the first one's pictures ($d pixels changed)"

# Its second spread; the first picture there chosen with a click, then Enter.
e2e_slow_click "$nx" "$ny"
e2e_wait_log_count "^@book-spread spread=2 of=2" 2 30
shot 4-landscapes-2
d=$(book_diff "$SHOTS/3-landscapes-1.png" "$SHOTS/4-landscapes-2.png")
[ "$d" -gt 100000 ] || fail "the second category's next spread did not show ($d pixels changed)"
w=$(e2e_white_percent "$SHOTS/4-landscapes-2.png")
[ "$w" -lt 10 ] || fail "the book is ${w}% white: missing pictures"
want=$(picture_of 2 8)
[ -n "$want" ] || fail "no ninth picture in the second category"
e2e_slow_click "$fx" "$fy"
sleep 0.5
e2e_key Return
e2e_wait_log "^@picture-started " 30
got=$(grep '^@picture-started ' "$GAME_LOG" | tail -n 1)
grep -qF -- "$(e2e_escape "$want")" <<<"$got" || fail "expected $want to start, got: $got"
e2e_wait_log "^@puzzle-cut " 60

# Leave the puzzle: the book is where the player left it.
xdotool mousemove 960 300
sleep 0.3
e2e_key Escape
e2e_wait_log "^@quit-question " 60
read -r ox oy < <(e2e_xy quit-question ok)
# The first puzzle's help is due three seconds in: it waits while the
# question is open instead of covering it and taking its clicks.
sleep 4
! grep -q "^@help-shown$" "$GAME_LOG" || fail "the help came up over the quit question"
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@back-to-menu$" 60
sleep 1
shot 5-menu-again
d=$(book_diff "$SHOTS/4-landscapes-2.png" "$SHOTS/5-menu-again.png")
[ "$d" -lt 20000 ] || fail "the book moved away from the player's spread ($d pixels changed)"

e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
if [ -n "${E2E_KEEP:-}" ]; then echo "screenshots in $SHOTS"; fi
echo "ok"
