#!/usr/bin/env bash
# Start-up as the player waits for it: starts the real game a few times under
# a virtual X server (fresh home folder, silent audio) and prints the median
# time from the start to the end of the logos, and from there to the first
# frame of the game's own screen (the menu). Figures to read, not a test.
#   bash bench/bench_startup.sh [game folder [runs]]
# The game folder defaults to build-rel/game (a Release build), else build/game.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.bash
bench_game_dir "${1:-}"
RUNS=${2:-5}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$GAME_DIR" "$RUNS"
fi

TMP=$(mktemp -d /tmp/kusochki-startup-XXXXXX)
trap 'rm -rf "$TMP"' EXIT
export SDL_AUDIODRIVER=dummy KUSOCHKI_NO_DIALOGS=1
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME

median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "?"}'; }

logos=() menu=()
for run in $(seq 1 "$RUNS"); do
  export HOME="$TMP/home$run"
  mkdir -p "$HOME"
  log="$TMP/run$run.log"
  start=$EPOCHREALTIME
  pushd "$GAME_DIR" >/dev/null
  ./kusochki > >(while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >"$log") 2>&1 &
  pid=$!
  popd >/dev/null
  for _ in $(seq 1 600); do
    grep -q " @first-frame$" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.2
  t_logos=$(awk '/ @logos-done$/ {print $1; exit}' "$log")
  t_menu=$(awk '/ @first-frame$/ {print $1; exit}' "$log")
  if [ -z "$t_logos" ] || [ -z "$t_menu" ]; then
    echo "run $run: the game did not reach its menu" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  l=$(awk -v a="$start" -v b="$t_logos" 'BEGIN {printf "%.3f", b - a}')
  m=$(awk -v a="$t_logos" -v b="$t_menu" 'BEGIN {printf "%.3f", b - a}')
  echo "run $run: logos over after ${l} s, menu ${m} s later"
  logos+=("$l") menu+=("$m")
done
echo "median of $RUNS runs: start to end of logos $(printf '%s\n' "${logos[@]}" | median) s," \
  "end of logos to menu $(printf '%s\n' "${menu[@]}" | median) s"
