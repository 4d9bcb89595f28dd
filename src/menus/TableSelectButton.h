#pragma once
// One times-table button of table select: a card with the table's label ("7 ×") and a
// tick while the table is selected. A tap toggles the table in the quiz engine's selection.
#include <string>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class FitSpriteToScreenSize;
class RespondToClick;

class TableSelectButton : public CustomBehaviour {
public:
    Vec2 relativeScreenDims;
    Ref<FitSpriteToScreenSize> fitBacking;
    Ref<RespondToClick> respondToClick;
    int tableNum = 0;
    Ref<TextDrawable> label;
    Ref<SpriteDrawable> tick;
    Ref<SpriteDrawable> backing;
    // Horizontal offset of the tick from the middle, in the backing's own units.
    float tickOffset = 0;
    Ref<Node> textHolder;
    Ref<Node> tickHolder;

    void Start() override;
    void FitInsideRelativeScreenSize(Vec2 size);
    void ApplyVisualState();
    void OnTableToggled(const std::string& whichTable);
    void OnScreenResize() { FitInsideRelativeScreenSize(relativeScreenDims); }

    // The backing's colour while the table is not selected: 1C5869 moved 0.4 of the way
    // towards white.
    static Colour UnselectedColour();

    VEXLA_MESSAGES(TableSelectButton, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnTableToggled),
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
