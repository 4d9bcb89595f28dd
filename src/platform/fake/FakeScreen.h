/*
 * Reports a screen whose size, dpi and safe area are fields the test sets.
 */
#pragma once
#include "platform/IScreen.h"
#include "platform/Math.h"

namespace vexla {

class FakeScreen : public IScreen {
public:
    Vec2 pixelSize{540, 960};
    float dpi = 160;
    // Empty (zero size) = the whole screen.
    Rect safeArea{};
    int targetFrameRate = 0;

    Vec2 PixelSize() const override { return pixelSize; }
    float Dpi() const override { return dpi; }
    Rect SafeArea() const override {
        // Worked out on each call, so the fallback follows a later change of pixelSize.
        return safeArea.w > 0 && safeArea.h > 0 ? safeArea : Rect{0, 0, pixelSize.x, pixelSize.y};
    }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
};

}  // namespace vexla
