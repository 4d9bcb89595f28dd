#!/usr/bin/env bash
# The soak: N quizzes (default 200) in one headless run, with the resident memory read from
# /proc after quiz 10 and after the last quiz, and the peak at the end. Best on a Release
# build:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLA_BUILD_TESTS=OFF
#   cmake --build build-rel --target vexla-headless
#   bench/soak.sh build-rel/src/app/vexla-headless [N] [right|mixed]
# right (the default) answers every question right; mixed adds a wrong answer and its lesson
# to each quiz and an "I don't know" and its lesson to every second one (bench/quiz-script.sh).
# Prints "after quiz K: RSS kB" lines and the run's peak (VmHWM).
set -uo pipefail
HEADLESS="${1:?usage: soak.sh PATH/vexla-headless [N] [right|mixed]}"
N="${2:-200}"
ANSWERS="${3:-right}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$HERE/quiz-script.sh" "$N" "$ANSWERS" >"$WORK/soak.txt" || exit 2
"$HEADLESS" --script "$WORK/soak.txt" --data-dir "$WORK/data" --seed 1 --log "$WORK/soak.log" 2>"$WORK/err" &
pid=$!
declare -A marks=([10]=1 ["$N"]=1)
done_count=0
peak=0
while kill -0 "$pid" 2>/dev/null; do
  count=$(grep -c "name OnQuizComplete" "$WORK/soak.log" 2>/dev/null)
  if [[ -r /proc/$pid/status ]]; then
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [[ -n "$hwm" ]] && ((hwm > peak)) && peak=$hwm
  fi
  if ((count > done_count)); then
    for k in "${!marks[@]}"; do
      if ((count >= k)) && [[ "${marks[$k]}" == 1 ]]; then
        rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
        echo "after quiz $k (seen $count): RSS ${rss:-?} kB"
        marks[$k]=0
      fi
    done
    done_count=$count
  fi
  sleep 0.05
done
wait "$pid"; code=$?
echo "exit code $code, quizzes completed: $(grep -c "name OnQuizComplete" "$WORK/soak.log"), peak RSS ${peak} kB"
if ((code != 0)); then
  echo "the run's last error lines:"
  tail -n 20 "$WORK/err"
fi
# The headless driver reads the store itself: a build with the driver alone has no game
# program next to it.
"$HEADLESS" --dump-prefs --data-dir "$WORK/data" | grep -E "^(sequenceCompletionCount|totalQuestionsAnswered)"
exit "$code"
