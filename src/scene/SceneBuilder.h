#pragma once
// Assembles the main scene: camera, event bus, game flow, background.
#include "platform/Scene.h"

namespace vexla {

struct SceneNodes {
    Node* camera = nullptr;
    Node* managers = nullptr;
    Node* background = nullptr;
};

class SceneBuilder {
public:
    // Camera half-height in world units: the screen is 10 units tall.
    static constexpr float kCameraSize = 5.0f;

    static SceneNodes Build(Scene& scene);
};

}  // namespace vexla
