/*
 * Boots AnalyticsManager against a recording fake service and checks what reaches that service,
 * the stored preferences and the log. Tests usually set preferences and platform values, call Boot
 * to build the scene, fill in the fixture's quiz values, send a report and read the latest record
 * back by event name. Preferences belong to the fixture's platform, so they outlive Shutdown and a
 * second Boot acts as a later run. Delayed reports need Tick to pass their waiting time. A
 * LogCapture has to exist before the step whose message it checks.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AnalyticsFixture.h"
#include "stickers/StickerCollectionManager.h"

namespace vexla::testing {
namespace {

using Status = AnalyticsDependencyStatus;

// ---- Identifier ----------------------------------------------------------------------------

TEST_F(AnalyticsTest, FirstStartMakesAndStoresAnIdentifierThatLaterStartsReuse) {
    // The store is empty here. The identifier is made while Boot adds the manager, so it can be
    // read without a single frame.
    Boot();
    const std::string first = analytics->uniqueIdentifier;
    EXPECT_TRUE(AnalyticsManager::IsValidUniqueIdentifier(first)) << first;
    EXPECT_EQ(platform.prefs.GetString("analytics_uniqueIdentifier", ""), first);

    // Ends the scene but not the preferences, so the second Boot finds the identifier written by
    // the first.
    Shutdown();
    platform.random.Seed(999);  // a new draw would differ
    Boot();
    EXPECT_EQ(analytics->uniqueIdentifier, first);
}

// A valid identifier has 4 x 3 letters and 3 hyphens, 15 characters. Several bad cases keep that
// length and break one other rule: no separators, underscores for hyphens, lower case, or a digit
// in the first group. The last one ends in two bytes outside ASCII, so a capital means A to Z.
TEST_F(AnalyticsTest, IdentifierFormatIsFourGroupsOfThreeCapitals) {
    struct Case {
        const char* id;
        bool valid;
    };
    for (const Case& c : {Case{"ABC-DEF-GHI-JKL", true}, Case{"ZZZ-AAA-QQQ-MMM", true}, Case{"", false},
                          Case{"abc-def-ghi-jkl", false}, Case{"ABC-DEF-GHI", false}, Case{"ABCDEFGHIJKLMNO", false},
                          Case{"ABC-DEF-GHI-JKL-", false}, Case{"AB1-DEF-GHI-JKL", false},
                          Case{"ABC_DEF_GHI_JKL", false}, Case{"ABC-DEF-GHI-JK\xC3\x89", false}})
        EXPECT_EQ(AnalyticsManager::IsValidUniqueIdentifier(c.id), c.valid) << c.id;
}

// Each value is stored before Boot because the manager reads it while it is being added. The
// manager must end up with a valid identifier whatever the store held.
TEST_F(AnalyticsTest, DamagedStoredIdentifierIsReplacedWithAWarning) {
    // Two cases are near misses: a good identifier with a line feed after it, and one whose middle
    // hyphen is a NUL. The second needs the explicit length of 15 (7 + 1 + 7), since a plain
    // literal would be cut to "ABC-DEF" at the NUL.
    const std::string bad[] = {"abc-def-ghi-jkl", "ABC-DEF-GHI", "123", std::string(5000, 'A'), "ABC-DEF-GHI-JKL\n",
                               std::string("ABC-DEF\0GHI-JKL", 15), "\xFF\xFE\xFD", "NaN", "-1"};
    for (const std::string& value : bad) {
        // Cut to 30 characters so that a failure with the 5000-letter value stays readable.
        SCOPED_TRACE(value.substr(0, 30));
        platform.prefs.SetString("analytics_uniqueIdentifier", value);
        // Opened before Boot, which is when the warning is written.
        LogCapture log;
        Boot();
        EXPECT_TRUE(AnalyticsManager::IsValidUniqueIdentifier(analytics->uniqueIdentifier));
        // The replacement is also written back; otherwise the next start would meet the damaged
        // value again and draw yet another identifier.
        EXPECT_EQ(platform.prefs.GetString("analytics_uniqueIdentifier", ""), analytics->uniqueIdentifier);
        EXPECT_TRUE(log.Contains("is not an identifier; a new one is made"));
        // Ends this manager before the next round builds another one. The next round then
        // overwrites the identifier just stored.
        Shutdown();
    }
}

// A NUL in the stored identifier once cut its warning short: the whole line is written, the
// NUL shown as \x00.
TEST_F(AnalyticsTest, AControlCharacterInTheStoredIdentifierIsShownInItsWarning) {
    platform.prefs.SetString("analytics_uniqueIdentifier", std::string("ABC-DEF\0GHI-JKL", 15));
    LogCapture log;
    Boot();
    // The doubled backslash makes the expected text contain the four visible characters \x00, not
    // a NUL.
    EXPECT_TRUE(log.Contains("Stored analytics_uniqueIdentifier \"ABC-DEF\\x00GHI-JKL\" is not an identifier; a new one "
                             "is made"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find('\0'), std::string::npos) << line;
    Shutdown();
}

// ---- Readiness -------------------------------------------------------------------------------

// Every event and user property that waits for readiness.
void SendEveryGuardedReport(AnalyticsManager& a) {
    // The order of the calls matters: the readiness test compares the names of the recorded events
    // with a list in this same order. User properties are not part of that list and are checked by
    // name.
    a.SetUserProperty("total_questions_answered", "3");
    a.SendScreenViewEvent("TABLE_SELECT");
    a.SendQuizStartedEvent();
    QuizAnalyticsTrackingState state;
    a.SendQuizEndedEvent(state);
    a.SendQuestionAnsweredEvent(AnsweredQuestionState{"7x8=?,56", false, 0}, "56", 1.5f, true, false, false);
    a.SendFinishedTalkAndLearnEvent("7x8=?,56,TAL", 4.0f, 2, false);
    // Called directly, these two set their user properties at once. In normal running they come
    // after a wait that starts with the first frame.
    a.UpdateDeviceId();
    a.OnSpecialUserTypeChanged();
}

TEST_F(AnalyticsTest, BeforeReadyGuardedReportsVanishWithoutTraceButPromoAndPlainEventsPass) {
    // The check is requested during Boot but stays open until CompleteCheck is called, which gives
    // the test a period in which the service is not ready.
    Boot(/*ready=*/false);
    EXPECT_EQ(service->checkRequests, 1);
    // Two frames of 0.1 s use up the short wait before the user type is announced. If that
    // announcement were still pending, it could arrive after readiness and upset the check for
    // empty records below.
    Tick(0.1f, 2);  // first frame: the user type is announced to a service not yet ready
    LogCapture log;
    SendEveryGuardedReport(*analytics);
    EXPECT_TRUE(service->records.empty());
    // The guard also comes before the log line, so a dropped screen view does not claim to have
    // been sent.
    EXPECT_FALSE(log.Contains("Sending screen view"));

    analytics->SendPromoCodeEvent("schoolCode", "ABC");
    analytics->SendEventWithoutMetrics("visit_feedback_url");
    EXPECT_EQ(service->EventNames(), (std::vector<std::string>{"submit_promo_code", "visit_feedback_url"}));
    const auto* promo = service->LastEvent("submit_promo_code");
    const auto* plain = service->LastEvent("visit_feedback_url");
    // Stops the test here if either event is absent, because both pointers are dereferenced below.
    ASSERT_TRUE(promo && plain);
    // Name and code travel as one text joined by a colon: "schoolCode" and "ABC" give
    // "schoolCode:ABC".
    EXPECT_EQ(TextParam(*promo, "promo_code_used"), "schoolCode:ABC");
    EXPECT_TRUE(plain->parameters.empty());
    EXPECT_TRUE(log.Contains("Sending Promo code event: schoolCode:ABC"));

    // Nothing dropped earlier comes back once the service is ready.
    service->records.clear();
    // Readiness follows from the completion itself; no frame is needed before it can be seen.
    ASSERT_TRUE(service->CompleteCheck(Status::Available));
    EXPECT_TRUE(analytics->serviceIsReady());
    // Gives a report that had been queued instead of dropped a frame in which to show up. Total
    // time is still about 0.3 s, well short of the device id update at five seconds.
    Tick();
    EXPECT_TRUE(service->records.empty());

    SendEveryGuardedReport(*analytics);
    // The same calls that left nothing before now give each event once and in calling order, so
    // readiness was what held them back.
    EXPECT_EQ(service->EventNames(), (std::vector<std::string>{"screen_view", "quiz_began", "quiz_ended",
                                                                "question_answered", "TaL_answered"}));
    EXPECT_EQ(service->UserProperty("total_questions_answered"), "3");
    EXPECT_EQ(service->UserProperty("device_unique_id"), "test-device-0001");
    EXPECT_EQ(service->UserProperty("special_user_type"), "NONE");
}

// A failed check is final for this run: the status is logged, and the guarded reports go on being
// dropped.
TEST_F(AnalyticsTest, FailedCheckLogsTheStatusOnceAndStaysNotReady) {
    Boot(false);
    LogCapture log;
    service->CompleteCheck(Status::UnavailableWrite);
    // Several frames pass so that a message repeated in each frame would raise the count above 1.
    Tick(0.1f, 3);
    EXPECT_EQ(log.Count("Could not resolve all analytics service dependencies: UnavailableWrite"), 1u);
    EXPECT_FALSE(analytics->serviceIsReady());
    // Callers get no service while it is not ready, even though one is installed.
    EXPECT_EQ(analytics->Service(), nullptr);
    SendEveryGuardedReport(*analytics);
    EXPECT_TRUE(service->records.empty());
}

TEST_F(AnalyticsTest, CheckCompletingOnAnotherThreadMakesTheServiceReady) {
    // The completion runs on a thread of its own, as a real client's may.
    service->checkMode = FakeAnalyticsService::CheckMode::Thread;
    // Built by hand because Boot would set the check mode again and replace Thread with Immediate
    // or Manual.
    scene = std::make_unique<Scene>(platform);
    managers = scene->CreateNode("Managers");
    managers->AddComponent<EventManager>();
    analytics = managers->AddComponent<AnalyticsManager>();
    // Must come before the reads below: until the other thread has finished, readiness may be seen
    // either way.
    service->WaitForCheck();
    EXPECT_TRUE(analytics->serviceIsReady());
    EXPECT_EQ(analytics->Service(), service.get());
    analytics->SendScreenViewEvent("TITLE_SCREEN");
    EXPECT_EQ(service->EventNames(), std::vector<std::string>{"screen_view"});
}

// The service still holds the completion when the manager is destroyed. Running it afterwards must
// not touch the destroyed manager, nor bring the static instance back.
TEST_F(AnalyticsTest, CheckCompletingAfterTheManagerIsGoneIsHarmless) {
    Boot(false);
    Shutdown();
    EXPECT_TRUE(service->CompleteCheck(Status::Available));
    EXPECT_EQ(AnalyticsManager::instance, nullptr);
}

TEST_F(AnalyticsTest, WithoutAnInstalledServiceEverythingIsDroppedQuietly) {
    // Replaces the fake that SetUp installed. It has to happen before Boot, where the manager
    // looks for its service.
    platform.SetAnalytics(nullptr);
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains("No analytics service installed; analytics off"));
    SendEveryGuardedReport(*analytics);
    // These two events do not wait for readiness, so they show that a missing service is handled
    // apart from the readiness guard.
    analytics->SendPromoCodeEvent("schoolCode", "X");
    analytics->SendEventWithoutMetrics("visit_feedback_url");
    // Seven seconds go past the five-second wait for the device id, so the delayed reports also
    // run with no service.
    Tick(1.0f, 7);
    EXPECT_FALSE(analytics->serviceIsReady());
    EXPECT_TRUE(service->records.empty());
}

// ---- Events and their parameters ---------------------------------------------------------------

TEST_F(AnalyticsTest, QuizBeganCarriesTheQuizValuesInOrder) {
    // The fixture's source hands over the quiz values when it is called, so values set after Boot
    // still reach the event.
    Boot();
    quiz.quizId = "QUI-ZZZ-IDD-AAA";
    quiz.selectedTables = {2, 10, 3};
    quiz.questionsInLearningState = 4;
    analytics->SendQuizStartedEvent();
    const auto* e = service->LastEvent("quiz_began");
    ASSERT_NE(e, nullptr);
    // The names are compared as an ordered list, so a parameter added, lost or moved fails here.
    EXPECT_EQ(e->ParamNames(), (std::vector<std::string>{"quiz_id", "selected_pack", "user_identifier",
                                                          "selected_table_count", "selected_table_max",
                                                          "selected_table_min", "selected_tables",
                                                          "questions_in_learning_state"}));
    EXPECT_EQ(TextParam(*e, "quiz_id"), "QUI-ZZZ-IDD-AAA");
    EXPECT_EQ(TextParam(*e, "selected_pack"), "animals");
    EXPECT_EQ(TextParam(*e, "user_identifier"), analytics->uniqueIdentifier);
    EXPECT_EQ(IntParam(*e, "selected_table_count"), 3);
    EXPECT_EQ(IntParam(*e, "selected_table_max"), 10);
    EXPECT_EQ(IntParam(*e, "selected_table_min"), 2);
    // The tables are sorted as text, not as numbers: "10" comes before "2" because '1' sorts
    // before '2'. The maximum and minimum above are numeric, 10 and 2.
    EXPECT_EQ(TextParam(*e, "selected_tables"), "10,2,3");
    EXPECT_EQ(IntParam(*e, "questions_in_learning_state"), 4);
}

// With no tables the maximum is 0 and the minimum is the largest int, so a minimum above the
// maximum marks an empty selection. In the last case "1" comes first because it is the beginning
// of "11".
TEST_F(AnalyticsTest, SelectedTableSummaries) {
    struct Case {
        std::vector<int> tables;
        int max, min;
        std::string text;
    };
    for (const Case& c : {Case{{}, 0, 2147483647, ""}, Case{{7}, 7, 7, "7"},
                          Case{{2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 2, "10,2,3,4,5,6,7,8,9"},
                          Case{{12, 11, 1}, 12, 1, "1,11,12"}}) {
        EXPECT_EQ(AnalyticsManager::SelectedTableMax(c.tables), c.max) << c.text;
        EXPECT_EQ(AnalyticsManager::SelectedTableMin(c.tables), c.min) << c.text;
        EXPECT_EQ(AnalyticsManager::SelectedTableList(c.tables), c.text);
    }
}

TEST_F(AnalyticsTest, WithoutSourcesTheDefaultsAreSent) {
    Boot();
    // Boot has just set both sources; emptying them leaves the manager to its own defaults.
    analytics->quizValuesSource = nullptr;
    analytics->selectedPackSource = nullptr;
    analytics->SendQuizStartedEvent();
    const auto* e = service->LastEvent("quiz_began");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(TextParam(*e, "quiz_id"), "NO-QUIZ-ID");
    // Empty because no sticker collection exists yet to fall back on.
    EXPECT_EQ(TextParam(*e, "selected_pack"), "");
    EXPECT_EQ(IntParam(*e, "selected_table_count"), 0);
    EXPECT_EQ(IntParam(*e, "selected_table_max"), 0);
    EXPECT_EQ(IntParam(*e, "selected_table_min"), 2147483647);

    // The pack the menus chose, kept by the sticker collection.
    LogCapture quiet;  // the collection's source is not needed here
    // With no pack source set, the manager takes the pack from the collection, so the same call
    // now reports "ocean".
    managers->AddComponent<StickerCollectionManager>()->selectedPackId = "ocean";
    analytics->SendQuizStartedEvent();
    EXPECT_EQ(TextParam(*service->LastEvent("quiz_began"), "selected_pack"), "ocean");
}

TEST_F(AnalyticsTest, QuizEndedReportsTheStatisticsWithNotANumberForEmptyDivisors) {
    Boot();
    quiz.quizId = "END-END-END-END";
    quiz.selectedTables = {3, 4};
    quiz.questionsInLearningState = 6;

    // Two fast right (1 s, 2 s), one wrong (4 s), one Talk-and-Learn (10 s); none slow.
    QuizAnalyticsTrackingState s;
    // The quiz began with 2 questions in the learning state and 6 are there now, so the reported
    // change is 6 - 2 = 4.
    s.startingLearningStateCount = 2;
    // The arguments are: right, too slow, seconds, Talk-and-Learn.
    s.AddAnswerRecord(true, false, 1.0f, false);
    s.AddAnswerRecord(true, false, 2.0f, false);
    s.AddAnswerRecord(false, false, 4.0f, false);
    s.AddAnswerRecord(true, true, 10.0f, true);
    analytics->SendQuizEndedEvent(s);

    const auto* e = service->LastEvent("quiz_ended");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ParamNames(),
              (std::vector<std::string>{"quiz_id", "selected_pack", "selected_table_count", "selected_table_max",
                                        "selected_table_min", "selected_tables", "questions_in_learning_state",
                                        "change_in_questions_in_learning_state", "proportion_fast_correct",
                                        "proportion_incorrect", "proportion_slow_correct", "total_TaL",
                                        "quiz_duration", "avg_incorrect_duration", "avg_fast_correct_duration",
                                        "avg_slow_correct_duration"}));
    // Unlike quiz_began, this event carries no user identifier.
    EXPECT_EQ(e->Param("user_identifier"), nullptr);
    EXPECT_EQ(TextParam(*e, "quiz_id"), "END-END-END-END");
    EXPECT_EQ(TextParam(*e, "selected_tables"), "3,4");
    EXPECT_EQ(IntParam(*e, "questions_in_learning_state"), 6);
    EXPECT_EQ(IntParam(*e, "change_in_questions_in_learning_state"), 4);
    // Single-precision quotients.
    EXPECT_EQ(FloatParam(*e, "proportion_fast_correct"), AnalyticsParameter::WidenFloat(2.0f / 3.0f));
    // The divisor is the 3 ordinary answers; the Talk-and-Learn one is left out. One wrong answer
    // gives 1/3 and two fast ones 2/3, where counting all four would give 1/4 and 2/4.
    EXPECT_EQ(FloatParam(*e, "proportion_incorrect"), AnalyticsParameter::WidenFloat(1.0f / 3.0f));
    EXPECT_EQ(FloatParam(*e, "proportion_slow_correct"), 0.0);
    EXPECT_EQ(IntParam(*e, "total_TaL"), 1);
    // Talk-and-Learn time does count here: 1 + 2 + 4 + 10 = 17 s.
    EXPECT_EQ(FloatParam(*e, "quiz_duration"), 17.0);
    EXPECT_EQ(FloatParam(*e, "avg_incorrect_duration"), 4.0);
    // (1 + 2) / 2 fast right answers.
    EXPECT_EQ(FloatParam(*e, "avg_fast_correct_duration"), 1.5);
    // No slow answers means 0 / 0, sent as it is. The proportion above is 0 / 3 and so a true
    // zero. The check uses isnan because not-a-number is unequal even to itself.
    EXPECT_TRUE(std::isnan(FloatParam(*e, "avg_slow_correct_duration")));
}

TEST_F(AnalyticsTest, QuizOfOnlyTalkAndLearnAnswersHasNotANumberProportions) {
    Boot();
    QuizAnalyticsTrackingState s;
    s.AddAnswerRecord(true, true, 3.0f, true);
    s.AddAnswerRecord(true, true, 5.0f, true);
    analytics->SendQuizEndedEvent(s);
    const auto* e = service->LastEvent("quiz_ended");
    ASSERT_NE(e, nullptr);
    // With no ordinary answers each of these six has a zero divisor. The total duration, 3 + 5 = 8
    // s, and the Talk-and-Learn count are still reported.
    for (const char* name : {"proportion_fast_correct", "proportion_incorrect", "proportion_slow_correct",
                             "avg_incorrect_duration", "avg_fast_correct_duration", "avg_slow_correct_duration"})
        EXPECT_TRUE(std::isnan(FloatParam(*e, name))) << name;
    EXPECT_EQ(IntParam(*e, "total_TaL"), 2);
    EXPECT_EQ(FloatParam(*e, "quiz_duration"), 8.0);
}

TEST_F(AnalyticsTest, QuestionAnsweredCarriesTheLearningStateBeforeTheAnswer) {
    Boot();
    quiz.quizId = "QQQ-QQQ-QQQ-QQQ";
    quiz.questionIndex = 17;
    quiz.selectedTables = {7, 8};
    quiz.stepGaps = {3, 5};
    // The question is in the learning state at step 1, so the gap is stepGaps[1] = 5. After the
    // answer "54" and its 2.25 s come the flags: not right, timed out, not Talk-and-Learn.
    analytics->SendQuestionAnsweredEvent(AnsweredQuestionState{"7x8=?,56", true, 1}, "54", 2.25f, false, true, false);
    const auto* e = service->LastEvent("question_answered");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ParamNames(),
              (std::vector<std::string>{"quiz_id", "question_index", "user_identifier", "selected_table_count",
                                        "selected_table_max", "selected_table_min", "selected_tables", "question_id",
                                        "question_duration", "answer_was_correct", "answer_was_timed_out",
                                        "answer_was_in_training", "answer_given", "training_step_index",
                                        "training_step_gap", "question_is_TaL", "answer_timestamp"}));
    EXPECT_EQ(TextParam(*e, "quiz_id"), "QQQ-QQQ-QQQ-QQQ");
    EXPECT_EQ(IntParam(*e, "question_index"), 17);
    EXPECT_EQ(TextParam(*e, "user_identifier"), analytics->uniqueIdentifier);
    EXPECT_EQ(IntParam(*e, "selected_table_count"), 2);
    EXPECT_EQ(TextParam(*e, "selected_tables"), "7,8");
    EXPECT_EQ(TextParam(*e, "question_id"), "7x8=?,56");
    EXPECT_EQ(FloatParam(*e, "question_duration"), 2.25);
    // Yes-or-no values are sent as the integers 0 and 1; IntParam fails on a parameter of another
    // kind.
    EXPECT_EQ(IntParam(*e, "answer_was_correct"), 0);
    EXPECT_EQ(IntParam(*e, "answer_was_timed_out"), 1);
    EXPECT_EQ(IntParam(*e, "answer_was_in_training"), 1);
    EXPECT_EQ(TextParam(*e, "answer_given"), "54");
    EXPECT_EQ(IntParam(*e, "training_step_index"), 1);
    EXPECT_EQ(IntParam(*e, "training_step_gap"), 5);
    EXPECT_EQ(IntParam(*e, "question_is_TaL"), 0);
    // The fake clock stands at 1 800 000 000 s after the epoch.
    EXPECT_EQ(TextParam(*e, "answer_timestamp"), "2027-01-15 08:00:00");
}

TEST_F(AnalyticsTest, TrainingStepGapIsMinusOneOutsideTheSchedule) {
    Boot();
    quiz.stepGaps = {3, 5};
    struct Case {
        bool learning;
        int index;
        long long gap;
    };
    // Outside the learning state the gap is -1 even where the index would fit. Inside it, only 0
    // and 1 are valid for two gaps; 2 is one past the end, and -1 and the largest int must be
    // refused without reading the list.
    for (const Case& c : {Case{false, 0, -1}, Case{false, 1, -1}, Case{true, 0, 3}, Case{true, 1, 5},
                          Case{true, 2, -1}, Case{true, -1, -1}, Case{true, 2147483647, -1}}) {
        analytics->SendQuestionAnsweredEvent(AnsweredQuestionState{"2x2=?,4", c.learning, c.index}, "4", 1.0f, true,
                                             false, false);
        const auto* e = service->LastEvent("question_answered");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(IntParam(*e, "training_step_gap"), c.gap) << c.learning << " " << c.index;
        // The training flag follows the learning state alone, so it stays 1 when the index is out
        // of range and the gap falls back to -1.
        EXPECT_EQ(IntParam(*e, "answer_was_in_training"), c.learning ? 1 : 0);
    }
}

TEST_F(AnalyticsTest, QuestionAnsweredAcceptsTheEnginesProgressRecordAndIDontKnow) {
    // The quiz engine's record has these fields (and more).
    struct ProgressItem {
        // This type is local to the test and lays its fields out differently from
        // AnsweredQuestionState. The call depends on the names of the fields, so renaming one in
        // the engine's record breaks the build, not the values.
        std::string questionId;
        bool hasLearningState = false;
        int stepGapUntilNextAsked = 0;
        int stepGapIndex = 0;
    };
    Boot();
    analytics->SendQuestionAnsweredEvent(ProgressItem{"6x6=?,36", false, 0, 0}, "<I don't know>", 20.5f, false,
                                         true, false);
    const auto* e = service->LastEvent("question_answered");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(TextParam(*e, "question_id"), "6x6=?,36");
    // The answer is passed on unchanged, including its angle brackets and apostrophe.
    EXPECT_EQ(TextParam(*e, "answer_given"), "<I don't know>");
    EXPECT_EQ(IntParam(*e, "training_step_gap"), -1);
}

TEST_F(AnalyticsTest, AnswerTimestampIsUtcWithTwoDigitFields) {
    Boot();
    struct Case {
        long long seconds;
        const char* text;
    };
    // The cases are the epoch itself, the last second of a leap day, and two seconds before the
    // epoch. The negative one needs rounding down to the day before; rounding toward zero would
    // land on 1970-01-01.
    for (const Case& c : {Case{0, "1970-01-01 00:00:00"}, Case{951868799, "2000-02-29 23:59:59"},
                          Case{-2, "1969-12-31 23:59:58"}}) {
        platform.clock.now = std::chrono::system_clock::time_point(std::chrono::seconds(c.seconds));
        platform.clock.utcOffsetMinutes = 120;  // local time plays no part
        EXPECT_EQ(analytics->CurrentUtcTimestamp(), c.text);
    }
}

TEST_F(AnalyticsTest, TalkAndLearnAnsweredCarriesTheLesson) {
    Boot();
    quiz.quizId = "TAL-TAL-TAL-TAL";
    quiz.questionIndex = 3;
    quiz.selectedTables = {9};
    analytics->SendFinishedTalkAndLearnEvent("7x8=?,56,TAL", 12.5f, 4, true);
    const auto* e = service->LastEvent("TaL_answered");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ParamNames(), (std::vector<std::string>{"quiz_id", "question_index", "user_identifier",
                                                          "selected_table_count", "selected_table_max",
                                                          "selected_table_min", "selected_tables", "question_id",
                                                          "question_duration", "TaL_attempt_count",
                                                          "TaL_used_text"}));
    EXPECT_EQ(TextParam(*e, "quiz_id"), "TAL-TAL-TAL-TAL");
    EXPECT_EQ(IntParam(*e, "question_index"), 3);
    // With a single table the maximum and the minimum are the same number.
    EXPECT_EQ(IntParam(*e, "selected_table_max"), 9);
    EXPECT_EQ(IntParam(*e, "selected_table_min"), 9);
    // The lesson's identifier keeps its ",TAL" ending, which sets it apart from the plain
    // question's "7x8=?,56".
    EXPECT_EQ(TextParam(*e, "question_id"), "7x8=?,56,TAL");
    EXPECT_EQ(FloatParam(*e, "question_duration"), 12.5);
    EXPECT_EQ(IntParam(*e, "TaL_attempt_count"), 4);
    EXPECT_EQ(IntParam(*e, "TaL_used_text"), 1);
}

TEST_F(AnalyticsTest, ScreenViewLogsAndUsesTheStandardEvent) {
    Boot();
    LogCapture log;
    analytics->SendScreenViewEvent("STICKER_CLOSEUP:Lion");
    EXPECT_TRUE(log.Contains("Sending screen view: STICKER_CLOSEUP:Lion"));
    const auto* e = service->LastEvent("screen_view");
    ASSERT_NE(e, nullptr);
    // The screen name is the sole parameter; no quiz values or user identifier go with it.
    EXPECT_EQ(e->ParamNames(), std::vector<std::string>{"screen_name"});
    EXPECT_EQ(TextParam(*e, "screen_name"), "STICKER_CLOSEUP:Lion");
}

TEST_F(AnalyticsTest, FloatsKeepTheirShortestDecimalForm) {
    // A plain conversion of 0.1f to double gives about 0.100000001490116. Widening by the shortest
    // decimal form gives the double written 0.1, so reports show the number as it was meant.
    EXPECT_EQ(AnalyticsParameter::WidenFloat(0.1f), 0.1);
    // 2.25 is exact in binary, so it is the same by either route.
    EXPECT_EQ(AnalyticsParameter::WidenFloat(2.25f), 2.25);
    EXPECT_TRUE(std::isnan(AnalyticsParameter::WidenFloat(std::nanf(""))));
    EXPECT_EQ(AnalyticsParameter::WidenFloat(-INFINITY), -INFINITY);
}

// ---- Tracking state ------------------------------------------------------------------------------

TEST(QuizAnalyticsTrackingStateTest, AnswerRecordsCountByKind) {
    QuizAnalyticsTrackingState s;
    s.AddAnswerRecord(true, false, 1.0f, false);   // fast right
    s.AddAnswerRecord(true, true, 2.0f, false);    // slow right
    // Being wrong outranks being late: this counts as a wrong answer and its 3 s go to the
    // incorrect total, not the slow one.
    s.AddAnswerRecord(false, true, 3.0f, false);   // wrong (timed out too)
    s.AddAnswerRecord(false, false, 4.0f, false);  // wrong
    s.AddAnswerRecord(true, true, 5.0f, true);     // Talk-and-Learn
    EXPECT_EQ(s.nonTaLquestionsAsked, 4);
    EXPECT_EQ(s.fastEnoughRightAnswers, 1);
    EXPECT_EQ(s.slowRightAnswers, 1);
    EXPECT_EQ(s.wrongAnswers, 2);
    EXPECT_EQ(s.talAnswers, 1);
    EXPECT_EQ(s.totalFastCorrectDuration, 1.0f);
    // The Talk-and-Learn answer was slow too, but its 5 s are not added here; they appear only in
    // the quiz duration, 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(s.totalSlowDuration, 2.0f);
    EXPECT_EQ(s.totalIncorrectDuration, 7.0f);
    EXPECT_EQ(s.quizDuration, 15.0f);
}

TEST_F(AnalyticsTest, InitialseTakesTheEnginesLearningStateCount) {
    Boot();
    quiz.questionsInLearningState = 9;
    QuizAnalyticsTrackingState s;
    // Takes no argument: the count comes through the running manager's quiz values, so Boot has to
    // come first.
    s.Initialse();
    EXPECT_EQ(s.startingLearningStateCount, 9);
}

// ---- Device id and special user type ---------------------------------------------------------------

TEST_F(AnalyticsTest, DeviceIdIsSetFiveSecondsAfterTheFirstFrame) {
    Boot();
    platform.device.deviceId = "dev-42";
    Tick(0.5f);     // first frame: queues the update
    // 0.5 + 8 x 0.5 = 4.5 s, still before the update is due.
    Tick(0.5f, 8);  // 4.5 s in
    EXPECT_FALSE(service->UserProperty("device_unique_id").has_value());
    // Reaches 5.5 s in all. The wait begins in the first frame, so this covers the full five
    // seconds after it.
    Tick(0.5f, 2);
    EXPECT_EQ(service->UserProperty("device_unique_id"), "dev-42");
    // The update happens once and is not repeated in later frames.
    EXPECT_EQ(service->UserPropertyCount("device_unique_id"), 1u);
}

TEST_F(AnalyticsTest, StoredUserTypeIsReappliedAndAnnouncedOnStart) {
    platform.prefs.SetString("specialUserType", "DEV_ENVIRONMENT");
    Boot();
    Tick(0.05f);  // first frame
    EXPECT_EQ(analytics->specialUserType, SpecialUserType::DEV_ENVIRONMENT);
    EXPECT_EQ(platform.prefs.GetString("specialUserType", ""), "DEV_ENVIRONMENT");
    // The type is already applied, but its announcement waits a further 0.1 s; the three frames
    // below add 0.15 s.
    EXPECT_FALSE(service->UserProperty("special_user_type").has_value());
    Tick(0.05f, 3);  // 0.1 s later
    EXPECT_EQ(service->UserProperty("special_user_type"), "DEV_ENVIRONMENT");
}

TEST_F(AnalyticsTest, DamagedStoredUserTypeKeepsNoneWithAWarning) {
    // The match is exact: lower case, a trailing space or line feed, and "DEV" as the mere start
    // of a name are refused, and so is the end-of-list marker.
    for (const std::string bad : {"", "tester", "TESTER ", "1", "_endOfList", "NONE\n", "\xC3\x28", "DEV"}) {
        SCOPED_TRACE(bad);
        platform.prefs.SetString("specialUserType", bad);
        LogCapture log;
        Boot();
        Tick();
        EXPECT_EQ(analytics->specialUserType, SpecialUserType::NONE);
        // The damaged value is overwritten with NONE, so the warning does not come back at the
        // next start.
        EXPECT_EQ(platform.prefs.GetString("specialUserType", ""), "NONE");
        EXPECT_TRUE(log.Contains("is not a user type; keeping NONE"));
        Shutdown();
    }
}

TEST_F(AnalyticsTest, TogglingTesterModeStoresAndAnnounces) {
    Boot();
    Tick();
    struct Step {
        SpecialUserType before, after;
    };
    // Setting the field directly neither stores nor announces anything; it only prepares the first
    // step.
    analytics->specialUserType = SpecialUserType::DEV_ENVIRONMENT;
    // The steps form a chain, each starting where the one before ended. Only a tester is switched
    // back to NONE; the other two types become TESTER.
    for (const Step& s : {Step{SpecialUserType::DEV_ENVIRONMENT, SpecialUserType::TESTER},
                          Step{SpecialUserType::TESTER, SpecialUserType::NONE},
                          Step{SpecialUserType::NONE, SpecialUserType::TESTER}}) {
        ASSERT_EQ(analytics->specialUserType, s.before);
        analytics->ToggleTesterUser();
        EXPECT_EQ(analytics->specialUserType, s.after);
        EXPECT_EQ(platform.prefs.GetString("specialUserType", ""), SpecialUserTypeName(s.after));
        // The store is updated at once, but the announcement comes after 0.1 s, so 0.22 s is
        // allowed for it.
        Tick(0.11f, 2);
        EXPECT_EQ(service->UserProperty("special_user_type"), SpecialUserTypeName(s.after));
    }
}

TEST_F(AnalyticsTest, DebugOverlayTogglesOnlyForTesters) {
    Boot();
    Node* overlay = scene->CreateNode("PerformanceTracker");
    overlay->SetActive(false);
    analytics->performanceTrackerObject = overlay;

    analytics->ToggleViewDebugData();  // not a tester: stays hidden
    EXPECT_FALSE(overlay->IsActiveSelf());
    analytics->specialUserType = SpecialUserType::TESTER;
    analytics->ToggleViewDebugData();
    EXPECT_TRUE(overlay->IsActiveSelf());
    analytics->ToggleViewDebugData();
    EXPECT_FALSE(overlay->IsActiveSelf());
    // Shows the overlay again while still a tester, so that the next tap has something to hide.
    analytics->ToggleViewDebugData();
    analytics->specialUserType = SpecialUserType::NONE;
    analytics->ToggleViewDebugData();  // a non-tester's tap hides it
    EXPECT_FALSE(overlay->IsActiveSelf());

    // Devices or scenes without the overlay leave this empty, and the call must cope with that.
    analytics->performanceTrackerObject = nullptr;
    analytics->ToggleViewDebugData();  // no overlay: nothing happens
}

TEST(SpecialUserTypeTest, NamesRoundTrip) {
    for (auto t : {SpecialUserType::NONE, SpecialUserType::TESTER, SpecialUserType::DEV_ENVIRONMENT})
        EXPECT_EQ(SpecialUserTypeFromName(SpecialUserTypeName(t)), t);
    // The spelling is pinned because the name is both stored and sent; the round trip above would
    // also hold for a renamed type.
    EXPECT_EQ(SpecialUserTypeName(SpecialUserType::TESTER), "TESTER");
    EXPECT_FALSE(SpecialUserTypeFromName("_endOfList").has_value());
}

}  // namespace
}  // namespace vexla::testing
