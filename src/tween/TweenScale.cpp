/*
 * Multiplies a captured base scale by an interpolated factor.
 */
#include "tween/TweenScale.h"

#include "platform/Node.h"

namespace vexla {

void TweenScale::CalculateStartSettings(Node& node) {
    // The flag is only read here; until it is set, every call captures the scale anew.
    if (hasCalculatedStartSettings) return;
    baseScale = node.localScale;
}

void TweenScale::ApplyToNode(Node& node, float t) {
    const float f = Lerp(fromScale, toScale, t);
    node.localScale = baseScale * f;
}

}  // namespace vexla
