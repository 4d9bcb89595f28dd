// The browser's frame loop: each frame comes from the page's animation frame
// (emscripten_set_main_loop with the browser's own rate), so the tab never blocks. While the
// picture stands still, frames are skipped until an event is queued or the scene's next
// wake-up is due: the game then costs the page next to nothing.
#include <SDL.h>
#include <emscripten.h>

#include "platform/FramePacing.h"
#include "platform/Scene.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/web/WebPage.h"

namespace vexla {

void RunFrameNow();

namespace {

// A hidden tab gets no frames for a while: the step after it is capped as on the desktop.
constexpr float kMaxFrameSeconds = 0.1f;

struct WebLoop {
    SdlPlatform* platform = nullptr;
    Scene* scene = nullptr;
    FrameHooks hooks;
    double lastMs = 0;
    bool idle = false;
    double idleSinceMs = 0;
    double wakeAtMs = 0;
    bool firstFrameDrawn = false;
};

void RunFrame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    const double now = emscripten_get_now();
    if (loop.idle && now < loop.wakeAtMs && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const float waited = loop.idle ? static_cast<float>((now - loop.idleSinceMs) / 1000.0) : 0.0f;
    const float dt = FrameDelta(static_cast<float>((now - loop.lastMs) / 1000.0), waited, kMaxFrameSeconds);
    loop.lastMs = now;
    loop.hooks.tick(dt);
    if (loop.hooks.renderIfChanged()) {
        loop.idle = false;
        if (!loop.firstFrameDrawn) {
            loop.firstFrameDrawn = true;
            FirstFramePresented(*loop.platform);
            web::FirstFrameShown();
        }
    } else if (!(loop.hooks.moving && loop.hooks.moving())) {
        // (While something moves by less than a pixel a frame, the next frame ticks again.)
        loop.idle = true;
        loop.idleSinceMs = now;
        loop.wakeAtMs = now + IdleWaitMilliseconds(loop.scene->NextWake());
    }
    // The tick's commit may have changed the saved data: the page writes it back.
    web::FrameDone(emscripten_get_now() - now);
}

WebLoop* running = nullptr;

}  // namespace

void RunFrameNow() {
    if (running) RunFrame(running);
}

void RunFrameLoop(SdlPlatform& platform, Scene& scene, FrameHooks hooks) {
    // Lives as long as the page: the loop never ends and main() never returns.
    web::SetProbe(hooks.probe);
    auto* loop = new WebLoop{&platform, &scene, std::move(hooks), emscripten_get_now()};
    running = loop;
    // 0 frames per second: the browser's animation frame. The last argument stops main()
    // here without unwinding its stack, so what it made stays alive for the frames.
    emscripten_set_main_loop_arg(RunFrame, loop, 0, 1);
}

}  // namespace vexla

// The page runs a frame at once as a touch starts and ends, while the browser still counts
// it as the user's gesture: a phone shows its keyboard only for a text field focused then,
// so a tap that opens the game's text input must be handled inside it.
extern "C" EMSCRIPTEN_KEEPALIVE void vexla_frame_now() { vexla::RunFrameNow(); }
