#include "tween/ContinuousRotation.h"

namespace vexla {

void ContinuousRotation::Update(float dt) {
    liveTime += dt;
    GetNode().localRotation = -liveTime * rotationSpeed;
}

}  // namespace vexla
