#pragma once
// Anchors a whole number of touch sizes apart: anchor i sits offsets[i] × t below (or
// above) this node, t being the larger of 1 unit and the minimum touch size in units, so
// anchors whose offsets differ by 1 are at least one touch size apart on any screen.
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class InchRelativeAnchorHolder : public CustomBehaviour {
public:
    std::vector<float> offsets;
    std::vector<Ref<Node>> anchors;

    void Start() override { GenerateAnchors(); }
    // One "EmptyNode" clone under this node per offset, then FitToScreen.
    void GenerateAnchors();
    void FitToScreen();
    void OnScreenResize() { FitToScreen(); }
    // Anchor index, or nothing when there is none.
    Node* GetAnchor(size_t index) const;

    VEXLA_MESSAGES(InchRelativeAnchorHolder, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
