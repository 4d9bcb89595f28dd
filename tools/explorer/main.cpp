// vexla-explorer: plays the real game headless as a curious child would, seeded, and
// checks its invariants after every step (Invariants.h). A failing run is shrunk to the
// shortest step list that still fails the same way, printed and saved as a script that
// `vexla-headless --script` replays.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Explorer.h"
#include "Isolate.h"
#include "Shrink.h"
#include "app/AppOptions.h"

using namespace vexla;
using namespace vexla::explorer;

namespace {

// Goes to stdout for --help and to stderr after a bad option. The defaults named here are typed by
// hand, so a change to an initializer in Args needs the same change here.
constexpr const char* kUsage =
    "Usage: vexla-explorer [options]\n"
    "Plays the game headless as a curious child would, checking invariants after every step.\n"
    "  --seeds A-B | --seed N   the seeds to run (default 1-4); each starts on one of the six screens\n"
    "  --clock                  seeds from the clock, one after another until --minutes are up\n"
    "  --steps N                steps per seed (default 5000)\n"
    "  --keep-going             after a failure, go on looking for other ones in the same run\n"
    "  --minutes M              stop starting new seeds (and end runs) after M minutes (default: no limit)\n"
    "  --jobs J                 seeds run side by side in J processes (default 1)\n"
    "  --host fake|sdl|mixed    the test machine (default), SDL's dummy video driver with real drawing,\n"
    "                           or every fourth seed on SDL\n"
    "  --dt SECONDS             the time step of one frame (default 1/60)\n"
    "  --shrink-seconds S       time to spend shortening one failing list (default 300)\n"
    "  --out DIR                where failing lists are saved as explorer-seed-N.vxs (default .)\n"
    "  --keep-lists             also save each seed's whole run as explorer-seed-N-run.vxs\n"
    "  --replay FILE            run a saved list again, with the checks, and say how it ends\n"
    "  --show                   with --replay: also list what is on screen at the end\n"
    "  --shrink WHAT            with --replay: shrink the list for its first failure (first), its first of a\n"
    "                           kind (orphan) or a failure as printed ('orphan (backButton)') into FILE-shrunk.vxs\n"
    "  --quiet-seconds S        a run that finishes no step for S s of wall-clock time has hung (default 120)\n";

// The options with their defaults; Parse overwrites only what the command line names. The seed
// range includes both ends, and minutes at 0 means no limit. A non-empty replay makes main skip
// exploring altogether.
struct Args {
    unsigned firstSeed = 1, lastSeed = 4;
    bool clock = false;
    long long steps = 5000;
    double minutes = 0;
    int jobs = 1;
    std::string host = "fake";
    double dt = 1.0 / 60;
    double shrinkSeconds = 300;
    std::string out = ".";
    std::string replay;
    double quietSeconds = 120;
    AfterFailure after = AfterFailure::Stop;
    bool show = false;
    bool keepLists = false;
    std::string shrinkKind;  // with --replay: the failure to shrink ("first", or a kind)
};

// Accepts the text only if strtod reads all of it and the value lies within low and high, both
// included. On failure *out keeps its old value.
bool ParseNumber(const std::string& text, double low, double high, double* out) {
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    // Written as a negated range test so that "nan" fails too: each comparison with NaN is false.
    if (end == text.c_str() || *end || !(x >= low && x <= high)) return false;
    *out = x;
    return true;
}

std::optional<Args> Parse(int argc, char** argv, std::string* error) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop goes on with the one after. It
        // does not look at what it takes: even a text that starts with "--" counts as the value.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        double x = 0;
        if (arg == "--help") {
            // Ends the process here, so options after --help are not read.
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--clock") {
            a.clock = true;
        } else if (arg == "--shrink") {
            auto v = value();
            // The comma stores the message first and then yields nullopt as the result, which lets
            // one statement do both. The other error returns work the same way.
            if (!v || v->empty()) return *error = "--shrink needs a kind of failure, or first", std::nullopt;
            a.shrinkKind = *v;
        } else if (arg == "--keep-lists") {
            a.keepLists = true;
        } else if (arg == "--show") {
            a.show = true;
        } else if (arg == "--keep-going") {
            a.after = AfterFailure::KeepGoing;
        } else if (arg == "--seed" || arg == "--seeds") {
            auto v = value();
            if (!v) return *error = arg + " needs a value", std::nullopt;
            // "7" has no dash, so the whole text is read for both ends and gives 7 to 7. "3-9"
            // gives 3 and 9. Since lo is the lower bound for hi, "9-3" is refused, and "-5" fails
            // because nothing stands before the dash.
            const size_t dash = v->find('-');
            double lo = 0, hi = 0;
            if (!ParseNumber(v->substr(0, dash), 1, 4294967295.0, &lo) ||
                !ParseNumber(dash == std::string::npos ? v->substr(0, dash) : v->substr(dash + 1), lo, 4294967295.0, &hi) ||
                lo != static_cast<unsigned>(lo) || hi != static_cast<unsigned>(hi))
                return *error = "'" + *v + "' is not N or A-B with whole numbers from 1", std::nullopt;
            // Both casts are exact by now: the range check keeps the values within 32 bits, and
            // the comparison above has turned away fractions.
            a.firstSeed = static_cast<unsigned>(lo);
            a.lastSeed = static_cast<unsigned>(hi);
        } else if (arg == "--steps") {
            auto v = value();
            if (!v || !ParseNumber(*v, 1, 1e12, &x)) return *error = "--steps needs a whole number from 1", std::nullopt;
            a.steps = static_cast<long long>(x);
        } else if (arg == "--minutes") {
            auto v = value();
            if (!v || !ParseNumber(*v, 0, 1e6, &x)) return *error = "--minutes needs a number of minutes", std::nullopt;
            a.minutes = x;
        } else if (arg == "--jobs") {
            auto v = value();
            if (!v || !ParseNumber(*v, 1, 64, &x)) return *error = "--jobs needs a number from 1 to 64", std::nullopt;
            a.jobs = static_cast<int>(x);
        } else if (arg == "--host") {
            auto v = value();
            if (!v || (*v != "fake" && *v != "sdl" && *v != "mixed"))
                return *error = "--host takes fake, sdl or mixed", std::nullopt;
            a.host = *v;
        } else if (arg == "--dt") {
            auto v = value();
            if (!v || !ParseNumber(*v, 0.0001, 1, &x)) return *error = "--dt needs seconds from 0.0001 to 1", std::nullopt;
            a.dt = x;
        } else if (arg == "--shrink-seconds") {
            auto v = value();
            if (!v || !ParseNumber(*v, 0, 1e6, &x)) return *error = "--shrink-seconds needs seconds", std::nullopt;
            a.shrinkSeconds = x;
        } else if (arg == "--quiet-seconds") {
            auto v = value();
            if (!v || !ParseNumber(*v, 1, 1e6, &x)) return *error = "--quiet-seconds needs seconds", std::nullopt;
            a.quietSeconds = x;
        } else if (arg == "--out") {
            auto v = value();
            if (!v || v->empty()) return *error = "--out needs a folder", std::nullopt;
            a.out = *v;
        } else if (arg == "--replay") {
            auto v = value();
            if (!v || v->empty()) return *error = "--replay needs a file", std::nullopt;
            a.replay = *v;
        } else {
            return *error = "unknown option '" + arg + "'", std::nullopt;
        }
    }
    return a;
}

// Puts four spaces before each line and ends each with a newline, also a last line that had none.
// Empty text stays empty.
std::string Indented(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out += "    " + line + "\n";
    return out;
}

// Gives, for example, "orphan (backButton)", or just the kind when there is no subject. --shrink
// compares with this text and the closing summary groups by it, so a change in its form changes
// both.
std::string Describe(const Failure& f) { return f.kind + (f.subject.empty() ? "" : " (" + f.subject + ")"); }

// The body of an isolated process: runs `play` and passes what it does on to the parent through
// the report. Steps and failures are reported while the game runs, so they do not depend on `play`
// coming back.
Outcome Child(ChildReport& report, const std::function<Outcome(const std::function<void(const std::string&)>&,
                                                            const std::function<void(const Found&)>&)>& play) {
    Outcome o = play([&](const std::string& s) { report.Step(s); }, [&](const Found& f) { report.Fail(f); });
    // From here on `play` has returned. A run that hangs or dies gets no further than its steps
    // and failures, which is why callers must cope with empty stats and states.
    report.Look(o.lastLook);
    for (const std::string& state : o.states) report.State(state);
    for (const auto& [step, seconds] : o.skipped) report.Skipped(step, seconds);
    report.Done(o.stats.Summary());
    return o;
}

// Whether this process is the first of the run to shrink that failure: the processes side
// by side share the claims through files in the output folder.
bool Claim(const std::string& out, const std::string& signature) {
    // Errors in making the folder are dropped here; they show up as a failed open below.
    std::error_code ignored;
    const std::filesystem::path claims = std::filesystem::path(out) / ".claimed";
    std::filesystem::create_directories(claims, ignored);
    char name[32];
    // The hash makes a plain file name of 16 hex digits whatever characters the signature holds.
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(signature));
    // O_CREAT with O_EXCL makes the check and the creation one step, so of several processes
    // trying at once only one succeeds. Looking for the file first and creating it afterwards
    // would let two through.
    const int fd = ::open((claims / name).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    // Only an existing file means that the failure is taken. With any other error, such as a
    // folder that cannot be written, the claim is granted: shrinking twice is better than not at
    // all.
    if (fd < 0) return errno != EEXIST;
    ::close(fd);
    return true;
}

// The shortest list that fails like `found`, saved as a step file; the text to print.
std::string ShrinkAndSave(const Args& args, const RunSetup& setup, const std::vector<std::string>& steps,
                          const Found& found, const std::string& name, const std::string& path,
                          double budget) {
    // Replays while shrinking pass over steps that cannot run (a `tap ID` whose element an
    // earlier cut took away): they would only end the try.
    auto replay = [&](const std::vector<std::string>& candidate, bool skip) {
        // Each try gets its own process, so a candidate that crashes or hangs ends only that try.
        // KeepGoing matters as well: another failure may come before the one looked for and must
        // not end the replay.
        return RunIsolated(
            [&](ChildReport& report) {
                Child(report, [&](auto& onStep, auto& onFound) {
                    return Replay(setup, candidate, AfterFailure::KeepGoing, onStep, onFound, skip);
                });
            },
            args.quietSeconds);
    };
    const TrialRunner trial = [&](const std::vector<std::string>& candidate) {
        // The states go along for Shrink's loop removal, which needs one for each step and stops
        // when the counts differ.
        const ChildEnd e = replay(candidate, true);
        return Trial{e.found, e.states};
    };
    const auto start = std::chrono::steady_clock::now();
    // Steps count from 1, so a failure at step 12 of 5000 leaves the first 12. The min keeps the
    // end within the list if the failure carries a larger step number.
    const std::vector<std::string> upTo(steps.begin(), steps.begin() + static_cast<long>(std::min(found.step, steps.size())));
    Shrunk shrunk = Shrink(upTo, found.failure, trial, budget, setup.dt);
    // The list must replay as a script: each step passed over becomes a wait as long as it
    // took; if that list no longer fails the same way, the unshrunk one is given.
    const ChildEnd lenient = replay(shrunk.steps, true);
    // Goes from the last skipped step to the first, so that erasing one does not move those still
    // to be handled. With steps 3 (0 s) and 5 (0.5 s) skipped, step 5 becomes "wait 0.5" and then
    // step 3 is erased; the other way round, the old step 5 would already have moved to 4.
    for (auto it = lenient.skipped.rbegin(); it != lenient.skipped.rend(); ++it) {
        if (it->first == 0 || it->first > shrunk.steps.size()) continue;
        char wait[40];
        // 17 significant digits are enough to read back exactly the same double, so the wait in
        // the script is as long as the time that was measured.
        std::snprintf(wait, sizeof wait, "wait %.17g", it->second);
        // A step that took no time is erased, as there is nothing to wait for.
        if (it->second > 0) shrunk.steps[it->first - 1] = wait;
        else shrunk.steps.erase(shrunk.steps.begin() + static_cast<long>(it->first - 1));
    }
    bool strict = false;
    // Replays without passing over steps, as a script would. The target has to show up before any
    // "step-failed"; what is seen after such a step does not count.
    for (const Found& f : replay(shrunk.steps, false).found) {
        if (f.failure.kind == "step-failed") break;
        if (f.failure.SameAs(found.failure)) strict = true;
    }
    std::string note = shrunk.complete ? "" : "; the time ran out, it may shrink further";
    if (!strict) {
        // Back to the list from before shrinking, up to the failing step. The note replaces the
        // one about time, since a shrunk list is no longer what gets saved.
        shrunk.steps = upTo;
        note = "; the shortest list found did not fail the same way as a script, so this is the whole run";
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The message as the shortest list gives it.
    Failure shown = found.failure;
    // One more replay, for the wording: a message may differ between the long list and the short
    // one. If the failure does not come up this time, the first message stays. The replay count
    // printed below covers Shrink's tries only.
    for (const Found& f : trial(shrunk.steps).found)
        if (f.failure.SameAs(found.failure)) shown = f.failure;

    std::error_code ignored;
    std::filesystem::create_directories(args.out, ignored);
    const std::string comment = "vexla-explorer, " + name + ": " + Describe(shown) + "\n" + shown.message +
                                "\nreplay: vexla-headless " + setup.HeadlessOptions() + " --script " + path +
                                (setup.sdl ? " --data-dir $(mktemp -d)   (with SDL_VIDEODRIVER=dummy)" : "") +
                                "\ncheck:  vexla-explorer --replay " + path;
    const std::string file = StepFile(setup, shrunk.steps, comment);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before its path is printed.
    std::ofstream(path) << file;
    char line[320];
    std::snprintf(line, sizeof line, "  shortest list found for %s: %zu steps (%d replays in %.1f s%s):\n",
                  Describe(found.failure).c_str(), shrunk.steps.size(), shrunk.trials, took, note.c_str());
    return line + Indented(file) + "  saved to " + path + "\n";
}

// One seed, run, and each failure it found shrunk. Returns the text to print; *result is
// the line the summary is made from.
std::string RunSeed(const Args& args, const RunSetup& setup, double secondsLeft, std::set<std::string>& shrunkBefore,
                    std::string* result, const std::function<double()>& deadline) {
    // The game runs in a process of its own, so a crash or a hang in it leaves this worker able to
    // shrink the failure and go on with its next seed.
    const ChildEnd end = RunIsolated(
        [&](ChildReport& report) {
            Child(report, [&](auto& onStep, auto& onFound) {
                return Explore(setup, args.steps, secondsLeft, args.after, onStep, onFound);
            });
        },
        args.quietSeconds);
    const std::string name = "seed " + std::to_string(setup.seed) + " (" + kScreens[setup.screen].name + ", " +
                             (setup.sdl ? "sdl" : "fake") + ")";
    // Empty stats mean that the run did not reach its end; the number of steps received stands in
    // for them.
    const std::string stats = end.stats.empty() ? std::to_string(end.steps.size()) + " steps" : end.stats;
    if (args.keepLists) {
        std::error_code ignored;
        std::filesystem::create_directories(args.out, ignored);
        std::ofstream(args.out + "/explorer-seed-" + std::to_string(setup.seed) + "-run.vxs")
            << StepFile(setup, end.steps,
                        "vexla-explorer, the whole run of " + name + ": " + stats + "\nreplay: vexla-headless " +
                            setup.HeadlessOptions() + " --script explorer-seed-" + std::to_string(setup.seed) +
                            "-run.vxs" + (setup.sdl ? " --data-dir $(mktemp -d)   (with SDL_VIDEODRIVER=dummy)" : ""));
    }
    *result = std::to_string(setup.seed) + "\t" + std::to_string(end.steps.size());
    // Adds the failures after seed and step count, with tabs between, as in 7, 5000, orphan
    // (backButton). main splits the line at the tabs in this same order.
    for (const Found& f : end.found) *result += "\t" + Describe(f.failure);
    if (end.found.empty()) return name + ": " + stats + "; nothing broken\n";

    std::string text = name + ": " + stats + "; " + std::to_string(end.found.size()) + " failure(s):\n";
    int saved = 0;
    for (const Found& f : end.found) {
        text += "  at step " + std::to_string(f.step) + ": " + Describe(f.failure) + "\n" + Indented(f.failure.message);
        const std::string signature = f.failure.kind + "\t" + f.failure.subject;
        // The set knows what this worker has already dealt with, and the claim files what any
        // worker has. Claim is asked second because asking creates the file: a yes commits this
        // worker to the shrinking.
        if (shrunkBefore.count(signature) || !Claim(args.out, signature)) {
            text += "  (the same failure as before; not shrunk again)\n";
            continue;
        }
        shrunkBefore.insert(signature);
        // The first list saved for seed 7 is explorer-seed-7.vxs, the second
        // explorer-seed-7-2.vxs. `saved` counts only the failures shrunk here, so repeated ones
        // leave no gap in the numbers.
        const std::string path = args.out + "/explorer-seed-" + std::to_string(setup.seed) +
                                 (saved ? "-" + std::to_string(saved + 1) : "") + ".vxs";
        ++saved;
        // A run with a time limit shrinks within it too (a little, at least, once it is up).
        const double left = deadline ? std::max(deadline() , 30.0) : args.shrinkSeconds;
        // With 300 s to shrink and 200 s of the run left, this gives 200; with 10 s left it gives
        // 30. A --shrink-seconds below 30 still holds.
        text += ShrinkAndSave(args, setup, end.steps, f, name, path, std::min(args.shrinkSeconds, left));
    }
    return text;
}

// Returns the exit code: 2 when the list cannot be read, 0 when nothing broke, and 1 when
// something did, whether or not it was then shrunk.
int ReplayFile(const Args& args) {
    RunSetup setup;
    std::vector<std::string> steps;
    std::string error;
    if (!ReadStepFile(args.replay, &setup, &steps, &error)) {
        std::fprintf(stderr, "vexla-explorer: %s\n", error.c_str());
        return 2;
    }
    const ChildEnd end = RunIsolated(
        [&](ChildReport& report) {
            Child(report, [&](auto& onStep, auto& onFound) {
                return Replay(setup, steps, AfterFailure::KeepGoing, onStep, onFound);
            });
        },
        args.quietSeconds);
    std::printf("%s: %s\n", args.replay.c_str(), end.stats.empty() ? "" : end.stats.c_str());
    if (args.show) std::printf("where it ended: %s", end.lastLook.c_str());
    if (end.found.empty()) {
        std::printf("nothing broken\n");
        return 0;
    }
    // Step numbers count from 1, hence the - 1. A failure whose step lies outside the list is
    // printed with an empty step text.
    for (const Found& f : end.found)
        std::printf("FAILED at step %zu ('%s'): %s\n%s", f.step,
                    f.step >= 1 && f.step <= steps.size() ? steps[f.step - 1].c_str() : "", Describe(f.failure).c_str(),
                    Indented(f.failure.message).c_str());
    if (!args.shrinkKind.empty()) {
        // The first failure of that kind ("first": whichever came first), shrunk to a file
        // beside the list.
        for (const Found& f : end.found) {
            // Takes the kind alone or the full printed form. If no failure matches, nothing is
            // shrunk or saved.
            if (args.shrinkKind != "first" && f.failure.kind != args.shrinkKind && Describe(f.failure) != args.shrinkKind)
                continue;
            // "run.vxs" becomes "run-shrunk.vxs", so the list being replayed is not overwritten. A
            // name without that ending just gets the suffix.
            std::string path = args.replay;
            if (path.size() > 4 && path.substr(path.size() - 4) == ".vxs") path.resize(path.size() - 4);
            path += "-shrunk.vxs";
            std::fputs(ShrinkAndSave(args, setup, steps, f, args.replay, path, args.shrinkSeconds).c_str(), stdout);
            break;
        }
    }
    return 1;
}

}  // namespace

// Runs the seeds in worker processes and gathers their results here. The exit code is 0 when
// nothing broke, 1 when a failure was found and 2 for a bad command line.
int main(int argc, char** argv) {
    std::string error;
    const auto parsed = Parse(argc, argv, &error);
    if (!parsed) {
        std::fprintf(stderr, "vexla-explorer: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const Args args = *parsed;
    // Comes before the claims are cleared, so a replay leaves those of the output folder alone.
    if (!args.replay.empty()) return ReplayFile(args);

    // Claims of an earlier run in the same folder do not count.
    std::error_code ignored;
    // Must be done before the workers start. Old claims would keep a failure from being shrunk in
    // this run, and clearing them later would drop those the workers have just made.
    std::filesystem::remove_all(std::filesystem::path(args.out) / ".claimed", ignored);
    const auto start = std::chrono::steady_clock::now();
    const double limit = args.minutes > 0 ? args.minutes * 60 : 0;
    // With a limit set, this falls below 0 once the time is up; the places that hand it on as a
    // time budget raise it to a small minimum.
    auto secondsLeft = [&] {
        if (limit <= 0) return 0.0;
        return limit - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Read once, before the workers start, so that they all count from the same base and do not
    // run each other's seeds. The result lies between 1 and 2000000000.
    const unsigned clockBase = static_cast<unsigned>(std::time(nullptr) % 2000000000u) + 1;
    if (args.clock) std::printf("vexla-explorer: seeds from the clock, from %u\n", clockBase);
    // Empties the buffer before there are worker processes; a forked process would take over
    // waiting text and could print it again.
    std::fflush(stdout);

    // Worker w runs the seeds w, w + jobs, w + 2 jobs, ... of the range (or of the clock).
    std::map<int, std::string> pending;
    long long seeds = 0, steps = 0;
    // From a failure's printed form to the seeds that showed it. Only the receiving function below
    // fills it, in this process.
    std::map<std::string, std::vector<std::string>> failures;
    // The first function runs in each worker and sends text through fd; the second receives that
    // text here. Changes a worker makes to captured variables do not reach this process, so each
    // result has to travel as text.
    RunWorkers(
        args.jobs,
        [&](int worker, int fd) {
            std::set<std::string> shrunkBefore;
            for (unsigned long long k = 0;; ++k) {
                // With --jobs 3 and seeds from 1, worker 1 gets offsets 1, 4, 7 and so seeds 2, 5,
                // 8. Shares do not overlap, and the workers need not talk to each other.
                const unsigned long long offset = static_cast<unsigned long long>(worker) + k * static_cast<unsigned>(args.jobs);
                unsigned seed = 0;
                if (args.clock) {
                    if (secondsLeft() <= 0) break;
                    seed = static_cast<unsigned>((clockBase + offset) % 4294967295ull) + 0;
                    // The remainder can be 0, while seeds start at 1 elsewhere, as in --seed.
                    if (seed == 0) seed = 1;
                } else {
                    // The sum is made in 64 bits. In 32 bits it would wrap past 4294967295, and a
                    // range ending there would have no end.
                    if (args.firstSeed + offset > args.lastSeed) break;
                    if (limit > 0 && secondsLeft() <= 0) break;
                    seed = static_cast<unsigned>(args.firstSeed + offset);
                }
                RunSetup setup;
                setup.seed = seed;
                // Screen and host follow from the seed alone, so a seed starts the same way
                // whatever the number of jobs. Seeds in a row take the screens in turn, and with
                // "mixed" seeds 4, 8 and 12 use SDL.
                setup.screen = static_cast<int>(seed % std::size(kScreens));
                setup.dt = args.dt;
                setup.sdl = args.host == "sdl" || (args.host == "mixed" && seed % 4 == 0);
                std::string result;
                const std::string text =
                    RunSeed(args, setup, limit > 0 ? std::max(secondsLeft(), 1.0) : 0, shrunkBefore, &result,
                            limit > 0 ? std::function<double()>(secondsLeft) : std::function<double()>());
                // One block per seed: the text to print, the result line, then a form feed alone
                // on its line as the end mark. The receiver relies on exactly this form.
                const std::string block = text + "@result\t" + result + "\n\f\n";
                // write may take only part of the block, so the loop carries on from where it
                // stopped.
                for (size_t done = 0; done < block.size();) {
                    const ssize_t n = ::write(fd, block.data() + done, block.size() - done);
                    if (n <= 0) break;
                    done += static_cast<size_t>(n);
                }
            }
        },
        [&](int worker, const std::string& text) {
            // Each worker has its own buffer, because pieces from several workers arrive in turn
            // and a piece may end in the middle of a block.
            std::string& buffer = pending[worker];
            buffer += text;
            // One piece can complete several blocks or none; what follows the last end mark waits
            // for the next piece.
            for (size_t end; (end = buffer.find("\n\f\n")) != std::string::npos;) {
                // Keeps the newline that ends the result line, which the search below needs; the
                // erase then drops all three characters of the end mark.
                std::string block = buffer.substr(0, end + 1);
                buffer.erase(0, end + 3);
                // Searches from the end, since the result line comes last and a failure's message
                // could hold the same text earlier on.
                const size_t at = block.rfind("@result\t");
                if (at != std::string::npos) {
                    // The marker is 8 characters long with its tab, so this cuts out what lies
                    // between it and the end of the line: seed, step count, then the failures.
                    std::istringstream line(block.substr(at + 8, block.find('\n', at) - at - 8));
                    std::string seed, count, failure;
                    std::getline(line, seed, '\t');
                    std::getline(line, count, '\t');
                    ++seeds;
                    steps += std::atoll(count.c_str());
                    while (std::getline(line, failure, '\t'))
                        if (!failure.empty()) failures[failure].push_back(seed);
                    // Removes the result line, so only the readable text is printed.
                    block.erase(at);
                }
                // Whole blocks are printed, so the reports of two seeds do not mix. They come in
                // the order they arrive, which need not be that of the seeds.
                std::fputs(block.c_str(), stdout);
                std::fflush(stdout);
            }
        });

    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("vexla-explorer: %lld seeds, %lld steps in %.0f s", seeds, steps, took);
    if (failures.empty()) {
        std::printf("; nothing broken\n");
        return 0;
    }
    std::printf("; failures:\n");
    // Failures come sorted by their text, as the map keeps them; the seeds of each stand in the
    // order their results came in.
    for (const auto& [failure, list] : failures) {
        std::string which;
        for (const std::string& s : list) which += (which.empty() ? "" : ", ") + s;
        std::printf("  %s: seed%s %s\n", failure.c_str(), list.size() > 1 ? "s" : "", which.c_str());
    }
    return 1;
}
