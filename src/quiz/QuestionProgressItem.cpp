/*
 * Moves one question through the learning schedule and keeps its state as a short text in the
 * preference store. A wrong answer puts it at step 0, right answers advance or release it, and
 * bumps count the gap down until it is ready to ask. Each of these changes ends by saving, so the
 * store follows the fields. Loading goes the other way, resetting the fields before it applies the
 * stored text. Talk-and-Learn identifiers skip the store in both directions.
 */
#include "quiz/QuestionProgressItem.h"

#include "platform/Platform.h"
#include "quiz/QuestionSource.h"
#include "core/StoredValues.h"

namespace vexla {

namespace {
// The gap after step i; an empty schedule acts as [1].
int GapAt(const std::vector<int>& stepGaps, size_t i) { return stepGaps.empty() ? 1 : stepGaps[i]; }
// Must agree with GapAt: an empty schedule has one step, at index 0.
size_t StepCount(const std::vector<int>& stepGaps) { return stepGaps.empty() ? 1 : stepGaps.size(); }
}  // namespace

QuestionProgressItem QuestionProgressItem::FromSaveData(const std::string& _questionId) {
    QuestionProgressItem item;
    item.questionId = _questionId;
    item.LoadFromSaveData();
    return item;
}

void QuestionProgressItem::LoadFromSaveData() {
    // Reset first, because ApplySaveData overwrites only the fields named in the text; on a reused
    // item the others would keep their old values.
    hasLearningState = false;
    stepGapUntilNextAsked = 0;
    stepGapIndex = 0;
    if (QuestionSource::IsTalkAndLearnIdentifier(questionId)) return;
    const std::string key = GetSaveDataPath();
    const std::string stored =
        stored::ReadText(Platform::Current().Prefs(), key, "", "the question has no learning state");
    if (stored.empty()) return;
    ApplySaveData(stored, key);
}

std::string QuestionProgressItem::GetSaveDataPath() const { return std::string(kKeyPrefix) + questionId; }

std::string QuestionProgressItem::ToSaveData() const {
    std::string s = "hasLearningState:";
    s += hasLearningState ? '1' : '0';
    s += ",stepGapUntilNextAsked:";
    s += std::to_string(stepGapUntilNextAsked);
    s += ",stepGapIndex:";
    s += std::to_string(stepGapIndex);
    s += ',';
    return s;
}

void QuestionProgressItem::SaveStatus() const {
    if (QuestionSource::IsTalkAndLearnIdentifier(questionId)) return;
    Platform::Current().Prefs().SetString(GetSaveDataPath(), ToSaveData());
}

void QuestionProgressItem::ApplySaveData(std::string_view stored, std::string_view keyForWarnings) {
    // A value in which nothing is read and nothing was warned of is garbage: said once.
    bool readSomething = false, warned = false;
    for (std::string_view piece : stored::SplitNonEmpty(stored, ',')) {
        const auto parts = stored::SplitNonEmpty(piece, ':');
        if (parts.size() < 2) continue;
        const std::string_view name = parts[0];
        // Stays null for hasLearningState, the one field that is not an int.
        int* target = nullptr;
        if (name == "stepGapUntilNextAsked") target = &stepGapUntilNextAsked;
        else if (name == "stepGapIndex") target = &stepGapIndex;
        else if (name != "hasLearningState") continue;

        const std::optional<int> n = stored::ParseInt(parts[1]);
        if (!n) {
            stored::WarnDamaged(keyForWarnings, piece, "not a number; that part counts as absent");
            warned = true;
            continue;
        }
        // Set before the sign is checked, so a lone negative number gives one warning and is not
        // also reported as garbage.
        readSomething = true;
        if (!target) {
            hasLearningState = *n != 0;
        } else if (*n < 0) {
            stored::WarnDamaged(keyForWarnings, piece, "cannot be negative; read as 0");
            *target = 0;
        } else {
            *target = *n;
        }
    }
    if (!readSomething && !warned)
        stored::WarnDamaged(keyForWarnings, stored, "not a learning state; the question has none");
}

void QuestionProgressItem::OnWrongAnswer(const std::vector<int>& stepGaps) {
    hasLearningState = true;
    stepGapIndex = 0;
    stepGapUntilNextAsked = GapAt(stepGaps, 0);
    SaveStatus();
}

// The remaining gap is not checked here, so the caller decides which right answers count. With
// gaps 3, 6 a question at index 0 moves to index 1 and waits 6; the next right answer finds no
// later step and releases it. A stored index beyond the schedule's end releases it too.
void QuestionProgressItem::OnCorrectAnswer(const std::vector<int>& stepGaps) {
    if (!hasLearningState) return;
    // Compared in a wide type: a stored index may be anything up to the largest int.
    if (static_cast<long long>(stepGapIndex) < static_cast<long long>(StepCount(stepGaps)) - 1) {
        ++stepGapIndex;
        stepGapUntilNextAsked = GapAt(stepGaps, static_cast<size_t>(stepGapIndex));
    } else {
        hasLearningState = false;
        stepGapIndex = 0;
        stepGapUntilNextAsked = 0;
    }
    SaveStatus();
}

// Stops at 0, so a due question stays due until an answer changes its state.
void QuestionProgressItem::BumpStepGap() {
    if (hasLearningState && stepGapUntilNextAsked > 0) --stepGapUntilNextAsked;
    SaveStatus();
}

bool QuestionProgressItem::IsReadyToAsk() const { return hasLearningState && stepGapUntilNextAsked <= 0; }

}  // namespace vexla
