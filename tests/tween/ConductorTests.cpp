// The tween conductor (index, queue, remembered end position) and endless rotations.
#include "fixtures/SceneFixture.h"
#include "tween/ContinuousRotation.h"
#include "tween/OscillateRotation.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"

namespace vexla::testing {
namespace {

// Each test gets a fresh node with a conductor and adds the tweens it needs. The conductor builds
// its index on the first lookup by identifier, so a test must add every tween it wants found
// before it calls GetContainedTween, Activate or Tick.
class ConductorTest : public SceneTest {
protected:
    Node* view = nullptr;
    TweenConductor* conductor = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        view = Listener("view");
        // No target is set here, so the conductor indexes the tweens of its own node.
        conductor = view->AddComponent<TweenConductor>();
    }

    // A position tween in relative screen positions, added after the conductor (as a
    // template may do).
    Tween* AddTween(const std::string& id, Vec2 from, Vec2 to, float duration = 0.2f) {
        auto* t = view->AddComponent<Tween>();
        t->identifier = id;
        t->duration = duration;
        // Position and scale are separate parts of a tween, each with its own switch. The
        // conductor remembers an end position just for tweens that move the node.
        t->tweenPosition.enabled = true;
        t->tweenPosition.startPos = from;
        t->tweenPosition.endPos = to;
        return t;
    }
};

TEST_F(ConductorTest, FindsTheNodesTweensByIdentifier) {
    Tween* enter = AddTween("enter", {-1, 0}, {0, 0});
    Tween* leave = AddTween("leave", {0, 0}, {1, 0});
    EXPECT_EQ(conductor->GetContainedTween("enter"), enter);
    EXPECT_EQ(conductor->GetContainedTween("leave"), leave);
    EXPECT_EQ(conductor->GetContainedTween("pulse"), nullptr);
    conductor->Activate("pulse");  // unknown: nothing happens
    EXPECT_FALSE(enter->activated);
    conductor->Activate("enter");
    EXPECT_TRUE(enter->activated);

    // The index is built once: a tween added later is not found.
    view->AddComponent<Tween>()->identifier = "late";
    EXPECT_EQ(conductor->GetContainedTween("late"), nullptr);
}

TEST_F(ConductorTest, TweensOfDescendantsAreNotIndexed) {
    // The child's tween exists before the first lookup, so the null result comes from its place in
    // the tree and not from an index built too early.
    view->CreateChild("child")->AddComponent<Tween>()->identifier = "pulse";
    EXPECT_EQ(conductor->GetContainedTween("pulse"), nullptr);
}

TEST_F(ConductorTest, AfterAnEnterTweenCompletesARotationPutsTheViewBackOnItsEndAtOnce) {
    AddTween("enter", {-1, 0}, {0, 0.3f});
    Tick();
    conductor->Activate("enter");
    // Twelve frames of 1/60 s make 0.2 s, the default duration of AddTween, so the tween completes
    // here and its end becomes the flagged position.
    Tick(12, 1.0f / 60);
    ASSERT_TRUE(conductor->flaggedEndPos);
    ExpectVec2(ScreenManager::UnitPosToRelativePos(view->localPosition.xy()), {0, 0.3f});

    Resize(1000, 600, {0, 0, 1000, 500});
    Tick(1, 0.0f);  // the resize frame
    ExpectVec2(ScreenManager::UnitPosToRelativePos(view->localPosition.xy()), {0, 0.3f});
    // The screen's 600 pixels span 10 units, 60 pixels to a unit. The safe area is 500 pixels
    // high, so 0.3 of it is 150 pixels, or 2.5 units.
    EXPECT_NEAR(view->localPosition.y, 0.3f * 500 / 60, 1e-4);
}

TEST_F(ConductorTest, WhileALeaveTweenRunsAResizeDoesNotMoveTheNode) {
    AddTween("enter", {-1, 0}, {0, 0.3f});
    AddTween("leave", {0, 0.3f}, {1, 0.3f}, 1.0f);
    Tick();
    conductor->Activate("enter");
    Tick(12);
    conductor->Activate("leave");
    // Activate drops the flag as soon as a moving tween starts. If it stayed set, the resize below
    // would pull the leaving node back to {0, 0.3}.
    EXPECT_FALSE(conductor->flaggedEndPos);
    Tick(15);
    const Vec2 before = ScreenManager::UnitPosToRelativePos(view->localPosition.xy());
    // The node must already have left the enter tween's end, or the last check would also pass for
    // a node that was put back.
    ASSERT_GT(before.x, 0.01f);
    Resize(1000, 600);
    Tick(1, 0.0f);  // no time passes
    // The node is not put back on the enter tween's end: it stays on its way out, at the
    // same relative place of the new screen.
    ExpectVec2(ScreenManager::UnitPosToRelativePos(view->localPosition.xy()), before);
}

TEST_F(ConductorTest, ActivatingDirectlyKeepsTheRememberedEndPosition) {
    AddTween("enter", {-1, 0}, {0, 0.3f});
    Tween* drift = AddTween("drift", {0, 0.3f}, {0.5f, 0.3f}, 1.0f);
    Tick();
    conductor->Activate("enter");
    Tick(12);
    conductor->ActivateTween("drift");  // the base's direct activation
    EXPECT_TRUE(conductor->flaggedEndPos);
    Tick(15);
    // A running tween would write its own position in the resize frame and could hide the restored
    // one.
    drift->activated = false;  // stopped on its way
    ASSERT_GT(view->localPosition.x, 0.1f);
    Resize(1000, 600, {0, 0, 1000, 500});
    Tick(1, 0.0f);
    // Still flagged: the resize puts the node back on the enter tween's end.
    ExpectVec2(ScreenManager::UnitPosToRelativePos(view->localPosition.xy()), {0, 0.3f});
}

TEST_F(ConductorTest, AResizeWithNothingFlaggedLeavesTheNodeAlone) {
    AddTween("enter", {-1, 0}, {0, 0.3f});
    // No tween starts or ends here, so any restoring would show, in z as well.
    view->localPosition = {1, 2, 3};
    Tick();
    Resize(1000, 600);
    Tick();
    // The enter tween was never activated, so there is no end to restore, neither on a resize nor
    // when ApplyFlaggedEndPos is called directly.
    EXPECT_EQ(view->localPosition, Vec3(1, 2, 3));
    conductor->ApplyFlaggedEndPos();
    EXPECT_EQ(view->localPosition, Vec3(1, 2, 3));
}

TEST_F(ConductorTest, ATweenWithoutPositionLeavesTheRememberedOneAsItIs) {
    AddTween("enter", {-1, 0}, {0, 0.3f});
    Tween* pulse = view->AddComponent<Tween>();
    pulse->identifier = "pulse";
    pulse->duration = 0.1f;
    pulse->tweenScale.enabled = true;
    Tick();
    conductor->Activate("enter");
    Tick(12);
    Tween* enter = conductor->GetContainedTween("enter");
    conductor->Activate("pulse");
    // Seven frames are about 0.117 s, past the pulse's 0.1 s, so both its start and its completion
    // must leave the flag alone.
    Tick(7);
    EXPECT_TRUE(conductor->flaggedEndPos);
    // The addresses are compared: the conductor points into the enter tween's own data instead of
    // holding a copy.
    EXPECT_EQ(conductor->MostRecentEndPos(), &enter->tweenPosition);
}

TEST_F(ConductorTest, QueuedTweensActivateInTheFramesTheirTimesRunOut) {
    // Five seconds outlast the half second this test runs, so no tween completes during it.
    Tween* slow = AddTween("slow", {0, 0}, {0, 0}, 5);
    Tween* quick = AddTween("quick", {0, 0}, {0, 0}, 5);
    Tween* now = AddTween("now", {0, 0}, {0, 0}, 5);
    // The longest wait is queued first, which shows that the times decide the order of activation
    // and not the place in the queue.
    conductor->QueueTween("slow", 0.5f);
    conductor->QueueTween("quick", 0.2f);
    conductor->QueueTween("now", 0);
    conductor->QueueTween("unknown", 0.2f);
    EXPECT_FALSE(now->activated);  // not at once
    // Eighths of a second, so that the times add up exactly.
    Tick(1, 0.125f);
    EXPECT_TRUE(now->activated);
    EXPECT_FALSE(quick->activated);
    // Left are slow, quick and the unknown entry, which is looked up only when its time runs out.
    EXPECT_EQ(conductor->queuedTweens.size(), 3u);
    Tick(1, 0.125f);  // 0.25 s: quick; the unknown entry goes without effect
    EXPECT_TRUE(quick->activated);
    EXPECT_FALSE(slow->activated);
    EXPECT_EQ(conductor->queuedTweens.size(), 1u);
    Tick(1, 0.125f);
    EXPECT_FALSE(slow->activated);
    Tick(1, 0.125f);  // 0.5 s
    EXPECT_TRUE(slow->activated);
    EXPECT_TRUE(conductor->queuedTweens.empty());
}

// Unlike a direct Activate, an activation from the queue keeps the enter tween's end flagged while
// the leave tween runs.
TEST_F(ConductorTest, AQueuedActivationDoesNotClearTheFlag) {
    AddTween("enter", {-1, 0}, {0, 0.3f});
    AddTween("leave", {0, 0.3f}, {1, 0.3f}, 1.0f);
    Tick();
    conductor->Activate("enter");
    Tick(12);
    conductor->QueueTween("leave", 0);
    Tick();
    EXPECT_TRUE(conductor->GetContainedTween("leave")->activated);
    EXPECT_TRUE(conductor->flaggedEndPos);
}

TEST_F(ConductorTest, AnotherTargetNodesTweensAreIndexedAndMoved) {
    Node* other = Listener("other");
    auto* t = other->AddComponent<Tween>();
    t->identifier = "enter";
    t->duration = 0.1f;
    t->tweenPosition.enabled = true;
    t->tweenPosition.endPos = {0, 0.5f};
    auto* c = scene->CreateNode("conductorHolder")->AddComponent<TweenConductor>();
    // The target has to be set before the first lookup, which indexes that node's tweens.
    c->target = other;
    other->AddComponent<TweenConductor>();  // receives the completion on the target node
    EXPECT_EQ(c->GetContainedTween("enter"), t);
    c->Activate("enter");
    Tick(7);
    // Half of the 10 unit screen height is 5 units.
    EXPECT_NEAR(other->localPosition.y, 5, 1e-5);
}

class RotationTest : public SceneTest {};

TEST_F(RotationTest, ContinuousRotationTurnsClockwiseAtItsSpeed) {
    auto* r = scene->CreateNode("spinner")->AddComponent<ContinuousRotation>();
    r->rotationSpeed = 90;
    Tick(1, 0);  // first frame
    Tick(10, 0.1f);
    EXPECT_NEAR(r->GetNode().localRotation, -90, 1e-3);
    Tick(40, 0.1f);
    // Five seconds in all at 90 degrees each give -450: the angle keeps growing and is not wrapped
    // at a full turn.
    EXPECT_NEAR(r->GetNode().localRotation, -450, 1e-2);
}

TEST_F(RotationTest, ContinuousRotationInStepsHoldsEachStepUntilTheNext) {
    auto* r = scene->CreateNode("spinner")->AddComponent<ContinuousRotation>();
    r->rotationSpeed = 6;
    r->stepDegrees = 0.5f;
    Tick(1, 0);
    // 0.05 s turn 0.3 degrees: still the first step; 0.1 s turn 0.6: the second.
    const std::pair<int, float> checkpoints[] = {{1, 0}, {1, -0.5f}, {1, -0.5f}, {1, -1}, {15, -5.5f}};
    // The turned angle is rounded down to whole steps. The last row ends after 19 frames, 0.95 s:
    // 5.7 degrees turned, shown as 5.5.
    for (auto [ticks, angle] : checkpoints) {
        Tick(ticks, 0.05f);
        EXPECT_NEAR(r->GetNode().localRotation, angle, 1e-4) << "at " << r->liveTime << " s";
    }
}

TEST_F(RotationTest, OscillationSwingsOnASineWave) {
    auto* r = scene->CreateNode("rocker")->AddComponent<OscillateRotation>();
    r->rotationSize = 10;
    r->duration = 2;
    Tick(1, 0);
    // A quarter of the 2 s cycle passes between rows: the peak at 0.5 s, the middle at 1 s, the
    // opposite peak at 1.5 s. The first swing is positive, against the direction of
    // ContinuousRotation.
    const std::pair<int, float> checkpoints[] = {{5, 10}, {5, 0}, {5, -10}, {5, 0}};
    for (auto [ticks, angle] : checkpoints) {
        Tick(ticks, 0.1f);
        EXPECT_NEAR(r->GetNode().localRotation, angle, 1e-3) << "at " << r->liveTime * 2 << " s";
    }
}

TEST_F(RotationTest, AnOscillationOfNoDurationStandsStill) {
    auto* r = scene->CreateNode("rocker")->AddComponent<OscillateRotation>();
    r->rotationSize = 10;
    r->duration = 0;
    Tick(5, 0.1f);
    // Dividing the elapsed time by a zero duration would give no usable angle, and a NaN would
    // fail this comparison too.
    EXPECT_EQ(r->GetNode().localRotation, 0);
}

}  // namespace
}  // namespace vexla::testing
