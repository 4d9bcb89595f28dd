// Tester mode from the title screen's hidden tap area, and the testers' performance overlay.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/PerformanceTracker.h"
#include "menus/TesterModeActivationButton.h"
#include "MenuFixture.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "scene/BackgroundSprite.h"

namespace vexla::testing {
namespace {

// This tint, the development one below and plain white all differ, so the background's colour
// alone shows a test which user type was last announced.
constexpr Colour kTesterTint{1, 0.8f, 0.9f, 1};
constexpr Colour kDevTint{0.8f, 1, 0.8f, 1};

// Drives the tester switch by taps on the hidden area and reads the outcome from the analytics
// manager, the stored preference, the service's user property and the background's tint.
class TesterModeTest : public MenuTest {
protected:
    AnalyticsManager* analytics = nullptr;
    Node* overlay = nullptr;
    SpriteDrawable* backgroundSprite = nullptr;

    void SetUp() override {
        // Must come first: the lines below use the analytics instance and the scene that the base
        // fixture sets up.
        MenuTest::SetUp();
        analytics = AnalyticsManager::instance;
        overlay = scene->CreateNode("Overlay");
        // Starts hidden, so a test that needs it showing has to switch it on itself.
        overlay->SetActive(false);
        analytics->performanceTrackerObject = overlay;
        Node* background = Listener("Background");
        backgroundSprite = background->AddComponent<SpriteDrawable>();
        auto* tint = background->AddComponent<BackgroundSprite>();
        tint->testerColour = kTesterTint;
        tint->devEnvColour = kDevTint;
        // Comes last, so the overlay and the tints are in place before the title screen opens and
        // registers the tap area.
        Show(events::OnRequestTitleScreen);
    }

    // Looks the area up afresh on every call, because it comes and goes with the title screen; the
    // result is null once its registry entry is gone.
    ClickArea* TapArea() {
        UIRegistryElement* e = UIRegistry::instance->GetElement("TesterModeActivationButton");
        return e ? e->GetNode().GetComponent<ClickArea>() : nullptr;
    }
    // Taps the hidden area `count` times, `gap` seconds from one tap to the next.
    void Taps(int count, float gap) {
        for (int i = 0; i < count; ++i) {
            ClickArea* area = TapArea();
            // Ends this helper but not the test that called it, so a missing area also shows up in
            // the checks that follow.
            ASSERT_NE(area, nullptr);
            TapAt(area->WorldCentre());
            // A tap is counted as two frames at 60 per second, so a gap of 0.4 leaves about 0.367
            // s to run. Nothing runs after the last tap: the caller decides how long to wait, and
            // with a count of 1 the gap has no effect.
            if (i + 1 < count) Run(gap - 2.0f / 60);
        }
    }
    // The empty default keeps a key that was never written apart from a stored "NONE", which the
    // tests expect by name.
    std::string Stored() { return platform.prefs.GetString("specialUserType", ""); }
};

TEST_F(TesterModeTest, TheTapAreaHangsInTheSafeAreasTopLeftCornerAtTouchSize) {
    ClickArea* area = TapArea();
    ASSERT_NE(area, nullptr);
    const Rect bounds = area->WorldBounds();
    const float touch = ScreenManager::InchesToUnits(0.4f);
    const Vec2 corner = ScreenManager::RelativePosToUnitPos({-0.5f, 0.5f});
    // The size is checked in world units converted from 0.4 inches, so it follows the screen's
    // density and not its pixel count.
    EXPECT_NEAR(bounds.w, touch, 1e-3f);
    EXPECT_NEAR(bounds.h, touch, 1e-3f);
    EXPECT_NEAR(bounds.x, corner.x, 1e-3f);
    // A rectangle's y is its lower edge, so the height is added to reach the top.
    EXPECT_NEAR(bounds.y + bounds.h, corner.y, 1e-3f);
}

TEST_F(TesterModeTest, SevenTapsCloseTogetherMakeATesterAndSevenMoreAPlayerAgain) {
    // The type and the preference change with the seventh tap itself, while the tint checked below
    // still has its old colour until the delayed announcement.
    Taps(7, 0.4f);
    EXPECT_EQ(analytics->specialUserType, SpecialUserType::TESTER);
    EXPECT_EQ(Stored(), "TESTER");
    // Announced 0.1 s later: the user property and the tint.
    EXPECT_EQ(backgroundSprite->tint, Colour::White());
    Run(0.15f);
    EXPECT_EQ(service->UserProperty("special_user_type"), "TESTER");
    EXPECT_EQ(backgroundSprite->tint, kTesterTint);

    // Longer than the half second that ends a series, so the next seven taps are counted from one.
    Run(1);
    Taps(7, 0.4f);
    Run(0.15f);
    EXPECT_EQ(Stored(), "NONE");
    EXPECT_EQ(service->UserProperty("special_user_type"), "NONE");
    EXPECT_EQ(backgroundSprite->tint, Colour::White());
}

TEST_F(TesterModeTest, APauseOfMoreThanHalfASecondStartsTheCountAgain) {
    Taps(3, 0.4f);
    Run(0.6f);
    // Nine taps in all. Had the count run on over the pause, the fourth of these would have been
    // the seventh and made a tester.
    Taps(6, 0.4f);
    EXPECT_EQ(Stored(), "NONE");
    auto* button = TapArea()->GetNode().GetComponent<TesterModeActivationButton>();
    EXPECT_EQ(button->tapsReceived, 6);
    // The seventh tap since the pause does it.
    Run(0.4f);
    // Comes 0.4 s after the sixth tap, within the half second, so it carries the count from 6 to
    // 7.
    Taps(1, 0);
    EXPECT_EQ(Stored(), "TESTER");
}

TEST_F(TesterModeTest, ADevelopmentInstallationThatTapsSevenTimesBecomesATester) {
    // Sets the type directly, without taps. Seven taps then lead from here to TESTER, as they do
    // for a player; it is from TESTER that they lead back to NONE.
    analytics->ApplySpecialUserType(SpecialUserType::DEV_ENVIRONMENT);
    Run(0.15f);
    EXPECT_EQ(backgroundSprite->tint, kDevTint);
    Taps(7, 0.4f);
    Run(0.15f);
    EXPECT_EQ(Stored(), "TESTER");
    EXPECT_EQ(backgroundSprite->tint, kTesterTint);
}

TEST_F(TesterModeTest, ATestersTapsShowAndHideTheOverlayAndAPlayersHideIt) {
    // Switched on by hand, since a player's tap could not be seen to hide an overlay that is
    // already hidden.
    overlay->SetActive(true);
    Taps(1, 0);
    EXPECT_FALSE(overlay->IsActiveSelf()) << "a player's tap hides the overlay";
    Run(1);
    analytics->ApplySpecialUserType(SpecialUserType::TESTER);
    Taps(1, 0);
    EXPECT_TRUE(overlay->IsActiveSelf());
    // Over half a second, so the taps stay single ones and do not add up towards the seven that
    // would change the user type.
    Run(0.6f);
    Taps(1, 0);
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(TesterModeTest, TheTapAreaLeavesWithTheTitleAndTakesNoMoreTaps) {
    ClickArea* area = TapArea();
    ASSERT_NE(area, nullptr);
    // Copied while the area still exists, because the taps below aim at the place it has left.
    const Vec2 at = area->WorldCentre();
    Fire(events::OnStartGameButtonPressed);
    EXPECT_EQ(TapArea(), nullptr);
    // Calls TapAt directly, as Taps would stop at its check for the area. With no pause between
    // them, these seven would have switched the type had the area still been listening.
    for (int i = 0; i < 7; ++i) TapAt(at);
    Run(0.15f);
    EXPECT_EQ(Stored(), "NONE");
}

// ---- The overlay ----------------------------------------------------------------------

class PerformanceOverlayTest : public WidgetTest {
protected:
    // The tracker and the nodes it moves are built by hand in SetUp, so tests can feed it frame
    // times through AddFrame and read back positions, colours and text.
    PerformanceTracker* tracker = nullptr;
    Node* expected = nullptr;
    Node* average = nullptr;
    SpriteDrawable* averageSprite = nullptr;
    TextDrawable* text = nullptr;

    // The screen is set in the constructor because GoogleTest runs it before SetUp, so the base
    // set-up already finds these sizes.
    PerformanceOverlayTest() {
        // A 100 dpi screen of 50 × 250 pixels with a notch: its safe area is 50 × 200
        // pixels, 0.5 × 2 inches.
        platform.screen.dpi = 100;
        platform.screen.pixelSize = {50, 250};
        platform.screen.safeArea = {0, 20, 50, 200};
        platform.device.deviceId = "ABC-DEF";
    }

    void SetUp() override {
        WidgetTest::SetUp();
        Node* root = scene->CreateNode("Overlay");
        tracker = root->AddComponent<PerformanceTracker>();
        tracker->textHolder = root->CreateChild("TextHolder");
        text = tracker->textHolder->CreateChild("Text")->AddComponent<TextDrawable>();
        tracker->textElement = text;
        tracker->graphHolder = root->CreateChild("Graph");
        expected = tracker->graphHolder->CreateChild("Expected");
        average = tracker->graphHolder->CreateChild("Average");
        averageSprite = average->AddComponent<SpriteDrawable>();
        tracker->graphExpectedLine = expected;
        tracker->graphAverageLine = average;
        tracker->averageLineSprite = averageSprite;
    }
};

TEST_F(PerformanceOverlayTest, SixtyFramesAtThirtyPerSecondDrawTheAverageLineRedAtAQuarterBelowTheMiddle) {
    // More frames than are held: the oldest (fast ones) drop out.
    for (int i = 0; i < 10; ++i) tracker->AddFrame(1.0f / 500);
    // Seventy frames are added and 60 kept. A single 500 left among them would lift the average to
    // (500 + 59 × 30) / 60, about 37.8.
    for (int i = 0; i < 60; ++i) tracker->AddFrame(1.0f / 30);
    tracker->UpdateGraph();
    ASSERT_EQ(tracker->frameDurations.size(), 60u);
    EXPECT_NEAR(tracker->GetAverageFPS(), 30, 1e-3f);
    // S = 120: the expected line at 60/120 − 0.5 and the average at 30/120 − 0.5.
    EXPECT_NEAR(expected->localPosition.y, 0, 1e-5f);
    EXPECT_NEAR(average->localPosition.y, -0.25f, 1e-5f);
    EXPECT_EQ(averageSprite->tint, (Colour{1, 0, 0, 1}));
    ASSERT_EQ(tracker->pointCells.size(), 60u);
    const Node* first = tracker->pointCells.front().Get();
    ASSERT_NE(first, nullptr);
    // The centre of the first of 60 equal columns that span −0.5 to 0.5.
    EXPECT_NEAR(first->localPosition.x, 0.5f / 60 - 0.5f, 1e-5f);
    EXPECT_NEAR(first->localPosition.y, -0.25f, 1e-5f);
    EXPECT_NEAR(first->localScale.x, 1.0f / 60, 1e-6f);
}

TEST_F(PerformanceOverlayTest, AFrameFasterThanTwiceTheExpectedRateRaisesTheScaleToIt) {
    tracker->AddFrame(1.0f / 60);
    tracker->AddFrame(1.0f / 240);
    tracker->AddFrame(0);  // counts as 0 frames per second
    tracker->UpdateGraph();
    // The mean of the frames' own rates, 100, not frames divided by total time, which would give
    // 144 here.
    EXPECT_NEAR(tracker->GetAverageFPS(), (60 + 240 + 0) / 3.0f, 1e-2f);
    ASSERT_EQ(tracker->pointCells.size(), 3u);
    EXPECT_NEAR(tracker->pointCells[1]->localPosition.y, 0.5f, 1e-5f) << "the fastest bar touches the top";
    EXPECT_NEAR(tracker->pointCells[2]->localPosition.y, -0.5f, 1e-5f);
    // The scale is now 240 instead of 120, so the expected line drops from the middle to −0.25.
    EXPECT_NEAR(expected->localPosition.y, 60.0f / 240 - 0.5f, 1e-5f);
}

// The bands for an expected rate of 60 meet at 54, nine tenths of it, and at 60; a value exactly
// on a limit belongs to the better band.
TEST_F(PerformanceOverlayTest, TheAverageLineIsYellowJustBelowTheExpectedRateAndGreenAtIt) {
    const struct {
        float average;
        Colour colour;
    } cases[] = {{53.9f, {1, 0, 0, 1}}, {54, {1, 1, 0, 1}}, {59.9f, {1, 1, 0, 1}}, {60, {0, 1, 0, 1}}, {0, {1, 0, 0, 1}}};
    for (const auto& c : cases)
        EXPECT_EQ(PerformanceTracker::AverageLineColour(c.average, 60), c.colour) << c.average;
}

// Rounding to two places comes before the zeros are dropped: 12.999 becomes 13.00 and then "13",
// and 0.004 becomes 0.00 and then nothing.
TEST_F(PerformanceOverlayTest, HundredthsHaveNoTrailingZerosNoLeadingZeroAndNothingForZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5 * 2.54, "1.27"}, {0, ""}, {0.004, ""}, {2, "2"}, {2.5, "2.5"}, {0.5, ".5"}, {0.256, ".26"},
                 {12.999, "13"}};
    for (const auto& c : cases) EXPECT_EQ(PerformanceTracker::FormatHundredths(c.value), c.text) << c.value;
}

TEST_F(PerformanceOverlayTest, TheTextGivesTheRateTheSafeAreaTheIdentifierAndTheSizes) {
    // The mean is (30 + 30 + 31 + 31) / 4; rounding halves up would show 31.
    for (int i = 0; i < 4; ++i) tracker->AddFrame(i < 2 ? 1.0f / 30 : 1.0f / 31);  // 30.5 rounds to 30
    // The sizes come from the safe area: 200 pixels at 100 dpi are 2 inches or 5.08 cm, where the
    // full 250 would give 6.35. The diagonal is √(0.5² + 2²), about 2.06 inches. The identifier is
    // broken at its dash.
    EXPECT_EQ(tracker->OverlayText(),
              "30 FPS\nx:0,\ny:20,\nwidth:50,\nheight:200\nABC\nDEF\n100 dpi\n Screen width: 1.27cm\n"
              " Screen height: 5.08cm\n Screen diagonal: 2.06in");
}

TEST_F(PerformanceOverlayTest, ItSamplesFramesOnlyWhileShown) {
    tracker->GetNode().SetActive(false);
    Tick(5);
    EXPECT_TRUE(tracker->frameDurations.empty());
    tracker->GetNode().SetActive(true);
    Tick();
    // Counted after one frame has passed, so the test does not depend on whether the frame right
    // after switching on is sampled.
    const size_t before = tracker->frameDurations.size();
    Tick(5);
    EXPECT_EQ(tracker->frameDurations.size(), before + 5);
    EXPECT_NE(text->text.find("60 FPS"), std::string::npos);
}

}  // namespace
}  // namespace vexla::testing
