// vexla-tables: the game in a resizable window (on the desktop) or on the page's canvas
// (the browser build).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/ScreenProbe.h"
#include "app/Startup.h"
#include "menus/GameMenuView.h"
#include "quiz/QuizDriving.h"
#include "app/SdlGameHost.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/Log.h"
#include "platform/sdl/FrameLoop.h"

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

    // For measuring the quiz screen in a window (bench/desktop/idle-startup.sh): with
    // VEXLA_BENCH_START_QUIZ=S the game starts a quiz by itself S seconds after its start,
    // as the driver's start-quiz does. Unset, nothing changes.
    double startQuizAt = -1;
    if (const char* at = std::getenv("VEXLA_BENCH_START_QUIZ")) startQuizAt = std::max(0.0, std::atof(at));
    double gameSeconds = 0;

    SdlGameHost& game = *host;
    auto tick = [&](float dt) {
        game.Tick(dt);
        gameSeconds += dt;
        if (startQuizAt >= 0 && gameSeconds >= startQuizAt) {
            startQuizAt = -1;
            std::string why;
            if (!quizdriving::StartQuiz(&why)) LogError("VEXLA_BENCH_START_QUIZ: " + why);
            if (GameMenuView::instance) GameMenuView::instance->DismissForQuiz();
        }
    };
    RunFrameLoop(game.Sdl(), game.GetScene(),
                 {.tick = tick,
                  .quitRequested = [&game] { return game.QuitRequested(); },
                  .renderIfChanged = [&game] { return game.RenderIfChanged(); },
                  .moving = [&game] { return game.Moving(); },
                  .probe = [&game](const std::string& query) {
                      // The next frame drawn whole, to hold what the frames drawn in part left against.
                      if (query == "redraw-whole") {
                          game.Sdl().DrawNextFrameWhole();
                          return std::string("ok");
                      }
                      return AnswerScreenProbe(game.GetScene(), query);
                  }});
    Log("vexla-tables closing");
    return 0;
}
