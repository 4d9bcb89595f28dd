// The script driver, run against the real main scene on the fake platform.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/FakeGameHost.h"
#include "app/ScriptDriver.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Log.h"
#include "fixtures/ScratchDir.h"

namespace vexla::app {
namespace {

// Runs ScriptDriver against a game on the fake platform. Most tests hand script text to the
// fixture's Run, which loads and then plays it, and read the result back from the frame counts,
// touches, recorded screenshots and captured log. Loading and running can each fail, so the
// returned text starts with "load: " or "run: ". Runs within one test share the same game: ticks,
// a finger held down and the screen size carry over from script to script. Tests that need another
// start build their own host and driver.
constexpr const char* kTitleLine = "EventManager firing event with name OnRequestTitleScreen";

AppOptions TestOptions() {
    AppOptions o;
    o.assetsDir = DefaultAssetsDirectory();
    return o;
}

class ScriptDriverTest : public testing::Test {
protected:
    // The step is a parameter so that a derived fixture can use the same helpers at another frame
    // rate. The folder given here is the front part of each saved screenshot's path.
    explicit ScriptDriverTest(float dt = 1.0f / 60, AppOptions o = TestOptions())
        : host(o), driver(host, dt, "shots") {}

    // Loads and runs a script; the error (or "") of whichever failed.
    std::string Run(const std::string& script) {
        std::string error;
        // The prefix tells which phase refused the script: a malformed argument gives "load: ",
        // while a release with no finger down gives "run: ".
        if (!driver.LoadText(script, "script.txt", &error)) return "load: " + error;
        if (!driver.Run(&error)) return "run: " + error;
        return "";
    }

    // A touch target around a pixel position.
    ClickArea* AreaAtPixel(Vec2 pixel, float sizeUnits = 0.4f) {
        Node* node = host.GetScene().CreateNode("Target");
        // The pixel is turned into a world position once, here, while the size is already in world
        // units. The target therefore belongs to the screen size at the time of the call.
        node->localPosition = Vec3(host.GetScene().MainCamera()->ScreenToWorld(pixel), 0);
        auto* area = node->AddComponent<ClickArea>();
        area->size = {sizeUnits, sizeUnits};
        area->onPress = [this] { ++presses; };
        // The flag tells where the finger was when it lifted: a plain tap records true, a finger
        // dragged off the area first records false.
        area->onRelease = [this](bool inside) { releases.push_back(inside); };
        return area;
    }

    // Declared before the host, so it is constructed first and also captures what the game logs
    // while it is being built.
    LogCapture log;
    FakeGameHost host;
    ScriptDriver driver;
    int presses = 0;
    std::vector<bool> releases;
};

TEST_F(ScriptDriverTest, TitleScreenIsRequestedAboutOneAndAHalfSecondsAfterStart) {
    EXPECT_EQ(Run("wait 1.4"), "");
    EXPECT_FALSE(log.Contains(kTitleLine));
    EXPECT_EQ(Run("wait 0.2"), "");
    EXPECT_EQ(log.Count(kTitleLine), 1u);
    // 1.4 s is 84 frames at 60 per second and 0.2 s adds 12, so the event fired somewhere in
    // frames 85 to 96.
    EXPECT_EQ(host.GetScene().TickCount(), 96);
}

class CoarseStepTest : public ScriptDriverTest {
protected:
    // A step this coarse makes rounding visible, since 0.14 s is 1.4 steps, and keeps the frame
    // counts small enough to check by hand.
    CoarseStepTest() : ScriptDriverTest(0.1f) {}
};

TEST_F(CoarseStepTest, WaitTicksTheFixedStepAndStaysInStepOverManyWaits) {
    EXPECT_EQ(Run("wait 1"), "");
    EXPECT_EQ(host.GetScene().TickCount(), 10);
    // Adding up 0.1f ten times need not give exactly 1, hence the tolerance.
    EXPECT_NEAR(host.GetScene().Time(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(host.GetScene().DeltaTime(), 0.1f);
    // Five waits of 0.14 s are 0.7 s: 7 frames, not 5 × round(1.4).
    EXPECT_EQ(Run("wait 0.14\nwait 0.14\nwait 0.14\nwait 0.14\nwait 0.14\nwait 0"), "");
    // The ten frames of the first script plus seven. The part of a step that one wait leaves over
    // has to count towards the next, and the closing wait of 0 adds no frame.
    EXPECT_EQ(host.GetScene().TickCount(), 17);
    EXPECT_EQ(driver.Frames(), 17);
}

TEST_F(CoarseStepTest, RealTimeWaitsForEachFramesGameTime) {
    // Without it, a second of game time goes by in a moment; with it, the frames keep to the
    // clock (0.5 s of game time takes at least 0.4 s: the first frame is due at once).
    driver.SetRealTime(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("wait 0.5"), "");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(driver.Frames(), 5);
    // Five frames have four gaps of 0.1 s between them. Only a lower bound is checked, because a
    // busy machine may take longer; the millisecond leaves room for rounding.
    EXPECT_GE(took.count(), 0.4 - 1e-3);
}

struct PixelCase {
    Vec2 relative;
    Vec2 pixel;
};

TEST(ScriptDriverPixels, RelativePositionsCountFromTheSafeAreaCentreInSafeAreaSizes) {
    AppOptions o = TestOptions();
    // The centre is 20 + 500 / 2 = 270 and 100 + 760 / 2 = 480, which is also the centre of a 540
    // × 960 screen. Only the cases away from 0, 0 can tell the safe area from the whole screen.
    o.safeArea = Rect{20, 100, 500, 760};
    FakeGameHost host(o);
    ScriptDriver driver(host, 1.0f / 60);
    // For 0.25, -0.25 the pixel is 270 + 0.25 × 500 = 395 and 480 - 0.25 × 760 = 290. The last
    // case lies above the safe area's top edge at 860 and must not be clamped to it: 480 + 0.6 ×
    // 760 = 936.
    const std::vector<PixelCase> cases = {
        {{0, 0}, {270, 480}},          {{0.5f, 0.5f}, {520, 860}},  {{-0.5f, -0.5f}, {20, 100}},
        {{0.25f, -0.25f}, {395, 290}}, {{0, 0.6f}, {270, 936}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.relative.x, c.relative.y}));
        const Vec2 p = driver.RelativeToPixel(c.relative);
        EXPECT_FLOAT_EQ(p.x, c.pixel.x);
        EXPECT_FLOAT_EQ(p.y, c.pixel.y);
    }
}

TEST_F(ScriptDriverTest, TapArrivesAtTheClickAreaUnderIt) {
    // 0.25, -0.25 on a full 540 × 960 safe area is pixel 405, 240.
    AreaAtPixel({405, 240});
    // The mirrored position is pixel 135, 720, well away from the target, so this tap must miss.
    // The wait gives the new area a frame before any touch arrives.
    EXPECT_EQ(Run("wait 0.1\ntap -0.25 0.25"), "");
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(Run("tap 0.25 -0.25"), "");
    EXPECT_EQ(presses, 1);
    // One tap is a whole gesture: it presses, releases inside the area and leaves no finger down
    // for the next script.
    EXPECT_EQ(releases, std::vector<bool>{true});
    EXPECT_FALSE(driver.TouchDown());
}

TEST_F(ScriptDriverTest, PressMoveReleaseDragsTheFingerOffTheArea) {
    AreaAtPixel({270, 480});
    // A click area takes touches from its first frame on.
    EXPECT_EQ(Run("wait 0.1\npress 0 0\nwait 0.1\nmove 0.4 0.4\nwait 0.1"), "");
    EXPECT_EQ(presses, 1);
    // Sliding off the area is not a release; the callback comes when the finger lifts, and then
    // with false.
    EXPECT_TRUE(releases.empty());
    EXPECT_TRUE(driver.TouchDown());
    EXPECT_EQ(host.Fake().input.Touches().size(), 1u);
    EXPECT_FLOAT_EQ(host.Fake().input.Touches()[0].pixel.x, 270 + 0.4f * 540);
    EXPECT_EQ(Run("release\nwait 0.1"), "");
    EXPECT_EQ(releases, std::vector<bool>{false});
    EXPECT_TRUE(host.Fake().input.Touches().empty());
}

TEST_F(ScriptDriverTest, SizeResizesTheScreenAndPositionsFollow) {
    EXPECT_EQ(Run("size 960 540\nwait 0.1"), "");
    EXPECT_EQ(host.GetPlatform().Screen().PixelSize(), (Vec2{960, 540}));
    // With no safe area given, positions span the whole new screen: 480 + 0.5 × 960 = 960 and 270
    // + 0.5 × 540 = 540.
    EXPECT_EQ(driver.RelativeToPixel({0.5f, 0.5f}), (Vec2{960, 540}));
}

// A notched phone turned on its side: the notch moves from the top to the left.
TEST_F(ScriptDriverTest, SizeTakesTheSafeAreaOfTheRotatedScreen) {
    host.Fake().screen.pixelSize = {1080, 2340};
    host.Fake().screen.safeArea = {0, 80, 1080, 2180};
    EXPECT_EQ(Run("size 2340 1080 140,0,2060,1080\nwait 0.1"), "");
    EXPECT_EQ(host.GetPlatform().Screen().SafeArea(), (Rect{140, 0, 2060, 1080}));
    // The left edge of the safe area, not of the screen: its centre is 140 + 1030 = 1170, less
    // half the width of 2060.
    EXPECT_EQ(driver.RelativeToPixel({-0.5f, 0}), (Vec2{140, 540}));
    // Without one the safe area stays as it was.
    EXPECT_EQ(Run("size 2300 1080"), "");
    EXPECT_EQ(host.GetPlatform().Screen().SafeArea(), (Rect{140, 0, 2060, 1080}));
    // 80 + 2300 = 2380 is more than the height of 2340. The script loads and the verb fails when
    // it runs, before it has applied the new pixel size.
    EXPECT_EQ(Run("size 1080 2340 0,80,1080,2300"), "run: script.txt:1: size: the safe area does not fit in the 1080x2340 screen");
    EXPECT_EQ(host.GetPlatform().Screen().PixelSize(), (Vec2{2300, 1080})) << "a failed size changes nothing";
}

TEST_F(ScriptDriverTest, ScreenshotSavesNameDotPngInTheScreenshotsFolder) {
    EXPECT_EQ(Run("wait 0.1\nscreenshot title\nscreenshot second.png"), "");
    // The fake lists the paths it was asked to save, whether or not a picture came out, so the log
    // has to be checked separately. A name that already ends in .png does not get a second one.
    EXPECT_EQ(host.Fake().screenshots.saved, (std::vector<std::string>{"shots/title.png", "shots/second.png"}));
    // The fake platform draws nothing, and the log says so.
    EXPECT_EQ(log.Count("Screenshot shots/title.png not saved: SDL could not start"), 1u);
    EXPECT_FALSE(log.Contains("Saved screenshot"));
}

TEST_F(ScriptDriverTest, QuitEndsTheScriptThere) {
    // Quitting is a normal end, so Run reports no error. The 30 frames are the first half second
    // alone.
    EXPECT_EQ(Run("wait 0.5\nquit\nwait 10\nscreenshot never"), "");
    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_EQ(driver.Frames(), 30);
    EXPECT_TRUE(host.Fake().screenshots.saved.empty());
}

TEST_F(ScriptDriverTest, CommentsBlankLinesAndWindowsLineEndsAreFine) {
    // The carriage return must not become part of the argument, or "0.5" would fail as a number.
    // The commented-out quit must not cut the run short.
    EXPECT_EQ(Run("# a comment\n\n   \t\nwait 0.5   # half a second\r\n  wait 0.5\r\n#quit\n"), "");
    EXPECT_EQ(driver.Frames(), 60);
}

struct ErrorCase {
    std::string script;
    std::string error;
};

TEST_F(ScriptDriverTest, ScriptErrorsNameTheLineAndStopBeforeAnythingRuns) {
    // Each number must be used up to its last character and be finite, so "1s", "nan" and "inf"
    // are refused. Verbs are case-sensitive, and comment and blank lines count towards the line
    // number, as the last case shows.
    const std::vector<ErrorCase> cases = {
        {"wait 1\njump 2", "script.txt:2: unknown verb 'jump' (known verbs: move, press, quit, release, "
                           "screenshot, size, tap, wait)"},
        {"Wait 1", "script.txt:1: unknown verb 'Wait'"},
        {"wait abc", "script.txt:1: wait: SECONDS 'abc' is not a number"},
        {"wait 1s", "script.txt:1: wait: SECONDS '1s' is not a number"},
        {"wait nan", "script.txt:1: wait: SECONDS 'nan' is not a number"},
        {"wait inf", "script.txt:1: wait: SECONDS 'inf' is not a number"},
        {"wait -1", "script.txt:1: wait: SECONDS '-1' must be 0 or more"},
        {"wait 1e30", "script.txt:1: wait: SECONDS '1e30' is more than 1000000"},
        {"wait", "script.txt:1: wait takes 1 argument, got 0 (wait SECONDS)"},
        {"tap 0.1", "script.txt:1: tap takes 2 arguments, got 1 (tap X Y)"},
        {"tap 0.1 0.2 0.3", "script.txt:1: tap takes 2 arguments, got 3 (tap X Y)"},
        {"press 0,1 0", "script.txt:1: press: X '0,1' is not a number"},
        {"move 0 y", "script.txt:1: move: Y 'y' is not a number"},
        {"release now", "script.txt:1: release takes no arguments, got 1 (release)"},
        {"quit 1", "script.txt:1: quit takes no arguments, got 1 (quit)"},
        {"size 0 100", "script.txt:1: size: W '0' must be 1 or more"},
        {"size 100 12.5", "script.txt:1: size: H '12.5' is not a whole number"},
        {"size 20000 100", "script.txt:1: size: W '20000' is larger than 16384"},
        {"size 100", "script.txt:1: size takes 2 to 3 arguments, got 1 (size W H [X,Y,W,H])"},
        {"size 100 100 0,0,10,10 4", "script.txt:1: size takes 2 to 3 arguments, got 4 (size W H [X,Y,W,H])"},
        {"size 100 100 0,0,10", "script.txt:1: size: X,Y,W,H '0,0,10' is not X,Y,W,H with whole numbers"},
        {"size 100 100 -1,0,10,10", "script.txt:1: size: X,Y,W,H '-1,0,10,10' is not X,Y,W,H"},
        {"screenshot", "script.txt:1: screenshot takes 1 argument, got 0 (screenshot NAME)"},
        {"screenshot ../escape", "script.txt:1: screenshot: NAME '../escape' is not a plain file name"},
        {"screenshot sub/name", "script.txt:1: screenshot: NAME 'sub/name' is not a plain file name"},
        {"screenshot ..", "script.txt:1: screenshot: NAME '..' is not a plain file name"},
        {"# first\n\n  wait 1 # fine\ntap x 1", "script.txt:4: tap: X 'x' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        EXPECT_FALSE(driver.LoadText(c.script, "script.txt", &error));
        // Only the beginning is compared, which lets a case leave out the tail, such as the list
        // of known verbs. The full message is printed on failure.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
    // Loading ticks nothing, even where valid lines come before the bad one.
    EXPECT_EQ(host.GetScene().TickCount(), 0);
}

TEST_F(ScriptDriverTest, FingerMistakesStopTheRunAtTheirLine) {
    // These scripts are well formed and pass loading; only the state of the finger during the run
    // shows the mistake.
    const std::vector<ErrorCase> cases = {
        {"release", "run: script.txt:1: release: no finger is down (press first)"},
        {"wait 0.5\nmove 0 0\nwait 1", "run: script.txt:2: move: no finger is down (press first)"},
        {"press 0 0\npress 0.1 0.1", "run: script.txt:2: press: the finger is already down (release it first)"},
        {"press 0 0\ntap 0 0", "run: script.txt:2: tap: the finger is already down (release it first)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets its own game and driver, because a finger left down by one script would
        // change the outcome of the next.
        FakeGameHost freshHost(TestOptions());
        ScriptDriver fresh(freshHost, 1.0f / 60);
        std::string error;
        ASSERT_TRUE(fresh.LoadText(c.script, "script.txt", &error)) << error;
        EXPECT_FALSE(fresh.Run(&error));
        EXPECT_EQ("run: " + error, c.error);
    }
    // The run stopped at the failing line: the "wait 1" after it never ran.
    FakeGameHost freshHost(TestOptions());
    ScriptDriver fresh(freshHost, 1.0f / 60);
    std::string error;
    ASSERT_TRUE(fresh.LoadText("wait 0.5\nmove 0 0\nwait 1", "script.txt", &error));
    EXPECT_FALSE(fresh.Run(&error));
    EXPECT_EQ(fresh.Frames(), 30);
}

TEST_F(ScriptDriverTest, RegisteredVerbsGetCheckedArgumentsTheGameAndAWayToFail) {
    std::vector<std::string> said;
    // A Text argument takes the rest of the line as one value. Inner spaces stay, while the spaces
    // around it and a trailing comment are dropped.
    driver.RegisterVerb("say", {{"TEXT", ArgKind::Text, {}}}, [&](ScriptContext& ctx) {
        said.push_back(ctx.Word(0) + "@" + std::to_string(ctx.Line()) + "@" +
                       std::to_string(ctx.GetScene().TickCount()));
        return true;
    });
    // The argument's kind is checked at load, so "many" never reaches the handler. Returning
    // Fail's result stops the run, and the driver puts the script name and line in front of the
    // message.
    driver.RegisterVerb("expect-frames", {{"N", ArgKind::PositiveInteger, {}}}, [](ScriptContext& ctx) {
        if (ctx.Driver().Frames() != ctx.Integer(0))
            return ctx.Fail("expected " + std::to_string(ctx.Integer(0)) + " frames, ran " +
                            std::to_string(ctx.Driver().Frames()));
        return true;
    });

    EXPECT_EQ(Run("say  hello   there # not this\nwait 0.5\nsay 7 x 8\nexpect-frames 30"), "");
    EXPECT_EQ(said, (std::vector<std::string>{"hello   there@1@0", "7 x 8@3@30"}));
    // Still 30 frames: the driver's count goes on across scripts and does not restart with each
    // Run.
    EXPECT_EQ(Run("expect-frames 31"), "run: script.txt:1: expected 31 frames, ran 30");
    EXPECT_EQ(Run("say"), "load: script.txt:1: say takes 1 argument, got 0 (say TEXT)");
    EXPECT_EQ(Run("expect-frames many"), "load: script.txt:1: expect-frames: N 'many' is not a whole number");
}

// What a stop signal does: the frame in progress ends, nothing after it runs.
TEST_F(ScriptDriverTest, AStopRequestEndsTheRunAtTheEndOfTheFrame) {
    // The check has to be consulted between the frames of a wait, not just between verbs: the 5 s
    // would be 300 frames, yet the run ends after 10. Stopping this way is not reported as an
    // error.
    driver.SetStopCheck([this] { return host.GetScene().TickCount() >= 10; });
    EXPECT_EQ(Run("wait 5\ntap 0 0\nscreenshot after"), "");
    EXPECT_TRUE(driver.Stopped());
    EXPECT_EQ(driver.Frames(), 10);
    EXPECT_EQ(host.GetScene().TickCount(), 10);
    EXPECT_TRUE(host.Fake().screenshots.saved.empty());
    // This looks at the loaded script and not at what was carried out, since the screenshot line
    // was never reached.
    EXPECT_TRUE(driver.UsesVerb("screenshot"));
    EXPECT_FALSE(driver.UsesVerb("press"));
}

TEST(ScriptDriverWithoutGame, ChecksTheScriptBeforeTheGameExistsAndRunsItOnceThereIsOne) {
    ScriptDriver driver(0.1f, "shots");
    std::string error;
    EXPECT_FALSE(driver.LoadText("wait 1\nwait x", "s.txt", &error));
    EXPECT_EQ(error, "s.txt:2: wait: SECONDS 'x' is not a number");
    ASSERT_TRUE(driver.LoadText("wait 1\nscreenshot end", "s.txt", &error)) << error;
    EXPECT_FALSE(driver.Run(&error));
    EXPECT_EQ(error, "s.txt: there is no game to run the script on");

    FakeGameHost host(TestOptions());
    driver.SetHost(host);
    // The script loaded earlier survives the failed run, so giving the driver a host is enough and
    // no second load is needed.
    EXPECT_TRUE(driver.Run(&error)) << error;
    EXPECT_EQ(host.GetScene().TickCount(), 10);
    EXPECT_EQ(host.Fake().screenshots.saved, std::vector<std::string>{"shots/end.png"});
}

TEST_F(ScriptDriverTest, ScriptFilesAreReadAndNamedInErrors) {
    const vexla::fixtures::ScratchDir scratch("vexla-script-driver");
    const std::filesystem::path dir = scratch.path;
    const std::string path = (dir / "bad.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // driver reads it.
    std::ofstream(path) << "wait 0.1\nwait soon\n";
    std::string error;
    EXPECT_FALSE(driver.LoadFile(path, &error));
    EXPECT_EQ(error, path + ":2: wait: SECONDS 'soon' is not a number");

    EXPECT_FALSE(driver.LoadFile((dir / "missing.txt").string(), &error));
    // The reason after the colon comes from the system, so only the part before it is compared.
    EXPECT_EQ(error.rfind("cannot read script " + (dir / "missing.txt").string() + ": ", 0), 0u) << error;
    EXPECT_FALSE(driver.LoadFile(dir.string(), &error)) << "a folder is not an empty script";
    EXPECT_EQ(error, "cannot read script " + dir.string() + ": is a directory");
}

}  // namespace
}  // namespace vexla::app
