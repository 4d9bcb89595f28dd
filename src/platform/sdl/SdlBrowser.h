#pragma once
#include <string>

#include "platform/IBrowser.h"

namespace vexla::sdl {

// Opens plain http(s) addresses and the game's own pages in the assets folder, through
// SDL (no shell). A browser that does not launch (the headless driver's) checks the
// address the same way and then reports that nothing opened it.
class SdlBrowser final : public IBrowser {
public:
    std::string assetsDir;
    bool launch = true;

    bool OpenUrl(const std::string& url) override;
};

}  // namespace vexla::sdl
