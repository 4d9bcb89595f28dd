// The quiz engine's question loop: preparing a quiz, choosing each next question, the
// question timer, typing, and the judging of ordinary answers and Talk-and-Learn sentences.
#include <algorithm>
#include <cmath>

#include "analytics/ABTestManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/MathTools.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Utf8.h"
#include "quiz/QuestionManager.h"
#include "core/StoredValues.h"

namespace vexla {

namespace {
// Runs a quiz from its preparation to its sticker award. InitialiseQuiz fills the queue,
// OnRequestQuestion makes one question active, the keypad builds up activeAnswer, and SubmitAnswer
// hands it to the ordinary or the Talk-and-Learn judge. Each judge ends by asking for the next
// question through an event or by completing the quiz, except after a wrong sentence, which stays
// active. An ordinary miss or a slow right answer queues a Talk-and-Learn copy, which goes ahead
// of pending and new questions. The flag hasActiveQuestion guards the loop: requests are ignored
// while it is set, keys and answers while it is not.
AnalyticsManager* Analytics() { return AnalyticsManager::instance; }

// x / by, clamped to [0, 1]; a divisor of 0 or less counts as reached.
double Progress(int x, int by) {
    if (by <= 0) return 1;
    // Converted before dividing, since integer division would give 0 until the goal is reached: 1
    // of 5 is 0.2, and 7 of 5 is held at 1.
    return std::clamp(static_cast<double>(x) / by, 0.0, 1.0);
}

// Writes only the store; callers raise the member first and pass its new value.
void StoreCount(const char* key, int value) { Platform::Current().Prefs().SetInt(key, value); }
}  // namespace

// ---- Preparing a quiz ----------------------------------------------------------------------

bool QuestionManager::InitialiseQuiz() {
    if (!HasQuestionsToAsk()) {
        LogError("No quiz was prepared: no times table is selected, so it would have no question");
        return false;
    }
    // Longer quizzes as the child completes more of them (halves round to even).
    const double t = Progress(sequenceCompletionCount, sequencesToReachMaxQuestions);
    // With the header's defaults (10 to 20 questions over 5 quizzes), one completed quiz gives t =
    // 0.2 and a capacity of 12. From the fifth on it stays at 20.
    progressBarCapacity =
        static_cast<float>(std::nearbyint(questionCountStart + (questionCountEnd - questionCountStart) * t));

    // OrderQuestions shuffles what GenerateQuestions has just built; the other way round, the quiz
    // would ask the questions of the previous selection.
    GenerateQuestions();
    OrderQuestions();
    // Set before the started event is sent, because analytics reads the quiz id from the live
    // engine.
    quizId = MathTools::GenerateUniqueIdentifier(4, 3);
    analyticsTrackingState = QuizAnalyticsTrackingState();
    analyticsTrackingState.Initialse();
    usedTaLText = false;
    talAttemptCounter = 0;
    timeSpentInTaL = 0;

    if (auto* analytics = Analytics()) analytics->SendQuizStartedEvent();
    const std::string abSummary = ABTestManager::instance ? ABTestManager::instance->GetAnalyticsValue() : "";
    Log("Set analytics value: " + abSummary);
    if (auto* analytics = Analytics()) analytics->SetUserProperty("ab_test_selection", abSummary);
    return true;
}

// ---- The next question ---------------------------------------------------------------------

void QuestionManager::OnRequestQuestion() {
    // Several delayed requests may arrive for one gap between questions; the first one wins and
    // the rest must not replace the question on screen.
    if (hasActiveQuestion) return;
    // Tested before any state changes, so a refused request leaves no half-begun question, and the
    // last branch below can rely on orderedQuestions having a front.
    if (questionsQueuedForRepeat.empty() && orderedQuestions.empty()) {
        LogError("QuestionManager has no question to ask: no quiz was prepared (InitialiseQuiz) or it has no "
                 "questions");
        return;
    }

    hasActiveQuestion = true;
    ++questionIndex;
    questionTimer = 0;
    hasRequestedDontKnowButton = false;
    activeAnswer.clear();

    // Less time per question as the child gives more right answers in time.
    const double t = Progress(totalQuestionsAnswered, questionCountForTimerShift);
    // With the header's defaults the limit falls from 20 to 6: after 25 of 50 answers t is 0.5 and
    // the limit is 13.
    questionMaxTime = static_cast<float>(questionTimerMaxStart + (questionTimerMaxEnd - questionTimerMaxStart) * t);

    QuestionSource chosen;
    IRandom& random = Platform::Current().Random();
    // Repeats come first, then learning questions that are due, then discovery. The later sources
    // are not touched while an earlier one has something to ask.
    if (!questionsQueuedForRepeat.empty()) {
        chosen = std::move(questionsQueuedForRepeat.front());
        questionsQueuedForRepeat.pop_front();
        Log("Asking question queued for repeat: " + chosen.identifier);
    } else if (std::vector<QuestionSource> pending = GetPendingLearningQuestions(); !pending.empty()) {
        Log(std::to_string(pending.size()) + " questions waiting to be asked right away");
        for (const QuestionSource& q : pending) Log("    " + q.identifier);
        // The upper bound has to be exclusive, as the result is used directly as an index.
        chosen = pending[static_cast<size_t>(random.Range(0, static_cast<int>(pending.size())))];
        Log("Asking pending learning question: " + chosen.identifier);
    } else {
        // A rotating queue whose tail is lightly stirred, so cycles do not repeat exactly.
        chosen = orderedQuestions.front();
        // The chosen question goes to the tail rather than out of the list, so discovery never
        // runs dry.
        std::rotate(orderedQuestions.begin(), orderedQuestions.begin() + 1, orderedQuestions.end());
        Log("Asking ordered discovery question: " + chosen.identifier);
        const int n = static_cast<int>(orderedQuestions.size());
        if (n > 5) {
            // Moves one of the last five entries to the very end. Having more than five keeps
            // index 0 out of reach, so the next question in line stays put, and the one just asked
            // ends up last or next to last.
            const auto r = static_cast<size_t>(random.Range(n - 5, n));
            QuestionSource moved = std::move(orderedQuestions[r]);
            orderedQuestions.erase(orderedQuestions.begin() + static_cast<long>(r));
            orderedQuestions.push_back(std::move(moved));
        }
    }
    // Stored before the event is fired, so that a listener that looks at the engine finds the new
    // question.
    activeQuestion = chosen;
    EventManager::FireEventWithObject(events::OnQuestionBegan, chosen);
}

void QuestionManager::Update(float dt) {
    if (!hasActiveQuestion) return;
    // Time also runs during a Talk-and-Learn sentence, where it is reported as time spent, but
    // only ordinary questions offer the button.
    questionTimer += dt;
    if (activeQuestion && !activeQuestion->isTalkAndLearn && questionTimer > questionMaxTime &&
        !hasRequestedDontKnowButton) {
        EventManager::FireEvent(events::OnRequestIDontKnowButton);
        // Makes the request happen once per question; OnRequestQuestion clears the flag. Running
        // out of time does not end the question, it only makes a right answer count as slow.
        hasRequestedDontKnowButton = true;
    }
}

float QuestionManager::GetQuestionTimeRemaining() const { return std::max(0.0f, questionMaxTime - questionTimer); }

float QuestionManager::GetRelativeTimeRemaining() const {
    // Falls from 1 to 0: with a limit of 6, after 1.5 it is 0.75. A limit of 0 gives 0 instead of
    // a division by zero.
    return questionMaxTime > 0 ? GetQuestionTimeRemaining() / questionMaxTime : 0.0f;
}

// ---- Typing --------------------------------------------------------------------------------

int QuestionManager::AnswerLengthLimit() const {
    // With no question to look at, the ordinary limit applies.
    if (!activeQuestion) return maxAnswerLength;
    const int limit = activeQuestion->isTalkAndLearn ? maxTaLAnswerLength : maxAnswerLength;
    // Never shorter than the right answer itself, or the question could not be answered.
    return std::max(limit, CharacterCount(ReadableVersionOfMathsString(activeQuestion->answerText)));
}

void QuestionManager::OnKeypadPressed(const std::string& _input) {
    // Keys of a keypad that is leaving the screen after an answer change nothing: the
    // answer was judged already and must not be judged twice.
    if (!hasActiveQuestion || !activeQuestion) return;

    // "<" and "OK" are commands and are handled before anything is appended, so they never become
    // part of the answer.
    if (_input == "<") {
        if (activeAnswer.empty()) {
            PlaySound("punchcardClunk", 1, 1);
            return;
        }
        // Remove one whole character (a key text is never more than one).
        activeAnswer = DropLastCodePoint(activeAnswer);
        EventManager::FireEventWithObject(events::OnAnswerUpdated, activeAnswer);
        PlaySound("delete_click", 1, 1);
        return;
    }
    if (_input == "OK") {
        if (activeAnswer.empty()) {
            PlaySound("short_click_deep", 1, 1);
            return;
        }
        SubmitAnswer();
        return;
    }
    std::string candidate = activeAnswer + _input;
    // Measured in readable form, where signs bring spaces: "7x8" counts as "7 × 8", five
    // characters. A key that would go over the limit is refused whole and the answer stays as it
    // was.
    if (CharacterCount(ReadableVersionOfMathsString(candidate)) <= AnswerLengthLimit()) {
        activeAnswer = std::move(candidate);
        EventManager::FireEventWithObject(events::OnAnswerUpdated, activeAnswer);
        PlaySound("short_click", 1, 1);
    } else {
        PlaySound("short_click_deep", 1, 1);
    }
}

void QuestionManager::SubmitAnswer() {
    // Both judges dereference activeQuestion without a test of their own, and this also stops a
    // second submission of an answer already judged.
    if (!hasActiveQuestion || !activeQuestion) {
        LogWarning("QuestionManager: an answer was submitted with no active question; ignored");
        return;
    }
    if (activeQuestion->isTalkAndLearn) ProcessTalkAndLearnAnswer();
    else ProcessAnswerAsNormal();
}

// ---- Judging an ordinary answer --------------------------------------------------------------

void QuestionManager::ProcessAnswerAsNormal() {
    // A copy, because an event fired below may begin the next question and overwrite
    // activeQuestion.
    const QuestionSource question = *activeQuestion;
    const bool right = activeAnswer == question.answerText;
    // The same comparison as in Update: an answer given exactly at the limit is still in time.
    const bool slow = questionTimer > questionMaxTime;
    // The marker cannot equal a numeric answer, so it takes the miss branch below and differs from
    // a wrong number only in the sound and the alerts.
    const bool dontKnow = activeAnswer == ANSWER_I_DONT_KNOW;
    // Cleared before any event goes out; from here on keys are ignored, the timer stands still and
    // a new request is accepted.
    hasActiveQuestion = false;
    EventManager::FireEvent(events::OnDismissIDontKnowButton);

    // Analytics gets the learning state as it was before this answer.
    auto report = [&](bool wasCorrect) {
        // Reads activeAnswer and questionTimer as they are when called, and OnRequestQuestion
        // resets both, so it has to be called before the next question is requested.
        analyticsTrackingState.AddAnswerRecord(wasCorrect, slow, questionTimer, false);
        if (auto* analytics = Analytics())
            analytics->SendQuestionAnsweredEvent(GetProgressForQuestion(question.identifier), activeAnswer,
                                                 questionTimer, wasCorrect, slow, false);
    };

    if (!right) {
        // A wrong answer or "I don't know".
        report(false);
        UpdateProgressStateForQuestion(question.identifier, false);
        talsDeliveredCount = stored::Increment(talsDeliveredCount);
        StoreCount("talsDeliveredCount", talsDeliveredCount);
        EventManager::FireEvent(events::OnDismissKeypad);
        if (!dontKnow) {
            PlaySound("wrong_answer_1", 1, 1);
            QueueTalkAndLearnAlerts();
        } else {
            // The alert is shown at 0.5, leaves at 2.5, and the next question follows at 3.0.
            EventManager::QueueEvent(events::OnRequestLetsLearnAlert, 0.5f);
            EventManager::QueueEvent(events::OnDismissLetsLearnAlert, 2.5f);
            EventManager::QueueEvent(events::OnRequestQuestion, 3.0f);
        }
        // The request for the next question is delayed on both paths above, so the copy is in the
        // queue by the time it is handled and is asked next unless earlier repeats are waiting.
        QueueQuestionAsRepeat(question, true);
        return;
    }

    if (slow) {
        PlaySound("correct_answer_1", 1, 1);
        EventManager::FireEvent(events::OnDismissKeypad);
        EventManager::FireEvent(events::OnRequestCanYouGoFasterAlert);
        EventManager::QueueEvent(events::OnDismissCanYouGoFasterAlert, 4.0f);
        EventManager::QueueEvent(events::OnRequestQuestion, 4.5f);
        report(true);
        // The answer was right, yet the fill and totalQuestionsAnswered stay as they are; the
        // sentence queued here earns the progress instead.
        QueueQuestionAsRepeat(question, true);
        // For the learning state a slow right answer counts as a miss.
        UpdateProgressStateForQuestion(question.identifier, false);
        return;
    }

    PlaySound("correct_answer_1", 1, 1);
    IncrementQuestionsAnswered();
    std::string sentence = ReadableVersionOfMathsString(question.questionText);
    // The "?" is replaced after the text was made readable: "7 × 8 = ?" becomes "7 × 8 = 56",
    // which matches the spacing on screen.
    if (auto q = sentence.find('?'); q != std::string::npos) sentence.replace(q, 1, question.answerText);
    SendAnswerParticles(sentence, LetterSource::QuestionText);
    report(true);
    UpdateProgressStateForQuestion(question.identifier, true);
    EventManager::FireEvent(events::OnCorrectAnswer);
    currentProgressBarFill += 1;
    // With a capacity of 10, the first nine points ask for another question and the tenth
    // completes the quiz. Unlike the paths with alerts, the next question is requested without a
    // delay.
    if (progressBarCapacity > currentProgressBarFill) {
        EventManager::FireEvent(events::OnRequestQuestion);
    } else {
        EventManager::FireEvent(events::OnDismissKeypad);
        EventManager::FireEvent(events::OnQuizComplete);
    }
}

void QuestionManager::IncrementQuestionsAnswered() {
    // This total shortens the time limit in OnRequestQuestion; ProcessAnswerAsNormal raises it for
    // right answers given in time.
    totalQuestionsAnswered = stored::Increment(totalQuestionsAnswered);
    StoreCount("totalQuestionsAnswered", totalQuestionsAnswered);
    if (auto* analytics = Analytics())
        analytics->SetUserProperty("total_questions_answered", std::to_string(totalQuestionsAnswered));
}

void QuestionManager::SendAnswerParticles(const std::string& sentence, LetterSource from) {
    // The bar learns first how many shares are on their way; each arriving letter adds one.
    EventManager::FireEventWithObject(events::OnFlagAwaitingParticles, CharacterCount(sentence));
    if (flyAnswerLetters) flyAnswerLetters(sentence, from);
}

// ---- The end of a quiz -----------------------------------------------------------------------

void QuestionManager::OnQuizComplete() {
    // Raised and stored first, so that the analytics property and the award below both follow the
    // new count.
    sequenceCompletionCount = stored::Increment(sequenceCompletionCount);
    StoreCount("sequenceCompletionCount", sequenceCompletionCount);
    if (auto* analytics = Analytics()) {
        analytics->SendQuizEndedEvent(analyticsTrackingState);
        analytics->SetUserProperty("sequences_completed", std::to_string(sequenceCompletionCount));
    }
    // The award is part of the completion: stored in this tick's commit with the count.
    if (awardStickers) awardStickers();
    EventManager::QueueEvent(events::OnRequestQuizEndTransition, 1.5f);
}

// InitialiseQuiz does not touch the fill; it goes back to zero through this handler.
void QuestionManager::OnResetProgressBar() { currentProgressBarFill = 0; }

// ---- Talk-and-Learn --------------------------------------------------------------------------

std::string QuestionManager::CommutedSentence(std::string_view sentence) {
    const auto eq = sentence.find('=');
    if (eq == std::string_view::npos) return std::string(sentence);
    const std::string_view left = sentence.substr(0, eq);
    const auto times = left.find('x');
    if (times == std::string_view::npos) return std::string(sentence);
    // For "12x3=36" the left side is "12x3", so the parts joined are "3", "x", "12" and "=36",
    // giving "3x12=36".
    std::string out(left.substr(times + 1));
    out += 'x';
    out += left.substr(0, times);
    out += sentence.substr(eq);
    return out;
}

void QuestionManager::ProcessTalkAndLearnAnswer() {
    const QuestionSource question = *activeQuestion;
    // Copied because the wrong-answer branch clears activeAnswer and the typed text is still
    // needed for events and letters.
    const std::string typed = activeAnswer;
    // Either order of the factors is accepted, but the text must match exactly otherwise; a
    // different true sentence is wrong.
    const bool right = typed == question.answerText || typed == CommutedSentence(question.answerText);

    if (!right) {
        // The sentence is cleared and the child tries again; the question stays active.
        PlaySound("wrong_answer_1", 1, 1);
        EventManager::FireEventWithObject(events::OnTalkAndLearnWrongAnswer, typed);
        activeAnswer.clear();
        EventManager::FireEventWithObject(events::OnAnswerUpdated, std::string());
        // hasActiveQuestion stays set and questionTimer is not reset, so the next try goes on with
        // the same question and the time adds up over all tries.
        ++talAttemptCounter;
        return;
    }

    hasActiveQuestion = false;
    // The successful try counts as well: two wrong sentences and a right one make 3.
    ++talAttemptCounter;
    timeSpentInTaL += questionTimer;
    PlaySound("correct_answer_1", 0.7f, 1);

    analyticsTrackingState.AddAnswerRecord(true, false, questionTimer, true);
    if (auto* analytics = Analytics()) {
        analytics->SendQuestionAnsweredEvent(GetProgressForQuestion(question.identifier), typed, questionTimer,
                                             true, true, true);
        // Has to come before the attempt counter, the time and the text flag are reset below, or
        // the event would report an unused sentence.
        analytics->SendFinishedTalkAndLearnEvent(question.identifier, timeSpentInTaL, talAttemptCounter, usedTaLText);
    }

    EventManager::FireEvent(events::OnDismissTalkAndLearn);
    EventManager::FireEvent(events::OnDismissKeypad);
    EventManager::FireEvent(events::OnCorrectAnswer);
    usedTaLText = false;
    talAttemptCounter = 0;
    timeSpentInTaL = 0;

    // A sentence solved with the reminder earns no letters and no fill. With a reminder count of
    // 2, using it gives 3; solving the repeat without it leaves 3; solving a later sentence
    // without any reminder brings it down to 2.
    if (usedTalkAndLearnReminder) {
        // Answered with the reminder: the same sentence once more, this time without it.
        usedTalkAndLearnReminder = false;
        usedTalkAndLearnReminderInCurrentQuestion = true;
        talkAndLearnReminderCount = stored::Increment(talkAndLearnReminderCount);
        StoreCount("talkAndLearnReminderCount", talkAndLearnReminderCount);
        // Pushed as it is, since it is already a Talk-and-Learn question. It goes behind any
        // repeats queued earlier.
        questionsQueuedForRepeat.push_back(question);
        EventManager::QueueEvent(events::OnRequestQuestion, 1.0f);
        return;
    }
    // True only for a sentence solved without help from the start; the flag set on the reminder
    // path keeps the repeat from cancelling the raise just made.
    if (!usedTalkAndLearnReminderInCurrentQuestion) {
        talkAndLearnReminderCount = std::max(0, talkAndLearnReminderCount - 1);
        StoreCount("talkAndLearnReminderCount", talkAndLearnReminderCount);
    }
    usedTalkAndLearnReminderInCurrentQuestion = false;

    // The answer box shows the readable form of the typed sentence; its letters fly.
    SendAnswerParticles(ReadableVersionOfMathsString(typed), LetterSource::AnswerBox);
    // A finished sentence is worth one point, the same as an ordinary right answer in time, so it
    // too can complete the quiz.
    currentProgressBarFill += 1;
    if (progressBarCapacity > currentProgressBarFill) EventManager::QueueEvent(events::OnRequestQuestion, 1.0f);
    else EventManager::FireEvent(events::OnQuizComplete);
}

void QuestionManager::QueueTalkAndLearnAlerts() {
    // The tests go from the fullest sequence to the shortest. With the header's limits of 4 and
    // 10, deliveries 1 to 4 show both alerts, 5 to 10 only the first, and from 11 on the next
    // question comes after a delay of 1.
    if (ShouldShowLetsLearnAlert()) {
        EventManager::QueueEvent(events::OnRequestIncorrectAlert, 0);
        EventManager::QueueEvent(events::OnDismissIncorrectAlert, 2);
        EventManager::QueueEvent(events::OnRequestLetsLearnAlert, 2);
        EventManager::QueueEvent(events::OnDismissLetsLearnAlert, 4);
        EventManager::QueueEvent(events::OnRequestQuestion, 5);
    } else if (ShouldShowIncorrectAlert()) {
        EventManager::QueueEvent(events::OnRequestIncorrectAlert, 0);
        EventManager::QueueEvent(events::OnDismissIncorrectAlert, 2);
        EventManager::QueueEvent(events::OnRequestQuestion, 3);
    } else {
        EventManager::QueueEvent(events::OnRequestQuestion, 1);
    }
}

// Compares the count after the current miss was added, and the limit itself is included. The count
// is kept in the store, so the alerts do not start over with each quiz.
bool QuestionManager::ShouldShowLetsLearnAlert() const { return talsDeliveredCount <= maxTaLsForLetsLearn; }

bool QuestionManager::ShouldShowIncorrectAlert() const { return talsDeliveredCount <= maxTalsForIncorrect; }

void QuestionManager::PlaySound(const std::string& soundId, float volume, float pitch) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(soundId, volume, pitch);
}

}  // namespace vexla
