#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh), then runs every test. Fails if any test fails or
# if no test was found.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TARGETS= "$ROOT/scripts/setup.sh"  # every target: the tests and benchmarks too
ctest --test-dir "${BUILD_DIR:-$ROOT/build}" --output-on-failure --no-tests=error -j8
