/*
 * Appends each URL to a list instead of opening it; while canOpen is false the call fails and
 * records nothing.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/IBrowser.h"

namespace vexla {

class FakeBrowser : public IBrowser {
public:
    bool canOpen = true;
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        if (!canOpen) return false;
        opened.push_back(url);
        return true;
    }
};

}  // namespace vexla
