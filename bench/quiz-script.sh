#!/usr/bin/env bash
# Writes a headless-driver script that plays N whole quizzes:
#   bench/quiz-script.sh N [right|mixed] > quizzes.txt
# right (the default): right answers only. mixed: each quiz has a wrong answer taught in a
# lesson without sound, every second quiz an "I don't know" taught in a lesson with sound,
# and right answers for the rest (a finished lesson fills the bar as a right answer does).
# A quiz asks 10 questions at first and two more after each of the first five completed
# quizzes (the default scene values), so the script knows each quiz's length. One
# expect-log at the very end checks that quizzes were completed; in between the driver
# sees the whole run's log go by without a check (what the soak measures).
set -euo pipefail
n="${1:?usage: quiz-script.sh N [right|mixed]}"
answers="${2:-right}"
case "$answers" in right | mixed) ;; *) echo "quiz-script.sh: answers are right or mixed, not '$answers'" >&2; exit 2 ;; esac
rights() { for ((a = 0; a < $1; a++)); do echo "answer right"; echo "wait 1.2"; done; }
for ((q = 0; q < n; q++)); do
  len=$((10 + 2 * (q < 5 ? q : 5)))
  echo "start-quiz"
  echo "wait 1.6"
  if [[ "$answers" == mixed ]]; then
    rights 1
    printf '%s\n' "answer wrong" "wait 7" "tap noSoundButton" "wait 7" "tap beginTaLButton" "wait 6" \
      "answer sentence" "wait 2"
    len=$((len - 2))
    if ((q % 2)); then
      printf '%s\n' "wait 21" "answer idk" "wait 7" "tap playSoundButton" "wait 4" "tap beginTaLButton" "wait 6" \
        "answer sentence" "wait 2"
      len=$((len - 1))
    fi
  fi
  rights "$len"
  # The sticker reveal runs while this waits; start-quiz then begins the next quiz.
  echo "wait 8"
done
echo "expect-log OnQuizComplete"
