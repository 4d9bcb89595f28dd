#!/usr/bin/env bash
# Contact sheets of the SVG art, to look at (not to commit): every SVG under
# assets/sprites/ at two sizes on the game's sky colour, and the phone-sized mock-ups of
# scripts/art-mockups/ (a keypad, a title screen, a gallery page, …). Drawn through
# SDL_image, the rasteriser the game uses.
#
#   scripts/art-sheet.sh [OUT_DIR]      default: build/art-sheets
#
# Needs a C++ compiler and the SDL2, SDL2_image and SDL2_ttf development files, which
# scripts/setup.sh installs.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/build/art-sheets}"
TOOL="$ROOT/build/art-sheet"

if ! pkg-config --exists sdl2 SDL2_image SDL2_ttf; then
  echo "art-sheet: the SDL2 development files are missing; run scripts/setup.sh first" >&2
  exit 1
fi

# Rebuild the tool when its source is newer.
if [[ ! -x "$TOOL" || "$ROOT/scripts/art-sheet.cpp" -nt "$TOOL" ]]; then
  mkdir -p "$(dirname "$TOOL")"
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -Wall -Wextra -o "$TOOL" "$ROOT/scripts/art-sheet.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
fi

SDL_VIDEODRIVER=dummy "$TOOL" "$ROOT/assets" "$OUT" "$ROOT"/scripts/art-mockups/*.txt
echo "art-sheet: sheets in $OUT"
ls "$OUT"
