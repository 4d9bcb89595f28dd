/*
 * Measures the text at scale 1 and sets the node's scale from the ratios of box to text. Start,
 * resize and Update all lead to the same fit; Update runs it for a postponed first fit or when a
 * setting differs from those remembered at the last one.
 */
#include "widgets/FitTextToScreenSize.h"

#include "platform/Drawables.h"
#include "widgets/TextBreaking.h"
#include "widgets/TextFitting.h"

namespace vexla {

void FitTextToScreenSize::Start() {
    if (enabled) FitInsideRelativeScreenDims(relativeScreenDims, -1);
    else firstFitPending = true;
}

void FitTextToScreenSize::Update(float) {
    // The text is not among the compared values, so changing only the text calls for an explicit
    // fit.
    if (!firstFitPending &&
        !appliedBox.Changed(relativeScreenDims, fitStyle, unitInset, enforceMinimumInches, relativeToBoundingBanners))
        return;
    firstFitPending = false;
    FitInsideRelativeScreenDims(relativeScreenDims, -1);
}

void FitTextToScreenSize::OnScreenResize() {
    if (enabled) FitInsideRelativeScreenDims(relativeScreenDims, -1);
}

void FitTextToScreenSize::FitInsideRelativeScreenDims(Vec2 dims, float inset) {
    relativeScreenDims = dims;
    if (inset >= 0) unitInset = inset;
    // Remembered before the early returns, so a missing or empty text is not fitted again every
    // frame.
    appliedBox.Remember(relativeScreenDims, fitStyle, unitInset, enforceMinimumInches, relativeToBoundingBanners);
    Node& node = GetNode();
    const Vec3 previous = node.localScale;
    // The measurement is in world space and would include the scale of the previous fit.
    node.localScale = Vec3::One();
    const Vec2 available =
        AvailableBox(ScreenFitterBoxInUnits(dims, relativeToBoundingBanners, enforceMinimumInches), unitInset);
    auto* drawable = dynamic_cast<TextDrawable*>(GetDrawable());
    // Without a text drawable the node stays at scale 1.
    if (!drawable) return;
    const Vec2 measured = MeasureTextInWorld(*this, measures, drawable->text);
    // A text without size (empty: a hidden caret, say) draws nothing at any scale; it keeps
    // the scale it had, so that it reappears at its fitted size.
    if (!(measured.x > 0) || !(measured.y > 0)) {
        node.localScale = previous;
        return;
    }
    node.localScale = ScaleForFitStyle(fitStyle, available.x / measured.x, available.y / measured.y);
}

}  // namespace vexla
