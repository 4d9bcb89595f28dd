#pragma once
// The one component that knows the screen: its pixel size, the safe area in pixels and in
// world units, and the screen's density. Layout code works in fractions of the safe area
// (relative screen positions and dimensions), in units or in inches, converts through the
// static operations below and lays itself out again on "OnScreenResize".
#include "layout/GridDefinition.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace vexla {

class Camera;

class ScreenManager : public Component {
public:
    static ScreenManager* instance;

    // Full screen in pixels, as last measured; (0, 0) before the first measurement.
    Vec2 pixelDimensions;
    // The safe area's size in units, and the world position of its centre.
    Vec2 unitDimensions;
    // Height of the safe area in pixels: the pixels that unitDimensions.y spans.
    float safeAreaPixelHeight = 0;
    Vec2 safeAreaUnitCentre;
    // The scene's orthographic camera; the scene's main camera when not set.
    Ref<Camera> mainCamera;
    // When set, DEBUG_safeArea (pixels, x and y its bottom-left corner) replaces the
    // platform's safe area.
    bool useDEBUG_safeArea = false;
    Rect DEBUG_safeArea{};
    // The space bar saves a screenshot.
    bool DEBUG_allowScreenshots = false;
    // The smallest size a touch target may have, in inches.
    float minimumInchSizeForButtons = 0.4f;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Measures the screen when its pixel size changed; fires "OnScreenResize" then.
    void UpdateScreenSize();

    // ---- Conversions (read the single instance) ----
    static Vec2 RelativePosToUnitPos(Vec2 relative);
    static Vec2 UnitPosToRelativePos(Vec2 unit);
    static float RelativeDistanceInUnits(float relativeDistance);
    static float RelativeDistanceInPixels(float relativeDistance);
    static Vec2 RelativePosToPixels(Vec2 relative);
    static Vec2 PixelPosToRelative(Vec2 pixels);
    static Vec2 PixelPosToUnitPos(Vec2 pixels);
    static float PixelDistanceToInches(float pixels);
    static float InchesToPixels(float inches);
    static float UnitDistanceToInches(float units);
    static float InchesToUnits(float inches);
    static float InchesToCentimetres(float inches);
    static Vec2 BoundUnitDimsForMinInches(Vec2 unitDims);
    static Vec2 BoundRelativeDimsForMinInches(Vec2 relativeDims);
    // A relative centre moved, if need be, so that something of that relative extent
    // around it lies inside the safe area (-0.5 to 0.5); unchanged when it cannot fit.
    static float CentreInsideSafeArea(float centre, float extent);

    // Band-relative positions and sizes: y counts the band between the banner margins at
    // the top and bottom of the safe area, x is as in a relative screen position.
    static float BoundingBannerMarginInUnits();
    static Vec2 RelativePosToUnitPosRelativeToBoundingBanners(Vec2 bandRelative);
    static Vec2 UnitPosToRelativePosRelativeToBoundingBanners(Vec2 unit);

    // ---- Grids ----
    // The grid whose cells hold the largest square for n items in a W × H unit area.
    static GridDefinition OptimalGridForUnitDims(Vec2 unitDims, int itemCount, bool balanceFinalRow);
    static GridDefinition OptimalGridForScreenDims(Vec2 relativeDims, int itemCount, bool balanceFinalRow);

private:
    // Measures the screen of the given pixel size. Fires "OnScreenResize" when fire is set.
    void Measure(int width, int height, bool fire);
    Camera* CameraInUse() const;
    // What the last measurement used besides the screen.
    struct Settings {
        const Camera* camera = nullptr;
        bool useDebug = false;
        Rect debugSafeArea{};
    } measuredWith;
};

}  // namespace vexla
