# Helpers for end-to-end tests: run the real game under X, drive it with real
# input, look at the screen and at what lands on disk.
set -euo pipefail

: "${KUSO_GAME_DIR:?run through ctest or set KUSO_GAME_DIR}"

# Re-run the calling script under its own X server when none is there.
e2e_need_display() {
  if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$@"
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

# A fresh home folder, silent audio, no message boxes.
e2e_setup() {
  E2E_TMP=$(mktemp -d /tmp/kusochki-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  export HOME="$E2E_TMP/home"
  mkdir -p "$HOME"
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
  export SDL_AUDIODRIVER=dummy
  export KUSOCHKI_NO_DIALOGS=1
  export LSAN_OPTIONS="suppressions=${KUSO_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  GAME_LOG="$E2E_TMP/game.log"
  PROFILE_DIR="$HOME/Documents/Kusochki/Kusochki"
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
  local timeout=${1:-30} wid=""
  for _ in $(seq 1 $((timeout * 10))); do
    wid=$(xdotool search --onlyvisible --name '^Kusochki$' 2>/dev/null | head -n 1 || true)
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.1
  done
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
