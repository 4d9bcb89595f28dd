/*
 * Draws from a seeded Mersenne Twister: the same seed and the same order of calls repeat the same
 * numbers.
 */
#pragma once
#include <random>

#include "platform/IRandom.h"

namespace vexla {

class FakeRandom : public IRandom {
public:
    explicit FakeRandom(unsigned seed = 1) : engine(seed) {}
    void Seed(unsigned seed) { engine.seed(seed); }
    int Range(int min, int max) override;
    float Value() override;

private:
    std::mt19937 engine;
};

}  // namespace vexla
