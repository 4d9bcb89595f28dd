#pragma once
// A text fitted to a band, on one line or broken over several lines.
#include <string>

#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitTextToScreenSize;
class FitTextToScreenSizeWithLineBreaks;

class TextBanner : public CustomBehaviour {
public:
    Ref<TextDrawable> targetTextDrawable;
    Ref<FitTextToScreenSize> fitText;
    Ref<FitTextToScreenSizeWithLineBreaks> fitTextWithLineBreaks;
    // Margin passed to both fitters, in units.
    float unitInset = 0.01f;
    bool useLineBreaks = false;

    void ApplyText(const std::string& textString);
    void ApplySize(Vec2 size);
    void UpdateTextSize();
    // The line-breaking fitter becomes the active one; nothing is fitted now.
    void ActivateLineBreaks();
};

}  // namespace vexla
