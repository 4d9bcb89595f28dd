/*
 * Records each frame's duration in a sliding window and redraws the bars, both lines, the text and
 * the card from it on every tick. The order inside Update matters: the graph and the text read the
 * window AddFrame has just trimmed, and LayOut measures the text that was just set. Links to nodes
 * and drawables are checked before use, so an overlay with some of them absent still updates the
 * rest. The singleton pointer is taken in Awake and given up on destruction.
 */
#include "menus/PerformanceTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/PrefabManager.h"
#include "layout/ScreenManager.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "widgets/NineCellSprites.h"

namespace vexla {

PerformanceTracker* PerformanceTracker::instance = nullptr;

namespace {

// A number in its shortest plain form (320, 264, 96.5).
std::string Plain(double value) {
    // Six significant digits at most; from a million upwards %g changes to exponent form, so
    // 1000000 gives 1e+06.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string Replaced(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

}  // namespace

void PerformanceTracker::Awake() { instance = this; }

// Gives the drawables below this node that have no picture one shared plain sprite. It is loaded
// at the first such drawable, so nothing is loaded when all have pictures; if loading fails, the
// rest stay without one.
void PerformanceTracker::Start() {
    std::shared_ptr<Sprite> plain;
    for (SpriteDrawable* drawable : GetNode().GetComponentsInChildren<SpriteDrawable>()) {
        if (drawable->sprite) continue;
        if (!plain) {
            plain = LoadSvgSprite(GetPlatform(), plainPicturePath, 16, 16);
            if (!plain) return;
            // The loader hands out a shared pointer, so the scale is changed on a copy and other
            // holders of that sprite keep theirs.
            plain = std::make_shared<Sprite>(*plain);
            // One unit square at scale 1.
            plain->pixelsPerUnit = static_cast<float>(plain->rect.w);
        }
        drawable->sprite = plain;
    }
}

void PerformanceTracker::OnDestroy() {
    // Only the registered tracker clears the pointer; one that has since replaced it in Awake
    // stays registered.
    if (instance == this) instance = nullptr;
}

PerformanceTracker::~PerformanceTracker() {
    // Covers a tracker destroyed without OnDestroy having run, which would leave instance
    // dangling.
    if (instance == this) instance = nullptr;
}

void PerformanceTracker::Update(float dt) {
    AddFrame(dt);
    UpdateGraph();
    if (textElement) textElement->text = OverlayText();
    LayOut();
}

void PerformanceTracker::AddFrame(float duration) {
    frameDurations.push_back(duration);
    // A negative limit counts as 0, which empties the window. If the limit is lowered at run time,
    // the next frame drops the whole surplus at once, oldest first.
    const size_t keep = static_cast<size_t>(std::max(0, maxDurationsForAverage));
    if (frameDurations.size() > keep) frameDurations.erase(frameDurations.begin(), frameDurations.end() - keep);
}

float PerformanceTracker::GetAverageFPS() const {
    if (frameDurations.empty()) return 0;
    double sum = 0;
    // This averages rates, not durations: frames of 0.01 s and 0.03 s give (100 + 33.3) / 2 =
    // 66.7, although two frames in 0.04 s are 50 per second.
    for (float d : frameDurations) sum += RateOf(d);
    return static_cast<float>(sum / frameDurations.size());
}

// With 60 expected, an average of 50 is red, 57 yellow and 60 green.
Colour PerformanceTracker::AverageLineColour(float average, float expected) {
    if (average < 0.9f * expected) return {1, 0, 0, 1};
    if (average < expected) return {1, 1, 0, 1};
    return {0, 1, 0, 1};
}

void PerformanceTracker::UpdateGraph() {
    Node* graph = graphHolder.Get();
    if (!graph) return;
    const size_t n = frameDurations.size();
    // Cells are added as frames arrive and never removed.
    while (pointCells.size() < n && PrefabManager::instance) {
        Node* cell = PrefabManager::instance->Instantiate("performancePoint", graph);
        // The cell count did not grow, so going on would loop forever; the next tick tries again.
        if (!cell) break;
        pointCells.emplace_back(cell);
    }

    // The graph's full height stands for twice the expected rate, or for the fastest held frame if
    // that is higher, so no rate lands above the square. With 60 expected and no frame over 120,
    // the expected line sits at 60 / 120 - 0.5 = 0, the middle.
    float scale = 2 * expectedFPS;
    for (float d : frameDurations) scale = std::max(scale, RateOf(d));
    // Guards the divisions below against a scale of 0; the negated comparison stops at NaN too.
    if (!(scale > 0)) return;
    const float average = GetAverageFPS();
    if (Node* line = graphExpectedLine.Get()) line->localPosition = {0, expectedFPS / scale - 0.5f, -0.1f};
    if (Node* line = graphAverageLine.Get()) line->localPosition = {0, average / scale - 0.5f, -0.5f};
    if (SpriteDrawable* sprite = averageLineSprite.Get()) sprite->tint = AverageLineColour(average, expectedFPS);

    for (size_t i = 0; i < n && i < pointCells.size(); ++i) {
        Node* cell = pointCells[i].Get();
        if (!cell) continue;
        // Bars share the unit width evenly, oldest on the left: with four frames the centres are
        // -0.375, -0.125, 0.125 and 0.375, each bar 0.25 wide.
        cell->localPosition = {(i + 0.5f) / n - 0.5f, RateOf(frameDurations[i]) / scale - 0.5f, -0.2f};
        cell->localScale.x = 1.0f / n;
    }
}

std::string PerformanceTracker::FormatHundredths(double value) {
    const double rounded = std::round(value * 100) / 100;
    // Tested after rounding, so 0.004 gives an empty text as well; infinities and NaN do the same.
    if (rounded == 0 || !std::isfinite(rounded)) return "";
    char buffer[48];
    // Two decimals are always printed, so stripping zeros stops at the point at the latest: 100.00
    // becomes "100." and then "100", not "1".
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // No zero before the point: 0.5 is ".5".
    if (text.starts_with("0.")) text.erase(0, 1);
    else if (text.starts_with("-0.")) text.erase(1, 1);
    return text;
}

std::string PerformanceTracker::OverlayText() const {
    Platform& platform = GetPlatform();
    // In the default rounding mode halves go to the even number, so both 59.5 and 60.5 show as 60.
    std::string text = Plain(std::nearbyint(GetAverageFPS())) + " FPS\n";

    const Rect safe = platform.Screen().SafeArea();
    // Each space becomes a line break, which puts the four values on lines of their own and keeps
    // the text narrow.
    text += Replaced("x:" + Plain(safe.x) + ", y:" + Plain(safe.y) + ", width:" + Plain(safe.w) +
                         ", height:" + Plain(safe.h),
                     ' ', '\n') +
            "\n";
    text += Replaced(platform.Device().DeviceUniqueIdentifier(), '-', '\n') + "\n";

    // The safe area's own pixels over the density. (Converting its unit size would scale it
    // by the whole screen's height, overstating it by the notch on a notched phone.)
    const float widthInches = ScreenManager::PixelDistanceToInches(safe.w);
    const float heightInches = ScreenManager::PixelDistanceToInches(safe.h);
    const double diagonal = std::sqrt(double(widthInches) * widthInches + double(heightInches) * heightInches);
    text += Plain(platform.Screen().Dpi()) + " dpi\n Screen width: " +
            FormatHundredths(ScreenManager::InchesToCentimetres(widthInches)) + "cm\n Screen height: " +
            FormatHundredths(ScreenManager::InchesToCentimetres(heightInches)) + "cm\n Screen diagonal: " +
            FormatHundredths(diagonal) + "in";
    return text;
}

void PerformanceTracker::LayOut() {
    Node* holder = textHolder.Get();
    if (!holder || !ScreenManager::instance) return;
    // The safe area's top-right corner; the graph hangs one unit in from it.
    const Vec2 corner = ScreenManager::RelativePosToUnitPos({0.5f, 0.5f});
    holder->localPosition = {corner.x, corner.y, -10};
    if (Node* graph = graphHolder.Get()) graph->localPosition = holder->localPosition + Vec3{-1, -1, 0};

    // The text right-aligned under the graph, its lines a fixed share of the screen's height.
    TextDrawable* text = textElement.Get();
    if (!text) return;
    Node& textNode = text->GetNode();
    const Vec2 size = text->UnitSize();
    // The text does not end in a line break, so there is one more line than there are breaks.
    const int lines = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
    // Never smaller than a twentieth of an inch, so a small landscape phone can read it.
    const float lineUnits =
        std::max(0.022f * ScreenManager::instance->unitDimensions.y, ScreenManager::InchesToUnits(0.05f));
    // Scales the whole block so that each line gets lineUnits: ten lines of 0.2 units in a text 4
    // units high give 0.5. A text without height keeps scale 1, avoiding a division by zero.
    const float scale = size.y > 0 ? lineUnits * lines / size.y : 1;
    textNode.localScale = {scale, scale, 1};
    const Vec2 drawn = size * scale;
    constexpr float kInset = 0.5f, kGap = 0.1f;
    // Relative to the corner, the graph covers -1.5 to -0.5 on both axes; the text starts kGap
    // below it, flush with its right edge.
    const Vec2 textTopRight{-kInset, -1.5f - kGap};
    // The node is on the text's right edge (right-aligned) and its middle height.
    const float right = text->alignment == TextAlignment::Right  ? 0
                        : text->alignment == TextAlignment::Left ? drawn.x
                                                                 : drawn.x / 2;
    textNode.localPosition = {textTopRight.x - right, textTopRight.y - drawn.y / 2, 0};

    if (Node* card = backing.Get()) {
        constexpr float kMargin = 0.1f;
        // Text widths are measured a little short of what is drawn: a wider margin on the left.
        const float left = std::min(-1.5f, textTopRight.x - drawn.x) - 3 * kMargin;
        // These edges are relative to the corner too. For a text 2 units wide, left is -2.5 - 0.3
        // = -2.8 and right is -0.4, so the card is 2.4 wide; a text narrower than the graph leaves
        // the graph's own left edge in charge.
        const float right = -kInset + kMargin;
        const float top = -kInset + kMargin;
        const float bottom = textTopRight.y - drawn.y - kMargin;
        card->localPosition = {corner.x + (left + right) / 2, corner.y + (top + bottom) / 2, -9.6f};
        // The scale serves as the size in units because the plain picture from Start measures one
        // unit at scale 1.
        card->localScale = {right - left, top - bottom, 1};
    }
}

}  // namespace vexla
