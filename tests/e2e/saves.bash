# Steps shared by the saving and resuming tests: a small puzzle started from
# the book, two pieces joined by dragging, the saves page opened and a save
# resumed. Sourced after lib.bash.

# Where piece n rests after the last cut or load: "x y cell_w cell_h".
saves_piece() {
  e2e_pieces | awk -v i="$1" '$1 == i {p = $2 " " $3 " " $4 " " $5} END {if (p != "") print p}'
}

# The first picture of the book started with Enter for a new player; the
# first help screen closed.
saves_start_first_picture() {
  # Keys go to the window under the pointer (no window manager).
  xdotool mousemove 960 400
  sleep 0.3
  e2e_key Return
  e2e_wait_log "^@puzzle-cut " 60
  e2e_wait_log "^@help-shown$" 60
  sleep 0.3
  e2e_key Return
  e2e_wait_log "^@help-closed$" 60
  sleep 1.5 # the pieces fly in
}

# Drags piece a so that it lies beside piece b (a to the right: dx 1 dy 0;
# a below: dx 0 dy 1), exactly one cell away.
saves_join() {
  local a=$1 b=$2 dx=$3 dy=$4 ax ay bx by cw ch
  read -r ax ay cw ch < <(saves_piece "$a")
  read -r bx by _ _ < <(saves_piece "$b")
  e2e_drag "$ax" "$ay" $((bx + dx * cw)) $((by + dy * ch))
  sleep 0.8
}

# Taking the first piece brings the pocket's help at once: the top piece is
# clicked where it landed, and the help closed, so that the drags that follow
# reach the board.
saves_close_second_help() {
  local tx ty
  read -r tx ty < <(e2e_xy puzzle-cut top)
  e2e_slow_click "$tx" "$ty"
  e2e_wait_log "^@help kind=2" 60
  sleep 0.3
  e2e_key Return
  e2e_wait_log_count "^@help-closed$" 2 60
  sleep 0.5
}

# Opens the book's saves page with its button.
saves_open_page() {
  local sx sy
  e2e_wait_log "^@book-saves-button " 60
  read -r sx sy < <(e2e_xy book-saves-button at)
  e2e_slow_click "$sx" "$sy"
  for _ in $(seq 1 300); do
    [ "$(grep '^@book-page ' "$GAME_LOG" | tail -n 1)" = "@book-page page=10" ] && return 0
    sleep 0.1
  done
  fail "the saves page did not open"
}

# Opens the book's saves page and resumes save number i of the page.
saves_resume() {
  local i=${1:-0} sx sy n
  saves_open_page
  e2e_wait_log "^@saves-page-save index=$i " 30
  sleep 0.5
  read -r sx sy < <(e2e_xy "saves-page-save index=$i" at)
  e2e_slow_click "$sx" "${sy%:}"
  n=$(grep -c "^@save-resumed " "$GAME_LOG" || true)
  e2e_key Return
  e2e_wait_log_count "^@save-resumed " $((n + 1)) 60
  sleep 1
}

# The board region of a screenshot (between the score panel and the play panel).
saves_board_region() {
  convert "$1" -crop "$(($3 - 100))x$(($4 - 330))+50+150" +repage "$2"
}
