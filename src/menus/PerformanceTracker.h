#pragma once
// The testers' performance overlay in the safe area's top-right corner: the average frame
// rate over the last frames, a graph of those frames' rates against the expected rate (the
// average line red below 90 % of it, yellow below it, green otherwise), and the screen's
// and device's facts. It samples frames only while its node is active, which only a
// tester's tap on the title screen makes it (AnalyticsManager::ToggleViewDebugData).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace vexla {

class Node;
class SpriteDrawable;
class TextDrawable;

class PerformanceTracker : public Component {
public:
    static PerformanceTracker* instance;

    // Durations of the most recent frames in seconds, oldest first.
    std::vector<float> frameDurations;
    int maxDurationsForAverage = 60;
    float expectedFPS = 60;
    Ref<Node> textHolder;
    Ref<TextDrawable> textElement;
    // The graph: one unit square centred on its node.
    Ref<Node> graphHolder;
    Ref<Node> graphAverageLine;
    Ref<SpriteDrawable> averageLineSprite;
    Ref<Node> graphExpectedLine;
    // One bar per held frame, clones of "performancePoint" under graphHolder.
    std::vector<Ref<Node>> pointCells;
    // The dark card behind the graph and the text, so they read on any background.
    Ref<Node> backing;
    // The plain white picture of the card and the lines, loaded when the overlay is first
    // shown (it starts hidden, so a player's start-up never loads it).
    std::string plainPicturePath = "sprites/menus/performance_point.svg";

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    ~PerformanceTracker() override;

    // Adds one frame's duration, keeping the most recent maxDurationsForAverage.
    void AddFrame(float duration);
    // The mean over the held frames of 1 / duration (0 for a duration of 0 or less); 0
    // when no frame is held.
    float GetAverageFPS() const;
    void UpdateGraph();
    // The overlay's text for the current frames, screen and device.
    std::string OverlayText() const;

    // "#.##": at most two decimals, no trailing zeros, no leading zero; 0 gives "".
    static std::string FormatHundredths(double value);
    // The frame rate of one frame: 1 / duration, 0 for a duration of 0 or less.
    static float RateOf(float duration) { return duration > 0 ? 1 / duration : 0; }
    // Red, yellow or green for an average against the expected rate.
    static Colour AverageLineColour(float average, float expected);

private:
    void LayOut();
};

}  // namespace vexla
