#pragma once
// Sprites by identifier: the nine cell sprites with which a grid box is skinned.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Drawables.h"

namespace vexla {

struct SpriteListing {
    std::string identifier;
    std::shared_ptr<Sprite> sprite;
};

struct SpriteCollection {
    std::vector<SpriteListing> spriteListings;

    // The sprite of the first listing with that identifier, or nothing.
    std::shared_ptr<Sprite> GetSprite(std::string_view identifier) const;
};

}  // namespace vexla
