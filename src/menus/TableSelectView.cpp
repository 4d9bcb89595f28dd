#include "menus/TableSelectView.h"

#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "menus/TableSelectButton.h"
#include "tween/Tween.h"

namespace vexla {

TableSelectView* TableSelectView::instance = nullptr;

void TableSelectView::Awake() { instance = this; }

void TableSelectView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TableSelectView::GenerateButtons() {
    for (int table : sourceTables) {
        auto* button = Instantiate<TableSelectButton>("TableSelectButton", &GetNode());
        if (!button) continue;
        button->tableNum = table;
        buttons.emplace_back(button);
    }
    if (!buttons.empty() && buttons.back()) buttons.back()->AddEnterSound("short_swoosh", 0.4f);
    FitToScreen();
}

void TableSelectView::FitToScreen() {
    if (buttons.empty()) return;
    Vec2 centre{0, 0};
    Vec2 dims = relativeScreenDims;
    if (GameMenuView* menu = GameMenuView::instance) {
        centre = menu->AdjustRelativePositionDueToTopBanner(centre);
        dims = menu->AdjustRelativeDimsDueToTopBanner(dims);
    }
    const int n = static_cast<int>(buttons.size());
    const GridDefinition grid = ScreenManager::OptimalGridForScreenDims(dims, n, true);
    const Vec2 cell = ScreenManager::UnitPosToRelativePos(grid.unitCellSize);
    for (int i = 0; i < n; ++i) {
        TableSelectButton* button = buttons[static_cast<size_t>(i)].Get();
        if (!button || static_cast<size_t>(i) >= grid.screenRelativeCellLocations.size()) continue;
        const Vec2 p = centre + grid.screenRelativeCellLocations[static_cast<size_t>(i)];
        button->ApplyEnterTween(p + Vec2{-1, 0}, p);
        button->ApplyLeaveTween(p, p + Vec2{1, 0});
        // The last button moves first, the first one last.
        const float delay = 0.5f * static_cast<float>(n - i) / static_cast<float>(n);
        if (Tween* t = button->GetTween("enter")) t->delay = delay;
        if (Tween* t = button->GetTween("leave")) t->delay = delay;
        button->FitInsideRelativeScreenSize(cell);
    }
}

void TableSelectView::DismissButtons() {
    for (auto& button : buttons)
        if (button) button->ActivateTween("leave");
    buttons.clear();
}

TableSelectButton* TableSelectView::ButtonForTable(int table) const {
    for (const auto& button : buttons)
        if (button && button->tableNum == table) return button.Get();
    return nullptr;
}

}  // namespace vexla
