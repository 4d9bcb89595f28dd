#pragma once
// Assigns the installation to one option of each A/B test, for good.
#include <string>
#include <vector>

#include "analytics/ABTestSettings.h"
#include "platform/Component.h"

namespace vexla {

class ABTestManager : public Component {
public:
    static ABTestManager* instance;

    // Scene data; its order numbers the tests in GetAnalyticsValue.
    std::vector<ABTestSettings> testSettings;

    ABTestManager() = default;
    explicit ABTestManager(std::vector<ABTestSettings> settings) : testSettings(std::move(settings)) {}

    // Sets instance and makes every test's choice.
    void Awake() override;
    void OnDestroy() override;
    // Also clears instance when the scene is freed without destroying its nodes first.
    ~ABTestManager() override;

    // chosenOption of the first test with that id; empty when none.
    std::string GetTestValue(const std::string& testId) const;
    // The same read as a decimal integer; 0 when none or not a number (with a warning).
    int GetTestIntValue(const std::string& testId) const;
    // "0:b,1:20": each test's position and choice, in list order; empty without tests.
    std::string GetAnalyticsValue() const;
};

}  // namespace vexla
