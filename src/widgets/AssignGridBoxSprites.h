#pragma once
// Skins a grid box: each cell gets the collection's sprite whose identifier is the cell's
// name. Runs on its first frame and when a holder generates a box from a template that
// carries it.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "widgets/SpriteCollection.h"

namespace vexla {

class GridBox;

class AssignGridBoxSprites : public Component {
public:
    // The box to skin; the first one on this node or below when empty.
    Ref<GridBox> target;
    SpriteCollection sprites;

    void Start() override { Apply(); }
    void Apply();
};

}  // namespace vexla
