#pragma once
// The command-line options of both executables, parsed into one struct. Each option is one
// row of a table in AppOptions.cpp (name, value, help text, which program takes it, how it
// is applied), so a new option is one new row and one new field.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace vexla::app {

enum class Program { Game, Headless };

// "vexla-tables" or "vexla-headless".
const char* ProgramName(Program program);

// The longest run of game time that --seconds and a script's wait take: a typo such as
// 1e30 would otherwise overflow the frame count and run no frame at all.
constexpr double kMaxRunSeconds = 1e6;

struct AppOptions {
    Vec2 size{540, 960};            // --size WxH, pixels
    bool sizeGiven = false;         // --size was given (the remembered window size is not used)
    std::optional<float> dpi;       // --dpi N (20 to 2000)
    std::optional<Rect> safeArea;   // --safe-area X,Y,W,H, pixels from the bottom-left corner
    std::optional<unsigned> seed;   // --seed N (none: seeded from the clock)
    std::string dataDir;            // --data-dir DIR; empty = the default data directory
    std::string assetsDir;          // --assets DIR; else $VEXLA_ASSETS; else the source tree's
    std::string logFile;            // --log FILE; empty = stderr
    bool logInDataDir = false;      // --log-in-data-dir: vexla-tables.log in the data directory
    bool verbose = false;           // --verbose: every line on the terminal (the game shows warnings and errors)
    bool dumpPrefs = false;         // --dump-prefs
    bool analytics = true;          // --analytics on|off
    std::string feedbackUrl;        // --feedback-url URL; empty = feedbackUrl of scene/menus.json

    // The headless driver only.
    double dt = 1.0 / 60;           // --dt SECONDS (0.0001 to 1)
    std::optional<double> seconds;  // --seconds S (0 to kMaxRunSeconds): run that long without a script
    std::string scriptFile;         // --script FILE
    std::string screenshotsDir = ".";  // --screenshots DIR
    bool realTime = false;          // --real-time: frames paced to the clock
    bool wholeFrames = false;       // --whole-frames: every frame drawn whole (SdlOptions::wholeFrames)
    bool fakePlatform = false;      // --fake-platform: the test machine instead of SDL's dummy driver
};

struct ParseResult {
    bool run = true;     // false: exit at once with exitCode
    int exitCode = 0;    // 0 after --help, 2 after a usage error
    std::string out;     // for stdout (the help text)
    std::string err;     // for stderr (what is wrong, then the usage)
};

// args excludes the program name. Fills options (starting from its current values).
ParseResult ParseOptions(Program program, const std::vector<std::string>& args, AppOptions& options);
ParseResult ParseOptions(Program program, int argc, const char* const* argv, AppOptions& options);

// The usage text listing every option the program takes.
std::string Usage(Program program);

// $VEXLA_ASSETS if set and not empty, else ../share/vexla-tables beside the executable (an
// installed copy), else the assets folder of the source tree.
std::string DefaultAssetsDirectory();

}  // namespace vexla::app
