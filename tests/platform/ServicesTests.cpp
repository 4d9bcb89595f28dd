// Services around the frame loop: the preference commit, end-of-tick hooks, the logger and
// the scripted machine's own behaviour that other tests rely on.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/EventArg.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

// Counts every commit call, with or without changes.
class CountingStore : public MemoryPreferenceStore {
public:
    // Counts before passing the call on, so that a commit with nothing to write shows up too. The
    // commitCount of the plain store stays at 1 through idle ticks and cannot show this.
    void Commit() override {
        ++calls;
        MemoryPreferenceStore::Commit();
    }
    int calls = 0;
};

class Services : public EngineTest {};

TEST_F(Services, PreferencesCommitOnceAtTheEndOfEveryTick) {
    Probe* writer = AddProbe("writer");
    int round = 0;
    writer->onUpdate = [&](Probe& self) {
        // TickCount is already 2 while the second tick runs. The first tick therefore writes
        // nothing, and the later ones leave the commit count as it is.
        if (self.GetScene().TickCount() != 2) return;
        // One answer may touch hundreds of keys; they all go in one commit.
        for (int i = 0; i < 300; ++i) self.GetPlatform().Prefs().SetInt("key" + std::to_string(i), ++round);
        EXPECT_EQ(self.GetPlatform().Prefs().GetInt("key299", -1), 300);  // visible before the commit
    };
    Ticks(1);
    EXPECT_EQ(platform.prefs.commitCount, 0);  // nothing written yet
    Ticks(1);
    EXPECT_EQ(platform.prefs.commitCount, 1);
    EXPECT_EQ(platform.prefs.lastCommitSize, 300u);
    Ticks(3);
    EXPECT_EQ(platform.prefs.commitCount, 1);

    CountingStore counting;
    // The scene now commits to this store. Four ticks without any write must still give four
    // calls: the scene calls Commit each tick, and the store decides whether there is anything to
    // save.
    platform.prefsOverride = &counting;
    Ticks(4);
    EXPECT_EQ(counting.calls, 4);
}

TEST_F(Services, WritesFromEndOfTickHooksAndDestroyedComponentsAreCommittedInTheSameTick) {
    class WritesOnDestroy : public Component {
    public:
        void OnDestroy() override { GetPlatform().Prefs().SetString("farewell", "yes"); }
    };
    scene.CreateNode("w")->AddComponent<WritesOnDestroy>();
    int hookRuns = 0;
    // The hook runs after InTick has turned false but before the commit, so its write still
    // belongs to this tick. It runs again in the second tick and then stores 2.
    scene.AddEndOfTickHook([&] {
        ++hookRuns;
        EXPECT_FALSE(scene.InTick());
        platform.prefs.SetInt("hook", hookRuns);
    });
    Ticks(1);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(platform.prefs.commitCount, 1);
    EXPECT_EQ(platform.prefs.lastCommitSize, 1u);

    scene.Destroy(scene.Root().FindChild("w"));
    Ticks(1);
    EXPECT_EQ(platform.prefs.commitCount, 2);
    // Two keys: "hook" from the second run of the hook, and "farewell" from OnDestroy of the
    // component whose node was destroyed just before the tick.
    EXPECT_EQ(platform.prefs.lastCommitSize, 2u);
    EXPECT_EQ(platform.prefs.GetString("farewell", ""), "yes");
}

TEST_F(Services, InTickIsTrueOnlyWhileTheTickRuns) {
    Probe* p = AddProbe("p");
    bool inside = false;
    p->onUpdate = [&](Probe& self) { inside = self.GetScene().InTick(); };
    EXPECT_FALSE(scene.InTick());
    Ticks(1);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(scene.InTick());
    EXPECT_EQ(scene.TickCount(), 1);
}

TEST_F(Services, KeyPressesLastOneTick) {
    Probe* p = AddProbe("p");
    std::vector<bool> seen;
    p->onUpdate = [&](Probe& self) { seen.push_back(self.GetPlatform().Input().KeyPressed("Escape")); };
    // The press is made before the first tick, so the first update sees it and the second no
    // longer does.
    platform.input.PressKey("Escape");
    Ticks(2);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(LogCaptureTest, CollectsLinesOfEveryLevelAndRestoresTheSink) {
    std::vector<std::string> outer;
    // The sink refers to a local list, so the previous sink has to be put back before the test
    // ends. The checks below are EXPECTs, which do not return early and so cannot skip that last
    // step.
    LogSink before = SetLogSink([&](LogLevel, std::string_view line) { outer.emplace_back(line); });
    {
        LogCapture capture;
        Log("EventManager firing event with name OnA");
        LogWarning("careful");
        LogError("broken");
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"EventManager firing event with name OnA", "careful", "broken"}));
        EXPECT_TRUE(capture.Contains("name OnA"));
        EXPECT_FALSE(capture.Contains("OnB"));
        EXPECT_EQ(capture.Count("r"), 3u);  // counts lines, not occurrences
        EXPECT_EQ(capture.Count("e"), 3u);
        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    EXPECT_TRUE(outer.empty());  // nothing leaked past the capture
    Log("after");
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    SetLogSink(before);
}

TEST(LogCaptureTest, NestedCapturesAndForwarding) {
    LogCapture outer;
    {
        // With forwarding on, a line is kept here and also handed to the capture around it. The
        // quiet capture below does not forward, so "inner only" never reaches the outer one.
        LogCapture inner(/*forward=*/true);
        Log("both");
    }
    {
        LogCapture quiet;
        Log("inner only");
        EXPECT_EQ(quiet.Lines(), std::vector<std::string>{"inner only"});
    }
    Log("outer");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"both", "outer"}));
}

TEST(EventArgTest, TextFormsForTheLog) {
    EXPECT_EQ(EventArg("pack1").ToText(), "pack1");
    EXPECT_EQ(EventArg(42).ToText(), "42");
    EXPECT_EQ(EventArg(-3).ToText(), "-3");
    EXPECT_EQ(EventArg(2.5f).ToText(), "2.5");
    EXPECT_EQ(EventArg(0.1f).ToText(), "0.1");
    EXPECT_EQ(EventArg(1.0f).ToText(), "1");
    EXPECT_EQ(EventArg(true).ToText(), "True");
    EXPECT_EQ(EventArg().ToText(), "");
    struct Opaque {};
    EXPECT_EQ(EventArg(Opaque{}).ToText(), "object");
    EXPECT_FALSE(EventArg().HasValue());
    // Get asks for the exact stored type and returns null otherwise. The conversion from int to
    // float that message handlers enjoy is not done here.
    EXPECT_EQ(EventArg(1).Get<float>(), nullptr);
    ASSERT_NE(EventArg(1).Get<int>(), nullptr);
    EXPECT_EQ(*EventArg(1).Get<int>(), 1);
}

TEST(FakeMachineTest, SeededRandomRepeatsAndStaysInRange) {
    FakeRandom a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        // The upper bound is excluded, so the results are 3 to 8, whereas Value may return 1.0
        // itself. Both generators must be drawn from in the same order to stay in step.
        const int v = a.Range(3, 9);
        EXPECT_EQ(v, b.Range(3, 9));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
        const float f = a.Value();
        EXPECT_EQ(f, b.Value());
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty or reversed range gives the lower bound back.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(FakeMachineTest, TextMetricsBreakOnlyAtNewlines) {
    FakeTextMetrics m;
    // Seven characters at size 10 give a width of 35, so each counts as half the size. In the next
    // check the longest line has six characters, giving 30, and the trailing newline opens a third
    // line, giving a height of 3 x 10.
    EXPECT_EQ(m.Measure("", 10, "abc def"), (Vec2{35, 10}));
    EXPECT_EQ(m.Measure("", 10, "abc\ndef gh\n"), (Vec2{30, 30}));
    EXPECT_EQ(m.measureCount, 2);
}

}  // namespace
}  // namespace vexla::testing
