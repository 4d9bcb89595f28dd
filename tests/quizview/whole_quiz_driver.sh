#!/usr/bin/env bash
# Plays a whole quiz of mixed answers in the headless driver by tapping keys and buttons, and
# checks that it completes and what it stored:
#   whole_quiz_driver.sh VEXLA_HEADLESS ASSETS OUT_DIR
set -euo pipefail
headless=$1
assets=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SDL_VIDEODRIVER=dummy "$headless" --size 360x640 --dpi 320 --dt 0.05 --seed 1 --analytics off \
  --assets "$assets" --data-dir "$work/data" --script "$here/whole_quiz.vxs" \
  --screenshots "$work/shots" --log "$work/quiz.log" 2>"$work/stderr" || {
  echo "the quiz did not complete:"; cat "$work/stderr"; tail -n 40 "$work/quiz.log"; exit 1; }
grep -q "EventManager firing event with name OnQuizComplete" "$work/quiz.log" || {
  echo "no OnQuizComplete in the log"; exit 1; }
for shot in letters lesson; do
  [ -s "$work/shots/$shot.png" ] || { echo "no $shot screenshot"; exit 1; }
  mv "$work/shots/$shot.png" "$out/whole-quiz-$shot.png"
done

# One quiz completed; seven fast right answers (one before the lessons, six after); two misses
# (the wrong answer and "I don't know"; a slow answer is not one); no reminder was needed.
SDL_VIDEODRIVER=dummy "$headless" --data-dir "$work/data" --dump-prefs >"$work/prefs"
status=0
for expected in sequenceCompletionCount$'\t'1 totalQuestionsAnswered$'\t'7 talsDeliveredCount$'\t'2 \
                talkAndLearnReminderCount$'\t'0; do
  grep -qxF "$expected" "$work/prefs" || { echo "stored counter is not ${expected/$'\t'/ = }"; status=1; }
done
if [ $status -ne 0 ]; then echo "stored:"; grep -v '^questionProgress_' "$work/prefs"; fi
exit $status
