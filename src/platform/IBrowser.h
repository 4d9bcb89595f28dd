#pragma once
// Opening an address in the platform's browser.
#include <string>

namespace vexla {

class IBrowser {
public:
    virtual ~IBrowser() = default;
    // Opens the address in the platform's browser. False when nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace vexla
