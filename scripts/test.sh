#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan,
# and runs every test (unit and end-to-end) under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUSO_SANITIZE=ON
fi
cmake --build build-asan
cd build-asan
export SDL_AUDIODRIVER=dummy KUSOCHKI_NO_DIALOGS=1
# -noreset: the server would start afresh whenever its last client left (a
# test between two starts of the game), and a game connecting just then can
# come up with no window on the screen.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j2 "$@"
