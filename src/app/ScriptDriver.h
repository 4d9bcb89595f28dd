#pragma once
// Runs a script of verbs, one per line, against a running game with a fixed time step.
// "#" starts a comment. The whole script is read and checked (verbs, argument counts,
// numbers) before anything runs, so a typo near the end does not cost a long run; a
// problem stops the run with "FILE:LINE: what is wrong".
//
// Built-in verbs: wait SECONDS, size W H [X,Y,W,H], press X Y, move X Y, release, tap X Y,
// screenshot NAME, quit. X and Y are relative screen positions: 0,0 is the safe area's
// centre and ±0.5 its edges. Other verbs are added with RegisterVerb.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameHost.h"
#include "platform/Math.h"

namespace vexla::app {

enum class ArgKind {
    Number,           // any finite number
    NonNegative,      // a finite number >= 0
    PositiveInteger,  // a whole number >= 1
    Word,             // one token, as written
    Text,             // the rest of the line, as written (last argument only)
};

struct ArgSpec {
    std::string name;  // shown in messages: "tap X Y"
    ArgKind kind = ArgKind::Word;
    // Further check when the script is read; returns what is wrong, or nothing.
    std::function<std::optional<std::string>(std::string_view)> check;
    // May be left out; only the last arguments of a verb are optional.
    bool optional = false;
};

class ScriptDriver;

// What a verb handler gets: its checked arguments, the game, the driver's clock.
class ScriptContext {
public:
    GameHost& Host() const;
    Scene& GetScene() const { return Host().GetScene(); }
    Platform& GetPlatform() const { return Host().GetPlatform(); }
    ScriptDriver& Driver() const { return driver; }

    int Line() const { return line; }
    size_t ArgCount() const { return args.size(); }
    // Arguments, already checked against the verb's ArgSpecs.
    double Number(size_t i) const;
    long long Integer(size_t i) const;
    const std::string& Word(size_t i) const { return args.at(i); }

    // Stops the script with "FILE:LINE: message". Returns false, for `return ctx.Fail(...)`.
    bool Fail(std::string message);

private:
    friend class ScriptDriver;
    ScriptContext(ScriptDriver& d, int l, const std::vector<std::string>& a) : driver(d), line(l), args(a) {}
    ScriptDriver& driver;
    int line;
    const std::vector<std::string>& args;
};

// A handler returns false after ctx.Fail(...) to stop the script.
using VerbHandler = std::function<bool(ScriptContext&)>;

class ScriptDriver {
public:
    ScriptDriver(GameHost& host, float dt, std::string screenshotsDir = ".");
    // A driver that reads and checks a script before the game exists; SetHost before Run.
    explicit ScriptDriver(float dt, std::string screenshotsDir = ".");
    void SetHost(GameHost& game) { host = &game; }
    // The built-in verbs hold on to this driver.
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Adds (or replaces) a verb. Later features add their verbs through this.
    void RegisterVerb(std::string name, std::vector<ArgSpec> args, VerbHandler handler);
    bool HasVerb(std::string_view name) const { return verbs.count(std::string(name)) > 0; }

    // Reads and checks a script (a regular file). False with "FILE:LINE: what is wrong" in *error.
    bool LoadFile(const std::string& path, std::string* error);
    // Whether the loaded script uses the verb (for example "screenshot").
    bool UsesVerb(std::string_view name) const;
    // The first argument of the next command of that verb still to run: after the running
    // one while the script runs, from the top before it starts. Nothing when none is left.
    std::optional<std::string> NextArgumentOf(std::string_view verb) const;
    // Changes whenever a script is loaded (so cached NextArgumentOf answers can be renewed).
    int ScriptGeneration() const { return generation; }
    // Asked after every frame: once it says true, the frame loop and the script stop there
    // (a stop signal). Run then returns true, with Stopped() set.
    void SetStopCheck(std::function<bool()> check) { stopCheck = std::move(check); }
    bool Stopped() const { return stopped; }
    // Paced to the clock: each frame waits until its game time has come, so that sound
    // recorded by SDL's disk driver plays in step with the game (off: as fast as it can).
    void SetRealTime(bool on) { realTime = on; }
    bool LoadText(std::string_view text, std::string sourceName, std::string* error);
    // Runs the loaded script to its end or to `quit`. False with the error in *error.
    bool Run(std::string* error);

    // ---- For verb handlers ----
    GameHost& Host() const { return *host; }
    float Dt() const { return dt; }
    // Game time the driver has run, and frames ticked.
    double Time() const { return static_cast<double>(frames) * dt; }
    long long Frames() const { return frames; }
    // The arguments of `size W H [X,Y,W,H]`, and what it does: resizes the screen and, when
    // a safe area is given, sets it (else the safe area stays as it was).
    static std::vector<ArgSpec> SizeArgs();
    static bool Resize(ScriptContext& ctx);
    // Ticks one fixed step per frame, drawing each frame.
    void Tick(long long count = 1);
    // Runs the game for that many seconds of game time. Over many calls the frames stay in
    // step with the total time asked for (each call rounds to the nearest frame).
    void Advance(double seconds);
    // A relative screen position (0,0 = the safe area's centre) in pixels from the screen's
    // bottom-left corner.
    Vec2 RelativeToPixel(Vec2 relative) const;
    const std::string& ScreenshotsDir() const { return screenshotsDir; }
    void RequestQuit() { quit = true; }
    bool QuitRequested() const { return quit; }

    // A tap of the one finger at a pixel: press, one frame, release, one frame. The finger
    // must be up.
    void TapPixel(Vec2 pixel);

    // The one finger of press / move / release / tap.
    static constexpr int kTouchId = 1;
    bool TouchDown() const { return touchDown; }

private:
    friend class ScriptContext;
    struct Verb {
        std::vector<ArgSpec> args;
        VerbHandler handler;
    };
    struct Command {
        int line;
        std::string verb;
        std::vector<std::string> args;
    };

    void RegisterBuiltInVerbs();
    std::optional<std::string> ParseLine(std::string_view text, int line, std::vector<Command>& out) const;
    std::string Where(int line) const { return sourceName + ":" + std::to_string(line) + ": "; }
    std::string Usage(const std::string& name) const;

    GameHost* host = nullptr;
    float dt;
    std::string screenshotsDir;
    std::map<std::string, Verb> verbs;
    std::string sourceName = "script";
    std::vector<Command> commands;
    std::string failure;
    long long frames = 0;
    double timeAsked = 0;
    bool quit = false;
    bool stopped = false;
    bool realTime = false;
    std::optional<std::chrono::steady_clock::time_point> realTimeStart;
    int generation = 0;
    std::optional<size_t> running;  // index of the command being run
    std::function<bool()> stopCheck;
    bool touchDown = false;
    Vec2 touchPixel;
};

}  // namespace vexla::app
