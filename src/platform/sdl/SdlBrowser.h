#pragma once
#include <string>

#include "platform/IBrowser.h"

namespace vexla::sdl {

class SdlBrowser final : public IBrowser {
public:
    bool OpenUrl(const std::string& url) override;
};

}  // namespace vexla::sdl
