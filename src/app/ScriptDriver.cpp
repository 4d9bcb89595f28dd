/*
 * Turns script text into checked commands, then runs them in order against the game by injecting
 * touches and ticking fixed steps. LoadFile hands its text to LoadText, which sends each line
 * through ParseLine; the commands are kept only once the whole script parses, and Run then calls
 * the handler registered for each. Verbs must be registered before loading, because ParseLine
 * looks them up, and a host must be set before Run. Handlers share the finger state, the frame
 * clock and the quit flag through the driver, and report trouble through ScriptContext::Fail,
 * whose text Run passes back.
 */
#include "app/ScriptDriver.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/AppOptions.h"
#include "app/Parse.h"
#include "platform/Log.h"
#include "platform/SafeFiles.h"

namespace vexla::app {
namespace {

// '\n' is left out because LoadText has already split on it; '\r' is in, so that files with CRLF
// line ends parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quote(std::string_view v) { return "'" + std::string(v) + "'"; }

// A screenshot name is a plain file name, so that a script cannot write outside the
// screenshots folder.
std::optional<std::string> CheckPlainFileName(std::string_view name) {
    // The ".." test matches anywhere in the name, so "a..b" is refused too.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return Quote(name) + " is not a plain file name (no '/', '\\' or '..')";
    // Read as unsigned char so that UTF-8 bytes from 0x80 up pass; as signed char they would be
    // negative and fall below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return Quote(name) + " contains a control character";
    return std::nullopt;
}

// Text that is no number passes here without complaint: ParseLine tests the argument's kind before
// it calls this check, and has already reported it.
std::optional<std::string> CheckRunSeconds(std::string_view v) {
    auto x = ParseReal(v);
    if (x && *x > kMaxRunSeconds) return Quote(v) + " is more than " + std::to_string(static_cast<long long>(kMaxRunSeconds));
    return std::nullopt;
}

std::optional<std::string> CheckScreenSide(std::string_view v) {
    auto x = ParseInteger(v);
    if (x && *x > kMaxScreenSide) return Quote(v) + " is larger than " + std::to_string(kMaxScreenSide);
    return std::nullopt;
}

// Only the form can be judged here, since a check sees one argument at a time. Whether the area
// fits the screen is tested in Resize, where W and H are known.
std::optional<std::string> CheckSafeArea(std::string_view v) {
    if (ParseSafeArea(v)) return std::nullopt;
    return Quote(v) + " is not X,Y,W,H with whole numbers (X, Y from 0; W, H from 1)";
}

}  // namespace

// ---- ScriptContext ------------------------------------------------------------------------

GameHost& ScriptContext::Host() const { return driver.Host(); }

// at() throws for an index past the given arguments, so a handler must look at ArgCount before
// reading an optional one. The fallback to 0 matters only for an argument whose kind was not
// numeric.
double ScriptContext::Number(size_t i) const { return ParseReal(args.at(i)).value_or(0); }

long long ScriptContext::Integer(size_t i) const { return ParseInteger(args.at(i)).value_or(0); }

bool ScriptContext::Fail(std::string message) {
    // Run clears this text when it starts and copies it to its caller when the handler returns
    // false.
    driver.failure = driver.Where(line) + message;
    return false;
}

// ---- ScriptDriver -------------------------------------------------------------------------

ScriptDriver::ScriptDriver(GameHost& h, float step, std::string shots) : ScriptDriver(step, std::move(shots)) {
    host = &h;
}

ScriptDriver::ScriptDriver(float step, std::string shots) : dt(step), screenshotsDir(std::move(shots)) {
    // The handlers capture this driver and read host only when they run, so they can be registered
    // while host is still null.
    RegisterBuiltInVerbs();
}

void ScriptDriver::RegisterVerb(std::string name, std::vector<ArgSpec> args, VerbHandler handler) {
    verbs[std::move(name)] = Verb{std::move(args), std::move(handler)};
}

std::string ScriptDriver::Usage(const std::string& name) const {
    std::string text = name;
    // For size this gives "size W H [X,Y,W,H]".
    for (auto& a : verbs.at(name).args) text += a.optional ? " [" + a.name + "]" : " " + a.name;
    return text;
}

std::vector<ArgSpec> ScriptDriver::SizeArgs() {
    return {{"W", ArgKind::PositiveInteger, CheckScreenSide},
            {"H", ArgKind::PositiveInteger, CheckScreenSide},
            {"X,Y,W,H", ArgKind::Word, CheckSafeArea, true}};
}

bool ScriptDriver::Resize(ScriptContext& ctx) {
    const int w = static_cast<int>(ctx.Integer(0)), h = static_cast<int>(ctx.Integer(1));
    if (ctx.ArgCount() > 2) {
        // A rotated phone: its notch moves with the screen, so the safe area changes too.
        const Rect safe = *ParseSafeArea(ctx.Word(2));
        // Tested before anything is changed, so a size command that fails leaves both the screen
        // and the safe area as they were.
        if (auto problem = SafeAreaOutside(safe, {static_cast<float>(w), static_cast<float>(h)}))
            return ctx.Fail("size: " + *problem);
        ctx.Host().SetSafeArea(safe);
    }
    ctx.Host().Resize(w, h);
    return true;
}

void ScriptDriver::RegisterBuiltInVerbs() {
    RegisterVerb("wait", {{"SECONDS", ArgKind::NonNegative, CheckRunSeconds}}, [](ScriptContext& ctx) {
        ctx.Driver().Advance(ctx.Number(0));
        return true;
    });

    RegisterVerb("size", SizeArgs(), Resize);

    const std::vector<ArgSpec> xy = {{"X", ArgKind::Number, {}}, {"Y", ArgKind::Number, {}}};
    // press, move and release run no frame themselves; the game advances only at the next command
    // that ticks, such as wait.
    RegisterVerb("press", xy, [this](ScriptContext& ctx) {
        if (touchDown) return ctx.Fail("press: the finger is already down (release it first)");
        touchPixel = RelativeToPixel({static_cast<float>(ctx.Number(0)), static_cast<float>(ctx.Number(1))});
        touchDown = true;
        host->InjectTouch({TouchEvent::Phase::Began, kTouchId, touchPixel});
        return true;
    });
    RegisterVerb("move", xy, [this](ScriptContext& ctx) {
        if (!touchDown) return ctx.Fail("move: no finger is down (press first)");
        // Kept because release takes no position: it lifts the finger wherever the last press or
        // move left it.
        touchPixel = RelativeToPixel({static_cast<float>(ctx.Number(0)), static_cast<float>(ctx.Number(1))});
        host->InjectTouch({TouchEvent::Phase::Moved, kTouchId, touchPixel});
        return true;
    });
    RegisterVerb("release", {}, [this](ScriptContext& ctx) {
        if (!touchDown) return ctx.Fail("release: no finger is down (press first)");
        touchDown = false;
        host->InjectTouch({TouchEvent::Phase::Ended, kTouchId, touchPixel});
        return true;
    });
    RegisterVerb("tap", xy, [this](ScriptContext& ctx) {
        // TapPixel uses the same touch id as press, so a tap during a press would send a second
        // Began for a finger that is already down.
        if (touchDown) return ctx.Fail("tap: the finger is already down (release it first)");
        TapPixel(RelativeToPixel({static_cast<float>(ctx.Number(0)), static_cast<float>(ctx.Number(1))}));
        return true;
    });

    RegisterVerb("screenshot", {{"NAME", ArgKind::Word, CheckPlainFileName}}, [this](ScriptContext& ctx) {
        std::string name = ctx.Word(0);
        if (!name.ends_with(".png")) name += ".png";
        const std::string path = (screenshotsDir.empty() ? std::string(".") : screenshotsDir) + "/" + name;
        // Draws the current state without ticking, so taking a screenshot does not move game time
        // on.
        host->Render();
        std::string why;
        if (!host->SaveScreenshot(path, &why)) return ctx.Fail("screenshot: could not save " + path + ": " + why);
        // Without drawing, the command still succeeds with a warning, so the script goes on to its
        // next line.
        if (host->DrawsPictures())
            Log("Saved screenshot " + path);
        else
            LogWarning("Screenshot " + path + " not saved: SDL could not start, so nothing is drawn");
        return true;
    });

    RegisterVerb("quit", {}, [this](ScriptContext&) {
        quit = true;
        return true;
    });
}

void ScriptDriver::Tick(long long count) {
    for (long long i = 0; i < count && !stopped; ++i) {
        if (realTime) {
            using Clock = std::chrono::steady_clock;
            // Game time at the start of this frame, taken from the frame count rather than summed
            // up, so rounding errors do not build up.
            const auto gameTime = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(frames) * dt));
            // The start is set back by the frames already run, so the first paced frame does not
            // wait for them. A frame that comes late does not sleep, which lets the game catch up.
            if (!realTimeStart) realTimeStart = Clock::now() - gameTime;
            std::this_thread::sleep_until(*realTimeStart + gameTime);
        }
        host->Tick(dt);
        host->Render();
        ++frames;
        // Frames ticked directly, as by a tap, count as time asked for; otherwise the next Advance
        // would see them as already run and tick too few.
        timeAsked += dt;
        // Setting quit as well makes QuitRequested true after a stop.
        if (stopCheck && stopCheck()) stopped = quit = true;
    }
}

void ScriptDriver::Advance(double seconds) {
    if (!(seconds > 0)) return;
    timeAsked += seconds;
    // Rounds the running total, not this call. With dt 0.25, three waits of 0.35 give totals of
    // 1.4, 2.8 and 4.2 frames, so they tick 1, 2 and 1 frames: 4 in all, where rounding each alone
    // would give 3.
    const long long target = std::llround(timeAsked / dt);
    const long long due = target - frames;
    // Tick adds to timeAsked; keep the total as asked.
    const double asked = timeAsked;
    if (due > 0) Tick(due);
    timeAsked = asked;
}

Vec2 ScriptDriver::RelativeToPixel(Vec2 relative) const {
    const Rect safe = host->GetPlatform().Screen().SafeArea();
    // The safe area is read at each call, so positions follow a size command. With a safe area of
    // 400 by 800 at 0,0, the position 0.5,-0.25 becomes 200+200, 400-200, which is pixel 400,200.
    return safe.Centre() + Vec2{relative.x * safe.w, relative.y * safe.h};
}

std::optional<std::string> ScriptDriver::ParseLine(std::string_view text, int line,
                                                   std::vector<Command>& out) const {
    // The cut comes before any splitting, so '#' cannot be part of an argument, not even of a Text
    // one.
    if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    text = Trim(text);
    if (text.empty()) return std::nullopt;

    size_t verbEnd = 0;
    while (verbEnd < text.size() && !IsSpace(text[verbEnd])) ++verbEnd;
    const std::string verb(text.substr(0, verbEnd));
    std::string_view rest = Trim(text.substr(verbEnd));

    auto it = verbs.find(verb);
    if (it == verbs.end()) {
        std::string known;
        for (auto& [name, v] : verbs) known += (known.empty() ? "" : ", ") + name;
        return "unknown verb " + Quote(verb) + " (known verbs: " + known + ")";
    }
    const auto& specs = it->second.args;

    Command cmd{line, verb, {}};
    for (size_t i = 0; i < specs.size(); ++i) {
        // Running out of text early is not yet an error; the count below decides whether the
        // missing arguments were optional.
        if (rest.empty()) break;
        if (specs[i].kind == ArgKind::Text) {
            cmd.args.emplace_back(rest);
            rest = {};
            break;
        }
        size_t end = 0;
        while (end < rest.size() && !IsSpace(rest[end])) ++end;
        cmd.args.emplace_back(rest.substr(0, end));
        rest = Trim(rest.substr(end));
    }
    size_t required = 0;
    // Comparing plain counts works only because optional arguments come last in a verb's specs.
    for (const ArgSpec& arg : specs) required += arg.optional ? 0 : 1;
    if (cmd.args.size() < required || !rest.empty()) {
        size_t given = cmd.args.size();
        // Counts the leftover tokens for the message: "tap 1 2 3" reports "tap takes 2 arguments,
        // got 3 (tap X Y)".
        for (std::string_view r = rest; !r.empty(); ++given) {
            size_t end = 0;
            while (end < r.size() && !IsSpace(r[end])) ++end;
            r = Trim(r.substr(end));
        }
        const std::string wanted = specs.empty()                 ? "no arguments"
                                   : required < specs.size()     ? std::to_string(required) + " to " +
                                                                   std::to_string(specs.size()) + " arguments"
                                   : specs.size() == 1           ? "1 argument"
                                                                 : std::to_string(specs.size()) + " arguments";
        return verb + " takes " + wanted + ", got " + std::to_string(given) + " (" + Usage(verb) + ")";
    }

    for (size_t i = 0; i < cmd.args.size(); ++i) {
        const std::string& a = cmd.args[i];
        const std::string what = verb + ": " + specs[i].name + " " + Quote(a);
        switch (specs[i].kind) {
            case ArgKind::Number:
                if (!ParseReal(a)) return what + " is not a number";
                break;
            case ArgKind::NonNegative: {
                auto x = ParseReal(a);
                if (!x) return what + " is not a number";
                if (*x < 0) return what + " must be 0 or more";
                break;
            }
            case ArgKind::PositiveInteger: {
                auto x = ParseInteger(a);
                if (!x) return what + " is not a whole number";
                if (*x < 1) return what + " must be 1 or more";
                break;
            }
            case ArgKind::Word:
            case ArgKind::Text: break;
        }
        // Runs after the kind test, so a check may rely on the number having parsed.
        if (specs[i].check)
            if (auto problem = specs[i].check(a)) return verb + ": " + specs[i].name + " " + *problem;
    }
    out.push_back(std::move(cmd));
    return std::nullopt;
}

bool ScriptDriver::LoadText(std::string_view text, std::string name, std::string* error) {
    sourceName = std::move(name);
    std::vector<Command> parsed;
    int line = 0;
    size_t start = 0;
    // "<=" lets the text after the last '\n' count as a line even when it is empty; such a line
    // adds no command. The last pass sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        if (auto problem = ParseLine(text.substr(start, end - start), line, parsed)) {
            if (error) *error = Where(line) + *problem;
            return false;
        }
        start = end + 1;
    }
    // Reached only when every line has parsed, so a script with a mistake leaves the commands
    // loaded earlier in place.
    commands = std::move(parsed);
    running.reset();
    ++generation;
    return true;
}

bool ScriptDriver::LoadFile(const std::string& path, std::string* error) {
    // A script is a regular file: a folder or a FIFO named by mistake is refused, not read
    // as an empty script (or waited on).
    constexpr size_t kMaxScriptBytes = 64u << 20;
    std::string reason;
    auto text = ReadRegularFile(path, kMaxScriptBytes, &reason, nullptr, Links::Follow);
    if (!text) {
        if (error) *error = "cannot read script " + path + ": " + reason;
        return false;
    }
    return LoadText(*text, path, error);
}

std::optional<std::string> ScriptDriver::NextArgumentOf(std::string_view verb) const {
    // Starts after the running command, so a handler asking about its own verb gets the next use,
    // not its own argument.
    for (size_t i = running ? *running + 1 : 0; i < commands.size(); ++i)
        if (commands[i].verb == verb && !commands[i].args.empty()) return commands[i].args.front();
    return std::nullopt;
}

bool ScriptDriver::UsesVerb(std::string_view name) const {
    for (const auto& cmd : commands)
        if (cmd.verb == name) return true;
    return false;
}

bool ScriptDriver::Run(std::string* error) {
    failure.clear();
    if (!host) {
        if (error) *error = sourceName + ": there is no game to run the script on";
        return false;
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        // Looked at between commands: quit lets the current command finish, while a stop also cuts
        // its frame loop short. Neither flag is cleared here, so a later Run on this driver would
        // run nothing.
        if (quit || stopped) break;
        const Command& cmd = commands[i];
        running = i;
        ScriptContext ctx(*this, cmd.line, cmd.args);
        if (!verbs.at(cmd.verb).handler(ctx)) {
            // Covers a handler that returns false without calling Fail.
            if (failure.empty()) failure = Where(cmd.line) + cmd.verb + " failed";
            if (error) *error = failure;
            running.reset();
            return false;
        }
    }
    running.reset();
    return true;
}

void ScriptDriver::TapPixel(Vec2 pixel) {
    host->InjectTouch({TouchEvent::Phase::Began, kTouchId, pixel});
    // One frame between press and release lets the game run with the finger down. If a stop comes
    // in that frame, the release is still injected but the second Tick runs nothing.
    Tick();
    host->InjectTouch({TouchEvent::Phase::Ended, kTouchId, pixel});
    Tick();
}

}  // namespace vexla::app
