#!/usr/bin/env bash
# The game ended in the two seconds between a quiz's last answer and its sticker packet:
# kill -9 at moments spread over that gap, then SIGTERM and SIGINT in it. However it ends
# there, the store holds the quiz's completion together with its stickers, or neither.
#   quiz_end_kill_test.sh PATH/vexla-headless PATH/vexla-tables
set -uo pipefail
HEADLESS="$1"
GAME="$2"
WORK="$(mktemp -d)"
cleanup() {
  [[ -n "${pid:-}" ]] && kill -9 "$pid" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
export VEXLA_DATA_DIR="$WORK/default-data"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
COMPLETE="EventManager firing event with name OnQuizComplete"
END_VIEW="EventManager firing event with name OnRequestQuizEndView"

# One first quiz (ten right answers) of the Animal Friends pack, then time for its packet.
{
  echo "select-pack animals"
  echo "start-quiz"
  echo "wait 1.6"
  for _ in $(seq 10); do echo "answer right"; echo "wait 1.2"; done
  echo "wait 8"
} >"$WORK/quiz.txt"

# play_until_complete RUN: plays the quiz in the background and stops the process
# (SIGSTOP) as soon as its log says the quiz completed: in the tick that completes it, or
# just after.
play_until_complete() {
  "$HEADLESS" --script "$WORK/quiz.txt" --data-dir "$WORK/$1" --seed 4 --log "$WORK/$1.log" 2>/dev/null &
  pid=$!
  for _ in $(seq 6000); do
    if grep -qF "$COMPLETE" "$WORK/$1.log" 2>/dev/null; then
      kill -STOP "$pid"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

# Every quiz stored as completed has its award stored: three new stickers for a pack's
# first completion. Sets completed to the number of completed quizzes stored.
check_together() {
  local run="$1" how="$2" p owned
  "$GAME" --dump-prefs --data-dir "$WORK/$run" >"$WORK/$run.prefs" 2>"$WORK/$run.err" ||
    fail "$how: the store cannot be read whole: $(cat "$WORK/$run.err")"
  read -r completed p owned < <(awk -F'\t' '
    $1 == "sequenceCompletionCount" { s = $2 }
    $1 == "stickercollector_animals:completionCount" { p = $2 }
    $1 ~ /^stickercollector_animals_/ && $2 !~ /^0_/ { owned++ }
    END { print s + 0, p + 0, owned + 0 }' "$WORK/$run.prefs")
  [[ "$completed" == "$p" ]] || fail "$how: $completed completed quiz(zes) stored, $p of them with their award"
  [[ "$owned" == $((3 * p)) ]] || fail "$how: $owned stickers owned after $p award(s) of three"
}

# How long the gap lasts in real time on this machine (the driver runs faster than the
# clock): a quiz played to its packet with no kill.
play_until_complete measure || fail "measure: the quiz never completed"
started=$(date +%s%N)
kill -CONT "$pid"
for _ in $(seq 2000); do grep -qF "$END_VIEW" "$WORK/measure.log" && break; sleep 0.002; done
gap_ms=$((($(date +%s%N) - started) / 1000000))
wait "$pid"
pid=
check_together measure "a quiz played to its packet"
echo "the gap between the completion and the packet lasts about $gap_ms ms here"

# kill -9 at ten moments spread over the gap.
in_gap=0
after_commit=0
kills=0
for tenth in 0 1 2 3 4 5 6 7 8 9; do
  delay=$(awk -v ms="$gap_ms" -v k="$tenth" 'BEGIN { printf "%.3f", ms * k / 10000 }')
  run="kill-$delay"
  play_until_complete "$run" || { fail "$run: the quiz never completed"; continue; }
  kill -CONT "$pid"
  sleep "$delay"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  pid=
  kills=$((kills + 1))
  if grep -qF "$END_VIEW" "$WORK/$run.log"; then
    echo "kill -9 $delay s after the completion: the packet was up already (not in the gap)"
    check_together "$run" "kill -9 $delay s after the completion"
    continue
  fi
  in_gap=$((in_gap + 1))
  check_together "$run" "kill -9 $delay s after the completion, before the packet"
  ((completed > 0)) && after_commit=$((after_commit + 1))
  echo "kill -9 $delay s after the completion, before the packet: $completed completed quiz(zes) stored"
done
echo "$in_gap of $kills kills landed in the gap, $after_commit of them after the completion was stored"
((in_gap * 2 >= kills)) || fail "only $in_gap of $kills kills landed between the last answer and the packet"
((after_commit > 0)) || fail "no kill landed after the completion was stored: the test proved nothing"

# A clean stop in the gap (as a session ending or Ctrl-C): the frame finishes and the game
# closes, saving what is pending.
for sig in TERM INT; do
  run="sig$sig"
  play_until_complete "$run" || { fail "$run: the quiz never completed"; continue; }
  kill -"$sig" "$pid"
  kill -CONT "$pid"
  wait "$pid"
  status=$?
  pid=
  [[ "$status" == $((128 + $(kill -l "$sig"))) ]] || fail "SIG$sig: exit code $status"
  grep -qF "$END_VIEW" "$WORK/$run.log" && fail "SIG$sig: the packet was up before the game stopped"
  check_together "$run" "SIG$sig before the packet"
  [[ "$completed" == 1 ]] || fail "SIG$sig before the packet: $completed completed quizzes stored, not 1"
done

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
