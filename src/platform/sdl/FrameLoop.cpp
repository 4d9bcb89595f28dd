// The desktop frame loop: frames at the display's rate (or the game's if lower), a sleep
// until input or the scene's next wake-up while the picture stands still.
#include "platform/sdl/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "platform/FramePacing.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlPlatform.h"

namespace vexla {

void FirstFramePresented(SdlPlatform& platform) {
    const auto sinceEpoch = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    char line[96];
    std::snprintf(line, sizeof line, "First frame drawn at unix time %.3f", sinceEpoch.count());
    Log(line);
    // Probing for a sound card can take a tenth of a second: only now that the title is
    // up. Sounds asked for before play from here on.
    platform.OpenSound();
}

#ifndef __EMSCRIPTEN__
void RunFrameLoop(SdlPlatform& platform, Scene& scene, FrameHooks hooks) {
    using Clock = std::chrono::steady_clock;
    // A long stall (a dragged window, a debugger) must not make the game jump ahead.
    constexpr float kMaxFrameSeconds = 0.1f;
    // Frames are drawn at the display's rate, or the game's if that is lower; a renderer
    // with vsync paces itself, the software one is paced here.
    const int refresh = platform.DisplayRefreshRate();
    const int fps = std::max(1, refresh > 0 ? std::min(refresh, platform.TargetFrameRate()) : platform.TargetFrameRate());
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));

    auto last = Clock::now();
    auto nextFrame = last + period;
    float dt = 1.0f / static_cast<float>(fps);
    bool firstFrameDrawn = false;
    // Since when something has moved by less than a pixel a frame without a frame drawn.
    bool subPixel = false;
    Clock::time_point subPixelSince = last;
    while (true) {
        hooks.tick(dt);
        if (hooks.quitRequested()) break;
        float waited = 0;
        if (hooks.renderIfChanged()) {
            subPixel = false;
            if (!firstFrameDrawn) {
                firstFrameDrawn = true;
                FirstFramePresented(platform);
            }
            // Pacing: sleep until the next frame is due; after falling behind, count again
            // from now rather than rushing to catch up.
            if (!platform.PresentWaitsForDisplay()) {
                if (Clock::now() < nextFrame) std::this_thread::sleep_until(nextFrame);
                nextFrame = std::max(nextFrame + period, Clock::now());
            }
        } else {
            // The picture stands still: sleep until input or the scene's next wake-up,
            // but never wake sooner than the next frame would be due. While something
            // moves by less than a pixel a frame (a creeping timer meter), look again
            // after half the time it has taken so far to move a whole pixel.
            const auto before = Clock::now();
            const auto frameMs = std::chrono::duration_cast<std::chrono::milliseconds>(period).count();
            int ms = IdleWaitMilliseconds(scene.NextWake());
            if (hooks.moving && hooks.moving()) {
                if (!std::exchange(subPixel, true)) subPixelSince = before;
                const float since = std::chrono::duration<float>(before - subPixelSince).count();
                ms = std::min(ms, SubPixelWaitMilliseconds(since, std::chrono::duration<float>(period).count()));
            } else {
                subPixel = false;
            }
            platform.WaitForEvent(std::max<int>(ms, static_cast<int>(frameMs)));
            waited = std::chrono::duration<float>(Clock::now() - before).count();
            nextFrame = Clock::now() + period;
        }
        const auto frameStart = Clock::now();
        dt = FrameDelta(std::chrono::duration<float>(frameStart - last).count(), waited, kMaxFrameSeconds);
        last = frameStart;
    }
}
#endif

}  // namespace vexla
