#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/IBrowser.h"

namespace vexla::sdl {

// Opens plain http(s) addresses and the game's own pages in the assets folder, never
// through a shell: on a Linux desktop it runs xdg-open itself and watches how it ends
// (SDL's opener reports success whatever happens), elsewhere through SDL. A browser that
// does not launch (the headless driver's) checks the address the same way and then
// reports that nothing opened it.
class SdlBrowser final : public IBrowser {
public:
    std::string assetsDir;
    bool launch = true;
    // xdg-open ending in failure this long after it started still counts as the page not
    // opening; later it is only reaped (it may wait for the browser it started to close).
    std::chrono::milliseconds watchFor{10000};

    ~SdlBrowser() override;
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> TakeLaunchFailures() override;

private:
    struct Launch {
        int pid = 0;
        std::string address;
        std::chrono::steady_clock::time_point started;
        bool watched = true;
    };
    std::vector<Launch> launches;
};

}  // namespace vexla::sdl
