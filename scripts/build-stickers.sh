#!/usr/bin/env bash
# Rebuilds the sticker packs under assets/stickers/ from nothing:
#   - installs the Twemoji SVG artwork (@twemoji/svg, pinned) from the npm registry into a
#     temporary folder,
#   - renders every sticker to a 256 x 256 PNG with rsvg-convert,
#   - renders each pack's preview picture (the pack's emoji on a coloured tile),
#   - writes the collection source assets/stickers/collection.json and the list of where
#     every picture came from, assets/stickers/SOURCES.tsv.
# Running it twice gives the same files. Needs: npm, rsvg-convert (librsvg2-bin), node.
#
# The packs, their stickers and the progression numbers are the table below.
set -euo pipefail

TWEMOJI_PACKAGE="@twemoji/svg"
TWEMOJI_VERSION="15.0.0"
SIZE=256

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/stickers"

for tool in npm node rsvg-convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "build-stickers: '$tool' is needed but not installed" >&2
    [ "$tool" = rsvg-convert ] && echo "build-stickers: apt-get install librsvg2-bin" >&2
    exit 1
  fi
done

# ---- Progression -------------------------------------------------------------------------
# Completion count of a pack -> new stickers for completing one more quiz with it.
# 3+3+2+2+1+1 = 12: six quizzes with one pack complete it; later quizzes award copies.
EARNED_PER_TURN='"0": 3, "1": 3, "2": 2, "3": 2, "4": 1, "5": 1'
# Distinct stickers owned (over all packs) that unlock the 3rd, 4th, ... pack of the order.
UNLOCK_COUNTS='6, 12, 18, 24, 30, 36, 42, 48'
AUTOMATIC='"animals", "space"'
AWARDED_STICKER_COUNT=3
MAX_GALLERY_TIME=30
GALLERY_COUNTDOWN_TIME=10
STICKER_REVEAL_MAX_TIME=20

# ---- Packs -------------------------------------------------------------------------------
# pack|id|title|preview emoji|tile colour top|tile colour bottom
# sticker|id|name|emoji (Twemoji file name without .svg)
PACKS='
pack|animals|Animal Friends|1f436|#FFD36B|#F59E2E
sticker|cat|Cat|1f431
sticker|dog|Dog|1f436
sticker|bunny|Bunny|1f430
sticker|hamster|Hamster|1f439
sticker|mouse|Mouse|1f42d
sticker|pig|Pig|1f437
sticker|cow|Cow|1f42e
sticker|horse|Horse|1f40e
sticker|sheep|Sheep|1f411
sticker|hen|Hen|1f414
sticker|duck|Duck|1f986
sticker|goat|Goat|1f410
pack|space|Space|1f680|#6F7BF7|#2A2F8F
sticker|rocket|Rocket|1f680
sticker|astronaut|Astronaut|1f9d1-200d-1f680
sticker|alien|Alien|1f47d
sticker|ufo|UFO|1f6f8
sticker|planet|Planet|1fa90
sticker|earth|Earth|1f30d
sticker|moon|Moon|1f319
sticker|sun|Sun|1f31e
sticker|star|Star|2b50
sticker|shooting-star|Shooting Star|1f320
sticker|comet|Comet|2604
sticker|satellite|Satellite|1f6f0
pack|ocean|Under the Sea|1f420|#6FE0F2|#1C8FD6
sticker|whale|Whale|1f433
sticker|dolphin|Dolphin|1f42c
sticker|fish|Fish|1f41f
sticker|tropical-fish|Stripy Fish|1f420
sticker|puffer-fish|Puffer Fish|1f421
sticker|shark|Shark|1f988
sticker|octopus|Octopus|1f419
sticker|crab|Crab|1f980
sticker|lobster|Lobster|1f99e
sticker|squid|Squid|1f991
sticker|seal|Seal|1f9ad
sticker|jellyfish|Jellyfish|1fabc
pack|wild|Wild Animals|1f981|#B8E06A|#4E9E2C
sticker|lion|Lion|1f981
sticker|tiger|Tiger|1f42f
sticker|elephant|Elephant|1f418
sticker|giraffe|Giraffe|1f992
sticker|zebra|Zebra|1f993
sticker|monkey|Monkey|1f412
sticker|panda|Panda|1f43c
sticker|koala|Koala|1f428
sticker|bear|Bear|1f43b
sticker|fox|Fox|1f98a
sticker|kangaroo|Kangaroo|1f998
sticker|hippo|Hippo|1f99b
pack|food|Yummy Food|1f355|#FF9E80|#E2533A
sticker|apple|Apple|1f34e
sticker|banana|Banana|1f34c
sticker|strawberry|Strawberry|1f353
sticker|watermelon|Watermelon|1f349
sticker|grapes|Grapes|1f347
sticker|cherries|Cherries|1f352
sticker|pineapple|Pineapple|1f34d
sticker|carrot|Carrot|1f955
sticker|corn|Corn|1f33d
sticker|pizza|Pizza|1f355
sticker|burger|Burger|1f354
sticker|fries|Fries|1f35f
pack|vehicles|On the Move|1f697|#FF8A8A|#C9302C
sticker|car|Car|1f697
sticker|race-car|Race Car|1f3ce
sticker|bus|Bus|1f68c
sticker|taxi|Taxi|1f695
sticker|fire-engine|Fire Engine|1f692
sticker|police-car|Police Car|1f693
sticker|ambulance|Ambulance|1f691
sticker|tractor|Tractor|1f69c
sticker|train|Train|1f682
sticker|plane|Plane|2708
sticker|helicopter|Helicopter|1f681
sticker|boat|Boat|26f5
pack|sport|Sports Day|1f3c6|#FFE36E|#E0A800
sticker|football|Football|26bd
sticker|basketball|Basketball|1f3c0
sticker|tennis|Tennis|1f3be
sticker|baseball|Baseball|26be
sticker|volleyball|Volleyball|1f3d0
sticker|rugby|Rugby|1f3c9
sticker|bowling|Bowling|1f3b3
sticker|ping-pong|Ping Pong|1f3d3
sticker|skateboard|Skateboard|1f6f9
sticker|ice-skate|Ice Skate|26f8
sticker|medal|Medal|1f3c5
sticker|trophy|Trophy|1f3c6
pack|bugs|Bugs|1f41e|#C6F08A|#6DAA2A
sticker|ladybird|Ladybird|1f41e
sticker|bee|Bee|1f41d
sticker|butterfly|Butterfly|1f98b
sticker|ant|Ant|1f41c
sticker|snail|Snail|1f40c
sticker|caterpillar|Caterpillar|1f41b
sticker|spider|Spider|1f577
sticker|web|Web|1f578
sticker|cricket|Cricket|1f997
sticker|beetle|Beetle|1fab2
sticker|worm|Worm|1fab1
sticker|fly|Fly|1fab0
pack|fantasy|Magic Land|1f984|#E7A6FF|#9A45D6
sticker|unicorn|Unicorn|1f984
sticker|dragon|Dragon|1f409
sticker|castle|Castle|1f3f0
sticker|crown|Crown|1f451
sticker|fairy|Fairy|1f9da-200d-2640-fe0f
sticker|wizard|Wizard|1f9d9-200d-2642-fe0f
sticker|wand|Magic Wand|1fa84
sticker|crystal-ball|Crystal Ball|1f52e
sticker|genie|Genie|1f9de
sticker|mermaid|Mermaid|1f9dc-200d-2640-fe0f
sticker|rainbow|Rainbow|1f308
sticker|gem|Gem|1f48e
pack|treats|Sweet Treats|1f9c1|#FFB8D9|#E0589A
sticker|cake|Cake|1f382
sticker|cupcake|Cupcake|1f9c1
sticker|cookie|Cookie|1f36a
sticker|lollipop|Lollipop|1f36d
sticker|sweet|Sweet|1f36c
sticker|chocolate|Chocolate|1f36b
sticker|doughnut|Doughnut|1f369
sticker|ice-cream|Ice Cream|1f366
sticker|pie|Pie|1f967
sticker|pancakes|Pancakes|1f95e
sticker|popcorn|Popcorn|1f37f
sticker|honey|Honey|1f36f
'

# ---- Artwork -----------------------------------------------------------------------------
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

echo "build-stickers: installing $TWEMOJI_PACKAGE@$TWEMOJI_VERSION" >&2
npm install --prefix "$WORK/npm" --no-save --no-package-lock --no-audit --no-fund --ignore-scripts \
  --loglevel=error "$TWEMOJI_PACKAGE@$TWEMOJI_VERSION" >/dev/null
SVG_DIR="$WORK/npm/node_modules/$TWEMOJI_PACKAGE"
[ -d "$SVG_DIR" ] || { echo "build-stickers: $TWEMOJI_PACKAGE did not install" >&2; exit 1; }

STAGE="$WORK/stickers"
mkdir -p "$STAGE/previews"

# Ids become file names and stored keys; names are shown to young readers.
check() {  # value pattern what
  if ! [[ "$1" =~ $2 ]]; then echo "build-stickers: bad $3: '$1'" >&2; exit 1; fi
}

svg_of() {
  local file="$SVG_DIR/$1.svg"
  [ -f "$file" ] || { echo "build-stickers: no Twemoji picture $1" >&2; exit 1; }
  printf '%s' "$file"
}

render() {  # svg png
  rsvg-convert --width "$SIZE" --height "$SIZE" --keep-aspect-ratio --format png --output "$2" "$1"
}

# The pack's emoji on a rounded tile with a vertical colour fade and a soft light disc.
render_preview() {  # emoji top bottom png
  local src wrapped="$WORK/preview.svg"
  src="$(svg_of "$1")"
  {
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
    printf '<defs><linearGradient id="vexlaPackFade" x1="0" y1="8" x2="0" y2="248" gradientUnits="userSpaceOnUse">'
    printf '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n' "$2" "$3"
    printf '<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#vexlaPackFade)"/>\n'
    printf '<circle cx="128" cy="128" r="94" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    sed -e 's/^<svg /<svg x="48" y="48" width="160" height="160" /' "$src"
    printf '\n<rect x="12" y="12" width="232" height="232" rx="40" fill="none" stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="8"/>\n'
    printf '</svg>\n'
  } >"$wrapped"
  render "$wrapped" "$4"
}

json="$STAGE/collection.json"
sources="$STAGE/SOURCES.tsv"
printf 'file\ttwemoji_svg\n' >"$sources"
{
  printf '{\n'
  printf '  "awardedStickerCount": %s,\n' "$AWARDED_STICKER_COUNT"
  printf '  "stickersEarnedPerTurn": { %s },\n' "$EARNED_PER_TURN"
  printf '  "maxGalleryTime": %s,\n' "$MAX_GALLERY_TIME"
  printf '  "galleryCountdownTime": %s,\n' "$GALLERY_COUNTDOWN_TIME"
  printf '  "stickerRevealMaxTime": %s,\n' "$STICKER_REVEAL_MAX_TIME"
  printf '  "stickerCountsForUnlock": [%s],\n' "$UNLOCK_COUNTS"
  printf '  "automaticallyUnlockedBundles": [%s],\n' "$AUTOMATIC"
  printf '  "pictureBundles": {'
} >"$json"

pack=""
pack_sep=""
sticker_sep=""
close_pack() {
  [ -n "$pack" ] && printf '\n      }\n    }' >>"$json"
  return 0
}
while IFS='|' read -r kind id name emoji top bottom; do
  [ -z "$kind" ] && continue
  case "$kind" in
    pack)
      close_pack
      check "$id" '^[a-z][a-z0-9-]*$' "pack id"
      check "$name" "^[A-Za-z][A-Za-z ']*\$" "pack title"
      pack="$id"
      mkdir -p "$STAGE/$pack"
      render_preview "$emoji" "$top" "$bottom" "$STAGE/previews/$pack.png"
      printf 'previews/%s.png\t%s.svg\n' "$pack" "$emoji" >>"$sources"
      printf '%s\n    "%s": {\n      "title": "%s",\n      "buttonImage": "stickers/previews/%s.png",\n      "stickers": {' \
        "$pack_sep" "$pack" "$name" "$pack" >>"$json"
      pack_sep=","
      sticker_sep=""
      ;;
    sticker)
      [ -n "$pack" ] || { echo "build-stickers: sticker $id before any pack" >&2; exit 1; }
      check "$id" '^[a-z][a-z0-9-]*$' "sticker id"
      check "$name" "^[A-Za-z][A-Za-z ']*\$" "sticker name"
      [ -f "$STAGE/$pack/$id.png" ] && { echo "build-stickers: sticker $pack/$id twice" >&2; exit 1; }
      render "$(svg_of "$emoji")" "$STAGE/$pack/$id.png"
      printf '%s/%s.png\t%s.svg\n' "$pack" "$id" "$emoji" >>"$sources"
      printf '%s\n        "%s": { "name": "%s", "image": "stickers/%s/%s.png" }' \
        "$sticker_sep" "$id" "$name" "$pack" "$id" >>"$json"
      sticker_sep=","
      ;;
    *) echo "build-stickers: unknown line kind '$kind'" >&2; exit 1 ;;
  esac
done <<<"$PACKS"
close_pack
printf '\n  }\n}\n' >>"$json"

# The file must be valid JSON with every pack holding twelve stickers.
node -e '
const c = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
for (const [id, p] of Object.entries(c.pictureBundles)) {
  const n = Object.keys(p.stickers).length;
  if (n !== 12) { console.error(`build-stickers: pack ${id} has ${n} stickers`); process.exit(1); }
}
' "$json"

# Replace the old pack set only once the new one is complete.
rm -rf "$OUT"
mkdir -p "$(dirname "$OUT")"
cp -R "$STAGE" "$OUT"
echo "build-stickers: wrote $(find "$OUT" -name '*.png' | wc -l) pictures and collection.json to $OUT" >&2
