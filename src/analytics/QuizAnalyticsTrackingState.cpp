/*
 * Accumulates the counts and durations of one quiz's answers. Initialse records only the starting
 * learning-state count and resets nothing, so each quiz needs a fresh object.
 */
#include "analytics/QuizAnalyticsTrackingState.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/QuizEngineValues.h"

namespace vexla {

void QuizAnalyticsTrackingState::Initialse() {
    startingLearningStateCount = AnalyticsManager::instance
                                     ? AnalyticsManager::instance->CurrentQuizValues().questionsInLearningState
                                     : QuizEngineValues().questionsInLearningState;
}

void QuizAnalyticsTrackingState::AddAnswerRecord(bool wasCorrect, bool wasSlow, float duration, bool wasTaL) {
    // Added before the early return, so the total also covers wasTaL answers.
    quizDuration += duration;
    if (wasTaL) {
        ++talAnswers;
        return;
    }
    ++nonTaLquestionsAsked;
    // Wrong is tested before slow, so a wrong, slow answer counts only as wrong and the three
    // groups add up to nonTaLquestionsAsked.
    if (!wasCorrect) {
        ++wrongAnswers;
        totalIncorrectDuration += duration;
    } else if (wasSlow) {
        ++slowRightAnswers;
        totalSlowDuration += duration;
    } else {
        ++fastEnoughRightAnswers;
        totalFastCorrectDuration += duration;
    }
}

}  // namespace vexla
