// The learning state of questions: the schedule counted in answers, what is stored, and
// what survives a restart.
#include <set>

#include "QuizFixture.h"

namespace vexla::testing {
namespace {

using LearningStateTest = QuizTest;

// Serves both a question that was never missed and one that was released, because release also
// sets the gap and index back to 0.
constexpr const char* kNotLearning = "hasLearningState:0,stepGapUntilNextAsked:0,stepGapIndex:0,";

// Tables 2 and 3 with multiplicands 2 and 3: 2x2, 2x3, 3x2, 3x3.
void UseFourQuestions(FakePlatform& platform) { platform.prefs.SetString("selectedTables", "2,3"); }

// Only 2x3 is answered, yet all four keys must appear. Nothing was stored for them beforehand, so
// each text found here was written by that single update.
TEST_F(LearningStateTest, EveryProcessedAnswerWritesEveryQuestionOfTheQuiz) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {3, 5}));
    engine->GenerateQuestions();
    engine->UpdateProgressStateForQuestion("2x3=?,6", true);
    for (const char* id : {"2x2=?,4", "2x3=?,6", "3x2=?,6", "3x3=?,9"}) EXPECT_EQ(Stored(ProgressKey(id)), kNotLearning);
}

// The miss sets the gap to 1 and the same answer lowers it to 0, so the question is due with no
// other answer in between. Index 0 is already the last step of a one-entry schedule, which is why
// one right answer releases it.
TEST_F(LearningStateTest, SingleStepScheduleMakesAMissDueAtOnceAndOneRightAnswerReleasesIt) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {1}));
    engine->GenerateQuestions();
    engine->UpdateProgressStateForQuestion("3x3=?,9", false);
    EXPECT_TRUE(engine->GetProgressForQuestion("3x3=?,9").IsReadyToAsk());
    EXPECT_EQ(Stored(ProgressKey("3x3=?,9")), "hasLearningState:1,stepGapUntilNextAsked:0,stepGapIndex:0,");
    ASSERT_EQ(engine->GetPendingLearningQuestions().size(), 1u);

    engine->UpdateProgressStateForQuestion("3x3=?,9", true);
    EXPECT_FALSE(engine->GetProgressForQuestion("3x3=?,9").hasLearningState);
    EXPECT_EQ(Stored(ProgressKey("3x3=?,9")), kNotLearning);
    EXPECT_TRUE(engine->GetPendingLearningQuestions().empty());
}

// Follows one question through {3, 5}. Each processed answer lowers the gaps, including the answer
// that has just set one, so a gap of 3 means two other answers in between and a gap of 5 means
// four.
TEST_F(LearningStateTest, TwoStepScheduleWalkthrough) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {3, 5}));
    engine->GenerateQuestions();
    const std::string q = "2x3=?,6";
    // Held by reference, so the checks below see each update without looking the item up again.
    auto& item = engine->GetProgressForQuestion(q);

    engine->UpdateProgressStateForQuestion(q, false);  // gap 3, lowered at once
    EXPECT_EQ(Stored(ProgressKey(q)), "hasLearningState:1,stepGapUntilNextAsked:2,stepGapIndex:0,");
    // The gap goes from 2 to 1 here and to 0 with the next answer. Both go to other questions,
    // since answering q itself would move its own step.
    engine->UpdateProgressStateForQuestion("2x2=?,4", true);
    EXPECT_FALSE(item.IsReadyToAsk());
    engine->UpdateProgressStateForQuestion("3x3=?,9", true);
    EXPECT_TRUE(item.IsReadyToAsk()) << "due after two other processed answers";

    engine->UpdateProgressStateForQuestion(q, true);  // step 1, gap 5 lowered to 4
    EXPECT_EQ(Stored(ProgressKey(q)), "hasLearningState:1,stepGapUntilNextAsked:4,stepGapIndex:1,");
    // Four answers take the gap from 4 to 0. Repeating the same question is fine, because the
    // schedule counts answers and not distinct questions.
    for (int i = 0; i < 4; ++i) engine->UpdateProgressStateForQuestion("2x2=?,4", true);
    EXPECT_TRUE(item.IsReadyToAsk());
    // Gaps stay at 0 while the question waits.
    engine->UpdateProgressStateForQuestion("2x2=?,4", true);
    EXPECT_EQ(item.stepGapUntilNextAsked, 0);

    engine->UpdateProgressStateForQuestion(q, true);  // the last step: released
    EXPECT_EQ(Stored(ProgressKey(q)), kNotLearning);
    EXPECT_EQ(engine->GetTotalQuestionsInLearningState(), 0);
}

// The gap afterwards shows which entry was used: 3 lowered by one gives 2, whereas staying at step
// 1 would have given 4.
TEST_F(LearningStateTest, AMissAtAnyStepGoesBackToStepZero) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {3, 5}));
    engine->GenerateQuestions();
    auto& item = engine->GetProgressForQuestion("3x2=?,6");
    // The state is set directly on the referenced item, which saves playing through the first step
    // to reach the last one.
    item.hasLearningState = true;
    item.stepGapIndex = 1;  // the last step
    item.stepGapUntilNextAsked = 0;
    engine->UpdateProgressStateForQuestion("3x2=?,6", false);
    EXPECT_TRUE(item.hasLearningState);
    EXPECT_EQ(item.stepGapIndex, 0);
    EXPECT_EQ(item.stepGapUntilNextAsked, 2);
}

// The miss leaves 2x2 at 2, and the right answer to 3x3 takes it to 1. 3x3 itself must not enter
// learning, as only a miss starts that.
TEST_F(LearningStateTest, RightAnswerToANeverMissedQuestionOnlyCountsDown) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {3, 5}));
    engine->GenerateQuestions();
    engine->UpdateProgressStateForQuestion("2x2=?,4", false);
    engine->UpdateProgressStateForQuestion("3x3=?,9", true);
    EXPECT_FALSE(engine->GetProgressForQuestion("3x3=?,9").hasLearningState);
    EXPECT_EQ(engine->GetProgressForQuestion("2x2=?,4").stepGapUntilNextAsked, 1);
}

TEST_F(LearningStateTest, TwoDueQuestionsAreBothPendingAndEitherMayBeAsked) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {2}));
    engine->InitialiseQuiz();
    engine->UpdateProgressStateForQuestion("2x2=?,4", false);  // gap 1
    engine->UpdateProgressStateForQuestion("3x3=?,9", false);  // 2x2 due; 3x3 gap 1
    engine->UpdateProgressStateForQuestion("2x3=?,6", true);   // both due
    const auto pending = engine->GetPendingLearningQuestions();
    // Has to stop the test on a wrong size, because the next lines index both entries.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].identifier, "2x2=?,4");
    EXPECT_EQ(pending[1].identifier, "3x3=?,9");

    // Equality with the expected set proves two things: both due questions were asked, and none
    // that is not due came up. If the two are drawn with even odds, 40 requests miss one of them
    // with a chance of about 2 in 2^40.
    std::set<std::string> asked;
    for (int i = 0; i < 40; ++i) {
        // Cleared by hand so that another question can be requested without answering. No answer
        // is processed in the loop, so both questions stay due throughout.
        engine->hasActiveQuestion = false;
        engine->OnRequestQuestion();
        asked.insert(engine->activeQuestion->identifier);
    }
    EXPECT_EQ(asked, (std::set<std::string>{"2x2=?,4", "3x3=?,9"}));
    EXPECT_TRUE(Logged("2 questions waiting to be asked right away"));
    EXPECT_TRUE(Logged("    3x3=?,9"));
}

// Tries loading, saving the item directly and updating through the engine. The planted text has
// gap 0, whereas a miss under the schedule {3} would store a larger gap, so a write by either
// route would show.
TEST_F(LearningStateTest, TalkAndLearnIdentifiersNeverGetAKey) {
    UseFourQuestions(platform);
    // Even a value planted under such a key is not read.
    platform.prefs.SetString(ProgressKey("2x3=?,6,TAL"), "hasLearningState:1,stepGapUntilNextAsked:0,stepGapIndex:0,");
    Boot(SmallValues({}, {3}));
    engine->GenerateQuestions();
    QuestionProgressItem& tal = engine->GetProgressForQuestion("2x3=?,6,TAL");
    EXPECT_FALSE(tal.hasLearningState);
    tal.OnWrongAnswer(engine->stepGaps);
    tal.SaveStatus();
    engine->UpdateProgressStateForQuestion("2x3=?,6,TAL", false);
    EXPECT_EQ(Stored(ProgressKey("2x3=?,6,TAL")), "hasLearningState:1,stepGapUntilNextAsked:0,stepGapIndex:0,")
        << "the planted value is untouched";
    // Nothing was planted for this identifier, so it shows that no such key is created either.
    EXPECT_FALSE(platform.prefs.Has(ProgressKey("3x3=?,9,TAL")));
    EXPECT_TRUE(Logged("Talk-and-Learn answers have no learning state"));
}

// 9x9 belongs to a table that is not selected, so it must be neither counted nor counted down: its
// stored gap is still 4 after an answer has been processed.
TEST_F(LearningStateTest, StatesOfUnselectedTablesStayUntouchedAndCountOnlyOnceLoaded) {
    platform.prefs.SetString("selectedTables", "2");
    platform.prefs.SetString(ProgressKey("9x9=?,81"), "hasLearningState:1,stepGapUntilNextAsked:4,stepGapIndex:2,");
    platform.prefs.SetString(ProgressKey("2x2=?,4"), "hasLearningState:1,stepGapUntilNextAsked:4,stepGapIndex:0,");
    Boot(SmallValues({}, {3, 5, 8}));
    engine->GenerateQuestions();
    EXPECT_EQ(engine->GetTotalQuestionsInLearningState(), 0) << "nothing loaded yet";
    // The order of these three checks matters. This call loads the states of the active tables,
    // and only then does the total below rise from 0 to 1 for 2x2.
    EXPECT_EQ(engine->GetTotalQuestionsInLearningStateForActiveTables(), 1);
    EXPECT_EQ(engine->GetTotalQuestionsInLearningState(), 1);
    engine->UpdateProgressStateForQuestion("2x2=?,4", true);
    EXPECT_EQ(Stored(ProgressKey("9x9=?,81")), "hasLearningState:1,stepGapUntilNextAsked:4,stepGapIndex:2,");
}

// An empty schedule gives the same results as {1}: a miss is due at once, and the next right
// answer releases it. The missing gaps are reported in the log during Boot.
TEST_F(LearningStateTest, EmptyScheduleActsAsOneStepInsteadOfFailing) {
    UseFourQuestions(platform);
    Boot(SmallValues({}, {}));
    EXPECT_TRUE(Logged("QuestionManager has no stepGaps"));
    engine->GenerateQuestions();
    engine->UpdateProgressStateForQuestion("2x2=?,4", false);
    EXPECT_TRUE(engine->GetProgressForQuestion("2x2=?,4").IsReadyToAsk());
    engine->UpdateProgressStateForQuestion("2x2=?,4", true);
    EXPECT_FALSE(engine->GetProgressForQuestion("2x2=?,4").hasLearningState);
}

}  // namespace
}  // namespace vexla::testing
