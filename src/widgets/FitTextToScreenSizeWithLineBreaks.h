#pragma once
// Breaks a text into at most maxLines lines wherever it can be drawn largest inside a box
// given in relative screen dimensions (less an inset), and scales its node to fit. Every
// fit starts again from the words of whatever text the drawable holds. Among equally
// large breakings the one with the longest first line wins (CompareLengthOfFirstLine).
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "widgets/TextMeasureCache.h"

namespace vexla {

class FitTextToScreenSizeWithLineBreaks : public CustomBehaviour {
public:
    Vec2 relativeScreenDims;
    // At least 1; below 1 counts as 1.
    int maxLines = 4;
    float unitInset = 0;
    bool relativeToBoundingBanners = false;
    bool enforceMinimumInches = false;

    void Start() override;
    void Update(float dt) override;
    void OnScreenResize();

    // Chooses a breaking of the current text and fits it; stores dims, and the inset
    // when it is >= 0.
    void FitInsideRelativeScreenDims(Vec2 dims, float inset);
    std::vector<std::vector<std::string>> AllWaysOfSplittingStringIntoLines(const std::string& sourceString,
                                                                            int lineCount) const;

    bool* MinimumInchesFlag() override { return &enforceMinimumInches; }
    bool* BoundingBannersFlag() override { return &relativeToBoundingBanners; }

    VEXLA_MESSAGES(FitTextToScreenSizeWithLineBreaks, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    TextMeasureCache measures;
    bool firstFitPending = false;
};

}  // namespace vexla
