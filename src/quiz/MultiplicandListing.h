#pragma once
// Extra multiplicands that join the quiz when a given table is selected (scene value).
#include <vector>

namespace vexla {

struct MultiplicandListing {
    int sourceNumber = 0;
    std::vector<int> multiplicands;

    bool operator==(const MultiplicandListing&) const = default;
};

}  // namespace vexla
