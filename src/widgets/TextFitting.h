#pragma once
// What the three text fitters share: the box of the screen fitters and the measured size
// of a candidate text with the node at local scale 1, answered through the fitter's
// measurement cache (the drawable itself is not touched while candidates are tried).
#include <string>

#include "platform/Math.h"

namespace vexla {

class CustomBehaviour;
class TextMeasureCache;

// dims (relative, or band-relative with bands) in units, raised to the minimum touch size
// with minInches.
Vec2 ScreenFitterBoxInUnits(Vec2 dims, bool bands, bool minInches);

// The drawn size, in world units, of `text` in the fitter's text drawable at the node's
// current transform. Zero without a text drawable or for an empty text.
Vec2 MeasureTextInWorld(CustomBehaviour& fitter, TextMeasureCache& cache, const std::string& text);
// The same, divided per axis by the node's world scale: the size in the node's own units.
Vec2 MeasureTextInOwnUnits(CustomBehaviour& fitter, TextMeasureCache& cache, const std::string& text);

// The two steps of those: the size in pixels of `text` in the drawable's font (zero without
// a text drawable or for an empty text), and the drawn size of a text of that many pixels
// in world units, or in the node's own units.
Vec2 MeasureTextPixels(CustomBehaviour& fitter, TextMeasureCache& cache, const std::string& text);
Vec2 TextPixelsInWorld(CustomBehaviour& fitter, Vec2 pixels);
Vec2 TextPixelsInOwnUnits(CustomBehaviour& fitter, Vec2 pixels);

}  // namespace vexla
