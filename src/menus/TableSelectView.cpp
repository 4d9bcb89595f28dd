#include "menus/TableSelectView.h"

#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "menus/GameMenuView.h"
#include "menus/TableSelectButton.h"
#include "platform/Drawables.h"
#include "platform/Scene.h"
#include "tween/Tween.h"
#include "widgets/RespondToClick.h"

namespace vexla {

TableSelectView* TableSelectView::instance = nullptr;

void TableSelectView::Awake() { instance = this; }

void TableSelectView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Appends to the buttons already held, and skips a table whose button could not be made.
void TableSelectView::GenerateButtons() {
    for (int table : sourceTables) {
        auto* button = Instantiate<TableSelectButton>("TableSelectButton", &GetNode());
        if (!button) continue;
        button->tableNum = table;
        buttons.emplace_back(button);
    }
    // Only the last button gets the sound: it has the shortest delay, so one swoosh accompanies
    // the start of the whole movement.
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
        menu->KeepAreaBetweenPromptAndStrip(centre, dims);
    }
    const int n = static_cast<int>(buttons.size());
    // The grid is found for cells of the buttons' own proportions (3 : 2 cards), not for
    // squares: square cells would leave a card a third of its cell empty and choose too
    // many columns, so the cards come out smaller than the screen allows.
    const float aspect = ButtonAspect();
    const Vec2 area = ScreenManager::RelativePosToUnitPos(dims);
    // Dividing the width by the aspect turns the search for wide cells into one for squares: with
    // aspect 1.5, a 9 by 4 area is searched as 6 by 4, and a 1 by 1 cell found there becomes 1.5
    // by 1. The cell width and the x positions are multiplied back below.
    GridDefinition grid = ScreenManager::OptimalGridForUnitDims({area.x / aspect, area.y}, n, true);
    const Vec2 cell = ScreenManager::UnitPosToRelativePos({grid.unitCellSize.x * aspect, grid.unitCellSize.y});
    for (Vec2& location : grid.screenRelativeCellLocations) location.x *= aspect;
    for (int i = 0; i < n; ++i) {
        TableSelectButton* button = buttons[static_cast<size_t>(i)].Get();
        if (!button || static_cast<size_t>(i) >= grid.screenRelativeCellLocations.size()) continue;
        const Vec2 p = centre + grid.screenRelativeCellLocations[static_cast<size_t>(i)];
        button->ApplyEnterTween(p + Vec2{-1, 0}, p);
        button->ApplyLeaveTween(p, p + Vec2{1, 0});
        // The last button moves first, the first one last.
        const float delay = 0.5f * static_cast<float>(n - i) / static_cast<float>(n);
        // With four buttons the delays are 0.5, 0.375, 0.25 and 0.125; the first button's stays
        // 0.5 for any count, so a larger grid does not start later.
        if (Tween* t = button->GetTween("enter")) t->delay = delay;
        if (Tween* t = button->GetTween("leave")) t->delay = delay;
        button->FitInsideRelativeScreenSize(cell);
    }
}

float TableSelectView::ButtonAspect() const {
    // The first button with a measurable picture decides for all, since they are made from the
    // same prefab.
    for (const auto& button : buttons)
        if (button && button->backing && button->backing->sprite) {
            const Vec2 size = button->backing->sprite->UnitSize();
            if (size.x > 0 && size.y > 0) return size.x / size.y;
        }
    return 1;
}

void TableSelectView::DismissButtons() {
    for (auto& ref : buttons) {
        TableSelectButton* button = ref.Get();
        if (!button) continue;
        // On its way out a button takes no more taps.
        if (RespondToClick* click = button->respondToClick.Get()) click->enabled = false;
        // One that has not come on screen yet goes at once rather than crossing it; one
        // still sliding in leaves from where it is.
        if (button->TweenYetToMove("enter")) {
            button->GetNode().GetScene().Destroy(&button->GetNode());
            continue;
        }
        if (const Tween* enter = button->GetTween("enter"); enter && enter->activated) {
            button->StopTween("enter");
            if (Tween* leave = button->GetTween("leave"))
                leave->tweenPosition.startPos = ScreenManager::UnitPosToRelativePos(button->GetNode().localPosition.xy());
        }
        button->ActivateTween("leave");
    }
    buttons.clear();
}

TableSelectButton* TableSelectView::ButtonForTable(int table) const {
    for (const auto& button : buttons)
        if (button && button->tableNum == table) return button.Get();
    return nullptr;
}

}  // namespace vexla
