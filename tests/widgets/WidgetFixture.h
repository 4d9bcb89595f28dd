#pragma once
// The smallest scene for widgets: a fake machine whose screen is 600 × 1000 pixels at
// 75 dpi (a safe area of 6 × 10 units; 0.4 inch is 0.3 units), a camera, the bus, the
// screen manager, the registries with the widget templates, and a recorder of the named
// events the widgets fire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ColourManager.h"
#include "core/EventManager.h"
#include "core/PrefabManager.h"
#include "layout/UIRegistry.h"
#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "scene/templates/ObjectTemplates.h"

namespace vexla::testing {

// Records, in order, the named events the widgets fire, as "Name" or "Name(type:value)".
class EventRecorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<long> ticks;

    // Entries for one event name, in order.
    std::vector<std::string> Of(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e == name || e.rfind(name + "(", 0) == 0) out.push_back(e);
        return out;
    }
    void Clear() {
        events.clear();
        ticks.clear();
    }

    static ::vexla::MessageTable::Fn Record(const char* name) {
        return [name](Component& c, const EventArg* arg) {
            auto& self = static_cast<EventRecorder&>(c);
            std::string entry = name;
            if (arg) {
                const char* type = arg->Get<std::string>() ? "string"
                                   : arg->Get<float>()     ? "float"
                                   : arg->Get<int>()       ? "int"
                                                           : "other";
                entry += std::string("(") + type + ":" + arg->ToText() + ")";
            }
            self.events.push_back(entry);
            self.ticks.push_back(self.GetScene().TickCount());
        };
    }

    VEXLA_MESSAGES(EventRecorder, Component,
        {"OnButtonPressed", Record("OnButtonPressed")},
        {"OnTilePressed", Record("OnTilePressed")},
        {"OnCodeChanged", Record("OnCodeChanged")},
        {"OnCodeLost", Record("OnCodeLost")},
        {"OnCodeSubmitted", Record("OnCodeSubmitted")},
        {"OnRequestScreenLift", Record("OnRequestScreenLift")},
        {"UpdateScreenLiftAmount", Record("UpdateScreenLiftAmount")},
        {"OnRequestScreenRelax", Record("OnRequestScreenRelax")},
        {"OnScreenResize", Record("OnScreenResize")},
        {"OnDismissAlert", Record("OnDismissAlert")})
};

inline void ExpectVec2(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class WidgetTest : public ::testing::Test {
protected:
    FakePlatform platform;
    std::unique_ptr<Scene> scenePtr;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    ScreenManager* screen = nullptr;
    Node* managers = nullptr;
    AudioManager* audio = nullptr;
    EventRecorder* recorder = nullptr;

    WidgetTest() {
        platform.screen.pixelSize = {600, 1000};
        platform.screen.dpi = 75;
        // Every character 0.5 × font size wide, each line 1 × font size high.
        platform.text.charWidth = 0.5f;
        platform.text.lineHeight = 1.0f;
    }

    void SetUp() override { BuildScene(); }

    void BuildScene() {
        scenePtr = std::make_unique<Scene>(platform);
        scene = scenePtr.get();
        Node* cam = scene->CreateNode("Main Camera");
        cam->localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        scene->SetMainCamera(camera);
        managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<RegisterWithEventManager>();
        screen = managers->AddComponent<ScreenManager>();
        screen->mainCamera = camera;
        AddObjectTemplates(*managers->AddComponent<PrefabManager>());
        managers->AddComponent<ColourManager>()->colours = {{"BTN_ORANGE", {0.9f, 0.35f, 0.05f, 1}}};
        managers->AddComponent<UIRegistry>();
        Node* audioNode = scene->CreateNode("Audio");
        audio = audioNode->AddComponent<AudioManager>();
        auto click = std::make_shared<AudioClip>();
        click->name = "short_click";
        click->length = 0.2f;
        audio->clips.push_back(click);
        Node* rec = scene->CreateNode("Recorder");
        rec->AddComponent<RegisterWithEventManager>();
        recorder = rec->AddComponent<EventRecorder>();
        // Everything registers with the bus on this first frame.
        Tick();
    }

    Node* Instantiate(const std::string& name, Node* parent = nullptr) {
        return PrefabManager::instance->Instantiate(name, parent);
    }

    void Tick(int n = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene->Tick(dt);
    }
    // Runs whole frames for about that many seconds.
    void Run(float seconds, float dt = 1.0f / 60) { Tick(static_cast<int>(seconds / dt + 0.5f), dt); }

    // A touch down and up again on a world point, each in its own frame.
    void PressAt(Vec2 world) {
        platform.input.Press(1, camera->WorldToScreen(world));
        Tick();
    }
    void ReleaseAt(Vec2 world) {
        platform.input.Move(1, camera->WorldToScreen(world));
        platform.input.Release(1);
        Tick();
    }
    void TapAt(Vec2 world) {
        PressAt(world);
        ReleaseAt(world);
    }

    // The drawn size of a node's drawable, in world units.
    static Vec2 DrawnSize(const Node& node) { return node.GetComponent<Drawable>()->WorldBounds().Size(); }
};

}  // namespace vexla::testing
