// Whole quizzes driven through named events and key ids, with the shipped scene values:
// length and time allowed, the outcomes of an answer with their alerts and delays, the
// Talk-and-Learn sentence, the reminder balance, the end of a quiz and a restart.
#include "QuizFixture.h"

namespace vexla::testing {
namespace {

using quizdriving::AnswerKind;
using Queue = std::vector<std::pair<std::string, float>>;

// Plays quizzes through the events that the keypad and buttons send, and checks what the engine
// delivers, queues, stores, logs and reports. "OK" has the typed answer judged at once; the
// consequences either fire within the same call or wait in the bus's queue until ticks bring them
// due. Tests therefore read EventNames for the first sort and QueuedSince for the second, with the
// queue position taken before the answer. The store outlives the scene, so a test that needs
// starting counts writes them first and then calls Boot or Restart.
class QuizFlowTest : public QuizTest {
protected:
    void SetUp() override { Boot(ShippedValues()); }

    // Answers the active question and returns the events it queued.
    Queue AnswerAndQueued(AnswerKind kind) {
        // The mark is a position in the queue, so it holds only while nothing is taken off the
        // front; no tick may run between here and QueuedSince.
        const size_t mark = QueueSize();
        ClearRecords();
        Answer(kind);
        return QueuedSince(mark);
    }
    // Ticks past the time allowed; the "I don't know" button is requested on the way.
    void RunOutOfTime() { Advance(engine->questionMaxTime + 0.15); }
};

TEST_F(QuizFlowTest, FirstQuizNeedsTenRightAnswersWithTwentySecondsEach) {
    StartQuiz();
    EXPECT_EQ(engine->progressBarCapacity, 10);
    EXPECT_EQ(engine->questionMaxTime, 20);
    // Every ordered pair of 1 to 12 with a factor from 2 to 10: 144 less the 9 of 1, 11, 12.
    EXPECT_EQ(engine->generatedQuestions.size(), 135u);
    EXPECT_EQ(engine->questionIndex, 1);
    EXPECT_NE(engine->quizId, "NO-QUIZ-ID");

    // No ticking is needed to reach the next question: after a right answer in time it begins
    // inside the answer call itself.
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(engine->hasActiveQuestion) << "answer " << i;
        // Kept before the answer, because afterwards activeQuestion is already the next question.
        const std::string asked = engine->activeQuestion->identifier;
        ClearRecords();
        Answer(AnswerKind::Right);
        EXPECT_EQ(engine->currentProgressBarFill, i);
        // Answers 1 to 9 lead straight to a new question; the tenth fills the bar of 10, so the
        // keypad leaves and the quiz completes instead.
        const std::vector<std::string> expected =
            i < 10 ? std::vector<std::string>{"OnDismissIDontKnowButton", "OnFlagAwaitingParticles", "OnCorrectAnswer",
                                              "OnRequestQuestion", "OnQuestionBegan"}
                   : std::vector<std::string>{"OnDismissIDontKnowButton", "OnFlagAwaitingParticles", "OnCorrectAnswer",
                                              "OnDismissKeypad", "OnQuizComplete"};
        EXPECT_EQ(EventNames(), expected) << "answer " << i;
        // A click per digit, then the right-answer sound ("OK" itself is silent).
        std::vector<Sound> sounds(engine->GetQuestionWithId(asked)->answerText.size(), Sound{"short_click", 1});
        sounds.push_back({"correct_answer_1", 1});
        EXPECT_EQ(NewSounds(), sounds) << asked;
        // Starts this round's sounds, so that NewSounds lists just the next answer's in the next
        // round.
        Tick(0.5f);
        // Each answer's time allowed shrinks by 0.28 s with each right answer in time.
        if (i < 10) {
            // After the first answer 20 - 0.28 = 19.72 s are allowed, after the ninth 20 - 2.52 =
            // 17.48 s. The tenth is left out, as no question follows it.
            EXPECT_NEAR(engine->questionMaxTime, 20 - 0.28f * i, 1e-4) << asked;
        }
    }
    EXPECT_FALSE(engine->hasActiveQuestion);
    EXPECT_EQ(StoredInt("totalQuestionsAnswered"), 10);
    EXPECT_EQ(StoredInt("sequenceCompletionCount"), 1);

    // The end transition: the fill goes back to 0 two seconds after the quiz ended.
    Advance(2.1);
    EXPECT_EQ(engine->currentProgressBarFill, 0);
    EXPECT_GE(CountFired("OnRequestQuizEndView"), 1);
}

TEST_F(QuizFlowTest, RightAnswerParticlesCountTheReadableSentence) {
    StartQuiz();
    // A copy, not a reference: the right answer below replaces the active question.
    const QuestionSource q = *engine->activeQuestion;
    ClearRecords();
    Answer(AnswerKind::Right);
    const FiredEvent* flag = FirstFired("OnFlagAwaitingParticles");
    ASSERT_NE(flag, nullptr);
    std::string sentence = QuestionManager::ReadableVersionOfMathsString(q.questionText);
    // The count is taken over the solved sentence, so "?" gives way to the answer: "7 × 8 = ?"
    // becomes "7 × 8 = 56", 10 characters with its spaces. CharacterCount is used rather than
    // size(), since "×" takes more than one byte in UTF-8.
    sentence.replace(sentence.find('?'), 1, q.answerText);
    EXPECT_EQ(flag->argument, std::to_string(QuestionManager::CharacterCount(sentence)));
    EXPECT_EQ(NewSounds().back(), (Sound{"correct_answer_1", 1}));
}

TEST_F(QuizFlowTest, TypedWrongAnswerLeadsToTheTalkAndLearnVariantWithBothAlerts) {
    StartQuiz();
    const QuestionSource q = *engine->activeQuestion;
    const Queue queued = AnswerAndQueued(AnswerKind::Wrong);

    // The alerts are missing here even though the first has a delay of 0: a queued event is
    // delivered by a tick, not inside the answer.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"OnDismissIDontKnowButton", "OnDismissKeypad"}));
    // The second alert opens at the moment the first one closes, and the question follows one
    // second after the last dismissal.
    EXPECT_EQ(queued, (Queue{{"OnRequestIncorrectAlert", 0},
                             {"OnDismissIncorrectAlert", 2},
                             {"OnRequestLetsLearnAlert", 2},
                             {"OnDismissLetsLearnAlert", 4},
                             {"OnRequestQuestion", 5}}));
    EXPECT_EQ(NewSounds().back(), (Sound{"wrong_answer_1", 1}));
    EXPECT_EQ(engine->talsDeliveredCount, 1);
    EXPECT_EQ(StoredInt("talsDeliveredCount"), 1);
    EXPECT_EQ(engine->currentProgressBarFill, 0);
    // The miss starts the schedule at index 0 with a gap of 3, and the same answer already counts
    // as one step, which leaves 2.
    EXPECT_EQ(Stored(ProgressKey(q.identifier)), "hasLearningState:1,stepGapUntilNextAsked:2,stepGapIndex:0,");

    // The alerts arrive in order on time, and the variant is asked at 5 s.
    const double answeredAt = scene->Time();
    // 4.85 s and then 0.3 s more bracket the 5 s delay: the question must not come early, and must
    // be there just after.
    Advance(4.85);
    EXPECT_FALSE(engine->hasActiveQuestion);
    Advance(0.3);
    ASSERT_TRUE(engine->hasActiveQuestion);
    EXPECT_EQ(engine->activeQuestion->identifier, q.identifier + ",TAL");
    EXPECT_TRUE(engine->activeQuestion->isTalkAndLearn);
    EXPECT_TRUE(Logged("Asking question queued for repeat: " + q.identifier + ",TAL"));
    const std::vector<std::string> order = EventNames();
    const std::vector<std::string> expectedOrder{"OnRequestIncorrectAlert", "OnDismissIncorrectAlert",
                                                 "OnRequestLetsLearnAlert", "OnDismissLetsLearnAlert",
                                                 "OnRequestQuestion", "OnQuestionBegan"};
    std::vector<std::string> seen;
    // Drops the events fired by the answer itself, so that just the order of the delayed ones is
    // compared.
    for (const auto& n : order)
        if (std::find(expectedOrder.begin(), expectedOrder.end(), n) != expectedOrder.end()) seen.push_back(n);
    EXPECT_EQ(seen, expectedOrder);
    // Delivery happens on a tick, so it can be up to one 0.1 s step late; 0.11 adds a little room
    // for rounding.
    EXPECT_NEAR(FirstFired("OnRequestLetsLearnAlert")->time - answeredAt, 2.0, 0.11);
    EXPECT_NEAR(FirstFired("OnRequestQuestion")->time - answeredAt, 5.0, 0.11);
    // A Talk-and-Learn question offers no "I don't know" button, however long it takes.
    ClearRecords();
    // Well past the 20 s after which an ordinary question would have requested the button.
    Advance(30);
    EXPECT_EQ(CountFired("OnRequestIDontKnowButton"), 0);
}

TEST_F(QuizFlowTest, SlowRightAnswerAsksToGoFasterAndCountsAsAMiss) {
    StartQuiz();
    const QuestionSource q = *engine->activeQuestion;
    ClearRecords();
    RunOutOfTime();
    EXPECT_EQ(CountFired("OnRequestIDontKnowButton"), 1) << "requested once, when the time ran out";
    const Queue queued = AnswerAndQueued(AnswerKind::Right);

    // Unlike the alerts for a wrong answer, this one is fired within the answer; its dismissal and
    // the next question are what get queued.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"OnDismissIDontKnowButton", "OnDismissKeypad",
                                                      "OnRequestCanYouGoFasterAlert"}));
    EXPECT_EQ(queued, (Queue{{"OnDismissCanYouGoFasterAlert", 4}, {"OnRequestQuestion", 4.5f}}));
    EXPECT_EQ(NewSounds().back(), (Sound{"correct_answer_1", 1}));
    // The answer earns nothing: the bar stays empty and the total that shortens the time allowed
    // does not grow.
    EXPECT_EQ(engine->currentProgressBarFill, 0);
    EXPECT_EQ(engine->totalQuestionsAnswered, 0);
    EXPECT_EQ(engine->talsDeliveredCount, 0) << "a slow right answer is not a miss for the alerts";
    // The learning state is nevertheless the same as after a typed wrong answer, and the
    // Talk-and-Learn variant follows as well.
    EXPECT_EQ(Stored(ProgressKey(q.identifier)), "hasLearningState:1,stepGapUntilNextAsked:2,stepGapIndex:0,");

    Advance(4.6);
    ASSERT_TRUE(engine->hasActiveQuestion);
    EXPECT_EQ(engine->activeQuestion->identifier, q.identifier + ",TAL");
}

TEST_F(QuizFlowTest, IDontKnowShowsOnlyTheLetsLearnAlertWithoutASound) {
    StartQuiz();
    const QuestionSource q = *engine->activeQuestion;
    std::string error;
    std::vector<std::string> keys;
    EXPECT_FALSE(quizdriving::KeysForAnswer(*engine, AnswerKind::DontKnow, &keys, &error))
        << "the button is offered only once the time has run out";
    RunOutOfTime();
    const Queue queued = AnswerAndQueued(AnswerKind::DontKnow);

    EXPECT_EQ(EventNames(), (std::vector<std::string>{"OnDismissIDontKnowButton", "OnDismissKeypad"}));
    // The incorrect alert is left out and the learning one comes after half a second. It stays for
    // the usual two seconds, but the question follows it after 0.5 s instead of 1 s.
    EXPECT_EQ(queued,
              (Queue{{"OnRequestLetsLearnAlert", 0.5f}, {"OnDismissLetsLearnAlert", 2.5f}, {"OnRequestQuestion", 3}}));
    // Not even a click is expected, because this answer goes through the button and presses no
    // key.
    EXPECT_TRUE(NewSounds().empty());
    EXPECT_EQ(StoredInt("talsDeliveredCount"), 1);
    EXPECT_EQ(Stored(ProgressKey(q.identifier)), "hasLearningState:1,stepGapUntilNextAsked:2,stepGapIndex:0,");

    Advance(3.1);
    EXPECT_EQ(CountFired("OnRequestIncorrectAlert"), 0);
    ASSERT_TRUE(engine->hasActiveQuestion);
    EXPECT_EQ(engine->activeQuestion->identifier, q.identifier + ",TAL");
}

// One row of the alert test: the misses already in the store before the quiz, and the events that
// one more miss must queue.
struct AlertCase {
    int missesBefore;
    Queue expected;
};

// Built on QuizTest and not on QuizFlowTest, whose SetUp would boot the engine before the test can
// store its miss count.
class AlertsByMissesTest : public QuizTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertsByMissesTest, FewerAlertsAsMissesAddUp) {
    // Must come before Boot, which is when the engine reads the count.
    platform.prefs.SetInt("talsDeliveredCount", GetParam().missesBefore);
    Boot(ShippedValues());
    StartQuiz();
    const size_t mark = QueueSize();
    Answer(AnswerKind::Wrong);
    EXPECT_EQ(QueuedSince(mark), GetParam().expected);
    // Asked after the answer, so the count already includes this miss: 9 before gives 10 and still
    // shows the alert, 10 before gives 11 and does not.
    EXPECT_EQ(engine->ShouldShowIncorrectAlert(), GetParam().missesBefore + 1 <= 10);
}

const Queue kBothAlerts{{"OnRequestIncorrectAlert", 0},
                        {"OnDismissIncorrectAlert", 2},
                        {"OnRequestLetsLearnAlert", 2},
                        {"OnDismissLetsLearnAlert", 4},
                        {"OnRequestQuestion", 5}};
// The question keeps its distance of one second from the last dismissal, so it moves up from 5 s
// to 3 s.
const Queue kIncorrectOnly{{"OnRequestIncorrectAlert", 0}, {"OnDismissIncorrectAlert", 2}, {"OnRequestQuestion", 3}};
const Queue kNoAlert{{"OnRequestQuestion", 1}};

// The rows sit on both sides of each limit: 3 and 4 for the learning alert, 9 and 10 for the
// incorrect one. 500 shows that the alerts do not return later.
INSTANTIATE_TEST_SUITE_P(Misses, AlertsByMissesTest,
                         ::testing::Values(AlertCase{3, kBothAlerts}, AlertCase{4, kIncorrectOnly},
                                           AlertCase{9, kIncorrectOnly}, AlertCase{10, kNoAlert},
                                           AlertCase{500, kNoAlert}));

TEST_F(QuizFlowTest, TypingRulesOfAnOrdinaryQuestion) {
    StartQuiz();
    ClearRecords();
    Type("<", false);
    Type("1234", false);
    Type("5", false);  // a fifth digit
    EXPECT_EQ(engine->activeAnswer, "1234");
    Type("<", false);
    EXPECT_EQ(engine->activeAnswer, "123");
    // One sound per key, refused or not: the delete on an empty box clunks, 1 to 4 click, the
    // fifth digit gives the deep click and the last delete has its own sound.
    const std::vector<Sound> expected{{"punchcardClunk", 1}, {"short_click", 1},      {"short_click", 1},
                                      {"short_click", 1},    {"short_click", 1},      {"short_click_deep", 1},
                                      {"delete_click", 1}};
    EXPECT_EQ(NewSounds(), expected);
    std::vector<std::string> updates;
    for (const auto& e : fired)
        if (e.name == "OnAnswerUpdated") updates.push_back(e.argument);
    // Refused keys leave the answer as it was and send no update, so seven keys give five entries.
    EXPECT_EQ(updates, (std::vector<std::string>{"1", "12", "123", "1234", "123"}));

    // "OK" on an empty answer is refused.
    Type("<<<", false);
    // Starts the earlier sounds, so that NewSounds below sees just the one for "OK".
    Tick();
    ClearRecords();
    Type("", true);
    EXPECT_TRUE(engine->hasActiveQuestion);
    // The same deep click as for a digit too many; the question stays open and no miss is counted
    // as an answer.
    EXPECT_EQ(NewSounds(), (std::vector<Sound>{{"short_click_deep", 1}}));
}

TEST_F(QuizFlowTest, LeadingZeroIsWrong) {
    StartQuiz();
    QuestionSource q = QuestionSource::Make(7, 8);
    engine->hasActiveQuestion = false;
    Ask(q);
    // Answers are compared as text, not as numbers: 056 has the value 56 but does not match "56".
    Type("056");
    EXPECT_EQ(engine->currentProgressBarFill, 0);
    // The miss puts the Talk-and-Learn variant at the back of the repeat queue. Its identifier is
    // the question text, the answer and the TAL mark, joined by commas.
    EXPECT_EQ(engine->questionsQueuedForRepeat.back().identifier, "7x8=?,56,TAL");
}

TEST_F(QuizFlowTest, KeysAfterTheAnswerAreIgnored) {
    StartQuiz();
    Answer(AnswerKind::Wrong);
    const int misses = engine->talsDeliveredCount;
    // The tick also delivers the incorrect alert queued with delay 0, so the records have to be
    // cleared after it, not before. It is far too short to bring the next question.
    Tick(0.01f);  // the answer's own sound starts
    ClearRecords();
    Type("12");  // the keypad is still leaving the screen
    EXPECT_EQ(engine->talsDeliveredCount, misses) << "not judged twice";
    // EventNames leaves out the key presses themselves, so an empty list means that the engine did
    // not react to them.
    EXPECT_TRUE(EventNames().empty());
    EXPECT_TRUE(NewSounds().empty());
}

TEST_F(QuizFlowTest, RequestWhileAQuestionIsActiveIsIgnored) {
    StartQuiz();
    const QuestionSource q = *engine->activeQuestion;
    const int index = engine->questionIndex;
    // FireEvent delivers at once, so the state can be compared without a tick.
    EventManager::FireEvent("OnRequestQuestion");
    EXPECT_EQ(engine->activeQuestion->identifier, q.identifier);
    EXPECT_EQ(engine->questionIndex, index);
}

// ---- Talk-and-Learn ----------------------------------------------------------------------

class TalkAndLearnTest : public QuizTest {
protected:
    void SetUp() override {
        Boot(ShippedValues());
        StartQuiz();
    }
    // Makes the sentence form of a x b the active question; for 7 and 8 its identifier is
    // "7x8=?,56,TAL".
    void AskVariantOf(int a, int b) {
        engine->hasActiveQuestion = false;
        Ask(QuestionManager::DuplicateQuestion(QuestionSource::Make(a, b), true));
    }
};

TEST_F(TalkAndLearnTest, SentenceIsJudgedInBothOrdersAndNoOtherForm) {
    // Swapping the factors is accepted, but not putting the product first, a leading zero, a
    // trailing "=" or a missing "x". The comparison is again by text.
    const std::pair<const char*, bool> cases[] = {{"7x8=56", true},  {"8x7=56", true},   {"56=7x8", false},
                                                  {"7x8=056", false}, {"7x8=57", false}, {"7x8=56=", false},
                                                  {"78=56", false}};
    for (const auto& [typed, right] : cases) {
        AskVariantOf(7, 8);
        // The bar keeps its fill from row to row, so each row is measured against its own starting
        // value.
        const float fill = engine->currentProgressBarFill;
        ClearRecords();
        Type(typed);
        // A wrong sentence leaves the question open for another try, unlike a wrong answer to an
        // ordinary question.
        EXPECT_EQ(engine->hasActiveQuestion, !right) << typed;
        EXPECT_EQ(engine->currentProgressBarFill, fill + (right ? 1 : 0)) << typed;
        if (!right) {
            EXPECT_EQ(engine->activeAnswer, "") << typed;
            const FiredEvent* wrong = FirstFired("OnTalkAndLearnWrongAnswer");
            ASSERT_NE(wrong, nullptr) << typed;
            EXPECT_EQ(wrong->argument, typed);
            // The answer box is told to clear: the last update carries the empty answer.
            const FiredEvent* lastUpdate = nullptr;
            for (const auto& e : fired)
                if (e.name == "OnAnswerUpdated") lastUpdate = &e;
            ASSERT_NE(lastUpdate, nullptr) << typed;
            EXPECT_EQ(lastUpdate->argument, "") << typed;
            EXPECT_EQ(NewSounds().back(), (Sound{"wrong_answer_1", 1}));
        }
        // Starts this row's sounds before the next row looks at them. Seven ticks of 0.1 s stay
        // below the one second after which a right row's queued question request would arrive.
        Tick();
    }
    // A square has one form.
    AskVariantOf(6, 6);
    // Swapping the factors of 6 x 6 gives the same text, so the single form must be enough.
    Type("6x6=36");
    EXPECT_FALSE(engine->hasActiveQuestion);
}

TEST_F(TalkAndLearnTest, RightSentenceDismissesTheViewsAndAsksTheNextQuestionAfterASecond) {
    AskVariantOf(7, 8);
    // Compared as read; if nothing has been stored yet, Stored gives "<absent>" both times, which
    // also shows that the answer wrote no state.
    const std::string before = Stored(ProgressKey("7x8=?,56"));
    Tick(1.5f);
    const size_t mark = QueueSize();
    ClearRecords();
    Answer(AnswerKind::Commuted);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"OnDismissTalkAndLearn", "OnDismissKeypad", "OnCorrectAnswer",
                                                      "OnFlagAwaitingParticles"}));
    EXPECT_EQ(FirstFired("OnFlagAwaitingParticles")->argument, "10") << "8 × 7 = 56";
    // The next question waits a second here, while after an ordinary right answer it is requested
    // at once.
    EXPECT_EQ(QueuedSince(mark), (Queue{{"OnRequestQuestion", 1}}));
    // Quieter than the 1.0 of an ordinary right answer.
    EXPECT_EQ(NewSounds().back(), (Sound{"correct_answer_1", 0.7f}));
    EXPECT_EQ(engine->currentProgressBarFill, 1);
    EXPECT_EQ(Stored(ProgressKey("7x8=?,56")), before) << "a Talk-and-Learn answer leaves the learning state";
    EXPECT_FALSE(platform.prefs.Has(ProgressKey("7x8=?,56,TAL")));
}

TEST_F(TalkAndLearnTest, TheSentenceMayBeThirteenCharactersLong) {
    AskVariantOf(12, 12);
    Type("12x12=144", false);
    // The limit counts the readable form, not the keys: nine keys become "12 × 12 = 144", which
    // with its four spaces is exactly 13 characters.
    EXPECT_EQ(engine->activeAnswer, "12x12=144");
    // This would be the fourteenth readable character, so the key is refused and the text stays.
    Type("4", false);
    EXPECT_EQ(engine->activeAnswer, "12x12=144");
    Type("", true);
    EXPECT_FALSE(engine->hasActiveQuestion);
}

TEST_F(TalkAndLearnTest, ALongerSentenceThanTheLimitCanStillBeTyped) {
    // 99 x 99 = 9801 has 14 readable characters: the limit gives way to the right answer
    // (else the child could never finish this question), but not further.
    AskVariantOf(99, 99);
    Type("99x99=9801", false);
    // Ten keys, all accepted although the readable form is one character over the usual 13.
    EXPECT_EQ(engine->activeAnswer, "99x99=9801");
    Type("1", false);
    EXPECT_EQ(engine->activeAnswer, "99x99=9801");
    Type("", true);
    EXPECT_FALSE(engine->hasActiveQuestion);
}

TEST_F(TalkAndLearnTest, SentenceThatCompletesTheQuizEndsItAtOnce) {
    // Sets the bar one short of full, so a single right sentence ends the quiz.
    engine->currentProgressBarFill = engine->progressBarCapacity - 1;
    AskVariantOf(3, 4);
    const size_t mark = QueueSize();
    ClearRecords();
    Answer(AnswerKind::Sentence);
    EXPECT_EQ(CountFired("OnQuizComplete"), 1);
    // Only the end transition is queued. A question request next to it would ask on after the quiz
    // is over.
    EXPECT_EQ(QueuedSince(mark), (Queue{{"OnRequestQuizEndTransition", 1.5f}}));
    EXPECT_EQ(engine->sequenceCompletionCount, 1);
}

TEST_F(TalkAndLearnTest, ReminderBalance) {
    platform.prefs.SetInt("talkAndLearnReminderCount", 2);
    // SetUp has already booted an engine with the old balance, so a new one has to be built to
    // read the stored 2.
    Restart(ShippedValues());
    StartQuiz();
    ASSERT_EQ(engine->talkAndLearnReminderCount, 2);

    // With the reminder: +1, and the same sentence once more without filling the bar.
    AskVariantOf(7, 8);
    engine->usedTalkAndLearnReminder = true;  // what the Talk-and-Learn view sets
    size_t mark = QueueSize();
    ClearRecords();
    Answer(AnswerKind::Sentence);
    EXPECT_EQ(engine->talkAndLearnReminderCount, 3);
    EXPECT_EQ(StoredInt("talkAndLearnReminderCount"), 3);
    // The reminder postpones the reward: neither the bar nor the particles react until the
    // sentence is given without it.
    EXPECT_EQ(engine->currentProgressBarFill, 0);
    EXPECT_EQ(CountFired("OnFlagAwaitingParticles"), 0);
    EXPECT_EQ(QueuedSince(mark), (Queue{{"OnRequestQuestion", 1}}));
    EXPECT_TRUE(engine->usedTalkAndLearnReminderInCurrentQuestion);

    // Just past the one second for which the repeat was queued.
    Advance(1.05);
    ASSERT_TRUE(engine->hasActiveQuestion);
    EXPECT_EQ(engine->activeQuestion->identifier, "7x8=?,56,TAL") << "the same question again, not 7x8=?,56,TAL,TAL";
    // The repeat, without the reminder: the balance stays one higher than before.
    Answer(AnswerKind::Sentence);
    EXPECT_EQ(engine->talkAndLearnReminderCount, 3);
    EXPECT_EQ(engine->currentProgressBarFill, 1);
    // With the flag cleared, the next right sentence counts normally again and lowers the balance.
    EXPECT_FALSE(engine->usedTalkAndLearnReminderInCurrentQuestion);

    // Every other right sentence lowers it, never below 0.
    for (int expected : {2, 1, 0, 0}) {
        Tick();
        AskVariantOf(3, 4);
        Answer(AnswerKind::Sentence);
        // From 3 the four sentences give 2, 1, 0 and again 0. Together with the earlier one they
        // fill the bar to 5 of 10, so the quiz does not end in between.
        EXPECT_EQ(engine->talkAndLearnReminderCount, expected);
        EXPECT_EQ(StoredInt("talkAndLearnReminderCount"), expected);
    }
}

TEST_F(TalkAndLearnTest, AttemptsAndTimeAreCountedUntilTheRightSentence) {
    AskVariantOf(7, 8);
    for (int i = 0; i < 3; ++i) {
        // Lets time build up on the question, so that the check for 0 at the end proves a reset.
        Tick(1.0f);
        Answer(AnswerKind::Wrong);
        EXPECT_TRUE(engine->hasActiveQuestion);
    }
    // Wrong sentences add up on the same question, because it stays active and is not asked anew.
    EXPECT_EQ(engine->talAttemptCounter, 3);
    Tick(1.0f);
    Answer(AnswerKind::Right);
    EXPECT_EQ(engine->talAttemptCounter, 0) << "reset after the right sentence";
    EXPECT_EQ(engine->timeSpentInTaL, 0);
    EXPECT_EQ(engine->talsDeliveredCount, 0) << "wrong sentences are not misses";
}

// ---- Analytics -----------------------------------------------------------------------------

class QuizAnalyticsTest : public QuizTest {
protected:
    void SetUp() override { Boot(ShippedValues(), /*withAnalytics=*/true); }
    std::vector<const FakeAnalyticsService::Record*> Answered() const {
        return analyticsService->Events("question_answered");
    }
    // A missing parameter, or one that is not an integer, gives -999, so the comparison fails with
    // a visible value instead of dereferencing nothing.
    static long long Int(const FakeAnalyticsService::Record* r, const char* name) {
        const auto* p = r->Param(name);
        return p && p->Integer() ? *p->Integer() : -999;
    }
    static std::string Text(const FakeAnalyticsService::Record* r, const char* name) {
        const auto* p = r->Param(name);
        return p && p->Text() ? *p->Text() : "<absent>";
    }
};

TEST_F(QuizAnalyticsTest, EveryOutcomeIsReportedWithTheStateBeforeTheAnswer) {
    StartQuiz();
    ASSERT_EQ(analyticsService->Events("quiz_began").size(), 1u);
    EXPECT_TRUE(analyticsService->UserProperty("ab_test_selection").has_value());
    EXPECT_TRUE(Logged("Set analytics value: "));

    const QuestionSource q = *engine->activeQuestion;
    Answer(AnswerKind::Wrong);
    ASSERT_EQ(Answered().size(), 1u);
    const auto* wrong = Answered()[0];
    EXPECT_EQ(Text(wrong, "question_id"), q.identifier);
    EXPECT_EQ(Int(wrong, "answer_was_correct"), 0);
    // Wrong but within the time, so the two flags are independent of each other.
    EXPECT_EQ(Int(wrong, "answer_was_timed_out"), 0);
    EXPECT_EQ(Int(wrong, "answer_was_in_training"), 0) << "the state before the miss";
    EXPECT_EQ(Int(wrong, "question_is_TaL"), 0);
    EXPECT_EQ(engine->analyticsTrackingState.wrongAnswers, 1);

    // Three wrong sentences and a right one: one report, four attempts.
    ASSERT_TRUE(AdvanceToQuestion());
    // No waiting between the tries: after a wrong sentence the question is still active.
    for (int i = 0; i < 3; ++i) Answer(AnswerKind::Wrong);
    EXPECT_EQ(Answered().size(), 1u) << "wrong sentences send nothing";
    Answer(AnswerKind::Commuted);
    ASSERT_EQ(Answered().size(), 2u);
    const auto* tal = Answered()[1];
    EXPECT_EQ(Text(tal, "question_id"), q.identifier + ",TAL");
    EXPECT_EQ(Int(tal, "answer_was_correct"), 1);
    // Expected to be 1 although no tick runs between the question and the answer, so a right
    // sentence is not reported as an answer in time.
    EXPECT_EQ(Int(tal, "answer_was_timed_out"), 1);
    EXPECT_EQ(Int(tal, "question_is_TaL"), 1);
    // 0 although the fact behind the sentence entered its learning state with the miss above.
    EXPECT_EQ(Int(tal, "answer_was_in_training"), 0);
    const auto* lesson = analyticsService->LastEvent("TaL_answered");
    ASSERT_NE(lesson, nullptr);
    // Three wrong tries and the right one, so the last sentence is included in the count.
    EXPECT_EQ(Int(lesson, "TaL_attempt_count"), 4);
    EXPECT_EQ(Text(lesson, "question_id"), q.identifier + ",TAL");
    EXPECT_EQ(engine->analyticsTrackingState.talAnswers, 1);

    // A right answer in time sets the running total.
    ASSERT_TRUE(AdvanceToQuestion());
    Answer(AnswerKind::Right);
    EXPECT_EQ(Int(Answered().back(), "answer_was_correct"), 1);
    EXPECT_EQ(Int(Answered().back(), "answer_was_timed_out"), 0);
    // Of the three outcomes so far only this one raises the total; the miss and the sentence leave
    // it alone.
    EXPECT_EQ(analyticsService->UserProperty("total_questions_answered"), "1");
    EXPECT_EQ(engine->analyticsTrackingState.fastEnoughRightAnswers, 1);
}

TEST_F(QuizAnalyticsTest, EndedQuizIsReportedWithTheCompletedCount) {
    StartQuiz();
    for (int i = 0; i < 10; ++i) Answer(AnswerKind::Right);
    EXPECT_EQ(analyticsService->Events("quiz_ended").size(), 1u);
    EXPECT_EQ(analyticsService->UserProperty("sequences_completed"), "1");
    EXPECT_EQ(engine->analyticsTrackingState.nonTaLquestionsAsked, 10);
}

// ---- Length, time, restart -----------------------------------------------------------------

TEST_F(QuizTest, QuizLengthGrowsWithCompletedQuizzes) {
    // The length grows by 2 for each completed quiz, from 10 to 20 over five quizzes: after 3 it
    // is 10 + 3 * 2 = 16. From 5 on it stays at 20, as 40 shows.
    const std::pair<int, int> cases[] = {{0, 10}, {1, 12}, {2, 14}, {3, 16}, {4, 18}, {5, 20}, {40, 20}};
    for (const auto& [completed, length] : cases) {
        platform.prefs.SetInt("sequenceCompletionCount", completed);
        // Each row needs a fresh engine, since the completed count is read from the store when the
        // scene is built.
        Restart(ShippedValues());
        engine->InitialiseQuiz();
        EXPECT_EQ(engine->progressBarCapacity, length) << completed << " completed";
    }
}

TEST_F(QuizTest, HalvesOfTheLengthRoundToEven) {
    QuizSceneValues v = ShippedValues();
    v.questionCountStart = 10;
    v.questionCountEnd = 11;
    v.sequencesToReachMaxQuestions = 2;
    platform.prefs.SetInt("sequenceCompletionCount", 1);  // 10.5
    Boot(v);
    engine->InitialiseQuiz();
    // One of two steps from 10 to 11 is 10 + 0.5 = 10.5. Rounding halves to even gives 10, where
    // rounding them up would give 11.
    EXPECT_EQ(engine->progressBarCapacity, 10);
}

TEST_F(QuizTest, TimeAllowedShrinksWithRightAnswersInTime) {
    // The time falls from 20 s to 6 s over 50 answers, so by 14 / 50 = 0.28 s each: 20 - 25 * 0.28
    // = 13. After that 6 s is the floor, as 900 shows.
    const std::pair<int, float> cases[] = {{0, 20}, {25, 13}, {50, 6}, {900, 6}};
    for (const auto& [answered, seconds] : cases) {
        platform.prefs.SetInt("totalQuestionsAnswered", answered);
        Restart(ShippedValues());
        StartQuiz();
        EXPECT_FLOAT_EQ(engine->questionMaxTime, seconds) << answered << " answered";
        // The share left is 1 when the question begins and falls as the timer runs, measured
        // against the time allowed for this question.
        EXPECT_NEAR(engine->GetRelativeTimeRemaining(), 1 - engine->questionTimer / seconds, 1e-6);
    }
}

TEST_F(QuizTest, LearningStateSurvivesARestartAndBringsTheMissBackWhenDue) {
    Boot(ShippedValues());
    StartQuiz();
    // A copy that outlives the engine: it is still compared after the restart.
    const QuestionSource missed = *engine->activeQuestion;
    Answer(AnswerKind::Wrong);                       // gap 3, lowered to 2
    ASSERT_TRUE(AdvanceToQuestion());
    Answer(AnswerKind::Sentence);                    // the Talk-and-Learn answer does not count
    ASSERT_TRUE(AdvanceToQuestion());
    ASSERT_NE(engine->activeQuestion->identifier, missed.identifier);
    Answer(AnswerKind::Right);                       // gap 1
    // Lets the writes of the last answer be committed before the scene goes.
    Tick();
    EXPECT_EQ(Stored(ProgressKey(missed.identifier)), "hasLearningState:1,stepGapUntilNextAsked:1,stepGapIndex:0,");
    EXPECT_EQ(StoredInt("talsDeliveredCount"), 1);
    EXPECT_EQ(StoredInt("totalQuestionsAnswered"), 1);

    // A new run over the same store.
    Restart(ShippedValues());
    // Read before StartQuiz, which shows that building the scene is enough to load the counts.
    EXPECT_EQ(engine->talsDeliveredCount, 1);
    EXPECT_EQ(engine->totalQuestionsAnswered, 1);
    StartQuiz();
    EXPECT_EQ(engine->GetTotalQuestionsInLearningStateForActiveTables(), 1);
    // The next step depends on this: answering a different question is what lowers the missed
    // fact's gap from 1 to 0.
    ASSERT_NE(engine->activeQuestion->identifier, missed.identifier) << "seed gives another first question";
    ClearRecords();
    Answer(AnswerKind::Right);  // the missed fact is now due and asked next
    // No ticks are needed, as the due fact is chosen inside the answer call. It is asked in its
    // ordinary form, not as a sentence.
    ASSERT_TRUE(engine->hasActiveQuestion);
    EXPECT_EQ(engine->activeQuestion->identifier, missed.identifier);
    EXPECT_TRUE(Logged("Asking pending learning question: " + missed.identifier));

    Answer(AnswerKind::Right);  // step 1: gap 6, lowered to 5
    EXPECT_EQ(Stored(ProgressKey(missed.identifier)), "hasLearningState:1,stepGapUntilNextAsked:5,stepGapIndex:1,");
}

TEST_F(QuizTest, OneAnswerWritingEveryLearningStateIsOneCommit) {
    Boot(ShippedValues());
    StartQuiz();
    // Flushes what starting the quiz has written, so the count below begins from a settled state.
    Tick();
    const int commits = platform.prefs.commitCount;
    Answer(AnswerKind::Wrong);
    EXPECT_EQ(platform.prefs.commitCount, commits) << "nothing is committed inside the answer";
    Tick();
    EXPECT_EQ(platform.prefs.commitCount, commits + 1);
    // More entries than the 135 questions, so the learning states and the counters went out
    // together and not one by one.
    EXPECT_GT(platform.prefs.lastCommitSize, engine->generatedQuestions.size());
}

TEST_F(QuizTest, NoQuestionWithoutAPreparedQuiz) {
    Boot(ShippedValues());
    // StartQuiz is left out on purpose, so there is no generated question to choose from; the
    // request must end in a log line, not in an active question.
    EventManager::FireEvent("OnRequestQuestion");
    EXPECT_FALSE(engine->hasActiveQuestion);
    EXPECT_TRUE(Logged("QuestionManager has no question to ask"));
    std::string error;
    // Called directly, because the fixture's Answer asserts success and would fail the test here.
    EXPECT_FALSE(quizdriving::Answer(AnswerKind::Right, &error));
    EXPECT_EQ(error, "no question is active");
}

}  // namespace
}  // namespace vexla::testing
