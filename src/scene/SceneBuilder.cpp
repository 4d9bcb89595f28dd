#include "scene/SceneBuilder.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "scene/BackgroundSprite.h"

namespace vexla {

SceneNodes SceneBuilder::Build(Scene& scene) {
    SceneNodes nodes;

    nodes.camera = scene.CreateNode("Main Camera");
    nodes.camera->localPosition = {0, 0, -10};
    auto* camera = nodes.camera->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColour = {0.16f, 0.55f, 0.85f, 1};
    scene.SetMainCamera(camera);

    // The bus first: every other component may fire or queue events from its Awake on.
    nodes.managers = scene.CreateNode("Managers");
    nodes.managers->AddComponent<EventManager>();
    nodes.managers->AddComponent<RegisterWithEventManager>();
    nodes.managers->AddComponent<GameManager>();

    nodes.background = scene.CreateNode("Background");
    nodes.background->AddComponent<SpriteDrawable>();
    nodes.background->AddComponent<BackgroundSprite>();

    return nodes;
}

}  // namespace vexla
