#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz) and runs
# each one for a given time, at most JOBS at once, at the lowest priority.
#   scripts/fuzz.sh [seconds per target (default 60)] [target names...]
# Targets are the fuzz/targets/fuzz_<name>.cpp names ("pack", "font", ...);
# all of them when none are named; "name=seconds" gives one target a time
# of its own. New inputs go to build-fuzz/corpus/<name>
# (the seeds in fuzz/corpus/<name> stay as they are); crashing inputs go to
# build-fuzz/crashes/<name>/ and are listed at the end. Logs: build-fuzz/logs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
JOBS=${JOBS:-2}
root=$PWD
build=$root/build-fuzz

if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/setup-deps.sh
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKUSO_FUZZ=ON -DKUSO_BUILD_TESTS=OFF -DKUSO_BUILD_BENCH=OFF -DKUSO_BUILD_DATA=OFF "${launcher[@]}"
fi

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/targets/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    names+=("${n#fuzz_}")
  done
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_${n%%=*}"); done
nice -n 19 cmake --build "$build" -j2 --target "${targets[@]}"

mkdir -p "$build/logs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KUSOCHKI_NO_DIALOGS=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_one() {
  local n=${1%%=*} seconds=$seconds
  [ "$1" = "$n" ] || seconds=${1#*=}
  mkdir -p "$build/corpus/$n" "$build/crashes/$n"
  nice -n 19 "$build/fuzz/fuzz_$n" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$n/" \
    "$build/corpus/$n" "$root/fuzz/corpus/$n" >"$build/logs/$n.log" 2>&1 || true
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$n.log" | grep -o '[0-9]*$' || echo "?")
  echo "$n: ${seconds}s, ${runs:-?} executions, $(find "$build/crashes/$n" -type f | wc -l) crashing inputs"
}

running=0
for n in "${names[@]}"; do
  run_one "$n" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
echo "Crashing inputs (if any):"
find "$build/crashes" -type f | sort
