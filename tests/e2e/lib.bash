# Helpers for end-to-end tests: run the real game under X, drive it with real
# input, look at the screen and at what lands on disk.
set -euo pipefail

: "${KUSO_GAME_DIR:?run through ctest or set KUSO_GAME_DIR}"

# Re-run the calling script under its own X server when none is there.
e2e_need_display() {
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$@"
  fi
}

E2E_TMP=""
GAME_PID=""
GAME_LOG=""

e2e_cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -KILL "$GAME_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
}

# A fresh home folder, silent audio, no message boxes, and the game in Russian
# whatever the machine's locale (the tests read its Russian texts and log
# lines; a test of another language sets KUSOCHKI_LANG after this).
e2e_setup() {
  E2E_TMP=$(mktemp -d /tmp/kusochki-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  export HOME="$E2E_TMP/home"
  mkdir -p "$HOME"
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
  export SDL_AUDIODRIVER=dummy
  export KUSOCHKI_NO_DIALOGS=1
  export KUSOCHKI_LANG=ru
  export LSAN_OPTIONS="suppressions=${KUSO_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  GAME_LOG="$E2E_TMP/game.log"
  PROFILE_DIR="$HOME/Documents/Kusochki/Kusochki"
  # The game's own settings files (game.xml, resource.xml, config.xml).
  CONFIG_DIR="$HOME/.config/kusochki"
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$GAME_LOG" ] && [ -f "$GAME_LOG" ]; then
    echo "--- last lines of the game's output ---" >&2
    tail -n 40 "$GAME_LOG" >&2
  fi
  exit 1
}

e2e_start_game() {
  (cd "$KUSO_GAME_DIR" && exec ./kusochki >"$GAME_LOG" 2>&1) &
  GAME_PID=$!
}

# Prints the id of the game's window once it is mapped.
e2e_wait_window() {
  local timeout=${1:-30} wid="" deadline
  deadline=$((SECONDS + timeout))
  # Counted in seconds, not in tries: on a busy machine each look takes time.
  while [ "$SECONDS" -lt "$deadline" ]; do
    # By class (with a UTF-8 locale the title is stored as UTF8_STRING), and
    # with a finder that ignores windows vanishing while it looks.
    wid=$("${KUSO_XFIND:?}" kusochki 2>/dev/null || true)
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.1
  done
  {
    echo "--- top-level windows ---"
    xwininfo -root -children 2>&1 | tail -n 20
    echo "--- the game's process ---"
    grep -E '^(State|Threads|VmRSS)' "/proc/$GAME_PID/status" 2>&1 || true
  } >&2
  fail "no game window within ${timeout}s"
}

# Sets WIN_X WIN_Y WIN_W WIN_H from the window's geometry.
e2e_window_geometry() {
  local info
  info=$(xwininfo -id "$1")
  WIN_X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  WIN_Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIN_W=$(awk '/Width:/ {print $NF}' <<<"$info")
  WIN_H=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# Waits for a line in the game's output.
e2e_wait_log() {
  local pattern=$1 timeout=${2:-30}
  for _ in $(seq 1 $((timeout * 10))); do
    grep -q -- "$pattern" "$GAME_LOG" 2>/dev/null && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before printing '$pattern'"
    sleep 0.1
  done
  fail "the game did not print '$pattern' within ${timeout}s"
}

e2e_screenshot() {
  import -window root "$1"
}

# Asks the window to close as a window manager would.
e2e_close_window() {
  "${KUSO_XCLOSE:?}" "$1"
}

# Waits for the game to end; sets GAME_STATUS to its exit status.
e2e_wait_exit() {
  local timeout=${1:-20}
  for _ in $(seq 1 $((timeout * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      GAME_STATUS=0
      wait "$GAME_PID" || GAME_STATUS=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "the game did not end within ${timeout}s"
}

# A scratch game folder for a first start: the built game and its shipped
# data, but not the configuration files older versions wrote there
# (resource.xml, config.xml, language.xml) and no edition pack, so the logos
# are logo1.png and logo2.png.
# KUSO_GAME_DIR points at it afterwards.
e2e_fresh_game_dir() {
  local src=$KUSO_GAME_DIR dst="$E2E_TMP/game" entry name
  mkdir -p "$dst"
  for entry in "$src"/* "$src"/.[!.]*; do
    [ -e "$entry" ] || continue
    name=$(basename "$entry")
    case "$name" in
      resource.xml|config.xml|language.xml|UWBD|*.tmp) continue ;;
    esac
    ln -s "$entry" "$dst/$name"
  done
  KUSO_GAME_DIR=$dst
}

# In the fresh game folder, gives the first `count` pictures of the frames
# list (every picture when count is 0) `pieces` pieces on their short side,
# and with a third argument ("true" or "false") that turning setting.
e2e_set_piece_counts() {
  local pieces=$1 count=${2:-0} rot=${3:-} list=$KUSO_GAME_DIR/pzls.xml
  awk -v n0="$pieces" -v limit="$count" -v rot="$rot" \
    '(limit == 0 || n < limit) && /amount="/ {
       sub(/amount="[0-9]*"/, "amount=\"" n0 "\"")
       if (rot != "") sub(/rot="[a-z]*"/, "rot=\"" rot "\"")
       n++
     } { print }' \
    "$list" >"$list.new"
  # Replaces the link to the shipped list, never the shipped list itself.
  mv -f "$list.new" "$list"
  grep -q "amount=\"$pieces\"" "$list" || fail "could not prepare the frames list"
}

# The colour of one pixel of an image as RRGGBB.
e2e_pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# True when two RRGGBB colours differ by at most tol (default 24) per channel.
e2e_near() {
  local a=$1 b=$2 tol=${3:-24} i x y d
  for i in 0 2 4; do
    x=$((16#${a:$i:2})); y=$((16#${b:$i:2})); d=$((x - y)); [ $d -lt 0 ] && d=$((-d))
    [ $d -le "$tol" ] || return 1
  done
}

# Number of distinct colours in an image.
e2e_colours() {
  identify -format "%k" "$1"
}

# Per cent of an image's pixels that are pure white.
e2e_white_percent() {
  convert "$1" -fill black +opaque white -fill white -opaque white -colorspace gray -format "%[fx:int(100*mean+0.5)]" info:
}

# Number of pixels that differ between two images of the same size.
e2e_diff_pixels() {
  { compare -metric AE "$1" "$2" null: 2>&1 || true; } | awk '{printf "%d\n", $1}'
}

# A left click as a hand gives it: the button stays down for a moment, so the
# game sees the press and the release in different frames.
e2e_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
}

# Per cent of the pixels of an image, drawn at its natural size centred on
# (cx, cy) over a black background, that a screenshot does not show.
e2e_image_miss_percent() {
  local shot=$1 image=$2 cx=$3 cy=$4 w h flat crop
  w=$(identify -format "%w" "$image"); h=$(identify -format "%h" "$image")
  flat="$E2E_TMP/flat-$$.png"; crop="$E2E_TMP/crop-$$.png"
  convert "$image" -background black -alpha remove -alpha off "$flat"
  convert "$shot" -crop "${w}x${h}+$((cx - w / 2))+$((cy - h / 2))" +repage -alpha off "$crop"
  { compare -metric AE -fuzz 12% "$crop" "$flat" null: 2>&1 || true; } |
    awk -v n=$((w * h)) '{printf "%d\n", 100 * $1 / n}'
}

# A key as a hand presses it: down long enough that the game sees the press,
# and shorter than the keyboard's repeat delay
# even when a frame takes long on a busy machine (a press and a release
# handled in one frame are not seen, as with clicks).
e2e_key() {
  xdotool keydown "$1"
  sleep 0.5
  xdotool keyup "$1"
}

# A left click held long enough for slow frames (a busy machine, a big board).
e2e_slow_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 1.5
  xdotool mouseup 1
}

# The first piece taken on a board brings the pocket's help (after the
# board's own help was closed); Enter closes it.
e2e_take_first_piece() {
  e2e_slow_click "$1" "$2"
  e2e_wait_log "^@help kind=2" 60
  e2e_key Return
  e2e_wait_log_count "^@help-closed$" 2 60
}

# A double click as a hand gives it.
e2e_double_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
  sleep 0.08
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
}

# A drag with the left button, in a few steps.
e2e_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i
  xdotool mousemove "$x0" "$y0"
  sleep 0.1
  xdotool mousedown 1
  sleep 1
  for i in 1 2 3 4 5; do
    xdotool mousemove $((x0 + (x1 - x0) * i / 5)) $((y0 + (y1 - y0) * i / 5))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
}

# Waits until a line occurs at least n times in the game's output.
e2e_wait_log_count() {
  local pattern=$1 n=$2 timeout=${3:-30}
  for _ in $(seq 1 $((timeout * 10))); do
    [ "$(grep -c -- "$pattern" "$GAME_LOG" 2>/dev/null || true)" -ge "$n" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before printing '$pattern' $n times"
    sleep 0.1
  done
  fail "the game did not print '$pattern' $n times within ${timeout}s"
}

# The game's test-log lines (docs/TESTLOG.md) read "@event key=value ...".
# The value of a field in the last line of an event, as printed (space and
# '%' in it come as %20 and %25). The event may carry a filter on its
# first fields: e2e_field "menu-button name=exit" at.
e2e_field() {
  # Empty, not a failure, when there is no such line yet.
  { grep -a -- "^@$1\( \|\$\)" "$GAME_LOG" || true; } | tail -n 1 | tr ' ' '\n' | sed -n "s/^$2=//p" | head -n 1
}

# A point field ("x,y") of the last line of an event, as "x y".
e2e_xy() {
  e2e_field "$1" "$2" | tr ',' ' '
}

# A text as it stands in a test-log value.
e2e_escape() {
  local s=$1
  s=${s//%/%25}
  printf '%s' "${s// /%20}"
}

# Test-log values back as text, a line at a time.
e2e_unescape() {
  local line
  while IFS= read -r line; do printf '%b\n' "${line//%/\\x}"; done
}

# The pieces' places from the log (KUSOCHKI_LOG_PLACES), one a line:
# "index x y column row turn group".
e2e_pieces() {
  sed -nE 's/^@piece index=([0-9]+) at=(-?[0-9]+),(-?[0-9]+) cell=([0-9]+),([0-9]+) turn=([0-9]+) group=(-?[0-9]+)$/\1 \2 \3 \4 \5 \6 \7/p' \
    "${1:-$GAME_LOG}"
}

# Screenshots taken while the game runs are best saved as BMP (e2e_screenshot
# with a .bmp name): PNG compression of a full screen takes seconds on a busy
# machine. With E2E_KEEP set, this turns a folder's BMPs into PNGs to look at.
e2e_keep_shots() {
  local f
  [ -n "${E2E_KEEP:-}" ] || return 0
  for f in "$1"/*.bmp; do
    [ -e "$f" ] || continue
    convert "$f" "${f%.bmp}.png" && rm -f "$f"
  done
  echo "screenshots in $1"
}

# Joins made so far on the board now open, as its last score line says (one
# line a frame: a drop that makes two joins at once shows them on one line);
# 0 before its first join.
e2e_joins_shown() {
  awk '/^@puzzle-cut / {n = 0} /^@score points=[0-9]+ joins=[0-9]+/ {sub(/.*joins=/, ""); n = $0 + 0}
       END {print n + 0}' "$GAME_LOG" 2>/dev/null || echo 0
}

# Holds F9 (the test aid KUSOCHKI_TEST_ASSEMBLE: it carries the next piece
# beside its neighbour) until the command given succeeds (a slow frame still
# sees the press); presses again if the piece landed beside a moving one and
# did not join. $1 names the join for the failure message.
e2e_f9_until() {
  local what=$1 try
  shift
  for try in 1 2 3 4 5; do
    xdotool keydown F9
    for _ in $(seq 1 80); do
      if "$@"; then
        xdotool keyup F9
        sleep 0.5
        return 0
      fi
      kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
      sleep 0.1
    done
    xdotool keyup F9
    sleep 0.3
  done
  fail "F9 made no $what after $try presses"
}

e2e_joins_at_least() { [ "$(e2e_joins_shown)" -ge "$1" ]; }
e2e_score_lines_over() { [ "$(grep -c '^@score ' "$GAME_LOG" 2>/dev/null || true)" -gt "$1" ]; }

# The i-th join of the board now open.
e2e_f9_join() { e2e_f9_until "join $1" e2e_joins_at_least "$1"; }

# One more scored frame, whatever board is open (a resumed one shows its
# joins so far on its first score line).
e2e_f9_join_one() {
  e2e_f9_until "join" e2e_score_lines_over "$(grep -c '^@score ' "$GAME_LOG" 2>/dev/null || true)"
}

# Leaves the board as a player who keeps the puzzle for later: Escape, OK to
# leaving, OK to saving; returns once the save is on disk.
e2e_leave_and_save() {
  local ox oy
  e2e_key Escape
  e2e_wait_log "^@quit-question " 30
  read -r ox oy < <(e2e_xy quit-question ok)
  e2e_slow_click "$ox" "$oy"
  e2e_wait_log "^@save-question " 30
  read -r ox oy < <(e2e_xy save-question ok)
  e2e_slow_click "$ox" "$oy"
  e2e_wait_log "^@puzzle-saved " 30
}

# The pieces' places of the last "@pieces" block only (where everything lies
# now), in the form of e2e_pieces.
e2e_last_pieces() {
  awk '/^@pieces / { n = 0 } /^@piece / { line[n++] = $0 } END { for (i = 0; i < n; i++) print line[i] }' \
    "${1:-$GAME_LOG}" | e2e_pieces /dev/stdin
}

# The last view printed (KUSOCHKI_LOG_PLACES) as "zoom offset_x offset_y".
# A piece's "at" is in board pixels: on the window it is at * zoom + offset.
e2e_view() {
  echo "$(e2e_field view zoom) $(e2e_xy view offset)"
}

# Waits until the last view satisfies an awk condition on z, ox and oy.
e2e_wait_view() {
  local cond=$1 what=$2 timeout=${3:-30}
  for _ in $(seq 1 $((timeout * 10))); do
    if e2e_view | awk "{ z = \$1; ox = \$2; oy = \$3; exit !(NF == 3 && ($cond)) }"; then return 0; fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    sleep 0.1
  done
  fail "$what (the view is $(e2e_view))"
}
