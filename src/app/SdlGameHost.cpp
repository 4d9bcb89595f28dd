#include "app/SdlGameHost.h"

#include <filesystem>

#include "app/Startup.h"
#include "platform/sdl/WindowGeometry.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "scene/BackgroundSprite.h"

namespace vexla::app {

SdlOptions ToSdlOptions(const AppOptions& options, const std::string& dataDir, bool headless) {
    SdlOptions sdl;
    sdl.size = options.size;
    sdl.dpi = options.dpi;
    sdl.safeArea = options.safeArea;
    sdl.headless = headless;
    sdl.wholeFrames = options.wholeFrames;
    sdl.dataDir = dataDir;
    sdl.assetsDir = options.assetsDir;
    sdl.seed = options.seed.value_or(0);
    // The sky fills the first frame: made while SDL starts.
    sdl.screenPictures = {kBackgroundPicture};
    // A scripted run starts no browser on the desktop it runs on.
    sdl.openUrls = !headless;
    if (!headless) {
        // The window opens where it was last time, unless its size or safe area was given.
        sdl.windowGeometryFile = (std::filesystem::path(dataDir) / sdl::kWindowGeometryFile).string();
        sdl.restoreWindow = !options.sizeGiven && !options.safeArea;
    }
    return sdl;
}

std::unique_ptr<SdlGameHost> SdlGameHost::Create(const SdlOptions& options,
                                                 std::shared_ptr<IAnalyticsService> analytics, std::string* error) {
    auto platform = SdlPlatform::Create(
        options, std::make_unique<SqlitePreferenceStore>(PreferenceDatabasePath(options.dataDir)), error);
    if (!platform) return nullptr;
    return std::unique_ptr<SdlGameHost>(new SdlGameHost(std::move(platform), std::move(analytics)));
}

SdlGameHost::SdlGameHost(std::unique_ptr<SdlPlatform> p, std::shared_ptr<IAnalyticsService> analytics)
    : platform(std::move(p)) {
    // The analytics manager takes the service when it is created, so it goes in first.
    platform->SetAnalytics(std::move(analytics));
    scene = std::make_unique<Scene>(*platform);
    nodes = SceneBuilder::Build(*scene);
}

// The scene goes first: its components may still use the platform while they go.
SdlGameHost::~SdlGameHost() { scene.reset(); }

void SdlGameHost::Tick(float dt) {
    if (!platform->PumpEvents()) quitRequested = true;
    scene->Tick(dt);
}

bool SdlGameHost::RenderIfChanged() {
    const DrawList frame = DrawList::Build(*scene);
    const uint64_t signature = frame.Signature();
    const uint64_t exact = frame.ExactSignature();
    moving = lastExact && *lastExact != exact;
    lastExact = exact;
    if (!presentGate.ShouldPresent(signature, platform->TakeRedrawRequest())) return false;
    platform->Render(frame);
    presentGate.Presented(signature);
    return true;
}

bool SdlGameHost::SaveScreenshot(const std::string& path, std::string* error) {
    if (platform->Screenshots().SaveScreenshot(path)) return true;
    if (error) *error = "see the log for the reason";
    return false;
}

}  // namespace vexla::app
