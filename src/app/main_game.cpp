// vexla-tables: the game in a resizable window (on the desktop) or on the page's canvas
// (the browser build).
#include <string>

#include "app/ScreenProbe.h"
#include "app/Startup.h"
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

    SdlGameHost& game = *host;
    RunFrameLoop(game.Sdl(), game.GetScene(),
                 {.tick = [&game](float dt) { game.Tick(dt); },
                  .quitRequested = [&game] { return game.QuitRequested(); },
                  .renderIfChanged = [&game] { return game.RenderIfChanged(); },
                  .probe = [&game](const std::string& query) { return AnswerScreenProbe(game.GetScene(), query); }});
    Log("vexla-tables closing");
    return 0;
}
