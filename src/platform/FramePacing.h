#pragma once
// The decisions of a windowed frame loop that costs nothing while nothing moves: whether a
// frame needs presenting (its draw list differs from the last one shown, or the window asked
// for a redraw), how long to wait for input when the picture stands still, and the delta
// time the game then sees. No SDL here, so that the decisions can be tested on their own.
#include <cstdint>
#include <optional>

namespace vexla {

class PresentGate {
public:
    // True when a frame of this signature must be drawn and presented: nothing was
    // presented yet, it differs from the last presented frame, or a redraw was asked for
    // (a resize, the window exposed, a screenshot).
    bool ShouldPresent(uint64_t signature, bool redrawAsked) const {
        return redrawAsked || !last || *last != signature;
    }
    void Presented(uint64_t signature) { last = signature; }
    // Forgets the last frame (the output was lost): the next frame is drawn whatever it shows.
    void Forget() { last.reset(); }

private:
    std::optional<uint64_t> last;
};

// The longest an idle loop sleeps without a reason to wake: a safety net for a timer that
// counts down without telling the scene when it comes due.
inline constexpr float kMaxIdleSeconds = 0.25f;

// Milliseconds to wait for input before the next tick when the frame did not change:
// until the scene's next wake-up (see Scene::NextWake), at most maxIdle, and never a
// negative or non-finite wait.
int IdleWaitMilliseconds(float nextWakeSeconds, float maxIdleSeconds = kMaxIdleSeconds);

// Milliseconds to wait before looking again while something moves by less than a pixel a
// frame and `sinceStep` seconds have passed since it last moved a whole pixel (or began to
// move): half of that, so that slow motion is looked at a few times for each pixel it
// moves rather than every frame, the next step shown at most half a step late. At least
// one frame, at most maxSeconds.
inline constexpr float kMaxSubPixelWaitSeconds = 0.1f;
int SubPixelWaitMilliseconds(float sinceStep, float frameSeconds, float maxSeconds = kMaxSubPixelWaitSeconds);

// The delta time of the next tick: the real time since the last one, except that a stall
// beyond the time spent waiting for input on purpose (a dragged window, a debugger) counts
// as at most maxStall, so that the game does not jump ahead.
float FrameDelta(float elapsedSeconds, float idleWaitedSeconds, float maxStallSeconds);

}  // namespace vexla
