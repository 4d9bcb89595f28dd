#!/usr/bin/env bash
# The explorer's step lists replay in the headless driver: a run's whole list, played by
# `vexla-headless --fake-platform` with the options the list names, runs as many frames and
# ends on the same view as the explorer's own replay of it.
#   headless_replay_test.sh VEXLA_EXPLORER VEXLA_HEADLESS
set -euo pipefail
explorer=$1
headless=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$explorer" --seeds 11 --steps 1500 --keep-going --keep-lists --shrink-seconds 0 --out "$work" > "$work/run.txt" || true
list="$work/explorer-seed-11-run.vxs"
[ -s "$list" ] || { echo "no step list was saved"; cat "$work/run.txt"; exit 1; }

# Where the explorer's replay ends: its frames, the questions it was asked, its view.
"$explorer" --replay "$list" --show > "$work/replay.txt" || true
frames=$(sed -n 's/.*(\([0-9]*\) frames).*/\1/p' "$work/replay.txt" | head -n 1)
questions=$(sed -n 's/.* \([0-9]*\) questions asked.*/\1/p' "$work/replay.txt" | head -n 1)
view=$(sed -n 's/^where it ended: at [0-9.]* s: \([A-Z_]*\),.*/\1/p' "$work/replay.txt")
[ -n "$frames" ] && [ -n "$view" ] && [ -n "$questions" ] || {
  echo "the explorer's replay said nothing usable:"; cat "$work/replay.txt"; exit 1; }
[ "$questions" -ge 10 ] || { echo "the run asked only $questions questions: not a test of much"; exit 1; }

options=$(sed -n 's/^# replay: vexla-headless \(.*\) --script .*/\1/p' "$list")
[ -n "$options" ] || { echo "the list names no replay command:"; head -n 5 "$list"; exit 1; }
{ cat "$list"; echo "expect-menu $view"; } > "$work/check.vxs"
# shellcheck disable=SC2086
"$headless" $options --script "$work/check.vxs" --data-dir "$work/data" --log "$work/headless.log" || {
  echo "vexla-headless did not end on $view:"; tail -n 5 "$work/headless.log"; exit 1; }
grep -q "vexla-headless finished after $frames frames" "$work/headless.log" || {
  echo "vexla-headless ran another number of frames than the explorer ($frames):"; tail -n 2 "$work/headless.log"; exit 1; }
asked=$(grep -c "firing event with name OnQuestionBegan" "$work/headless.log" || true)
[ "$asked" = "$questions" ] || { echo "vexla-headless asked $asked questions, the explorer $questions"; exit 1; }
echo "the list of $(grep -vc '^#' "$list") steps replays in vexla-headless: $frames frames, $questions questions, ending on $view"
