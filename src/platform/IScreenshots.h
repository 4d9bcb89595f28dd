#pragma once
// Saving the last drawn frame.
#include <string>

namespace vexla {

class IScreenshots {
public:
    virtual ~IScreenshots() = default;
    // Saves the last drawn frame as a PNG. False (with an error line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace vexla
