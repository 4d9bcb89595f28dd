// The windowed loop's decisions: present or not, how long to sleep, the delta time after a
// sleep, and the scene's next wake-up that components lower.
#include "platform/FramePacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "platform/Ref.h"

namespace vexla::testing {
namespace {

TEST(FramePacing, PresentsOnlyAChangedFrameOrAnAskedRedraw) {
    PresentGate gate;
    EXPECT_TRUE(gate.ShouldPresent(7, false)) << "the first frame is always drawn";
    gate.Presented(7);
    EXPECT_FALSE(gate.ShouldPresent(7, false));
    EXPECT_TRUE(gate.ShouldPresent(7, true)) << "an exposed or resized window is drawn again";
    EXPECT_TRUE(gate.ShouldPresent(8, false));
    gate.Presented(8);
    EXPECT_FALSE(gate.ShouldPresent(8, false));
    EXPECT_TRUE(gate.ShouldPresent(7, false)) << "going back to an older frame is a change";
    gate.Forget();
    EXPECT_TRUE(gate.ShouldPresent(8, false));
}

TEST(FramePacing, IdleWaitRunsToTheNextWakeUpWithinTheCap) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float nextWake, cap;
        int ms;
    };
    const Case cases[] = {
        {inf, 0.25f, 250},    // nothing pending: the safety cap
        {0.1f, 0.25f, 100},   // a queued event due sooner
        {0.0004f, 0.25f, 1},  // rounded up, never a busy zero wait
        {0, 0.25f, 0},        // due now
        {-1, 0.25f, 0},       // overdue
        {nan, 0.25f, 250},    // nonsense from a component is ignored
        {2, 5, 2000},
        {inf, inf, 250},      // a broken cap falls back to the default
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdleWaitMilliseconds(c.nextWake, c.cap), c.ms) << c.nextWake << " within " << c.cap;
}

TEST(FramePacing, SlowMotionIsLookedAtForHalfTheTimeSinceItsLastStep) {
    const float frame = 1.0f / 60, nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float sinceStep, frame, cap;
        int ms;
    };
    const Case cases[] = {
        {0, frame, 0.1f, 17},       // it has just stepped: the next frame
        {0.02f, frame, 0.1f, 17},   // never sooner than a frame
        {0.1f, frame, 0.1f, 50},    // half the time since its last step
        {0.16f, frame, 0.1f, 80},
        {5, frame, 0.1f, 100},      // long still: at most the cap
        {nan, frame, 0.1f, 17},     // nonsense: as if it had just stepped
        {-1, frame, 0.1f, 17},
        {0.3f, 0.2f, 0.1f, 200},    // a slow display: a frame, even past the cap
        {0.3f, frame, nan, 100},    // a broken cap falls back to the default
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubPixelWaitMilliseconds(c.sinceStep, c.frame, c.cap), c.ms) << c.sinceStep << " at " << c.frame;
}

TEST(FramePacing, DeltaTimeIsRealTimeButAStallIsCut) {
    EXPECT_FLOAT_EQ(FrameDelta(1.0f / 60, 0, 0.1f), 1.0f / 60);
    EXPECT_FLOAT_EQ(FrameDelta(2.0f, 1.98f, 0.1f), 2.0f) << "a sleep for input is real game time";
    EXPECT_FLOAT_EQ(FrameDelta(3.0f, 0, 0.1f), 0.1f) << "a dragged window does not jump the game ahead";
    EXPECT_FLOAT_EQ(FrameDelta(3.0f, 1.0f, 0.1f), 1.1f);
    EXPECT_FLOAT_EQ(FrameDelta(-1, 0, 0.1f), 0);
}

class SceneWake : public EngineTest {};

TEST_F(SceneWake, ComponentsLowerItAndEachTickStartsAfresh) {
    EXPECT_TRUE(std::isinf(scene.NextWake()));
    scene.WakeWithin(3);
    scene.WakeWithin(5);
    scene.WakeWithin(-2);  // overdue counts as now
    EXPECT_EQ(scene.NextWake(), 0);
    Ticks(1);
    EXPECT_TRUE(std::isinf(scene.NextWake()));
}

TEST_F(SceneWake, ADelayedDestroyWakesTheLoopWhenItIsDue) {
    Node* n = scene.CreateNode("doomed");
    const Ref<Node> ref(n);
    Ticks(1);
    scene.Destroy(n, 1.0f);
    Ticks(1, 0.25f);
    EXPECT_FLOAT_EQ(scene.NextWake(), 0.75f);
    Ticks(3, 0.25f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(std::isinf(scene.NextWake()));
}

}  // namespace
}  // namespace vexla::testing
