// vexla-tables: the game in a resizable window.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/Startup.h"
#include "app/SdlGameHost.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/Log.h"

using namespace vexla;
using namespace vexla::app;

int main(int argc, char** argv) {
    Startup startup;
    if (auto code = StartUp(Program::Game, argc, argv, startup)) return *code;

    std::string error;
    auto host = SdlGameHost::Create(ToSdlOptions(startup.options, startup.dataDir, false),
                                    MakeDefaultAnalyticsService(startup.dataDir, startup.options.analytics), &error);
    if (!host) {
        ReportFatal(startup, std::string("vexla-tables: cannot open the game window: ") + error);
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    // A long stall (a dragged window, a debugger) must not make the game jump ahead.
    constexpr float kMaxFrameSeconds = 0.1f;
    const int fps = std::max(1, host->Sdl().TargetFrameRate());
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));

    auto last = Clock::now();
    auto nextFrame = last + period;
    float dt = 1.0f / static_cast<float>(fps);
    while (true) {
        host->Tick(dt);
        if (host->QuitRequested()) break;
        host->Render();

        // Frame pacing: sleep until the next frame is due; after falling behind, start
        // counting again from now rather than rushing to catch up.
        const auto now = Clock::now();
        if (now < nextFrame) std::this_thread::sleep_until(nextFrame);
        nextFrame = std::max(nextFrame + period, Clock::now());
        const auto frameStart = Clock::now();
        dt = std::min(kMaxFrameSeconds, std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
    }
    Log("vexla-tables closing");
    return 0;
}
