#pragma once
#include <string>

#include "platform/ITextMetrics.h"
#include "platform/Math.h"

namespace vexla {

// Every character is charWidth × fontSize wide; each line is lineHeight × fontSize tall.
class FakeTextMetrics : public ITextMetrics {
public:
    float charWidth = 0.5f;
    float lineHeight = 1.0f;
    int measureCount = 0;
    Vec2 Measure(const std::string& font, float fontSize, const std::string& text) override;
};

}  // namespace vexla
