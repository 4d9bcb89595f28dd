#pragma once
// The learning state of one question, kept in the preference store under
// "questionProgress_" + the question's identifier as
//   hasLearningState:1,stepGapUntilNextAsked:3,stepGapIndex:1,
// (with the trailing comma). A missed fact enters the learning state at step 0 and is due
// again after stepGaps[0] processed answers; each right answer in time when due moves it
// one step on, and a right answer at the last step releases it.
//
// The schedule stepGaps is the quiz engine's (QuestionManager); an empty schedule acts as
// [1]: a missed fact is due again at once and one right answer releases it.
#include <string>
#include <string_view>
#include <vector>

namespace vexla {

struct QuestionProgressItem {
    static constexpr std::string_view kKeyPrefix = "questionProgress_";

    std::string questionId;
    bool hasLearningState = false;
    int stepGapUntilNextAsked = 0;
    int stepGapIndex = 0;

    bool operator==(const QuestionProgressItem&) const = default;

    // A new item for that question, filled from the store. A Talk-and-Learn identifier is
    // never stored, so its item is never read from the store either: it is not learning.
    static QuestionProgressItem FromSaveData(const std::string& _questionId);
    // Resets to not learning, gap 0, index 0, then applies the stored value.
    void LoadFromSaveData();
    std::string GetSaveDataPath() const;
    // Writes the stored form (never for a Talk-and-Learn identifier).
    void SaveStatus() const;

    void OnWrongAnswer(const std::vector<int>& stepGaps);
    void OnCorrectAnswer(const std::vector<int>& stepGaps);
    void BumpStepGap();
    bool IsReadyToAsk() const;

    // The stored form of this state.
    std::string ToSaveData() const;
    // Applies a stored value leniently, on top of the current fields: the value is split at
    // "," and each piece at ":" (empty pieces dropped); a piece without a value or with an
    // unknown name is skipped; a number that does not parse counts as absent (warning line
    // naming `keyForWarnings`). A negative gap or index is damage and reads as 0. A value
    // with nothing in it that can be read is garbage, also with a warning. Never throws.
    void ApplySaveData(std::string_view stored, std::string_view keyForWarnings);
};

}  // namespace vexla
