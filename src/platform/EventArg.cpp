#include "platform/EventArg.h"

#include <cmath>

namespace vexla {

std::string FloatToText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Floats are shown with the digits a float needs, not a double's.
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, res.ptr);
}

}  // namespace vexla
