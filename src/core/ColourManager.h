#pragma once
// Named colours.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vexla {

struct ColourListing {
    std::string identifier;
    Colour colour;
};

class ColourManager : public Component {
public:
    static ColourManager* instance;

    std::vector<ColourListing> colours;

    void Awake() override;
    void OnDestroy() override;

    // The colour of the first listing with that identifier; opaque black when none.
    Colour GetColour(std::string_view identifier) const;
};

}  // namespace vexla
