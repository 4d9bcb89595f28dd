#!/usr/bin/env bash
# The window game as the desktop menu starts it, on a virtual display: nothing on the
# terminal (the log goes to the data folder, no sound library noise), a clean quit when the
# session asks it to close at any moment, the window's place kept, a damaged place ignored,
# and an oversized log set aside.
#   desktop_test.sh PATH/vexla-tables
set -uo pipefail

GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_DATA_HOME="$WORK/xdg"
unset VEXLA_DATA_DIR
DATA="$XDG_DATA_HOME/vexla-tables"
LOG="$DATA/vexla-tables.log"
TITLE="EventManager firing event with name OnRequestTitleScreen"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! command -v xvfb-run >/dev/null; then
  echo "FAIL: xvfb-run is missing (scripts/setup.sh installs it)"
  exit 1
fi

# run_for NAME SECONDS: starts the game as the desktop entry does and asks it to close
# (SIGTERM, as a session ending does; SDL turns it into the same quit as the close button).
run_for() {
  xvfb-run -a timeout --preserve-status -s TERM "$2" "$GAME" --log-in-data-dir >"$WORK/$1.out" 2>&1
  echo $? >"$WORK/$1.code"
}

run_for first 6
[[ "$(cat "$WORK/first.code")" == 0 ]] || fail "first: exit $(cat "$WORK/first.code"): $(head -c 600 "$WORK/first.out")"
[[ -s "$WORK/first.out" ]] && fail "first: the terminal got output: $(head -c 600 "$WORK/first.out")"
grep -qF "$TITLE" "$LOG" || fail "first: no title screen in $LOG: $(head -c 600 "$LOG" 2>/dev/null)"
grep -qF "vexla-tables closing" "$LOG" || fail "first: the game did not close cleanly: $(tail -c 400 "$LOG")"
grep -q "No sound device" "$LOG" || echo "note: this machine has a sound device; the no-device line was not checked"
grep -q "^ALSA lib" "$LOG" && fail "first: raw ALSA lines in the log"
geometry="$(cat "$DATA/window-geometry" 2>/dev/null)"
[[ "$geometry" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "first: window place not saved: '$geometry'"

# Closed at any moment (starting, title screen, later): always a clean exit, and the
# preferences stay readable.
for t in 0.8 1.6 2.4; do
  run_for "at$t" "$t"
  code="$(cat "$WORK/at$t.code")"
  [[ "$code" == 0 ]] || fail "closed after $t s: exit $code: $(head -c 600 "$WORK/at$t.out")"
done
"$GAME" --dump-prefs >"$WORK/dump.out" 2>&1 || fail "the preferences cannot be read after the closes: $(cat "$WORK/dump.out")"

# A damaged window place is ignored (and said so in the log); the game still starts.
printf 'not a place\0\n' >"$DATA/window-geometry"
run_for damaged 4
[[ "$(cat "$WORK/damaged.code")" == 0 ]] || fail "damaged place: exit $(cat "$WORK/damaged.code")"
grep -q "window-geometry is damaged" "$LOG" || fail "damaged place: not reported in the log"
[[ "$(cat "$DATA/window-geometry")" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "damaged place: not replaced by a good one"

# A log over 1 MiB is set aside at the next start, not appended to without end.
head -c 1100000 /dev/zero | tr '\0' 'x' >"$LOG"
run_for rotated 4
[[ -f "$LOG.1" ]] || fail "rotated: the big log was not renamed vexla-tables.log.1"
size="$(stat -c %s "$LOG")"
((size < 100000)) || fail "rotated: the new log is $size bytes"
grep -qF "$TITLE" "$LOG" || fail "rotated: the new log has no title line"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
