#!/usr/bin/env bash
# Renders the quiz screen script on a small phone, a notched phone and a tablet, in
# portrait and landscape, into OUT/<screen>/<script>/ (for looking at by eye; the large screens
# take a few minutes with the software renderer).
#   tests/quizview/quiz_screenshots.sh build/src/app/vexla-headless OUT
set -euo pipefail
HEADLESS=${1:?usage: quiz_screenshots.sh VEXLA_HEADLESS OUT}
OUT=${2:?usage: quiz_screenshots.sh VEXLA_HEADLESS OUT}
HERE="$(cd "$(dirname "$0")" && pwd)"
screens=(
  "small_portrait --size 360x640 --dpi 320"
  "small_landscape --size 640x360 --dpi 320"
  "notched_portrait --size 1080x2340 --dpi 420 --safe-area 0,63,1080,2151"
  "notched_landscape --size 2340x1080 --dpi 420 --safe-area 126,0,2088,1080"
  "tablet_portrait --size 1536x2048 --dpi 264"
  "tablet_landscape --size 2048x1536 --dpi 264"
)
for entry in "${screens[@]}"; do
  read -r name options <<<"$entry"
  mkdir -p "$OUT/$name"
  # The quiz screen and its alerts, then a lesson tapped through, each into its own folder.
  for script in quiz_screens talk_and_learn; do
    data=$(mktemp -d)
    mkdir -p "$OUT/$name/$script"
    # shellcheck disable=SC2086
    "$HEADLESS" --script "$HERE/$script.vxs" --screenshots "$OUT/$name/$script" --seed 1 --dt 0.05 --data-dir "$data" \
      --log "$OUT/$name.$script.log" $options
    rm -rf "$data"
  done
  echo "$name: $(find "$OUT/$name" -name "*.png" | wc -l) pictures"
done
