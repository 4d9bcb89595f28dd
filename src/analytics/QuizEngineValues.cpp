#include "analytics/QuizEngineValues.h"

namespace vexla {

namespace {
// Constant-initialised, so an install from another file's start-up always finds them set.
QuizEngineValuesReader quizEngineValuesReader = nullptr;
SelectedPackIdReader selectedPackIdReader = nullptr;
}  // namespace

bool InstallQuizEngineValuesReader(QuizEngineValuesReader reader) {
    quizEngineValuesReader = reader;
    return true;
}

bool InstallSelectedPackIdReader(SelectedPackIdReader reader) {
    selectedPackIdReader = reader;
    return true;
}

AnalyticsQuizValues QuizEngineValues() { return quizEngineValuesReader ? quizEngineValuesReader() : AnalyticsQuizValues(); }

std::string SelectedPackId() { return selectedPackIdReader ? selectedPackIdReader() : std::string(); }

}  // namespace vexla
