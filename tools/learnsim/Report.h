#pragma once
// The comparison: the same simulated learners in every condition, averaged per profile,
// written as a Markdown table and as a data file for the plot.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Simulator.h"

namespace vexla::learnsim {

struct Experiment {
    int learnersPerProfile = 20;
    uint64_t seed = 1;
    Plan plan;
    Pauses pauses;
    QuizSceneValues shipped;  // the game's values (assets/scene/quiz.json)
    ModelParameters model;    // the learner model's shared numbers
    // How many processes share the runs (each learner's run stays the same either way).
    int workers = 1;
};

// Different scene values for the game, to judge the shipped ones.
struct Variant {
    std::string name;
    QuizSceneValues values;
};

struct Summary {
    std::string profile;
    std::string condition;  // "game", "schedule off", "flash cards" or a variant's name
    int learners = 0;
    double masteredAtStart = 0;
    std::vector<double> masteredMean;  // per week
    std::vector<double> masteredSd;
    double minutes = 0;
    double quizzesCompleted = 0;
    double questionsAsked = 0;
    double talkAndLearnPerQuiz = 0;
    double pendingShare = 0;       // learning questions asked when due, of all ordinary questions
    double rightInTimeShare = 0;   // of ordinary questions
    double dontKnowShare = 0;
    double lengthSettlesMean = 0;  // among learners whose quizzes settled
    int lengthSettled = 0;
    double timeSettlesMean = 0;
    int timeSettled = 0;
    // Mastered in the last week less the same children's figure with the shipped values.
    bool hasChange = false;
    double changeMean = 0;
    double changeSe = 0;
};

Summary Summarise(const std::vector<RunResult>& runs, const std::string& condition);
// Sets the paired change of `s` against `base` (the same children, run by run).
void SetPairedChange(Summary& s, const std::vector<RunResult>& runs, const std::vector<RunResult>& base);

// Runs one condition for every learner of one profile (profileIndex picks the seeds, so
// the same learners meet every condition).
std::vector<RunResult> RunCondition(const Experiment& e, int profileIndex, Condition condition,
                                    const QuizSceneValues& values);

// Runs `jobs` independent functions over `workers` processes and returns their results in
// order (a worker that fails leaves its runs empty and reports on stderr).
std::vector<std::vector<RunResult>> RunInWorkers(const std::vector<std::function<std::vector<RunResult>()>>& jobs,
                                                 int workers);

// The variants judged against the shipped values.
std::vector<Variant> Variants(const QuizSceneValues& shipped);

// Other guesses for the model's least certain numbers, to see whether the comparison holds.
struct ModelVariant {
    std::string name;
    ModelParameters model;
};
std::vector<ModelVariant> ModelVariants();

// The Markdown report and the plot's data (one line per week, profile and condition).
// `robustness` holds, per model variant, the comparison's summaries (profile by profile,
// game, schedule off and flash cards).
std::string MarkdownReport(const Experiment& e, const std::vector<Summary>& comparison,
                           const std::vector<Summary>& variants,
                           const std::vector<std::pair<std::string, std::vector<Summary>>>& robustness = {});
std::string PlotData(const std::vector<Summary>& comparison);

// Turns a run result into one text line and back (for the worker processes).
std::string Serialise(const RunResult& r);
bool Deserialise(const std::string& line, RunResult& r);

}  // namespace vexla::learnsim
