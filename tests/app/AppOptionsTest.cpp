// The command-line options of vexla-tables and vexla-headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace vexla::app {
namespace {

// Feeds argument lists to ParseOptions and checks both things it hands back: the result, which
// says whether to run, with which exit code and with what text for out and err, and the options it
// filled in. The tests go through Parse, which keeps the two together for one command line.
// Accepted and refused inputs stand in two tables, each walked by one loop, so a new case is
// usually a new row. Defaults, help, version and the VEXLA_ASSETS variable have tests of their
// own, and the last of these changes the process environment and puts it back.
struct Parsed {
    ParseResult result;
    AppOptions options;
};

// Each call starts from freshly constructed options, so nothing set by one case reaches the next.
// The list holds the arguments alone, without a program name in front.
Parsed Parse(Program program, std::vector<std::string> args) {
    Parsed p;
    p.result = ParseOptions(program, args, p.options);
    return p;
}

TEST(AppOptions, DefaultsWhenOnlyTheRunLengthIsGiven) {
    // Headless refuses to start with nothing to run, so the shortest list that shows its defaults
    // still needs a run length. The game further down gets by with an empty list.
    auto p = Parse(Program::Headless, {"--seconds", "3"});
    // The checks below only make sense after a successful parse, so a refusal ends the test here
    // and shows the parser's own message.
    ASSERT_TRUE(p.result.run) << p.result.err;
    EXPECT_EQ(p.result.exitCode, 0);
    EXPECT_EQ(p.options.size, (Vec2{540, 960}));
    // These three read as false while they are not given, which keeps "not given" apart from a
    // real value.
    EXPECT_FALSE(p.options.dpi);
    EXPECT_FALSE(p.options.safeArea);
    EXPECT_FALSE(p.options.seed);
    // The 1.0 matters: 1 / 60 in integers would be 0.
    EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60);
    EXPECT_EQ(p.options.seconds, 3.0);
    EXPECT_EQ(p.options.screenshotsDir, ".");
    EXPECT_TRUE(p.options.dataDir.empty());
    EXPECT_TRUE(p.options.logFile.empty());
    EXPECT_FALSE(p.options.dumpPrefs);
    // The expected folder is asked for rather than spelled out, because the default follows
    // VEXLA_ASSETS when that is set.
    EXPECT_EQ(p.options.assetsDir, DefaultAssetsDirectory());
    EXPECT_FALSE(p.options.assetsDir.empty());

    auto game = Parse(Program::Game, {});
    ASSERT_TRUE(game.result.run) << game.result.err;
    EXPECT_EQ(game.options.size, (Vec2{540, 960}));
}

// One command line that must be accepted, with the checks to make on its options. Storing the
// check as a std::function fixes the auto& of the rows' lambdas to a const AppOptions, so a check
// can read the options but not change them.
struct GoodCase {
    Program program;
    // A Headless row also needs something to run, such as --seconds 1 or --script, or it is
    // refused whatever else it holds. Only --dump-prefs is accepted here without either.
    std::vector<std::string> args;
    std::function<void(const AppOptions&)> check;
};

TEST(AppOptions, EveryOptionIsApplied) {
    // Several rows sit right on a limit. The safe area 10,20,390,380 exactly fills the rest of a
    // 400x400 screen, as 10 + 390 and 20 + 380 are both 400, and the seed 4294967295 is the
    // largest 32-bit number. A value may follow its option as the next argument or after an equals
    // sign. The file: rows need pages/feedback.html to exist in the assets folder, since a missing
    // page is refused.
    const std::vector<GoodCase> cases = {
        {Program::Game, {"--size", "960x540"}, [](auto& o) { EXPECT_EQ(o.size, (Vec2{960, 540})); }},
        {Program::Game, {"--size=800x600"}, [](auto& o) { EXPECT_EQ(o.size, (Vec2{800, 600})); }},
        {Program::Game, {"--dpi", "326"}, [](auto& o) { EXPECT_EQ(o.dpi, 326.0f); }},
        {Program::Game, {"--dpi", "72.5"}, [](auto& o) { EXPECT_EQ(o.dpi, 72.5f); }},
        {Program::Game, {"--safe-area", "0,60,540,840"},
         [](auto& o) { EXPECT_EQ(o.safeArea, (Rect{0, 60, 540, 840})); }},
        {Program::Game, {"--size", "400x400", "--safe-area", "10,20,390,380"},
         [](auto& o) { EXPECT_EQ(o.safeArea, (Rect{10, 20, 390, 380})); }},
        {Program::Game, {"--seed", "42"}, [](auto& o) { EXPECT_EQ(o.seed, 42u); }},
        {Program::Game, {"--seed", "4294967295"}, [](auto& o) { EXPECT_EQ(o.seed, 4294967295u); }},
        {Program::Game, {"--data-dir", "/tmp/some where"}, [](auto& o) { EXPECT_EQ(o.dataDir, "/tmp/some where"); }},
        {Program::Game, {"--assets", "/opt/assets"}, [](auto& o) { EXPECT_EQ(o.assetsDir, "/opt/assets"); }},
        {Program::Game, {"--log", "game.log"}, [](auto& o) { EXPECT_EQ(o.logFile, "game.log"); }},
        {Program::Game, {"--log-in-data-dir"}, [](auto& o) { EXPECT_TRUE(o.logInDataDir); }},
        {Program::Game, {"--verbose"}, [](auto& o) { EXPECT_TRUE(o.verbose); }},
        {Program::Game, {}, [](auto& o) { EXPECT_FALSE(o.verbose); }},
        {Program::Game, {}, [](auto& o) { EXPECT_FALSE(o.logInDataDir); EXPECT_FALSE(o.sizeGiven); }},
        {Program::Game, {"--size", "540x960"}, [](auto& o) { EXPECT_TRUE(o.sizeGiven); }},
        {Program::Game, {"--dump-prefs"}, [](auto& o) { EXPECT_TRUE(o.dumpPrefs); }},
        {Program::Game, {}, [](auto& o) { EXPECT_EQ(o.feedbackUrl, ""); }},
        {Program::Game, {"--feedback-url", "https://school.example/form?id=7"},
         [](auto& o) { EXPECT_EQ(o.feedbackUrl, "https://school.example/form?id=7"); }},
        {Program::Headless, {"--seconds", "1", "--feedback-url=file:pages/feedback.html"},
         [](auto& o) { EXPECT_EQ(o.feedbackUrl, "file:pages/feedback.html"); }},
        // Whatever the case of the scheme, as the page opener takes them.
        {Program::Game, {"--feedback-url", "HTTPS://school.example/form"},
         [](auto& o) { EXPECT_EQ(o.feedbackUrl, "HTTPS://school.example/form"); }},
        {Program::Game, {"--feedback-url", "FILE:pages/feedback.html"},
         [](auto& o) { EXPECT_EQ(o.feedbackUrl, "FILE:pages/feedback.html"); }},
        {Program::Headless, {"--seconds", "0"}, [](auto& o) { EXPECT_EQ(o.seconds, 0.0); }},
        {Program::Headless, {"--seconds", "2.5", "--dt", "0.02"},
         [](auto& o) { EXPECT_DOUBLE_EQ(o.dt, 0.02); EXPECT_EQ(o.seconds, 2.5); }},
        {Program::Headless, {"--script", "s.txt", "--screenshots", "shots"},
         [](auto& o) { EXPECT_EQ(o.scriptFile, "s.txt"); EXPECT_EQ(o.screenshotsDir, "shots"); }},
        {Program::Headless, {"--dump-prefs"}, [](auto& o) { EXPECT_TRUE(o.dumpPrefs); }},
        {Program::Headless, {"--seconds", "1"}, [](auto& o) { EXPECT_FALSE(o.wholeFrames); }},
        {Program::Headless, {"--seconds", "1", "--whole-frames"}, [](auto& o) { EXPECT_TRUE(o.wholeFrames); }},
        {Program::Headless, {"--seconds", "1"}, [](auto& o) { EXPECT_FALSE(o.fakePlatform); }},
        {Program::Headless, {"--fake-platform", "--seconds", "1"}, [](auto& o) { EXPECT_TRUE(o.fakePlatform); }},
        // The last of a repeated option wins.
        {Program::Headless, {"--seconds", "1", "--dpi", "100", "--dpi", "200"},
         [](auto& o) { EXPECT_EQ(o.dpi, 200.0f); }},
    };
    for (const auto& c : cases) {
        // All rows fail at the same few lines, so the arguments are added to each failure message
        // to tell which row it was.
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto p = Parse(c.program, c.args);
        // A refusal here leaves the whole test, not just this row, so the rows after it are not
        // tried.
        ASSERT_TRUE(p.result.run) << p.result.err;
        EXPECT_TRUE(p.result.err.empty());
        // Runs while the trace is still in scope, so a failure inside a row's lambda names its
        // arguments too.
        c.check(p.options);
    }
}

// One command line that must be refused. A fragment of the message is enough: often one row for an
// option spells out the full reason and its neighbours check only the option and the quoted value.
struct BadCase {
    Program program;
    std::vector<std::string> args;
    std::string message;  // part of what is printed
};

TEST(AppOptions, BadInputStopsWithTheProblemAndTheUsageAndExitCode2) {
    // Many rows lie one step past a limit: 19 and 2001 for the density, 0 and 4294967296 for the
    // seed. The safe area 0,100,540,900 is well formed but ends at 100 + 900 = 1000, below a
    // screen 960 high. An argument after an option that takes a value is that value even when it
    // starts with a dash, so "--dt --seconds" complains about the time step '--seconds' and not
    // about a missing one.
    const std::vector<BadCase> cases = {
        {Program::Game, {"--frobnicate"}, "unknown option '--frobnicate'"},
        {Program::Game, {"--frobnicate=1"}, "unknown option '--frobnicate'"},
        {Program::Game, {"stray"}, "unexpected argument 'stray'"},
        // The driver's options are not the game's.
        {Program::Game, {"--script", "s.txt"}, "unknown option '--script'"},
        {Program::Game, {"--seconds", "3"}, "unknown option '--seconds'"},
        // The driver shows every line anyway: its scripts check them.
        {Program::Headless, {"--seconds", "1", "--verbose"}, "unknown option '--verbose'"},
        {Program::Game, {"--whole-frames"}, "unknown option '--whole-frames'"},
        {Program::Game, {"--size"}, "--size needs a value"},
        {Program::Game, {"--size", "540"}, "--size: '540' is not WxH"},
        {Program::Game, {"--size", "540x"}, "--size: '540x' is not WxH"},
        {Program::Game, {"--size", "0x960"}, "--size: '0x960'"},
        {Program::Game, {"--size", "-540x960"}, "--size: '-540x960'"},
        {Program::Game, {"--size", "540.5x960"}, "--size: '540.5x960'"},
        {Program::Game, {"--size", "99999x960"}, "--size: '99999x960'"},
        {Program::Game, {"--dpi", "0"}, "--dpi: '0' is not a density from 20 to 2000"},
        {Program::Game, {"--dpi", "19"}, "--dpi: '19' is not a density from 20 to 2000"},
        {Program::Game, {"--dpi", "2001"}, "--dpi: '2001'"},
        {Program::Headless, {"--seconds", "1e30"}, "--seconds: '1e30' is not a number of seconds from 0 to 1000000"},
        {Program::Headless, {"--seconds", "1", "--dt", "1e-300"}, "--dt: '1e-300' is not a time step from 0.0001 to 1"},
        {Program::Headless, {"--seconds", "1", "--dt", "2"}, "--dt: '2'"},
        {Program::Game, {"--dpi", "-3"}, "--dpi: '-3'"},
        {Program::Game, {"--dpi", "abc"}, "--dpi: 'abc'"},
        {Program::Game, {"--dpi", "12abc"}, "--dpi: '12abc'"},
        {Program::Game, {"--dpi", "inf"}, "--dpi: 'inf'"},
        {Program::Game, {"--dpi", "nan"}, "--dpi: 'nan'"},
        {Program::Game, {"--dpi", ""}, "--dpi: ''"},
        {Program::Game, {"--safe-area", "0,0,540"}, "--safe-area: '0,0,540' is not X,Y,W,H"},
        {Program::Game, {"--safe-area", "0,0,0,960"}, "--safe-area: '0,0,0,960'"},
        {Program::Game, {"--safe-area", "-1,0,540,960"}, "--safe-area: '-1,0,540,960'"},
        {Program::Game, {"--safe-area", "0,,540,960"}, "--safe-area: '0,,540,960'"},
        {Program::Game, {"--safe-area", "0,100,540,900"}, "the safe area does not fit in the 540x960 screen"},
        {Program::Game, {"--seed", "0"}, "--seed: '0' is not a whole number from 1 to 4294967295"},
        {Program::Game, {"--seed", "4294967296"}, "--seed: '4294967296'"},
        {Program::Game, {"--seed", "1.5"}, "--seed: '1.5'"},
        {Program::Game, {"--data-dir", ""}, "--data-dir: the folder name is empty"},
        {Program::Game, {"--feedback-url", ""}, "--feedback-url: '' is not an http://, https:// or file: address"},
        {Program::Game, {"--feedback-url", "mailto:a@b.example"}, "--feedback-url: 'mailto:a@b.example' is not an"},
        {Program::Game, {"--feedback-url", "https://"}, "--feedback-url: 'https://' is not an"},
        // What the opener would refuse is refused here too: a space, a page outside the assets.
        {Program::Game, {"--feedback-url", "https://school.example/a form"}, "--feedback-url: 'https://school.example/a "
                                                                              "form' is not an"},
        {Program::Game, {"--feedback-url", "file:../secret.html"}, "is not a page of the assets folder"},
        {Program::Game, {"--feedback-url", "file:pages/missing.html"}, "is not a page of the assets folder"},
        {Program::Game, {"--dump-prefs=yes"}, "--dump-prefs takes no value"},
        {Program::Game, {"--log-in-data-dir=yes"}, "--log-in-data-dir takes no value"},
        {Program::Headless, {"--seconds", "-1"}, "--seconds: '-1' is not a number of seconds"},
        {Program::Headless, {"--seconds", "x"}, "--seconds: 'x'"},
        {Program::Headless, {"--seconds", "1", "--dt", "0"}, "--dt: '0' is not a time step"},
        {Program::Headless, {"--seconds", "1", "--dt", "--seconds"}, "--dt: '--seconds'"},
        {Program::Headless, {"--script"}, "--script needs a value: --script FILE"},
        {Program::Headless, {}, "nothing to run: give --script FILE or --seconds S"},
        {Program::Headless, {"--script", "s.txt", "--seconds", "1"}, "give either --script or --seconds, not both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto p = Parse(c.program, c.args);
        // These are EXPECT checks, so one wrong row does not hide the rows after it.
        EXPECT_FALSE(p.result.run);
        EXPECT_EQ(p.result.exitCode, 2);
        EXPECT_NE(p.result.err.find(c.message), std::string::npos) << p.result.err;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the message begins with the program's name and a colon.
        EXPECT_EQ(p.result.err.rfind(std::string(ProgramName(c.program)) + ": ", 0), 0u) << p.result.err;
        EXPECT_NE(p.result.err.find("Usage: "), std::string::npos) << p.result.err;
        // The problem and the usage both go to err. Anything in out would mix with the output that
        // a caller reads.
        EXPECT_TRUE(p.result.out.empty());
    }
}

TEST(AppOptions, HelpPrintsTheUsageOfThatProgramAndExits0) {
    // Asking for help is accepted with nothing to run, although an empty list for this program is
    // an error with exit code 2.
    auto headless = Parse(Program::Headless, {"--help"});
    EXPECT_FALSE(headless.result.run);
    EXPECT_EQ(headless.result.exitCode, 0);
    EXPECT_TRUE(headless.result.err.empty());
    for (const char* option : {"--data-dir", "--seed", "--dt", "--size", "--dpi", "--safe-area", "--script",
                               "--screenshots", "--log", "--seconds", "--dump-prefs", "--assets", "--help"})
        EXPECT_NE(headless.result.out.find(option), std::string::npos) << option;

    // A valid option in front does not stop help from taking over.
    auto game = Parse(Program::Game, {"--dpi", "100", "--help"});
    EXPECT_FALSE(game.result.run);
    EXPECT_EQ(game.result.exitCode, 0);
    EXPECT_NE(game.result.out.find("Usage: vexla-tables"), std::string::npos);
    EXPECT_NE(game.result.out.find("--safe-area X,Y,W,H"), std::string::npos);
    // The game's usage must not offer options that the game refuses. This is a plain text search,
    // so even a mention of the driver's option in passing would fail it.
    EXPECT_EQ(game.result.out.find("--script"), std::string::npos);
    EXPECT_EQ(game.result.out.find("--dt"), std::string::npos);
    EXPECT_EQ(game.result.out.find("--fake-platform"), std::string::npos);
    // The counterpart of the check above: the same spelling must be found in the driver's help, so
    // the absence there is not just a misspelt name.
    EXPECT_NE(headless.result.out.find("--fake-platform"), std::string::npos);
}

TEST(AppOptions, VersionPrintsTheProgramAndItsVersionAndExits0) {
    for (Program program : {Program::Game, Program::Headless}) {
        // Headless is given no run length here either, so the version also comes before the check
        // that there is something to run.
        auto p = Parse(program, {"--dpi", "100", "--version"});
        EXPECT_FALSE(p.result.run);
        EXPECT_EQ(p.result.exitCode, 0);
        // Compared whole: the name, one space, the version and one newline, with nothing before or
        // after.
        EXPECT_EQ(p.result.out, std::string(ProgramName(program)) + " " + VEXLA_VERSION + "\n");
        EXPECT_TRUE(p.result.err.empty());
    }
    EXPECT_NE(Usage(Program::Game).find("--version"), std::string::npos);
    // A bad option before it is still a usage error.
    EXPECT_EQ(Parse(Program::Game, {"--bogus", "--version"}).result.exitCode, 2);
}

TEST(AppOptions, AssetsFolderComesFromTheEnvironmentUnlessGiven) {
    const char* old = std::getenv("VEXLA_ASSETS");
    // Copied before the first setenv, because the text getenv points to may change or go away once
    // the variable is set again. After this, old serves only to tell whether the variable was set
    // at all.
    const std::string saved = old ? old : "";
    setenv("VEXLA_ASSETS", "/from/env", 1);
    EXPECT_EQ(Parse(Program::Game, {}).options.assetsDir, "/from/env");
    // The variable is still set here, so this shows that the option wins over it.
    EXPECT_EQ(Parse(Program::Game, {"--assets", "/given"}).options.assetsDir, "/given");
    unsetenv("VEXLA_ASSETS");
    const std::string builtIn = Parse(Program::Game, {}).options.assetsDir;
    // Only the end is compared, so the test does not depend on where the folder lies.
    EXPECT_TRUE(builtIn.ends_with("/assets")) << builtIn;
    // Puts the variable back for tests that run later in the same process; one that was not set
    // stays unset. The checks above are all EXPECT, which go on after a failure. An ASSERT would
    // return early and skip this line.
    if (old) setenv("VEXLA_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace vexla::app
