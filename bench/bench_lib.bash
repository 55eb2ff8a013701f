# Shared by the benchmark scripts that run the real game. Sourced from the
# repository's root.

# Sets GAME_DIR to the game folder given ($1), else build-rel/game (a Release
# build), else build/game, as an absolute path; ends the script when none is built.
bench_game_dir() {
  GAME_DIR=${1:-}
  if [ -z "$GAME_DIR" ]; then
    for d in build-rel/game build/game; do [ -x "$d/kusochki" ] && GAME_DIR=$d && break; done
  fi
  [ -n "$GAME_DIR" ] && [ -x "$GAME_DIR/kusochki" ] || { echo "no game built (give its folder)" >&2; exit 1; }
  GAME_DIR=$(cd "$GAME_DIR" && pwd)
}
