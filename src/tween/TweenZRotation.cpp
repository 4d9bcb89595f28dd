/*
 * Interpolates linearly from the node's normalised rotation to toAngle.
 */
#include "tween/TweenZRotation.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace vexla {

float TweenZRotation::NormalisedAngle(float degrees) {
    // fmod keeps the sign and stays within ±360, so one correction is enough: 270 becomes −90.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

void TweenZRotation::CalculateStartSettings(Node& node) { fromAngle = NormalisedAngle(node.localRotation); }

void TweenZRotation::ApplyToNode(Node& node, float t) {
    // toAngle is not normalised: 170 to −170 turns back through 340 degrees.
    node.localRotation = fromAngle + std::clamp(t, 0.0f, 1.0f) * (toAngle - fromAngle);
}

}  // namespace vexla
