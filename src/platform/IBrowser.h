#pragma once
// Opening an address in the platform's browser.
#include <string>
#include <vector>

namespace vexla {

class IBrowser {
public:
    virtual ~IBrowser() = default;
    // Opens the address in the platform's browser. False when nothing could open it (the
    // log says why).
    virtual bool OpenUrl(const std::string& url) = 0;
    // An opening that OpenUrl started can still fail a moment later, when the handler it
    // ran finds no browser that will start. Why each such failure happened, oldest first,
    // since the last call (each was also logged); asked every frame, so cheap when empty.
    virtual std::vector<std::string> TakeLaunchFailures() { return {}; }
};

}  // namespace vexla
