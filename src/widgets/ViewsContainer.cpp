#include "widgets/ViewsContainer.h"

#include "layout/ScreenManager.h"
#include "platform/Node.h"

namespace vexla {

ViewsContainer* ViewsContainer::instance = nullptr;

void ViewsContainer::Awake() { instance = this; }

void ViewsContainer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The screen was first measured before this node listened to the bus, so the first frame
// places the container as a resize would.
void ViewsContainer::Start() { OnScreenResize(); }

void ViewsContainer::OnScreenResize() {
    if (!ScreenManager::instance) return;
    const Vec2 c = ScreenManager::instance->safeAreaUnitCentre;
    GetNode().localPosition = {c.x, c.y, 0};
}

}  // namespace vexla
