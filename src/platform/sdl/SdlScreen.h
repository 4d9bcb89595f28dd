/*
 * Keeps the screen numbers that the game reads through IScreen. The size and safe area are pushed
 * in by setters, while Dpi() stays at the fallback until UpdateDpi runs.
 */
#pragma once
#include <optional>

#include "platform/IScreen.h"
#include "platform/Math.h"

struct SDL_Window;

namespace vexla::sdl {

class SdlScreen final : public IScreen {
public:
    Vec2 PixelSize() const override { return pixelSize; }
    float Dpi() const override { return dpi; }
    Rect SafeArea() const override;
    void SetTargetFrameRate(int fps) override;

    int TargetFrameRate() const { return targetFrameRate; }
    void SetPixelSize(Vec2 size) { pixelSize = size; }
    // The display's dpi unless one was given; logs once when falling back.
    void UpdateDpi(SDL_Window* window);
    void SetSafeArea(std::optional<Rect> area) { safeArea = area; }

    // Takes effect at the next UpdateDpi, and only when above zero.
    std::optional<float> givenDpi;
    static constexpr float kFallbackDpi = 160;

private:
    Vec2 pixelSize{540, 960};
    float dpi = kFallbackDpi;
    bool fallbackReported = false;
    // When empty or without area, SafeArea() gives the whole pixel rectangle.
    std::optional<Rect> safeArea;
    int targetFrameRate = 60;
};

}  // namespace vexla::sdl
