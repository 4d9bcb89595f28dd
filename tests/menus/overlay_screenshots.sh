#!/usr/bin/env bash
# Runs the feedback and school-code overlays in the headless driver on a small phone, a
# large phone with a notch and a tablet, each in portrait and landscape: checks the screen
# views in the analytics outbox and the stored school code, and keeps the screenshots (the
# views, the "page can't open" message, the code being typed) for looking at by eye:
#   overlay_screenshots.sh VEXLA_HEADLESS OUT_DIR
set -euo pipefail
headless=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name size dpi safe-area (empty: the whole screen)
configs=(
  "small-portrait 360x640 320 -"
  "small-landscape 640x360 320 -"
  "notch-portrait 1080x2340 420 0,60,1080,2150"
  "notch-landscape 2340x1080 420 130,0,2150,1080"
  "tablet-portrait 1536x2048 264 -"
  "tablet-landscape 2048x1536 264 -"
)
expected="TITLE TABLE_SELECT FEEDBACK_PROMPT TABLE_SELECT SCHOOL_CODE TABLE_SELECT SCHOOL_CODE"
for c in "${configs[@]}"; do
  read -r name size dpi safe <<<"$c"
  args=(--size "$size" --dpi "$dpi" --dt 0.05 --seed 7 --data-dir "$data/$name" --script "$here/overlays.vxs"
        --screenshots "$data/$name")
  [ "$safe" != "-" ] && args+=(--safe-area "$safe")
  SDL_VIDEODRIVER=dummy "$headless" "${args[@]}" > "$data/$name.log" 2>&1 || {
    echo "overlays failed for $name:"; cat "$data/$name.log"; exit 1; }
  views=$(grep -o '"name":"screen_name","kind":"text","value":"[A-Z_]*"' "$data/$name/analytics.jsonl" \
          | sed 's/.*"value":"\([A-Z_]*\)"/\1/' | tr '\n' ' ' | sed 's/ $//')
  [ "$views" = "$expected" ] || { echo "$name: screen views '$views', expected '$expected'"; exit 1; }
  stored=$("$headless" --dump-prefs --data-dir "$data/$name" | grep '^submittedPromoCodes' || true)
  [ "$stored" = "$(printf 'submittedPromoCodes\tschoolCode:ABC12')" ] || {
    echo "$name: stored codes '$stored', expected schoolCode:ABC12"; exit 1; }
  for shot in feedback no-browser school-code school-code-typing school-code-again; do
    png="$data/$name/$shot.png"
    [ -s "$png" ] || { echo "no $shot screenshot for $name"; cat "$data/$name.log"; exit 1; }
    mv "$png" "$out/$name-$shot.png"
    echo "$out/$name-$shot.png"
  done
done
