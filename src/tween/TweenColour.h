#pragma once
// Colours the first text drawable and the first sprite drawable of the node or its
// descendants, each where present.
#include "platform/Math.h"
#include "tween/TweenBase.h"

namespace vexla {

class TweenColour : public TweenBase {
public:
    Colour fromColour = Colour::White();
    Colour toColour = Colour::White();

    // Only at the first activation: the text's colour, then the sprite's if there is one.
    void CalculateStartSettings(Node& node) override;
    void ApplyToNode(Node& node, float t) override;
};

}  // namespace vexla
