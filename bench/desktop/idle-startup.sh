#!/usr/bin/env bash
# The desktop program's cost next to two children's games from Debian, under Xvfb, in one run:
#   - CPU % of one core while the title screen stands still (after it has settled),
#   - peak memory (VmHWM, the resident high-water mark),
#   - time from exec to the first window mapped, and how many times a window was mapped,
#   - for Vexla Tables, time from exec to the first frame drawn (its "First frame drawn" log line).
# Each program runs in its own fresh Xvfb (a 1280x1024 screen, larger when the window needs
# it) and home folder; medians over RUNS runs. The peers are started once beforehand so that
# their first-start welcome is not measured; Vexla Tables starts from nothing every time.
#
#   bench/desktop/idle-startup.sh                 # 540x960 and 1080x1920, 3 runs, 10 s idle
#   RUNS=5 IDLE_SECONDS=20 SIZES="540x960" bench/desktop/idle-startup.sh
#   VEXLA=/path/to/vexla-tables bench/desktop/idle-startup.sh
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
# GCompris takes seconds to load its activities and animate its menu in.
GCOMPRIS_SETTLE_SECONDS=${GCOMPRIS_SETTLE_SECONDS:-20}
WARM_SECONDS=${WARM_SECONDS:-15}
SIZES=${SIZES:-"540x960 1080x1920"}
PEERS=${PEERS:-"tuxmath gcompris"}

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xev >/dev/null || need+=(x11-utils)
[ -x /usr/games/tuxmath ] || need+=(tuxmath)
[ -x /usr/games/gcompris-qt ] || need+=(gcompris-qt)
# GCompris draws its menu icons from SVG files, which Qt reads only with this plugin.
dpkg -s libqt5svg5 >/dev/null 2>&1 || need+=(libqt5svg5)
if [ ${#need[@]} -gt 0 ]; then
    echo "Installing ${need[*]}" >&2
    apt-get install -y --no-install-recommends "${need[@]}" >&2
fi
[ -x "$VEXLA" ] || { echo "No game at $VEXLA: run scripts/setup.sh first" >&2; exit 1; }

work=$(mktemp -d /tmp/vexla-bench-desktop.XXXXXX)
trap 'rm -rf "$work"' EXIT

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

# Runs one program once; prints "cpu% rssMB map_ms maps first_frame_ms".
measure() {
    local name=$1 size=$2 run=$3
    local dir="$work/$name-$size-$run" xvfb cmd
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
    local start=$EPOCHREALTIME
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
        "${cmd[@]}" >"$dir/out.log" 2>&1 &
    local pid=$!

    if [ "$name" = gcompris ]; then sleep "$GCOMPRIS_SETTLE_SECONDS"; else sleep "$SETTLE_SECONDS"; fi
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
for size in $SIZES; do
    for name in vexla $PEERS; do
        # The peers do not follow the size: measure them once.
        if [ "$name" != vexla ] && [ -n "${result[$name,cpu]:-}" ]; then continue; fi
        [ "$name" != vexla ] && warm_up "$name" "$size"
        : >"$work/$name.runs"
        for run in $(seq "$RUNS"); do
            line=$(measure "$name" "$size" "$run")
            echo "$name $size run $run: cpu% rssMB map_ms maps first_frame_ms = $line" >&2
            echo "$line" >>"$work/$name.runs"
        done
        key=$name
        [ "$name" = vexla ] && key="vexla $size"
        for col in 1:cpu 2:rss 3:map 4:maps 5:frame; do
            result[$key,${col#*:}]=$(cut -d' ' -f"${col%%:*}" "$work/$name.runs" | median)
        done
        [ "$name" != vexla ] && result[$name,cpu]=${result[$key,cpu]}
    done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f", a / b}'; }

printf '\nMedians of %s runs, %s s idle after %s s settling (GCompris %s s; Xvfb, %s)\n' "$RUNS" "$IDLE_SECONDS" \
    "$SETTLE_SECONDS" "$GCOMPRIS_SETTLE_SECONDS" "$(uname -m)"
printf '%-20s %8s %9s %8s %5s %12s\n' program "cpu%" "peak MB" "map ms" maps "1st frame ms"
keys=()
for size in $SIZES; do keys+=("vexla $size"); done
for peer in $PEERS; do keys+=("$peer"); done
for k in "${keys[@]}"; do
    printf '%-20s %8s %9s %8s %5s %12s\n' "$k" "${result[$k,cpu]}" "${result[$k,rss]}" "${result[$k,map]}" \
        "${result[$k,maps]}" "${result[$k,frame]}"
done
printf '\nRatios, Vexla Tables / peer (below 1: Vexla Tables costs less)\n'
for size in $SIZES; do
    for peer in $PEERS; do
        printf 'vexla %-10s / %-9s cpu %6s  peak memory %5s  window mapped %5s\n' "$size" "$peer" \
            "$(ratio "${result[vexla $size,cpu]}" "${result[$peer,cpu]}")" \
            "$(ratio "${result[vexla $size,rss]}" "${result[$peer,rss]}")" \
            "$(ratio "${result[vexla $size,map]}" "${result[$peer,map]}")"
    done
done
