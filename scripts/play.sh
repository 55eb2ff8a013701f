#!/usr/bin/env bash
# Installs what is missing, builds the game and its data (not the tests,
# benchmarks or fuzz targets: scripts/test.sh builds those), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUSO_BUILD_TESTS=OFF -DKUSO_BUILD_BENCH=OFF
fi
# Only the game and its data, whatever else an older build folder was set up for.
cmake --build build --target kusochki kuso_data
exec build/game/kusochki "$@"
