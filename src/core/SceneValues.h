#pragma once
// Scene values from a JSON file under assets/scene/ (tuning numbers, lists, names): one
// JSON object whose members the owning subsystem reads with typed getters.
//
// Nothing here throws. A missing, unreadable or malformed file is an error line naming the
// file and the problem, and gives an empty set, so every getter returns its default. A
// value of the wrong kind or out of range is an error line naming the file, the value and
// the problem, and the getter returns its default. An absent value is not an error: the
// default is the value the scene keeps when it sets none.
//
//   SceneValues values = SceneValues::Load("scene/quiz.json");
//   stepGaps = values.GetIntList("stepGaps", stepGaps, {.min = 1, .allowEmpty = false});
#include <climits>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vexla {

class IResources;

// Limits a getter checks (out of range is an error). For lists: whether empty is acceptable.
struct SceneIntRule {
    long long min = INT_MIN;
    long long max = INT_MAX;
    bool allowEmpty = true;
};
struct SceneFloatRule {
    double min = -1e30;
    double max = 1e30;
    bool allowEmpty = true;
};

class SceneValues {
public:
    using IntRule = SceneIntRule;
    using FloatRule = SceneFloatRule;

    // An empty set (every getter gives its default); names `origin` in error lines.
    explicit SceneValues(std::string origin = "(none)");

    // Reads the file through the platform's resources (Platform::Current() when not given).
    static SceneValues Load(const std::string& resourcePath);
    static SceneValues Load(IResources& resources, const std::string& resourcePath);
    // Parses text; `origin` names the file in error lines.
    static SceneValues Parse(std::string_view text, const std::string& origin);

    // The file that error lines name.
    const std::string& Origin() const { return origin; }
    // For a nested set, where it sits in the file ("extraMultiplicandsPerTable[1]").
    const std::string& PathInFile() const { return path; }
    // True when the file was read and holds a JSON object.
    bool IsLoaded() const { return object != nullptr; }
    // Errors reported so far by this set and every set taken from it.
    int ErrorCount() const;
    bool HasErrors() const { return ErrorCount() > 0; }

    bool Has(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue, IntRule rule = {}) const;
    float GetFloat(std::string_view key, float defaultValue, FloatRule rule = {}) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;
    // A list is taken whole or not at all: one bad item rejects the list (with an error).
    std::vector<int> GetIntList(std::string_view key, std::vector<int> defaultValue, IntRule rule = {}) const;
    std::vector<float> GetFloatList(std::string_view key, std::vector<float> defaultValue, FloatRule rule = {}) const;
    std::vector<std::string> GetStringList(std::string_view key, std::vector<std::string> defaultValue) const;
    // A nested object; nothing (and an error when present but not an object) otherwise.
    std::optional<SceneValues> GetObject(std::string_view key) const;
    // Each object of a list of objects; an item that is not an object is skipped with an error.
    std::vector<SceneValues> GetObjectList(std::string_view key) const;

    // An error line for every member whose name is not in `known` (catches misspelt names,
    // which would otherwise be ignored in silence).
    void CheckKnownKeys(std::initializer_list<std::string_view> known) const;
    // An error line about one value, for checks the getters cannot make.
    void ReportError(std::string_view key, std::string_view problem) const;
    // The raw member, for shapes the getters do not cover; nullptr when absent.
    const nlohmann::json* Find(std::string_view key) const;

private:
    SceneValues Nested(std::string nestedPath, const nlohmann::json* nestedObject) const;
    void ReportFileError(std::string_view problem) const;
    std::string Where(std::string_view key) const;

    std::string origin;
    std::string path;
    // Keeps the parsed document alive for nested sets taken from it.
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* object = nullptr;
    std::shared_ptr<int> errors;
};

}  // namespace vexla
