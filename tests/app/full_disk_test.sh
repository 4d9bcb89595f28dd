#!/usr/bin/env bash
# A full disk during play: the data folder on a 200 KiB tmpfs, filled up after the first
# quiz and freed after the second, four quizzes in all. Nothing the store committed may be
# lost, the store must catch up once there is room, and the analytics outbox must hold
# whole lines only. Needs root (mount); elsewhere it is skipped (exit 77) and says why.
#   full_disk_test.sh PATH/vexla-headless PATH/vexla-tables PATH/bench/quiz-script.sh
set -uo pipefail
HEADLESS="$1"
GAME="$2"
QUIZ_SCRIPT="$3"
WORK="$(mktemp -d)"
DISK="$WORK/disk"
mkdir -p "$DISK"
cleanup() {
  [[ -n "${pid:-}" ]] && kill -9 "$pid" 2>/dev/null
  mountpoint -q "$DISK" && umount "$DISK"
  rm -rf "$WORK"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=200k tmpfs "$DISK" 2>"$WORK/mount.err"; then
  echo "SKIP: cannot mount a 200 KiB tmpfs here ($(head -c 200 "$WORK/mount.err")); the full disk is tested at store level only"
  exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
completed() { local n; n=$(grep -c "name OnQuizComplete" "$WORK/run.log" 2>/dev/null); echo "${n:-0}"; }
# Waits (up to 120 s) until the run has completed N quizzes, then pauses it.
pause_after() {
  for _ in $(seq 6000); do
    (($(completed) >= $1)) && { kill -STOP "$pid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.02
  done
  return 1
}

"$QUIZ_SCRIPT" 4 >"$WORK/quizzes.txt"
"$HEADLESS" --script "$WORK/quizzes.txt" --data-dir "$DISK/data" --seed 5 --log "$WORK/run.log" 2>/dev/null &
pid=$!

pause_after 1 || fail "the first quiz never ended"
dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null
echo "disk full after quiz $(completed): $(df -k "$DISK" | awk 'NR == 2 { print $4 }') kB free"
kill -CONT "$pid"
pause_after 2 || fail "the second quiz never ended"
rm -f "$DISK/filler"
echo "disk freed after quiz $(completed)"
kill -CONT "$pid"
wait "$pid"; code=$?
pid=
[[ "$code" == 0 ]] || fail "the run ended with exit code $code: $(grep -a 'error' "$WORK/run.log" | tail -3)"

quizzes=$(completed)
"$GAME" --dump-prefs --data-dir "$DISK/data" >"$WORK/prefs.txt" 2>"$WORK/prefs.err" || fail "dump-prefs failed: $(cat "$WORK/prefs.err")"
stored_quizzes=$(awk -F'\t' '$1 == "sequenceCompletionCount" { print $2 }' "$WORK/prefs.txt")
stored_answers=$(awk -F'\t' '$1 == "totalQuestionsAnswered" { print $2 }' "$WORK/prefs.txt")
read -r lines bad ended answered < <(python3 - "$DISK/data/analytics.jsonl" <<'PY'
import json, sys
lines = bad = ended = answered = 0
data = open(sys.argv[1], "rb").read()
if data and not data.endswith(b"\n"):
    bad += 1
for raw in data.splitlines():
    lines += 1
    try:
        event = json.loads(raw)
    except ValueError:
        bad += 1
        continue
    name = event.get("event")
    if name == "quiz_ended":
        ended += 1
    if name == "question_answered":
        p = {x["name"]: x["value"] for x in event["parameters"]}
        answered += p["answer_was_correct"] == 1 and p["answer_was_timed_out"] == 0
print(lines, bad, ended, answered)
PY
)
echo "played: $quizzes quizzes"
echo "store:     sequenceCompletionCount $stored_quizzes, totalQuestionsAnswered $stored_answers"
echo "analytics: quiz_ended $ended, right answers in time $answered ($lines lines, $bad not whole)"
[[ "$stored_quizzes" == "$quizzes" ]] || fail "the store kept $stored_quizzes of $quizzes quizzes"
[[ "$stored_answers" == 52 ]] || fail "the store kept $stored_answers of 52 right answers"
[[ "$bad" == 0 ]] || fail "the outbox holds $bad lines that are not whole JSON objects"
grep -qE "could not save .*(full|No space)" "$WORK/run.log" || fail "the log never said the store could not save: $(grep -a 'Preference store' "$WORK/run.log" | head -3)"
grep -qF "Preference store saved" "$WORK/run.log" || fail "the log never said the store caught up"
grep -qF "No space left on device" "$WORK/run.log" || fail "the outbox warning does not give the reason"
grep -a "Preference store" "$WORK/run.log" | sed 's/^/  log: /'
echo "  log: $(grep -ac "Analytics outbox .* cannot be written (No space left on device)" "$WORK/run.log") outbox warnings saying \"No space left on device\""

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
