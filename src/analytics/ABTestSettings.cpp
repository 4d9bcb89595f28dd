/*
 * Settles which option of one A/B test applies and saves it in the preference store under a key
 * built from the test id, so later runs find it again.
 */
#include "analytics/ABTestSettings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla {

namespace {
constexpr const char* kNoChoice = "<<<NONE>>>";
}

std::string ABTestSettings::GetSaveDataPath() const { return "ABTest:" + testId; }

void ABTestSettings::SaveChoice() const { Platform::Current().Prefs().SetString(GetSaveDataPath(), chosenOption); }

void ABTestSettings::InitialiseFromSaveData() {
    if (defaultOption.empty() && !stringOptions.empty()) defaultOption = stringOptions.front();
    if (shouldFixToDefault) {
        // A pinned default is saved too, so it stays the choice after unpinning if it is still
        // listed.
        chosenOption = defaultOption;
    } else if (stringOptions.empty()) {
        LogError("A/B test " + testId + " has no options; it chooses nothing");
        chosenOption = defaultOption;
        // Returning here leaves any earlier stored choice untouched.
        return;
    } else {
        const std::string stored = Platform::Current().Prefs().GetString(GetSaveDataPath(), kNoChoice);
        if (std::find(stringOptions.begin(), stringOptions.end(), stored) != stringOptions.end()) {
            chosenOption = stored;
        } else {
            const int count = static_cast<int>(stringOptions.size());
            // The index must stay below count.
            chosenOption = stringOptions[static_cast<size_t>(Platform::Current().Random().Range(0, count))];
        }
    }
    SaveChoice();
}

}  // namespace vexla
