#pragma once
// The grid of times-table buttons of table select: made from sourceTables, laid out in the
// area under the prompt and above the bottom strip, and sent away when the view is left.
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Ref.h"

namespace vexla {

class TableSelectButton;

class TableSelectView : public CustomBehaviour {
public:
    static TableSelectView* instance;

    Vec2 relativeScreenDims;
    std::vector<Ref<TableSelectButton>> buttons;
    std::vector<int> sourceTables;

    void Awake() override;
    void OnDestroy() override;

    void GenerateButtons();
    void FitToScreen();
    void DismissButtons();
    void OnScreenResize() { FitToScreen(); }
    // The button on screen for that table, or nothing.
    TableSelectButton* ButtonForTable(int table) const;
    // Width ÷ height of the buttons' card (1 when there is none to measure).
    float ButtonAspect() const;

    VEXLA_MESSAGES(TableSelectView, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))
};

}  // namespace vexla
