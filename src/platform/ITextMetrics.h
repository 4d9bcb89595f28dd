#pragma once
// The drawn size of a text.
#include <string>

#include "platform/Math.h"

namespace vexla {

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Size in pixels of the text drawn at fontSize: the widest line by the lines' height.
    // Lines break only at "\n".
    virtual Vec2 Measure(const std::string& font, float fontSize, const std::string& text) = 0;
};

}  // namespace vexla
