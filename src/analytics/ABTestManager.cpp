/*
 * Answers lookups of A/B test choices from a list supplied as scene data. Awake publishes this
 * object through the static pointer and makes each test settle its option; the getters only read
 * those options, so they need Awake to have run first.
 */
#include "analytics/ABTestManager.h"

#include <charconv>

#include "platform/Log.h"

namespace vexla {

ABTestManager* ABTestManager::instance = nullptr;

ABTestManager::~ABTestManager() {
    // The check keeps a manager that woke later in place when an older one is freed.
    if (instance == this) instance = nullptr;
}

void ABTestManager::Awake() {
    instance = this;
    for (auto& test : testSettings) test.InitialiseFromSaveData();
}

void ABTestManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string ABTestManager::GetTestValue(const std::string& testId) const {
    for (const auto& test : testSettings)
        if (test.testId == testId) return test.chosenOption;
    return {};
}

int ABTestManager::GetTestIntValue(const std::string& testId) const {
    for (const auto& test : testSettings) {
        if (test.testId != testId) continue;
        const std::string& text = test.chosenOption;
        int value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // Requiring ptr to reach the end rejects text such as "20px", which from_chars alone would
        // accept as 20.
        if (ec != std::errc() || ptr != end || text.empty()) {
            LogWarning("A/B test " + testId + " option \"" + text + "\" is not a whole number; 0 is used");
            return 0;
        }
        return value;
    }
    return 0;
}

std::string ABTestManager::GetAnalyticsValue() const {
    std::string out;
    for (size_t i = 0; i < testSettings.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(i) + ":" + testSettings[i].chosenOption;
    }
    return out;
}

}  // namespace vexla
