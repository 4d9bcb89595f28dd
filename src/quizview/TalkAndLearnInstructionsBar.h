#pragma once
// The prompt bar at the top of a Talk-and-Learn lesson: a stretched backing with the
// prompt fitted inside it, broken over lines where it must be.
#include <string>

#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;
class FitTextToScreenSizeWithLineBreaks;
class TweenConductor;

class TalkAndLearnInstructionsBar : public CustomBehaviour {
public:
    Vec2 screenDimsToFit;
    Ref<FitSpriteToScreenSize> backingFitScript;
    Ref<FitTextToScreenSizeWithLineBreaks> textFitScript;
    Ref<TweenConductor> tweenConductor;
    // The share of each dimension kept free around the text.
    float textFitInset = 0.1f;

    void ShowPrompt(const std::string& newPrompt);
    void FitToScreen();
    // The prompt shown now, as given (the fitter breaks it into lines on screen).
    const std::string& Prompt() const { return prompt; }

private:
    std::string prompt;
};

}  // namespace vexla
