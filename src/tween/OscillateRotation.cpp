#include "tween/OscillateRotation.h"

#include <cmath>
#include <numbers>

namespace vexla {

void OscillateRotation::Update(float dt) {
    // A cycle of no length would make the phase infinite; such a node stands still.
    if (duration > 0) liveTime += dt / duration;
    GetNode().localRotation = rotationSize * std::sin(2 * std::numbers::pi_v<float> * liveTime);
}

}  // namespace vexla
