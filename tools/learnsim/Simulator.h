#pragma once
// Plays a simulated child through weeks of practice: on the real quiz engine (the
// QuestionManager on the fake platform, driven by the keypad's events and the frame loop),
// or with plain flash cards. The learner model decides every answer and how long it takes.
#include <cstdint>
#include <string>
#include <vector>

#include "LearnerModel.h"
#include "quiz/QuizSceneValues.h"

namespace vexla::learnsim {

// When and what the child practises.
struct Plan {
    int weeks = 4;
    std::vector<double> sessionDays{0, 2, 4};  // days of the week with a session
    double sessionMinutes = 10;
    std::vector<int> firstTables{2, 3, 4, 5, 6, 7, 8, 9, 10};
    // From this week on (1-based) every table is selected; 0 = never.
    int allTablesFromWeek = 3;
    std::vector<int> allTables{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A fact counts as mastered when it is also answered within this time.
    double fastSeconds = 6;
    // Seconds of frame time per tick of the engine's frame loop.
    float frameSeconds = 0.05f;

    const std::vector<int>& TablesForWeek(int week) const;  // week is 1-based
};

// Time the child spends around the questions, which the quiz engine does not time itself.
struct Pauses {
    double betweenQuizzes = 15;      // sticker reveal, gallery, "Play"
    double dontKnowReaction = 1.5;   // seeing the "I don't know" button and pressing it
    double talkAndLearnIntro = 6.5;  // the sentence heard, "Ready", the dial coming in and out
    double cardTurn = 1.0;           // flash cards: the next card
    double cardCheck = 1.5;          // flash cards: turning it over to check
    double cardStudy = 2.5;          // flash cards: reading the answer after a miss
};

enum class Condition { Game, ScheduleOff, FlashCards };
std::string ConditionName(Condition c);

struct RunResult {
    std::string profile;
    Condition condition = Condition::Game;
    std::vector<int> masteredAfterWeek;  // facts of the 1 to 12 tables, one entry a week
    int masteredAtStart = 0;
    double practiceMinutes = 0;
    int quizzesBegun = 0;
    int quizzesCompleted = 0;
    int questionsAsked = 0;          // ordinary questions (or cards)
    int rightInTime = 0;
    int rightSlow = 0;
    int wrong = 0;
    int dontKnow = 0;
    int talkAndLearnLessons = 0;     // Talk-and-Learn questions begun
    int pendingAsked = 0;            // learning questions asked because they were due
    // The first quiz (1-based) with the full length, and the first whose every question
    // had the shortest time allowed; 0 when that never happened.
    int quizzesUntilLengthSettles = 0;
    int quizzesUntilTimeSettles = 0;
    // Read back from the engine's store at the end (the answers reached it).
    int storedRightInTime = 0;
    int storedMisses = 0;
    int storedQuizzes = 0;
};

// The shipped values with the spaced schedule switched off: a missed fact's learning
// state never comes due again within the course. Scene values only.
QuizSceneValues ScheduleOffValues(QuizSceneValues values);

// Facts of the 1 to 12 tables the learner has mastered (recall at least 0.9 a day later,
// answered within fastSeconds).
int CountMastered(const Learner& learner, double fastSeconds);

// One learner through the whole plan. The same seed gives the same learner in every
// condition and the same run each time.
RunResult RunGame(const Profile& profile, uint64_t seed, const QuizSceneValues& values, const Plan& plan,
                  const Pauses& pauses = {}, Condition label = Condition::Game, const ModelParameters& model = {});
RunResult RunFlashCards(const Profile& profile, uint64_t seed, const Plan& plan, const Pauses& pauses = {},
                        const ModelParameters& model = {});

}  // namespace vexla::learnsim
