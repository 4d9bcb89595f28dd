#!/usr/bin/env bash
# Runs the menus in the headless driver on a small phone, a large phone with a notch and a
# tablet, each in portrait and landscape: taps from the title through table select to the
# pages of pack select and back, checks the screen views in the analytics outbox, and keeps
# the title, table-select and pack-select screenshots for looking at by eye. Each run starts
# from a collection that owns a first award of one pack (seed_stickers.vxs), so the pack
# tiles show owned, locked and next-to-unlock packs:
#   menu_screenshots.sh VEXLA_HEADLESS OUT_DIR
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
seed="$data/seed"
SDL_VIDEODRIVER=dummy "$headless" --dt 0.05 --seed 7 --data-dir "$seed" --script "$here/seed_stickers.vxs" \
  > "$data/seed.log" 2>&1 || { echo "seeding the sticker collection failed:"; cat "$data/seed.log"; exit 1; }
# Only the stored collection is carried over: each run has its own outbox and lock.
rm -f "$seed/analytics.jsonl" "$seed/vexla.lock"

expected="TITLE TABLE_SELECT PACK_SELECT TABLE_SELECT"
for c in "${configs[@]}"; do
  read -r name size dpi safe <<<"$c"
  cp -r "$seed" "$data/$name"
  args=(--size "$size" --dpi "$dpi" --dt 0.05 --seed 7 --data-dir "$data/$name" --script "$here/menus.vxs"
        --screenshots "$data/$name")
  [ "$safe" != "-" ] && args+=(--safe-area "$safe")
  SDL_VIDEODRIVER=dummy "$headless" "${args[@]}" > "$data/$name.log" 2>&1 || {
    echo "menus failed for $name:"; cat "$data/$name.log"; exit 1; }
  views=$(grep -o '"name":"screen_name","kind":"text","value":"[A-Z_]*"' "$data/$name/analytics.jsonl" \
          | sed 's/.*"value":"\([A-Z_]*\)"/\1/' | tr '\n' ' ' | sed 's/ $//')
  [ "$views" = "$expected" ] || { echo "$name: screen views '$views', expected '$expected'"; exit 1; }
  # Frames drawn again in part must still show the title over the sky.
  [ -s "$data/$name/sky.png" ] || { echo "no sky screenshot for $name"; exit 1; }
  if cmp -s "$data/$name/sky.png" "$data/$name/title.png"; then
    echo "$name: the title screenshot shows only the sky"; exit 1
  fi
  for shot in title tables packs-1 packs-2 packs-3; do
    png="$data/$name/$shot.png"
    [ -s "$png" ] || { echo "no $shot screenshot for $name"; cat "$data/$name.log"; exit 1; }
    mv "$png" "$out/$name-$shot.png"
    echo "$out/$name-$shot.png"
  done
done

# Tester mode on the same screens: seven taps on the title's hidden corner store TESTER and
# report it as the user property; the overlay is on the title and quiz screenshots.
for c in "${configs[@]}"; do
  read -r name size dpi safe <<<"$c"
  dir="$data/tester-$name"
  args=(--size "$size" --dpi "$dpi" --dt 0.05 --seed 7 --data-dir "$dir" --script "$here/tester_mode.vxs"
        --screenshots "$dir")
  [ "$safe" != "-" ] && args+=(--safe-area "$safe")
  SDL_VIDEODRIVER=dummy "$headless" "${args[@]}" > "$dir.log" 2>&1 || {
    echo "tester mode failed for $name:"; cat "$dir.log"; exit 1; }
  SDL_VIDEODRIVER=dummy "$headless" --data-dir "$dir" --dump-prefs | grep -qxF $'specialUserType\tTESTER' || {
    echo "$name: the tester was not stored"; exit 1; }
  grep -q '"special_user_type".*"TESTER"\|"TESTER".*"special_user_type"' "$dir/analytics.jsonl" || {
    echo "$name: no special_user_type TESTER in the outbox"; grep special_user "$dir/analytics.jsonl"; exit 1; }
  for shot in tester-title tester-quiz; do
    png="$dir/$shot.png"
    [ -s "$png" ] || { echo "no $shot screenshot for $name"; exit 1; }
    mv "$png" "$out/$name-$shot.png"
    echo "$out/$name-$shot.png"
  done
done
