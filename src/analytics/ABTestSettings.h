#pragma once
// One A/B test: its id, options, default and pin, and this installation's choice.
#include <string>
#include <vector>

namespace vexla {

class ABTestSettings {
public:
    std::string testId;
    bool shouldFixToDefault = false;
    std::string chosenOption;
    // Empty: the first of stringOptions.
    std::string defaultOption;
    std::vector<std::string> stringOptions;

    // Chooses the option: the default when pinned, else the stored choice when it is still
    // an option, else a random option; then stores the choice. A test without options
    // chooses nothing (empty) and logs an error.
    void InitialiseFromSaveData();
    // "ABTest:" followed by testId.
    std::string GetSaveDataPath() const;
    void SaveChoice() const;
};

}  // namespace vexla
