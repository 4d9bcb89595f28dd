/*
 * Passes screenshot requests on to the renderer, which is held by reference and so must outlive
 * this object.
 */
#pragma once
#include <string>

#include "platform/IScreenshots.h"
#include "platform/sdl/SdlRenderer.h"

namespace vexla::sdl {

class SdlScreenshots final : public IScreenshots {
public:
    explicit SdlScreenshots(SdlRenderer& renderer) : renderer(renderer) {}
    bool SaveScreenshot(const std::string& path) override { return renderer.SaveScreenshot(path); }

private:
    SdlRenderer& renderer;
};

}  // namespace vexla::sdl
