#pragma once
// Spins its node at a constant speed: a positive speed turns clockwise.
#include "layout/CustomBehaviour.h"

namespace vexla {

class ContinuousRotation : public CustomBehaviour {
public:
    float rotationSpeed = 0;  // degrees per second
    float liveTime = 0;       // seconds run

    void Update(float dt) override;
};

}  // namespace vexla
