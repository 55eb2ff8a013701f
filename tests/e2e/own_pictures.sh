#!/usr/bin/env bash
# The player's own photos as puzzles. Two photos given on the command line
# come into the book's "Мои картинки" (copied into the pictures folder, the
# originals left alone); one is cut from the image options, joined a few
# times with pointer drags, saved, resumed after a restart and finished
# through the win dialog, its record and the leaderboard. A photo put into
# the folder appears at the next start; a dropped photo comes in and a
# dropped folder is refused with a notice; the delete question moves the
# player's file into "Удалённые".
source "$KUSO_E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/saves.bash"
source "$(dirname "${BASH_SOURCE[0]}")/robot.bash"
e2e_need_display "$@"
e2e_setup
robot_setup
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"
OWN="$PROFILE_DIR/Мои картинки"

# The game started with file names, as "Open with" starts it.
start_with() {
  (cd "$KUSO_GAME_DIR" && exec ./kusochki "$@" >"$GAME_LOG" 2>&1) &
  GAME_PID=$!
}

# Two photos outside the per-user folder; one name has a sign no font of the
# game draws.
PHOTOS="$E2E_TMP/photos"
mkdir -p "$PHOTOS"
convert -size 800x600 gradient:'#2060c0-#f0d040' -fill '#c03020' -draw 'circle 400,300 400,420' "$PHOTOS/Море.jpg"
convert -size 480x640 gradient:'#30a040-#102010' "$PHOTOS/горы ✿.png"
sum_before=$(md5sum "$PHOTOS/Море.jpg" "$PHOTOS/горы ✿.png")

# 1. Started with both photos: they are in the book, on the page that opens.
start_with "$PHOTOS/Море.jpg" "$PHOTOS/горы ✿.png"
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=change " 60
e2e_wait_log "^@own-pictures count=2$" 60
e2e_wait_log "^@book-page page=6$" 30
[ -f "$OWN/Море.jpg" ] && [ -f "$OWN/горы ✿.png" ] || fail "the photos were not copied into the pictures folder"
[ "$(md5sum "$PHOTOS/Море.jpg" "$PHOTOS/горы ✿.png")" = "$sum_before" ] || fail "an original photo changed"
sea=$(sed -n 's/^@photo-imported file=[^ ]*Море.jpg id=\(photo-[0-9a-f]*\) .*/\1/p' "$GAME_LOG")
[ -n "$sea" ] || fail "no import line for the first photo"
sleep 1
xdotool mousemove 5 5
sleep 0.5
e2e_screenshot "$SHOTS/01-own-page.bmp"
read -r fx fy < <(e2e_xy "own-picture index=[0-9]* id=$sea" at)

# 2. The sea photo cut from the image options at their least count.
e2e_slow_click "$fx" "$fy"
sleep 0.5
read -r chx chy < <(e2e_xy "menu-button name=change" at)
e2e_slow_click "$chx" "$chy"
e2e_wait_log "^@image-options " 60
e2e_wait_log "^@picture-started file=$(printf '%s' "$sea").jpg$" 10
sleep 1
e2e_screenshot "$SHOTS/02-own-options.bmp"
xdotool mousemove 960 400
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
read -r cols rows < <(echo "$(e2e_field pieces cols) $(e2e_field pieces rows)")
[ "$((cols * rows))" = 12 ] || fail "expected 12 pieces, got $cols x $rows"
robot_first_moves
robot_play 3
e2e_screenshot "$SHOTS/03-own-board.bmp"
e2e_leave_and_save
grep -q "$sea.jpg" "$PLAYER/1.pzl" || fail "the save does not name the stored picture"
grep -q "$PROFILE_DIR" "$PLAYER/1.pzl" && fail "the save holds a path of this machine"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# 3. A photo put into the folder comes in at the next start; the save resumes
#    and is finished.
convert -size 640x480 gradient:'#f0f0f0-#a02080' "$OWN/сад.bmp"
mv "$GAME_LOG" "$E2E_TMP/first-run.log"
start_with
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=change " 60
e2e_wait_log "^@own-pictures count=3$" 60
grep -q "^@photo-imported " "$GAME_LOG" && fail "a known photo was imported again"
sleep 1
saves_resume 0
grep -q "^@save-refused " "$GAME_LOG" && fail "the save was refused"
sleep 1
robot_play
score=$(robot_win)
grep '<element' "$PLAYER/Progress.xml" | grep -q "face=\"$sea-thumb.jpg\"" || fail "the record does not show the photo"
robot_open_board top "^@leaderboard-row name=Игрок score=$score$"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

# 4. A dropped photo comes in; a dropped folder is refused with a notice.
mv "$GAME_LOG" "$E2E_TMP/second-run.log"
convert -size 900x600 gradient:'#ffa000-#0000a0' "$PHOTOS/закат.webp"
export KUSOCHKI_TEST_DROP="$PHOTOS/закат.webp|$PHOTOS"
start_with
e2e_wait_window 30 >/dev/null
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@menu-button name=change " 60
e2e_wait_log "^@own-pictures count=3$" 60
sleep 1
xdotool mousemove 960 400
e2e_key F8
e2e_wait_log "^@file-dropped file=$PHOTOS/закат.webp$" 30
e2e_wait_log "^@own-pictures count=4$" 60
e2e_wait_log "^@notice " 30
[ -f "$OWN/закат.webp" ] || fail "the dropped photo was not copied"
sleep 1
e2e_screenshot "$SHOTS/04-folder-refused.bmp"
read -r nx ny < <(e2e_xy notice ok)
e2e_slow_click "$nx" "$ny"
sleep 1

# 5. Deleting asks first; the player's file moves into "Удалённые".
read -r dx dy < <(e2e_xy own-picture-delete-button at)
e2e_slow_click "$dx" "$dy"
e2e_wait_log "^@own-picture-delete-question " 30
sleep 0.5
e2e_screenshot "$SHOTS/05-delete-question.bmp"
read -r qx qy < <(e2e_xy own-picture-delete-question ok)
e2e_slow_click "$qx" "$qy"
e2e_wait_log "^@own-picture-delete-answer answer=yes" 30
e2e_wait_log_count "^@own-pictures count=3$" 2 30
moved=$(find "$OWN/Удалённые" -type f | wc -l)
[ "$moved" = 1 ] || fail "expected one file in Удалённые, found $moved"
e2e_close_window "$(e2e_wait_window 5)"
e2e_wait_exit 60
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"
grep -q "ERROR: AddressSanitizer\|runtime error" "$GAME_LOG" "$E2E_TMP"/*.log && fail "sanitizer report"
e2e_keep_shots "$SHOTS"
echo "ok"
