#!/usr/bin/env bash
# Builds the browser (WebAssembly) version: its libraries, its smoke page and the game.
#
# Emscripten's ports download their libraries from outside, which cannot work offline, so
# SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, SQLite, zlib and libpng are built here
# from Debian's own source packages with Debian's emscripten, into a prefix in a cache:
#
#   ${VEXLA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexla-tables/web-deps}/<key>
#
# The key comes from the source package versions, the emscripten version and the recipe
# part of this script, so a second run rebuilds nothing and a change of any of them builds
# a fresh prefix.
#
#   scripts/build-web.sh              install what is missing, build the libraries and
#                                     build-web/smoke/ (the smoke page)
#   scripts/build-web.sh --deps-only  stop after the libraries
#   scripts/build-web.sh --game       also the game: build-web/game/ is the page to serve
#   JOBS=2 scripts/build-web.sh       parallel jobs (default: the processors, at most 4)
#
# VEXLA_WEB_CACHE moves the cache, BUILD_WEB_DIR the output (default build-web/).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${BUILD_WEB_DIR:-$ROOT/build-web}"
CACHE="${VEXLA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexla-tables/web-deps}"
JOBS="${JOBS:-$(nproc)}"
((JOBS > 4)) && JOBS=4
((JOBS < 1)) && JOBS=1

DEPS_ONLY=0
WITH_GAME=0
for arg in "$@"; do
  case "$arg" in
    --deps-only) DEPS_ONLY=1 ;;
    --game) WITH_GAME=1 ;;
    -h|--help) sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-web: unknown option '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

log() { echo "build-web: $*"; }
die() { echo "build-web: $*" >&2; exit 1; }

if [[ "$(id -u)" -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  SUDO=(no_root)
fi
no_root() { die "this needs root or sudo: $*"; }

# --- Debian packages ---------------------------------------------------------------------

PACKAGES=(emscripten dpkg-dev cmake make pkg-config python3 tcl gcc chromium librsvg2-bin)

APT_UPDATED=0
apt_update() {
  ((APT_UPDATED)) && return 0
  "${SUDO[@]}" apt-get update || die "apt-get update failed"
  APT_UPDATED=1
}

missing=()
for pkg in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  log "installing ${missing[*]}"
  apt_update
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}" || die "could not install ${missing[*]}"
fi
# Node.js and npm may come from elsewhere than Debian (npm is only needed for the browser
# test); install Debian's only when there are none.
if ! command -v npm >/dev/null 2>&1; then
  log "installing npm"
  apt_update
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm \
    || die "could not install npm"
fi

# --- Source packages ---------------------------------------------------------------------

# The machine's apt sources usually list binaries only. When no source entry exists at all,
# add one for each Debian archive among the binary entries (same URIs, suites, components
# and keyring), in a file of its own.
SRC_LIST=/etc/apt/sources.list.d/vexla-web-deb-src.sources
has_deb_src() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    grep -Eqs '^[[:space:]]*deb-src[[:space:]]|^[[:space:]]*Types:.*deb-src' "$f" && return 0
  done
  return 1
}

# Prints deb822 source stanzas made from the binary stanzas of Debian's archives.
debian_src_stanzas() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk '
      function flush() {
        if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && uris ~ /\/debian(-security)?\/?([[:space:]]|$)/) {
          print "Types: deb-src"; print "URIs: " uris; print "Suites: " suites
          print "Components: " comps
          if (signed != "") print "Signed-By: " signed
          print ""
        }
        types = uris = suites = comps = signed = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/      { sub(/^Types:[[:space:]]*/, "");      types = $0 }
      /^URIs:/       { sub(/^URIs:[[:space:]]*/, "");       uris = $0 }
      /^Suites:/     { sub(/^Suites:[[:space:]]*/, "");     suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Signed-By:/  { sub(/^Signed-By:[[:space:]]*/, "");  signed = $0 }
      END { flush() }
    ' "$f"
  done
  # One-line entries: "deb [options] URI suite components..." becomes "deb-src ...".
  local l
  for l in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$l" ]] || continue
    awk '$1 == "deb" && $0 ~ /\/debian(-security)?\/?[[:space:]]/ {
      line = $0; sub(/^deb[[:space:]]+/, "", line)
      opts = ""
      if (line ~ /^\[/) { opts = substr(line, 2, index(line, "]") - 2); line = substr(line, index(line, "]") + 1) }
      delete v; n = split(line, w, /[[:space:]]+/); k = 0
      for (i = 1; i <= n; i++) if (w[i] != "") v[++k] = w[i]
      comps = v[3]; for (i = 4; i <= k; i++) comps = comps " " v[i]
      print "Types: deb-src"; print "URIs: " v[1]; print "Suites: " v[2]; print "Components: " comps
      if (opts ~ /signed-by=/) { s = opts; sub(/.*signed-by=/, "", s); sub(/[[:space:]].*/, "", s); print "Signed-By: " s }
      print ""
    }' "$l"
  done
}

if ! has_deb_src; then
  stanzas="$(debian_src_stanzas)"
  [[ -n "$stanzas" ]] || die "no Debian archive found in the apt sources to add a deb-src entry for"
  log "adding $SRC_LIST"
  printf '# Source packages for scripts/build-web.sh (same archive as the binary entries).\n%s\n' \
    "$stanzas" | "${SUDO[@]}" tee "$SRC_LIST" >/dev/null
  APT_UPDATED=0
  apt_update
fi

# The source packages, in build order (nlohmann-json3 is header-only, for the game).
SOURCES=(zlib libpng1.6 freetype sqlite3 libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer nlohmann-json3)

# The versions of a source package in the apt lists, newest first (nothing downloads).
src_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u |
    python3 -c '
import sys, subprocess, functools
def cmp(a, b):
    if a == b: return 0
    return -1 if subprocess.run(["dpkg", "--compare-versions", a, "lt", b]).returncode == 0 else 1
print("\n".join(sorted(sys.stdin.read().split(), key=functools.cmp_to_key(cmp), reverse=True)))'
}

# Unpacked sources live in the cache too, one folder per package version. The newest
# version in the lists is used; when the mirror does not serve its files (a security
# update's sources are not on every mirror), the next older one. A version the mirror
# lacked is tried again after a day, not on every run.
SRC_ROOT="$CACHE/sources"
declare -A VERSION SRC_DIR
for pkg in "${SOURCES[@]}"; do
  mapfile -t versions < <(src_versions "$pkg")
  if ((${#versions[@]} == 0)); then
    apt_update
    mapfile -t versions < <(src_versions "$pkg")
  fi
  ((${#versions[@]})) || die "no source package '$pkg' in the apt lists"
  VERSION[$pkg]=""
  for v in "${versions[@]}"; do
    dir="$SRC_ROOT/${pkg}_${v#*:}"
    if [[ -f "$dir/.unpacked" ]]; then VERSION[$pkg]="$v"; break; fi
    missing_mark="$SRC_ROOT/${pkg}_${v#*:}.unavailable"
    [[ -n "$(find "$missing_mark" -mmin -1440 2>/dev/null)" ]] && continue
    log "fetching the source of $pkg $v"
    rm -rf "$dir"
    mkdir -p "$dir"
    if (cd "$dir" && apt-get source -qq "$pkg=$v" 2>&1 | grep -v '^W: Download is performed unsandboxed'; exit "${PIPESTATUS[0]}"); then
      touch "$dir/.unpacked"
      VERSION[$pkg]="$v"
      break
    fi
    rm -rf "$dir"
    touch "$missing_mark"
    log "$pkg $v is not available from the mirror; trying an older version"
  done
  [[ -n "${VERSION[$pkg]}" ]] || die "could not fetch any version of the source package '$pkg'"
  dir="$SRC_ROOT/${pkg}_${VERSION[$pkg]#*:}"
  tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  [[ -n "$tree" ]] || die "apt-get source $pkg left no source tree in $dir"
  SRC_DIR[$pkg]="$tree"
done

# --- The libraries -----------------------------------------------------------------------

# Emscripten's own system libraries (libc, libc++, ...) are built on first use into its
# cache; keep that cache beside ours so it survives and needs no write access to /usr.
EMCC_VERSION="$(emcc --version | head -n1 | awk '{print $NF == "()" ? $(NF-1) : $NF}')"
export EM_CACHE="$CACHE/emcache-$EMCC_VERSION"
export EMCC_CORES="$JOBS"
# Debian's configuration freezes the cache (FROZEN_CACHE = True), which would forbid
# building the system libraries into ours.
export EM_FROZEN_CACHE=""

# Emscripten keeps the ports it fetched in its cache: finding them there means something
# asked for a port (and downloaded, where a network allows it).
check_no_ports() {
  local dir
  for dir in "$EM_CACHE/ports" "$EM_CACHE/ports-builds"; do
    if [[ -e "$dir" ]]; then
      die "an Emscripten port was requested ($dir exists): link the prefix's libraries by path, never -lSDL2 and the like"
    fi
  done
}

# The recipe: everything between the two marker lines below goes into the cache key, so
# a change of flags or options builds a fresh prefix.
# recipe-begin
WEB_CFLAGS="-O2"
# emcc's JavaScript steps need Debian's acorn, which a Node.js from elsewhere does not
# look for in Debian's module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

build_zlib() {
  local src="$1"
  cp -a "$src" "$WORK/zlib"
  (cd "$WORK/zlib" &&
    CFLAGS="$WEB_CFLAGS" emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j"$JOBS" libz.a &&
    emmake make install)
}

cmake_build() { # name source-dir cmake-options...
  local name="$1" src="$2"
  shift 2
  emcmake cmake -S "$src" -B "$WORK/$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$WEB_CFLAGS" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$WORK/$name" -j"$JOBS" &&
    cmake --install "$WORK/$name"
}

build_libpng1_6() {
  cmake_build libpng1.6 "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON
}

# FreeType's gzip support uses the zlib above (its own copy would clash with it).
build_freetype() {
  cmake_build freetype "$1" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SQLite's sources build their single-file amalgamation with host tools (tclsh, a native
# compiler); the amalgamation is then compiled for the browser. One thread, no extensions
# loaded from files.
build_sqlite3() {
  local src="$1"
  mkdir -p "$WORK/sqlite3"
  (cd "$WORK/sqlite3" && "$src/configure" --disable-shared >/dev/null && make sqlite3.c >/dev/null) || return 1
  (cd "$WORK/sqlite3" &&
    emcc $WEB_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o) || return 1
  mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig"
  cp "$WORK/sqlite3/sqlite3.h" "$WORK/sqlite3/sqlite3ext.h" "$PREFIX/include/"
  cp "$WORK/sqlite3/libsqlite3.a" "$PREFIX/lib/"
  local version
  version="$(cat "$src/VERSION")"
  cat >"$PREFIX/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

build_libsdl2() {
  cmake_build libsdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_libsdl2_image() {
  cmake_build libsdl2-image "$1" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
}

build_libsdl2_ttf() {
  cmake_build libsdl2-ttf "$1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# Ogg Vorbis through the stb_vorbis decoder that SDL_mixer's source carries: no libogg or
# libvorbis needed. The game's sounds are Ogg files only.
build_libsdl2_mixer() {
  cmake_build libsdl2-mixer "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
}

build_nlohmann_json3() {
  cmake_build nlohmann-json3 "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
# recipe-end

recipe="$(sed -n '/^# recipe-begin$/,/^# recipe-end$/p' "${BASH_SOURCE[0]}")"
[[ -n "$recipe" ]] || die "could not read the recipe from ${BASH_SOURCE[0]}"
key_input="emcc $EMCC_VERSION"$'\n'
for pkg in "${SOURCES[@]}"; do key_input+="$pkg ${VERSION[$pkg]}"$'\n'; done
key_input+="$recipe"
KEY="$(printf '%s' "$key_input" | sha256sum | cut -c1-16)"
PREFIX="$CACHE/$KEY"
WORK="$CACHE/work-$KEY"

if [[ -f "$PREFIX/.complete" ]]; then
  log "libraries up to date in $PREFIX"
else
  log "building the libraries into $PREFIX"
  # A run that stopped half-way goes on with the first library not yet built.
  mkdir -p "$PREFIX" "$WORK"
  for pkg in "${SOURCES[@]}"; do
    [[ -f "$WORK/$pkg.done" ]] && continue
    log "building $pkg ${VERSION[$pkg]}"
    started=$SECONDS
    rm -rf "${WORK:?}/$pkg"
    "build_${pkg//[-.]/_}" "${SRC_DIR[$pkg]}" >"$WORK/$pkg.log" 2>&1 ||
      { tail -n 40 "$WORK/$pkg.log" >&2; die "building $pkg failed (log: $WORK/$pkg.log)"; }
    touch "$WORK/$pkg.done"
    log "built $pkg in $((SECONDS - started)) s"
  done
  printf '%s\n' "$key_input" >"$PREFIX/recipe.txt"
  check_no_ports
  touch "$PREFIX/.complete"
  rm -rf "$WORK"
fi

# Flags that compile and link against the prefix. The libraries go by their full paths:
# emcc takes "-lSDL2", "-lSDL2_mixer" and the like as requests for its downloading ports.
WEB_INCLUDES=(-I"$PREFIX/include/SDL2" -I"$PREFIX/include")
WEB_LIBS=()
for lib in SDL2_image SDL2_ttf SDL2_mixer SDL2 freetype png16 z sqlite3; do
  WEB_LIBS+=("$PREFIX/lib/lib$lib.a")
done
# SDL's browser audio and callbacks use two of Emscripten's JavaScript helpers that only its
# SDL port asks for; without them opening audio fails with "autoResumeAudioContext is not
# defined".
WEB_LIBS+=("-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$ROOT/scripts/web/sdl-js-helpers.json")

((DEPS_ONLY)) && { log "done (libraries only)"; exit 0; }

# Writes a page that runs SCRIPT on a canvas of WIDTH x HEIGHT: page.html TITLE SCRIPT W H OUT
write_page() {
  sed -e "s|@TITLE@|$1|" -e "s|@SCRIPT@|$2|" -e "s|@WIDTH@|$3|" -e "s|@HEIGHT@|$4|" \
    "$ROOT/scripts/web/page.html" >"$5"
}

# --- The smoke page ----------------------------------------------------------------------

SMOKE="$OUT/smoke"
SMOKE_FILES=("$ROOT/assets/stickers/bugs/ladybird.png" "$ROOT/assets/sprites/boxes/candy.svg"
  "$ROOT/assets/fonts/Andika-Regular.ttf" "$ROOT/assets/sounds/correct_answer_1.ogg")
SMOKE_INPUTS=("${SMOKE_FILES[@]}" "$ROOT/scripts/web/smoke.c" "$ROOT/scripts/web/page.html"
  "$ROOT/scripts/web/sdl-js-helpers.json" "${BASH_SOURCE[0]}")
# Up to date when built against this prefix after its inputs last changed.
smoke_current() {
  [[ -f "$SMOKE/.built" && "$(cat "$SMOKE/.built")" == "$KEY" ]] || return 1
  local f
  for f in "${SMOKE_INPUTS[@]}"; do [[ "$f" -ot "$SMOKE/.built" ]] || return 1; done
}
if smoke_current; then
  log "smoke page up to date in $SMOKE"
else
  log "building the smoke page into $SMOKE"
  rm -rf "$SMOKE"
  mkdir -p "$SMOKE/files"
  cp "${SMOKE_FILES[@]}" "$SMOKE/files/"
  emcc -O2 -Wall -Wextra "${WEB_INCLUDES[@]}" "$ROOT/scripts/web/smoke.c" -o "$SMOKE/smoke.js" \
    "${WEB_LIBS[@]}" -lidbfs.js -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_RUNTIME_METHODS=ccall --preload-file "$SMOKE/files@/assets" ||
    die "building the smoke page failed"
  write_page "browser smoke page" smoke.js 480 320 "$SMOKE/index.html"
  echo "$KEY" >"$SMOKE/.built"
fi
check_no_ports
log "smoke page ready in $SMOKE (test: cd tests/web && npm ci && npm run smoke)"

((WITH_GAME)) || exit 0

# --- The game ----------------------------------------------------------------------------

# The game's own CMake build with em++ against the prefix (no tests, no benchmarks) into
# build-web/cmake/; the page it links (index.html, index.js, index.wasm and the asset
# packs) lands in build-web/game/, completed here with the manifest, the icons, the
# privacy and feedback pages and the service worker that keeps it all for offline use.
GAME="$OUT/game"
GAME_BUILD="$OUT/cmake"
log "configuring the game for the browser in $GAME_BUILD"
emcmake cmake -S "$ROOT" -B "$GAME_BUILD" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DVEXLA_WEB_PAGE_DIR="$GAME" \
  -DVEXLA_BUILD_TESTS=OFF -DVEXLA_BUILD_BENCH=OFF -DVEXLA_BUILD_FUZZ=OFF >"$OUT/configure.log" 2>&1 ||
  { tail -n 30 "$OUT/configure.log" >&2; die "configuring the game for the browser failed (log: $OUT/configure.log)"; }
cmake --build "$GAME_BUILD" -j"$JOBS" --target vexla-tables || die "building the game for the browser failed"
check_no_ports

WEB_SRC="$ROOT/src/platform/sdl/web"
cp "$WEB_SRC/manifest.webmanifest" "$GAME/"
ICON="$ROOT/assets/sprites/icons/app_icon.svg"
[[ -f "$ICON" ]] || ICON="$ROOT/packaging/vexla-tables-icon.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$ICON" -o "$GAME/icon-$size.png" || die "could not draw the $size px icon"
done
# The privacy and feedback pages (and whatever else assets/pages holds) as pages of their own.
rm -rf "$GAME/pages"
[[ -d "$ROOT/assets/pages" ]] && cp -r "$ROOT/assets/pages" "$GAME/pages"
# The service worker lists every file of the build; its cache is named after their contents.
(cd "$GAME" && find . -type f ! -name sw.js ! -name '.*' | sed 's|^\./||' | LC_ALL=C sort) >"$OUT/files.txt"
version="$(cd "$GAME" && xargs -d '\n' sha256sum <"$OUT/files.txt" | sha256sum | cut -c1-16)"
files_json="$(python3 -c 'import json, sys; print(json.dumps(["./"] + sys.stdin.read().split("\n")[:-1]))' <"$OUT/files.txt")"
python3 - "$WEB_SRC/sw.js" "$GAME/sw.js" "$version" "$files_json" <<'PY'
import sys
source, target, version, files = sys.argv[1:]
text = open(source, encoding="utf-8").read().replace("@VERSION@", version).replace("@FILES@", files)
open(target, "w", encoding="utf-8").write(text)
PY
log "the game is ready in $GAME: python3 -m http.server -d $GAME --bind 127.0.0.1 8000, then open http://127.0.0.1:8000/"
