#pragma once
// The game on the fake platform: for the driver's tests, and the headless driver's fallback
// where SDL cannot start. Nothing is drawn, so screenshots are not pictures.
#include <memory>

#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "platform/fake/FakePlatform.h"
#include "scene/SceneBuilder.h"

namespace vexla::app {

class FakeGameHost final : public GameHost {
public:
    // Takes screen size, dpi, safe area, seed and assets folder from the options.
    explicit FakeGameHost(const AppOptions& options);
    ~FakeGameHost() override;

    Platform& GetPlatform() override { return *platform; }
    Scene& GetScene() override { return *scene; }
    FakePlatform& Fake() { return *platform; }
    const SceneNodes& Nodes() const { return nodes; }

    void Tick(float dt) override { scene->Tick(dt); }
    void Render() override {}
    void InjectTouch(const TouchEvent& event) override;
    void Resize(int width, int height) override;
    void SetSafeArea(std::optional<Rect> safeArea) override { platform->screen.safeArea = safeArea.value_or(Rect{}); }
    bool SaveScreenshot(const std::string& path, std::string* error) override;
    bool DrawsPictures() const override { return false; }

private:
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<Scene> scene;
    SceneNodes nodes;
};

}  // namespace vexla::app
