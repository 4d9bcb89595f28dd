#!/usr/bin/env bash
# Plays the whole quiz of whole_quiz.vxs twice with the same seed: once by tapping the keys and
# buttons on screen, once by firing the events those taps fire (each key's text as
# "OnKeypadPressed", the lesson's and "I don't know" button events), and checks that both runs
# stored the same counters and wrote the same analytics lines:
#   taps_equal_events.sh VEXLA_HEADLESS ASSETS
set -euo pipefail
headless=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # play NAME SCRIPT
  SDL_VIDEODRIVER=dummy "$headless" --size 360x640 --dpi 320 --dt 0.05 --seed 1 --analytics on \
    --assets "$assets" --data-dir "$work/$1" --script "$2" --screenshots "$work/$1-shots" --log "$work/$1.log" 2>"$work/$1.stderr" || {
    echo "the $1 run did not complete:"; cat "$work/$1.stderr"; tail -n 40 "$work/$1.log"; exit 1; }
}

play taps "$here/whole_quiz.vxs"

# The events the taps fired, in order.
grep -oE 'firing event with name (OnKeypadPressed and object .*|On(PlaySound|Begin|NoSound|IDontKnow)Button(Pressed))$' \
  "$work/taps.log" | sed -E 's/^firing event with name //; s/ and object / /' >"$work/input-events"

# The same script with each tap replaced by the events it fired: an answer by its keys up to and
# including "OK" ("I don't know" by its button's event), a tapped button by its one event. A tap
# is a press, one frame, a release (which fires the event), one frame: each event is fired at
# the same frame.
awk -v events="$work/input-events" '
  function next_event() {
    if ((getline line < events) <= 0) { print "the taps fired fewer events than the script taps" > "/dev/stderr"; exit 3 }
    return line
  }
  function emit(event) { print "wait 0.05"; print "fire " event; print "wait 0.05" }
  function expect(event, want) {
    if (event != want) { printf "expected %s, the taps fired %s\n", want, event > "/dev/stderr"; exit 3 }
  }
  $1 == "answer" && $2 == "idk" { e = next_event(); expect(e, "OnIDontKnowButtonPressed"); emit(e); next }
  $1 == "answer" {
    do { e = next_event(); split(e, part, " "); expect(part[1], "OnKeypadPressed"); emit(e) } while (part[2] != "OK")
    next
  }
  $1 == "tap" && $2 == "playSoundButton" { e = next_event(); expect(e, "OnPlaySoundButtonPressed"); emit(e); next }
  $1 == "tap" && $2 == "beginTaLButton"  { e = next_event(); expect(e, "OnBeginButtonPressed"); emit(e); next }
  $1 == "tap" && $2 == "noSoundButton"   { e = next_event(); expect(e, "OnNoSoundButtonPressed"); emit(e); next }
  $1 == "tap" || $1 == "tap-key" { print "unhandled tap in the script: " $0 > "/dev/stderr"; exit 3 }
  { print }
  END { if ((getline line < events) > 0) { print "the taps fired more events than the script taps: " line > "/dev/stderr"; exit 3 } }
' "$here/whole_quiz.vxs" >"$work/events.vxs"

play events "$work/events.vxs"

status=0
# Stored counters, without the install's identifier.
for run in taps events; do
  SDL_VIDEODRIVER=dummy "$headless" --data-dir "$work/$run" --dump-prefs | grep -v '^analytics_uniqueIdentifier' >"$work/$run.prefs"
done
grep -q '^totalQuestionsAnswered' "$work/taps.prefs" || { echo "the tapped run stored no counters"; status=1; }
diff -u "$work/taps.prefs" "$work/events.prefs" || { echo "the stored counters differ"; status=1; }

# Analytics lines, without their times and the per-run identifiers. Durations are times too: a
# tapped answer waits for the keypad to slide into place, a fired key does not.
for run in taps events; do
  sed -E 's/"time":"[^"]*"/"time":_/; s/("name":"answer_timestamp","kind":"text","value":)"[^"]*"/\1_/
          s/("user_property":"device_unique_id","value":)"[^"]*"/\1_/; s/("name":"(quiz_id|user_identifier)","kind":"text","value":)"[^"]*"/\1_/g
          s/("name":"[a-z_]*duration","kind":"float","value":)[-0-9.e]*/\1_/g' \
    "$work/$run/analytics.jsonl" >"$work/$run.analytics"
done
grep -q '"event":"quiz_ended"' "$work/taps.analytics" || { echo "the tapped run wrote no quiz_ended line"; status=1; }
diff -u "$work/taps.analytics" "$work/events.analytics" || { echo "the analytics lines differ"; status=1; }
exit $status
