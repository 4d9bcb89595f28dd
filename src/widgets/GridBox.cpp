/*
 * Places and stretches nine named cells so that they form one bordered box. Each fit method ends
 * in FitAroundUnitSize: the inside variants first take the border off the size, and the screen
 * variants first convert to units. Sprites and colours go through cellDrawables, which has to be
 * rebuilt with RefreshCellDrawables after cells are added, removed or renamed.
 */
#include "widgets/GridBox.h"

#include <algorithm>

#include "layout/ScreenManager.h"
#include "platform/Log.h"
#include "widgets/GridCellLayout.h"

namespace vexla {

void GridBox::Awake() { RefreshCellDrawables(); }

void GridBox::RefreshCellDrawables() {
    // Of two cells with the same name the later one ends up in the map, whereas CellWithName
    // returns the first.
    cellDrawables.clear();
    for (const auto& cell : cells)
        if (Node* n = cell.Get()) cellDrawables[n->name] = n->GetComponent<SpriteDrawable>();
}

Node* GridBox::CellWithName(std::string_view name) const {
    for (const auto& cell : cells)
        if (Node* n = cell.Get(); n && n->name == name) return n;
    return nullptr;
}

// An unknown name or a cell without a drawable is ignored; a null sprite is stored and empties the
// cell.
void GridBox::SetSpriteForCell(std::string_view cellName, std::shared_ptr<Sprite> sprite) {
    auto it = cellDrawables.find(cellName);
    if (it != cellDrawables.end() && it->second) it->second->sprite = std::move(sprite);
}

std::shared_ptr<Sprite> GridBox::SpriteForCell(std::string_view cellName) const {
    auto it = cellDrawables.find(cellName);
    return it != cellDrawables.end() && it->second ? it->second->sprite : nullptr;
}

// unitSize is the inner area and the border lies outside it: 4 by 2 with a border of 0.5 gives a
// calculated size of 5 by 3.
void GridBox::FitAroundUnitSize(Vec2 unitSize, float borderThickness) {
    for (const GridCellLayout& layout : LayOutNineCells(unitSize, borderThickness)) {
        Node* cell = CellWithName(layout.name);
        if (!cell) continue;
        cell->localPosition = layout.position;
        const std::shared_ptr<Sprite> sprite = SpriteForCell(layout.name);
        const Vec2 own = sprite ? sprite->UnitSize() : Vec2{};
        if (own.x > 0 && own.y > 0) {
            // Wanted size over the sprite's own: a sprite 0.5 wide filling 4 units gets 8. A
            // sprite of another size therefore needs a new fit.
            cell->localScale = {layout.unitSize.x / own.x, layout.unitSize.y / own.y, 1};
        } else {
            // A cell without a sprite draws nothing; keep it from taking any size.
            cell->localScale = {0, 0, 1};
        }
    }
    _calculatedSize = {unitSize.x + 2 * borderThickness, unitSize.y + 2 * borderThickness};
}

void GridBox::FitInsideUnitSize(Vec2 unitSize, float borderThickness) {
    const float b = BorderInside(unitSize, borderThickness);
    // The same b is subtracted here and added back by the call: a width of 4 with b at 0.5 leaves
    // 3 inside and totals 4 again.
    FitAroundUnitSize({std::max(unitSize.x - 2 * b, 0.0f), std::max(unitSize.y - 2 * b, 0.0f)}, b);
}

void GridBox::FitAroundScreenRelativeSize(Vec2 screenSize, float borderThickness) {
    // The border is converted as one distance, not as a point, so it is equally thick on both
    // axes.
    FitAroundUnitSize(ScreenManager::RelativePosToUnitPos(screenSize),
                      ScreenManager::RelativeDistanceInUnits(borderThickness));
}

void GridBox::FitInsideScreenRelativeSize(Vec2 screenSize, float borderThickness) {
    FitInsideUnitSize(ScreenManager::RelativePosToUnitPos(screenSize),
                      ScreenManager::RelativeDistanceInUnits(borderThickness));
}

// Replaces the whole tint, alpha included.
void GridBox::ApplyColour(Colour colour) {
    for (auto& [name, drawable] : cellDrawables)
        if (drawable) drawable->tint = colour;
}

}  // namespace vexla
