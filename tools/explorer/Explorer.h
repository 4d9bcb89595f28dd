#pragma once
// The explorer plays the real game (the real scene, templates and assets) as a curious
// child would: it taps whatever can be tapped (and sometimes anywhere), presses keys,
// turns the screen between a phone, a notched phone and a tablet, waits, pinches, types
// right answers on the keypad sometimes, and checks the invariants of Invariants.h after
// every step. Each step is one line of the headless driver's script language, chosen from
// what is on screen and run as that line, so a list of steps replays the run exactly
// (`vexla-headless --fake-platform ... --script`, or Replay below).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Invariants.h"
#include "Observe.h"

namespace vexla::app {
class GameHost;
class HeadlessVerbs;
class ScriptDriver;
}  // namespace vexla::app

namespace vexla::explorer {

// The six screens of the menu screenshots: a small phone, a large phone with a notch and a
// tablet, each upright and turned.
struct ScreenSize {
    const char* name;
    int width, height;
    float dpi;
    Rect safeArea;  // pixels from the bottom-left corner
};
extern const ScreenSize kScreens[6];

// What decides a run besides its steps.
struct RunSetup {
    unsigned seed = 1;  // the game's random numbers (and the explorer's own choices)
    int screen = 0;     // the screen it starts on (kScreens)
    double dt = 1.0 / 60;
    bool sdl = false;   // SDL's dummy video driver (real drawing) instead of the test machine
    std::string assetsDir;
    // For SDL: a fresh data folder, made and removed by the session.

    // The options of vexla-headless that replay the run, and the header line that keeps
    // them in a step file: "# explorer-setup: seed=7 screen=2 dt=0.0166667 host=fake".
    std::string HeadlessOptions() const;
    std::string HeaderLine() const;
    static std::optional<RunSetup> FromHeaderLine(const std::string& line);
};

// One game and its checker. Steps are script lines.
class Session {
public:
    explicit Session(const RunSetup& setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the step (one script line) and checks the invariants after it: those it broke,
    // or a step-failed failure when the line itself could not run.
    std::vector<Failure> Step(const std::string& line);
    const Observation& Last() const { return last; }
    // The game itself, for tests that plant a fault between steps.
    app::GameHost& Host() { return *host; }
    const Checker& GetChecker() const { return checker; }
    double Time() const;
    long long Frames() const;

private:
    struct LogTap;
    RunSetup setup;
    std::string dataDir;
    std::unique_ptr<LogTap> logTap;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<app::ScriptDriver> driver;
    std::unique_ptr<app::HeadlessVerbs> verbs;
    Checker checker;
    FrameWatch watch;
    Observation last;
};

// What a run saw, for the note at its end.
struct Stats {
    long long steps = 0;
    double gameSeconds = 0;
    long long frames = 0;
    int quizzesCompleted = 0;
    int rightAnswers = 0;
    int questions = 0;  // questions asked (lessons included)
    int lessons = 0;    // Talk-and-Learn questions asked
    std::map<std::string, int> arrivals;  // how often each view came on screen
    std::string Summary() const;
};

// Chooses the next step from what is on screen, biased so that a run goes deep (a quiz,
// its lessons, the packet, the gallery, the overlays) rather than bouncing on the title.
class Chooser {
public:
    explicit Chooser(uint64_t seed) : rng(seed) {}
    std::string Next(const Observation& now, const Checker& checker, double dt);

private:
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    std::string Wait(double dt);
    std::string TapSomething(const Observation& now, const Checker& checker);
    std::mt19937_64 rng;
    int gestureMovesLeft = -1;  // -1: no two-finger gesture under way
};

struct Outcome {
    std::vector<std::string> steps;  // every step run
    std::vector<Found> found;        // each failure once, in the order seen
    Stats stats;
    std::string lastLook;            // what was on screen at the end (Describe)
    std::vector<std::string> states;  // Observation::state after each step
    // Steps that could not run and were passed over (a replay that skips them): the step
    // number (from 1) and the game time the step took all the same.
    std::vector<std::pair<size_t, double>> skipped;
};

// What to do after a failure.
enum class AfterFailure {
    Stop,      // end the run there
    KeepGoing  // go on looking for other failures (not after stuck or a step that could not run)
};

// Plays up to maxSteps steps (or until stopAfterSeconds of wall-clock time, when set) from
// the setup's seed; onStep hears each step before it runs (so a crash still leaves the list)
// and onFound each failure as it is seen. Listeners: see Play in Explorer.cpp.
Outcome Explore(const RunSetup& setup, long long maxSteps, double stopAfterSeconds, AfterFailure after,
                const std::function<void(const std::string&)>& onStep,
                const std::function<void(const Found&)>& onFound);
// Runs the steps in order from the start, through to the end or the first failure. With
// skipStepsThatCannotRun (while shrinking), a step that cannot run (a `tap ID` whose element
// is not there, `answer right` with no keypad) is passed over rather than a failure.
Outcome Replay(const RunSetup& setup, const std::vector<std::string>& steps, AfterFailure after,
               const std::function<void(const std::string&)>& onStep = {},
               const std::function<void(const Found&)>& onFound = {}, bool skipStepsThatCannotRun = false);

// A step file: the header line of the setup, then one step per line; comments (#) and
// blank lines are not steps.
std::string StepFile(const RunSetup& setup, const std::vector<std::string>& steps, const std::string& comment);
bool ReadStepFile(const std::string& path, RunSetup* setup, std::vector<std::string>* steps, std::string* error);

}  // namespace vexla::explorer
