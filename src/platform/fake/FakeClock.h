/*
 * Time stands still until the test assigns another instant, so results repeat; the UTC offset is
 * reported separately and does not shift Now().
 */
#pragma once
#include <chrono>

#include "platform/IClock.h"

namespace vexla {

class FakeClock : public IClock {
public:
    std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
    int utcOffsetMinutes = 0;
    std::chrono::system_clock::time_point Now() const override { return now; }
    int LocalUtcOffsetMinutes() const override { return utcOffsetMinutes; }
};

}  // namespace vexla
