/*
 * Derives the angle from total time; with stepDegrees 15, 40 degrees shows as -30.
 */
#include "tween/ContinuousRotation.h"

#include <cmath>

namespace vexla {

void ContinuousRotation::Update(float dt) {
    liveTime += dt;
    const float angle = liveTime * rotationSpeed;
    GetNode().localRotation = stepDegrees > 0 ? -std::floor(angle / stepDegrees) * stepDegrees : -angle;
}

}  // namespace vexla
