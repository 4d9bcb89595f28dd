/*
 * Turns the command line of either program, windowed or headless, into AppOptions, or into text to
 * print and an exit code. One table holds each option's name, help, programs and value handler, so
 * parsing and the usage text draw on the same rows. Arguments are applied from left to right.
 * Rules that span several options run after the last argument, so the order in which the options
 * were typed does not affect them.
 */
#include "app/AppOptions.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>

#include "app/InstallPaths.h"
#include "app/Parse.h"
#include "platform/WebAddresses.h"

#ifndef VEXLA_ASSETS_DIR
// Last resort of DefaultAssetsDirectory when the build defines no path; being relative, it depends
// on the current folder.
#define VEXLA_ASSETS_DIR "assets"
#endif
#ifndef VEXLA_VERSION
#define VEXLA_VERSION "0.0.0"
#endif

namespace vexla::app {
namespace {

// One bit per program, so a row can belong to either or both; kBoth is 3.
constexpr unsigned kGame = 1, kHeadless = 2, kBoth = kGame | kHeadless;
// Sides up to this limit convert to float exactly, so the cast in --size loses nothing.
constexpr long long kMaxScreenSide = 16384;
// A density outside this range is a typo (no screen has 5 or 50,000 dots per inch).
constexpr double kMinDpi = 20, kMaxDpi = 2000;
// Steps below this make a run of even a second take hours; above it nothing moves smoothly.
constexpr double kMinDt = 0.0001, kMaxDt = 1;

unsigned Bit(Program p) { return p == Program::Game ? kGame : kHeadless; }

// Applies the option's value; returns what is wrong with it, or nothing.
using Apply = std::function<std::optional<std::string>(std::string_view value, AppOptions& options)>;

// One row of the table. The text fields are views and own nothing, so rows must be built from
// string literals or other text that lives as long as the table.
struct OptionSpec {
    std::string_view name;       // "--size"
    std::string_view valueName;  // "WxH"; empty for a flag
    std::string_view help;
    // Mask of the program bits. Lookup and help both filter by it, so an option of the other
    // program is neither listed nor recognised.
    unsigned programs;
    // For a flag, value is empty and ignored. A returned text gets the option's name put in front
    // by ParseOptions, so it should not repeat that name.
    Apply apply;
};

std::string Quote(std::string_view v) { return "'" + std::string(v) + "'"; }

// A number within [low, high]; what it is not is said with the range.
std::optional<std::string> RealIn(std::string_view v, double low, double high, const std::string& what,
                                  double& out) {
    // out is written only on success, so a refused value leaves the earlier one standing. Both
    // limits are accepted: --dpi 20 passes, --dpi 19 does not.
    auto x = ParseReal(v);
    if (!x || *x < low || *x > high) return Quote(v) + " is not " + what;
    out = *x;
    return std::nullopt;
}

const std::vector<OptionSpec>& Options() {
    // Built on the first call and never changed afterwards, which keeps the pointers handed out by
    // Find valid. Row order is the order of the help text.
    static const std::vector<OptionSpec> table = {
        {"--size", "WxH", "window size in pixels (default: the last window's, else 540x960, portrait)", kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             // 540x960 gives two parts; 540x960x2 gives three and is refused.
             auto parts = Split(v, 'x');
             if (parts.size() != 2) return Quote(v) + " is not WxH (for example 540x960)";
             auto w = ParseInteger(parts[0]), h = ParseInteger(parts[1]);
             // The tests for missing numbers must come first, because the comparisons after them
             // dereference the parse results.
             if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenSide || *h > kMaxScreenSide)
                 return Quote(v) + " is not WxH with whole numbers from 1 to " + std::to_string(kMaxScreenSide);
             o.size = {static_cast<float>(*w), static_cast<float>(*h)};
             // Marks an explicit size, even one equal to the value already there.
             o.sizeGiven = true;
             return std::nullopt;
         }},
        {"--dpi", "N", "screen density in dots per inch (default: the display's, else a fallback)", kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             double d = 0;
             if (auto e = RealIn(v, kMinDpi, kMaxDpi, "a density from 20 to 2000", d)) return e;
             o.dpi = static_cast<float>(d);
             return std::nullopt;
         }},
        {"--safe-area", "X,Y,W,H", "the part free of notches, pixels from the bottom-left corner", kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             // Only the form is checked here. Whether the area fits the window has to wait until
             // all arguments are read, since --size may follow.
             o.safeArea = ParseSafeArea(v);
             if (!o.safeArea) return Quote(v) + " is not X,Y,W,H with whole numbers (X, Y from 0; W, H from 1)";
             return std::nullopt;
         }},
        {"--seed", "N", "seed of the random numbers, 1 to 4294967295 (default: from the clock)", kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             auto x = ParseInteger(v);
             // The range check makes the narrowing below lossless; 0 is refused.
             if (!x || *x < 1 || *x > std::numeric_limits<unsigned>::max())
                 return Quote(v) + " is not a whole number from 1 to 4294967295";
             o.seed = static_cast<unsigned>(*x);
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "where the preferences live (default: $VEXLA_DATA_DIR, else the XDG data folder)",
         kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             if (v.empty()) return std::string("the folder name is empty");
             o.dataDir = v;
             return std::nullopt;
         }},
        {"--assets", "DIR",
         "the assets folder (default: $VEXLA_ASSETS, else ../share/vexla-tables beside the program, else the "
         "source tree's)",
         kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             // An empty assetsDir means "not given" after the loop, so an empty value let through
             // here would silently select the default folder.
             if (v.empty()) return std::string("the folder name is empty");
             o.assetsDir = v;
             return std::nullopt;
         }},
        {"--log", "FILE", "append diagnostic lines to FILE instead of writing them to stderr", kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             if (v.empty()) return std::string("the file name is empty");
             o.logFile = v;
             return std::nullopt;
         }},
        {"--log-in-data-dir", "", "append diagnostic lines to vexla-tables.log in the data directory (unless --log)",
         kBoth,
         [](std::string_view, AppOptions& o) -> std::optional<std::string> {
             o.logInDataDir = true;
             return std::nullopt;
         }},
        {"--verbose", "", "show every diagnostic line on the terminal (default: only warnings and errors)", kGame,
         [](std::string_view, AppOptions& o) -> std::optional<std::string> {
             o.verbose = true;
             return std::nullopt;
         }},
        {"--analytics", "on|off", "write analytics events to analytics.jsonl in the data directory (default on)", kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             // The match is exact and case-sensitive: "On" is refused.
             if (v == "on") o.analytics = true;
             else if (v == "off") o.analytics = false;
             else return Quote(v) + " is not on or off";
             return std::nullopt;
         }},
        {"--feedback-url", "URL",
         "the address \"Send Feedback\" opens: http(s)://... or file:PATH of a page in the assets folder "
         "(default: the shipped feedback page)",
         kBoth,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             // The opener's own rule (a file: page is checked once the assets folder is known).
             if (!IsSafeWebAddress(v) && !IsFileAddress(v))
                 return Quote(v) + " is not an http://, https:// or file: address the game opens "
                                   "(a host, and only the characters addresses use)";
             o.feedbackUrl = v;
             return std::nullopt;
         }},
        {"--dump-prefs", "", "print every stored preference as key<TAB>value, sorted by key, and exit", kBoth,
         [](std::string_view, AppOptions& o) -> std::optional<std::string> {
             o.dumpPrefs = true;
             return std::nullopt;
         }},
        {"--dt", "SECONDS", "the fixed time step of one frame (default 1/60)", kHeadless,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             return RealIn(v, kMinDt, kMaxDt, "a time step from 0.0001 to 1 second", o.dt);
         }},
        {"--seconds", "S", "run that many seconds of game time (without a script)", kHeadless,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             double x = 0;
             // The message spells out the upper limit as text, so it must change together with
             // kMaxRunSeconds. 0 is accepted and still counts as giving --seconds.
             if (auto e = RealIn(v, 0, kMaxRunSeconds, "a number of seconds from 0 to 1000000", x)) return e;
             o.seconds = x;
             return std::nullopt;
         }},
        {"--script", "FILE", "run the script in FILE (see README: wait, tap, screenshot, ...)", kHeadless,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             // An empty scriptFile stands for "no script" in the checks after the loop.
             if (v.empty()) return std::string("the file name is empty");
             o.scriptFile = v;
             return std::nullopt;
         }},
        {"--screenshots", "DIR", "where `screenshot NAME` saves NAME.png (default: the current folder)", kHeadless,
         [](std::string_view v, AppOptions& o) -> std::optional<std::string> {
             if (v.empty()) return std::string("the folder name is empty");
             o.screenshotsDir = v;
             return std::nullopt;
         }},
        {"--real-time", "", "no faster than the clock: each frame waits for its game time (to record sound in step)",
         kHeadless,
         [](std::string_view, AppOptions& o) -> std::optional<std::string> {
             o.realTime = true;
             return std::nullopt;
         }},
        {"--whole-frames", "", "draw every frame whole, never only where it changed (the reference for screenshots)",
         kHeadless,
         [](std::string_view, AppOptions& o) -> std::optional<std::string> {
             o.wholeFrames = true;
             return std::nullopt;
         }},
        {"--fake-platform", "",
         "run on the test machine: nothing drawn, fixed-width text, preferences in memory only (as the "
         "explorer plays, so its step lists replay exactly)",
         kHeadless,
         [](std::string_view, AppOptions& o) -> std::optional<std::string> {
             o.fakePlatform = true;
             return std::nullopt;
         }},
    };
    return table;
}

// nullptr covers both an unknown name and one meant for the other program: --dt given to the
// windowed game is reported as an unknown option.
const OptionSpec* Find(Program program, std::string_view name) {
    for (auto& opt : Options())
        if (opt.name == name && (opt.programs & Bit(program))) return &opt;
    return nullptr;
}

// Puts the full usage text after the message and ends with exit code 2, telling the caller not to
// run.
ParseResult UsageError(Program program, const std::string& what) {
    ParseResult r;
    r.run = false;
    r.exitCode = 2;
    r.err = std::string(ProgramName(program)) + ": " + what + "\n" + Usage(program);
    return r;
}

}  // namespace

const char* ProgramName(Program program) { return program == Program::Game ? "vexla-tables" : "vexla-headless"; }

std::string Usage(Program program) {
    std::string text = std::string("Usage: ") + ProgramName(program) + " [options]\n";
    text += program == Program::Game ? "Vexla Tables, the times-tables game, in a window.\n"
                                     : "Runs the game without a window, with a fixed time step, driven by a script.\n";
    text += "Options:\n";
    auto row = [&](std::string left, std::string_view help) {
        // Pads the left column to 26 characters: "--size WxH" has 10 and gets 16 spaces. Longer
        // text keeps its length and gets two spaces, so it never touches the help.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        text += "  " + left + std::string(help) + "\n";
    };
    for (auto& opt : Options()) {
        if (!(opt.programs & Bit(program))) continue;
        std::string left(opt.name);
        if (!opt.valueName.empty()) left += " " + std::string(opt.valueName);
        row(left, opt.help);
    }
    // These two are handled before the table lookup and have no row, so they are listed by hand.
    row("--version", "print the version and exit");
    row("--help", "show this text and exit");
    return text;
}

// args excludes the program name. Values are stored as they are read, so after an error options
// keeps those already applied. A repeated option overwrites the earlier one: --dpi 100 --dpi 200
// leaves 200.
ParseResult ParseOptions(Program program, const std::vector<std::string>& args, AppOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Takes effect as soon as it is reached: an error before it wins, and nothing after it is
        // looked at.
        if (arg == "--help" || arg == "-h") {
            ParseResult r;
            r.run = false;
            r.out = Usage(program);
            return r;
        }
        if (arg == "--version") {
            ParseResult r;
            r.run = false;
            r.out = std::string(ProgramName(program)) + " " + VEXLA_VERSION + "\n";
            return r;
        }
        // Both "--name value" and "--name=value".
        std::string_view name = arg, value;
        bool inlineValue = false;
        if (arg.starts_with("--")) {
            // Splits at the first "=" only, so --log=a=b.txt names the file a=b.txt.
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                // Separates --log=, an empty value that the handler refuses, from --log, which
                // takes the next argument.
                inlineValue = true;
            }
        }
        const OptionSpec* opt = Find(program, name);
        if (!opt) {
            if (!arg.starts_with("-")) return UsageError(program, "unexpected argument " + Quote(arg));
            return UsageError(program, "unknown option " + Quote(name));
        }
        // A flag refuses even an empty inline value, as in --verbose=.
        if (opt->valueName.empty()) {
            if (inlineValue) return UsageError(program, std::string(opt->name) + " takes no value");
        } else if (!inlineValue) {
            if (i + 1 >= args.size())
                return UsageError(program, std::string(opt->name) + " needs a value: " + std::string(opt->name) +
                                               " " + std::string(opt->valueName));
            // The next argument is taken as it stands, even if it begins with dashes, and the
            // increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (auto problem = opt->apply(value, options))
            return UsageError(program, std::string(opt->name) + ": " + *problem);
    }

    if (options.safeArea)
        if (auto problem = SafeAreaOutside(*options.safeArea, options.size))
            return UsageError(program, "--safe-area: " + *problem);
    // A headless run needs exactly one of script and duration, because either decides what is run;
    // --dump-prefs needs neither.
    if (program == Program::Headless && !options.dumpPrefs) {
        if (!options.scriptFile.empty() && options.seconds)
            return UsageError(program, "give either --script or --seconds, not both");
        if (options.scriptFile.empty() && !options.seconds)
            return UsageError(program, "nothing to run: give --script FILE or --seconds S");
    }
    // Must precede the feedback check below, which looks for the page inside this folder.
    if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsDirectory();
    // Applies to whatever address is now in options, typed or default.
    if (IsFileAddress(options.feedbackUrl)) {
        std::string reason;
        if (!ShippedPageAddress(options.feedbackUrl, options.assetsDir, &reason))
            return UsageError(program, "--feedback-url: " + Quote(options.feedbackUrl) +
                                           " is not a page of the assets folder " + options.assetsDir + " (" + reason +
                                           ")");
    }
    return {};
}

ParseResult ParseOptions(Program program, int argc, const char* const* argv, AppOptions& options) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. The strings last only for this call, so options must
    // hold copies.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(program, args, options);
}

std::string DefaultAssetsDirectory() {
    // An empty variable counts as unset. A set one wins over the installed folder and is returned
    // without checking that it exists.
    if (const char* env = std::getenv("VEXLA_ASSETS"); env && *env) return env;
    if (auto installed = InstalledAssetsBeside(ExecutableDirectory())) return *installed;
    return VEXLA_ASSETS_DIR;
}

}  // namespace vexla::app
