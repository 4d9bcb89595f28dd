#pragma once
// Moves the node's local x and y from startPos to endPos. Positions are relative screen
// positions (band-relative with relativeToBoundingBanners), or units with
// useUnitDistance; relative ones are converted to units each time they are applied, so
// the same tween lands on the same relative place of whatever screen there is.
#include "platform/Math.h"
#include "tween/TweenBase.h"

namespace vexla {

class TweenPosition : public TweenBase {
public:
    Vec2 startPos;
    Vec2 endPos;
    bool useUnitDistance = false;
    bool relativeToBoundingBanners = false;

    // Every time it runs: startPos ← the node's local position, in this channel's space.
    void CalculateStartSettings(Node& node) override;
    void ApplyToNode(Node& node, float t) override;

    // A position of this channel's space in units, and back.
    Vec2 ToUnits(Vec2 p) const;
    Vec2 FromUnits(Vec2 unit) const;
};

}  // namespace vexla
