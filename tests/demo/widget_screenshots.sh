#!/usr/bin/env bash
# Runs the widget showcase in the headless driver on a small phone, a large phone with a
# notch and a tablet, each in portrait and landscape, and saves one screenshot of each:
#   widget_screenshots.sh VEXLA_HEADLESS OUT_DIR
set -euo pipefail
headless=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name size dpi safe-area (empty: the whole screen)
configs=(
  "small-portrait 540x960 160 -"
  "small-landscape 960x540 160 -"
  "notch-portrait 1080x2340 420 0,80,1080,2180"
  "notch-landscape 2340x1080 420 140,60,2060,1020"
  "tablet-portrait 1536x2048 264 -"
  "tablet-landscape 2048x1536 264 -"
)
for c in "${configs[@]}"; do
  read -r name size dpi safe <<<"$c"
  # A coarse time step: the showcase only has to settle, and every frame is drawn.
  args=(--size "$size" --dpi "$dpi" --dt 0.05 --seed 7 --data-dir "$data/$name" --script "$here/widget_demo.vxs"
        --screenshots "$data/$name" --analytics off)
  [ "$safe" != "-" ] && args+=(--safe-area "$safe")
  SDL_VIDEODRIVER=dummy "$headless" "${args[@]}" > "$data/$name.log" 2>&1 || {
    echo "widget showcase failed for $name:"; cat "$data/$name.log"; exit 1; }
  png="$data/$name/widgets.png"
  [ -s "$png" ] || { echo "no screenshot for $name"; cat "$data/$name.log"; exit 1; }
  mv "$png" "$out/$name.png"
  echo "$out/$name.png"
done
