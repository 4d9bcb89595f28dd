/*
 * Runs the shared line-breaking search with a box taken from the screen, then writes the winning
 * text and scale to the drawable and its node. Start, Update and OnScreenResize all end in
 * FitInsideRelativeScreenDims, which also remembers the box fields that Update compares.
 */
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"

#include "platform/Drawables.h"
#include "widgets/TextBreaking.h"
#include "widgets/TextFitting.h"

namespace vexla {

void FitTextToScreenSizeWithLineBreaks::Start() {
    if (enabled) FitInsideRelativeScreenDims(relativeScreenDims, -1);
    else firstFitPending = true;
}

void FitTextToScreenSizeWithLineBreaks::Update(float) {
    // Only the box fields are watched; a new text in the drawable does not by itself cause a fit.
    if (!firstFitPending &&
        !appliedBox.Changed(relativeScreenDims, maxLines, unitInset, relativeToBoundingBanners, enforceMinimumInches))
        return;
    firstFitPending = false;
    FitInsideRelativeScreenDims(relativeScreenDims, -1);
}

void FitTextToScreenSizeWithLineBreaks::OnScreenResize() {
    if (enabled) FitInsideRelativeScreenDims(relativeScreenDims, -1);
}

std::vector<std::vector<std::string>> FitTextToScreenSizeWithLineBreaks::AllWaysOfSplittingStringIntoLines(
    const std::string& sourceString, int lineCount) const {
    // The qualifier is needed: the bare name would find this method and recurse without end.
    return vexla::AllWaysOfSplittingStringIntoLines(sourceString, lineCount);
}

void FitTextToScreenSizeWithLineBreaks::FitInsideRelativeScreenDims(Vec2 dims, float inset) {
    auto* drawable = dynamic_cast<TextDrawable*>(GetDrawable());
    relativeScreenDims = dims;
    if (inset >= 0) unitInset = inset;
    appliedBox.Remember(relativeScreenDims, maxLines, unitInset, relativeToBoundingBanners, enforceMinimumInches);
    Node& node = GetNode();
    const Vec3 previous = node.localScale;
    // Measured at scale 1, so the result does not build on the previous fit. The old scale is kept
    // for the case that no breaking is found.
    node.localScale = Vec3::One();
    if (!drawable) return;
    const Vec2 available =
        AvailableBox(ScreenFitterBoxInUnits(dims, relativeToBoundingBanners, enforceMinimumInches), unitInset);
    const auto best = BestLineBreaking(
        drawable->text, maxLines, true,
        {[this](const std::string& text) { return MeasureTextPixels(*this, measures, text); },
         [this, available](Vec2 pixels) { return InsideScale(available, TextPixelsInWorld(*this, pixels)); }});
    // A text without size (empty, say) keeps its text and the scale it had.
    if (!best) {
        node.localScale = previous;
        return;
    }
    drawable->text = best->text;
    node.localScale = {best->scale, best->scale, 1};
}

}  // namespace vexla
