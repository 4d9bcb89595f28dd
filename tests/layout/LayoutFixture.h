#pragma once
// The smallest scene for layout and tween behaviour: a fake machine, a camera 10 units
// tall, the event bus and the screen manager. The default screen is 600 × 1000 pixels at
// 75 dpi, so the safe area is 6 × 10 units and 0.4 inch is 0.3 units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {

// Records the named events and node messages its node receives.
class MessageRecorder : public Component {
public:
    std::vector<std::string> received;
    void OnScreenResize() { received.push_back("OnScreenResize@" + std::to_string(GetScene().TickCount())); }
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (auto& r : received)
            if (r.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    VEXLA_MESSAGES(MessageRecorder, Component,
        VEXLA_HANDLER(OnScreenResize))
};

inline void ExpectVec2(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectVec3(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LayoutTest : public ::testing::Test {
protected:
    FakePlatform platform;
    std::unique_ptr<Scene> scenePtr;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    ScreenManager* screen = nullptr;
    Node* managers = nullptr;

    explicit LayoutTest(Vec2 pixels = {600, 1000}, float dpi = 75, Rect safeArea = {}) {
        platform.screen.pixelSize = pixels;
        platform.screen.dpi = dpi;
        platform.screen.safeArea = safeArea;
    }

    // Builds the scene; a test may change the screen first.
    void SetUp() override { BuildScene(); }

    void BuildScene(bool withBus = true) {
        scenePtr = std::make_unique<Scene>(platform);
        scene = scenePtr.get();
        Node* cam = scene->CreateNode("Main Camera");
        cam->localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        scene->SetMainCamera(camera);
        managers = scene->CreateNode("Managers");
        if (withBus) {
            managers->AddComponent<EventManager>();
            managers->AddComponent<RegisterWithEventManager>();
        }
        screen = managers->AddComponent<ScreenManager>();
        screen->mainCamera = camera;
    }

    // A node that listens to the bus (from its first frame).
    Node* Listener(const std::string& name, Node* parent = nullptr) {
        Node* n = scene->CreateNode(name, parent);
        n->AddComponent<RegisterWithEventManager>();
        return n;
    }

    // A sprite of w × h units (100 pixels per unit).
    static std::shared_ptr<Sprite> UnitSprite(float w, float h) {
        auto tex = std::make_shared<Texture>();
        tex->width = static_cast<int>(w * 100);
        tex->height = static_cast<int>(h * 100);
        return MakeSprite(tex);
    }

    void Tick(int n = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene->Tick(dt);
    }

    void Resize(float w, float h, Rect safeArea = {}) {
        platform.screen.pixelSize = {w, h};
        platform.screen.safeArea = safeArea;
    }
};

}  // namespace vexla::testing
