#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/IPreferenceStore.h"

namespace vexla {

// Preferences in memory. Commit counts commits and what each one wrote.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void Commit() override;
    std::vector<std::pair<std::string, std::string>> Entries() const override;

    bool Has(const std::string& key) const { return strings.count(key) || ints.count(key); }
    int commitCount = 0;
    size_t lastCommitSize = 0;
    // The keys the latest commit wrote: what a crash right after it would have kept
    // together.
    std::set<std::string> lastCommitKeys;

private:
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    size_t dirty = 0;
    std::set<std::string> dirtyKeys;
};

}  // namespace vexla
