#pragma once
// A text fitted to a band, on one line or broken over several lines.
#include <string>

#include "layout/AppliedValues.h"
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

    // The fitters fit on their own first frame; later changes of unitInset or
    // useLineBreaks are applied in the next Update.
    void Start() override;
    void Update(float dt) override;

    void ApplyText(const std::string& textString);
    void ApplySize(Vec2 size);
    void UpdateTextSize();
    // The line-breaking fitter becomes the active one; nothing is fitted now.
    void ActivateLineBreaks();

private:
    // Enables the fitter that useLineBreaks names and disables the other.
    void EnableFitterInUse();
    AppliedValues<float, bool> applied;
};

}  // namespace vexla
