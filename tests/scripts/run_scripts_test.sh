#!/usr/bin/env bash
# scripts/run-game.sh builds the game alone; scripts/run-tests.sh builds everything. Run with
# stand-ins for dpkg-query, cmake and ctest that record what they were asked.
#
#   run_scripts_test.sh SOURCE_TREE
set -uo pipefail
ROOT="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$WORK/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s/cmake.log"\n' "$WORK" >"$WORK/bin/cmake"
printf '#!/bin/sh\necho "$*" >>"%s/ctest.log"\n' "$WORK" >"$WORK/bin/ctest"
chmod +x "$WORK/bin/"*
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# No display: run-game stops after building, before starting the game.
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$WORK/bin:$PATH" BUILD_DIR="$WORK/build" BUILD_TARGETS=everything \
  bash "$ROOT/scripts/run-game.sh" >"$WORK/game.out" 2>&1
build="$(grep -- '--build' "$WORK/cmake.log")"
[[ "$build" == *"--target vexla-tables" ]] || fail "run-game.sh builds '$build', not the game alone"
grep -q "there is no display" "$WORK/game.out" || fail "run-game.sh: $(cat "$WORK/game.out")"

rm -f "$WORK/cmake.log"
PATH="$WORK/bin:$PATH" BUILD_DIR="$WORK/build" BUILD_TARGETS=vexla-tables bash "$ROOT/scripts/run-tests.sh" \
  >"$WORK/tests.out" 2>&1 || fail "run-tests.sh failed: $(cat "$WORK/tests.out")"
build="$(grep -- '--build' "$WORK/cmake.log")"
[[ "$build" != *"--target"* ]] || fail "run-tests.sh builds only '$build'"
[[ -s "$WORK/ctest.log" ]] || fail "run-tests.sh ran no tests"

((failures)) && exit 1
echo "run-game.sh builds the game alone, run-tests.sh everything"
