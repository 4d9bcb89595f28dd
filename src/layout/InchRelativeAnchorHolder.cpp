/*
 * Makes one child node per offset and spaces them vertically in steps of a touch size that each
 * fit measures anew, so a resize only moves anchors that already exist.
 */
#include "layout/InchRelativeAnchorHolder.h"

#include <algorithm>

#include "core/PrefabManager.h"
#include "layout/ScreenManager.h"
#include "platform/Log.h"

namespace vexla {

void InchRelativeAnchorHolder::GenerateAnchors() {
    for (size_t i = 0; i < offsets.size(); ++i) {
        Node* anchor = PrefabManager::instance ? PrefabManager::instance->Instantiate("EmptyNode", &GetNode()) : nullptr;
        if (!anchor) {
            LogError("InchRelativeAnchorHolder could not make an anchor: no \"EmptyNode\" template");
            break;
        }
        anchors.emplace_back(anchor);
    }
    FitToScreen();
}

void InchRelativeAnchorHolder::FitToScreen() {
    // With a minimum touch size of 1.3 units, t is 1.3 and an offset of -2 gives y = -2.6.
    const float t = ScreenManager::BoundUnitDimsForMinInches({1, 1}).y;
    const size_t n = std::min(offsets.size(), anchors.size());
    for (size_t i = 0; i < n; ++i)
        if (Node* a = anchors[i].Get()) a->localPosition = {0, t * offsets[i], 0};
}

Node* InchRelativeAnchorHolder::GetAnchor(size_t index) const {
    return index < anchors.size() ? anchors[index].Get() : nullptr;
}

}  // namespace vexla
