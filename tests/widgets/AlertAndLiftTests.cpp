// Alert rows, and the screen lift and relax of the views container.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixtures/SceneFixture.h"
#include "platform/Log.h"
#include "layout/UIRegistryElement.h"
#include "layout/FitSpriteToScreenSize.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/AlertOverlay.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/TextBanner.h"
#include "widgets/ViewsContainer.h"

namespace vexla::testing {
namespace {

class AlertTest : public WidgetTest {
protected:
    AlertOverlay* overlay = nullptr;
    void SetUp() override {
        WidgetTest::SetUp();
        Node* n = scene->CreateNode("AlertOverlay");
        n->AddComponent<RegisterWithEventManager>();
        overlay = n->AddComponent<AlertOverlay>();
        Tick();
    }
    UIRegistryElement* Element(const std::string& id) { return UIRegistry::instance->GetElement(id); }
};

TEST_F(AlertTest, TenRowsFromTheTopOfTheSafeArea) {
    ASSERT_EQ(overlay->rowOccupants.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(overlay->rowOccupants[i], -1);
        EXPECT_NEAR(overlay->RowY(i), 0.45f - 0.1f * static_cast<float>(i), 1e-6f);
    }
}

// The scene sets alertHeight after adding the overlay; the rows follow it, and follow a
// later change too, keeping the alerts in the rows that remain.
TEST_F(AlertTest, RowsFollowAnAlertHeightSetAfterTheOverlayWasAdded) {
    Node* n = scene->CreateNode("SceneOverlay");
    n->AddComponent<RegisterWithEventManager>();
    auto* fresh = n->AddComponent<AlertOverlay>();
    fresh->alertHeight = 0.2f;
    Tick();
    ASSERT_EQ(fresh->rowOccupants.size(), 5u);
    fresh->ShowAlert("First", false, 30);
    EXPECT_NEAR(fresh->RowY(0), 0.4f, 1e-6f);
    EXPECT_NEAR(fresh->RowY(4), -0.4f, 1e-6f);

    fresh->alertHeight = 0.25f;
    fresh->ShowAlert("Second", false, 30);
    EXPECT_EQ(fresh->rowOccupants, (std::vector<int>{1, 2, -1, -1}));
    Run(0.6f);
    auto* band = UIRegistry::instance->GetElement("alertBacking2")->GetComponent<BackingBoxBanner>();
    ExpectVec2(ScreenManager::UnitPosToRelativePos(band->GetNode().localPosition.xy()), {0, 0.125f});
}

TEST_F(AlertTest, AnAlertIsADarkBandWithItsTextInFrontSlidingIntoTheFirstFreeRow) {
    overlay->ShowAlert("Seven times eight is fifty-six", false, 3);
    Tick();
    ASSERT_NE(Element("alertBacking1"), nullptr);
    ASSERT_NE(Element("alertText1"), nullptr);
    auto* band = Element("alertBacking1")->GetComponent<BackingBoxBanner>();
    auto* text = Element("alertText1")->GetComponent<TextBanner>();
    EXPECT_FLOAT_EQ(band->targetSpriteDrawable->tint.a, 0.5f);
    EXPECT_LE(band->targetSpriteDrawable->tint.r, 0.3f);
    EXPECT_LT(text->GetNode().localPosition.z, band->GetNode().localPosition.z) << "text in front of its band";
    EXPECT_TRUE(text->useLineBreaks);
    EXPECT_EQ(overlay->rowOccupants[0], 1);

    Run(0.6f);  // slid in to row 0
    ExpectVec2(ScreenManager::UnitPosToRelativePos(band->GetNode().localPosition.xy()), {0, 0.45f});
    // The band spans the safe area's width and one row's height.
    ExpectVec2(band->fitSprite->GetNode().GetComponent<SpriteDrawable>()->WorldBounds().Size(), {6, 1});

    Run(3);  // its own dismissal: the row is free again and the alert slides away
    EXPECT_EQ(overlay->rowOccupants[0], -1);
    EXPECT_EQ(Element("alertText1"), nullptr);
    Run(0.5f);
    EXPECT_TRUE(overlay->GetNode().GetComponentsInChildren<TextBanner>().empty());
}

TEST_F(AlertTest, TheEleventhAlertTakesTheOldestRowAtOnce) {
    for (int i = 1; i <= 10; ++i) overlay->ShowAlert("Alert " + std::to_string(i), false, 30);
    Tick();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(overlay->rowOccupants[i], i + 1);

    recorder->Clear();
    overlay->ShowAlert("Alert 11", false, 30);
    EXPECT_EQ(recorder->Of("OnDismissAlert"), std::vector<std::string>{"OnDismissAlert(int:1)"});
    EXPECT_EQ(overlay->rowOccupants[0], 11);
    EXPECT_EQ(Element("alertBacking1"), nullptr);
    EXPECT_EQ(Element("alertText1"), nullptr);
    ASSERT_NE(Element("alertText2"), nullptr);

    // Alert 1's own dismissal still comes; it changes nothing any more.
    Run(30.5f);
    EXPECT_EQ(overlay->rowOccupants[0], -1) << "alert 11's own time is up too";
    recorder->Clear();
    overlay->alertsShown = 20;
    overlay->rowOccupants[0] = 20;
    overlay->OnDismissAlert(1);
    EXPECT_EQ(overlay->rowOccupants[0], 20);
}

TEST_F(AlertTest, DebugAlertsShowOnlyInDebugMode) {
    overlay->ShowAlert("debug", true, 1);
    EXPECT_EQ(overlay->alertsShown, 0);
    overlay->isDebugMode = true;
    overlay->ShowAlert("debug", true, 1);
    EXPECT_EQ(overlay->alertsShown, 1);
    EXPECT_EQ(overlay->rowOccupants[0], 1);
}

TEST_F(AlertTest, BackingBoxBannerColourAlphaSizeAndAnchor) {
    Node* node = Instantiate("BackingBoxBanner");
    auto* banner = node->GetComponent<BackingBoxBanner>();
    ASSERT_NE(banner, nullptr);
    SpriteDrawable& band = *banner->targetSpriteDrawable;
    struct Case {
        Colour colour;
        float alpha;
        Colour expected;
    };
    const Case cases[] = {
        {{0.2f, 0.4f, 0.6f, 0.8f}, -1, {0.2f, 0.4f, 0.6f, 0.8f}},  // −1 keeps the colour's own alpha
        {{0.2f, 0.4f, 0.6f, 0.8f}, 0.5f, {0.2f, 0.4f, 0.6f, 0.5f}},
        {{1, 0, 0, 1}, 0, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        banner->ApplyColour(c.colour, c.alpha);
        EXPECT_EQ(band.tint, c.expected) << "alpha " << c.alpha;
    }
    banner->ApplyAlpha(0.25f);
    EXPECT_EQ(band.tint, (Colour{1, 0, 0, 0.25f})) << "the colour stays, the alpha changes";

    // The band takes the size it is given (6 × 10 safe area) ...
    banner->ApplySize({0.5f, 0.2f});
    Node& bandNode = banner->fitSprite->GetNode();
    ExpectVec2(band.WorldBounds().Size(), {3, 2});
    EXPECT_FLOAT_EQ(bandNode.localPosition.x, 0);
    // ... and an anchor, in the sprite's own units, grows with it: half the sprite's width
    // puts the band's left edge on the banner's origin, at the stored size.
    ASSERT_TRUE(band.sprite);
    banner->ApplyAnchor({band.sprite->UnitSize().x / 2, 0});
    EXPECT_TRUE(banner->fitSprite->useAnchor);
    ExpectVec2(band.WorldBounds().Size(), {3, 2});
    ExpectVec2(band.WorldBounds().Centre() - node->WorldPosition().xy(), {1.5f, 0});
}

class LiftTest : public WidgetTest {
protected:
    ViewsContainer* container = nullptr;
    Node* liftHolder = nullptr;
    void SetUp() override {
        WidgetTest::SetUp();
        Node* n = scene->CreateNode("ViewsContainer");
        n->AddComponent<RegisterWithEventManager>();
        container = n->AddComponent<ViewsContainer>();
        liftHolder = n->CreateChild("LiftHolder");
        container->liftHolder = liftHolder;
        Tick();
    }
    float LiftY() const { return liftHolder->localPosition.y; }
};

TEST_F(LiftTest, LiftThenRelax) {
    EventManager::FireEventWithObject("OnRequestScreenLift", EventArg(0.3f));
    EXPECT_TRUE(container->isLifted);
    EXPECT_FLOAT_EQ(container->screenLiftAmount, 0.3f);
    Tick(3);
    EXPECT_GT(LiftY(), 0);
    EXPECT_LT(LiftY(), 3);
    Run(0.4f);
    EXPECT_NEAR(LiftY(), 3, 1e-4f);  // 0.3 of the 10-unit safe area

    EventManager::FireEvent("OnRequestScreenRelax");
    EXPECT_FALSE(container->isLifted);
    Run(0.4f);
    EXPECT_NEAR(LiftY(), 0, 1e-4f);
}

// The keyboard closed at once after it opened (a quick tap on Done): the relax comes while
// the lift is still running, and the interface comes down and stays down; the same the
// other way round, a lift asked for while the relax runs stays up.
TEST_F(LiftTest, TheLastOfALiftAndARelaxWins) {
    for (int ticksBetween : {0, 1, 5}) {
        SCOPED_TRACE(ticksBetween);
        EventManager::FireEventWithObject("OnRequestScreenLift", EventArg(0.3f));
        Tick(ticksBetween);
        EventManager::FireEvent("OnRequestScreenRelax");
        Run(0.6f);
        EXPECT_NEAR(LiftY(), 0, 1e-4f);

        EventManager::FireEventWithObject("OnRequestScreenLift", EventArg(0.3f));
        Run(0.6f);
        EventManager::FireEvent("OnRequestScreenRelax");
        Tick(ticksBetween);
        EventManager::FireEventWithObject("OnRequestScreenLift", EventArg(0.2f));
        Run(0.6f);
        EXPECT_NEAR(LiftY(), 2, 1e-4f);
        EventManager::FireEvent("OnRequestScreenRelax");
        Run(0.6f);
    }
}

TEST_F(LiftTest, UpdateLiftAmount) {
    // While relaxed: nothing.
    EventManager::FireEventWithObject("UpdateScreenLiftAmount", EventArg(0.2f));
    Tick();
    EXPECT_FLOAT_EQ(LiftY(), 0);
    EXPECT_FLOAT_EQ(container->screenLiftAmount, 0);

    // While the lift is running: only its end changes, which it then reaches.
    EventManager::FireEventWithObject("OnRequestScreenLift", EventArg(0.3f));
    Tick(2);
    const float during = LiftY();
    EventManager::FireEventWithObject("UpdateScreenLiftAmount", EventArg(0.1f));
    EXPECT_FLOAT_EQ(LiftY(), during);
    Run(0.4f);
    EXPECT_NEAR(LiftY(), 1, 1e-4f);

    // Lifted and still: the interface jumps to the new lift at once.
    EventManager::FireEventWithObject("UpdateScreenLiftAmount", EventArg(0.25f));
    EXPECT_NEAR(LiftY(), 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(container->screenLiftAmount, 0.25f);
}

// A lift of no number, or of more than a screen (fire OnRequestScreenLift float:3e38 once
// put every view at NaN), is held to a screen either way, with a warning: every position
// stays a number.
TEST_F(LiftTest, ALiftBeyondAScreenIsHeldToOne) {
    const struct {
        float amount;
        float lift;
        const char* warning;
    } cases[] = {
        {3e38f, 1, "Screen lift of 3e+38 is more than a screen: one screen up"},
        {-3e38f, -1, "Screen lift of -3e+38 is more than a screen: one screen down"},
        {std::numeric_limits<float>::infinity(), 1, "is more than a screen"},
        {std::numeric_limits<float>::quiet_NaN(), 0, "is not a number: no lift"},
    };
    Node* view = liftHolder->CreateChild("View");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        LogCapture log;
        for (const char* event : {"OnRequestScreenLift", "UpdateScreenLiftAmount"}) {
            EventManager::FireEventWithObject(event, EventArg(c.amount));
            Run(0.4f);
            EXPECT_FLOAT_EQ(container->screenLiftAmount, c.lift);
            EXPECT_NEAR(LiftY(), 10 * c.lift, 1e-3f);
            EXPECT_TRUE(std::isfinite(view->WorldPosition().y));
        }
        EXPECT_EQ(log.Count(c.warning), 2u);
        EventManager::FireEvent("OnRequestScreenRelax");
        Run(0.4f);
    }
}

TEST_F(LiftTest, ResizeWhileRelaxedMovesTheContainerOnly) {
    platform.screen.pixelSize = {1000, 600};
    platform.screen.safeArea = {100, 0, 800, 600};
    Tick();
    EXPECT_FALSE(container->isLifted);
    ExpectVec2(container->GetNode().localPosition.xy(), screen->safeAreaUnitCentre);
    EXPECT_FLOAT_EQ(LiftY(), 0);
}

}  // namespace
}  // namespace vexla::testing
