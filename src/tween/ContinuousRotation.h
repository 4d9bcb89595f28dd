#pragma once
// Spins its node at a constant speed: a positive speed turns clockwise.
#include "layout/CustomBehaviour.h"

namespace vexla {

class ContinuousRotation : public CustomBehaviour {
public:
    float rotationSpeed = 0;  // degrees per second
    float liveTime = 0;       // seconds run
    // > 0: the angle moves in steps of this many degrees, so a slow turn needs a new frame
    // only a few times a second instead of at every frame.
    float stepDegrees = 0;

    void Update(float dt) override;
};

}  // namespace vexla
