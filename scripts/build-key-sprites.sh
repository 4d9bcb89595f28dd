#!/usr/bin/env bash
# Writes the keypad's key sprites, assets/sprites/quiz/keys/key_{top,base}_<colour>_<span>.svg:
# one top face and one base for every key colour (white, blue, red, green; "empty" is the
# base of an inert key) and every span (1x1, 2x1 and 1x2 grid cells). The files are
# committed; run this again after changing a colour or the shape here.
#
# Every key is drawn on a canvas of 100 units per grid cell. The top is the face, 10 units
# shorter than the canvas and flush with its top; the base is the same rounded shape in the
# darker lip colour, flush with the bottom, so the lip shows below the face. Pressed, the
# top moves down by the lip and covers the base entirely. A face has two flat bands: the colour above, a slightly darker
# shade over its lower part. Top and base share the canvas, so fitted to the same size
# they line up; a press moves the top down by the lip.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/sprites/quiz/keys"
mkdir -p "$OUT"

CELL=100 LIP=10 RADIUS=22

# colour|face|shade|lip
COLOURS=(
  "white|#FFFFFF|#EDF0F3|#B3BAC4"
  "blue|#1C7ED6|#1A74C5|#145896"
  "red|#E03131|#CE2D2D|#9D2222"
  "green|#2B8A3E|#287F39|#1E612B"
)
SPANS=("1x1" "2x1" "1x2")

header() {  # width height comment
  printf '<?xml version="1.0" encoding="UTF-8"?>\n'
  printf '<!-- %s Written by scripts/build-key-sprites.sh. -->\n' "$3"
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' "$1" "$2" "$1" "$2"
}

for span in "${SPANS[@]}"; do
  w=$((${span%x*} * CELL)) h=$((${span#*x} * CELL))
  face_h=$((h - LIP))
  shade_y=$((face_h * 70 / 100))
  for entry in "${COLOURS[@]}"; do
    IFS='|' read -r name face shade lip <<<"$entry"
    {
      header "$w" "$h" "Base of a $name key spanning $span cells: the key's lip, the key shape less $LIP units at the top."
      printf '  <rect x="0" y="%d" width="%d" height="%d" rx="%d" ry="%d" fill="%s"/>\n' "$LIP" "$w" "$((h - LIP))" "$RADIUS" "$RADIUS" "$lip"
      printf '</svg>\n'
    } >"$OUT/key_base_${name}_${span}.svg"
    {
      header "$w" "$h" "Top face of a $name key spanning $span cells; the lower $LIP units stay clear for the lip."
      printf '  <rect x="0" y="0" width="%d" height="%d" rx="%d" ry="%d" fill="%s"/>\n' "$w" "$face_h" "$RADIUS" "$RADIUS" "$face"
      # the lower band: the same rounded bottom, cut off flat above
      printf '  <path fill="%s" d="M 0 %d L %d %d L %d %d A %d %d 0 0 1 %d %d L %d %d A %d %d 0 0 1 0 %d Z"/>\n' \
        "$shade" "$shade_y" "$w" "$shade_y" "$w" "$((face_h - RADIUS))" "$RADIUS" "$RADIUS" "$((w - RADIUS))" "$face_h" \
        "$RADIUS" "$face_h" "$RADIUS" "$RADIUS" "$((face_h - RADIUS))"
      printf '</svg>\n'
    } >"$OUT/key_top_${name}_${span}.svg"
  done
  {
    header "$w" "$h" "Base of an inert key spanning $span cells: a faint socket where no key is."
    printf '  <rect x="0" y="0" width="%d" height="%d" rx="%d" ry="%d" fill="#2B2D42" fill-opacity="0.14"/>\n' \
      "$w" "$h" "$RADIUS" "$RADIUS"
    printf '</svg>\n'
  } >"$OUT/key_base_empty_${span}.svg"
done
echo "build-key-sprites: wrote $(find "$OUT" -name '*.svg' | wc -l) files in $OUT"
