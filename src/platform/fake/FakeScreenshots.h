/*
 * Records the path of each screenshot asked for, writes no file and reports success.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/IScreenshots.h"

namespace vexla {

class FakeScreenshots : public IScreenshots {
public:
    std::vector<std::string> saved;
    bool SaveScreenshot(const std::string& path) override {
        saved.push_back(path);
        return true;
    }
};

}  // namespace vexla
