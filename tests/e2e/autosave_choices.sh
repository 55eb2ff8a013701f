#!/usr/bin/env bash
# The player's choice decides an autosave's fate. "No" to the save question
# removes it; a hang-up (SIGHUP, the session going away) saves the puzzle as
# Ctrl+Q does and removes it; a start after such clean ends offers nothing.
# After a kill the start offers it ("Продолжить собирать?" with the
# picture's thumbnail; the saves page lists it first, marked), and
# discarding it removes only the autosave.
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
e2e_need_display "$@"
e2e_setup
e2e_fresh_game_dir
e2e_set_piece_counts 12 1 false
export KUSOCHKI_TEST_ASSEMBLE=1 KUSOCHKI_LOG_PLACES=1
PLAYER="$PROFILE_DIR/Игрок"
AUTO="$PLAYER/autosave.pzl"
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

joins_in() { grep -o 'regCg="[0-9]*"' "$1" | head -n 1 | tr -dc 0-9; }
join_once() {
  e2e_f9_join_one
}
# The first picture started from the book (the n-th puzzle of this run),
# its help closed.
new_puzzle() {
  xdotool mousemove 960 400
  sleep 0.3
  e2e_key Return
  e2e_wait_log_count "^@puzzle-cut " "$1" 60
  e2e_wait_log_count "^@help-shown$" "$1" 60
  e2e_key Return
  e2e_wait_log_count "^@help-closed$" "$1" 60
  sleep 0.5
  xdotool mousemove 5 5
}
# Waits until the autosave holds n joins.
wait_autosave() {
  for _ in $(seq 1 100); do
    [ -f "$AUTO" ] && [ "$(joins_in "$AUTO")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the autosave does not hold $1 joins"
}
started() {
  e2e_start_game
  e2e_wait_window 30 >/dev/null
  e2e_wait_log "^@init-complete$" 90
  e2e_wait_log "^@settings-saved " 60
  sleep 1
}

# ---- "no" to the save question
started
new_puzzle 1
join_once
wait_autosave 1
e2e_key Escape
e2e_wait_log "^@quit-question " 30
read -r ox oy < <(e2e_xy quit-question ok)
e2e_slow_click "$ox" "$oy"
e2e_wait_log "^@save-question " 30
sleep 0.5
e2e_key Escape
e2e_wait_log "^@save-answer answer=no" 30
e2e_wait_log "^@autosave-removed " 30
[ -e "$AUTO" ] && fail "the autosave stayed after \"no\""
ls "$PLAYER"/*.pzl 2>/dev/null && fail "\"no\" left a save"

# ---- a hang-up saves as Ctrl+Q does
new_puzzle 2
join_once
join_once
wait_autosave 2
kill -HUP "$GAME_PID"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after SIGHUP"
grep -q "^@close-request action=save" "$GAME_LOG" || fail "the hang-up did not save"
[ -e "$AUTO" ] && fail "the autosave stayed after the hang-up saved the puzzle"
[ "$(joins_in "$PLAYER/1.pzl")" = 2 ] || fail "the hang-up's save does not hold the 2 joins"

# ---- a clean end offers nothing; a kill leaves an autosave that is offered
mv "$GAME_LOG" "$E2E_TMP/run1.log"
started
e2e_wait_log "^@book-saves-button " 30
sleep 1
grep -q "^@recovery-offered " "$GAME_LOG" && fail "a recovery was offered after a clean end"
saves_resume 0
join_once
wait_autosave 3
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
[ "$(joins_in "$AUTO")" = 3 ] || fail "the autosave does not hold the 3 joins"
[ "$(joins_in "$PLAYER/1.pzl")" = 2 ] || fail "the autosave changed the save it continues"

mv "$GAME_LOG" "$E2E_TMP/run2.log"
started
e2e_wait_log "^@recovery-offered file=$AUTO " 30
sleep 1
e2e_screenshot "$SHOTS/offer.bmp"
read -r cx cy < <(e2e_xy recovery-offered cancel)
read -r tx ty < <(e2e_xy recovery-offered thumbnail)
# The offer shows the picture's thumbnail left of its question.
convert "$SHOTS/offer.bmp" -crop "80x80+$((tx - 40))+$((ty - 40))" +repage "$SHOTS/offer-thumb.bmp"
[ "$(e2e_colours "$SHOTS/offer-thumb.bmp")" -gt 200 ] || fail "the offer shows no picture"
# Under the offer, the saves page lists the autosave first.
grep -q "^@saves-page-save index=0 .*file=.*autosave.pzl" "$GAME_LOG" || fail "the saves page does not list the autosave first"
# Escape puts the question off: the book shows the saves page, the autosave
# on it, marked.
xdotool mousemove 960 300
e2e_key Escape
e2e_wait_log "^@recovery answer=later" 30
e2e_wait_log "^@book-page page=10$" 30
xdotool mousemove 5 5
sleep 1
e2e_screenshot "$SHOTS/saves-page.bmp"
read -r ax ay < <(e2e_xy "saves-page-save index=0" at)
[ "$(e2e_pixel "$SHOTS/saves-page.bmp" "$ax" "$ay")" != "$(e2e_pixel "$SHOTS/offer.bmp" "$ax" "$ay")" ] ||
  fail "the autosave's frame looks as it did under the offer"
[ -f "$AUTO" ] || fail "putting the question off removed the autosave"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 30

# Still there at the next start: offered again; Cancel discards it.
mv "$GAME_LOG" "$E2E_TMP/run3.log"
started
e2e_wait_log "^@recovery-offered file=$AUTO " 30
sleep 1
read -r cx cy < <(e2e_xy recovery-offered cancel)
e2e_slow_click "$cx" "$cy"
e2e_wait_log "^@recovery answer=discard" 30
e2e_wait_log "^@autosave-removed " 30
[ -e "$AUTO" ] && fail "the discarded autosave stayed"
[ "$(joins_in "$PLAYER/1.pzl")" = 2 ] || fail "discarding touched the save"
e2e_keep_shots "$SHOTS"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 30
echo "ok"
