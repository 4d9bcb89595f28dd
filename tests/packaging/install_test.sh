#!/usr/bin/env bash
# Installs the build into a temporary folder (DESTDIR) and checks the installed tree: every
# file in its place, the installed programs run from there and find their assets, and the
# desktop entry and AppStream metadata pass their validators (when those are installed).
#   install_test.sh BUILD_DIR VERSION
set -uo pipefail

BUILD="$1"
VERSION="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DEST="$WORK/root"
ROOT="$DEST/usr"
APP_ID=org.vexla.tables

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }

if ! DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1; then
  cat "$WORK/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# --- Files in their places -----------------------------------------------------------------
for f in bin/vexla-tables bin/vexla-headless \
         share/vexla-tables/fonts/Andika-Regular.ttf share/vexla-tables/LICENSES.md \
         share/vexla-tables/stickers/collection.json \
         share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$APP_ID.svg \
         share/man/man6/vexla-tables.6.gz share/man/man6/vexla-headless.6.gz; do
  [[ -s "$ROOT/$f" ]] || fail "$f is not installed"
done
for f in bin/vexla-tables bin/vexla-headless; do
  [[ -x "$ROOT/$f" ]] || fail "$f is not executable"
done
for size in 16 24 32 48 64 128 256 512; do
  png="$ROOT/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  if [[ -s "$png" ]]; then
    [[ "$(png_size "$png")" == "${size}x${size}" ]] || fail "$png is $(png_size "$png"), wanted ${size}x${size}"
  else
    fail "no ${size}x${size} icon"
  fi
done
# Nothing outside the prefix, and every asset of the tree is installed.
outside="$(find "$DEST" -mindepth 1 -maxdepth 1 ! -name usr)"
[[ -z "$outside" ]] && [[ -z "$(find "$ROOT" -mindepth 1 -maxdepth 1 ! -name bin ! -name share)" ]] ||
  fail "files outside bin/ and share/: $outside $(find "$ROOT" -mindepth 1 -maxdepth 1 ! -name bin ! -name share)"
src_assets="$(cd "$BUILD" && sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' CMakeCache.txt)/assets"
(cd "$src_assets" && find . -type f | sort) >"$WORK/tree.txt"
(cd "$ROOT/share/vexla-tables" && find . -type f | sort) >"$WORK/installed.txt"
cmp -s "$WORK/tree.txt" "$WORK/installed.txt" || fail "installed assets differ from the tree's: $(diff "$WORK/tree.txt" "$WORK/installed.txt" | head -5)"
for page in vexla-tables vexla-headless; do
  gzip -t "$ROOT/share/man/man6/$page.6.gz" 2>/dev/null || fail "$page.6.gz is not gzip"
done
zcat "$ROOT/share/man/man6/vexla-tables.6.gz" | grep -qF "Vexla Tables $VERSION" || fail "the man page does not name version $VERSION"

# --- The installed programs ----------------------------------------------------------------
for program in vexla-tables vexla-headless; do
  out="$("$ROOT/bin/$program" --version 2>&1)"
  [[ "$out" == "$program $VERSION" ]] || fail "$program --version printed '$out', wanted '$program $VERSION'"
done

# The installed headless program, with no hint where the assets are: it must find them
# beside itself, and keep its data under $XDG_DATA_HOME/vexla-tables.
export XDG_DATA_HOME="$WORK/xdg" HOME="$WORK/home"
unset VEXLA_ASSETS VEXLA_DATA_DIR
(cd "$WORK" && "$ROOT/bin/vexla-headless" --seconds 2 --log "$WORK/run.log" >"$WORK/run.out" 2>&1)
code=$?
[[ $code == 0 ]] || fail "the installed vexla-headless exited $code: $(head -c 600 "$WORK/run.out") $(head -c 600 "$WORK/run.log")"
grep -qF "assets $ROOT/share/vexla-tables" "$WORK/run.log" ||
  fail "the installed program did not use its installed assets: $(grep -F starting "$WORK/run.log")"
grep -qF "EventManager firing event with name OnRequestTitleScreen" "$WORK/run.log" ||
  fail "the installed program did not reach the title screen: $(head -c 600 "$WORK/run.log")"
grep -q "^error: " "$WORK/run.log" && fail "errors in the installed program's log: $(grep "^error: " "$WORK/run.log" | head -3)"
[[ -e "$XDG_DATA_HOME/vexla-tables/prefs.sqlite3" ]] || fail "no preferences under \$XDG_DATA_HOME/vexla-tables"

# --- Validators ----------------------------------------------------------------------------
exec_word="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$ROOT/share/applications/$APP_ID.desktop")"
[[ -x "$ROOT/bin/$exec_word" ]] || fail "the desktop entry runs '$exec_word', which is not installed"
icon_name="$(sed -n 's/^Icon=//p' "$ROOT/share/applications/$APP_ID.desktop")"
[[ "$icon_name" == "$APP_ID" ]] || fail "the desktop entry names icon '$icon_name', installed as $APP_ID"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$ROOT/share/applications/$APP_ID.desktop" >"$WORK/dfv.out" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/dfv.out")"
  # Hints count too: each one is a real flaw of the entry.
  [[ -s "$WORK/dfv.out" ]] && fail "desktop-file-validate says: $(cat "$WORK/dfv.out")"
else
  echo "note: desktop-file-validate is not installed (scripts/setup.sh installs it); not run"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$ROOT/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/as.out" 2>&1 ||
    fail "appstreamcli validate: $(cat "$WORK/as.out")"
  grep -qF "version=\"$VERSION\"" "$ROOT/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo names no release $VERSION"
else
  echo "note: appstreamcli is not installed (scripts/setup.sh installs it); not run"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
