#pragma once
// The game on the real SDL machine: a window, or SDL's dummy video driver with the
// software renderer for scripted runs (real pictures without a display).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "platform/AnalyticsService.h"
#include "platform/DrawList.h"
#include "platform/FramePacing.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/SceneBuilder.h"

namespace vexla::app {

// The SDL options for the app's options.
SdlOptions ToSdlOptions(const AppOptions& options, const std::string& dataDir, bool headless);

class SdlGameHost final : public GameHost {
public:
    // Nothing, with the reason in *error, when SDL cannot start.
    // The analytics service (none = analytics off) is installed before the scene is built.
    static std::unique_ptr<SdlGameHost> Create(const SdlOptions& options,
                                               std::shared_ptr<IAnalyticsService> analytics, std::string* error);
    ~SdlGameHost() override;

    Platform& GetPlatform() override { return *platform; }
    Scene& GetScene() override { return *scene; }
    SdlPlatform& Sdl() { return *platform; }

    // Takes the window's events, then ticks the scene.
    void Tick(float dt) override;
    void Render() override { platform->Render(DrawList::Build(*scene)); }
    // The window's frame: drawn and presented only when it differs from the last one
    // presented or the window asked for a redraw. True when it was presented.
    bool RenderIfChanged();
    // True when something on screen moved since the last RenderIfChanged, whether or not
    // by a whole pixel: the loop should look again at the next frame rather than sleep.
    bool Moving() const { return moving; }
    void InjectTouch(const TouchEvent& event) override { platform->InjectTouch(event); }
    void Resize(int width, int height) override { platform->Resize(width, height); }
    void SetSafeArea(std::optional<Rect> safeArea) override { platform->SetSafeArea(safeArea); }
    bool SaveScreenshot(const std::string& path, std::string* error) override;
    bool DrawsPictures() const override { return true; }

    // True once the window was closed (or the process was asked to quit).
    bool QuitRequested() const { return quitRequested; }

private:
    SdlGameHost(std::unique_ptr<SdlPlatform> p, std::shared_ptr<IAnalyticsService> analytics);
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Scene> scene;
    SceneNodes nodes;
    PresentGate presentGate;
    std::optional<uint64_t> lastExact;
    bool moving = false;
    bool quitRequested = false;
};

}  // namespace vexla::app
