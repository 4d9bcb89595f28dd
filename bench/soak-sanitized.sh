#!/usr/bin/env bash
# The soak under AddressSanitizer and UndefinedBehaviorSanitizer: configures a build of its
# own (RelWithDebInfo, -fsanitize=address,undefined), builds the headless driver, plays N
# quizzes (default 200) with bench/soak.sh and fails when any sanitizer report appears or
# the resident memory after the last quiz differs from that after quiz 10 by more than 5 %.
#   bench/soak-sanitized.sh [N] [mixed|right]      BUILD_DIR=build-asan JOBS=3 by default
# mixed (the default) has wrong answers, "I don't know" and their lessons among the right
# answers (bench/quiz-script.sh). 200 quizzes of right answers alone took 53 minutes on two
# cores; mixed ones take several times as long. 20 take a few minutes.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
N="${1:-200}"
ANSWERS="${2:-mixed}"
BUILD="${BUILD_DIR:-$ROOT/build-asan}"
JOBS="${JOBS:-3}"
if ! [[ "$N" =~ ^[0-9]+$ ]] || ((N < 10)); then
  echo "usage: soak-sanitized.sh [N] [mixed|right]   (N whole quizzes, 10 or more)" >&2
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
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null || { echo "soak-sanitized: configure failed" >&2; exit 1; }
cmake --build "$BUILD" -j"$JOBS" --target vexla-headless || { echo "soak-sanitized: build failed" >&2; exit 1; }

REPORTS="$(mktemp -d)"
trap 'rm -rf "$REPORTS"' EXIT
# Each sanitizer writes its reports to files of its own (log_path.PID), so a report is found
# whatever the run does with its standard error.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$REPORTS/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$REPORTS/ubsan"
# Nothing is drawn in the soak; SDL's dummy video driver keeps X out of it.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"

"$ROOT/bench/soak.sh" "$BUILD/src/app/vexla-headless" "$N" "$ANSWERS" | tee "$REPORTS/soak.out"
code=${PIPESTATUS[0]}

failures=0
for report in "$REPORTS"/asan.* "$REPORTS"/ubsan.*; do
  [[ -e "$report" ]] || continue
  echo "FAIL: sanitizer report $(basename "$report"):"
  head -n 40 "$report"
  failures=$((failures + 1))
done
((code == 0)) || { echo "FAIL: the soak ended with exit code $code"; failures=$((failures + 1)); }

rss_at() { awk -v k="$1" '$1 == "after" && $3 == k { for (i = 1; i <= NF; i++) if ($i == "RSS") print $(i + 1) }' "$REPORTS/soak.out" | head -n 1; }
early=$(rss_at 10)
late=$(rss_at "$N")
if [[ -z "$early" || -z "$late" || "$early" == "?" || "$late" == "?" ]]; then
  echo "FAIL: the resident memory after quiz 10 and after quiz $N was not read (${early:-none}, ${late:-none})"
  failures=$((failures + 1))
else
  read -r change within < <(awk -v a="$early" -v b="$late" 'BEGIN {
    d = (b - a) * 100 / a; printf "%.2f %d\n", d, (d <= 5 && d >= -5) }')
  echo "RSS after quiz 10: $early kB, after quiz $N: $late kB ($change %)"
  ((within)) || { echo "FAIL: the resident memory changed by more than 5 %"; failures=$((failures + 1)); }
fi

if ((failures)); then
  echo "soak-sanitized: $failures check(s) failed"
  exit 1
fi
echo "soak-sanitized: $N quizzes ($ANSWERS answers), no sanitizer report, memory within 5 %"
