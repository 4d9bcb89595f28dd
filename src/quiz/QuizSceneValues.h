#pragma once
// The quiz engine's scene values, from assets/scene/quiz.json. Every field starts at the
// built-in copy of the shipped values; the file overrides what it sets. A missing or
// malformed file, or a bad value, is an error line naming the file and the problem, and the
// built-in value stands, so a broken file still gives a whole quiz (with its schedule).
#include <string>
#include <vector>

#include "quiz/MultiplicandListing.h"

namespace vexla {

class SceneValues;

struct QuizSceneValues {
    static constexpr const char* kResourcePath = "scene/quiz.json";
    // Table numbers and multiplicands the engine accepts (so every product is a short
    // number and every Talk-and-Learn sentence can be typed).
    static constexpr int kMaxFactor = 99;

    // Question generation.
    std::vector<int> defaultMultiplicands{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<MultiplicandListing> extraMultiplicandsPerTable;
    // The learning schedule: processed answers to wait after each step.
    std::vector<int> stepGaps{3, 6, 12, 24, 48};

    // Time allowed per question, shrinking with right answers in time.
    float questionTimerMaxStart = 20;
    float questionTimerMaxEnd = 6;
    int questionCountForTimerShift = 50;
    // Quiz length, growing with completed quizzes.
    int questionCountStart = 10;
    int questionCountEnd = 20;
    int sequencesToReachMaxQuestions = 5;
    // Alerts after a typed wrong answer, by misses so far.
    int maxTaLsForLetsLearn = 4;
    int maxTalsForIncorrect = 10;

    // The tables on offer in table select (the menus' sourceTables, set by the scene, not
    // read from this file); empty, any table up to kMaxFactor counts.
    std::vector<int> offeredTables;

    // Reads the file through the platform's resources.
    static QuizSceneValues Load(const std::string& resourcePath = kResourcePath);
    // Applies a set of scene values over the defaults.
    static QuizSceneValues FromSceneValues(const SceneValues& values);
};

}  // namespace vexla
