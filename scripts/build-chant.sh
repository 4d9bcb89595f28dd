#!/usr/bin/env bash
# Rebuilds the spoken sentences of Talk-and-Learn, assets/chant/<a>x<b>equals<product>.ogg,
# one for every fact a quiz can ask, from the scene data:
#   tables      "sourceTables" of assets/scene/quiz.json, 1 to 12 when it sets none;
#   facts       every table t times every multiplicand m of the quiz's shared list (the
#               "defaultMultiplicands", every table, and the "extraMultiplicandsPerTable"
#               of every table), in both orders: t x m and m x t; and never fewer than
#               every fact from 1 x 1 to 12 x 12.
# 7x8 becomes "Seven times eight, equals fifty-six." spoken by festival's US English
# female HTS voice (cmu_us_slt_arctic_hts) a little slower than its own pace, with a short
# break before "equals" so that a child can say it back in the same rhythm. sox removes
# rumble, trims the silence at both ends, levels every sentence to the same loudness and
# resamples to 44.1 kHz; oggenc encodes Ogg Vorbis, mono, with a fixed serial per file.
# Running it twice gives byte-identical files (on the same Debian packages: another version
# of festival, the voice, sox or libvorbis may change the bytes).
#
#   scripts/build-chant.sh               build every file, then check them
#   scripts/build-chant.sh --check       only check the files in assets/chant/
#   scripts/build-chant.sh --recognise   check, then run an offline speech recogniser
#                                        (pocketsphinx) over every file and count how many
#                                        sentences come back word for word
#
# The check fails (exit 1) when a fact has no file, a file is not mono Ogg Vorbis, is too
# short or too long, clips, or is much louder or quieter than the rest, or when a file is
# there that no fact needs. The tools it needs are installed with apt-get when missing
# (festival, festvox-us-slt-hts, sox, vorbis-tools, jq; pocketsphinx and
# pocketsphinx-en-us for --recognise); the game does not need them: the files are committed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SCENE="$ROOT/assets/scene/quiz.json"
OUT="$ROOT/assets/chant"
RATE=44100
OGG_QUALITY=3
# hts_engine's speaking rate: below 1 is slower than the voice's own pace.
SPEECH_RATE=0.9
# Every sentence is levelled to this RMS level; no peak may go above PEAK_MAX.
RMS_DB=-20
PEAK_MAX_DB=-1
# Length in seconds of the break before "equals".
BREAK=0.3
# Silence kept before and after the words.
LEAD_IN=0.08
TAIL=0.15
# Check limits: length in seconds, and how far a file's RMS level may be from RMS_DB.
MIN_SECONDS=1.5
MAX_SECONDS=6
RMS_TOLERANCE_DB=1.5
# Highest table number or multiplicand the game accepts.
MAX_FACTOR=99

MODE=build
RECOGNISE=0
for arg in "$@"; do
  case "$arg" in
    --check) MODE=check ;;
    --recognise) MODE=check RECOGNISE=1 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-chant: unknown option '$arg' (try --help)" >&2; exit 2 ;;
  esac
done

fail() { echo "build-chant: $*" >&2; exit 1; }

# ---- Tools -------------------------------------------------------------------------------
# install_missing PACKAGE...: apt-get installs the packages that are not installed yet.
install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" == "install ok installed" ]] ||
      missing+=("$pkg")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  if [[ "$(id -u)" -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 || fail "needs ${missing[*]}: install them (apt-get install ${missing[*]})"
    sudo=(sudo)
  fi
  echo "build-chant: installing ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

PACKAGES=(sox jq)
[[ "$MODE" == build ]] && PACKAGES+=(festival festvox-us-slt-hts vorbis-tools)
((RECOGNISE)) && PACKAGES+=(pocketsphinx pocketsphinx-en-us)
install_missing "${PACKAGES[@]}"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# ---- Facts from the scene data -----------------------------------------------------------
[[ -r "$SCENE" ]] || fail "cannot read $SCENE"
# One fact per line: "a b". Bad scene data stops the build with the reason.
jq -r --argjson max "$MAX_FACTOR" '
  def factors($what):
    if type != "array" then error("\($what) must be a list of numbers")
    else map(if type == "number" and . == floor and . >= 0 and . <= $max then .
             else error("\($what) holds \(tojson), not a whole number from 0 to \($max)") end)
    end;
  if type != "object" then error("the file does not hold a JSON object") else . end
  | (if has("sourceTables") then .sourceTables | factors("sourceTables") else [range(1; 13)] end) as $tables
  | (.defaultMultiplicands // [] | factors("defaultMultiplicands")) as $defaults
  | (.extraMultiplicandsPerTable // []
     | if type != "array" then error("extraMultiplicandsPerTable must be a list") else . end
     | map(if type == "object" and (.sourceNumber | type) == "number"
           then .sourceNumber as $n | {table: $n, extra: (.multiplicands // [] | factors("multiplicands of table \($n)"))}
           else error("every extraMultiplicandsPerTable item needs a sourceNumber") end)) as $listings
  | ($defaults + $tables + [$listings[] | select(.table as $t | $tables | index($t)) | .extra[]]) as $ms
  | if ($tables | length) == 0 then error("sourceTables is empty") else . end
  | [($tables[] as $t | $ms[] as $m | [$t, $m], [$m, $t]), (range(1; 13) as $a | range(1; 13) as $b | [$a, $b])]
  | unique | .[] | "\(.[0]) \(.[1])"
' "$SCENE" >"$WORK/facts" 2>"$WORK/jq.err" || fail "$SCENE: $(sed -e 's/^jq: error (at [^)]*): //' -e 's/^jq: error: //' "$WORK/jq.err")"
FACT_COUNT=$(wc -l <"$WORK/facts")

# The resource name of a fact, as the Talk-and-Learn view asks for it: 7x8equals56.
name_of() { echo "${1}x${2}equals$(($1 * $2))"; }

# The words of the numbers 0 to 9999, as a child learns to say them.
WORDS_AWK='
function words(n,   ones, tens, s) {
  split("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen", ones, " ")
  split("x twenty thirty forty fifty sixty seventy eighty ninety", tens, " ")
  if (n == 0) return "zero"
  s = ""
  if (n >= 1000) { s = ones[int(n / 1000)] " thousand"; n %= 1000; if (n == 0) return s; s = s (n < 100 ? " and " : " ") }
  if (n >= 100) { s = s ones[int(n / 100)] " hundred"; n %= 100; if (n == 0) return s; s = s " and " }
  if (n < 20) return s ones[n]
  s = s tens[int(n / 10)]
  if (n % 10) s = s "-" ones[n % 10]
  return s
}'

# One line per fact: name, then the sentence ("Seven times eight, equals fifty-six.").
awk "$WORDS_AWK"'
{ a = words($1); b = words($2); p = words($1 * $2)
  printf "%sx%sequals%d\t%s%s times %s, equals %s.\n", $1, $2, $1 * $2, toupper(substr(a, 1, 1)), substr(a, 2), b, p }
' "$WORK/facts" >"$WORK/sentences"

# ---- Build -------------------------------------------------------------------------------
# level_db FILE FIELD: a value of sox's "stats" (e.g. "RMS lev dB", "Pk lev dB").
level_db() { sox "$1" -n stats 2>&1 | awk -v f="$2" 'index($0, f) == 1 { print $(NF) }'; }
# calc EXPR: EXPR worked out by awk (in parentheses, so that a ">" compares and does not
# redirect); a comparison gives 1.000000 or 0.000000.
calc() { awk "BEGIN { printf \"%.6f\", ($1) }"; }

build() {
  mkdir -p "$WORK/raw" "$WORK/ogg"
  # One festival run speaks every sentence (the texts hold only letters, spaces, commas,
  # hyphens and a full stop, so they are safe inside the Scheme strings).
  {
    echo "(voice_cmu_us_slt_arctic_hts)"
    echo "(set! hts_engine_params (append hts_engine_params '((\"-r\" $SPEECH_RATE))))"
    while IFS=$'\t' read -r name text; do
      echo "(set! u (utt.synth (Utterance Text \"$text\")))"
      echo "(utt.save.wave u \"$WORK/raw/$name.wav\" 'riff)"
      echo "(utt.save.segs u \"$WORK/raw/$name.segs\")"
    done <"$WORK/sentences"
  } >"$WORK/speak.scm"
  festival -b "$WORK/speak.scm" >"$WORK/festival.log" 2>&1 || fail "festival failed: $(tail -5 "$WORK/festival.log")"

  local name text serial a b rms peak gain at extra
  while IFS=$'\t' read -r name text; do
    [[ -s "$WORK/raw/$name.wav" && -s "$WORK/raw/$name.segs" ]] || fail "festival made no sound for '$text'"
    # The break the comma makes before "equals" is short (about 0.1 s), which runs "six"
    # into "equals"; silence added in its middle makes it BREAK seconds long. Festival's
    # segment list gives where it is: the pause that is neither first nor last.
    read -r at extra < <(awk -v want="$BREAK" '
      $1 == "#" { body = 1; next }
      body { n++; end[n] = $1; seg[n] = $3 }
      END { for (i = 2; i < n; i++) if (seg[i] == "pau") {
              d = end[i] - end[i - 1]; printf "%.4f %.4f\n", (end[i] + end[i - 1]) / 2, (want > d ? want - d : 0); exit }
            print "none 0" }' "$WORK/raw/$name.segs")
    [[ "$at" != none ]] || fail "festival made no break before \"equals\" in '$text'"
    # Rumble off, silence trimmed at both ends (a low threshold and a little held back, so
    # that soft first and last sounds such as "f" or "s" are kept), resampled, padded.
    sox -R "$WORK/raw/$name.wav" -e floating-point -b 32 "$WORK/$name.cut.wav" pad "$extra@$at" highpass 60 \
      silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse
    sox -R "$WORK/$name.cut.wav" "$WORK/$name.trim.wav" rate -v "$RATE" fade h 0.005 -0 0.02 pad "$LEAD_IN" "$TAIL"
    rms=$(level_db "$WORK/$name.trim.wav" "RMS lev dB")
    peak=$(level_db "$WORK/$name.trim.wav" "Pk lev dB")
    gain=$(calc "$RMS_DB - $rms")
    # A sentence whose peaks would go above PEAK_MAX at that loudness is set by its peak.
    if [[ "$(calc "$peak + $gain > $PEAK_MAX_DB")" != 0.000000 ]]; then gain=$(calc "$PEAK_MAX_DB - $peak"); fi
    sox -R "$WORK/$name.trim.wav" -t wavpcm -e signed-integer -b 16 "$WORK/$name.final.wav" gain "$gain" dither -s
    a=${name%%x*}
    b=${name#*x}
    b=${b%%equals*}
    serial=$((100000 + a * 100 + b))
    oggenc -Q -q "$OGG_QUALITY" --serial "$serial" -c "TITLE=${text}" -o "$WORK/ogg/$name.ogg" "$WORK/$name.final.wav"
  done <"$WORK/sentences"

  # Only a complete set replaces the old files; a file no fact needs any more goes.
  mkdir -p "$OUT"
  find "$OUT" -maxdepth 1 -name '*.ogg' -delete
  cp "$WORK"/ogg/*.ogg "$OUT/"
  echo "build-chant: wrote $FACT_COUNT sentences to $OUT"
}

# ---- Check -------------------------------------------------------------------------------
check() {
  local problems=0 name text file channels type seconds rms peak
  local -A wanted=()
  : >"$WORK/measures"
  while IFS=$'\t' read -r name text; do
    wanted[$name]=1
    file="$OUT/$name.ogg"
    if [[ ! -s "$file" ]]; then
      echo "build-chant: missing: $file (for '$text')" >&2
      problems=$((problems + 1))
      continue
    fi
    type=$(soxi -t "$file" 2>/dev/null || true)
    channels=$(soxi -c "$file" 2>/dev/null || true)
    if [[ "$type" != vorbis || "$channels" != 1 ]]; then
      echo "build-chant: $file is not mono Ogg Vorbis (type '$type', channels '$channels')" >&2
      problems=$((problems + 1))
      continue
    fi
    seconds=$(soxi -D "$file")
    rms=$(level_db "$file" "RMS lev dB")
    peak=$(level_db "$file" "Pk lev dB")
    printf '%s\t%s\t%s\t%s\n' "$name" "$seconds" "$rms" "$peak" >>"$WORK/measures"
    if [[ "$(calc "$seconds < $MIN_SECONDS || $seconds > $MAX_SECONDS")" != 0.000000 ]]; then
      echo "build-chant: $file lasts ${seconds} s (from $MIN_SECONDS to $MAX_SECONDS s expected)" >&2
      problems=$((problems + 1))
    fi
    if [[ "$(calc "$peak > -0.1")" != 0.000000 ]]; then
      echo "build-chant: $file clips (peak $peak dBFS)" >&2
      problems=$((problems + 1))
    fi
    if [[ "$(calc "($rms - $RMS_DB) > $RMS_TOLERANCE_DB || ($RMS_DB - $rms) > $RMS_TOLERANCE_DB")" != 0.000000 ]]; then
      echo "build-chant: $file is at $rms dB RMS (${RMS_DB} ± ${RMS_TOLERANCE_DB} expected)" >&2
      problems=$((problems + 1))
    fi
  done <"$WORK/sentences"
  for file in "$OUT"/*.ogg; do
    [[ -e "$file" ]] || continue
    name=$(basename "$file" .ogg)
    if [[ -z "${wanted[$name]:-}" ]]; then
      echo "build-chant: $file belongs to no fact of $SCENE" >&2
      problems=$((problems + 1))
    fi
  done

  awk -F'\t' -v n="$FACT_COUNT" '
    NR == 1 { dmin = dmax = $2; rmin = rmax = $3; pmax = $4 }
    { d += $2; if ($2 < dmin) dmin = $2; if ($2 > dmax) dmax = $2
      if ($3 < rmin) rmin = $3; if ($3 > rmax) rmax = $3; if ($4 > pmax) pmax = $4 }
    END { if (NR) printf "build-chant: %d of %d facts have a file; length %.2f to %.2f s (mean %.2f, total %.0f s); RMS %.1f to %.1f dBFS; highest peak %.1f dBFS\n", NR, n, dmin, dmax, d / NR, d, rmin, rmax, pmax }
  ' "$WORK/measures"
  echo "build-chant: $(du -cb "$OUT"/*.ogg 2>/dev/null | awk 'END { printf "%.0f KiB", $1 / 1024 }') in $OUT"
  ((problems == 0)) || fail "$problems problem(s) found"
}

# ---- Recognition -------------------------------------------------------------------------
# Decodes every file to 16 kHz and asks pocketsphinx (US English acoustic model) for the
# words, twice: with a grammar of every "<number> times <number> equals <number>" sentence
# up to the largest product (which numbers does it hear?), and with the general English
# language model (does the whole sentence come through with no hint of what to expect?).
recognise() {
  local max; max=$(awk '{ p = $1 * $2; if (p > m) m = p } END { print m }' "$WORK/facts")
  {
    echo '#JSGF V1.0;'
    echo 'grammar chant;'
    echo 'public <sentence> = <number> times <number> equals <number>;'
    awk "$WORDS_AWK"' BEGIN { printf "<number> = "; for (i = 0; i <= '"$max"'; i++) { w = words(i); gsub("-", " ", w); printf "%s%s", (i ? " | " : ""), w }; print ";" }'
  } >"$WORK/chant.gram"
  local grammarRight=0 openRight=0 openAnswers=0 name text want heard open
  : >"$WORK/misheard"
  while IFS=$'\t' read -r name text; do
    want=$(echo "$text" | tr 'A-Z-' 'a-z ' | tr -d ',.')
    sox -R "$OUT/$name.ogg" -r 16000 -b 16 -e signed-integer "$WORK/rec.wav"
    heard=$(pocketsphinx_continuous -infile "$WORK/rec.wav" -jsgf "$WORK/chant.gram" 2>/dev/null | tr '\n' ' ' | sed 's/ *$//')
    open=$(pocketsphinx_continuous -infile "$WORK/rec.wav" 2>/dev/null | tr '\n' ' ' | sed 's/ *$//')
    if [[ "$heard" == "$want" ]]; then grammarRight=$((grammarRight + 1)); else echo "  grammar: $name heard as '$heard'" >>"$WORK/misheard"; fi
    if [[ "$open" == "$want" ]]; then openRight=$((openRight + 1)); else echo "  open:    $name heard as '$open'" >>"$WORK/misheard"; fi
    # The answer alone: the last words heard are the product's words.
    [[ "$open" == *" ${want##* equals }" ]] && openAnswers=$((openAnswers + 1))
  done <"$WORK/sentences"
  cat "$WORK/misheard"
  echo "build-chant: recognised word for word: $grammarRight of $FACT_COUNT with the number-sentence grammar, $openRight of $FACT_COUNT with the general English model (which heard the answer right in $openAnswers of $FACT_COUNT)"
}

[[ "$MODE" == build ]] && build
check
((RECOGNISE)) && recognise
exit 0
