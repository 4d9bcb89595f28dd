// Templates of the layout building blocks.
#include "core/PrefabManager.h"
#include "scene/templates/ObjectTemplates.h"

namespace vexla {

void AddLayoutTemplates(PrefabManager& prefabs) {
    // A bare node: anchors and holders that other code places.
    prefabs.AddPrefab("EmptyNode", [](Node&) {});
}

}  // namespace vexla
