#include "app/FakeGameHost.h"

namespace vexla::app {

FakeGameHost::FakeGameHost(const AppOptions& options)
    : platform(std::make_unique<FakePlatform>(options.seed.value_or(1))) {
    platform->screen.pixelSize = options.size;
    if (options.dpi) platform->screen.dpi = *options.dpi;
    if (options.safeArea) platform->screen.safeArea = *options.safeArea;
    // Scene values and other text resources come from the real assets folder.
    platform->resources.fallbackDirectory = options.assetsDir;
    scene = std::make_unique<Scene>(*platform);
    nodes = SceneBuilder::Build(*scene);
}

// The scene goes first: its components may still use the platform while they go.
FakeGameHost::~FakeGameHost() { scene.reset(); }

void FakeGameHost::InjectTouch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchEvent::Phase::Began: platform->input.Press(event.id, event.pixel); break;
        case TouchEvent::Phase::Moved: platform->input.Move(event.id, event.pixel); break;
        case TouchEvent::Phase::Ended: platform->input.Release(event.id); break;
    }
}

void FakeGameHost::Resize(int width, int height) {
    platform->screen.pixelSize = {static_cast<float>(width), static_cast<float>(height)};
}

bool FakeGameHost::SaveScreenshot(const std::string& path, std::string* error) {
    // Records the request only: the fake platform draws nothing.
    if (!platform->screenshots.SaveScreenshot(path)) {
        if (error) *error = "the fake platform could not record the screenshot";
        return false;
    }
    return true;
}

}  // namespace vexla::app
