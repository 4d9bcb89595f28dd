/*
 * Blends text and sprite from one shared start colour, looking both up again at each step.
 */
#include "tween/TweenColour.h"

#include "platform/Drawables.h"
#include "platform/Node.h"

namespace vexla {

void TweenColour::CalculateStartSettings(Node& node) {
    // A restart keeps the first captured colour; capturing again would start from wherever the
    // last run stopped.
    if (hasCalculatedStartSettings) return;
    if (auto* text = node.GetComponentInChildren<TextDrawable>()) fromColour = text->colour;
    if (auto* sprite = node.GetComponentInChildren<SpriteDrawable>()) fromColour = sprite->tint;
}

void TweenColour::ApplyToNode(Node& node, float t) {
    const Colour c = Lerp(fromColour, toColour, t);
    if (auto* text = node.GetComponentInChildren<TextDrawable>()) text->colour = c;
    if (auto* sprite = node.GetComponentInChildren<SpriteDrawable>()) sprite->tint = c;
}

}  // namespace vexla
