/*
 * Fits a text by the same search as the screen version, but against a box in units, with no inset
 * or minimum size. Every route ends in FitInsideUnitDims, which remembers the box so that Update
 * refits only after a change.
 */
#include "widgets/FitTextToUnitSizeWithLineBreaks.h"

#include "platform/Drawables.h"
#include "widgets/TextBreaking.h"
#include "widgets/TextFitting.h"

namespace vexla {

void FitTextToUnitSizeWithLineBreaks::Start() {
    if (enabled) FitInsideUnitDims(unitDims);
    else firstFitPending = true;
}

void FitTextToUnitSizeWithLineBreaks::Update(float) {
    // A fit put off by Start runs here even if the box has not changed since.
    if (!firstFitPending && !appliedBox.Changed(unitDims, maxLines)) return;
    firstFitPending = false;
    FitInsideUnitDims(unitDims);
}

void FitTextToUnitSizeWithLineBreaks::OnScreenResize() {
    if (enabled) FitInsideUnitDims(unitDims);
}

std::vector<std::vector<std::string>> FitTextToUnitSizeWithLineBreaks::AllWaysOfSplittingStringIntoLines(
    const std::string& sourceString, int lineCount) const {
    // Without the qualifier this method would call itself.
    return vexla::AllWaysOfSplittingStringIntoLines(sourceString, lineCount);
}

void FitTextToUnitSizeWithLineBreaks::FitInsideUnitDims(Vec2 dims) {
    auto* drawable = dynamic_cast<TextDrawable*>(GetDrawable());
    unitDims = dims;
    appliedBox.Remember(unitDims, maxLines);
    Node& node = GetNode();
    const Vec3 previous = node.localScale;
    // The text is measured at scale 1; without a text drawable the node is left at that scale.
    node.localScale = Vec3::One();
    if (!drawable) return;
    const auto best = BestLineBreaking(
        drawable->text, maxLines, false,
        {[this](const std::string& text) { return MeasureTextPixels(*this, measures, text); },
         [this, dims](Vec2 pixels) { return InsideScale(dims, TextPixelsInOwnUnits(*this, pixels)); }});
    // A text without size (empty, say) keeps its text and the scale it had.
    if (!best) {
        node.localScale = previous;
        return;
    }
    drawable->text = best->text;
    node.localScale = {best->scale, best->scale, 1};
}

}  // namespace vexla
