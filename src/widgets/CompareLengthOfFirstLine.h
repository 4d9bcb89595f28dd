#pragma once
// The order in which the screen line-breaking fitter tries its candidates: longest first
// line first, then longest second line, and so on; a text that is a line-for-line prefix
// of another comes first. Lengths count characters (UTF-8 code points), not bytes.
#include <string_view>

namespace vexla {

class CompareLengthOfFirstLine {
public:
    // Negative when a comes first, positive when b comes first, 0 when neither.
    static int Compare(std::string_view textA, std::string_view textB);
    // As a strict weak order for std::sort.
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

}  // namespace vexla
