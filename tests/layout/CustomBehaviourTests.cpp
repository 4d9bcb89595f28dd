// The component base: cached lookups, the tween conveniences and the subtree switches.
#include "layout/UIRegistryElement.h"
#include "layout/CustomBehaviour.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/FitSpriteToUnitSize.h"
#include "fixtures/SceneFixture.h"
#include "platform/ClickArea.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"

namespace vexla::testing {
namespace {

// Adds nothing of its own, so what these tests see is the behaviour of the base class.
class Behaviour : public CustomBehaviour {};

// A component kind of a later layer that honours the minimum touch size.
class SizedWidget : public CustomBehaviour {
public:
    bool useMinimum = false;
    // Handing out a pointer to its own field lets ApplyMinimumInches() switch this widget without
    // knowing its type.
    bool* MinimumInchesFlag() override { return &useMinimum; }
};

class CustomBehaviourTest : public SceneTest {
protected:
    // The identifier is what GetTween() and the enter, leave and pulse conveniences search by, so
    // it has to match the name they use.
    Tween* AddTween(Node* n, const std::string& id) {
        auto* t = n->AddComponent<Tween>();
        t->identifier = id;
        t->tweenPosition.enabled = true;
        return t;
    }
};

TEST_F(CustomBehaviourTest, GettersCacheWhileTheTargetLivesAndLookAgainAfterwards) {
    Node* n = scene->CreateNode("n");
    auto* b = n->AddComponent<Behaviour>();
    // A miss must not be remembered: the same getter has to find the drawable that is added next.
    EXPECT_EQ(b->GetSpriteDrawable(), nullptr);
    auto* first = n->AddComponent<SpriteDrawable>();
    auto* second = n->AddComponent<SpriteDrawable>();
    EXPECT_EQ(b->GetSpriteDrawable(), first);
    EXPECT_EQ(b->GetDrawable(), first);
    // The getters have already cached this drawable. Once it is destroyed they must drop the
    // pointer and search again, or they would hand out a dead object.
    scene->Destroy(first);
    EXPECT_EQ(b->GetSpriteDrawable(), second);
    EXPECT_EQ(b->GetDrawable(), second);
    EXPECT_EQ(&b->GetNode(), n);
}

// The node itself carries only the behaviour, and each target sits on its child. A lookup that
// returns something here therefore searched below the node, and one that returns null did not.
TEST_F(CustomBehaviourTest, TextAndGridLookupsSearchDescendantsOthersOnlyTheNode) {
    Node* n = scene->CreateNode("n");
    auto* b = n->AddComponent<Behaviour>();
    Node* child = n->CreateChild("child");
    auto* text = child->AddComponent<TextDrawable>();
    child->AddComponent<ClickArea>();
    child->AddComponent<TweenConductor>();
    EXPECT_EQ(b->GetTextDrawable(), text);
    EXPECT_EQ(b->GetDrawable(), nullptr);
    EXPECT_EQ(b->GetClickArea(), nullptr);
    EXPECT_EQ(b->GetTweenConductor(), nullptr);
    // The widget types need only be complete where the lookups are used.
    EXPECT_EQ(b->GetGridBoxHolder<SizedWidget>(), nullptr);
    auto* widget = child->AddComponent<SizedWidget>();
    EXPECT_EQ(b->GetGridBoxHolder<SizedWidget>(), widget);
    // The child does have a SizedWidget, as the grid lookup just showed, but this lookup stops at
    // the node itself.
    EXPECT_EQ(b->GetRespondToClick<SizedWidget>(), nullptr);
}

TEST_F(CustomBehaviourTest, TweenLookupsGoThroughTheConductor) {
    Node* n = scene->CreateNode("n");
    auto* b = n->AddComponent<Behaviour>();
    EXPECT_EQ(b->GetTween("enter"), nullptr);
    // Callers may start a tween by name without checking first that the node has a conductor or
    // such a tween.
    b->ActivateTween("enter");  // nothing to activate: nothing happens

    n->AddComponent<TweenConductor>();
    Tween* enter = AddTween(n, "enter");
    EXPECT_EQ(b->GetTween("enter"), enter);
    // An unknown name gives null even when a conductor is there.
    EXPECT_EQ(b->GetTween("leave"), nullptr);
    b->ActivateTween("enter");
    EXPECT_TRUE(enter->activated);
}

TEST_F(CustomBehaviourTest, EnterAndLeaveTweensTakeTheirPositions) {
    Node* n = scene->CreateNode("n");
    auto* b = n->AddComponent<Behaviour>();
    n->AddComponent<TweenConductor>();
    Tween* enter = AddTween(n, "enter");
    Tween* leave = AddTween(n, "leave");
    // With this flag an enter tween would move the node to its start. It is set here to show that
    // ApplyLeaveTween() leaves the node alone regardless.
    leave->initialiseOnStart = true;

    b->ApplyEnterTween({-1, 0.2f}, {0, 0.2f});
    EXPECT_EQ(enter->tweenPosition.startPos, Vec2(-1, 0.2f));
    EXPECT_EQ(enter->tweenPosition.endPos, Vec2(0, 0.2f));
    EXPECT_EQ(n->localPosition, Vec3(0, 0, 0));  // not initialised: the node stays

    b->ApplyLeaveTween({0, 0.2f}, {1, 0.2f});  // only sets the positions
    EXPECT_EQ(leave->tweenPosition.endPos, Vec2(1, 0.2f));
    EXPECT_EQ(n->localPosition, Vec3(0, 0, 0));

    enter->initialiseOnStart = true;
    n->localPosition.z = -2;
    b->ApplyEnterTween({-1, 0.5f}, {0, 0.5f});
    // The start position is applied at once: -1 * 6 = -6 and 0.5 * 10 = 5. The depth of -2 set
    // above is kept, because the tween's positions have only x and y.
    EXPECT_EQ(n->localPosition, Vec3(-6, 5, -2));  // relative (−1, 0.5) on the 6 × 10 area
}

TEST_F(CustomBehaviourTest, SoundsAndDepth) {
    Node* n = scene->CreateNode("n");
    auto* b = n->AddComponent<Behaviour>();
    n->AddComponent<TweenConductor>();
    Tween* enter = AddTween(n, "enter");
    Tween* leave = AddTween(n, "leave");
    Tween* pulse = AddTween(n, "pulse");
    // Each call finds its tween by the fixed name "enter", "leave" or "pulse" and fills in the
    // sound played when that tween begins.
    b->AddEnterSound("short_swoosh", 0.5f);
    b->AddLeaveSound("end_of_pop", 0.25f);
    b->AddPulseSound("short_click", 0.75f);
    EXPECT_EQ(enter->soundOnBegin.effectId, "short_swoosh");
    EXPECT_EQ(enter->soundOnBegin.volume, 0.5f);
    EXPECT_EQ(leave->soundOnBegin.effectId, "end_of_pop");
    EXPECT_EQ(pulse->soundOnBegin.volume, 0.75f);

    n->localPosition = {1, 2, 3};
    b->SetZPosition(-4);
    // Only the depth is replaced; x and y stay as they were.
    EXPECT_EQ(n->localPosition, Vec3(1, 2, -4));
}

TEST_F(CustomBehaviourTest, SetUIRegistryIDNamesTheElementOnTheNode) {
    Node* n = scene->CreateNode("n");
    auto* b = n->AddComponent<Behaviour>();
    b->SetUIRegistryID("startButton");  // no element yet: nothing
    auto* e = n->AddComponent<UIRegistryElement>();
    // The ID has to be set again, because the first call had no element to write it to.
    b->SetUIRegistryID("startButton");
    EXPECT_EQ(e->identifier, "startButton");
}

// Each kind is searched for separately, so one call can write up to one screen fitter, one unit
// fitter and one widget, and these may sit on different nodes.
TEST_F(CustomBehaviourTest, ApplyMinimumInchesWritesTheFirstComponentOfEachKindOnly) {
    Node* root = scene->CreateNode("root");
    auto* b = root->AddComponent<Behaviour>();
    Node* a = root->CreateChild("a");
    auto* firstFit = a->AddComponent<FitSpriteToScreenSize>();
    auto* firstWidget = a->CreateChild("deep")->AddComponent<SizedWidget>();
    Node* c = root->CreateChild("c");
    auto* secondFit = c->AddComponent<FitSpriteToScreenSize>();
    auto* secondWidget = c->AddComponent<SizedWidget>();
    auto* unitFit = c->AddComponent<FitSpriteToUnitSize>();

    b->ApplyMinimumInches(true);
    EXPECT_TRUE(firstFit->enforceMinimumInches);
    EXPECT_TRUE(firstWidget->useMinimum);  // depth-first: a's subtree before c
    // This fitter shares its node with the two components that are skipped, but it is the first of
    // its own kind and so it is written.
    EXPECT_TRUE(unitFit->enforceMinimumInches);
    EXPECT_FALSE(secondFit->enforceMinimumInches);
    EXPECT_FALSE(secondWidget->useMinimum);

    // Switching off reaches the same first components, so a call with false undoes an earlier call
    // with true.
    b->ApplyMinimumInches(false);
    EXPECT_FALSE(firstFit->enforceMinimumInches);
    EXPECT_FALSE(firstWidget->useMinimum);
}

// The two kinds are treated differently: the search for a fitter ends at the first one, while the
// tweens are all switched, both on the node itself and at any depth below it.
TEST_F(CustomBehaviourTest, BoundingBannersReachTheFirstFitterAndEveryTween) {
    Node* root = scene->CreateNode("root");
    auto* b = root->AddComponent<Behaviour>();
    Tween* own = root->AddComponent<Tween>();
    auto* firstFit = root->CreateChild("a")->AddComponent<FitSpriteToScreenSize>();
    Node* c = root->CreateChild("c");
    auto* secondFit = c->AddComponent<FitSpriteToScreenSize>();
    Tween* deep = c->CreateChild("d")->AddComponent<Tween>();

    b->ApplyPositionRelativeToBoundingBanners(true);
    EXPECT_TRUE(firstFit->relativeToBoundingBanners);
    EXPECT_FALSE(secondFit->relativeToBoundingBanners);
    EXPECT_TRUE(own->tweenPosition.relativeToBoundingBanners);
    EXPECT_TRUE(deep->tweenPosition.relativeToBoundingBanners);
    // Nothing was refitted.
    EXPECT_EQ(root->localScale, Vec3::One());
}

// The two numbers are the scales that would fill the box in width and in height. INSIDE uses the
// smaller for both axes, OUTSIDE the larger, and MATCH_PROPORTIONS keeps one for each axis. Depth
// stays 1.
TEST(FitStyleTest, ScalesByStyle) {
    EXPECT_EQ(ScaleForFitStyle(FitStyle::INSIDE, 2, 4), Vec3(2, 2, 1));
    EXPECT_EQ(ScaleForFitStyle(FitStyle::OUTSIDE, 2, 4), Vec3(4, 4, 1));
    EXPECT_EQ(ScaleForFitStyle(FitStyle::MATCH_PROPORTIONS, 2, 4), Vec3(2, 4, 1));
    // The numbers behind the names are fixed as well, so reordering the styles fails here.
    EXPECT_EQ(static_cast<int>(FitStyle::OUTSIDE), 1);
    EXPECT_EQ(static_cast<int>(FitStyle::MATCH_PROPORTIONS), 2);
}

}  // namespace
}  // namespace vexla::testing
