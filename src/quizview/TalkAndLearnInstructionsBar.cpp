/*
 * Stores the prompt, copies it into the text drawable and refits both backing and text, since new
 * words may need other line breaks.
 */
#include "quizview/TalkAndLearnInstructionsBar.h"

#include "layout/FitSpriteToScreenSize.h"
#include "platform/Drawables.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"

namespace vexla {

void TalkAndLearnInstructionsBar::ShowPrompt(const std::string& newPrompt) {
    prompt = newPrompt;
    if (FitTextToScreenSizeWithLineBreaks* fit = textFitScript.Get())
        if (TextDrawable* text = fit->GetTextDrawable()) text->text = prompt;
    FitToScreen();
}

void TalkAndLearnInstructionsBar::FitToScreen() {
    if (FitSpriteToScreenSize* backing = backingFitScript.Get()) backing->FitInsideRelativeScreenDims(screenDimsToFit);
    // With the default inset of 0.1, k is 0.9, so a bar of 0.8 by 0.2 gives the text 0.72 by 0.18.
    const float k = 1 - textFitInset;
    // A negative inset keeps the fitter's own unit inset.
    if (FitTextToScreenSizeWithLineBreaks* fit = textFitScript.Get())
        fit->FitInsideRelativeScreenDims({k * screenDimsToFit.x, k * screenDimsToFit.y}, -1);
}

}  // namespace vexla
