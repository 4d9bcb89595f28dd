#pragma once
// The wall clock (dates and times for analytics and stored values; never game timing).
#include <chrono>

namespace vexla {

class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Offset of local time from UTC at Now(), in minutes.
    virtual int LocalUtcOffsetMinutes() const = 0;
};

}  // namespace vexla
