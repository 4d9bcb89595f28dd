/*
 * Plays the game without a window as a run of one-line text steps, chosen at random or read back
 * from a file, and collects what the checker finds wrong. A RunSetup fixes seed, screen, frame
 * time and host; from it a Session builds the host, the script driver and the checker. Explore and
 * Replay differ only in where the next step comes from: both hand Play a callback, and Play feeds
 * each step to Session::Step, which runs it, observes the game and checks the observation. The
 * Chooser picks its step from the last observation and the checker's memory of what was tried.
 * Step files carry the setup in a header line, so a run can be repeated from the file.
 */
#include "Explorer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/FakeGameHost.h"
#include "app/HeadlessVerbs.h"
#include "app/ScriptDriver.h"
#include "app/SdlGameHost.h"
#include "app/Startup.h"
#include "core/StoredValues.h"
#include "platform/Log.h"
#include "platform/analytics/JsonlAnalyticsService.h"

namespace vexla::explorer {

// Setups and step files refer to a screen by its index here, so reordering the entries changes
// what existing step files replay. Each holds name, width, height, dpi and the safe area as x, y,
// width, height: notch-portrait leaves 60 pixels at one end and 2340 - 60 - 2150 = 130 at the
// other.
const ScreenSize kScreens[6] = {
    {"small-portrait", 360, 640, 320, {0, 0, 360, 640}},
    {"small-landscape", 640, 360, 320, {0, 0, 640, 360}},
    {"notch-portrait", 1080, 2340, 420, {0, 60, 1080, 2150}},
    {"notch-landscape", 2340, 1080, 420, {130, 0, 2150, 1080}},
    {"tablet-portrait", 1536, 2048, 264, {0, 0, 1536, 2048}},
    {"tablet-landscape", 2048, 1536, 264, {0, 0, 2048, 1536}},
};

namespace {

// The format must take exactly one double; text beyond 47 characters is cut.
std::string Number(const char* format, double x) {
    char text[48];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

// Shared by the --safe-area option and the chooser's size step, so both spell the rectangle the
// same way, in whole pixels.
std::string SafeAreaText(const Rect& r) {
    return Number("%.0f", r.x) + "," + Number("%.0f", r.y) + "," + Number("%.0f", r.w) + "," + Number("%.0f", r.h);
}

// setup.screen must already be a valid index into kScreens: FromHeaderLine checks the range, this
// function does not.
app::AppOptions OptionsOf(const RunSetup& setup) {
    const ScreenSize& screen = kScreens[setup.screen];
    app::AppOptions o;
    o.size = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    o.sizeGiven = true;
    o.dpi = screen.dpi;
    o.safeArea = screen.safeArea;
    o.seed = setup.seed;
    o.dt = setup.dt;
    o.assetsDir = setup.assetsDir.empty() ? app::DefaultAssetsDirectory() : setup.assetsDir;
    return o;
}

}  // namespace

// ---- RunSetup --------------------------------------------------------------------------------

std::string RunSetup::HeadlessOptions() const {
    const ScreenSize& s = kScreens[screen];
    // Seventeen significant digits bring the same double back when dt is parsed, so a repeated run
    // steps by exactly the same frame time.
    return std::string(sdl ? "" : "--fake-platform ") + "--seed " + std::to_string(seed) + " --size " +
           std::to_string(s.width) + "x" + std::to_string(s.height) + " --dpi " + Number("%g", s.dpi) +
           " --safe-area " + SafeAreaText(s.safeArea) + " --dt " + Number("%.17g", dt);
}

// Must stay readable by FromHeaderLine, which rejects keys it does not know: a new field has to be
// added to both. The assets directory is not written, so it does not travel with a step file.
std::string RunSetup::HeaderLine() const {
    return "# explorer-setup: seed=" + std::to_string(seed) + " screen=" + std::to_string(screen) + " dt=" +
           Number("%.17g", dt) + " host=" + (sdl ? "sdl" : "fake");
}

// Keys may come in any order, and a repeated key takes its last value. Only the seed is required;
// the others keep the defaults of RunSetup. One unknown key, word without '=' or bad value rejects
// the whole line.
std::optional<RunSetup> RunSetup::FromHeaderLine(const std::string& line) {
    const std::string prefix = "# explorer-setup:";
    if (line.rfind(prefix, 0) != 0) return std::nullopt;
    RunSetup setup;
    std::istringstream words(line.substr(prefix.size()));
    std::string word;
    bool seed = false;
    while (words >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) return std::nullopt;
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        char* end = nullptr;
        if (key == "seed") {
            const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            // An empty value parses as 0 and falls to the lower bound; a number too large for the
            // parser comes back as its maximum and falls to the upper one.
            if (*end || n < 1 || n > 4294967295ull) return std::nullopt;
            setup.seed = static_cast<unsigned>(n);
            seed = true;
        } else if (key == "screen") {
            const long n = std::strtol(value.c_str(), &end, 10);
            if (*end || n < 0 || n >= static_cast<long>(std::size(kScreens))) return std::nullopt;
            setup.screen = static_cast<int>(n);
        } else if (key == "dt") {
            const double x = std::strtod(value.c_str(), &end);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // rejected too.
            if (*end || !(x >= 0.0001 && x <= 1)) return std::nullopt;
            setup.dt = x;
        } else if (key == "host") {
            if (value != "fake" && value != "sdl") return std::nullopt;
            setup.sdl = value == "sdl";
        } else {
            return std::nullopt;
        }
    }
    if (!seed) return std::nullopt;
    return setup;
}

// ---- Session ---------------------------------------------------------------------------------

// Error lines of the game go to the checker; nothing is printed (a child's stderr is kept
// for sanitizer reports).
struct Session::LogTap {
    // Swaps the global log sink and keeps the old one for the destructor. The lambda holds the
    // checker by reference, so the checker must outlive the tap.
    explicit LogTap(Checker& checker)
        : previous(SetLogSink([&checker](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) checker.ErrorLogged(std::string(line));
          })) {}
    ~LogTap() { SetLogSink(previous); }
    LogSink previous;
};

// The order matters: the log tap goes in before any host is created, so errors logged during
// start-up already reach the checker. The checker starts with a default award rule because the
// current one is read only once the host exists and the scene options are applied.
Session::Session(const RunSetup& s) : setup(s), checker(AwardRule{}) {
    const app::AppOptions options = OptionsOf(setup);
    logTap = std::make_unique<LogTap>(checker);
    if (setup.sdl) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        // mkdtemp writes the final name over the X's, hence a writable array. dataDir is set only
        // if the folder was made, and the destructor deletes whatever folder it names.
        char folder[] = "/tmp/vexla-explorer-XXXXXX";
        if (::mkdtemp(folder)) dataDir = folder;
        SdlOptions sdl = app::ToSdlOptions(options, dataDir, true);
        sdl.audio = false;
        std::string error;
        host = app::SdlGameHost::Create(sdl, MakeDefaultAnalyticsService(dataDir, options.analytics), &error);
        if (!host) LogError("explorer: SDL could not start: " + error);
    }
    // Reached both when the fake host was asked for and when SDL failed to start, so host is never
    // null from here on.
    if (!host) host = std::make_unique<app::FakeGameHost>(options);
    app::ApplySceneOptions(options);
    driver = std::make_unique<app::ScriptDriver>(*host, static_cast<float>(setup.dt));
    verbs = std::make_unique<app::HeadlessVerbs>(*driver);
    checker.SetAwardRule(CurrentAwardRule());
    // A step may run many frames, but Observe looks only after the last of them; this hook lets
    // watch see every tick in between. It captures this, so the session must stay at its address
    // while the host lives.
    host->GetScene().AddEndOfTickHook([this] {
        const Scene& scene = host->GetScene();
        watch.Frame(scene, scene.Time(), scene.DeltaTime());
    });
    // The look before any step: the first Step passes it to BeforeStep, and Play compares the
    // first result with it.
    last = Observe(*host, 0, &watch);
    checker.Check(last);
}

Session::~Session() {
    // Users go before what they use: verbs refer to the driver, the driver to the host. The tap
    // goes after the host, so that errors logged while the host shuts down are still caught, and
    // the folder goes last, when nothing of the host is left to use it.
    verbs.reset();
    driver.reset();
    host.reset();
    logTap.reset();
    if (!dataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
}

double Session::Time() const { return driver->Time(); }
long long Session::Frames() const { return driver->Frames(); }

// Runs one line as a script of its own, then observes the game even if the line failed, so that
// Last() is up to date either way. A line that cannot run yields a single "step-failed" and skips
// the checker's Check.
std::vector<Failure> Session::Step(const std::string& line) {
    checker.BeforeStep(last, line);
    std::string error;
    const bool ran = driver->LoadText(line, "step", &error) && driver->Run(&error);
    last = Observe(*host, driver->Time(), &watch);
    if (!ran) {
        // The driver's message without its "step:1: " prefix.
        const size_t colon = error.find(": ");
        // In "step:1: no such verb" the first colon followed by a space is at index 6, so the text
        // from index 8, "no such verb", is kept.
        return {Failure{"step-failed", colon == std::string::npos ? error : error.substr(colon + 2),
                        "the step '" + line + "' could not run: " + error}};
    }
    return checker.Check(last);
}

// ---- Stats -----------------------------------------------------------------------------------

std::string Stats::Summary() const {
    std::string views;
    for (const auto& [name, count] : arrivals) views += " " + name + ":" + std::to_string(count);
    return std::to_string(steps) + " steps, " + Number("%.0f", gameSeconds) + " s of game time (" +
           std::to_string(frames) + " frames), " + std::to_string(quizzesCompleted) + " quizzes completed, " +
           std::to_string(questions) + " questions asked, " + std::to_string(rightAnswers) + " right answers, " +
           std::to_string(lessons) + " lessons; views reached:" +
           views;
}

namespace {

// A run that keeps going stops after this many different failures.
constexpr size_t kMostFailuresPerRun = 20;

// Compares the looks before and after one step, so a view or question that came and went within
// the step is not counted. Leaving a transition for a view counts as an arrival, even if it is the
// view the transition started from.
void Count(Stats& stats, const Observation& before, const Observation& after) {
    if (after.view != before.view && after.view != GameMenuViewID::SCREEN_TRANSITION)
        ++stats.arrivals[std::string(GameMenuViewIDName(after.view))];
    if (after.question != before.question && !after.question.empty()) {
        ++stats.questions;
        if (after.questionIsLesson) ++stats.lessons;
    }
    // The stored values are running totals, so they are assigned rather than added up; a missing
    // or unparsable one gives 0.
    auto count = [&](const char* key) {
        auto it = after.stored.find(key);
        return it == after.stored.end() ? 0 : stored::ParseInt(it->second).value_or(0);
    };
    stats.quizzesCompleted = count("sequenceCompletionCount");
    stats.rightAnswers = count("totalQuestionsAnswered");
}

// The loop behind Explore and Replay. It ends at maxSteps, when next returns nothing, at the time
// limit or after a failure that stops the run. Step numbers in the outcome count from 1, being the
// size of out.steps after the step was added.
Outcome Play(const RunSetup& setup, long long maxSteps, double stopAfterSeconds, AfterFailure after,
             const std::function<std::optional<std::string>(Session&, long long)>& next,
             const std::function<void(const std::string&)>& onStep, const std::function<void(const Found&)>& onFound,
             bool skipStepsThatCannotRun = false) {
    Outcome out;
    Session session(setup);
    const auto start = std::chrono::steady_clock::now();
    bool stop = false;
    for (long long i = 0; i < maxSteps && !stop; ++i) {
        // The clock is read only before steps 0, 64, 128 and so on, so a run can pass its limit by
        // up to 63 steps and the one under way. A limit of 0 means none.
        if (stopAfterSeconds > 0 && (i & 63) == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= stopAfterSeconds)
            break;
        const std::optional<std::string> step = next(session, i);
        if (!step) break;
        // Reported before it runs, so the caller already knows the step if running it ends the
        // process.
        if (onStep) onStep(*step);
        out.steps.push_back(*step);
        // Has to be a copy, since Step overwrites the session's last observation.
        const Observation before = session.Last();
        const std::vector<Failure> failures = session.Step(*step);
        Count(out.stats, before, session.Last());
        out.states.push_back(session.Last().state);
        // Setting stop ends the run only after this loop, so the remaining failures of the same
        // step are still recorded and the total can go past kMostFailuresPerRun.
        for (const Failure& f : failures) {
            if (skipStepsThatCannotRun && f.kind == "step-failed") {
                // Keeps the step's number and the game time that passed during it; the run goes on
                // as if nothing was found.
                out.skipped.emplace_back(out.steps.size(), session.Last().time - before.time);
                continue;
            }
            const bool again = std::any_of(out.found.begin(), out.found.end(),
                                           [&f](const Found& seen) { return seen.failure.SameAs(f); });
            if (again) continue;
            out.found.push_back({f, out.steps.size()});
            if (onFound) onFound(out.found.back());
            // Once stuck, or once a step cannot run, nothing more is learnt from this run.
            if (after == AfterFailure::Stop || f.kind == "stuck" || f.kind == "step-failed" ||
                out.found.size() >= kMostFailuresPerRun)
                stop = true;
        }
    }
    out.stats.steps = static_cast<long long>(out.steps.size());
    out.stats.gameSeconds = session.Time();
    out.stats.frames = session.Frames();
    out.lastLook = Describe(session.Last());
    return out;
}

}  // namespace

// ---- Chooser ---------------------------------------------------------------------------------

namespace {

// The keys of the desktop keyboard the game takes (the keypad's, the keyboard's), and a few
// it does not.
constexpr const char* kKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Keypad 0", "Keypad 5",
                                 "Keypad 7", "Backspace", "Return", "Keypad Enter", "X", "x", "=", "Keypad *",
                                 "Keypad =", "Escape", "Tab", "a", "F1"};

// How much more likely a tap on this element is than on most: the ways on weigh more, so
// that a run reaches quizzes, lessons, packets and the gallery.
double Weight(const Tappable& t) {
    // Exact names are looked up first, then prefixes, then the default of 0.5. Only ratios count:
    // with equal surroundings, startButton at 8 is 16 times as likely as an unlisted element.
    static const std::map<std::string, double, std::less<>> weights = {
        {"startButton", 8},        {"continueButton", 6},      {"playButton", 6},
        {"continueFromStickersButton", 8}, {"packet", 8},      {"beginTaLButton", 5},
        {"noSoundButton", 4},      {"playSoundButton", 3},     {"reminderButton", 1.5},
        {"iDontKnowButton", 1.5},  {"dismissStickerButton", 2}, {"schoolCodeInputArea", 2},
        {"feedbackBackButton", 4}, {"schoolCodeBackButton", 4}, {"sendFeedbackButton", 1},
        {"backButton", 1.2},       {"feedbackButton", 0.5},    {"schoolCodeButton", 0.5},
        {"privacyPolicyButton", 0.3}, {"TesterModeActivationButton", 0.3}, {"leftArrow", 1},
        {"rightArrow", 1},
    };
    if (auto it = weights.find(t.name); it != weights.end()) return it->second;
    if (t.name.rfind("pack:", 0) == 0) return 3;
    if (t.name.rfind("sticker:", 0) == 0) return 0.6;
    if (t.name.rfind("table:", 0) == 0) return 0.8;
    if (t.name.rfind("key:", 0) == 0) return 0.6;
    return 0.5;
}

std::string Pair(const char* verb, double x1, double y1, double x2, double y2) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.4f %.4f %.4f %.4f", verb, x1, y1, x2, y2);
    return text;
}

}  // namespace

// Outside the one-frame case the wait is drawn evenly on a logarithmic scale from dt to 8 seconds.
// With dt 1/60, a draw of 0.5 gives the square root of 8/60, about 0.37 s, so half of these waits
// are shorter than that.
std::string Chooser::Wait(double dt) {
    // From one frame to several seconds, short ones most often.
    const double seconds = Uniform() < 0.1 ? dt : std::exp(std::log(dt) + Uniform() * (std::log(8.0) - std::log(dt)));
    return "wait " + Number("%.4g", seconds);
}

std::string Chooser::TapSomething(const Observation& now, const Checker& checker) {
    if (now.tappables.empty()) return Wait(1.0 / 60);
    // After a while without progress, the child tries what it has not tried yet.
    if (checker.SinceProgress(now.time) > 12) {
        std::vector<const Tappable*> untried;
        for (const Tappable& t : now.tappables)
            if (checker.LooksReady(t) && !checker.TriedSinceProgress(t.name)) untried.push_back(&t);
        // The remaining fifth of the time falls through to the weighted choice, so elements
        // already tried keep getting taps as well.
        if (!untried.empty() && Uniform() < 0.8) return untried[Below(static_cast<int>(untried.size()))]->tapLine;
    }
    double total = 0;
    for (const Tappable& t : now.tappables) total += Weight(t);
    // Walks along the weights until the draw is used up. With weights 8, 0.5 and 1.5 and a draw of
    // 8.2, the first leaves 0.2 and the second brings it below zero, so the second is tapped.
    double pick = Uniform() * total;
    for (const Tappable& t : now.tappables) {
        pick -= Weight(t);
        if (pick <= 0) return t.tapLine;
    }
    // Rounding can leave a tiny positive rest after the last weight; the last element then takes
    // the tap.
    return now.tappables.back().tapLine;
}

std::string Chooser::Next(const Observation& now, const Checker& checker, double dt) {
    // A two-finger gesture under way goes on to its end.
    if (gestureMovesLeft >= 0) {
        // Negative means no gesture. A count of 2 after press2 gives move2, move2, release2, and
        // the decrement on the release brings it to -1. No other step can come in between, so each
        // press2 gets its release2 unless the run ends first.
        if (gestureMovesLeft-- == 0) return "release2";
        // The two fingers sit opposite each other about the origin, at a random angle over the
        // full turn.
        const double spread = 0.05 + 0.3 * Uniform(), angle = 6.2831853 * Uniform();
        return Pair("move2", spread * std::cos(angle), spread * std::sin(angle), -spread * std::cos(angle),
                    -spread * std::sin(angle));
    }
    if (now.keyboardOpen) {
        // With the keyboard open, a bit over half of the draws match none of these cases and go on
        // to the general choices below.
        const double r = Uniform();
        if (r < 0.25) {
            static const char kCharacters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789 -a";
            std::string code;
            // The length is 1 to 6, and the minus one keeps the string's terminating zero out of
            // the choice. Trailing spaces are then dropped, because ReadStepFile trims them and a
            // replay would type something else.
            for (int n = 1 + Below(6); n > 0; --n) code += kCharacters[Below(static_cast<int>(sizeof kCharacters) - 1)];
            while (!code.empty() && code.back() == ' ') code.pop_back();
            // A code of nothing but spaces ends up empty; r is then still below 0.4, so the step
            // becomes key-return.
            if (!code.empty()) return "text " + code;
        }
        if (r < 0.4) return "key-return";
        if (r < 0.47) return "key-escape";
    }
    const bool closeUp = now.view == GameMenuViewID::STICKER_CLOSEUP;
    // One draw is compared with rising limits, so each case's share is the distance to the limit
    // before it: 0.30 for waiting, 0.06 for a tap anywhere, 0.025 for a new size. A gesture gets
    // 0.01, or 0.155 in the sticker close-up. Changing one limit also shifts the share of the next
    // case.
    const double r = Uniform();
    if (r < 0.30) return Wait(dt);
    if (r < 0.36) {
        // Anywhere, the letterbox's bars beyond the safe area included.
        char text[48];
        std::snprintf(text, sizeof text, "tap %.4f %.4f", -0.55 + 1.1 * Uniform(), -0.55 + 1.1 * Uniform());
        return text;
    }
    if (r < 0.42) return std::string("key ") + kKeys[Below(static_cast<int>(std::size(kKeys)))];
    if (r < 0.445) {
        const ScreenSize& s = kScreens[Below(static_cast<int>(std::size(kScreens)))];
        return "size " + std::to_string(s.width) + " " + std::to_string(s.height) + " " + SafeAreaText(s.safeArea);
    }
    if (r < (closeUp ? 0.6 : 0.455)) {
        gestureMovesLeft = 1 + Below(4);
        const double spread = 0.05 + 0.2 * Uniform();
        return Pair("press2", -spread, 0.1 * Uniform(), spread, -0.1 * Uniform());
    }
    if (now.keypadSettled && !now.question.empty()) {
        // After more than 12 seconds without progress and without an answer tried, the right
        // answer is certain, so a run does not linger on a question by chance. Otherwise about
        // four draws in ten give no answer and tap something instead.
        const bool trying = checker.SinceProgress(now.time) > 12 && !checker.AnswerTriedSinceProgress();
        const double a = Uniform();
        if (trying || a < 0.5) return "answer right";
        if (a < 0.56) return "answer wrong";
        if (a < 0.59 && now.questionIsLesson) return "answer commuted";
    }
    return TapSomething(now, checker);
}

// ---- Explore and Replay ----------------------------------------------------------------------

Outcome Explore(const RunSetup& setup, long long maxSteps, double stopAfterSeconds, AfterFailure after,
                const std::function<void(const std::string&)>& onStep,
                const std::function<void(const Found&)>& onFound) {
    // The explorer's choices have a stream of their own, apart from the game's.
    auto chooser = std::make_shared<Chooser>((static_cast<uint64_t>(setup.seed) << 20) ^ 0x5eed5eedull);
    // The chooser is held by a shared pointer because std::function copies its callable, and
    // copies must go on with the same random stream and gesture count.
    return Play(
        setup, maxSteps, stopAfterSeconds, after,
        [chooser, &setup](Session& session, long long) -> std::optional<std::string> {
            return chooser->Next(session.Last(), session.GetChecker(), setup.dt);
        },
        onStep, onFound);
}

Outcome Replay(const RunSetup& setup, const std::vector<std::string>& steps, AfterFailure after,
               const std::function<void(const std::string&)>& onStep,
               const std::function<void(const Found&)>& onFound, bool skipStepsThatCannotRun) {
    // maxSteps is the number of steps, which keeps the index in range, and the time limit of 0
    // lets the clock never cut a replay short.
    return Play(
        setup, static_cast<long long>(steps.size()), 0, after,
        [&steps](Session&, long long i) -> std::optional<std::string> { return steps[static_cast<size_t>(i)]; },
        onStep, onFound, skipStepsThatCannotRun);
}

// ---- Step files ------------------------------------------------------------------------------

std::string StepFile(const RunSetup& setup, const std::vector<std::string>& steps, const std::string& comment) {
    std::string text = setup.HeaderLine() + "\n";
    std::istringstream lines(comment);
    // Each line of the comment gets its own '#', otherwise its later lines would be read back as
    // steps.
    for (std::string line; std::getline(lines, line);) text += "# " + line + "\n";
    for (const std::string& step : steps) text += step + "\n";
    return text;
}

// If the file cannot be opened, setup and steps are left untouched. A header may stand on any line
// and the last valid one wins, replacing the whole setup, assets directory included.
bool ReadStepFile(const std::string& path, RunSetup* setup, std::vector<std::string>* steps, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    bool haveSetup = false;
    steps->clear();
    for (std::string line; std::getline(in, line);) {
        // Tested before the comment rule, since the header starts with '#' too. A malformed header
        // therefore passes as a comment, and the file is refused at the end unless another line
        // has a valid one.
        if (auto s = RunSetup::FromHeaderLine(line)) {
            *setup = *s;
            haveSetup = true;
            continue;
        }
        // Trimming '\r' as well lets files with Windows line ends give the same steps.
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        const size_t end = line.find_last_not_of(" \t\r");
        steps->push_back(line.substr(start, end - start + 1));
    }
    if (!haveSetup) {
        *error = path + " has no '# explorer-setup:' line";
        return false;
    }
    return true;
}

}  // namespace vexla::explorer
