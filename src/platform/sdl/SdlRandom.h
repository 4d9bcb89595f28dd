/*
 * Keeps one Mersenne Twister engine per object, so each instance carries its own random state.
 */
#pragma once
#include <random>

#include "platform/IRandom.h"

namespace vexla::sdl {

class SdlRandom final : public IRandom {
public:
    explicit SdlRandom(unsigned seed);
    int Range(int min, int max) override;
    float Value() override;

private:
    std::mt19937 engine;
};

}  // namespace vexla::sdl
