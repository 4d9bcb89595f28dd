#pragma once
// Breaks a text into at most maxLines lines wherever it can be drawn largest inside a box
// given in units of the node's parent, and scales its node to fit. Among equally large
// breakings the first one met in enumeration order (most lines first) wins.
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "widgets/TextMeasureCache.h"

namespace vexla {

class FitTextToUnitSizeWithLineBreaks : public CustomBehaviour {
public:
    Vec2 unitDims;
    int maxLines = 4;

    void Start() override;
    void Update(float dt) override;
    void OnScreenResize();

    // Stores dims, chooses a breaking of the current text and fits it.
    void FitInsideUnitDims(Vec2 dims);
    std::vector<std::vector<std::string>> AllWaysOfSplittingStringIntoLines(const std::string& sourceString,
                                                                            int lineCount) const;

    VEXLA_MESSAGES(FitTextToUnitSizeWithLineBreaks, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    TextMeasureCache measures;
    bool firstFitPending = false;
};

}  // namespace vexla
