#pragma once
// The analytics values read from the game's singletons: the quiz engine
// (QuestionManager::instance; the defaults of AnalyticsQuizValues when there is none) and
// the chosen sticker pack (StickerCollectionManager::instance; empty when none).
#include "analytics/AnalyticsManager.h"

namespace vexla {

AnalyticsQuizValues QuizEngineValues();
std::string SelectedPackId();

}  // namespace vexla
