#!/usr/bin/env bash
# Taps through a Talk-and-Learn lesson in the headless driver by the buttons' ids, on a
# small phone in portrait and landscape, and saves its screenshots (for looking at by eye):
# once with the spoken sentences taken away (a clear error, and the lesson goes on), once with
# the shipped sentences on the dummy sound device (no error):
#   talk_and_learn_driver.sh VEXLA_HEADLESS ASSETS OUT_DIR
set -euo pipefail
headless=$1
assets=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # name size assets-dir [env...]
  local name=$1 size=$2 dir=$3
  shift 3
  env SDL_VIDEODRIVER=dummy "$@" "$headless" --size "$size" --dpi 320 --dt 0.05 --seed 1 --analytics off \
    --assets "$dir" --data-dir "$work/data-$name" --script "$here/talk_and_learn.vxs" \
    --screenshots "$work/$name" --log "$work/$name.log" || {
    echo "the lesson failed for $name:"; cat "$work/$name.log"; exit 1; }
}

# Without the sentence files: the assets minus chant/.
mkdir -p "$work/no-chant"
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = chant ] || ln -s "$entry" "$work/no-chant/$(basename "$entry")"
done
for c in "portrait 360x640" "landscape 640x360"; do
  read -r name size <<<"$c"
  run "$name" "$size" "$work/no-chant"
  grep -q "OnPlaySoundComplete" "$work/$name.log" || { echo "Ready never came ($name)"; exit 1; }
  grep -q "error: Spoken sentence missing: no sound file for chant/" "$work/$name.log" || {
    echo "no clear error for the missing sentence ($name)"; exit 1; }
  for shot in progress opening-menu visual-hint no-sound-ready dial typing-hint typing-reminder; do
    [ -s "$work/$name/$shot.png" ] || { echo "no $shot screenshot for $name"; exit 1; }
    mv "$work/$name/$shot.png" "$out/$name-$shot.png"
  done
done

# With the shipped sentence files, played on the dummy sound device.
run with-sound 360x640 "$assets" SDL_AUDIODRIVER=dummy
grep -q "OnPlaySoundComplete" "$work/with-sound.log" || { echo "the sentence never ended"; exit 1; }
grep -q "Loading sound from resources: chant/" "$work/with-sound.log" || {
  echo "the sentence was not loaded through the sound registry"; exit 1; }
if grep -q "Spoken sentence" "$work/with-sound.log"; then
  echo "the sentence file was not played:"; grep "Spoken sentence" "$work/with-sound.log"; exit 1
fi
echo "screenshots in $out"
