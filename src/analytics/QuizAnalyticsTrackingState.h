#pragma once
// The answer statistics of one quiz, reported when the quiz ends.

namespace vexla {

class QuizAnalyticsTrackingState {
public:
    int startingLearningStateCount = 0;
    int nonTaLquestionsAsked = 0;
    int fastEnoughRightAnswers = 0;
    int wrongAnswers = 0;
    int slowRightAnswers = 0;
    int talAnswers = 0;
    float totalFastCorrectDuration = 0;
    float totalIncorrectDuration = 0;
    float totalSlowDuration = 0;
    float quizDuration = 0;

    // startingLearningStateCount ← the quiz engine's count of questions in learning state
    // (read through AnalyticsManager's quiz values; 0 without a quiz engine).
    void Initialse();
    // One recorded answer; duration in seconds. "Slow" is "timed out".
    void AddAnswerRecord(bool wasCorrect, bool wasSlow, float duration, bool wasTaL);
};

}  // namespace vexla
