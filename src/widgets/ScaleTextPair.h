#pragma once
// The best line breaking found so far while fitting a text: the text and its scale.
#include <string>

namespace vexla {

struct ScaleTextPair {
    std::string text;
    float scale = 0;
};

}  // namespace vexla
