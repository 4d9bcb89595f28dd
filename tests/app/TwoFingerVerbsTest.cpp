// The driver's two-finger verbs, on the fake platform: they put two touches down, move and
// lift them, and pinch a close-up sticker as two fingers would.
#include "app/TwoFingerVerbs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FakeGameHost.h"
#include "app/ScriptDriver.h"
#include "platform/Node.h"
#include "stickers/views/CompoundStickerTile.h"
#include "stickers/views/StickerGalleryItem.h"

namespace vexla::app {
namespace {

// Drives the two-finger verbs with short scripts and checks the touches they leave, the sticker
// they pinch and the errors they report. Run loads and plays a script on the fixture's one host
// and driver, so fingers put down by one call are still down in the next and a test can look at
// them in between. It returns an empty string on success; otherwise the prefix tells a script
// rejected while loading from one that failed while running.
class TwoFingerVerbsTest : public testing::Test {
protected:
    static AppOptions Options() {
        AppOptions o;
        o.assetsDir = VEXLA_TEST_ASSETS;
        return o;
    }
    TwoFingerVerbsTest() : host(Options()), driver(host, 1.0f / 60, "shots") { RegisterTwoFingerVerbs(driver); }

    std::string Run(const std::string& script) {
        std::string error;
        if (!driver.LoadText(script, "script.txt", &error)) return "load: " + error;
        if (!driver.Run(&error)) return "run: " + error;
        return "";
    }
    // Returns a snapshot by value, so a test has to fetch it again after a move.
    std::vector<Touch> Touches() { return host.GetPlatform().Input().Touches(); }

    FakeGameHost host;
    ScriptDriver driver;
};

TEST_F(TwoFingerVerbsTest, FingersGoDownMoveAndLiftAtRelativePositions) {
    ASSERT_EQ(Run("press2 -0.25 0 0.25 0"), "");
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].pixel, driver.RelativeToPixel({-0.25f, 0}));
    EXPECT_EQ(touches[1].pixel, driver.RelativeToPixel({0.25f, 0}));
    // The script has no wait, yet the scene has ticked twice: press2 itself lets ticks pass.
    EXPECT_EQ(host.GetScene().TickCount(), 2);

    ASSERT_EQ(Run("move2 0 -0.25 0 0.25"), "");
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].pixel, driver.RelativeToPixel({0, -0.25f}));
    EXPECT_EQ(touches[1].pixel, driver.RelativeToPixel({0, 0.25f}));

    ASSERT_EQ(Run("release2"), "");
    EXPECT_TRUE(Touches().empty());
}

TEST_F(TwoFingerVerbsTest, PinchAndTurnACloseUp) {
    Node* node = host.GetScene().CreateNode("StickerGalleryItem");
    auto* item = node->AddComponent<StickerGalleryItem>();
    // The close-up state is set by hand, with a base scale of 1, so the node's final scale equals
    // the pinch factor.
    item->isShowingInCentre = true;
    item->defaultFullscreenScale = 1;
    // 0.2 → 0.4 safe-area widths apart, turned a quarter anticlockwise.
    ASSERT_EQ(Run("press2 -0.1 0 0.1 0\nmove2 0 -0.2 0 0.2\nrelease2\nwait 0.1"), "");
    // Relative x and y units differ in pixels, and the fingers start side by side but end one
    // above the other. On a 400 by 800 area the gap would grow from 0.2 * 400 = 80 to 0.4 * 800 =
    // 320 pixels, a factor of 4, which is 2 * 800 / 400.
    const float heightOverWidth = driver.RelativeToPixel({0, 1}).y - driver.RelativeToPixel({0, 0}).y;
    const float width = driver.RelativeToPixel({1, 0}).x - driver.RelativeToPixel({0, 0}).x;
    EXPECT_NEAR(node->localScale.x, 2 * heightOverWidth / width, 1e-3);
    EXPECT_NEAR(item->cachedRotation, 90, 1e-3);
}

TEST_F(TwoFingerVerbsTest, TheTileShowcaseHasItsTilesAndACloseUpToPinch) {
    // Both finger pairs are horizontal, so the gap grows from 0.2 to 0.4 of the same width and the
    // factor is exactly 2, with no correction for the screen's shape.
    ASSERT_EQ(Run("wait 1\nshow-sticker-tiles\npress2 -0.1 -0.12 0.1 -0.12\nmove2 -0.2 -0.12 0.2 -0.12"), "");
    Node& root = host.GetScene().Root();
    EXPECT_EQ(root.GetComponentsInChildren<CompoundStickerTile>().size(), 5u);
    auto items = root.GetComponentsInChildren<StickerGalleryItem>();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0]->fullscreenScaleMultiplier, 2, 1e-3);
}

TEST_F(TwoFingerVerbsTest, MistakesAreReportedWithTheLine) {
    // Wrong argument counts and non-numbers are caught while loading, before anything runs. The
    // finger-state mistakes depend on what earlier lines did, so they appear while running.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"press2 0 0 0", "load: script.txt:1: press2 takes 4 arguments, got 3 (press2 X1 Y1 X2 Y2)"},
        {"move2 0 0 a 0", "load: script.txt:1: move2: X2 'a' is not a number"},
        {"release2 now", "load: script.txt:1: release2 takes no arguments, got 1 (release2)"},
        {"wait 1\nmove2 0 0 0 0", "run: script.txt:2: move2: no two fingers are down (press2 first)"},
        {"release2", "run: script.txt:1: release2: no two fingers are down (press2 first)"},
        {"press2 0 0 0.1 0\npress2 0 0 0.1 0", "run: script.txt:2: press2: two fingers are already down (release2 first)"},
        {"press 0 0\npress2 0 0 0.1 0", "run: script.txt:2: press2: the finger of press is down (release it first)"},
    };
    for (const auto& [script, error] : cases) {
        // A new host for each case, because some scripts stop with fingers still down, and those
        // would change the outcome of the next script.
        FakeGameHost freshHost(Options());
        ScriptDriver fresh(freshHost, 1.0f / 60, "shots");
        RegisterTwoFingerVerbs(fresh);
        std::string problem;
        if (!fresh.LoadText(script, "script.txt", &problem))
            problem = "load: " + problem;
        else if (!fresh.Run(&problem))
            problem = "run: " + problem;
        else
            problem.clear();
        // A script that unexpectedly succeeds leaves an empty problem, which matches none of the
        // expected texts and so fails here.
        EXPECT_EQ(problem, error) << script;
    }
}

}  // namespace
}  // namespace vexla::app
