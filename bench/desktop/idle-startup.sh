#!/usr/bin/env bash
# The desktop program's cost next to two children's games from Debian, under Xvfb, in one run:
#   - CPU % of one core on a screen, after it has settled. Vexla Tables is measured on each
#     of SCENES: "title" (the title screen, its ray burst turning), "quiz" (a quiz question
#     with its timer running) and "quiz-still" (the same question once its time has run
#     out: nothing moves); the peers on their own first screen,
#   - peak memory (VmHWM, the resident high-water mark),
#   - time from exec to the first window mapped, and how many times a window was mapped,
#   - for Vexla Tables, time from exec to the first frame drawn (its "First frame drawn" log line).
# Each program runs in its own fresh Xvfb (a 1280x1024 screen, larger when the window needs
# it) and home folder; medians over RUNS runs. The peers are started once beforehand so that
# their first-start welcome is not measured; Vexla Tables starts from nothing every time.
#
#   bench/desktop/idle-startup.sh                 # 540x960 and 1080x1920, 3 runs, 10 s idle
#   RUNS=5 IDLE_SECONDS=20 SIZES="540x960" bench/desktop/idle-startup.sh
#   SCENES=title PEERS="" bench/desktop/idle-startup.sh   # Vexla Tables alone, title only
#   VEXLA=/path/to/vexla-tables bench/desktop/idle-startup.sh
#
# The game is brought to the quiz by VEXLA_BENCH_START_QUIZ=3, which starts a quiz 3 s after
# start-up as the driver's start-quiz does; the first question allows 20 s, so its timer runs
# during the "quiz" measurement and has run out before the "quiz-still" one.
#
# TuxMath and GCompris (Debian's tuxmath and gcompris-qt, with Qt's SVG plugin) are installed
# with apt-get when missing; they open at their own window sizes, so only Vexla Tables follows SIZES.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
VEXLA=${VEXLA:-$root/build/src/app/vexla-tables}
RUNS=${RUNS:-3}
IDLE_SECONDS=${IDLE_SECONDS:-10}
SETTLE_SECONDS=${SETTLE_SECONDS:-6}
QUIZ_SETTLE_SECONDS=${QUIZ_SETTLE_SECONDS:-8}
QUIZ_STILL_SETTLE_SECONDS=${QUIZ_STILL_SETTLE_SECONDS:-32}
# GCompris takes seconds to load its activities and animate its menu in.
GCOMPRIS_SETTLE_SECONDS=${GCOMPRIS_SETTLE_SECONDS:-20}
WARM_SECONDS=${WARM_SECONDS:-15}
SIZES=${SIZES:-"540x960 1080x1920"}
SCENES=${SCENES:-"title quiz quiz-still"}
# An empty PEERS measures Vexla Tables alone.
PEERS=${PEERS-"tuxmath gcompris"}

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xev >/dev/null || need+=(x11-utils)
for peer in $PEERS; do
    case $peer in
        tuxmath) [ -x /usr/games/tuxmath ] || need+=(tuxmath) ;;
        gcompris)
            [ -x /usr/games/gcompris-qt ] || need+=(gcompris-qt)
            # GCompris draws its menu icons from SVG files, which Qt reads only with this plugin.
            dpkg -s libqt5svg5 >/dev/null 2>&1 || need+=(libqt5svg5)
            ;;
        *) echo "Unknown peer $peer (tuxmath, gcompris)" >&2; exit 2 ;;
    esac
done
for scene in $SCENES; do
    case $scene in title | quiz | quiz-still) ;; *) echo "Unknown scene $scene (title, quiz, quiz-still)" >&2; exit 2 ;; esac
done
if [ ${#need[@]} -gt 0 ]; then
    echo "Installing ${need[*]}" >&2
    apt-get install -y --no-install-recommends "${need[@]}" >&2
fi
[ -x "$VEXLA" ] || { echo "No game at $VEXLA: run scripts/setup.sh first" >&2; exit 1; }

work=$(mktemp -d /tmp/vexla-bench-desktop.XXXXXX)
# KEEP=1 keeps the runs' logs.
[ -n "${KEEP:-}" ] && echo "Runs in $work" >&2 || trap 'rm -rf "$work"' EXIT

tck=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts an Xvfb whose screen holds a window of that size; sets DISPLAY and xvfb (its pid).
start_xvfb() {
    local size=$1 log=$2 w h display
    w=${size%x*} h=${size#*x}
    display=$((200 + RANDOM % 500))
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 "$(( w + 100 > 1280 ? w + 100 : 1280 ))x$(( h + 80 > 1024 ? h + 80 : 1024 ))x24" \
        -nolisten tcp >"$log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
    export DISPLAY=":$display"
}

command_of() {
    case $1 in
        vexla) cmd=("$VEXLA" --size "$2" --data-dir "$3/data" --analytics off --log "$3/game.log") ;;
        tuxmath) cmd=(/usr/games/tuxmath --windowed --nosound) ;;
        gcompris) cmd=(/usr/games/gcompris-qt --window --mute) ;;
    esac
}

# A peer's first start shows a welcome that later starts do not: it runs once beforehand,
# and each measured run starts from a copy of the home folder that left.
warm_up() {
    local name=$1 size=$2 home="$work/warm-$1"
    [ -d "$home" ] && return 0
    mkdir -p "$home"
    local xvfb cmd
    start_xvfb "$size" "$work/warm-$name.xvfb.log"
    command_of "$name" "$size" "$home"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        "${cmd[@]}" >"$work/warm-$name.log" 2>&1 &
    local pid=$!
    sleep "$WARM_SECONDS"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

# Runs one program once (Vexla Tables on a scene); prints "cpu% rssMB map_ms maps first_frame_ms".
measure() {
    local name=$1 size=$2 run=$3 scene=${4:-}
    local dir="$work/$name-$size-$scene-$run" xvfb cmd settle=$SETTLE_SECONDS quiz=""
    mkdir -p "$dir"
    if [ "$name" = vexla ]; then mkdir -p "$dir/home"; else cp -a "$work/warm-$name" "$dir/home"; fi
    start_xvfb "$size" "$dir/xvfb.log"

    # Every window mapped on the screen, stamped with the wall clock as it is seen.
    (xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
        case $line in MapNotify*) echo "$EPOCHREALTIME" ;; esac
    done) >"$dir/maps" &
    local watcher=$!
    sleep 0.3

    command_of "$name" "$size" "$dir"
    case $name/$scene in
        gcompris/*) settle=$GCOMPRIS_SETTLE_SECONDS ;;
        vexla/quiz) settle=$QUIZ_SETTLE_SECONDS quiz=3 ;;
        vexla/quiz-still) settle=$QUIZ_STILL_SETTLE_SECONDS quiz=3 ;;
    esac
    local start=$EPOCHREALTIME
    env HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
        ${quiz:+VEXLA_BENCH_START_QUIZ=$quiz} "${cmd[@]}" >"$dir/out.log" 2>&1 &
    local pid=$!

    sleep "$settle"
    local t1 t2
    t1=$(cpu_ticks "$pid")
    sleep "$IDLE_SECONDS"
    t2=$(cpu_ticks "$pid")
    local hwm
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$watcher" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true

    local first_map maps frame="-"
    first_map=$(head -1 "$dir/maps")
    maps=$(wc -l <"$dir/maps")
    if [ "$name" = vexla ]; then
        local at
        at=$(sed -n 's/.*First frame drawn at unix time \([0-9.]*\).*/\1/p' "$dir/game.log" | head -1)
        [ -n "$at" ] && frame=$(awk -v a="$at" -v s="$start" 'BEGIN {printf "%.0f", (a - s) * 1000}')
    fi
    awk -v d="$((t2 - t1))" -v tck="$tck" -v n="$IDLE_SECONDS" -v hwm="$hwm" -v m="$first_map" -v s="$start" \
        -v maps="$maps" -v frame="$frame" \
        'BEGIN {printf "%.2f %.1f %s %d %s\n", d * 100 / (tck * n), hwm / 1024, (m == "" ? "-" : sprintf("%.0f", (m - s) * 1000)), maps, frame}'
}

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0 || v[1] == "-") print "-"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

declare -A result
# Measures RUNS runs of one program (on one scene) and keeps the medians under key.
measure_runs() {
    local key=$1 name=$2 size=$3 scene=${4:-} run line
    : >"$work/runs"
    for run in $(seq "$RUNS"); do
        line=$(measure "$name" "$size" "$run" "$scene")
        echo "$key run $run: cpu% rssMB map_ms maps first_frame_ms = $line" >&2
        echo "$line" >>"$work/runs"
    done
    for col in 1:cpu 2:rss 3:map 4:maps 5:frame; do
        result[$key,${col#*:}]=$(cut -d' ' -f"${col%%:*}" "$work/runs" | median)
    done
}
first_size=${SIZES%% *}
# The peers do not follow the size: measured once, at the first size's screen.
for peer in $PEERS; do
    warm_up "$peer" "$first_size"
    measure_runs "$peer" "$peer" "$first_size"
done
for size in $SIZES; do
    for scene in $SCENES; do measure_runs "vexla $size $scene" vexla "$size" "$scene"; done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f", a / b}'; }

printf '\nMedians of %s runs, %s s idle after %s s settling (GCompris %s s; Xvfb, %s)\n' "$RUNS" "$IDLE_SECONDS" \
    "$SETTLE_SECONDS" "$GCOMPRIS_SETTLE_SECONDS" "$(uname -m)"
printf '%-31s %8s %9s %8s %5s %12s\n' program "cpu%" "peak MB" "map ms" maps "1st frame ms"
keys=()
for size in $SIZES; do for scene in $SCENES; do keys+=("vexla $size $scene"); done; done
for peer in $PEERS; do keys+=("$peer"); done
for k in "${keys[@]}"; do
    printf '%-31s %8s %9s %8s %5s %12s\n' "$k" "${result[$k,cpu]}" "${result[$k,rss]}" "${result[$k,map]}" \
        "${result[$k,maps]}" "${result[$k,frame]}"
done
if [ -n "$PEERS" ]; then
    printf '\nRatios, Vexla Tables / peer (below 1: Vexla Tables costs less)\n'
    for size in $SIZES; do
        for scene in $SCENES; do
            for peer in $PEERS; do
                k="vexla $size $scene"
                printf '%-31s / %-9s cpu %6s  peak memory %5s  window mapped %5s\n' "$k" "$peer" \
                    "$(ratio "${result[$k,cpu]}" "${result[$peer,cpu]}")" \
                    "$(ratio "${result[$k,rss]}" "${result[$peer,rss]}")" \
                    "$(ratio "${result[$k,map]}" "${result[$peer,map]}")"
            done
        done
    done
fi
