#pragma once
// The scene values of the analytics managers, from assets/scene/analytics.json:
//
//   { "abTests": [ { "testId": "...", "stringOptions": ["a", "b"],
//                    "defaultOption": "", "shouldFixToDefault": false } ],
//     "promoCodes": { "maxCodesForAnalytics": 5 } }
//
// A missing or malformed file gives an error line naming the file and the problem, and
// the defaults (no tests, 5 codes); a malformed entry is skipped with an error line.
#include <string>
#include <vector>

#include "analytics/ABTestSettings.h"

namespace vexla {

class IResources;

struct AnalyticsSceneValues {
    static constexpr const char* kResourcePath = "scene/analytics.json";

    std::vector<ABTestSettings> abTests;
    int maxCodesForAnalytics = 5;

    static AnalyticsSceneValues Load(IResources& resources, const std::string& resourcePath = kResourcePath);
    // Parses the text; `origin` names the file in error lines.
    static AnalyticsSceneValues Parse(const std::string& text, const std::string& origin);
};

}  // namespace vexla
