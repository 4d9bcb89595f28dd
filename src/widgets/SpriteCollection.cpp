/*
 * Finds a sprite by linear search; a matching listing may itself hold null.
 */
#include "widgets/SpriteCollection.h"

namespace vexla {

std::shared_ptr<Sprite> SpriteCollection::GetSprite(std::string_view identifier) const {
    for (const auto& l : spriteListings)
        if (l.identifier == identifier) return l.sprite;
    return nullptr;
}

}  // namespace vexla
