#!/usr/bin/env bash
# Measures how tall every text a child reads is drawn, in inches of the screen, on the
# screens of the menu tests and the default window: the title, table select, pack select,
# two galleries and a close-up (readable_text.vxs, after seed_stickers.vxs, so that pack
# select shows owned, locked and next-to-unlock packs). Fails when the capitals of a text
# are under the screen's floor; the log of each screen (every text's size) is kept in
# OUT_DIR:
#   readable_text.sh VEXLA_HEADLESS OUT_DIR
#
# The floor is about a tenth of an inch (0.09: within a tenth of it) wherever the layouts
# can hold it: on the tablet. On a phone, a gallery of twelve stickers in four columns gives
# each name a tile about three quarters of an inch wide, and the longest names ("Shooting
# Star", "Watermelon") come out under that (0.07 in the default window, 0.05 on the notched
# phone, 2.6 inches across, whose square pack tiles also hold the three unlock lines at
# only 0.07 in); ordinary names, "5 of 12" and the pack titles reach 0.1 in the window and
# 0.08 to 0.09 on that phone. The phones' floors hold what they reach, so that nothing
# shrinks again. The small phone of these tests, 360 x 640 pixels at 320 dpi, is a screen
# 1.1 by 2 inches (no phone is that small): under buttons of the touch size (0.4 inch) top
# and bottom, a gallery of twelve can only give each name a few hundredths of an inch; its
# floor only keeps every text drawn.
set -euo pipefail
headless=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name size dpi safe-area floor
configs=(
  "window 540x960 160 - 0.065"
  "small-portrait 360x640 320 - 0.01"
  "small-landscape 640x360 320 - 0.01"
  "notch-portrait 1080x2340 420 0,60,1080,2150 0.045"
  "notch-landscape 2340x1080 420 130,0,2150,1080 0.045"
  "tablet-portrait 1536x2048 264 - 0.09"
  "tablet-landscape 2048x1536 264 - 0.09"
)
seed="$work/seed"
SDL_VIDEODRIVER=dummy "$headless" --dt 0.05 --seed 7 --data-dir "$seed" --script "$here/seed_stickers.vxs" \
  > "$work/seed.log" 2>&1 || { echo "seeding the sticker collection failed:"; cat "$work/seed.log"; exit 1; }
rm -f "$seed/analytics.jsonl" "$seed/vexla.lock"

status=0
for c in "${configs[@]}"; do
  read -r name size dpi safe floor <<<"$c"
  cp -r "$seed" "$work/$name"
  sed "s/@FLOOR@/$floor/" "$here/readable_text.vxs" > "$work/$name.vxs"
  args=(--size "$size" --dpi "$dpi" --dt 0.05 --seed 7 --data-dir "$work/$name" --script "$work/$name.vxs"
        --log "$out/$name.log")
  [ "$safe" != "-" ] && args+=(--safe-area "$safe")
  rm -f "$out/$name.log"
  if ! SDL_VIDEODRIVER=dummy "$headless" "${args[@]}" > "$work/$name.out" 2>&1; then
    echo "$name ($size at $dpi dpi, floor $floor in):"
    cat "$work/$name.out"
    status=1
    continue
  fi
  smallest=$(grep -v "for grown-ups" "$out/$name.log" | sed -n "s/.*Text '\(.*\)' drawn \([0-9.]*\) in.*/\2 \1/p" | sort -g | head -n 1)
  echo "$name: smallest text $smallest (floor $floor in)"
done
exit "$status"
