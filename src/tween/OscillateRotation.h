#pragma once
// Rocks its node back and forth on a sine wave: 0, +rotationSize, 0, −rotationSize, 0
// every duration seconds.
#include "layout/CustomBehaviour.h"

namespace vexla {

class OscillateRotation : public CustomBehaviour {
public:
    float rotationSize = 0;  // amplitude, degrees
    float liveTime = 0;      // cycles run; set it to choose a phase
    float duration = 1;      // seconds per cycle

    void Update(float dt) override;
};

}  // namespace vexla
