#!/usr/bin/env bash
# The two executables from the outside: exit codes, messages, the log, screenshots.
#   cli_test.sh PATH/vexla-headless PATH/vexla-tables
set -uo pipefail

HEADLESS="$1"
GAME="$2"
TITLE="EventManager firing event with name OnRequestTitleScreen"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# Never touch the data of whoever runs the tests.
export VEXLA_DATA_DIR="$WORK/default-data"
export XDG_DATA_HOME="$WORK/xdg"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME CMD...: runs a command, keeping its exit code, stdout and stderr.
run() {
  local name="$1"; shift
  "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  echo $? >"$WORK/$name.code"
}
code() { cat "$WORK/$1.code"; }
expect_code() { [[ "$(code "$1")" == "$2" ]] || fail "$1: exit code $(code "$1"), wanted $2; stderr: $(head -c 600 "$WORK/$1.err")"; }
expect_in() { grep -qF -- "$3" "$WORK/$1.$2" || fail "$1: '$3' not in $2: $(head -c 600 "$WORK/$1.$2")"; }
expect_not_in() { ! grep -qF -- "$3" "$WORK/$1.$2" || fail "$1: '$3' should not be in $2"; }
# wait_for FILE TEXT: waits (up to 20 s) until FILE holds TEXT.
wait_for() { for _ in $(seq 200); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done; return 1; }
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }

# --- Bad input ---------------------------------------------------------------------------
run unknown "$HEADLESS" --seconds 1 --bogus
expect_code unknown 2
expect_in unknown err "unknown option '--bogus'"
expect_in unknown err "Usage: vexla-headless"

run game_unknown "$GAME" --bogus
expect_code game_unknown 2
expect_in game_unknown err "Usage: vexla-tables"

run bad_number "$HEADLESS" --seconds 1 --dpi lots
expect_code bad_number 2
expect_in bad_number err "--dpi: 'lots'"

run help "$HEADLESS" --help
expect_code help 0
expect_in help out "--screenshots DIR"

run bad_data "$HEADLESS" --data-dir /proc/vexla-no/data --seconds 0
expect_code bad_data 1
expect_in bad_data err "cannot use the data directory /proc/vexla-no/data"

run game_bad_data "$GAME" --data-dir /proc/vexla-no/data
expect_code game_bad_data 1
expect_in game_bad_data err "cannot use the data directory /proc/vexla-no/data"

run bad_log "$HEADLESS" --log /proc/vexla-no/run.log --seconds 0
expect_code bad_log 1
expect_in bad_log err "cannot open log file /proc/vexla-no/run.log"

# --- A damaged assets folder ---------------------------------------------------------------
# Without a usable keypad file no question could be answered and nothing would lead out of a
# quiz: both programs refuse to start, naming the file, before any window opens.
keys="$WORK/keys-assets"
mkdir -p "$keys/scene"
run keys_missing "$HEADLESS" --assets "$keys" --data-dir "$WORK/keys-data" --seconds 1
run game_keys_missing timeout 30 "$GAME" --assets "$keys" --data-dir "$WORK/keys-data"
for name in keys_missing game_keys_missing; do
  expect_code "$name" 1
  expect_in "$name" err "the keypad file $keys/scene/keypad.json is missing"
done
printf '{"keypadLayouts": [' >"$keys/scene/keypad.json"
run keys_broken "$HEADLESS" --assets "$keys" --data-dir "$WORK/keys-data" --seconds 1
expect_code keys_broken 1
expect_in keys_broken err "the keypad file $keys/scene/keypad.json cannot be used: it is not valid JSON"
python3 - "$VEXLA_ASSETS/scene/keypad.json" "$keys/scene/keypad.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for layout in data["keypadLayouts"]:
    layout["buttons"] = [b for b in layout["buttons"] if b["text"] != "OK"]
json.dump(data, open(sys.argv[2], "w"))
PY
run keys_no_ok timeout 30 "$GAME" --assets "$keys" --data-dir "$WORK/keys-data"
expect_code keys_no_ok 1
expect_in keys_no_ok err "cannot be used: layout normal has no key OK"

# --- Running for a while -----------------------------------------------------------------
run seconds "$HEADLESS" --seconds 3 --log "$WORK/run.log" --data-dir "$WORK/a/b/data" --seed 7
expect_code seconds 0
grep -qF "$TITLE" "$WORK/run.log" || fail "seconds: the title line is not in the log: $(head -c 600 "$WORK/run.log")"
[[ -d "$WORK/a/b/data" ]] || fail "seconds: the data directory was not made with its parents"
expect_not_in seconds err "$TITLE"
grep -q "running on the fake platform" "$WORK/run.log" && fail "seconds: SDL did not start: $(cat "$WORK/run.log")"

run stderr_log "$HEADLESS" --seconds 1.6 --data-dir "$WORK/data"
expect_code stderr_log 0
expect_in stderr_log err "$TITLE"

run too_early "$HEADLESS" --seconds 1.4 --data-dir "$WORK/data"
expect_not_in too_early err "$TITLE"

# --- Scripts -----------------------------------------------------------------------------
cat >"$WORK/shots.txt" <<'SCRIPT'
# the title screen, then a tap in the middle
wait 2
screenshot title
tap 0 0
wait 0.5
size 960 540
wait 0.2
screenshot landscape
quit
screenshot never
SCRIPT
for n in 1 2; do
  run "script$n" "$HEADLESS" --script "$WORK/shots.txt" --screenshots "$WORK/shots$n/new" --seed 3 --data-dir "$WORK/data$n"
  expect_code "script$n" 0
  for shot in title landscape; do
    f="$WORK/shots$n/new/$shot.png"
    [[ -s "$f" ]] || { fail "script$n: $f was not written"; continue; }
    [[ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || fail "script$n: $f is not a PNG"
  done
  [[ -e "$WORK/shots$n/new/never.png" ]] && fail "script$n: a line after quit ran"
done
[[ "$(png_size "$WORK/shots1/new/title.png")" == "540x960" ]] || fail "title.png is $(png_size "$WORK/shots1/new/title.png"), wanted 540x960"
[[ "$(png_size "$WORK/shots1/new/landscape.png")" == "960x540" ]] || fail "landscape.png is $(png_size "$WORK/shots1/new/landscape.png"), wanted 960x540"
# A fixed step and a seed make a run repeatable, picture for picture.
cmp -s "$WORK/shots1/new/title.png" "$WORK/shots2/new/title.png" || fail "two runs of one script gave different pictures"

printf 'wait 0.5\nwiat 1\n' >"$WORK/typo.txt"
run typo "$HEADLESS" --script "$WORK/typo.txt" --data-dir "$WORK/data"
expect_code typo 2
expect_in typo err "$WORK/typo.txt:2: unknown verb 'wiat'"
# The script is checked before the game starts.
expect_not_in typo err "EventManager firing"

printf 'wait 0.5\nscreenshot ../outside\n' >"$WORK/escape.txt"
run escape "$HEADLESS" --script "$WORK/escape.txt" --screenshots "$WORK/inside" --data-dir "$WORK/data"
expect_code escape 2
expect_in escape err "$WORK/escape.txt:2: screenshot: NAME '../outside' is not a plain file name"
[[ -e "$WORK/outside.png" ]] && fail "escape: a screenshot was written outside its folder"

run bad_shots "$HEADLESS" --script "$WORK/shots.txt" --screenshots /proc/vexla-no/shots --data-dir "$WORK/data"
expect_code bad_shots 1
expect_in bad_shots err "cannot use the screenshots folder /proc/vexla-no/shots"

printf 'release\n' >"$WORK/release.txt"
run release "$HEADLESS" --script "$WORK/release.txt" --log "$WORK/release.log" --data-dir "$WORK/data"
expect_code release 2
expect_in release err "$WORK/release.txt:1: release: no finger is down"
grep -qF "release: no finger is down" "$WORK/release.log" || fail "release: the error is not in the log file"

run no_script "$HEADLESS" --script "$WORK/none.txt" --data-dir "$WORK/data"
expect_code no_script 2
expect_in no_script err "cannot read script $WORK/none.txt"

# Options and scripts that would run no frame, and what a script does not need.
run huge_seconds "$HEADLESS" --seconds 1e30 --data-dir "$WORK/data"
expect_code huge_seconds 2
run tiny_dt "$HEADLESS" --seconds 1 --dt 1e-300 --data-dir "$WORK/data"
expect_code tiny_dt 2
run low_dpi "$HEADLESS" --seconds 1 --dpi 5 --data-dir "$WORK/data"
expect_code low_dpi 2
expect_in low_dpi err "a density from 20 to 2000"
run script_dir "$HEADLESS" --script "$WORK" --data-dir "$WORK/data"
expect_code script_dir 2
expect_in script_dir err "cannot read script $WORK: is a directory"
run typo_first "$HEADLESS" --script "$WORK/typo.txt" --data-dir "$WORK/not-made"
expect_code typo_first 2
[[ -e "$WORK/not-made" ]] && fail "typo_first: the data folder was made for a script that was never run"
printf 'wait 0.2\n' >"$WORK/noshots.txt"
run no_shots "$HEADLESS" --script "$WORK/noshots.txt" --screenshots /proc/vexla-no/shots --data-dir "$WORK/data"
expect_code no_shots 0

# SIGTERM and SIGINT end the run at the end of a frame, saving what is pending.
for sig in TERM INT; do
  rm -f "$WORK/sig.log"
  "$HEADLESS" --seconds 100000 --data-dir "$WORK/sig$sig" --log "$WORK/sig.log" 2>/dev/null &
  pid=$!
  wait_for "$WORK/sig.log" "$TITLE" || fail "sig$sig: did not reach the title screen"
  kill -$sig "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "sig$sig: still running 10 s after SIG$sig"; kill -9 "$pid"
  fi
  wait "$pid"; status=$?
  want=$((128 + $(kill -l $sig)))
  [[ "$status" == "$want" ]] || fail "sig$sig: exit code $status, wanted $want"
  grep -qF "stopped by SIG$sig after" "$WORK/sig.log" || fail "sig$sig: no stop line: $(tail -c 400 "$WORK/sig.log")"
  "$GAME" --dump-prefs --data-dir "$WORK/sig$sig" | grep -q "^orderedPackIds" || fail "sig$sig: nothing was saved"
done

# --- Preferences -------------------------------------------------------------------------
run dump_empty "$HEADLESS" --dump-prefs --data-dir "$WORK/never-made"
expect_code dump_empty 0
[[ -s "$WORK/dump_empty.out" ]] && fail "dump_empty: printed something for an empty installation"
[[ -e "$WORK/never-made" ]] && fail "dump_empty: looking at the preferences created the data directory"

run dump "$GAME" --dump-prefs --data-dir "$WORK/a/b/data"
expect_code dump 0
if [[ -s "$WORK/dump.out" ]]; then
  awk -F'\t' 'NF != 2 { bad = 1 } END { exit bad }' "$WORK/dump.out" || fail "dump: a line is not key<TAB>value"
  LC_ALL=C sort -c -t$'\t' -k1,1 "$WORK/dump.out" 2>/dev/null || fail "dump: not sorted by key"
fi

# --- One copy per data folder ------------------------------------------------------------
"$HEADLESS" --seconds 100000 --data-dir "$WORK/shared" --log "$WORK/first.log" 2>/dev/null &
first=$!
wait_for "$WORK/first.log" "vexla-headless starting" || fail "first copy: did not start: $(head -c 600 "$WORK/first.log")"
run second "$HEADLESS" --seconds 1 --data-dir "$WORK/shared"
expect_code second 1
expect_in second err "the game is already running with the data folder $WORK/shared (process $first)"
run second_game "$GAME" --data-dir "$WORK/shared"
expect_code second_game 1
expect_in second_game err "already running"
kill -9 "$first"; wait "$first" 2>/dev/null
# The killed copy's lock is gone with it.
run after_kill "$HEADLESS" --seconds 0.5 --data-dir "$WORK/shared"
expect_code after_kill 0

# Looking at a damaged store changes nothing: no file moved, made or rewritten.
mkdir -p "$WORK/damaged"
printf 'not a database, just some text\n%.0s' $(seq 200) >"$WORK/damaged/prefs.sqlite3"
ls -lA --time-style=full-iso "$WORK/damaged" >"$WORK/damaged.before"
md5sum "$WORK/damaged/prefs.sqlite3" >"$WORK/damaged.sum"
run dump_damaged "$GAME" --dump-prefs --data-dir "$WORK/damaged"
expect_code dump_damaged 1
expect_in dump_damaged err "cannot read the preference database $WORK/damaged/prefs.sqlite3"
ls -lA --time-style=full-iso "$WORK/damaged" | cmp -s - "$WORK/damaged.before" || fail "dump_damaged: the data folder changed: $(ls -la "$WORK/damaged")"
md5sum -c --quiet "$WORK/damaged.sum" || fail "dump_damaged: the database changed"

# A real store with one row broken by hand: what can be read is printed, the damage is
# reported, the exit code says so; a NUL in a value is escaped.
"$HEADLESS" --seconds 0.5 --data-dir "$WORK/rows" >/dev/null 2>&1
python3 - "$WORK/rows/prefs.sqlite3" <<'PY' || fail "rows: could not edit the store"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA ignore_check_constraints = 1")
db.execute("INSERT INTO prefs VALUES('nul', 1, 'a' || char(0) || 'b', NULL)")
db.execute("INSERT INTO prefs VALUES('odd', 9, 'x', NULL)")
db.commit()
PY
ls -lA --time-style=full-iso "$WORK/rows" >"$WORK/rows.before"
run dump_rows "$GAME" --dump-prefs --data-dir "$WORK/rows"
expect_code dump_rows 1
expect_in dump_rows err "is damaged"
expect_in dump_rows out "analytics_uniqueIdentifier"
grep -qF 'nul	a\x00b' "$WORK/dump_rows.out" || fail "dump_rows: the NUL is not escaped: $(grep -a '^nul' "$WORK/dump_rows.out" | od -c | head -3)"
ls -lA --time-style=full-iso "$WORK/rows" | cmp -s - "$WORK/rows.before" || fail "dump_rows: the data folder changed"

# Characters that mean something in a URI, in the folder's name.
"$HEADLESS" --seconds 0.5 --data-dir "$WORK/odd #?% name" >/dev/null 2>&1
run dump_uri "$GAME" --dump-prefs --data-dir "$WORK/odd #?% name"
expect_code dump_uri 0
expect_in dump_uri out "analytics_uniqueIdentifier"

# A folder no one may write to (a read-only mount, where the machine allows mounting).
mkdir -p "$WORK/ro"
if mount --bind "$WORK/rows" "$WORK/ro" 2>/dev/null && mount -o remount,bind,ro "$WORK/ro" 2>/dev/null; then
  python3 -c "import sqlite3,sys; db=sqlite3.connect(sys.argv[1]); db.execute(\"DELETE FROM prefs WHERE key IN ('nul','odd')\"); db.commit()" "$WORK/rows/prefs.sqlite3"
  run dump_ro "$GAME" --dump-prefs --data-dir "$WORK/ro"
  expect_code dump_ro 0
  expect_in dump_ro out "analytics_uniqueIdentifier"
  umount "$WORK/ro"
else
  umount "$WORK/ro" 2>/dev/null
  echo "SKIP dump_ro: cannot make a read-only mount here (needs root)"
fi

# --- Odd files in the data folder ----------------------------------------------------------
# Special files where the game's files belong: no crash, no hang, a warning, and a run.
mkdir -p "$WORK/odd/device-id"
mkfifo "$WORK/odd/analytics.jsonl" "$WORK/odd/prefs.sqlite3"
echo 0123 >"$WORK/odd/device-id.tmp-4242"
run odd timeout 30 "$HEADLESS" --seconds 6 --data-dir "$WORK/odd"
expect_code odd 0
expect_in odd err "device-id is a directory"
expect_in odd err "prefs.sqlite3 (it is not a regular file)"
[[ -e "$WORK/odd/device-id.tmp-4242" ]] && fail "odd: the stale temporary file is still there"
mkdir -p "$WORK/odd2" && mkfifo "$WORK/odd2/device-id"
run odd_fifo timeout 30 "$GAME" --dump-prefs --data-dir "$WORK/odd2"
expect_code odd_fifo 0
run odd_fifo_run timeout 30 "$HEADLESS" --seconds 6 --data-dir "$WORK/odd2"
expect_code odd_fifo_run 0
expect_in odd_fifo_run err "device-id is not a regular file"

# --- Links and FIFOs in the data folder ---------------------------------------------------
# Nothing is written through a link in the data folder (the lock would cut its target down
# to a process id, the outbox and the log would append to theirs), and nothing waits on a
# FIFO: each file is refused with a line saying so, and the game runs.
links="$WORK/links"
mkdir -p "$links/data"
for f in lock outbox log prefs; do echo precious >"$links/victim-$f"; done
ln -s "$links/victim-lock" "$links/data/vexla.lock"
ln -s "$links/victim-outbox" "$links/data/analytics.jsonl"
ln -s "$links/victim-log" "$links/data/vexla-tables.log"
ln -s "$links/victim-prefs" "$links/data/prefs.sqlite3"
run links timeout 30 "$HEADLESS" --seconds 3 --data-dir "$links/data" --log-in-data-dir
expect_code links 0
for f in lock outbox log prefs; do
  [[ "$(cat "$links/victim-$f")" == precious ]] || fail "links: the $f's target was written: $(head -c 200 "$links/victim-$f")"
done
expect_in links err "vexla.lock is a symbolic link"
expect_in links err "vexla-tables.log: is a symbolic link; the log goes to stderr"
expect_in links err "prefs.sqlite3 (it is a symbolic link)"
expect_in links err "Could not resolve all analytics service dependencies: UnavailableWrite"
run links_dump timeout 30 "$GAME" --dump-prefs --data-dir "$links/data"
expect_code links_dump 1
expect_in links_dump err "prefs.sqlite3: it is a symbolic link"

fifos="$WORK/fifos"
mkdir -p "$fifos/data" "$fifos/store"
mkfifo "$fifos/log.fifo" "$fifos/data/vexla-tables.log" "$fifos/store/prefs.sqlite3"
run fifo_log timeout 20 "$HEADLESS" --seconds 1 --data-dir "$fifos/d1" --log "$fifos/log.fifo"
expect_code fifo_log 1
expect_in fifo_log err "cannot open log file $fifos/log.fifo: it is a FIFO that no program reads"
# With a program reading it, the log goes there.
python3 - "$fifos/log.fifo" "$fifos/read.txt" <<'PY' &
import os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)  # open now, without waiting for a writer
open(sys.argv[2] + ".ready", "w").close()
data, deadline = b"", time.time() + 20
while time.time() < deadline:
    try:
        chunk = os.read(fd, 65536)
    except BlockingIOError:
        time.sleep(0.02)
        continue
    if chunk:
        data += chunk
    elif data:
        break  # the writer closed it
    else:
        time.sleep(0.02)  # no writer yet
open(sys.argv[2], "wb").write(data)
PY
reader=$!
for _ in $(seq 100); do [[ -e "$fifos/read.txt.ready" ]] && break; sleep 0.05; done
run fifo_log_read timeout 20 "$HEADLESS" --seconds 2 --data-dir "$fifos/d2" --log "$fifos/log.fifo"
wait "$reader"
expect_code fifo_log_read 0
grep -qF "$TITLE" "$fifos/read.txt" 2>/dev/null || fail "fifo_log_read: the log did not reach the program reading the FIFO"
run fifo_data_log timeout 20 "$HEADLESS" --seconds 1 --data-dir "$fifos/data" --log-in-data-dir
expect_code fifo_data_log 0
expect_in fifo_data_log err "vexla-tables.log: is not a regular file; the log goes to stderr"
run fifo_dump timeout 20 "$GAME" --dump-prefs --data-dir "$fifos/store"
expect_code fifo_dump 1
expect_in fifo_dump err "cannot read the preference database $fifos/store/prefs.sqlite3: it is not a regular file"

# --- The window, on a virtual display -----------------------------------------------------
run window xvfb-run -a timeout 3 "$GAME" --log "$WORK/window.log" --data-dir "$WORK/data"
[[ "$(code window)" == 124 ]] || fail "window: the game ended by itself (exit $(code window)): $(head -c 600 "$WORK/window.err") $(head -c 600 "$WORK/window.log" 2>/dev/null)"
grep -qF "$TITLE" "$WORK/window.log" || fail "window: the title line is not in the log: $(head -c 600 "$WORK/window.log" 2>/dev/null)"

# The window program's terminal shows warnings and errors only; --verbose shows every line.
mkdir -p "$WORK/quiet" && mkfifo "$WORK/quiet/device-id"
run window_quiet xvfb-run -a timeout 3 "$GAME" --data-dir "$WORK/quiet"
[[ "$(code window_quiet)" == 124 ]] || fail "window_quiet: the game ended by itself (exit $(code window_quiet))"
expect_not_in window_quiet err "EventManager firing event"
expect_not_in window_quiet err "vexla-tables starting"
expect_in window_quiet err "warning: The device id file $WORK/quiet/device-id is not a regular file"
run window_verbose xvfb-run -a timeout 3 "$GAME" --verbose --data-dir "$WORK/quiet"
expect_in window_verbose err "$TITLE"
expect_in window_verbose err "vexla-tables starting"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
