#pragma once
// One code the player typed in, under the kind of code it is ("schoolCode").
#include <string>

namespace vexla {

struct PromoCodeListing {
    std::string identifier;
    std::string typedCode;

    bool operator==(const PromoCodeListing&) const = default;
};

}  // namespace vexla
