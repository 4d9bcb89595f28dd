#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the game need (only
# what is missing; `apt-get update` runs only then), then configures and builds into build/.
#
#   scripts/setup.sh            install what is missing, configure, build
#   BUILD_TYPE=Debug scripts/setup.sh
#   VEXLA_WERROR=ON scripts/setup.sh   a compiler warning fails the build (as in CI)
#   BUILD_TARGETS=vexla-tables scripts/setup.sh   build only those targets (default: all)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
WERROR="${VEXLA_WERROR:-OFF}"
JOBS="${JOBS:-8}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-sil-andika
  xvfb xauth librsvg2-bin
  xdotool x11-apps x11-utils netpbm openbox python3
  desktop-file-utils appstream
  clang libclang-rt-14-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [[ "$(id -u)" -eq 0 ]]; then
    SUDO=()
  elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  "${SUDO[@]}" apt-get update
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Configure (Ninja for a new build folder; an existing one keeps its generator), then build.
if [[ -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DVEXLA_WARNINGS_AS_ERRORS="$WERROR"
else
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DVEXLA_WARNINGS_AS_ERRORS="$WERROR"
fi
# BUILD_TARGETS: a space-separated list (run-game.sh asks for the game alone).
read -r -a targets <<<"${BUILD_TARGETS:-}"
if ((${#targets[@]})); then
  cmake --build "$BUILD_DIR" -j"$JOBS" --target "${targets[@]}"
else
  cmake --build "$BUILD_DIR" -j"$JOBS"
fi
