#!/usr/bin/env bash
# The keypad tests read the shipped layouts. Run without $VEXLA_ASSETS they find them in the
# source tree they were built from; pointed at a folder without them, they fail, saying why,
# and never crash.
#
#   keys_tests_without_assets.sh QUIZVIEW_KEYS_TESTS
set -uo pipefail
BIN="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out="$(env -u VEXLA_ASSETS "$BIN" --gtest_filter='KeypadTest.*' 2>&1)"
code=$?
[[ "$code" == 0 ]] || fail "without VEXLA_ASSETS the tests ended with exit $code: $(tail -n 5 <<<"$out")"

empty="$(mktemp -d)"
trap 'rm -rf "$empty"' EXIT
out="$(VEXLA_ASSETS="$empty" "$BIN" --gtest_filter='KeypadTest.*:KeypadHolderTest.*' 2>&1)"
code=$?
[[ "$code" == 1 ]] || fail "with an assets folder without keypad.json the tests ended with exit $code, not a failure (1)"
grep -qF "no keypad layout normal in $empty/scene/keypad.json" <<<"$out" || fail "the failure does not say which file is missing"

((failures)) && exit 1
echo "keypad tests without their assets: fail clearly, never crash"
