#!/usr/bin/env bash
# How well does the game teach? Builds the learner simulator, runs simulated children
# through four weeks of practice in the game, in the game with its spaced schedule off,
# and with flash cards, and writes the comparison:
#
#   scripts/learnsim-report.sh [learnsim options, e.g. --learners 40 --seed 2]
#
#   docs/learnsim/report.md     the tables
#   docs/learnsim/mastered.png  the plot (gnuplot, installed here when missing)
#   docs/learnsim/mastered.dat  the plot's data
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-3}"
OUT="$ROOT/docs/learnsim"

# The simulator: a configured build folder builds just it; a fresh checkout sets up first.
if [[ -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  cmake --build "$BUILD_DIR" --target learnsim -j"$JOBS"
else
  JOBS="$JOBS" "$ROOT/scripts/setup.sh"
fi

# gnuplot draws the plot; it is not something the game needs.
if ! command -v gnuplot >/dev/null 2>&1; then
  SUDO=()
  [[ "$(id -u)" -eq 0 ]] || SUDO=(sudo)
  echo "learnsim-report: installing gnuplot-nox"
  for attempt in 1 2 3 4 5; do
    if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends gnuplot-nox \
        || { "${SUDO[@]}" apt-get update && "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
               apt-get install -y --no-install-recommends gnuplot-nox; }; then
      break
    fi
    # Another install may hold the package lock: wait and try again.
    echo "learnsim-report: apt-get failed (attempt $attempt); retrying in 30 s" >&2
    sleep 30
  done
  command -v gnuplot >/dev/null 2>&1 || { echo "learnsim-report: gnuplot could not be installed" >&2; exit 1; }
fi

"$BUILD_DIR/tools/learnsim/learnsim" --out "$OUT" --workers "$JOBS" "$@" >/dev/null
gnuplot -e "datafile='$OUT/mastered.dat'; outfile='$OUT/mastered.png'" "$ROOT/tools/learnsim/mastered.gp"
echo "learnsim-report: wrote $OUT/report.md and $OUT/mastered.png"
