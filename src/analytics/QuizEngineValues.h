#pragma once
// The analytics values read from the game's singletons: the quiz engine
// (QuestionManager::instance; the defaults of AnalyticsQuizValues when there is none) and
// the chosen sticker pack (StickerCollectionManager::instance; empty when none).
//
// The quiz engine and the sticker collection sit above analytics, so each hands in its
// reader: quiz/QuestionManager.cpp and stickers/StickerCollectionManager.cpp install theirs
// when the program starts. A program without them has no instance to read, and gets the
// defaults.
#include <string>

#include "analytics/AnalyticsManager.h"

namespace vexla {

using QuizEngineValuesReader = AnalyticsQuizValues (*)();
using SelectedPackIdReader = std::string (*)();

// Install the reader (the last one wins); true, so that a namespace-scope constant can
// hold the call.
bool InstallQuizEngineValuesReader(QuizEngineValuesReader reader);
bool InstallSelectedPackIdReader(SelectedPackIdReader reader);

AnalyticsQuizValues QuizEngineValues();
std::string SelectedPackId();

}  // namespace vexla
