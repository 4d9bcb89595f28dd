#!/usr/bin/env bash
# The real window program walked through as a child at a desktop would: on a virtual display
# at 540x960, by mouse clicks and the keyboard, from the title to the quiz, its sticker packet
# and the gallery, then closed by the window's close (WM_DELETE_WINDOW). Each step's window
# is saved as a PNG and must differ from the step before and from a frame of the sky alone
# (a renderer that drew only the background once passed every headless check). Last, the
# data folder must hold the quiz played, and F11 must switch full screen on and off.
#
#   window_walk.sh GAME HEADLESS OUT_DIR     (OUT_DIR keeps the screenshots and the log)
# Exit 77 (skipped) where Xvfb, xdotool, xwd or netpbm are missing.
set -uo pipefail

GAME="$1"
HEADLESS="$2"
OUT="$3"
W=540 H=960

for tool in Xvfb openbox xdotool xwininfo xwd xwdtopnm pamcut pnmtopng pngtopnm python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup.sh installs it)"; exit 77; }
done

rm -rf "$OUT"
mkdir -p "$OUT"
WORK="$(mktemp -d)"
DATA="$WORK/data"
LOG="$OUT/game.log"
game_pid="" xvfb_pid="" wm_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; echo "log: $LOG"; tail -n 20 "$LOG" 2>/dev/null; exit 1; }

# A display of its own, larger than the window so that F11 has somewhere to grow.
display=$((600 + RANDOM % 300))
while [[ -e "/tmp/.X$display-lock" ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x1100x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -e "/tmp/.X11-unix/X$display" ]] && break; sleep 0.05; done
export DISPLAY=":$display"
unset VEXLA_DATA_DIR
# A window manager, as on a desktop: it sends the close, and full screen goes through it.
HOME="$WORK" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5

# sky WxH: the background alone at that size, as the headless driver draws it before any
# screen has come in (made once per size).
printf 'wait 0.05\nscreenshot sky\n' >"$WORK/sky.vxs"
sky() {
  local ppm="$WORK/sky-$1.ppm"
  if [[ ! -s "$ppm" ]]; then
    "$HEADLESS" --size "$1" --data-dir "$WORK/sky-data-$1" --seed 1 --analytics off --script "$WORK/sky.vxs" \
      --screenshots "$WORK/sky-$1" --log "$WORK/sky.log" >/dev/null 2>&1 &&
      pngtopnm "$WORK/sky-$1/sky.png" >"$ppm" 2>/dev/null || die "the headless driver could not draw the sky at $1"
  fi
  echo "$ppm"
}
sky "${W}x$H" >/dev/null

"$GAME" --size "${W}x$H" --data-dir "$DATA" --seed 1 --analytics off --log "$LOG" >"$OUT/game.out" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || die "no window appeared"

# wait_log TEXT [COUNT] [SECONDS]: waits until the log has COUNT lines with TEXT.
wait_log() {
  local text="$1" count="${2:-1}" tries=$(( ${3:-10} * 10 ))
  for _ in $(seq "$tries"); do
    (( $(grep -cF -- "$text" "$LOG" 2>/dev/null) >= count )) && return 0
    sleep 0.1
  done
  return 1
}
event() { echo "EventManager firing event with name $1"; }

# click X Y: a left click at X, Y pixels from the window's top-left corner.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key --delay 60 "$@"; }

# How much of FILE differs from OTHER (two PPMs of one size): the share of pixels whose
# colour moved by more than a little, sampled on a grid.
differs() {
  python3 - "$1" "$2" <<'EOF'
import sys
def read(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    assert fields[0] == b'P6' and fields[3] == b'255', path
    return int(fields[1]), int(fields[2]), data[pos + 1:]
wa, ha, a = read(sys.argv[1])
wb, hb, b = read(sys.argv[2])
if (wa, ha) != (wb, hb):
    print(1.0); sys.exit()
seen = moved = 0
for y in range(0, ha, 4):
    for x in range(0, wa, 4):
        i = (y * wa + x) * 3
        seen += 1
        if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > 24: moved += 1
print(f"{moved / seen:.3f}")
EOF
}

# shot NAME: saves the window as NAME.png and checks it against the step before and the sky.
# Drifting clouds alone change a few per cent of the sky, so a screen must change more.
previous=""
shot() {
  local name="$1" ppm="$WORK/$1.ppm"
  # The window's part of the screen (the window's own image comes in its 32-bit visual,
  # which xwdtopnm reads with the colours shifted).
  # xwininfo, as xdotool counts the window manager's frame twice in the position.
  local box size
  box="$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print "-left " x " -top " y " -width " w " -height " h }')"
  size="$(awk '{ print $6 "x" $8 }' <<<"$box")"
  # shellcheck disable=SC2086  # the four options of the box
  xwd -silent -root | xwdtopnm 2>/dev/null | pamcut $box 2>/dev/null |
    pnmtopng >"$OUT/$name.png" 2>/dev/null && pngtopnm "$OUT/$name.png" >"$ppm" 2>/dev/null ||
    { fail "$name: cannot capture the window"; return; }
  local sky prev=""
  sky="$(differs "$ppm" "$(sky "$size")")"
  awk -v d="$sky" 'BEGIN { exit !(d > 0.08) }' || fail "$name: looks like the sky alone ($sky of it differs)"
  if [[ -n "$previous" ]]; then
    prev="$(differs "$ppm" "$previous")"
    awk -v d="$prev" 'BEGIN { exit !(d > 0.02) }' || fail "$name: the same as the step before ($prev of it differs)"
  fi
  echo "$name: differs from the sky by $sky${prev:+, from the step before by $prev}"
  previous="$ppm"
}

# step NAME X Y EVENT: clicks at X, Y and waits for the event the click brings, then for the
# screen's entrance to settle.
step() {
  click "$2" "$3"
  wait_log "$(event "$4")" "${5:-1}" || die "$1: clicking $2,$3 did not bring $4"
  sleep "${6:-2.5}"
}

wait_log "$(event OnRequestTitleScreen)" 1 15 || die "the title screen never came"
sleep 2
shot 01-title
step "Start Game" 270 865 OnRequestTableSelect
shot 02-tables
# Two tables toggled (3 and 4), then "Next".
step "table 3" 438 340 OnTableToggled 1 0.6
step "table 4" 100 465 OnTableToggled 2 0.6
shot 03-tables-toggled
step "Next" 405 912 OnRequestPackSelect
shot 04-packs
step "Animal Friends" 172 430 OnRequestShowGallery
shot 05-gallery
step "Play" 405 912 OnRequestQuizBegin 1 0.1

# Each question read from the log ("…: 6x12=?,72", the answer after the comma) and typed on
# the keyboard; the first one with a slip deleted by Backspace.
xdotool windowfocus "$window" 2>/dev/null
questions=0
while wait_log "QuizView.OnQuestionBegan: " $((questions + 1)) 8; do
  questions=$((questions + 1))
  line="$(grep -F "QuizView.OnQuestionBegan: " "$LOG" | sed -n "${questions}p")"
  answer="${line##*,}"
  [[ "$answer" =~ ^[0-9]+$ ]] || die "question $questions: no answer in '$line'"
  sleep 1.3
  (( questions == 1 )) && { shot 06-quiz; key 9 BackSpace; }
  key $(echo "$answer" | grep -o .) Return
  wait_log "$(event OnCorrectAnswer)" "$questions" 5 || die "question $questions ($line): typing $answer was not taken as right"
  grep -qF "$(event OnQuizComplete)" "$LOG" && break
done
(( questions >= 1 )) || die "no question was asked"
wait_log "$(event OnQuizComplete)" 1 5 || die "the quiz did not end after $questions questions"
echo "quiz: $questions questions answered by keyboard"

wait_log "$(event OnRequestStickerReveal)" 1 8 || die "no sticker packet after the quiz"
sleep 2
shot 07-packet
click 270 480
wait_log "Sticker packet opened" 1 5 || die "clicking the packet did not open it"
sleep 5.5
shot 08-stickers
step "Continue" 270 865 OnRequestShowGallery 2 4
shot 09-gallery-awards

# F11 fills the screen and gives the window back; the place is then kept at the close.
key F11
sleep 1.5
read -r fw fh < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH|HEIGHT/ { printf "%s ", $2 }')
[[ "$fw $fh" == "800 1100" ]] || fail "F11: the window is ${fw}x$fh, not the screen's 800x1100"
shot 10-fullscreen
key F11
sleep 1.5
read -r fw fh < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH|HEIGHT/ { printf "%s ", $2 }')
[[ "$fw $fh" == "$W $H" ]] || fail "F11 again: the window is ${fw}x$fh, not ${W}x$H"

# The window's close button as a window manager sends it: WM_DELETE_WINDOW.
python3 - "$window" <<'EOF' || die "cannot send WM_DELETE_WINDOW"
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
d = x.XOpenDisplay(None)
window = int(sys.argv[1])
message = ClientMessage(type=33, send_event=1, window=window, format=32,
                        message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0))
message.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(message))
x.XFlush(d)
x.XCloseDisplay(d)
EOF
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "the window's close did not end the game"
else
  wait "$game_pid"
  code=$?
  [[ "$code" == 0 ]] || fail "the game ended with exit $code after the close"
fi
game_pid=""
grep -qF "vexla-tables closing" "$LOG" || fail "the game did not close cleanly"

# What the data folder holds after the close: the quiz and the stickers it earned.
"$HEADLESS" --data-dir "$DATA" --dump-prefs >"$OUT/prefs.txt" 2>"$WORK/dump.err" || fail "dump-prefs: $(cat "$WORK/dump.err")"
pref() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$OUT/prefs.txt"; }
[[ "$(pref sequenceCompletionCount)" == 1 ]] || fail "the data folder holds no finished quiz: '$(pref sequenceCompletionCount)'"
[[ "$(pref stickercollector_animals:completionCount)" == 1 ]] || fail "no animals quiz kept: '$(pref stickercollector_animals:completionCount)'"
[[ ",$(pref selectedTables)," =~ ,(3|4), ]] && fail "the tables clicked off are still chosen: $(pref selectedTables)"
stickers="$(grep -c '^stickercollector_animals_[a-z]*	[1-9]' "$OUT/prefs.txt")"
[[ "$stickers" == 3 ]] || fail "the packet's three stickers are not kept: $stickers owned"
[[ "$(cat "$DATA/window-geometry" 2>/dev/null)" =~ ^-?[0-9]+\ -?[0-9]+\ $W\ $H ]] ||
  fail "window place not kept as ${W}x$H: '$(cat "$DATA/window-geometry" 2>/dev/null)'"

if ((failures)); then
  echo "$failures failure(s); screenshots and log in $OUT"
  exit 1
fi
echo "window walk passed; screenshots in $OUT"
