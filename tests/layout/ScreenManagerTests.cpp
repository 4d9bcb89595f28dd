// Screen measurement, the coordinate conversions and resize detection.
#include <cmath>
#include <regex>

#include "fixtures/SceneFixture.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

class ScreenManagerTest : public SceneTest {};

TEST_F(ScreenManagerTest, MeasuresTheSafeAreaInUnitsAndAsksForSixtyFramesPerSecond) {
    ExpectVec2(screen->pixelDimensions, {600, 1000});
    ExpectVec2(screen->unitDimensions, {6, 10});
    ExpectVec2(screen->safeAreaUnitCentre, {0, 0});
    EXPECT_EQ(platform.screen.targetFrameRate, 60);
    EXPECT_EQ(ScreenManager::instance, screen);
}

TEST_F(ScreenManagerTest, ConversionsOnASixByTenSafeArea) {
    ExpectVec2(ScreenManager::RelativePosToUnitPos({0.25f, 0.5f}), {1.5f, 5.0f});
    ExpectVec2(ScreenManager::UnitPosToRelativePos({1.5f, 5.0f}), {0.25f, 0.5f});
    EXPECT_NEAR(ScreenManager::RelativeDistanceInUnits(0.1f), 0.6f, 1e-5);  // a tenth of the width
    EXPECT_NEAR(ScreenManager::RelativeDistanceInPixels(0.1f), 60.0f, 1e-4);
    ExpectVec2(ScreenManager::RelativePosToPixels({0.5f, 0.25f}), {300, 250});
    ExpectVec2(ScreenManager::PixelPosToRelative({300, 250}), {0.5f, 0.25f});
    // A displacement of the full pixel width is the safe area's unit width.
    ExpectVec2(ScreenManager::PixelPosToUnitPos({600, 0}), {6, 0});
    EXPECT_NEAR(ScreenManager::PixelDistanceToInches(150), 2.0f, 1e-5);
    EXPECT_NEAR(ScreenManager::InchesToPixels(2), 150.0f, 1e-4);
    EXPECT_NEAR(ScreenManager::InchesToUnits(0.4f), 0.3f, 1e-5);
    EXPECT_NEAR(ScreenManager::UnitDistanceToInches(0.3f), 0.4f, 1e-5);
    EXPECT_NEAR(ScreenManager::InchesToCentimetres(2), 5.08f, 1e-5);
}

TEST_F(ScreenManagerTest, MinimumInchBoundsGrowEachAxisSeparatelyAndNeverShrink) {
    ExpectVec2(ScreenManager::BoundUnitDimsForMinInches({2.0f, 0.05f}), {2.0f, 0.3f});
    ExpectVec2(ScreenManager::BoundUnitDimsForMinInches({2.0f, 0.5f}), {2.0f, 0.5f});
    ExpectVec2(ScreenManager::BoundUnitDimsForMinInches({0.1f, 0.1f}), {0.3f, 0.3f});
    ExpectVec2(ScreenManager::BoundRelativeDimsForMinInches({0.5f, 0.01f}), {0.5f, 0.03f});
}

TEST_F(ScreenManagerTest, BandRelativePositionsMeasureYBetweenTheBannerMargins) {
    // The margin is max(0.1 × 10, 0.3) = 1 unit, so the band is 8 units high.
    EXPECT_NEAR(ScreenManager::BoundingBannerMarginInUnits(), 1.0f, 1e-5);
    ExpectVec2(ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners({0.25f, 0.5f}), {1.5f, 4.0f});
    ExpectVec2(ScreenManager::UnitPosToRelativePosRelativeToBoundingBanners({1.5f, 4.0f}), {0.25f, 0.5f});
}

TEST_F(ScreenManagerTest, TheBannerMarginIsAtLeastTheMinimumTouchSize) {
    // At 750 dpi, 0.4 inch is 3 units: more than a tenth of the safe area's height.
    platform.screen.dpi = 750;
    EXPECT_NEAR(ScreenManager::BoundingBannerMarginInUnits(), 3.0f, 1e-4);
    ExpectVec2(ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners({0, 0.5f}), {0, 2.0f});
}

TEST_F(ScreenManagerTest, ConversionsReadTheDpiAtTheMomentOfTheCall) {
    platform.screen.dpi = 150;
    EXPECT_NEAR(ScreenManager::InchesToUnits(0.4f), 0.6f, 1e-5);
}

// A notched phone: 1080 x 2340 at 420 dpi with a safe area 2150 pixels high. An inch is
// 420 pixels wherever the safe area ends, so 0.4 inch is 168 of its 2150 pixels.
class NotchedScreenManagerTest : public SceneTest {
public:
    NotchedScreenManagerTest() : SceneTest({1080, 2340}, 420, {0, 60, 1080, 2150}) {}
};

TEST_F(NotchedScreenManagerTest, InchesAreMeasuredAgainstTheSafeAreaNotTheWholeScreen) {
    const float unitsPerPixel = screen->unitDimensions.y / 2150;
    EXPECT_NEAR(ScreenManager::InchesToUnits(0.4f), 168 * unitsPerPixel, 1e-4);
    EXPECT_NEAR(ScreenManager::UnitDistanceToInches(420 * unitsPerPixel), 1.0f, 1e-4);
    // The minimum touch size covers 168 real pixels.
    const Vec2 bounded = ScreenManager::BoundUnitDimsForMinInches({0, 0});
    EXPECT_NEAR(bounded.y / unitsPerPixel, 168.0f, 0.05f);
}

TEST_F(ScreenManagerTest, AScreenWithoutDpiLeavesMinimumBoundsUnchanged) {
    platform.screen.dpi = 0;
    EXPECT_EQ(ScreenManager::InchesToUnits(0.4f), 0.0f);
    ExpectVec2(ScreenManager::BoundUnitDimsForMinInches({0.01f, 0.02f}), {0.01f, 0.02f});
    EXPECT_TRUE(std::isinf(ScreenManager::UnitDistanceToInches(1)));
    EXPECT_TRUE(std::isinf(ScreenManager::PixelDistanceToInches(1)));
}

TEST_F(ScreenManagerTest, RotationSwapsTheSizesAndFiresOnScreenResizeOnceInThatFrame) {
    auto* rec = Listener("listener")->AddComponent<MessageRecorder>();
    Tick(2);
    EXPECT_EQ(rec->Count("OnScreenResize"), 0u);

    Resize(1000, 600);
    Tick();
    EXPECT_EQ(rec->received, std::vector<std::string>{"OnScreenResize@3"});
    ExpectVec2(screen->pixelDimensions, {1000, 600});
    // The camera shows 10 units of the screen's height in either orientation.
    ExpectVec2(screen->unitDimensions, {1000 / 60.0f, 10});
    // Landscape: a relative distance counts against the shorter side, now the height.
    EXPECT_NEAR(ScreenManager::RelativeDistanceInUnits(0.1f), 1.0f, 1e-5);
    ExpectVec2(ScreenManager::RelativePosToUnitPos({0.5f, 0.5f}), {1000 / 120.0f, 5});

    Tick(3);
    EXPECT_EQ(rec->received.size(), 1u);
}

TEST_F(ScreenManagerTest, TheFirstMeasurementFiresOnScreenResize) {
    LogCapture log;
    BuildScene();
    EXPECT_TRUE(log.Contains("EventManager firing event with name OnScreenResize"));
    EXPECT_TRUE(log.Contains("Safe area position: (0, 0)"));
    EXPECT_TRUE(log.Contains("Safe area size: (600, 1000)"));
    // The first frame measures again only when scene values changed the settings.
    Tick(2);
    EXPECT_EQ(log.Count("Safe area size"), 1u);
    EXPECT_EQ(log.Count("name OnScreenResize"), 1u);
}

TEST_F(ScreenManagerTest, WithoutABusTheFirstMeasurementIsStillValid) {
    LogCapture log;
    BuildScene(/*withBus=*/false);
    ExpectVec2(screen->unitDimensions, {6, 10});
    EXPECT_FALSE(log.Contains("EventManager missing"));
    Tick();
    EXPECT_FALSE(log.Contains("EventManager missing"));
}

TEST_F(ScreenManagerTest, ASafeAreaChangeAloneIsNotNoticedUntilThePixelSizeChanges) {
    Tick();
    platform.screen.safeArea = {0, 0, 600, 900};
    Tick(2);
    ExpectVec2(screen->unitDimensions, {6, 10});
    Resize(600, 1001, {0, 0, 600, 900});
    Tick();
    EXPECT_NEAR(screen->unitDimensions.y, 900 * 10.0f / 1001, 1e-4);
}

TEST_F(ScreenManagerTest, TheDebugSafeAreaSetBeforeTheFirstFrameReplacesThePlatformsOne) {
    screen->useDEBUG_safeArea = true;
    screen->DEBUG_safeArea = {100, 0, 400, 800};
    Tick();
    ExpectVec2(screen->unitDimensions, {4, 8});
    // Pixel (300, 400) is 1 unit below the camera's centre.
    ExpectVec2(screen->safeAreaUnitCentre, {0, -1});
}

TEST_F(ScreenManagerTest, AScreenOfNoSizeKeepsTheLastMeasurement) {
    auto* rec = Listener("listener")->AddComponent<MessageRecorder>();
    Tick();
    Resize(0, 0);
    Tick();
    ExpectVec2(screen->unitDimensions, {6, 10});
    ExpectVec2(ScreenManager::UnitPosToRelativePos({3, 5}), {0.5f, 0.5f});
    EXPECT_EQ(rec->Count("OnScreenResize"), 0u);
    // Restored to its old size: nothing changed, so nothing to tell.
    Resize(600, 1000);
    Tick();
    EXPECT_EQ(rec->Count("OnScreenResize"), 0u);
}

TEST_F(ScreenManagerTest, UnitToRelativeOnAZeroAxisGivesZeroNotInfinity) {
    screen->unitDimensions = {0, 0};
    ExpectVec2(ScreenManager::UnitPosToRelativePos({1, 1}), {0, 0});
    ExpectVec2(ScreenManager::UnitPosToRelativePosRelativeToBoundingBanners({1, 1}), {0, 0});
}

TEST_F(ScreenManagerTest, TheSpaceBarSavesAScreenshotOnlyWhenAllowed) {
    Tick();
    platform.input.PressKey("Space");
    Tick();
    EXPECT_TRUE(platform.screenshots.saved.empty());

    screen->DEBUG_allowScreenshots = true;
    platform.input.PressKey("s");
    Tick();
    EXPECT_TRUE(platform.screenshots.saved.empty());
    platform.input.PressKey("Space");
    Tick();
    ASSERT_EQ(platform.screenshots.saved.size(), 1u);
    EXPECT_TRUE(std::regex_match(platform.screenshots.saved[0], std::regex("Screenshot[1-9][0-9]{4}\\.png")))
        << platform.screenshots.saved[0];
    Tick();  // the key went down in one frame only
    EXPECT_EQ(platform.screenshots.saved.size(), 1u);
}

// A phone with a notch at the top: 1080 × 2340 pixels, the top 140 pixels unsafe.
class NotchedScreenTest : public SceneTest {
protected:
    NotchedScreenTest() : SceneTest({1080, 2340}, 400, {0, 0, 1080, 2200}) {}
};

TEST_F(NotchedScreenTest, TheSafeAreaCentreLiesBelowTheCameraAndItsTopEdgeOnTheNotchBand) {
    const float unitsPerPixel = 10.0f / 2340;
    EXPECT_NEAR(screen->unitDimensions.y, 2200 * unitsPerPixel, 1e-4);
    EXPECT_NEAR(screen->unitDimensions.x, 1080 * unitsPerPixel, 1e-4);
    ExpectVec2(screen->safeAreaUnitCentre, {0, -70 * unitsPerPixel});
    // Relative (0, 0.5) under a node at the safe area's centre is the notch band's lower
    // edge, 2200 pixels up, not the screen's top edge.
    const Vec2 top = screen->safeAreaUnitCentre + ScreenManager::RelativePosToUnitPos({0, 0.5f});
    ExpectVec2(camera->WorldToScreen(top), {540, 2200}, 1e-2f);
}

}  // namespace
}  // namespace vexla::testing
