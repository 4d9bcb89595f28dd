// The simulator on the real quiz engine: its answers reach the engine, the schedule-off
// values switch the spaced repeats off, runs reproduce from their seed, and the worker
// processes hand results back whole.
#include <gtest/gtest.h>

#include "Report.h"
#include "Simulator.h"

namespace vexla::learnsim {
namespace {

// The engine's values with the game's schedule (the tests do not read the asset file).
QuizSceneValues GameValues() {
    QuizSceneValues v;
    v.defaultMultiplicands = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    v.stepGaps = {3, 6, 12, 24, 48};
    return v;
}

// Two short sessions two days apart.
Plan ShortPlan() {
    Plan p;
    p.weeks = 1;
    p.sessionDays = {0, 2};
    p.sessionMinutes = 4;
    return p;
}

TEST(Simulator, AnswersReachTheEngine) {
    const RunResult r = RunGame(StrugglingProfile(), 21, GameValues(), ShortPlan());
    ASSERT_GT(r.questionsAsked, 10);
    EXPECT_GT(r.rightInTime, 0);
    EXPECT_GT(r.wrong + r.dontKnow, 0) << "a struggling child misses some";
    EXPECT_GT(r.quizzesCompleted, 0);

    // The engine's own stored counters agree with what the child did.
    EXPECT_EQ(r.storedRightInTime, r.rightInTime);
    EXPECT_EQ(r.storedMisses, r.wrong + r.dontKnow);
    EXPECT_EQ(r.storedQuizzes, r.quizzesCompleted);
    EXPECT_EQ(r.questionsAsked, r.rightInTime + r.rightSlow + r.wrong + r.dontKnow);
    // Every miss and slow answer is followed by a lesson, but a session may end before it.
    const int misses = r.wrong + r.dontKnow + r.rightSlow;
    EXPECT_LE(r.talkAndLearnLessons, misses);
    EXPECT_GE(r.talkAndLearnLessons, misses - static_cast<int>(ShortPlan().sessionDays.size()));
    EXPECT_GT(r.pendingAsked, 0) << "missed facts come back when due";
    EXPECT_NEAR(r.practiceMinutes, 8, 0.5);
    EXPECT_EQ(r.masteredAfterWeek.size(), 1u);
}

TEST(Simulator, ScheduleOffValuesBringNoMissedFactBack) {
    const RunResult off = RunGame(StrugglingProfile(), 21, ScheduleOffValues(GameValues()), ShortPlan());
    EXPECT_GT(off.wrong + off.dontKnow, 0);
    EXPECT_GT(off.talkAndLearnLessons, 0) << "Talk-and-Learn still follows a miss";
    EXPECT_EQ(off.pendingAsked, 0);
}

TEST(Simulator, RunsReproduceFromTheirSeed) {
    const Plan plan = ShortPlan();
    const std::string game = Serialise(RunGame(AverageProfile(), 5, GameValues(), plan));
    EXPECT_EQ(game, Serialise(RunGame(AverageProfile(), 5, GameValues(), plan)));
    EXPECT_NE(game, Serialise(RunGame(AverageProfile(), 6, GameValues(), plan)));

    const RunResult cards = RunFlashCards(AverageProfile(), 5, plan);
    EXPECT_EQ(Serialise(cards), Serialise(RunFlashCards(AverageProfile(), 5, plan)));
    EXPECT_EQ(cards.questionsAsked, cards.rightInTime + cards.rightSlow + cards.wrong + cards.dontKnow);
    EXPECT_NEAR(cards.practiceMinutes, 8, 0.2);
}

TEST(Simulator, WorkerProcessesReturnEveryRunInOrder) {
    const Plan plan = ShortPlan();
    std::vector<std::function<std::vector<RunResult>()>> jobs;
    for (uint64_t seed : {1, 2, 3})
        jobs.push_back([seed, &plan] { return std::vector<RunResult>{RunFlashCards(QuickProfile(), seed, plan)}; });
    const auto inProcess = RunInWorkers(jobs, 1);
    const auto forked = RunInWorkers(jobs, 2);
    ASSERT_EQ(forked.size(), 3u);
    for (size_t j = 0; j < jobs.size(); ++j) {
        ASSERT_EQ(forked[j].size(), 1u);
        EXPECT_EQ(Serialise(forked[j][0]), Serialise(inProcess[j][0]));
    }
    RunResult back;
    EXPECT_FALSE(Deserialise("quick 0 3", back)) << "a cut line is refused";
}

}  // namespace
}  // namespace vexla::learnsim
