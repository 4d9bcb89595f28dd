#pragma once
// The quiz engine: which tables are selected, the questions of a quiz, the learning state
// of every question and its spaced schedule (counted in answers), the question loop with
// its timer, the judging of typed answers and Talk-and-Learn sentences, and the counters
// kept between runs. It talks to the views only through named events.
//
// Stored keys: "selectedTables", "questionProgress_" + identifier, "totalQuestionsAnswered",
// "sequenceCompletionCount", "talsDeliveredCount", "talkAndLearnReminderCount". Damaged
// stored values never throw: they are read leniently, with a warning line.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analytics/QuizAnalyticsTrackingState.h"
#include "core/EventNames.h"
#include "platform/Component.h"
#include "quiz/MultiplicandListing.h"
#include "quiz/QuestionProgressItem.h"
#include "quiz/QuestionSource.h"
#include "quiz/QuizSceneValues.h"

namespace vexla {

class QuestionManager : public Component {
public:
    static QuestionManager* instance;
    // What the "I don't know" button submits.
    static inline const std::string ANSWER_I_DONT_KNOW = "<I don't know>";
    static constexpr const char* kDefaultSelectedTables = "2,3,4,5,6,7,8,9,10";

    // With the engine's own defaults (no multiplicands, no schedule), or with scene values.
    QuestionManager() = default;
    explicit QuestionManager(const QuizSceneValues& values);
    ~QuestionManager() override;

    // ---- Tables and questions ----
    std::vector<int> selectedTables;
    std::vector<int> defaultMultiplicands;
    std::vector<MultiplicandListing> extraMultiplicandsPerTable;
    std::vector<QuestionSource> generatedQuestions;

    void LoadSelectedTablesFromSaveData();
    bool GetTableSelected(int table) const;
    void ToggleTableSelected(int table);
    void SaveSelectedTables() const;
    int GetSelectedTableMax() const;
    int GetSelectedTableMin() const;
    std::string GetSelectedTableList() const;
    void GenerateQuestions();
    const QuestionSource* GetQuestionWithId(std::string_view identifier) const;
    // 7x8=? gives "7 × 8 = ?".
    static std::string ReadableVersionOfMathsString(std::string_view text);
    // "x" gives "×", "/" gives "÷", any other key text is returned unchanged.
    static std::string ReadableVersionOfCharacter(std::string_view keyText);
    // Length in characters (not bytes) of a UTF-8 text.
    static int CharacterCount(std::string_view text);
    // The tables table select offers (its sourceTables, set by the scene); a stored selection
    // keeps only these. Empty: any table number from 0 to kMaxFactor.
    std::vector<int> offeredTables;
    // The stored selection leniently: numbers in order; a piece that is not a table number,
    // a table not offered, or a repeat, is left out. Never throws.
    struct StoredSelection {
        std::vector<int> tables;
        // What was left out, for the one warning line: "2 not table numbers (x, -4), ...".
        std::string leftOut;
    };
    StoredSelection ParseStoredTables(std::string_view stored) const;

    // ---- Ordering and learning state ----
    std::vector<int> stepGaps;
    // Every learning state loaded in this run, in the order first needed; only ever grows.
    std::deque<QuestionProgressItem> questionProgress;
    // The discovery order of the quiz: a rotating queue.
    std::vector<QuestionSource> orderedQuestions;
    // Asked next, first in first out, ahead of everything else.
    std::deque<QuestionSource> questionsQueuedForRepeat;

    void OrderQuestions();
    // The item of that question, loaded from the store the first time it is needed.
    QuestionProgressItem& GetProgressForQuestion(const std::string& _questionId);
    // The answered question's state moves on (or back to step 0), then every question of
    // the quiz counts one more processed answer. Not for Talk-and-Learn identifiers.
    void UpdateProgressStateForQuestion(const std::string& _questionId, bool _asCorrect);
    std::vector<QuestionSource> GetPendingLearningQuestions();
    static QuestionSource DuplicateQuestion(const QuestionSource& original, bool asTalkAndLearn);
    void QueueQuestionAsRepeat(const QuestionSource& question, bool asTalkAndLearn);
    int GetTotalQuestionsInLearningState() const;
    int GetTotalQuestionsInLearningStateForActiveTables();

    // ---- Question loop ----
    bool hasActiveQuestion = false;
    std::optional<QuestionSource> activeQuestion;
    std::string activeAnswer;
    bool hasRequestedDontKnowButton = false;
    float questionTimer = 0;
    float questionMaxTime = 6;
    float questionTimerMaxStart = 20;
    float questionTimerMaxEnd = 6;
    int questionCountForTimerShift = 50;
    int totalQuestionsAnswered = 0;
    float progressBarCapacity = 30;
    float currentProgressBarFill = 0;
    int questionCountStart = 10;
    int questionCountEnd = 20;
    int sequencesToReachMaxQuestions = 5;
    int sequenceCompletionCount = 0;
    int maxAnswerLength = 3;
    int maxTaLAnswerLength = 10;
    std::string quizId = "NO-QUIZ-ID";
    int questionIndex = 0;
    QuizAnalyticsTrackingState analyticsTrackingState;

    // Prepares a quiz of the selected tables. With no table selected there is nothing to
    // ask: it logs an error, changes nothing and gives false.
    bool InitialiseQuiz();
    // Whether a quiz of the selected tables has a question to ask (a table is selected).
    bool HasQuestionsToAsk() const { return !selectedTables.empty(); }
    void OnRequestQuestion();
    float GetQuestionTimeRemaining() const;
    float GetRelativeTimeRemaining() const;
    void OnKeypadPressed(const std::string& _input);
    void SubmitAnswer();
    void ProcessAnswerAsNormal();
    void IncrementQuestionsAnswered();
    void OnQuizComplete();

    // Where the letters of a right answer fly from: the active keypad's question text (an
    // ordinary question) or its answer box (a typed Talk-and-Learn sentence).
    enum class LetterSource { QuestionText, AnswerBox };
    // Sends the letters of text flying into the progress bar, one share each of one answer.
    // The keypad and the bar are views, so the scene sets this; without it no letters fly.
    std::function<void(const std::string& text, LetterSource from)> flyAnswerLetters;
    // The sticker award of the completed quiz, run by OnQuizComplete after the completion
    // count is stored, so that the tick's one commit holds both: a game closed or killed
    // before the reveal never has a completed quiz without its stickers. The sticker
    // collection is not the quiz engine's to reach, so the scene sets this; without it a
    // completed quiz awards nothing.
    std::function<void()> awardStickers;
    void OnResetProgressBar();

    // ---- Talk-and-Learn ----
    int talsDeliveredCount = 0;
    int maxTaLsForLetsLearn = 4;
    int maxTalsForIncorrect = 10;
    int talkAndLearnReminderCount = 0;
    bool usedTalkAndLearnReminder = false;
    bool usedTalkAndLearnReminderInCurrentQuestion = false;
    bool usedTaLText = false;
    int talAttemptCounter = 0;
    float timeSpentInTaL = 0;

    void ProcessTalkAndLearnAnswer();
    void QueueTalkAndLearnAlerts();
    bool ShouldShowLetsLearnAlert() const;
    bool ShouldShowIncorrectAlert() const;
    // 7x8=56 gives 8x7=56; a text without "x" and "=" is returned unchanged.
    static std::string CommutedSentence(std::string_view sentence);

    // The longest answer the keypad accepts for the active question, in readable characters.
    int AnswerLengthLimit() const;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

    VEXLA_MESSAGES(QuestionManager, Component,
        VEXLA_EVENT_HANDLER(OnRequestQuestion),
        VEXLA_EVENT_HANDLER(OnKeypadPressed),
        VEXLA_EVENT_HANDLER(OnQuizComplete),
        VEXLA_EVENT_HANDLER(OnResetProgressBar))

private:
    // Through the sound registry; no sound where the scene has none.
    static void PlaySound(const std::string& soundId, float volume, float pitch);
    // Announces the letters of a right answer to the progress bar and sends them flying.
    void SendAnswerParticles(const std::string& sentence, LetterSource from);

    // Position of each loaded item in questionProgress, by identifier.
    std::unordered_map<std::string, size_t> progressIndex;
};

}  // namespace vexla
