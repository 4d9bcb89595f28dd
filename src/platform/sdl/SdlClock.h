/*
 * Answers time queries straight from the system clock, keeping no state of its own.
 */
#pragma once
#include <chrono>

#include "platform/IClock.h"

namespace vexla::sdl {

class SdlClock final : public IClock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    int LocalUtcOffsetMinutes() const override;
};

}  // namespace vexla::sdl
