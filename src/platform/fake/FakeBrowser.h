#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/IBrowser.h"

namespace vexla {

class FakeBrowser : public IBrowser {
public:
    bool canOpen = true;
    std::vector<std::string> opened;
    // Failures to report at the next TakeLaunchFailures (a browser that did not start).
    std::vector<std::string> laterFailures;
    bool OpenUrl(const std::string& url) override {
        if (!canOpen) return false;
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> TakeLaunchFailures() override { return std::exchange(laterFailures, {}); }
};

}  // namespace vexla
