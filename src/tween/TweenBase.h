#pragma once
// One channel of a tween (position, scale, colour or z-rotation). A channel acts on the
// tween's target node; the tween calls these in channel order.
namespace vexla {

class Node;

class TweenBase {
public:
    virtual ~TweenBase() = default;

    bool enabled = false;
    // Capture the start values from the node on activation.
    bool calculateStartSettingsOnBegin = false;
    bool hasCalculatedStartSettings = false;

    // On activation: captures start values when calculateStartSettingsOnBegin is set.
    virtual void Start(Node& node);
    virtual void CalculateStartSettings(Node&) {}
    virtual void OnComplete(Node&) {}
    virtual void ApplyToNode(Node&, float) {}
};

}  // namespace vexla
