#!/usr/bin/env bash
# The real game as a player runs it: starts the game under a virtual X
# server with a board of 360 and of 1,000 pieces, drives its real window
# with xdotool, and prints what the whole process costs (every thread, the
# rasteriser's included, from /proc) in each of these moments:
#   idle menu, choose a puzzle -> board settled, idle board,
#   pointer wandering over the board, a piece dragged in circles,
# with the busiest thread, frames a second, the median share of the window
# a frame shows, and peak memory. Figures to read, not a test.
#   bash bench/bench_session.sh [game folder [seconds per moment]]
# The game folder defaults to build-rel/game (a Release build), else build/game.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.bash
bench_game_dir "${1:-}"
SECS=${2:-10}
COUNTS=${KUSO_BENCH_COUNTS:-"360 1000"}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$GAME_DIR" "$SECS"
fi

TMP=$(mktemp -d /tmp/kusochki-session-XXXXXX)
PID=""
trap '[ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null; rm -rf "$TMP"' EXIT
export SDL_AUDIODRIVER=dummy KUSOCHKI_NO_DIALOGS=1 KUSOCHKI_LOG_PLACES=1
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
TICKS=$(getconf CLK_TCK)

die() {
  echo "bench_session: $*" >&2
  [ -f "$TMP/game.log" ] && tail -n 20 "$TMP/game.log" >&2
  exit 1
}

wait_log() {
  local pattern=$1 timeout=${2:-60}
  for _ in $(seq 1 $((timeout * 10))); do
    grep -q -- "$pattern" "$TMP/game.log" 2>/dev/null && return 0
    kill -0 "$PID" 2>/dev/null || die "the game ended before printing '$pattern'"
    sleep 0.1
  done
  die "no '$pattern' within ${timeout}s"
}

key() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; }

# "tid ticks" for every thread of the game, ticks of user and system time.
thread_ticks() {
  local t
  for t in /proc/"$PID"/task/*; do
    # Fields after the command name, which may hold spaces: 12 and 13 there.
    awk -v id="${t##*/}" '{sub(/^.*\) /, ""); print id, $12 + $13}' "$t/stat" 2>/dev/null || true
  done
}

# Starts a measured moment: remembers time, threads' ticks, frames logged.
begin() {
  T0=$EPOCHREALTIME
  thread_ticks >"$TMP/ticks0"
  F0=$(wc -l <"$TMP/frames.log")
}

# Ends it and prints its row: name, CPU s/s of the process and of its
# busiest thread, frames drawn and shown a second, median share shown.
end() {
  local name=$1 t1 f1 share
  t1=$EPOCHREALTIME
  thread_ticks >"$TMP/ticks1"
  f1=$(wc -l <"$TMP/frames.log")
  local secs
  secs=$(awk -v a="$T0" -v b="$t1" 'BEGIN {print b - a}')
  read -r all busiest < <(awk -v tck="$TICKS" -v s="$secs" '
    NR == FNR {before[$1] = $2; next}
    {d = $2 - before[$1]; all += d; if (d > top) top = d}
    END {printf "%.3f %.3f\n", all / tck / s, top / tck / s}' "$TMP/ticks0" "$TMP/ticks1")
  local frames="$TMP/moment.frames"
  sed -n "$((F0 + 1)),${f1}p" "$TMP/frames.log" >"$frames"
  read -r drawn shown < <(awk -v s="$secs" '{n++; if ($3 > 0) m++} END {printf "%.1f %.1f\n", n / s, m / s}' "$frames")
  # The median share of the window over the frames that showed anything.
  share=$(awk -v px="$PIXELS" '$3 > 0 {printf "%.6f\n", $3 / px}' "$frames" | sort -n |
    awk '{v[NR] = $1} END {if (NR) printf "%.2f", v[int((NR + 1) / 2)] * 100; else print "0"}')
  printf "%-32s %8s %8s %8s %8s %8s\n" "$name" "$all" "$busiest" "$drawn" "$shown" "$share%"
}

# The pointer along a curve over the board, 50 moves a second, one
# xdotool for the whole way; with a button held when $2 is "drag".
wander() {
  local secs=$1 mode=$2 cx=$3 cy=$4 rx=$5 ry=$6 n args=() i x y
  n=$((secs * 50))
  for i in $(seq 0 "$n"); do
    read -r x y < <(awk -v i="$i" -v cx="$cx" -v cy="$cy" -v rx="$rx" -v ry="$ry" -v m="$mode" 'BEGIN {
      a = i * 0.05
      if (m == "drag") {printf "%d %d\n", cx + rx * cos(a), cy + ry * sin(a)}
      else {printf "%d %d\n", cx + rx * sin(a * 0.7), cy + ry * sin(a * 1.3)}}')
    args+=(mousemove "$x" "$y" sleep 0.02)
  done
  xdotool "${args[@]}"
}

run_board() {
  local count=$1 home="$TMP/home$count" dir="$TMP/game$count" entry name
  rm -f "$TMP/game.log" "$TMP/frames.log"
  mkdir -p "$home" "$dir"
  for entry in "$GAME_DIR"/*; do
    name=$(basename "$entry")
    case "$name" in pzls.xml) continue ;; esac
    ln -s "$entry" "$dir/$name"
  done
  # Every picture of the book cut into `count` pieces, none turned.
  awk -v n0="$count" '/amount="/ {sub(/amount="[0-9]*"/, "amount=\"" n0 "\""); sub(/rot="[a-z]*"/, "rot=\"false\"")} {print}' \
    "$GAME_DIR/pzls.xml" >"$dir/pzls.xml"
  (cd "$dir" && HOME="$home" KUSOCHKI_FRAME_LOG="$TMP/frames.log" exec ./kusochki >"$TMP/game.log" 2>&1) &
  PID=$!
  wait_log "^@init-complete$" 90
  wait_log "^@menu-button name=change " 90
  local wid info wx wy ww wh
  wid=$(xdotool search --sync --class kusochki | head -n 1)
  info=$(xwininfo -id "$wid")
  wx=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  wy=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  ww=$(awk '/Width:/ {print $NF}' <<<"$info")
  wh=$(awk '/Height:/ {print $NF}' <<<"$info")
  PIXELS=$((ww * wh))
  # The pointer rests on the board's wooden edge: no piece, no button.
  local rx=$((wx + 8)) ry=$((wy + wh / 2))
  xdotool mousemove "$rx" "$ry"
  # The pointer's last snowflakes fall.
  sleep 5

  begin; sleep "$SECS"; end "idle menu"

  # Choose -> settled: from the key until a second passes with no frame
  # that changed anything (the pieces have flown in).
  local t0 c0 settled=""
  begin
  t0=$EPOCHREALTIME
  # KUSO_BENCH_PERF=file also records where choosing's time goes (file.choose.N).
  if [ -n "${KUSO_BENCH_PERF:-}" ]; then
    perf record -q -g -p "$PID" -o "$KUSO_BENCH_PERF.choose.$count" -- sleep 8 >/dev/null 2>&1 &
  fi
  key Return
  wait_log "^@puzzle-cut " 120
  local pieces
  pieces=$(grep -c "^@piece " "$TMP/game.log" || true)
  for _ in $(seq 1 600); do
    sleep 0.1
    local last
    last=$(tail -n 200 "$TMP/frames.log" | awk '$2 == 1 {t = $1} END {print t + 0}')
    local nowms
    nowms=$(tail -n 1 "$TMP/frames.log" | awk '{print $1}')
    # The log's clock is the game's; a quiet second there is a quiet second.
    if [ "$((nowms - last))" -ge 1000 ] 2>/dev/null; then settled=1; break; fi
  done
  [ -n "$settled" ] || die "the board never settled"
  local took
  took=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.2f", b - a - 1}')
  echo "-- ${pieces} pieces; the board settled ${took} s after the key (the second of quiet left out)"
  end "choose -> board settled"
  # The first puzzle's help comes a few seconds after the cut.
  if grep -q "^@help kind=1" "$TMP/game.log"; then
    wait_log "^@help-shown$" 30
    key Return
    wait_log "^@help-closed$" 30
  fi
  sleep 2

  begin; sleep "$SECS"; end "idle board"

  local cx=$((wx + ww / 2)) cy=$((wy + wh / 2))
  begin; wander "$SECS" wander "$cx" "$cy" $((ww / 3)) $((wh / 4)); end "pointer wandering"
  xdotool mousemove "$rx" "$ry"
  sleep 2

  # A piece resting well inside the board, taken once (the pocket's help
  # comes with the first piece taken) and then dragged in circles.
  # Piece places are board pixels: the view (zoom, offset) puts them on the window.
  local px py vz=1 vx=0 vy=0
  read -r vz vx vy < <(sed -nE 's/^@view zoom=([0-9.]+) offset=(-?[0-9.]+),(-?[0-9.]+).*/\1 \2 \3/p' \
    "$TMP/game.log" | tail -n 1) || true
  read -r px py < <(sed -nE 's/^@piece index=[0-9]+ at=(-?[0-9]+),(-?[0-9]+) .*/\1 \2/p' "$TMP/game.log" |
    awk -v z="${vz:-1}" -v ox="${vx:-0}" -v oy="${vy:-0}" \
      -v x0="$((ww / 4))" -v x1="$((ww * 3 / 4))" -v y0="$((wh / 4))" -v y1="$((wh * 3 / 4))" \
      '{x = $1 * z + ox; y = $2 * z + oy} x > x0 && x < x1 && y > y0 && y < y1 {printf "%d %d\n", x, y; exit}')
  [ -n "${px:-}" ] || die "no piece inside the board"
  px=$((wx + px)) py=$((wy + py))
  xdotool mousemove "$px" "$py" sleep 0.2 mousedown 1 sleep 0.3 mouseup 1
  sleep 1
  if grep -q "^@help kind=2" "$TMP/game.log"; then
    key Return
    sleep 1
  fi
  xdotool mousemove "$px" "$py" sleep 0.3 mousedown 1 sleep 0.3
  # KUSO_BENCH_PERF=file records where the drag's time goes (perf, every thread; file.N);
  # KUSO_BENCH_PERF_OPTS replaces its -g (for example "--call-graph dwarf -F 4000").
  local perfpid=""
  if [ -n "${KUSO_BENCH_PERF:-}" ]; then
    perf record -q ${KUSO_BENCH_PERF_OPTS:--g} -p "$PID" -o "$KUSO_BENCH_PERF.$pieces" -- sleep "$SECS" >/dev/null 2>&1 &
    perfpid=$!
  fi
  begin; wander "$SECS" drag "$px" "$py" 120 90; end "piece dragged in circles"
  [ -n "$perfpid" ] && wait "$perfpid" || true
  xdotool mouseup 1
  sleep 1
  local hwm rss
  hwm=$(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$PID/status")
  rss=$(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$PID/status")
  echo "memory with the board open: peak ${hwm} MB, now ${rss} MB"
  [ -n "${KUSO_BENCH_SMAPS:-}" ] && cp "/proc/$PID/smaps" "$KUSO_BENCH_SMAPS.$pieces"
  kill -TERM "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

printf "%-32s %8s %8s %8s %8s %8s\n" "moment" "CPU s/s" "busiest" "drawn/s" "shown/s" "shown"
for count in $COUNTS; do run_board "$count"; done
