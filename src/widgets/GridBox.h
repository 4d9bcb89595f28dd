#pragma once
// A rounded box that stays crisp at any size: nine cell nodes ("tl" … "br"), whose corner
// cells keep their shape at the border thickness, whose edge cells stretch one way and
// whose middle cell stretches both ways (see GridCellLayout.h).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layout/CustomBehaviour.h"
#include "platform/Drawables.h"
#include "platform/Ref.h"

namespace vexla {

class GridBox : public CustomBehaviour {
public:
    // The nine cell nodes (template content).
    std::vector<Ref<Node>> cells;
    // Each cell's node name → the sprite drawable on that node.
    std::map<std::string, Ref<SpriteDrawable>, std::less<>> cellDrawables;
    // Outer size after the last fit, (W + 2b, H + 2b); (0, 0) before the first fit.
    Vec2 _calculatedSize;

    void Awake() override;

    void RefreshCellDrawables();
    Node* CellWithName(std::string_view name) const;
    void SetSpriteForCell(std::string_view cellName, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> SpriteForCell(std::string_view cellName) const;

    // Inner size W × H = unitSize, border b = borderThickness.
    void FitAroundUnitSize(Vec2 unitSize, float borderThickness);
    // Outer size = unitSize; the border is clamped to half of each side.
    void FitInsideUnitSize(Vec2 unitSize, float borderThickness);
    // The same with a relative screen size and a relative distance as border.
    void FitAroundScreenRelativeSize(Vec2 screenSize, float borderThickness);
    void FitInsideScreenRelativeSize(Vec2 screenSize, float borderThickness);

    void ApplyColour(Colour colour);
    Vec2 GetSize() const { return _calculatedSize; }
};

}  // namespace vexla
