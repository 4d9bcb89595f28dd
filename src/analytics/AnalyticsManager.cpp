/*
 * Reports quiz activity and user properties to the platform's analytics service, and keeps the
 * installation's identifier and special user type in the preference store. Awake settles the
 * identifier and starts an asynchronous readiness check, whose result reaches the main code
 * through atomics in readyState; Update polls them to report a failure. Most sends go through
 * ReadyService and are dropped, not queued, until the check succeeds, while the promo code and
 * metric-free events need only an installed service. The quiz events take a fresh snapshot from
 * CurrentQuizValues and derive table statistics and ratios from it. A change of user type is
 * stored first and then announced through EventManager.
 */
#include "analytics/AnalyticsManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "analytics/QuizEngineValues.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/MathTools.h"
#include "platform/AnalyticsService.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"

namespace vexla {

AnalyticsManager* AnalyticsManager::instance = nullptr;

// Clears the shared pointer only if it still names this object, so destroying an older manager
// can't wipe out a newer one that has already run Awake.
AnalyticsManager::~AnalyticsManager() {
    if (instance == this) instance = nullptr;
}

namespace {

// Both keys name values that outlive a run. Renaming one orphans what is stored: the installation
// would get a new identifier, or its user type would fall back to NONE.
constexpr const char* kUniqueIdentifierKey = "analytics_uniqueIdentifier";
constexpr const char* kSpecialUserTypeKey = "specialUserType";

// A quotient as the reports carry it: no guard, so 0 ÷ 0 is not-a-number and x ÷ 0 is
// an infinity. Spelled out so that it does not rest on division by zero.
float Quotient(float numerator, float denominator) {
    // Negative zero also compares equal to 0 here, so the sign of an infinite result comes from
    // the numerator alone. The numerator != numerator test is true only for not-a-number, which is
    // passed on as such.
    if (denominator == 0) {
        if (numerator == 0 || numerator != numerator) return std::numeric_limits<float>::quiet_NaN();
        return numerator > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return numerator / denominator;
}

// A stored value quoted in a log line, kept short; a control character (a NUL, a line
// break) is shown as \xHH, so the line stays one whole line.
std::string Quoted(const std::string& value) {
    // The limit counts bytes of the input, not of the output: an escaped byte takes four
    // characters. A longer value ends in ..." so that the cut shows.
    constexpr size_t kMax = 40;
    std::string out = "\"";
    for (const char c : std::string_view(value).substr(0, kMax)) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test;
        // the cast keeps them out of the escape branch.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            // Exactly enough for a backslash, x, two digits and the closing NUL; a line break
            // becomes \x0A.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + (value.size() > kMax ? "...\"" : "\"");
}

}  // namespace

bool AnalyticsManager::serviceIsReady() const { return readyState->ready.load(std::memory_order_acquire); }

// Reads ready before handle, the reverse of the order in which the completion writes them, so a
// caller that sees ready also sees the handle. Gives null until the check has succeeded, which is
// why each sender tests the result.
IAnalyticsService* AnalyticsManager::Service() const {
    return serviceIsReady() ? readyState->handle.load(std::memory_order_acquire) : nullptr;
}

IAnalyticsService* AnalyticsManager::ReadyService() const { return Service(); }

// Bypasses the readiness check: the result is non-null as soon as the platform has a service, even
// while the check is running or after it failed.
IAnalyticsService* AnalyticsManager::InstalledService() const { return GetPlatform().Analytics(); }

void AnalyticsManager::Awake() {
    instance = this;

    IPreferenceStore& prefs = GetPlatform().Prefs();
    const std::string stored = prefs.GetString(kUniqueIdentifierKey, "");
    // An empty value means none was stored and is replaced silently; any other malformed value is
    // replaced with a warning. The generator's output must pass this same test, or each start
    // would discard the identifier saved by the last one.
    if (IsValidUniqueIdentifier(stored)) {
        uniqueIdentifier = stored;
    } else {
        if (!stored.empty())
            LogWarning("Stored " + std::string(kUniqueIdentifierKey) + " " + Quoted(stored) +
                       " is not an identifier; a new one is made");
        uniqueIdentifier = MathTools::GenerateUniqueIdentifier(4, 3);
    }
    prefs.SetString(kUniqueIdentifierKey, uniqueIdentifier);

    IAnalyticsService* service = GetPlatform().Analytics();
    if (!service) {
        Log("No analytics service installed; analytics off");
        // No check is started on this path, so completed isn't set from here and the absence of a
        // service is not reported as a dependency failure.
        return;
    }
    // The completion may run on the service's thread: it only stores atomics in the
    // shared state, which lives on even if this component is gone by then.
    service->CheckAndFixDependenciesAsync([state = readyState, service](AnalyticsDependencyStatus status) {
        state->status.store(static_cast<int>(status), std::memory_order_relaxed);
        if (status == AnalyticsDependencyStatus::Available) {
            // The handle is stored before ready is released, because Service trusts the handle
            // once ready is true. Swapping the two would let another thread see ready with a null
            // handle.
            state->handle.store(service, std::memory_order_release);
            state->ready.store(true, std::memory_order_release);
        }
        // Set last and for every status: a reader that acquires completed is then sure to see the
        // final status and ready values, even though status itself is stored relaxed.
        state->completed.store(true, std::memory_order_release);
    });
    // Catches a service that calls the completion before CheckAndFixDependenciesAsync returns; a
    // later completion is picked up by Update.
    ReportCheckOutcome();
}

void AnalyticsManager::Start() {
    UpdateSpecialUserType();
    EventManager::QueueEvent(events::UpdateDeviceId, 5.0f);
}

void AnalyticsManager::Update(float) { ReportCheckOutcome(); }

void AnalyticsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Runs its report at most once. Polling from Awake and Update keeps the logging out of the
// completion, which may be on another thread.
void AnalyticsManager::ReportCheckOutcome() {
    if (failureReported || !readyState->completed.load(std::memory_order_acquire)) return;
    // Set on success too, so it really marks the outcome as handled and later frames return at the
    // first test.
    failureReported = true;
    if (!serviceIsReady()) {
        const auto status = static_cast<AnalyticsDependencyStatus>(readyState->status.load(std::memory_order_relaxed));
        LogError(std::string("Could not resolve all analytics service dependencies: ") +
                 AnalyticsDependencyStatusName(status));
    }
}

// ---- Common values ---------------------------------------------------------------------

std::string AnalyticsManager::SelectedPack() const { return selectedPackSource ? selectedPackSource() : SelectedPackId(); }

AnalyticsQuizValues AnalyticsManager::CurrentQuizValues() const {
    return quizValuesSource ? quizValuesSource() : QuizEngineValues();
}

// An empty selection gives 0 here but the largest int in SelectedTableMin, so a report without
// tables has a maximum below its minimum.
int AnalyticsManager::SelectedTableMax(const std::vector<int>& tables) {
    return tables.empty() ? 0 : *std::max_element(tables.begin(), tables.end());
}

int AnalyticsManager::SelectedTableMin(const std::vector<int>& tables) {
    return tables.empty() ? std::numeric_limits<int>::max() : *std::min_element(tables.begin(), tables.end());
}

// Sorts the numbers as text, not by value: {2, 12, 3} gives "12,2,3". Duplicates are kept, and an
// empty selection gives an empty string. The order makes the same selection read the same however
// it was picked.
std::string AnalyticsManager::SelectedTableList(const std::vector<int>& tables) {
    std::vector<std::string> texts;
    texts.reserve(tables.size());
    for (int t : tables) texts.push_back(std::to_string(t));
    std::sort(texts.begin(), texts.end());
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        out += texts[i];
    }
    return out;
}

std::string AnalyticsManager::CurrentUtcTimestamp() const {
    using namespace std::chrono;
    // Flooring, rather than truncating toward zero, keeps the time of day non-negative even before
    // 1970. For example, 90061 seconds after the epoch is day 1 plus 3661 seconds, printed as
    // 1970-01-02 01:01:01.
    const auto t = floor<seconds>(GetPlatform().Clock().Now());
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

// Accepts four groups of three capital letters joined by hyphens, such as ABC-DEF-GHI-JKL: 12
// letters and 3 hyphens make the 15 characters.
bool AnalyticsManager::IsValidUniqueIdentifier(const std::string& id) {
    if (id.size() != 15) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // With zero-based positions, the remainder is 3 at 3, 7 and 11, the places of the hyphens.
        if (i % 4 == 3) {
            if (id[i] != '-') return false;
        } else if (id[i] < 'A' || id[i] > 'Z') {
            return false;
        }
    }
    return true;
}

// ---- Events ------------------------------------------------------------------------------

void AnalyticsManager::SetUserProperty(const std::string& propertyId, const std::string& value) {
    if (auto* service = ReadyService()) service->SetUserProperty(propertyId, value);
}

// The log line is written only when the event is really passed on, unlike in SendPromoCodeEvent.
void AnalyticsManager::SendScreenViewEvent(const std::string& screenId) {
    auto* service = ReadyService();
    if (!service) return;
    Log("Sending screen view: " + screenId);
    service->LogScreenView(screenId);
}

void AnalyticsManager::SendQuizStartedEvent() {
    auto* service = ReadyService();
    if (!service) return;
    const AnalyticsQuizValues v = CurrentQuizValues();
    service->LogEvent("quiz_began", {
        {"quiz_id", v.quizId},
        {"selected_pack", SelectedPack()},
        {"user_identifier", uniqueIdentifier},
        {"selected_table_count", static_cast<int>(v.selectedTables.size())},
        {"selected_table_max", SelectedTableMax(v.selectedTables)},
        {"selected_table_min", SelectedTableMin(v.selectedTables)},
        {"selected_tables", SelectedTableList(v.selectedTables)},
        {"questions_in_learning_state", v.questionsInLearningState},
    });
}

// Combines the totals gathered in s with the engine's values at the moment of the call, so it has
// to run while those still describe the finished quiz. The learning-state change is now minus
// start: 5 now against 8 at the start reports -3.
void AnalyticsManager::SendQuizEndedEvent(const QuizAnalyticsTrackingState& s) {
    auto* service = ReadyService();
    if (!service) return;
    const AnalyticsQuizValues v = CurrentQuizValues();
    // Denominator of the three proportions. With 10 such questions, 6 fast, 3 slow and 1 wrong,
    // they are 0.6, 0.3 and 0.1; with none asked and zero counts, each is not-a-number. The
    // average durations divide by their own answer counts instead.
    const auto c = static_cast<float>(s.nonTaLquestionsAsked);
    service->LogEvent("quiz_ended", {
        {"quiz_id", v.quizId},
        {"selected_pack", SelectedPack()},
        {"selected_table_count", static_cast<int>(v.selectedTables.size())},
        {"selected_table_max", SelectedTableMax(v.selectedTables)},
        {"selected_table_min", SelectedTableMin(v.selectedTables)},
        {"selected_tables", SelectedTableList(v.selectedTables)},
        {"questions_in_learning_state", v.questionsInLearningState},
        {"change_in_questions_in_learning_state", v.questionsInLearningState - s.startingLearningStateCount},
        {"proportion_fast_correct", Quotient(static_cast<float>(s.fastEnoughRightAnswers), c)},
        {"proportion_incorrect", Quotient(static_cast<float>(s.wrongAnswers), c)},
        {"proportion_slow_correct", Quotient(static_cast<float>(s.slowRightAnswers), c)},
        {"total_TaL", s.talAnswers},
        {"quiz_duration", s.quizDuration},
        {"avg_incorrect_duration", Quotient(s.totalIncorrectDuration, static_cast<float>(s.wrongAnswers))},
        {"avg_fast_correct_duration", Quotient(s.totalFastCorrectDuration, static_cast<float>(s.fastEnoughRightAnswers))},
        {"avg_slow_correct_duration", Quotient(s.totalSlowDuration, static_cast<float>(s.slowRightAnswers))},
    });
}

void AnalyticsManager::SendQuestionAnsweredEvent(const AnsweredQuestionState& record, const std::string& answerGiven,
                                                 float duration, bool wasCorrect, bool wasTimedOut,
                                                 bool wasTalkAndLearn) {
    auto* service = ReadyService();
    if (!service) return;
    const AnalyticsQuizValues v = CurrentQuizValues();
    // Stays -1 when the question has no learning state or its index lies outside stepGaps. With
    // gaps {2, 5, 9}, index 1 reports 5 and index 3 reports -1, while training_step_index still
    // carries the raw index.
    int stepGap = -1;
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // unsigned value.
    if (record.hasLearningState && record.stepGapIndex >= 0 &&
        static_cast<size_t>(record.stepGapIndex) < v.stepGaps.size())
        stepGap = v.stepGaps[static_cast<size_t>(record.stepGapIndex)];
    service->LogEvent("question_answered", {
        {"quiz_id", v.quizId},
        {"question_index", v.questionIndex},
        {"user_identifier", uniqueIdentifier},
        {"selected_table_count", static_cast<int>(v.selectedTables.size())},
        {"selected_table_max", SelectedTableMax(v.selectedTables)},
        {"selected_table_min", SelectedTableMin(v.selectedTables)},
        {"selected_tables", SelectedTableList(v.selectedTables)},
        {"question_id", record.questionId},
        {"question_duration", duration},
        {"answer_was_correct", wasCorrect ? 1 : 0},
        {"answer_was_timed_out", wasTimedOut ? 1 : 0},
        {"answer_was_in_training", record.hasLearningState ? 1 : 0},
        {"answer_given", answerGiven},
        {"training_step_index", record.stepGapIndex},
        {"training_step_gap", stepGap},
        {"question_is_TaL", wasTalkAndLearn ? 1 : 0},
        {"answer_timestamp", CurrentUtcTimestamp()},
    });
}

void AnalyticsManager::SendFinishedTalkAndLearnEvent(const std::string& questionId, float duration, int attemptCount,
                                                     bool usedText) {
    auto* service = ReadyService();
    if (!service) return;
    const AnalyticsQuizValues v = CurrentQuizValues();
    service->LogEvent("TaL_answered", {
        {"quiz_id", v.quizId},
        {"question_index", v.questionIndex},
        {"user_identifier", uniqueIdentifier},
        {"selected_table_count", static_cast<int>(v.selectedTables.size())},
        {"selected_table_max", SelectedTableMax(v.selectedTables)},
        {"selected_table_min", SelectedTableMin(v.selectedTables)},
        {"selected_tables", SelectedTableList(v.selectedTables)},
        {"question_id", questionId},
        {"question_duration", duration},
        {"TaL_attempt_count", attemptCount},
        {"TaL_used_text", usedText ? 1 : 0},
    });
}

// Sends the id and the entered text as one value joined by a colon. The log line is written even
// when no service is installed.
void AnalyticsManager::SendPromoCodeEvent(const std::string& codeId, const std::string& enteredValue) {
    const std::string used = codeId + ":" + enteredValue;
    if (auto* service = InstalledService()) service->LogEvent("submit_promo_code", {{"promo_code_used", used}});
    Log("Sending Promo code event: " + used);
}

void AnalyticsManager::SendEventWithoutMetrics(const std::string& eventName) {
    if (auto* service = InstalledService()) service->LogEvent(eventName);
}

// ---- Special user type -------------------------------------------------------------------

void AnalyticsManager::UpdateSpecialUserType() {
    const std::string stored = GetPlatform().Prefs().GetString(kSpecialUserTypeKey, "NONE");
    if (auto type = SpecialUserTypeFromName(stored)) specialUserType = *type;
    else
        LogWarning("Stored " + std::string(kSpecialUserTypeKey) + " " + Quoted(stored) +
                   " is not a user type; keeping " + SpecialUserTypeName(specialUserType));
    ApplySpecialUserType(specialUserType);
}

// Single path by which the type changes: it updates the field, the stored preference and the
// listeners together. The field is set before the event is queued because OnSpecialUserTypeChanged
// reads it when it runs.
void AnalyticsManager::ApplySpecialUserType(SpecialUserType type) {
    // Converts the type to its name and back; a value outside the known set, for instance from an
    // integer cast, fails this and becomes NONE instead of being stored.
    if (!SpecialUserTypeFromName(SpecialUserTypeName(type))) {
        LogWarning("Not a user type: " + SpecialUserTypeName(type) + "; using NONE");
        type = SpecialUserType::NONE;
    }
    specialUserType = type;
    GetPlatform().Prefs().SetString(kSpecialUserTypeKey, SpecialUserTypeName(type));
    EventManager::QueueEvent(events::OnSpecialUserTypeChanged, 0.1f);
}

// Any type other than TESTER turns into TESTER, and a second toggle gives NONE, so a different
// earlier type is not restored.
void AnalyticsManager::ToggleTesterUser() {
    ApplySpecialUserType(specialUserType == SpecialUserType::TESTER ? SpecialUserType::NONE : SpecialUserType::TESTER);
}

void AnalyticsManager::ToggleViewDebugData() {
    Node* overlay = performanceTrackerObject.Get();
    if (!overlay) return;
    // Only a tester can flip the overlay; for everyone else the call hides it, which also closes
    // one left open after the type changed.
    overlay->SetActive(specialUserType == SpecialUserType::TESTER ? !overlay->IsActiveSelf() : false);
}

// ---- Named events ------------------------------------------------------------------------

void AnalyticsManager::UpdateDeviceId() {
    // Has no effect if the service isn't ready at that moment, since SetUserProperty drops the
    // value and nothing here repeats it.
    SetUserProperty("device_unique_id", GetPlatform().Device().DeviceUniqueIdentifier());
}

void AnalyticsManager::OnSpecialUserTypeChanged() {
    SetUserProperty("special_user_type", SpecialUserTypeName(specialUserType));
}

}  // namespace vexla
