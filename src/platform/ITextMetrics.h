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
    // How tall a capital letter ("H") of the font is drawn at fontSize, in the same pixels:
    // how large a text reads. Without the font's own figure, 0.7 of the size.
    virtual float CapHeight(const std::string& font, float fontSize) {
        (void)font;
        return 0.7f * fontSize;
    }
};

}  // namespace vexla
