#!/usr/bin/env bash
# Rebuilds the game's sound effects, assets/sounds/<id>.ogg, from nothing.
#
# Every sound is synthesised with sox from sine partials (each with its own attack and
# exponential decay), swept sines and filtered noise, mixed, normalised to a peak of
# -3 dBFS and encoded to Ogg Vorbis (mono, 44.1 kHz) with oggenc. Running it twice gives
# byte-identical files: sox runs in repeatable mode (-R, fixed noise seed) and every Ogg
# stream gets a fixed serial number.
#
# Needs: sox, oggenc (Debian: apt-get install sox vorbis-tools). The game does not need
# them: the built files are committed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/sounds"
RATE=44100
PEAK_DB=-3
OGG_QUALITY=5

for tool in sox oggenc awk; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "build-sounds: '$tool' is needed but not installed" >&2
    case "$tool" in
      sox) echo "build-sounds: apt-get install sox" >&2 ;;
      oggenc) echo "build-sounds: apt-get install vorbis-tools" >&2 ;;
    esac
    exit 1
  fi
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Intermediate files are 32-bit float, so nothing is dithered or clipped until the end.
FMT=(-r "$RATE" -c 1 -e floating-point -b 32)
# The null input of synth, at the output's rate (so that sox does not resample).
NULL=(-r "$RATE" -c 1 -n)

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# partial OUT FREQ FREQ_END DUR ATTACK DECAY_DB_PER_S GAIN
#   A sine swept exponentially from FREQ to FREQ_END over DUR seconds (equal for a steady
#   tone), with a quarter-sine attack, an exponential decay of DECAY dB per second and a
#   short half-sine release at the end.
partial() {
  local out=$1 f1=$2 f2=$3 dur=$4 att=$5 decay=$6 gain=$7
  # The log fade falls 100 dB over its length; synthesise that long, then cut to DUR.
  local len; len=$(calc "(100 / $decay > $dur) ? 100 / $decay : $dur")
  # An exponential sweep reaching FREQ_END at DUR; sox cannot "sweep" between equal ends.
  local freq=$f1
  if [ "$(calc "$f1 != $f2")" != 0.000000 ]; then
    freq="$f1/$(calc "$f1 * exp(log($f2 / $f1) * $len / $dur)")"
  fi
  local rel; rel=$(calc "($dur * 0.25 < 0.06) ? $dur * 0.25 : 0.06")
  sox -R "${NULL[@]}" "${FMT[@]}" "$out" synth "$len" sine "$freq" \
    fade l 0 "$len" "$len" fade q "$att" trim 0 "$dur" fade h 0 "$dur" "$rel" vol "$gain"
}

# noise OUT COLOUR DUR ATTACK DECAY_DB_PER_S GAIN FILTER...
#   A burst of noise shaped by the filter effects given, with the same envelope as partial.
noise() {
  local out=$1 colour=$2 dur=$3 att=$4 decay=$5 gain=$6
  shift 6
  local len; len=$(calc "(100 / $decay > $dur) ? 100 / $decay : $dur")
  local rel; rel=$(calc "($dur * 0.25 < 0.06) ? $dur * 0.25 : 0.06")
  sox -R "${NULL[@]}" "${FMT[@]}" "$out" synth "$len" "$colour" "$@" \
    fade l 0 "$len" "$len" fade q "$att" trim 0 "$dur" fade h 0 "$dur" "$rel" vol "$gain"
}

# delayed IN OFFSET: shifts IN later by OFFSET seconds (in place).
delayed() {
  sox -R "$1" "${FMT[@]}" "$1.tmp.wav" pad "$2"
  mv "$1.tmp.wav" "$1"
}

# mix OUT IN...: the sum of the inputs (sox -m scales each by 1/n; the level is set later).
mix() {
  local out=$1
  shift
  if [ $# -eq 1 ]; then cp "$1" "$out"; else sox -R -m "$@" "${FMT[@]}" "$out"; fi
}

# note OUT FREQ FREQ_END DUR ATTACK DECAY "RATIO GAIN DECAY_FACTOR" ...
#   A tone made of partials at RATIO times the frequency; higher partials decay faster.
note() {
  local out=$1 f1=$2 f2=$3 dur=$4 att=$5 decay=$6
  shift 6
  local parts=() i=0 partial ratio gain factor
  for partial in "$@"; do
    read -r ratio gain factor <<<"$partial"
    partial "$out.p$i.wav" "$(calc "$f1 * $ratio")" "$(calc "$f2 * $ratio")" "$dur" "$att" \
      "$(calc "$decay * $factor")" "$gain"
    parts+=("$out.p$i.wav")
    i=$((i + 1))
  done
  mix "$out" "${parts[@]}"
}

# peak_db FILE: the peak level of FILE in dBFS.
peak_db() {
  sox "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ { a = $3 } /^Minimum amplitude/ { b = -$3 }
    END { m = (a > b) ? a : b; printf "%.6f", 20 * log(m) / log(10) }'
}

# finish ID SERIAL IN [EFFECT...]: removes rumble, applies EFFECTs, guards both ends with a
# few milliseconds of fade, sets the peak and encodes assets/sounds/ID.ogg. Lossy coding
# moves the peak a little (most for noise), so the level is corrected once by what the
# decoded file measures.
finish() {
  local id=$1 serial=$2 in=$3
  shift 3
  sox -R "$in" "${FMT[@]}" "$id.shaped.wav" highpass 40 "$@" fade h 0.001 -0 0.004 \
    gain -n "$PEAK_DB"
  local correction=0 pass
  for pass in 1 2; do
    sox -R "$id.shaped.wav" -t wavpcm -r "$RATE" -c 1 -e signed-integer -b 24 "$id.final.wav" \
      gain "$correction"
    oggenc -Q -q "$OGG_QUALITY" --serial "$serial" -o "$OUT/$id.ogg" "$id.final.wav"
    correction=$(calc "$correction + $PEAK_DB - $(peak_db "$OUT/$id.ogg")")
  done
}

mkdir -p "$OUT"
cd "$WORK"

# ---- correct_answer_1: a bright rising three-note chime (G5, C6, E6) ---------------------
# Harmonic partials plus a faint glockenspiel-like partial at 2.76 for shimmer on the
# attack; the last note rings longest.
CHIME=("1 1.0 1" "2 0.30 1.8" "3 0.10 2.6" "2.76 0.06 4")
note c1.wav 783.99 783.99 0.22 0.003 45 "${CHIME[@]}"
note c2.wav 1046.50 1046.50 0.22 0.003 45 "${CHIME[@]}"
note c3.wav 1318.51 1318.51 0.42 0.003 30 "${CHIME[@]}"
delayed c2.wav 0.09
delayed c3.wav 0.18
mix correct.wav c1.wav c2.wav c3.wav
finish correct_answer_1 101 correct.wav lowpass 9000

# ---- wrong_answer_1: a soft, round descending minor third (D4 to B3) ---------------------
# Slow attack, few and quiet harmonics, a slight downward droop in each note: a gentle
# "bonk-bonk", not a buzzer.
SOFT=("1 1.0 1" "2 0.22 1.6" "3 0.05 2.2")
note w1.wav 293.66 287.00 0.20 0.012 40 "${SOFT[@]}"
note w2.wav 246.94 238.00 0.38 0.012 30 "${SOFT[@]}"
delayed w2.wav 0.18
mix wrong.wav w1.wav w2.wav
finish wrong_answer_1 102 wrong.wav lowpass 1800

# ---- short_click: a crisp, short UI click ------------------------------------------------
partial k1.wav 2200 1600 0.05 0.0008 1600 1.0
noise k2.wav whitenoise 0.02 0.0005 3000 0.5 bandpass 4000 1.2q
mix click.wav k1.wav k2.wav
finish short_click 103 click.wav

# ---- short_click_deep: the same click, an octave and more lower and a little longer ------
partial d1.wav 900 600 0.07 0.001 900 1.0
partial d2.wav 1800 1200 0.07 0.001 1500 0.25
noise d3.wav whitenoise 0.025 0.0005 2500 0.45 bandpass 1500 1.2q
mix deep.wav d1.wav d2.wav d3.wav
finish short_click_deep 104 deep.wav

# ---- delete_click: a short, soft tick ----------------------------------------------------
partial t1.wav 1500 1300 0.05 0.0015 1200 1.0
noise t2.wav pinknoise 0.015 0.001 3000 0.2 lowpass 3000
mix tick.wav t1.wav t2.wav
finish delete_click 105 tick.wav lowpass 6000

# ---- punchcardClunk: a stamp landing: a low thump, a woody body, a faint metal ring ------
partial s1.wav 160 70 0.20 0.001 250 1.0
partial s2.wav 420 380 0.20 0.001 400 0.35
partial s3.wav 1230 1230 0.20 0.001 600 0.10
partial s4.wav 2050 2050 0.20 0.001 800 0.05
noise s5.wav pinknoise 0.05 0.0005 1200 0.7 highpass 200 lowpass 2000
noise s6.wav pinknoise 0.03 0.0005 1500 0.25 bandpass 1800 1.5q
delayed s6.wav 0.035
mix clunk.wav s1.wav s2.wav s3.wav s4.wav s5.wav s6.wav
finish punchcardClunk 106 clunk.wav

# ---- short_swoosh: pink noise through a band-pass that sweeps up and back, 0.3 s ---------
# The sweep is made of overlapping Hann-windowed pieces (50 % overlap, so they add up to
# an even level), each filtered at its own centre frequency.
SWOOSH_LEN=0.3
HOP=0.025
sox -R "${NULL[@]}" "${FMT[@]}" air.wav synth 0.35 pinknoise
pieces=()
for k in $(seq 0 10); do
  start=$(calc "$k * $HOP")
  # Centre: up from 450 Hz to 3200 Hz over the first 60 %, then back to 1600 Hz.
  centre=$(calc "($k <= 6) ? 450 * exp(log(3200 / 450) * $k / 6) : 3200 * exp(log(1600 / 3200) * ($k - 6) / 4)")
  sox -R air.wav "${FMT[@]}" "sw$k.wav" bandpass "$centre" 2q \
    trim "$start" "$(calc "2 * $HOP")" fade h "$HOP" "$(calc "2 * $HOP")" "$HOP" pad "$start"
  pieces+=("sw$k.wav")
done
mix swoosh.wav "${pieces[@]}"
sox -R swoosh.wav "${FMT[@]}" swoosh-env.wav trim 0 "$SWOOSH_LEN" fade q 0.12 "$SWOOSH_LEN" 0.17
finish short_swoosh 107 swoosh-env.wav lowpass 7000

# ---- end_of_pop: a small falling "plop" --------------------------------------------------
partial e1.wav 1100 380 0.13 0.001 350 1.0
partial e2.wav 2200 760 0.13 0.001 600 0.15
noise e3.wav whitenoise 0.012 0.0005 3000 0.15 bandpass 2500 1.5q
mix endpop.wav e1.wav e2.wav e3.wav
finish end_of_pop 108 endpop.wav

# ---- KRUV_small_pop: a small bubbly pop: three rising bubbles, each smaller --------------
partial b1.wav 450 1300 0.07 0.001 500 1.0
partial b2.wav 700 1900 0.06 0.001 600 0.55
partial b3.wav 1000 2400 0.05 0.001 700 0.30
delayed b2.wav 0.05
delayed b3.wav 0.095
mix bubble.wav b1.wav b2.wav b3.wav
finish KRUV_small_pop 109 bubble.wav

echo "build-sounds: wrote $(ls "$OUT"/*.ogg | wc -l) sounds to $OUT"
