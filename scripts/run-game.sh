#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh), building only the game (not the tests and
# benchmarks; scripts/run-tests.sh builds everything), then starts it in a window. Arguments
# go to the game, e.g. scripts/run-game.sh --size 960x540.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TARGETS=vexla-tables "$ROOT/scripts/setup.sh"

GAME="${BUILD_DIR:-$ROOT/build}/src/app/vexla-tables"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run-game: there is no display (DISPLAY is not set)." >&2
  echo "run-game: on a machine without a screen, try: xvfb-run -a $GAME $*" >&2
  exit 1
fi
exec "$GAME" "$@"
