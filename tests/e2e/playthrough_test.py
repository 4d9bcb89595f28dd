#!/usr/bin/env python3
"""Playthroughs of the real game in the headless driver, from start-up, by touch:

    playthrough_test.py HEADLESS SCENARIO      SCENARIO: afternoon, rotate, damaged-prefs, full-disk,
                                               broken-stickers

Each scenario plays its scripts (tests/e2e/*.vxs) and then checks the screen views in the
analytics outbox, what the preference store kept (--dump-prefs) and the analytics lines.
Exit 0 when every check holds, 1 otherwise, 77 when the scenario cannot run here.
"""
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
SCREEN = ["--size", "360x640", "--dpi", "320", "--dt", "0.05", "--seed", "1"]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(headless, data, script, log, *extra):
    cmd = [headless, *SCREEN, "--data-dir", str(data), "--script", str(HERE / script), "--log", str(log), *extra]
    done = subprocess.run(cmd, env=ENV, capture_output=True, text=True)
    check(done.returncode == 0, f"{script} ended with exit code {done.returncode}: {done.stderr.strip()[-600:]}")
    return done


def prefs(headless, data):
    done = subprocess.run([headless, "--data-dir", str(data), "--dump-prefs"], env=ENV, capture_output=True, text=True)
    check(done.returncode == 0, f"--dump-prefs failed: {done.stderr.strip()}")
    return dict(line.split("\t", 1) for line in done.stdout.splitlines() if "\t" in line)


def outbox(data):
    """The analytics lines; every line must be one whole JSON object."""
    raw = (pathlib.Path(data) / "analytics.jsonl").read_bytes()
    check(not raw or raw.endswith(b"\n"), "the outbox ends in a partial line")
    lines = []
    for n, line in enumerate(raw.splitlines(), 1):
        try:
            lines.append(json.loads(line))
        except ValueError:
            check(False, f"outbox line {n} is not a JSON object: {line[:80]!r}")
    return lines


def params(line):
    return {p["name"]: p["value"] for p in line.get("parameters", [])}


def events(lines, name):
    return [params(l) for l in lines if l.get("event") == name]


def screen_views(lines):
    return [p["screen_name"] for p in events(lines, "screen_view")]


def count_in(log, text):
    try:
        return pathlib.Path(log).read_text(errors="replace").count(text)
    except FileNotFoundError:
        return 0


def keep_shots(work, prefix):
    """Copies the run's screenshots to $VEXLA_E2E_SHOTS (if set), for looking at by eye."""
    keep = os.environ.get("VEXLA_E2E_SHOTS")
    if keep:
        pathlib.Path(keep).mkdir(parents=True, exist_ok=True)
        for png in work.glob("*.png"):
            shutil.copy(png, pathlib.Path(keep) / f"{prefix}-{png.name}")


QUIZ_COMPLETE = "EventManager firing event with name OnQuizComplete"
ONE_SITTING = ["TITLE", "TABLE_SELECT", "PACK_SELECT", "GALLERY", "ACTIVE_QUIZ"]


def afternoon(headless, work):
    data = work / "data"
    run(headless, data, "afternoon.vxs", work / "first.log", "--screenshots", str(work))
    first = prefs(headless, data)
    run(headless, data, "afternoon-restart.vxs", work / "second.log")
    stored = prefs(headless, data)
    lines = outbox(data)

    # The packet after the first quiz, then the gallery with its stickers, where the cat opens
    # in a close-up and closes again, and "Play" starts the second quiz, which ends in the
    # packet too; the restart begins at the title and its quiz ends in the packet.
    check(screen_views(lines) == ONE_SITTING + ["STICKER_REVEAL", "GALLERY", "STICKER_CLOSEUP:Cat", "GALLERY",
                                                "ACTIVE_QUIZ", "STICKER_REVEAL"] + ONE_SITTING + ["STICKER_REVEAL"],
          f"screen views {screen_views(lines)}")
    check(first.get("stickercollector_animals_cat", "0").split("_")[0] != "0", "the cat shown in the close-up is not owned")
    keep_shots(work, "afternoon")
    # Three quizzes: seven right answers in time in the first (one before the lessons, six
    # after), twelve in the second, fourteen in the third.
    check(stored.get("sequenceCompletionCount") == "3", f"sequenceCompletionCount {stored.get('sequenceCompletionCount')}")
    check(stored.get("totalQuestionsAnswered") == "33", f"totalQuestionsAnswered {stored.get('totalQuestionsAnswered')}")
    # The wrong answer and "I don't know" taught a lesson each; the slow answer's lesson
    # and the one repeated after "Remind me" are practice.
    check(stored.get("talsDeliveredCount") == "2", f"talsDeliveredCount {stored.get('talsDeliveredCount')}")
    # "Remind me" raised the balance by one; the two lessons finished without it after the
    # repeat lowered it to 0 again.
    check(stored.get("talkAndLearnReminderCount") == "0", f"talkAndLearnReminderCount {stored.get('talkAndLearnReminderCount')}")
    tables = set(stored.get("selectedTables", "").split(","))
    check("11" in tables and "3" not in tables, f"selectedTables {stored.get('selectedTables')}: 11 ticked, 3 unticked")
    check(first.get("selectedTables") == stored.get("selectedTables"), "the restart changed the selected tables")
    for key in ("analytics_uniqueIdentifier", "orderedPackIds"):
        check(first.get(key) and first.get(key) == stored.get(key), f"{key} changed across the restart")

    # Three stickers of the chosen pack for each quiz, none of any other pack.
    owned = {k: int(v.split("_")[0]) for k, v in stored.items()
             if k.startswith("stickercollector_") and ":" not in k and k != "stickercollector_unlockedPackCount"}
    check(sum(owned.values()) == 9, f"{sum(owned.values())} stickers owned after three quizzes, not 9")
    check(all(k.startswith("stickercollector_animals_") for k, n in owned.items() if n), "stickers of another pack")
    check(stored.get("stickercollector_animals:completionCount") == "3", "the animals were not completed three times")
    check(first.get("stickercollector_animals:completionCount") == "2", "the first sitting did not keep its two awards")

    began, ended = events(lines, "quiz_began"), events(lines, "quiz_ended")
    check([p.get("selected_pack") for p in began] == ["animals"] * 3, f"selected packs {[p.get('selected_pack') for p in began]}")
    check(len(began) == 3 and len(ended) == 3, f"{len(began)} quiz_began and {len(ended)} quiz_ended lines")
    check(len({p["quiz_id"] for p in began}) == 3, "the three quizzes do not have three ids")
    for p in began:
        check(p.get("selected_tables") and set(p["selected_tables"].split(",")) == tables,
              f"quiz_began selected_tables {p.get('selected_tables')}")
    answered = events(lines, "question_answered")
    first_quiz = [p for p in answered if p["quiz_id"] == began[0]["quiz_id"]] if began else []
    kinds = {(p["answer_was_correct"], p["answer_was_timed_out"], p["answer_given"] == "") for p in first_quiz}
    check((1, 1, False) in kinds, "no slow right answer reported in the first quiz")
    check(any(p["answer_was_correct"] == 0 and p["answer_given"] for p in first_quiz), "no wrong answer reported")
    right_in_time = sum(p["answer_was_correct"] == 1 and p["answer_was_timed_out"] == 0 for p in answered
                        if "x" not in p["answer_given"])
    check(right_in_time == 33, f"{right_in_time} right answers in time reported, 33 stored")
    ids = {l.get("value") for l in lines if l.get("user_property") == "device_unique_id"}
    check(len(ids) == 1, f"device_unique_id across the restart: {ids}")


def rotate(headless, work):
    data = work / "data"
    run(headless, data, "rotate.vxs", work / "rotate.log", "--screenshots", str(work))
    log = work / "rotate.log"
    check(count_in(log, QUIZ_COMPLETE) == 1, "the quiz did not complete across the rotations")
    check(count_in(log, "EventManager firing event with name OnScreenResize") >= 3,
          "the screen manager did not announce the rotations")
    stored = prefs(headless, data)
    check(stored.get("sequenceCompletionCount") == "1", f"sequenceCompletionCount {stored.get('sequenceCompletionCount')}")
    # Nine right answers in time in the first quiz, one in the next.
    check(stored.get("totalQuestionsAnswered") == "10", f"totalQuestionsAnswered {stored.get('totalQuestionsAnswered')}")
    check(screen_views(outbox(data)) == ["TITLE", "ACTIVE_QUIZ", "STICKER_REVEAL", "ACTIVE_QUIZ"],
          f"screen views {screen_views(outbox(data))}")
    for shot in ("quiz-landscape", "lesson-portrait"):
        check((work / f"{shot}.png").is_file(), f"no {shot} screenshot")
    keep_shots(work, "rotate")


def damaged_prefs(headless, work):
    data = work / "data"
    data.mkdir()
    damaged = b"SQLite format 3\x00" + bytes(range(256)) * 8
    (data / "prefs.sqlite3").write_bytes(damaged)
    run(headless, data, "short-quiz.vxs", work / "run.log")
    text = (work / "run.log").read_text(errors="replace")
    check("damaged" in text, "the log does not say the preference store was damaged")
    kept = [p for p in data.iterdir() if p.name.startswith("prefs.sqlite3") and p.name != "prefs.sqlite3"]
    check(any(p.read_bytes() == damaged for p in kept), f"the damaged file was not kept aside: {[p.name for p in data.iterdir()]}")
    stored = prefs(headless, data)
    check(stored.get("sequenceCompletionCount") == "1", f"sequenceCompletionCount {stored.get('sequenceCompletionCount')}")
    check(stored.get("totalQuestionsAnswered") == "10", f"totalQuestionsAnswered {stored.get('totalQuestionsAnswered')}")
    check(screen_views(outbox(data))[:2] == ["TITLE", "TABLE_SELECT"], f"screen views {screen_views(outbox(data))}")


def assets_with_collection(work, name, collection):
    """A copy of the assets folder (links to the real files) whose sticker collection file
    holds `collection` (bytes), or is missing when that is None."""
    real = pathlib.Path(os.environ["VEXLA_ASSETS"]).resolve()
    assets = work / name
    (assets / "stickers").mkdir(parents=True)
    for entry in real.iterdir():
        if entry.name != "stickers":
            (assets / entry.name).symlink_to(entry)
    for entry in (real / "stickers").iterdir():
        if entry.name != "collection.json":
            (assets / "stickers" / entry.name).symlink_to(entry)
    if collection is not None:
        (assets / "stickers" / "collection.json").write_bytes(collection)
    return assets


def broken_stickers(headless, work):
    real = pathlib.Path(os.environ["VEXLA_ASSETS"]) / "stickers" / "collection.json"
    # No collection at all: the quiz is played without a pack, and awards nothing.
    data = work / "none-data"
    assets = assets_with_collection(work, "none-assets", None)
    run(headless, data, "no-packs.vxs", work / "none.log", "--assets", str(assets), "--screenshots", str(work))
    text = (work / "none.log").read_text(errors="replace")
    check("no sticker packs are available" in text, "the log does not say the collection is missing")
    check(text.count("No sticker pack to collect: this quiz awards no stickers") == 1, "the award without a pack is not said once")
    check("Cannot award stickers" not in text, "the award was tried without a pack")
    stored = prefs(headless, data)
    check(stored.get("sequenceCompletionCount") == "1", f"sequenceCompletionCount {stored.get('sequenceCompletionCount')}")
    check(not any(k.startswith("stickercollector_") for k in stored), "stickers were stored without a pack")
    views = screen_views(outbox(data))
    check(views == ["TITLE", "TABLE_SELECT", "ACTIVE_QUIZ", "TABLE_SELECT", "ACTIVE_QUIZ"], f"screen views {views}")
    check((work / "after-quiz.png").is_file(), "no after-quiz screenshot")
    keep_shots(work, "no-packs")

    # One byte that is not UTF-8 in the Space pack's title: only that pack is left out.
    original = real.read_bytes()
    broken = original.replace(b'"title": "Space"', b'"title": "Sp\xe0ce"', 1)
    check(broken != original, "the Space pack's title was not found in the collection")
    data = work / "byte-data"
    assets = assets_with_collection(work, "byte-assets", broken)
    run(headless, data, "one-pack.vxs", work / "byte.log", "--assets", str(assets))
    text = (work / "byte.log").read_text(errors="replace")
    check('pack "space": "title" "Sp?ce" holds bytes that are not UTF-8; the pack is left out' in text,
          "the log does not name the broken title")
    stored = prefs(headless, data)
    check(stored.get("stickercollector_animals:completionCount") == "1",
          f"the quiz did not award from the animals pack: {stored.get('stickercollector_animals:completionCount')}")
    check(not any(k.startswith("stickercollector_space") for k in stored), "the broken pack was kept")


def full_disk(headless, work):
    disk = work / "disk"
    disk.mkdir()
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=300k", "tmpfs", str(disk)], capture_output=True, text=True)
    if mounted.returncode != 0:
        print(f"SKIP: cannot mount a small tmpfs here ({mounted.stderr.strip()[:200]})")
        sys.exit(77)
    proc = None
    try:
        data = disk / "data"
        log = work / "run.log"
        cmd = [headless, *SCREEN, "--data-dir", str(data), "--script", str(HERE / "three-quizzes.vxs"), "--log", str(log)]
        proc = subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # Fill the disk in the middle of the second quiz: after its three right answers and
        # its wrong one, while the lesson's opening menu waits.
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and proc.poll() is None:
            if count_in(log, "EventManager firing event with name OnRequestIncorrectAlert"):
                proc.send_signal(signal.SIGSTOP)
                break
            time.sleep(0.005)
        check(proc.poll() is None, "the run ended before the disk could be filled")
        filler = os.open(disk / "filler", os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(filler, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        os.close(filler)
        proc.send_signal(signal.SIGCONT)
        _, err = proc.communicate(timeout=300)
        check(proc.returncode == 0, f"the run ended with exit code {proc.returncode}: {err.strip()[-400:]}")
        text = log.read_text(errors="replace")
        # The game went on: the second and third quizzes completed on the full disk.
        check(text.count(QUIZ_COMPLETE) == 3, f"{text.count(QUIZ_COMPLETE)} of 3 quizzes completed")
        check("could not save" in text, "the log never said the store could not save")
        stored = prefs(headless, data)
        # What was committed before the disk filled is all there: the first quiz and the
        # answers of the second up to the fill.
        check(stored.get("sequenceCompletionCount") == "1", f"sequenceCompletionCount {stored.get('sequenceCompletionCount')}")
        answers = stored.get("totalQuestionsAnswered")
        check(answers == "13", f"totalQuestionsAnswered {answers}, not the 10 + 3 right answers before the fill")
        check(any(k.startswith("questionProgress_") for k in stored), "the learning states were lost")
        outbox(data)
        print(f"stored after the run: {answers} right answers, {stored.get('sequenceCompletionCount')} quiz")
    finally:
        if proc and proc.poll() is None:
            proc.kill()
            proc.wait()
        subprocess.run(["umount", str(disk)])


SCENARIOS = {"afternoon": afternoon, "rotate": rotate, "damaged-prefs": damaged_prefs, "full-disk": full_disk,
             "broken-stickers": broken_stickers}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    headless = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        SCENARIOS[sys.argv[2]](headless, pathlib.Path(tmp))
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
