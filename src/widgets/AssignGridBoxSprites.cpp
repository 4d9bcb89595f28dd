/*
 * Finds the grid box once and gives each cell the sprite of its own name.
 */
#include "widgets/AssignGridBoxSprites.h"

#include "platform/Node.h"
#include "widgets/GridBox.h"

namespace vexla {

void AssignGridBoxSprites::Apply() {
    if (!target) target = GetNode().GetComponentInChildren<GridBox>();
    GridBox* box = target.Get();
    if (!box) return;
    // SetSpriteForCell ignores names missing from this map, so it has to be filled first.
    if (box->cellDrawables.empty()) box->RefreshCellDrawables();
    for (const auto& cell : box->cells)
        if (Node* n = cell.Get()) box->SetSpriteForCell(n->name, sprites.GetSprite(n->name));
}

}  // namespace vexla
