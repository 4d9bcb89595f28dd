// First light of the game in a browser: the desktop start-up and SDL host, driven one frame
// per animation frame instead of the desktop's sleeping loop. An experiment for the port,
// built only by the browser build (scripts/build-web.sh --game). Analytics are off: its
// readiness check runs on a thread, which this build lacks.
//
// The data folder /data lives in IndexedDB: first-light-data.js reads it in before main()
// and writes it back whenever a frame leaves the preference database's files changed.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "app/SdlGameHost.h"

using namespace vexla;
using namespace vexla::app;

namespace {

Startup startup;
std::unique_ptr<SdlGameHost> host;
double lastMs = 0;
int frames = 0;

void Frame() {
    // A hidden tab gets no frames for a while: cap the step as the desktop loop does.
    const double now = emscripten_get_now();
    const float dt = std::min(0.1f, static_cast<float>((now - lastMs) / 1000.0));
    lastMs = now;
    host->Tick(dt);
    host->Render();
    EM_ASM({ Module.vexlaWriteBack(); });
    if (++frames == 2) EM_ASM({ window.firstLight.frames = 2; });
}

}  // namespace

int main() {
    // /data was read in from IndexedDB before main() (first-light-data.js).
    const char* argv[] = {"vexla-tables", "--assets", "/assets", "--data-dir", "/data",
                          "--size",       "540x960",  "--analytics", "off"};
    if (auto code = StartUp(Program::Game, static_cast<int>(std::size(argv)), argv, startup)) return *code;

    std::string error;
    host = SdlGameHost::Create(ToSdlOptions(startup.options, startup.dataDir, false), nullptr, &error);
    if (!host) {
        ReportFatal(startup, "vexla-tables: cannot open the game window: " + error);
        EM_ASM({ window.firstLight.fatal = UTF8ToString($0); }, error.c_str());
        return 1;
    }
    lastMs = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
