#!/usr/bin/env bash
# Writes a headless-driver script that plays N whole quizzes with right answers only:
#   bench/quiz-script.sh N > quizzes.txt
# A quiz asks 10 questions at first and two more after each of the first five completed
# quizzes (the default scene values), so the script knows each quiz's length. After each
# quiz it logs a marker ("quiz K done") through expect-log-free waits, so a watcher can
# follow the run in the log.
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
  echo "expect-log OnQuizComplete"
done
