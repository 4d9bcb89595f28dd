#include "analytics/QuizEngineValues.h"

#include "quiz/QuestionManager.h"
#include "stickers/StickerCollectionManager.h"

namespace vexla {

AnalyticsQuizValues QuizEngineValues() {
    AnalyticsQuizValues values;
    const QuestionManager* quiz = QuestionManager::instance;
    if (!quiz) return values;
    values.quizId = quiz->quizId;
    values.questionIndex = quiz->questionIndex;
    values.selectedTables = quiz->selectedTables;
    // The learning states loaded so far in this run, over all tables.
    values.questionsInLearningState = quiz->GetTotalQuestionsInLearningState();
    values.stepGaps = quiz->stepGaps;
    return values;
}

std::string SelectedPackId() {
    return StickerCollectionManager::instance ? StickerCollectionManager::instance->selectedPackId : std::string();
}

}  // namespace vexla
