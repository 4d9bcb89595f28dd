// The fitting components: sprites to relative or unit boxes, pinned positions, the
// letterbox and the inch-relative anchors.
#include "core/PrefabManager.h"
#include "layout/EnforceRelativeScreenPosition.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/FitSpriteToUnitSize.h"
#include "layout/InchRelativeAnchorHolder.h"
#include "fixtures/SceneFixture.h"
#include "layout/LetterboxOverlay.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

class FittingTest : public SceneTest {
protected:
    // A listening node with a sprite drawable of w × h units.
    Node* SpriteNode(float w, float h) {
        // The sprite is set before a test adds its fitter, since a fitter without a sprite has no
        // size to work from.
        Node* n = Listener("sprite");
        n->AddComponent<SpriteDrawable>()->sprite = UnitSprite(w, h);
        return n;
    }
};

// A fit style and the scale it must give to a 2 × 1 sprite in a 4 × 4 box.
struct StyleCase {
    FitStyle style;
    Vec3 scale;
};
// The width needs 4 / 2 = 2 and the height 4 / 1 = 4. INSIDE takes the 2, OUTSIDE the 4, and
// MATCH_PROPORTIONS uses both, which stretches the sprite.
const StyleCase kStyles[] = {
    {FitStyle::INSIDE, {2, 2, 1}},
    {FitStyle::OUTSIDE, {4, 4, 1}},
    {FitStyle::MATCH_PROPORTIONS, {2, 4, 1}},
};

TEST_F(FittingTest, ATwoByOneSpriteInAFourByFourUnitBox) {
    for (const auto& c : kStyles) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Node* n = SpriteNode(2, 1);
        auto* fit = n->AddComponent<FitSpriteToUnitSize>();
        fit->fitStyle = c.style;
        fit->FitInsideUnitDims({4, 4});
        EXPECT_EQ(n->localScale, c.scale);
        // The call also stores the box, so that a later refit uses the same one.
        EXPECT_EQ(fit->unitDims, Vec2(4, 4));
    }
}

TEST_F(FittingTest, ATwoByOneSpriteInARelativeBoxOfFourByFourUnits) {
    for (const auto& c : kStyles) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Node* n = SpriteNode(2, 1);
        auto* fit = n->AddComponent<FitSpriteToScreenSize>();
        fit->fitStyle = c.style;
        // On the 6 × 10 unit screen this is 4 units each way, the same box as in the unit test, so
        // the same table applies. 4 / 6 is not exact in a float, hence the tolerance below.
        fit->relativeScreenDims = {4.0f / 6, 0.4f};
        Tick();  // fits on its first frame
        EXPECT_NEAR(n->localScale.x, c.scale.x, 1e-5);
        EXPECT_NEAR(n->localScale.y, c.scale.y, 1e-5);
        EXPECT_EQ(n->localScale.z, 1);
    }
}

// The scale has to be worked out from the sprite's own size. If it were taken from the size
// already scaled, a second call would change the result.
TEST_F(FittingTest, FittingTwiceGivesTheSameScale) {
    Node* n = SpriteNode(2, 1);
    auto* fit = n->AddComponent<FitSpriteToScreenSize>();
    fit->FitInsideRelativeScreenDims({0.5f, 0.5f});
    const Vec3 once = n->localScale;
    fit->FitInsideRelativeScreenDims({0.5f, 0.5f});
    EXPECT_EQ(n->localScale, once);
    // Half the screen is 3 × 5 units. The width allows 3 / 2 = 1.5 and the height 5 / 1 = 5, and
    // INSIDE takes the smaller.
    EXPECT_EQ(once, Vec3(1.5f, 1.5f, 1));
}

// The touch size is 0.3 units on this screen. It is a lower limit for each side of the box,
// applied before the scale is worked out, so a side that is already large enough does not change.
TEST_F(FittingTest, MinimumInchesRaiseAThinBoxToTheTouchSize) {
    Node* n = SpriteNode(1, 1);
    auto* fit = n->AddComponent<FitSpriteToScreenSize>();
    fit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    fit->enforceMinimumInches = true;
    fit->FitInsideRelativeScreenDims({0.5f, 0.01f});
    EXPECT_NEAR(n->localScale.x, 3.0f, 1e-5);  // width unchanged
    EXPECT_NEAR(n->localScale.y, 0.3f, 1e-5);  // 0.1 units grown to 0.3

    auto* unitFit = SpriteNode(1, 1)->AddComponent<FitSpriteToUnitSize>();
    unitFit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    unitFit->enforceMinimumInches = true;
    // A height of 0.05 units is below the limit and is raised to the same 0.3 as in the screen
    // fitter.
    unitFit->FitInsideUnitDims({2, 0.05f});
    EXPECT_NEAR(unitFit->GetNode().localScale.y, 0.3f, 1e-5);
}

TEST_F(FittingTest, TheAnchorGrowsWithTheSprite) {
    Node* n = SpriteNode(1, 1);
    n->localPosition.z = -1;
    auto* fit = n->AddComponent<FitSpriteToUnitSize>();
    fit->useAnchor = true;
    fit->anchor = {0.5f, 0};
    fit->FitInsideUnitDims({3, 3});
    // The anchor counts in sprite sizes: 0.5 of the fitted width of 3 is 1.5 units. The depth is
    // not touched.
    EXPECT_EQ(n->localPosition, Vec3(1.5f, 0, -1));
}

TEST_F(FittingTest, BandRelativeBoxesMeasureTheBandBetweenTheBanners) {
    Node* n = SpriteNode(1, 1);
    auto* fit = n->AddComponent<FitSpriteToScreenSize>();
    fit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    fit->relativeToBoundingBanners = true;
    // Only the height is affected by the banners: the width is still half of 6 units, but the
    // height is half of 8 and not half of 10.
    fit->FitInsideRelativeScreenDims({0.5f, 0.5f});
    EXPECT_NEAR(n->localScale.x, 3.0f, 1e-5);
    EXPECT_NEAR(n->localScale.y, 4.0f, 1e-5);  // half of the 8-unit band
}

TEST_F(FittingTest, WithoutASpriteTheNodeKeepsScaleOne) {
    LogCapture log;
    Node* n = Listener("empty");
    // This node has a drawable with no sprite in it, while the second node below has no drawable
    // at all. Both cases must reset the scale to one and not leave the old 5.
    n->AddComponent<SpriteDrawable>();
    n->localScale = {5, 5, 5};
    auto* unitFit = n->AddComponent<FitSpriteToUnitSize>();
    unitFit->FitInsideUnitDims({2, 2});
    EXPECT_EQ(n->localScale, Vec3::One());
    EXPECT_TRUE(log.Contains("FitSpriteToUnitSize.FitInsideUnitDims NO SPRITE!!!"));

    Node* m = Listener("bare");
    m->localScale = {5, 5, 5};
    m->AddComponent<FitSpriteToScreenSize>()->FitInsideRelativeScreenDims({0.5f, 0.5f});
    EXPECT_EQ(m->localScale, Vec3::One());
}

TEST_F(FittingTest, ResizeRefitsOnlyWhileEnabled) {
    Node* on = SpriteNode(1, 1);
    auto* fitOn = on->AddComponent<FitSpriteToScreenSize>();
    fitOn->fitStyle = FitStyle::MATCH_PROPORTIONS;
    fitOn->relativeScreenDims = {0.5f, 0.5f};
    Node* off = SpriteNode(1, 1);
    auto* fitOff = off->AddComponent<FitSpriteToUnitSize>();
    fitOff->unitDims = {2, 2};
    Tick();
    EXPECT_EQ(off->localScale, Vec3(2, 2, 1));
    fitOff->enabled = false;
    // A scale that no fit would give here, so any refit of the disabled component would show.
    off->localScale = {7, 7, 1};

    Resize(1000, 600);
    Tick();
    // The screen stays 10 units high, so 600 pixels make 60 pixels a unit. The width is 1000 / 60
    // units, and half of that is 1000 / 120.
    EXPECT_NEAR(on->localScale.x, 1000 / 120.0f, 1e-4);  // half of the 16.7-unit width
    EXPECT_NEAR(on->localScale.y, 5.0f, 1e-5);
    EXPECT_EQ(off->localScale, Vec3(7, 7, 1));
}

// A view may change a fitter's box or a pinned position after the first frame: it takes
// effect in the next frame.
TEST_F(FittingTest, BoxesAndPositionsSetAfterTheFirstFrameTakeEffect) {
    Node* screenFitted = SpriteNode(1, 1);
    auto* screenFit = screenFitted->AddComponent<FitSpriteToScreenSize>();
    screenFit->relativeScreenDims = {0.5f, 0.5f};  // 3 × 5 units: INSIDE gives scale 3
    Node* unitFitted = SpriteNode(1, 1);
    auto* unitFit = unitFitted->AddComponent<FitSpriteToUnitSize>();
    unitFit->unitDims = {2, 2};
    Node* pinned = Listener("pinned");
    auto* pin = pinned->AddComponent<EnforceRelativeScreenPosition>();
    pin->screenPosition = {0, 0.5f};
    Tick();
    EXPECT_NEAR(screenFitted->localScale.x, 3, 1e-5);
    EXPECT_EQ(unitFitted->localScale, Vec3(2, 2, 1));

    // From here on only fields are changed. No fit method is called, so the next tick has to
    // notice the new values by itself.
    screenFit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    unitFit->unitDims = {3, 1};
    unitFit->fitStyle = FitStyle::OUTSIDE;
    pin->screenPosition = {0.5f, 0};
    Tick();
    EXPECT_NEAR(screenFitted->localScale.x, 3, 1e-5);
    EXPECT_NEAR(screenFitted->localScale.y, 5, 1e-5);
    // The box asks for 3 in width and 1 in height, and OUTSIDE takes the larger for both axes.
    EXPECT_EQ(unitFitted->localScale, Vec3(3, 3, 1));
    // Positions are measured from the centre, so 0.5 of the 6-unit width is 3 units, the right
    // edge.
    ExpectVec2(pinned->localPosition.xy(), {3, 0});
}

TEST_F(FittingTest, APinnedPositionFollowsTheSafeAreaThroughARotation) {
    Node* n = Listener("pinned");
    n->localPosition.z = -3;
    n->AddComponent<EnforceRelativeScreenPosition>()->screenPosition = {0, 0.5f};
    Tick();
    EXPECT_EQ(n->localPosition, Vec3(0, 5, -3));
    // Landscape with a 100-pixel system bar at the top: 500 of 600 pixels are safe.
    Resize(1000, 600, {0, 0, 1000, 500});
    Tick();
    // The height is measured on the safe area: half of its 500 pixels is 250, at 60 pixels a unit
    // about 4.17 units. Half of the full height would have given 5.
    ExpectVec2(n->localPosition.xy(), {0, 250 / 60.0f});  // the middle of the new top edge
    EXPECT_EQ(n->localPosition.z, -3);
}

TEST_F(FittingTest, TheLetterboxPutsItsHoldersOnTheEdgesAtTwiceTheSafeArea) {
    Node* root = Listener("letterbox");
    auto* overlay = root->AddComponent<LetterboxOverlay>();
    Node* top = root->CreateChild("top");
    Node* bottom = root->CreateChild("bottom");
    Node* left = root->CreateChild("left");
    Node* right = root->CreateChild("right");
    overlay->topBarHolder = top;
    overlay->bottomBarHolder = bottom;
    overlay->leftBarHolder = left;
    overlay->rightBarHolder = right;
    // Unlike a pinned position, a holder does not keep its depth: this 4 is back to 0 after the
    // tick.
    top->localPosition.z = 4;
    Tick();
    EXPECT_EQ(top->localPosition, Vec3(0, 5, 0));
    EXPECT_EQ(bottom->localPosition, Vec3(0, -5, 0));
    EXPECT_EQ(left->localPosition, Vec3(-3, 0, 0));
    EXPECT_EQ(right->localPosition, Vec3(3, 0, 0));
    for (Node* h : {top, bottom, left, right}) {
        // Twice the 6 × 10 area. Every holder gets the full size in both directions, whichever
        // edge it belongs to.
        EXPECT_EQ(h->localScale.x, 12);
        EXPECT_EQ(h->localScale.y, 20);
    }
    Resize(1200, 600);
    Tick();
    ExpectVec3(top->localPosition, {0, 5, 0});
    // 1200 pixels at 60 a unit are 20 units, so the right edge is at 10 and twice the width is 40.
    ExpectVec3(right->localPosition, {10, 0, 0});
    ExpectVec2(left->localScale.xy(), {40, 20});
}

class AnchorTest : public FittingTest {
protected:
    void SetUp() override {
        FittingTest::SetUp();
        // The holder clones this template for its anchors, so it has to be registered before the
        // first tick, when they are made. The empty function leaves each clone a bare node.
        managers->AddComponent<PrefabManager>()->AddPrefab("EmptyNode", [](Node&) {});
    }
    // The offsets are given before the first tick, since one anchor is made for each of them.
    InchRelativeAnchorHolder* Holder(std::vector<float> offsets) {
        auto* h = Listener("anchors")->AddComponent<InchRelativeAnchorHolder>();
        h->offsets = std::move(offsets);
        return h;
    }
};

TEST_F(AnchorTest, AnchorsAreOneUnitApartWhenTheTouchSizeIsSmaller) {
    auto* h = Holder({-1, -2});  // 0.4 inch is 0.3 units here
    Tick();
    ASSERT_EQ(h->anchors.size(), 2u);
    // The distance for an offset of 1 is the larger of one unit and the touch size. With 0.3 units
    // the full unit wins, and each offset is multiplied by 1.
    EXPECT_EQ(h->GetAnchor(0)->localPosition, Vec3(0, -1, 0));
    EXPECT_EQ(h->GetAnchor(1)->localPosition, Vec3(0, -2, 0));
    EXPECT_EQ(h->GetAnchor(0)->GetParent(), &h->GetNode());
    EXPECT_EQ(h->GetAnchor(0)->name, "EmptyNode");
    // An index past the last anchor gives null.
    EXPECT_EQ(h->GetAnchor(2), nullptr);
}

TEST_F(AnchorTest, AnchorsAreATouchSizeApartWhenTheTouchSizeIsLarger) {
    // At 100 pixels a unit this makes the touch size larger than one unit, so it now sets the
    // distance: -1 * 1.5 and -2 * 1.5.
    platform.screen.dpi = 375;  // 0.4 inch is 150 pixels: 1.5 units
    auto* h = Holder({-1, -2});
    Tick();
    ASSERT_EQ(h->anchors.size(), 2u);
    EXPECT_NEAR(h->GetAnchor(0)->localPosition.y, -1.5f, 1e-5);
    EXPECT_NEAR(h->GetAnchor(1)->localPosition.y, -3.0f, 1e-5);

    // Landscape 1000 × 600: 150 pixels are now 2.5 units. The same anchors move.
    Resize(1000, 600);
    Tick();
    // Still two: a resize must move the existing anchors and not add a second set, because other
    // nodes may hang from them.
    ASSERT_EQ(h->anchors.size(), 2u);
    EXPECT_NEAR(h->GetAnchor(0)->localPosition.y, -2.5f, 1e-5);
    EXPECT_NEAR(h->GetAnchor(1)->localPosition.y, -5.0f, 1e-5);
}

// Uses the plain fixture because AnchorTest would register the template. The holder then stays
// empty, GetAnchor() gives null, and the log names the template that was wanted.
TEST_F(FittingTest, AnchorsWithoutTheEmptyNodeTemplateAreNotMade) {
    LogCapture log;
    auto* h = Listener("anchors")->AddComponent<InchRelativeAnchorHolder>();
    h->offsets = {1, 2};
    Tick();
    EXPECT_TRUE(h->anchors.empty());
    EXPECT_EQ(h->GetAnchor(0), nullptr);
    EXPECT_TRUE(log.Contains("EmptyNode"));
}

}  // namespace
}  // namespace vexla::testing
