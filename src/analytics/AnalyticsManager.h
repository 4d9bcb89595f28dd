#pragma once
// The one gateway from the game to the analytics service: the installation's anonymous
// identifier, the service's readiness, one operation per reported event, the user
// properties, and the special user type (player, tester, development installation).
//
// Events and user properties are dropped while the service is not ready, except
// "submit_promo_code" and events without parameters, which go to the service at once.
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/QuizAnalyticsTrackingState.h"
#include "analytics/SpecialUserType.h"
#include "core/EventNames.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace vexla {

class IAnalyticsService;
class Node;

// The quiz engine's values that the quiz events carry, read at the moment of sending.
struct AnalyticsQuizValues {
    std::string quizId = "NO-QUIZ-ID";
    int questionIndex = 0;
    // The selected tables in selection order (count, max, min and text are derived).
    std::vector<int> selectedTables;
    // Questions, over all tables, whose learning state is set.
    int questionsInLearningState = 0;
    // The learning schedule, for "training_step_gap".
    std::vector<int> stepGaps;
};

// The learning state of a question before it was asked, as "question_answered" needs it.
struct AnsweredQuestionState {
    std::string questionId;
    bool hasLearningState = false;
    int stepGapIndex = 0;
};

class AnalyticsManager : public Component {
public:
    static AnalyticsManager* instance;

    std::string uniqueIdentifier;
    SpecialUserType specialUserType = SpecialUserType::NONE;
    // The frame-rate overlay's node (scene value; may be absent).
    Ref<Node> performanceTrackerObject;

    // Where the quiz values come from. Empty: the quiz engine (QuestionManager::instance),
    // or the defaults above when there is none.
    std::function<AnalyticsQuizValues()> quizValuesSource;
    // Where the sticker pack chosen for the quiz comes from. Empty: the selectedPackId the
    // menus set on StickerCollectionManager::instance (empty text when there is none).
    std::function<std::string()> selectedPackSource;

    // True once the service reported that it can send; never false again. Safe to read
    // while the check completes on another thread.
    bool serviceIsReady() const;
    // The service handle taken when the service reported ready; nullptr before.
    IAnalyticsService* Service() const;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    // Also clears instance when the scene is freed without destroying its nodes first.
    ~AnalyticsManager() override;

    // ---- Events and user properties ----
    void SetUserProperty(const std::string& propertyId, const std::string& value);
    void SendScreenViewEvent(const std::string& screenId);
    void SendQuizStartedEvent();
    void SendQuizEndedEvent(const QuizAnalyticsTrackingState& state);
    void SendQuestionAnsweredEvent(const AnsweredQuestionState& progressBeforeAnswer, const std::string& answerGiven,
                                   float duration, bool wasCorrect, bool wasTimedOut, bool wasTalkAndLearn);
    // Takes the quiz engine's QuestionProgressItem (or anything with its three fields).
    template <class ProgressItem>
        requires requires(const ProgressItem& p) {
            p.questionId;
            p.hasLearningState;
            p.stepGapIndex;
        }
    void SendQuestionAnsweredEvent(const ProgressItem& progressBeforeAnswer, const std::string& answerGiven,
                                   float duration, bool wasCorrect, bool wasTimedOut, bool wasTalkAndLearn) {
        SendQuestionAnsweredEvent(
            AnsweredQuestionState{progressBeforeAnswer.questionId, static_cast<bool>(progressBeforeAnswer.hasLearningState),
                                  static_cast<int>(progressBeforeAnswer.stepGapIndex)},
            answerGiven, duration, wasCorrect, wasTimedOut, wasTalkAndLearn);
    }
    void SendFinishedTalkAndLearnEvent(const std::string& questionId, float duration, int attemptCount, bool usedText);
    void SendPromoCodeEvent(const std::string& codeId, const std::string& enteredValue);
    void SendEventWithoutMetrics(const std::string& eventName);

    // ---- Special user type ----
    // Reads "specialUserType" and applies the type of that name (no match keeps the current).
    void UpdateSpecialUserType();
    // Stores the type's name and announces "OnSpecialUserTypeChanged" 0.1 s later.
    void ApplySpecialUserType(SpecialUserType type);
    // TESTER becomes NONE; anything else becomes TESTER.
    void ToggleTesterUser();
    // A tester's tap shows or hides the overlay; anyone else's hides it.
    void ToggleViewDebugData();

    // ---- Named events ----
    void UpdateDeviceId();
    void OnSpecialUserTypeChanged();

    // The quiz values now (quizValuesSource, else the quiz engine, else defaults).
    AnalyticsQuizValues CurrentQuizValues() const;
    // The chosen sticker pack now.
    std::string SelectedPack() const;
    // The selected tables as the events carry them.
    static int SelectedTableMax(const std::vector<int>& tables);  // 0 when none
    static int SelectedTableMin(const std::vector<int>& tables);  // INT_MAX when none
    static std::string SelectedTableList(const std::vector<int>& tables);  // sorted as text, joined by ","
    // "yyyy-MM-dd HH:mm:ss" of the platform clock's time, in UTC.
    std::string CurrentUtcTimestamp() const;
    // Four groups of three capital letters joined by "-".
    static bool IsValidUniqueIdentifier(const std::string& id);

    VEXLA_MESSAGES(AnalyticsManager, Component,
        VEXLA_EVENT_HANDLER(UpdateDeviceId),
        VEXLA_EVENT_HANDLER(OnSpecialUserTypeChanged))

private:
    // Shared with the readiness check's completion, which may outlive this component.
    struct ReadyState {
        std::atomic<IAnalyticsService*> handle{nullptr};
        std::atomic<bool> ready{false};
        std::atomic<bool> completed{false};
        std::atomic<int> status{0};
    };
    std::shared_ptr<ReadyState> readyState = std::make_shared<ReadyState>();
    bool failureReported = false;

    // The service when ready, else nullptr; for events sent regardless, whatever is installed.
    IAnalyticsService* ReadyService() const;
    IAnalyticsService* InstalledService() const;
    void ReportCheckOutcome();
};

}  // namespace vexla
