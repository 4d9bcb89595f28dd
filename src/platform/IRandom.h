#pragma once
// The one source of random numbers, seeded in tests.

namespace vexla {

class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform integer in [min, max); min when max <= min.
    virtual int Range(int min, int max) = 0;
    // Uniform float in [0, 1].
    virtual float Value() = 0;
};

}  // namespace vexla
