#include "layout/ScreenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/Camera.h"
#include "platform/EventArg.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"

namespace vexla {

ScreenManager* ScreenManager::instance = nullptr;

namespace {
// A zero axis (an empty screen) converts to 0 rather than to an infinite position, which
// would poison every position computed from it.
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0; }

// The screen the manager measures; the current platform's before there is a manager.
IScreen* PlatformScreen() {
    if (ScreenManager::instance) return &ScreenManager::instance->GetPlatform().Screen();
    return Platform::HasCurrent() ? &Platform::Current().Screen() : nullptr;
}

std::string PairText(float a, float b) { return "(" + FloatToText(a) + ", " + FloatToText(b) + ")"; }
}  // namespace

void ScreenManager::Awake() {
    GetPlatform().Screen().SetTargetFrameRate(60);
    instance = this;
    UpdateScreenSize();
}

void ScreenManager::Start() {
    // Scene values (camera, debug safe area) are set after the component was created: when
    // they differ from what the first measurement used, measure again with them.
    const bool sameSettings = measuredWith.camera == CameraInUse() && measuredWith.useDebug == useDEBUG_safeArea &&
                              (!useDEBUG_safeArea || measuredWith.debugSafeArea == DEBUG_safeArea);
    if (sameSettings) return;
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
    if (w > 0 && h > 0) Measure(w, h, true);
}

void ScreenManager::Update(float) {
    UpdateScreenSize();
    if (DEBUG_allowScreenshots && GetPlatform().Input().KeyPressed("Space")) {
        const std::string name = "Screenshot" + std::to_string(GetPlatform().Random().Range(10000, 100000)) + ".png";
        GetPlatform().Screenshots().SaveScreenshot(name);
    }
}

void ScreenManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Camera* ScreenManager::CameraInUse() const {
    if (Camera* c = mainCamera.Get()) return c;
    return GetNode().GetScene().MainCamera();
}

void ScreenManager::UpdateScreenSize() {
    const Vec2 px = GetPlatform().Screen().PixelSize();
    const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
    // A screen of no size (a minimised window) has nothing to lay out on: keep the last
    // measurement until it has a size again.
    if (w <= 0 || h <= 0) return;
    if (pixelDimensions.x == static_cast<float>(w) && pixelDimensions.y == static_cast<float>(h)) return;
    Measure(w, h, true);
}

void ScreenManager::Measure(int width, int height, bool fire) {
    pixelDimensions = {static_cast<float>(width), static_cast<float>(height)};
    measuredWith = {CameraInUse(), useDEBUG_safeArea, DEBUG_safeArea};
    const Rect safe = useDEBUG_safeArea ? DEBUG_safeArea : GetPlatform().Screen().SafeArea();
    Log("Safe area position: " + PairText(safe.x, safe.y));
    Log("Safe area size: " + PairText(safe.w, safe.h));
    safeAreaPixelHeight = safe.h;

    if (Camera* cam = CameraInUse()) {
        safeAreaUnitCentre = cam->ScreenToWorld({safe.x + safe.w * 0.5f, safe.y + safe.h * 0.5f});
        const Vec2 a = cam->ScreenToWorld({safe.x, safe.y});
        const Vec2 b = cam->ScreenToWorld({safe.x + safe.w, safe.y + safe.h});
        unitDimensions = {std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
    } else {
        LogError("ScreenManager has no camera to measure the screen with");
    }
    if (fire && EventManager::instance) EventManager::FireEvent(events::OnScreenResize);
}

// ---- Conversions -----------------------------------------------------------------------

namespace {
Vec2 Units() { return ScreenManager::instance ? ScreenManager::instance->unitDimensions : Vec2{}; }
Vec2 Pixels() { return ScreenManager::instance ? ScreenManager::instance->pixelDimensions : Vec2{}; }
float Dpi() {
    IScreen* s = PlatformScreen();
    return s ? s->Dpi() : 0;
}
// The pixels that the safe area's unit height spans. On a notched screen that is less than
// the whole screen's height: measuring inches against the whole height made every size in
// inches come out too large there, and touch sizes too small.
float SafeAreaHeightPixels() {
    if (ScreenManager::instance && ScreenManager::instance->safeAreaPixelHeight > 0)
        return ScreenManager::instance->safeAreaPixelHeight;
    IScreen* s = PlatformScreen();
    return s ? std::floor(s->PixelSize().y) : 0;
}
}  // namespace

Vec2 ScreenManager::RelativePosToUnitPos(Vec2 r) {
    const Vec2 u = Units();
    return {r.x * u.x, r.y * u.y};
}

Vec2 ScreenManager::UnitPosToRelativePos(Vec2 p) {
    const Vec2 u = Units();
    return {SafeDivide(p.x, u.x), SafeDivide(p.y, u.y)};
}

float ScreenManager::RelativeDistanceInUnits(float d) {
    const Vec2 u = Units();
    return d * std::min(u.x, u.y);
}

float ScreenManager::RelativeDistanceInPixels(float d) {
    const Vec2 p = Pixels();
    return d * std::min(p.x, p.y);
}

Vec2 ScreenManager::RelativePosToPixels(Vec2 r) {
    const Vec2 p = Pixels();
    return {r.x * p.x, r.y * p.y};
}

Vec2 ScreenManager::PixelPosToRelative(Vec2 px) {
    const Vec2 p = Pixels();
    return {SafeDivide(px.x, p.x), SafeDivide(px.y, p.y)};
}

Vec2 ScreenManager::PixelPosToUnitPos(Vec2 px) { return RelativePosToUnitPos(PixelPosToRelative(px)); }

float ScreenManager::PixelDistanceToInches(float pixels) { return pixels / Dpi(); }

float ScreenManager::InchesToPixels(float inches) { return Dpi() * inches; }

float ScreenManager::UnitDistanceToInches(float units) {
    return SafeDivide(units, Units().y) * SafeAreaHeightPixels() / Dpi();
}

float ScreenManager::InchesToUnits(float inches) {
    return SafeDivide(Dpi() * inches, SafeAreaHeightPixels()) * Units().y;
}

float ScreenManager::InchesToCentimetres(float inches) { return inches * 2.54f; }

Vec2 ScreenManager::BoundUnitDimsForMinInches(Vec2 d) {
    const float minInches = instance ? instance->minimumInchSizeForButtons : 0.4f;
    const float m = InchesToUnits(minInches);
    return {std::max(d.x, m), std::max(d.y, m)};
}

Vec2 ScreenManager::BoundRelativeDimsForMinInches(Vec2 r) {
    return UnitPosToRelativePos(BoundUnitDimsForMinInches(RelativePosToUnitPos(r)));
}

float ScreenManager::CentreInsideSafeArea(float centre, float extent) {
    if (!(extent < 1)) return centre;
    return std::clamp(centre, -0.5f + extent / 2, 0.5f - extent / 2);
}

float ScreenManager::BoundingBannerMarginInUnits() {
    return BoundUnitDimsForMinInches(RelativePosToUnitPos({1, 0.1f})).y;
}

Vec2 ScreenManager::RelativePosToUnitPosRelativeToBoundingBanners(Vec2 b) {
    const Vec2 u = Units();
    return {b.x * u.x, b.y * (u.y - 2 * BoundingBannerMarginInUnits())};
}

Vec2 ScreenManager::UnitPosToRelativePosRelativeToBoundingBanners(Vec2 p) {
    const Vec2 u = Units();
    return {SafeDivide(p.x, u.x), SafeDivide(p.y, u.y - 2 * BoundingBannerMarginInUnits())};
}

// ---- Grids -----------------------------------------------------------------------------

GridDefinition ScreenManager::OptimalGridForUnitDims(Vec2 area, int n, bool balanceFinalRow) {
    GridDefinition g;
    n = std::max(n, 0);
    const float W = area.x, H = area.y;

    int columns = 1, rows = 1;
    float best = 0;
    for (int c = 1; c <= n; ++c) {
        const int r = (n + c - 1) / c;
        const float score = std::min(W / static_cast<float>(c), H / static_cast<float>(r));
        // One column is always a candidate: on an area of no size every score is 0, and a
        // grid of one cell for many items would leave most of them without a place.
        if (c == 1 || score > best) {
            best = score;
            columns = c;
            rows = r;
        }
    }
    g.gridDimension = {static_cast<float>(columns), static_cast<float>(rows)};

    for (int i = 1; i <= rows; ++i) g.cellsPerRow.push_back(columns * i <= n ? columns : n - columns * (i - 1));
    g.unitCellSize = {W / static_cast<float>(columns), H / static_cast<float>(rows)};

    const int widest = std::max(1, *std::max_element(g.cellsPerRow.begin(), g.cellsPerRow.end()));
    for (int i = 0; i < rows; ++i) {
        const int k = balanceFinalRow ? g.cellsPerRow[static_cast<size_t>(i)] : widest;
        if (k < 1) continue;
        const float y = -((static_cast<float>(i) + 0.5f) / static_cast<float>(rows) - 0.5f);
        for (int j = 0; j < k; ++j) {
            const float x = (static_cast<float>(columns - k) * 0.5f + static_cast<float>(j) + 0.5f) /
                                static_cast<float>(columns) -
                            0.5f;
            const Vec2 unit{W * x, H * y};
            g.internalRelativeCellLocations.push_back({x, y});
            g.unitCellLocations.push_back(unit);
            g.screenRelativeCellLocations.push_back(UnitPosToRelativePos(unit));
        }
    }
    return g;
}

GridDefinition ScreenManager::OptimalGridForScreenDims(Vec2 relativeDims, int n, bool balanceFinalRow) {
    return OptimalGridForUnitDims(RelativePosToUnitPos(relativeDims), n, balanceFinalRow);
}

}  // namespace vexla
