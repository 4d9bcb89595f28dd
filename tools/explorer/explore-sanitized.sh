#!/usr/bin/env bash
# The explorer's long run under AddressSanitizer and UndefinedBehaviorSanitizer: configures
# a build of its own (RelWithDebInfo, -fsanitize=address,undefined, the same as the
# sanitizer soak's), builds vexla-explorer, and explores seeds taken from the clock for M
# minutes (default 60) in J processes (default 2), every fourth seed on SDL's dummy video
# driver (real drawing) and the rest on the test machine, going on after each failure to
# look for others. A sanitizer report ends that seed's game with a crash, which is shrunk
# like any other failure. Failing step lists are saved in OUT_DIR (default
# build-asan/explorer-long); the summary at the end names every failure and its seeds.
#   tools/explorer/explore-sanitized.sh [MINUTES]      BUILD_DIR=build-asan JOBS=3 RUN_JOBS=2 OUT_DIR=...
# Exit code: 0 when nothing broke, 1 when something did, 2 on a usage error.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
MINUTES="${1:-60}"
BUILD="${BUILD_DIR:-$ROOT/build-asan}"
JOBS="${JOBS:-3}"
RUN_JOBS="${RUN_JOBS:-2}"
OUT="${OUT_DIR:-$BUILD/explorer-long}"
if ! [[ "$MINUTES" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
  echo "usage: explore-sanitized.sh [MINUTES]   (default 60)" >&2
  exit 2
fi

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
generator=()
[[ -f "$BUILD/CMakeCache.txt" ]] || generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$ROOT" -B "$BUILD" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXLA_BUILD_TESTS=OFF -DVEXLA_BUILD_BENCH=OFF -DVEXLA_BUILD_FUZZ=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null || { echo "explore-sanitized: configure failed" >&2; exit 1; }
cmake --build "$BUILD" -j"$JOBS" --target vexla-explorer vexla-headless || { echo "explore-sanitized: build failed" >&2; exit 1; }

# A report stops the game at once and goes to its standard error, which the explorer keeps
# and shows with the crash; leaks are looked for when each game ends.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
mkdir -p "$OUT"
echo "explore-sanitized: $MINUTES minutes, $RUN_JOBS processes, failing lists in $OUT"
"$BUILD/tools/explorer/vexla-explorer" --clock --minutes "$MINUTES" --steps 20000 --jobs "$RUN_JOBS" \
  --host mixed --keep-going --shrink-seconds 120 --quiet-seconds 600 --out "$OUT"
