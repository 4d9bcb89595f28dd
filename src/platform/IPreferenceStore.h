#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vexla {

// Strings and integers by key. A write is visible to reads at once; Commit (run by the
// scene at the end of each tick) makes all writes since the last commit durable at once.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void Commit() = 0;
    // Every key with its value as text, sorted by key (a support tool).
    virtual std::vector<std::pair<std::string, std::string>> Entries() const = 0;
};

}  // namespace vexla
