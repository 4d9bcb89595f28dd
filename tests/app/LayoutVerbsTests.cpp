// The headless driver's verbs of the screen and the UI registry, on the fake machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "app/FakeGameHost.h"
#include "app/LayoutVerbs.h"
#include "app/ScriptDriver.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"
#include "layout/ScreenManager.h"
#include "platform/ClickArea.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

using app::FakeGameHost;
using app::LayoutVerbs;
using app::ScriptDriver;

// Runs short scripts through a ScriptDriver on a fake host and checks the verbs size, tap and
// expect-log, by the error that Run returns and by the state left behind. Options gives the
// starting screen, 540 by 960, with a safe area from 40 to 40 + 880 = 920. The host, driver and
// verbs live as long as one test, so a second Run in that test carries on from where the first
// stopped. Button adds something to tap and counts what reaches it.
app::AppOptions Options() {
    app::AppOptions o;
    o.size = {540, 960};
    o.safeArea = Rect{0, 40, 540, 880};
    if (const char* assets = std::getenv("VEXLA_ASSETS")) o.assetsDir = assets;
    return o;
}

class LayoutVerbsTest : public ::testing::Test {
protected:
    // The order of these three members matters: the driver is built on the host and the verbs on
    // the driver, and they are destroyed in reverse.
    FakeGameHost host{Options()};
    ScriptDriver driver{host, 1.0f / 60};
    LayoutVerbs verbs{driver};

    // Runs a script; the error, or empty on success.
    std::string Run(const std::string& script) {
        std::string error;
        // The prefix tells a script refused while being read from one that failed while running,
        // whose error starts with the script's name and line.
        if (!driver.LoadText(script, "script.txt", &error)) return "load: " + error;
        if (!driver.Run(&error)) return error;
        return "";
    }

    // The counts add up over all the scripts of a test, while releasedInside holds only the latest
    // release.
    struct Taps {
        int presses = 0, releases = 0;
        bool releasedInside = false;
    };
    // A UI element with a click area under the views, registered under id.
    Taps* Button(const std::string& id, Vec2 relativePos, Vec2 size, Vec2 offset) {
        Node* n = host.GetScene().CreateNode(id, host.Nodes().liftHolder);
        const Vec2 unit = ScreenManager::RelativePosToUnitPos(relativePos);
        n->localPosition = {unit.x, unit.y, 0};
        n->AddComponent<UIRegistryElement>()->identifier = id;
        auto* area = n->AddComponent<ClickArea>();
        area->size = size;
        area->offset = offset;
        // The handlers below keep this pointer, so it must stay valid when more buttons are added.
        // A deque does not move its elements on emplace_back; a vector could, and the pointers
        // would dangle.
        auto* taps = &taps_.emplace_back();
        area->onPress = [taps] { ++taps->presses; };
        area->onRelease = [taps](bool inside) {
            ++taps->releases;
            taps->releasedInside = inside;
        };
        return taps;
    }
    std::deque<Taps> taps_;
};

TEST_F(LayoutVerbsTest, SizeResizesAndTheScreenManagerFiresOnScreenResize) {
    EXPECT_EQ(Run("size 960 540\nexpect-log EventManager firing event with name OnScreenResize"), "");
    EXPECT_EQ(ScreenManager::instance->pixelDimensions, Vec2(960, 540));
    EXPECT_FALSE(verbs.ExpectationFailed());
}

TEST_F(LayoutVerbsTest, ExpectLogLooksOnlyAtLinesSinceTheLastExpectLog) {
    // The second line finds the event that size logged and starts the count afresh. Nothing is
    // logged during the wait, so the fourth line has 0 lines to look at and fails.
    const std::string error = Run("size 960 540\nexpect-log OnScreenResize\nwait 0.1\nexpect-log OnScreenResize");
    EXPECT_EQ(error, "script.txt:4: expect-log: no log line since the last expect-log contains 'OnScreenResize' (0 lines since then)")
        << error;
    // Set by a failed expectation, but not by other script errors such as a tap on an unknown id.
    EXPECT_TRUE(verbs.ExpectationFailed());
}

// A long run between two checks: the line that counts may come first, however many follow,
// and it is matched as it comes rather than kept.
TEST_F(LayoutVerbsTest, ExpectLogFindsALineFarBackInALongRun) {
    driver.RegisterVerb("chatter", {{"N", app::ArgKind::PositiveInteger, {}}}, [](app::ScriptContext& ctx) {
        Log("the line that counts");
        for (long long i = 0; i < ctx.Integer(0); ++i) Log("chatter " + std::to_string(i));
        return true;
    });
    // The second chatter logs "the line that counts" again, then chatter 0 to chatter 2. The check
    // for "chatter 2" matches the last of these and starts afresh, so the final check has nothing
    // left to find.
    EXPECT_EQ(Run("chatter 150000\nexpect-log the line that counts\nchatter 3\nexpect-log chatter 2\n"
                  "expect-log the line that counts"),
              "script.txt:5: expect-log: no log line since the last expect-log contains 'the line that counts' "
              "(0 lines since then)");
}

TEST_F(LayoutVerbsTest, ExpectLogTakesTheRestOfTheLineAsItsText) {
    // The safe area was given on the command line, so it stays.
    EXPECT_EQ(Run("size 700 700\nexpect-log Safe area size: (540, 880)"), "");
    // Guards against a check that passes on any text: the safe area is still 540 by 880, so this
    // one must fail.
    EXPECT_NE(Run("size 800 800\nexpect-log Safe area size: (9, 9)"), "");
}

TEST_F(LayoutVerbsTest, TapPressesAndReleasesTheCentreOfTheElementsClickArea) {
    Taps* off = Button("otherButton", {-0.3f, -0.3f}, {0.5f, 0.5f}, {0, 0});
    // A small area offset from its node: only its own centre hits it.
    Taps* taps = Button("startButton", {0.2f, 0.1f}, {0.2f, 0.2f}, {0.6f, 0});
    EXPECT_EQ(Run("wait 0.05\ntap startButton"), "");
    EXPECT_EQ(taps->presses, 1);
    EXPECT_EQ(taps->releases, 1);
    EXPECT_TRUE(taps->releasedInside);
    // The tap must reach the named element alone, not whichever one was made first.
    EXPECT_EQ(off->presses, 0);
}

TEST_F(LayoutVerbsTest, TapOfAnUnregisteredIdNamesTheId) {
    EXPECT_EQ(Run("tap continueButton"), "script.txt:1: tap: no UI element is registered under 'continueButton'");
    EXPECT_FALSE(verbs.ExpectationFailed());
}

TEST_F(LayoutVerbsTest, AnElementIsFoundByTapFromTheMomentItIsMade) {
    Button("startButton", {0, 0}, {1, 1}, {0, 0});
    // There is no wait before the tap, unlike in the test above, so the element must be registered
    // before any script time has passed.
    EXPECT_EQ(Run("tap startButton"), "");
}

TEST_F(LayoutVerbsTest, TapStillTakesARelativePosition) {
    Taps* taps = Button("middle", {0, 0}, {1, 1}, {0, 0});
    EXPECT_EQ(Run("wait 0.05\ntap 0 0"), "");
    EXPECT_EQ(taps->presses, 1);
    // This point lies outside the area, so the count stays at the 1 left by the first script.
    EXPECT_EQ(Run("tap 0.45 0.45"), "");
    EXPECT_EQ(taps->presses, 1);
}

TEST_F(LayoutVerbsTest, BadArgumentsAreCaughtWhenTheScriptIsRead) {
    // None of these scripts is ever run: LoadText alone must refuse them. The two size rows lie on
    // either side of the allowed range, 1 to 16384.
    const std::pair<const char*, const char*> cases[] = {
        {"tap", "tap takes 1 argument, got 0"},
        {"tap a b", "is neither a UI identifier nor a position X Y"},
        {"tap 0.1 0.2 0.3", "is neither a UI identifier nor a position X Y"},
        {"size 0 100", "size: W '0' must be 1 or more"},
        {"size 20000 100", "is larger than 16384"},
        {"expect-log", "expect-log takes 1 argument, got 0"},
    };
    for (auto [script, message] : cases) {
        // Declared inside the loop, so a message from one row cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(driver.LoadText(script, "script.txt", &error)) << script;
        EXPECT_NE(error.find(message), std::string::npos) << script << ": " << error;
    }
}

}  // namespace
}  // namespace vexla::testing
