#pragma once
// The six screens the screenshot scripts use (tests/quizview/quiz_screenshots.sh): a small
// phone, a notched phone and a tablet, each upright and sideways.
#include "platform/Math.h"

namespace vexla::testing {

struct TestScreen {
    const char* name;
    Vec2 pixels;
    float dpi;
    Rect safeArea;  // empty: the whole screen
};

inline constexpr TestScreen kTestScreens[] = {
    {"small portrait", {360, 640}, 320, {}},
    {"small landscape", {640, 360}, 320, {}},
    {"notched portrait", {1080, 2340}, 420, {0, 63, 1080, 2151}},
    {"notched landscape", {2340, 1080}, 420, {126, 0, 2088, 1080}},
    {"tablet portrait", {1536, 2048}, 264, {}},
    {"tablet landscape", {2048, 1536}, 264, {}},
};

}  // namespace vexla::testing
