// vexla-headless: the real game without a window, with a fixed time step, driven by a
// script (or run for a number of seconds). Draws on SDL's dummy video driver with the
// software renderer, so screenshots are real pictures; falls back to the fake platform
// only where SDL cannot start.
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Startup.h"
#include "app/FakeGameHost.h"
#include "app/HeadlessVerbs.h"
#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "app/SdlGameHost.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

using namespace vexla;
using namespace vexla::app;

namespace {

std::unique_ptr<GameHost> MakeHost(const Startup& s) {
    // The explorer's machine: its step lists replay on the same one.
    if (s.options.fakePlatform) return std::make_unique<FakeGameHost>(s.options);
    SdlOptions sdl = ToSdlOptions(s.options, s.dataDir, true);
    // A scripted run makes no sound unless an audio driver is asked for explicitly (for
    // example SDL_AUDIODRIVER=disk to record what was played).
    const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
    sdl.audio = audioDriver && *audioDriver;
    std::string error;
    if (auto host = SdlGameHost::Create(sdl, MakeDefaultAnalyticsService(s.dataDir, s.options.analytics), &error))
        return host;
    LogWarning("SDL could not start (" + error +
               "); running on the fake platform: nothing is drawn, so screenshots are not pictures, and "
               "preferences are kept in memory only");
    return std::make_unique<FakeGameHost>(s.options);
}

}  // namespace

int main(int argc, char** argv) {
    Startup startup;
    if (auto code = ReadCommandLine(Program::Headless, argc, argv, startup)) return *code;
    const AppOptions& o = startup.options;

    std::string error;
    ScriptDriver driver(static_cast<float>(o.dt), o.screenshotsDir);
    driver.SetRealTime(o.realTime);
    HeadlessVerbs verbs(driver);
    // The whole script is read and checked before anything is made on disk or the game starts.
    if (!o.scriptFile.empty() && !driver.LoadFile(o.scriptFile, &error)) {
        ReportFatal(startup, error);
        return 2;
    }
    if (driver.UsesVerb("screenshot") && !SqlitePreferenceStore::EnsureDirectory(o.screenshotsDir, &error)) {
        ReportFatal(startup, "vexla-headless: cannot use the screenshots folder " + o.screenshotsDir + ": " + error);
        return 1;
    }
    if (auto code = TakeDataFolder(startup)) return *code;

    InstallStopSignals();
    driver.SetStopCheck([] { return StopSignal() != 0; });
    auto host = MakeHost(startup);
    ApplySceneOptions(o);
    driver.SetHost(*host);
    if (!o.scriptFile.empty()) {
        if (!driver.Run(&error)) {
            ReportFatal(startup, error);
            // A failed expect-log or expect-menu is a failed check (1), not a broken script (2).
            return verbs.ExpectationFailed() ? 1 : 2;
        }
    } else {
        driver.Advance(o.seconds.value_or(0));
    }
    if (const int signal = StopSignal()) {
        // The game closes as after `quit`: the store saves what is pending as it closes.
        Log("vexla-headless stopped by " + std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") + " after " +
            std::to_string(driver.Frames()) + " frames");
        host.reset();
        return 128 + signal;
    }
    Log("vexla-headless finished after " + std::to_string(driver.Frames()) + " frames");
    return 0;
}
