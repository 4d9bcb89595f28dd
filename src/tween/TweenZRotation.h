#pragma once
// Turns the node about z from fromAngle to toAngle (degrees), clamped to the end points.
#include "tween/TweenBase.h"

namespace vexla {

class TweenZRotation : public TweenBase {
public:
    float fromAngle = 0;
    float toAngle = 0;

    // Every time it runs: fromAngle ← the node's rotation, in (−180, 180].
    void CalculateStartSettings(Node& node) override;
    void ApplyToNode(Node& node, float t) override;

    // An angle in degrees brought into (−180, 180].
    static float NormalisedAngle(float degrees);
};

}  // namespace vexla
