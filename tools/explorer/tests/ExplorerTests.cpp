// The explorer's machinery: runs replay exactly from their steps, the step files keep a
// run's setup, the shrinker finds the few steps a failure needs, a child's crash or hang
// is told apart from its reported failures, and the table of views knows every element
// the game puts on screen.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "Explorer.h"
#include "Isolate.h"
#include "Shrink.h"
#include "Views.h"
#include "layout/UIRegistry.h"
#include "layout/UIRegistryElement.h"

namespace vexla::explorer {
namespace {

RunSetup SetupFor(unsigned seed) {
    RunSetup s;
    s.seed = seed;
    s.screen = static_cast<int>(seed % std::size(kScreens));
    return s;
}

TEST(Replay, ReproducesAnExplorationFromItsSteps) {
    const RunSetup setup = SetupFor(5);
    const Outcome first = Explore(setup, 600, 0, AfterFailure::KeepGoing, {}, {});
    ASSERT_GE(first.steps.size(), 100u);
    const Outcome again = Replay(setup, first.steps, AfterFailure::KeepGoing);
    EXPECT_EQ(again.stats.frames, first.stats.frames);
    EXPECT_EQ(again.states, first.states);
    EXPECT_EQ(again.lastLook, first.lastLook);
    ASSERT_EQ(again.found.size(), first.found.size());
    for (size_t i = 0; i < first.found.size(); ++i) {
        EXPECT_EQ(again.found[i].failure, first.found[i].failure);
        EXPECT_EQ(again.found[i].step, first.found[i].step);
    }
}

TEST(Replay, TheSameSeedExploresTheSameWayAndAnotherSeedNot) {
    const Outcome a = Explore(SetupFor(9), 200, 0, AfterFailure::KeepGoing, {}, {});
    const Outcome b = Explore(SetupFor(9), 200, 0, AfterFailure::KeepGoing, {}, {});
    const Outcome c = Explore(SetupFor(10), 200, 0, AfterFailure::KeepGoing, {}, {});
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_NE(a.steps, c.steps);
}

TEST(StepFiles, KeepTheSetupAndTheSteps) {
    RunSetup setup = SetupFor(42);
    setup.screen = 3;
    setup.dt = 0.05;
    const std::vector<std::string> steps = {"wait 3", "tap startButton", "tap 0.2500 -0.3000", "key Keypad 7"};
    const std::string path = testing::TempDir() + "/explorer-steps.vxs";
    std::ofstream(path) << StepFile(setup, steps, "a note\non two lines");
    RunSetup read;
    std::vector<std::string> readSteps;
    std::string error;
    ASSERT_TRUE(ReadStepFile(path, &read, &readSteps, &error)) << error;
    EXPECT_EQ(read.seed, 42u);
    EXPECT_EQ(read.screen, 3);
    EXPECT_DOUBLE_EQ(read.dt, 0.05);
    EXPECT_FALSE(read.sdl);
    EXPECT_EQ(readSteps, steps);
    // The replay command names the same machine and screen.
    EXPECT_NE(setup.HeadlessOptions().find("--fake-platform --seed 42 --size 2340x1080 --dpi 420 --safe-area 130,0,2150,1080"),
              std::string::npos)
        << setup.HeadlessOptions();
}

TEST(StepFiles, RefuseADamagedSetupLine) {
    for (const char* line : {"# explorer-setup: screen=1", "# explorer-setup: seed=0", "# explorer-setup: seed=3 screen=9",
                             "# explorer-setup: seed=3 dt=5", "# explorer-setup: seed=3 host=window",
                             "# explorer-setup: seed=3 colour=blue", "# explorer-setup: seed=x"})
        EXPECT_FALSE(RunSetup::FromHeaderLine(line)) << line;
    EXPECT_TRUE(RunSetup::FromHeaderLine("# explorer-setup: seed=3 screen=5 dt=0.02 host=sdl"));
}

// A synthetic game for the shrinker: it fails with "boom" once "a", then "b", then at least
// 1 s of waiting, then "c" have happened, in that order; a "c" without "b" before it fails
// another way ("fizz"), which must not count.
Trial Synthetic(const std::vector<std::string>& steps) {
    Trial t;
    int stage = 0;
    double waited = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& s = steps[i];
        if (s.rfind("wait ", 0) == 0 && stage == 2) waited += std::atof(s.c_str() + 5);
        if (s == "a" && stage == 0) stage = 1;
        if (s == "b" && stage == 1) stage = 2;
        if (s == "c" && stage < 2) t.found.push_back({Failure{"fizz", "c", ""}, i + 1});
        if (s == "c" && stage == 2 && waited >= 1) {
            t.found.push_back({Failure{"boom", "c", ""}, i + 1});
            return t;
        }
        t.states.push_back(std::to_string(stage));
    }
    return t;
}

TEST(Shrink, FindsTheFewStepsAFailureNeeds) {
    std::vector<std::string> steps;
    for (int i = 0; i < 300; ++i) {
        steps.push_back(i % 3 ? "x" : "wait 0.7");
        if (i == 40) steps.push_back("a");
        if (i == 150) steps.push_back("b");
        if (i == 220) steps.push_back("c");  // fails here
    }
    const Failure target{"boom", "c", ""};
    ASSERT_FALSE(Synthetic(steps).found.empty());
    const Shrunk shrunk = Shrink(steps, target, Synthetic, 60, 1.0 / 60);
    EXPECT_TRUE(shrunk.complete);
    // a, b, one wait of at least a second (halved down to what still fails), c.
    ASSERT_EQ(shrunk.steps.size(), 4u) << ::testing::PrintToString(shrunk.steps);
    EXPECT_EQ(shrunk.steps[0], "a");
    EXPECT_EQ(shrunk.steps[1], "b");
    EXPECT_EQ(shrunk.steps[3], "c");
    const double wait = std::atof(shrunk.steps[2].c_str() + 5);
    EXPECT_GE(wait, 1);
    EXPECT_LT(wait, 2.5);
    EXPECT_GT(shrunk.trials, 0);
}

TEST(Shrink, StopsWhenTheTimeIsUp) {
    std::vector<std::string> steps(2000, "x");
    steps[10] = "a";
    steps[500] = "b";
    steps[501] = "wait 2";
    steps[1999] = "c";
    const Shrunk shrunk = Shrink(steps, Failure{"boom", "c", ""}, Synthetic, 0, 1.0 / 60);
    EXPECT_FALSE(shrunk.complete);
    EXPECT_FALSE(Synthetic(shrunk.steps).found.empty()) << "what it gives back still fails";
}

TEST(Isolate, TellsReportedFailuresFromCrashesAndHangs) {
    const ChildEnd reported = RunIsolated(
        [](ChildReport& r) {
            r.Step("tap startButton");
            r.Fail({Failure{"orphan", "x on TITLE", "two\nlines\tand a tab"}, 1});
            r.Done("1 step");
        },
        10);
    ASSERT_EQ(reported.found.size(), 1u);
    EXPECT_EQ(reported.found[0].failure, (Failure{"orphan", "x on TITLE", "two\nlines\tand a tab"}));
    EXPECT_EQ(reported.steps, std::vector<std::string>{"tap startButton"});
    EXPECT_EQ(reported.stats, "1 step");

    const ChildEnd crashed = RunIsolated(
        [](ChildReport& r) {
            r.Step("wait 1");
            std::fputs("a report on stderr\n", stderr);
            std::fflush(stderr);
            ::raise(SIGSEGV);
        },
        10);
    ASSERT_EQ(crashed.found.size(), 1u);
    EXPECT_EQ(crashed.found[0].failure.kind, "crash");
    EXPECT_EQ(crashed.found[0].failure.subject.rfind("signal 11", 0), 0u) << crashed.found[0].failure.subject;
    EXPECT_NE(crashed.found[0].failure.message.find("a report on stderr"), std::string::npos);
    EXPECT_EQ(crashed.found[0].step, 1u);

    const ChildEnd exited = RunIsolated([](ChildReport&) { std::_Exit(23); }, 10);
    ASSERT_EQ(exited.found.size(), 1u);
    EXPECT_EQ(exited.found[0].failure.subject, "exit 23");

    const ChildEnd hung = RunIsolated(
        [](ChildReport& r) {
            r.Step("wait 1");
            for (;;) ::pause();
        },
        1);
    ASSERT_EQ(hung.found.size(), 1u);
    EXPECT_EQ(hung.found[0].failure.kind, "hang");
}

TEST(Isolate, EscapingRoundTrips) {
    for (const std::string text : {"", "plain", "a\\b", "new\nline", "tab\there", "\\n literally", "end\\"})
        EXPECT_EQ(Unescape(Escape(text)), text);
}

// Plays a few thousand steps on each screen and looks at every element registered on the
// way: each belongs to a part of the table (a new element must be added to it).
TEST(Views, TheTableKnowsEveryElementTheGameRegisters) {
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Session session(SetupFor(seed));
        Chooser chooser(seed);
        for (int i = 0; i < 1500; ++i) {
            session.Step(chooser.Next(session.Last(), session.GetChecker(), 1.0 / 60));
            for (const Ref<UIRegistryElement>& e : UIRegistry::instance->elements) {
                if (!e || seen.count(e->identifier)) continue;
                seen.insert(e->identifier);
                EXPECT_NE(OwnerOf(e->GetNode()).part, Part::Nobody) << e->identifier << " belongs to no view";
            }
        }
    }
    // The walk went deep enough to meet the quiz, the packet and the overlays.
    for (const char* id : {"startButton", "continueButton", "playButton", "continueFromStickersButton",
                           "beginTaLButton", "feedbackBackButton", "schoolCodeInputArea"})
        EXPECT_TRUE(seen.count(id)) << id << " was never met";
}

TEST(Views, PartsBelongToTheirViews) {
    EXPECT_TRUE(PartBelongsTo(Part::TopBanner, GameMenuViewID::GALLERY));
    EXPECT_FALSE(PartBelongsTo(Part::TopBanner, GameMenuViewID::TITLE));
    EXPECT_TRUE(PartBelongsTo(Part::Everywhere, GameMenuViewID::ACTIVE_QUIZ));
    EXPECT_FALSE(PartBelongsTo(Part::Nobody, GameMenuViewID::TITLE));
    EXPECT_EQ(PartOfIdentifier("continueButton"), Part::TableSelect);
    EXPECT_EQ(PartOfIdentifier("noSuchElement"), std::nullopt);
    for (const std::string& id : KnownIdentifiers()) EXPECT_TRUE(PartOfIdentifier(id)) << id;
    EXPECT_TRUE(IsWayOn("playButton"));
    EXPECT_FALSE(IsWayOn("sendFeedbackButton"));
}

}  // namespace
}  // namespace vexla::explorer
