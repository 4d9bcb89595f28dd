/*
 * Fits the backing sprite to screenDimsToFit, which the owner must set before calling.
 */
#include "quizview/TalkAndLearnBottomBar.h"

#include "layout/FitSpriteToScreenSize.h"

namespace vexla {

void TalkAndLearnBottomBar::FitToScreen() {
    if (FitSpriteToScreenSize* backing = backingFitScript.Get()) backing->FitInsideRelativeScreenDims(screenDimsToFit);
}

}  // namespace vexla
