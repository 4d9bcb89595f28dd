#pragma once
// Scales the node to (fromScale … toScale) × baseScale on all three axes. The base scale
// is captured only at the first activation, so repeated pulses never compound.
#include "platform/Math.h"
#include "tween/TweenBase.h"

namespace vexla {

class TweenScale : public TweenBase {
public:
    float fromScale = 1;
    float toScale = 1;
    Vec3 baseScale = Vec3::One();

    void CalculateStartSettings(Node& node) override;
    void ApplyToNode(Node& node, float t) override;
};

}  // namespace vexla
