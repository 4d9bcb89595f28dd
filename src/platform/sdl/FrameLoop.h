#pragma once
// The game window's frame loop. The desktop build loops here, drawing at the display's
// rate and sleeping while the picture stands still; the browser build hands each frame to
// the page's animation frame instead (platform/sdl/web/WebFrameLoop.cpp) and never returns.
#include <functional>
#include <string>

namespace vexla {

class Scene;
class SdlPlatform;

struct FrameHooks {
    std::function<void(float dt)> tick;       // takes the window's events, ticks the scene
    std::function<bool()> quitRequested;      // true once the window was closed
    std::function<bool()> renderIfChanged;    // true when a frame was presented
    // True while something moves by less than a pixel a frame: the loop then looks again
    // at the next frame instead of sleeping.
    std::function<bool()> moving;
    // Answers a tester's questions about the screen (where a button is); the browser build
    // lets the page ask, the desktop does not use it.
    std::function<std::string(const std::string&)> probe;
};

// Runs frames until quit is requested. After the first frame is presented it logs the
// time and opens the sound device (probing for one is slow: only once the title is up).
void RunFrameLoop(SdlPlatform& platform, Scene& scene, FrameHooks hooks);

// Logs when the first frame was drawn and opens the sound device (both loops).
void FirstFramePresented(SdlPlatform& platform);

}  // namespace vexla
