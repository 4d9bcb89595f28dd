// vexla-tables: the game in a resizable window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/Startup.h"
#include "menus/GameMenuView.h"
#include "quiz/QuizDriving.h"
#include "app/SdlGameHost.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/FramePacing.h"
#include "platform/Log.h"

using namespace vexla;
using namespace vexla::app;

int main(int argc, char** argv) {
    Startup startup;
    if (auto code = StartUp(Program::Game, argc, argv, startup)) return *code;

    std::string error;
    SdlOptions sdlOptions = ToSdlOptions(startup.options, startup.dataDir, false);
    sdlOptions.deferSound = true;
    auto host = SdlGameHost::Create(sdlOptions,
                                    MakeDefaultAnalyticsService(startup.dataDir, startup.options.analytics), &error);
    if (!host) {
        ReportFatal(startup, std::string("vexla-tables: cannot open the game window: ") + error);
        return 1;
    }
    ApplySceneOptions(startup.options);

    using Clock = std::chrono::steady_clock;
    // A long stall (a dragged window, a debugger) must not make the game jump ahead.
    constexpr float kMaxFrameSeconds = 0.1f;
    // Frames are drawn at the display's rate, or the game's if that is lower; a renderer
    // with vsync paces itself, the software one is paced here.
    const int refresh = host->Sdl().DisplayRefreshRate();
    const int fps = std::max(1, refresh > 0 ? std::min(refresh, host->Sdl().TargetFrameRate()) : host->Sdl().TargetFrameRate());
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));

    // For measuring the quiz screen in a window (bench/desktop/idle-startup.sh): with
    // VEXLA_BENCH_START_QUIZ=S the game starts a quiz by itself S seconds after its start,
    // as the driver's start-quiz does. Unset, nothing changes.
    double startQuizAt = -1;
    if (const char* at = std::getenv("VEXLA_BENCH_START_QUIZ")) startQuizAt = std::max(0.0, std::atof(at));
    double gameSeconds = 0;

    auto last = Clock::now();
    auto nextFrame = last + period;
    float dt = 1.0f / static_cast<float>(fps);
    bool firstFrameLogged = false;
    while (true) {
        host->Tick(dt);
        gameSeconds += dt;
        if (startQuizAt >= 0 && gameSeconds >= startQuizAt) {
            startQuizAt = -1;
            std::string why;
            if (!quizdriving::StartQuiz(&why)) LogError("VEXLA_BENCH_START_QUIZ: " + why);
            if (GameMenuView::instance) GameMenuView::instance->DismissForQuiz();
        }
        if (host->QuitRequested()) break;
        float waited = 0;
        if (host->RenderIfChanged()) {
            if (!firstFrameLogged) {
                firstFrameLogged = true;
                const auto unix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
                char line[96];
                std::snprintf(line, sizeof line, "First frame drawn at unix time %.3f", unix.count());
                Log(line);
                // Probing for a sound card can take a tenth of a second: only now that the
                // title is up. Sounds asked for before play from here on.
                host->Sdl().OpenSound();
            }
            // Pacing: sleep until the next frame is due; after falling behind, count again
            // from now rather than rushing to catch up.
            if (!host->Sdl().PresentWaitsForDisplay()) {
                if (Clock::now() < nextFrame) std::this_thread::sleep_until(nextFrame);
                nextFrame = std::max(nextFrame + period, Clock::now());
            }
        } else {
            // The picture stands still: sleep until input or the scene's next wake-up,
            // but never wake sooner than the next frame would be due. While something
            // moves by less than a pixel a frame, look again at the next frame.
            const auto before = Clock::now();
            const auto frameMs = std::chrono::duration_cast<std::chrono::milliseconds>(period).count();
            const int ms = host->Moving() ? 0 : IdleWaitMilliseconds(host->GetScene().NextWake());
            host->Sdl().WaitForEvent(std::max<int>(ms, static_cast<int>(frameMs)));
            waited = std::chrono::duration<float>(Clock::now() - before).count();
            nextFrame = Clock::now() + period;
        }
        const auto frameStart = Clock::now();
        dt = FrameDelta(std::chrono::duration<float>(frameStart - last).count(), waited, kMaxFrameSeconds);
        last = frameStart;
    }
    Log("vexla-tables closing");
    return 0;
}
