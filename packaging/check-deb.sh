#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it on this machine: it installs
# with apt-get, the installed game starts (in a window on a virtual display, and headless),
# and `apt-get purge` leaves none of its files behind. It installs into the system, so it is
# run by hand (as root or with sudo), not by ctest:
#   packaging/check-deb.sh [BUILD_DIR]      (default: build)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
SUDO=()
[[ "$(id -u)" -eq 0 ]] || SUDO=(sudo)
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

if dpkg-query -W -f='${Status}' vexla-tables 2>/dev/null | grep -q "install ok installed"; then
  echo "check-deb: vexla-tables is installed already; remove it first" >&2
  exit 1
fi

(cd "$BUILD" && cpack -G DEB >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; exit 1; }
deb="$(ls -t "$BUILD"/vexla-tables_*.deb | head -1)"
echo "check-deb: built $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends Installed-Size

"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$WORK/apt.log" 2>&1 ||
  { cat "$WORK/apt.log"; exit 1; }
dpkg -L vexla-tables | while read -r f; do if [[ -f "$f" || -L "$f" ]]; then echo "$f"; fi; done | sort >"$WORK/files.txt"
echo "check-deb: installed $(wc -l <"$WORK/files.txt") files"

failed=0
fail() { echo "FAIL: $*"; failed=1; }
[[ "$(command -v vexla-tables)" == /usr/bin/vexla-tables ]] || fail "vexla-tables is not on PATH"
[[ "$(vexla-tables --version)" == "vexla-tables $(dpkg-deb --field "$deb" Version)" ]] || fail "--version: $(vexla-tables --version)"
export XDG_DATA_HOME="$WORK/xdg"
unset VEXLA_ASSETS VEXLA_DATA_DIR
vexla-headless --seconds 2 --log "$WORK/headless.log" || fail "vexla-headless exited $?"
grep -qF "assets /usr/share/vexla-tables" "$WORK/headless.log" || fail "headless: assets not found: $(head -3 "$WORK/headless.log")"
grep -qF "OnRequestTitleScreen" "$WORK/headless.log" || fail "headless: no title screen"
# The window, started as the desktop entry starts it; timeout's 124 means it was still running.
set +e
xvfb-run -a timeout 4 vexla-tables --log-in-data-dir >"$WORK/window.out" 2>&1
code=$?
set -e
[[ $code == 124 ]] || fail "the window game ended by itself (exit $code): $(head -c 600 "$WORK/window.out")"
[[ ! -s "$WORK/window.out" ]] || fail "the desktop start wrote to the terminal: $(head -c 600 "$WORK/window.out")"
grep -qF "OnRequestTitleScreen" "$XDG_DATA_HOME/vexla-tables/vexla-tables.log" || fail "window: no title screen in the data folder's log"

"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y vexla-tables >>"$WORK/apt.log" 2>&1 ||
  { cat "$WORK/apt.log"; exit 1; }
left="$(while read -r f; do if [[ -e "$f" || -L "$f" ]]; then echo "$f"; fi; done <"$WORK/files.txt")"
[[ -z "$left" ]] || fail "files left after purge: $left"
[[ ! -e /usr/share/vexla-tables ]] || fail "/usr/share/vexla-tables is left after purge"
! dpkg-query -W vexla-tables >/dev/null 2>&1 || fail "dpkg still knows vexla-tables: $(dpkg-query -W -f='${Status}' vexla-tables)"

if ((failed)); then exit 1; fi
echo "check-deb: installs, starts and purges cleanly"
