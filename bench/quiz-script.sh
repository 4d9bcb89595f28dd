#!/usr/bin/env bash
# Writes a headless-driver script that plays N whole quizzes with right answers only:
#   bench/quiz-script.sh N > quizzes.txt
# A quiz asks 10 questions at first and two more after each of the first five completed
# quizzes (the default scene values), so the script knows each quiz's length. One
# expect-log at the very end checks that quizzes were completed; in between the driver
# sees the whole run's log go by without a check (what the soak measures).
set -euo pipefail
n="${1:?usage: quiz-script.sh N}"
for ((q = 0; q < n; q++)); do
  len=$((10 + 2 * (q < 5 ? q : 5)))
  echo "start-quiz"
  echo "wait 1.6"
  for ((a = 0; a < len; a++)); do
    echo "answer right"
    echo "wait 1.2"
  done
  # The sticker reveal runs while this waits; start-quiz then begins the next quiz.
  echo "wait 8"
done
echo "expect-log OnQuizComplete"
