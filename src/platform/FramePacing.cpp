/*
 * Turns times in seconds into whole-millisecond waits and a limited frame delta, replacing
 * unusable inputs with defaults or zero.
 */
#include "platform/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace vexla {

int IdleWaitMilliseconds(float nextWakeSeconds, float maxIdleSeconds) {
    float wait = std::isfinite(maxIdleSeconds) ? maxIdleSeconds : kMaxIdleSeconds;
    // A NaN wake-up time leaves the idle limit in force; one already overdue gives no wait.
    if (!std::isnan(nextWakeSeconds)) wait = std::min(wait, nextWakeSeconds);
    if (!(wait > 0)) return 0;
    // Rounded up, so that a wake-up due in 0.4 ms does not spin through zero-length waits.
    return static_cast<int>(std::ceil(wait * 1000.0f));
}

int SubPixelWaitMilliseconds(float sinceStep, float frameSeconds, float maxSeconds) {
    const float frame = frameSeconds > 0 && std::isfinite(frameSeconds) ? frameSeconds : 0;
    // The cap is never below one frame, which keeps the clamp's bounds in order. With 16 ms frames
    // and the default maximum, 0.1 s since the step waits 50 ms, and 1 s waits 100 ms.
    const float cap = std::max(frame, maxSeconds > 0 && std::isfinite(maxSeconds) ? maxSeconds : kMaxSubPixelWaitSeconds);
    const float half = sinceStep > 0 && std::isfinite(sinceStep) ? sinceStep / 2 : 0;
    return static_cast<int>(std::lround(std::clamp(half, frame, cap) * 1000.0f));
}

float FrameDelta(float elapsedSeconds, float idleWaitedSeconds, float maxStallSeconds) {
    if (!(elapsedSeconds > 0)) return 0;
    const float waited = idleWaitedSeconds > 0 ? idleWaitedSeconds : 0;
    return std::min(elapsedSeconds, waited + maxStallSeconds);
}

}  // namespace vexla
