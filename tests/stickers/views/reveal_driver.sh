#!/usr/bin/env bash
# Plays a first quiz in the headless driver, opens the sticker packet and continues, then
# checks that the stickers the packet showed are the ones stored as owned and the ones the
# analytics outbox counts:
#   reveal_driver.sh VEXLA_HEADLESS ASSETS OUT_DIR [--size WxH] [--dpi N] [--safe-area X,Y,W,H]
# The three screenshots (sealed, opening, opened) go to OUT_DIR, named after the size.
set -euo pipefail
headless=$1
assets=$2
out=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=360x640
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do [[ "${args[i]}" == --size ]] && size=${args[i + 1]}; done

SDL_VIDEODRIVER=dummy "$headless" --size 360x640 --dpi 320 --dt 0.05 --seed 4 "$@" \
  --assets "$assets" --data-dir "$work/data" --script "$here/reveal.vxs" \
  --screenshots "$work/shots" --log "$work/run.log" 2>"$work/stderr" || {
  echo "the run failed:"; cat "$work/stderr"; tail -n 40 "$work/run.log"; exit 1; }
for shot in sealed opening opened; do
  [ -s "$work/shots/$shot.png" ] || { echo "no $shot screenshot"; exit 1; }
  mv "$work/shots/$shot.png" "$out/reveal-$size-$shot.png"
done

# The stickers the packet showed, in order.
shown=$(sed -n 's/.*Sticker packet opened in pack animals: //p' "$work/run.log" | tail -n 1)
[ -n "$shown" ] && [ "$shown" != "no stickers" ] || { echo "the packet showed no stickers"; exit 1; }
IFS=', ' read -r -a ids <<<"$shown"

SDL_VIDEODRIVER=dummy "$headless" --data-dir "$work/data" --dump-prefs >"$work/prefs"
status=0
# A first award holds new stickers only: each shown sticker is owned once, and nothing else is.
owned=$(awk -F'\t' '$1 ~ /^stickercollector_animals_/ && $2 !~ /^0_/ { sub("stickercollector_animals_", "", $1); print $1 }' \
  "$work/prefs" | sort | tr '\n' ' ')
expected=$(printf '%s\n' "${ids[@]}" | sort | tr '\n' ' ')
[ "$owned" == "$expected" ] || { echo "stored as owned: $owned; shown: $expected"; status=1; }
for id in "${ids[@]}"; do
  grep -qx "stickercollector_animals_$id"$'\t'"1_0" "$work/prefs" || { echo "$id is not stored as one copy"; status=1; }
done

# The outbox: the reveal's screen after the quiz and the gallery after it, the animals pack counted with as many
# stickers as were shown, and the quiz reported with that pack.
python3 - "$work/data/analytics.jsonl" "${#ids[@]}" <<'PY' || status=1
import json, sys
screens, collected, pack = [], None, None
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e.get("event") == "screen_view":
        screens.append(e["parameters"][0]["value"])
    if e.get("user_property") == "stickers_collected_per_p":
        collected = e["value"]
    if e.get("event") == "quiz_ended":
        pack = {p["name"]: p["value"] for p in e["parameters"]}.get("selected_pack")
problems = []
if screens[-3:] != ["ACTIVE_QUIZ", "STICKER_REVEAL", "GALLERY"]:
    problems.append(f"screen views end {screens[-3:]}, not ACTIVE_QUIZ, STICKER_REVEAL, GALLERY")
if collected is None or collected.split(",")[0] != sys.argv[2]:
    problems.append(f"stickers_collected_per_p is {collected!r}, not {sys.argv[2]} for the first pack")
if pack != "animals":
    problems.append(f"quiz_ended reports the pack {pack!r}")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PY
[ "$status" == 0 ] && echo "shown and stored: $shown"
exit "$status"
