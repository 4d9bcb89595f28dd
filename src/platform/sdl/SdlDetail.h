#pragma once
// Small pieces of the SDL backend that need no SDL: resource path and web address checks,
// the search for a program on PATH, the per-installation device id, UTF-8 editing, line
// splitting, the UTC offset and a bounded least-recently-used cache.
#include <cstdint>
#include <cstddef>
#include <ctime>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Utf8.h"
#include "platform/WebAddresses.h"

namespace vexla::sdl {

// A resource path may come from a data file, so it must stay inside the assets folder:
// relative, not empty, no ".." segment, no drive letter, no NUL.
bool IsSafeResourcePath(std::string_view path);
// The assets folder joined with a resource path ("" folder = the path itself).
std::string JoinPath(const std::string& dir, const std::string& path);

// The rules for addresses the game opens (platform/WebAddresses.h), here as before.
using vexla::IsFileAddress;
using vexla::IsSafeWebAddress;
using vexla::ShippedPageAddress;

// The first executable regular file called name in the ':'-separated folder list (empty
// entries are skipped: they would mean the current folder).
std::optional<std::string> FindExecutableOnPath(std::string_view name, std::string_view pathList);

// Writes the whole content to file through a temporary file beside it (flushed to disk, then
// renamed over it), so a reader finds the old content or the new, never half. False, with
// the reason, when it cannot; the temporary file is removed then.
bool WriteFileAtomically(const std::string& file, const std::string& content, std::string& reason);

// 32 lower-case hex digits.
bool IsWellFormedDeviceId(std::string_view id);
// The device id kept in dataDir/device-id: read if present and well-formed, else a fresh
// random 128-bit value, written with a temporary file and a rename. When it cannot be kept
// (no folder, read-only) the fresh value is returned for this run and an error is logged.
std::string LoadOrCreateDeviceId(const std::string& dataDir);


// Minutes local time is ahead of UTC at the given moment.
int UtcOffsetMinutes(std::time_t moment);

// A printable, shortened copy of outside text for a log line.
std::string ForLog(std::string_view text, size_t maxLength = 200);

// A map that keeps at most `capacity` entries (and, when maxCost > 0, at most that total
// cost), dropping the least recently used first. The entry just inserted is never dropped.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t capacity, size_t maxCost = 0) : capacity(capacity ? capacity : 1), maxCost(maxCost) {}

    // The value for key, marked as most recently used; nullptr when absent.
    Value* Find(const Key& key) {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        items.splice(items.begin(), items, it->second);
        return &it->second->value;
    }

    Value& Insert(const Key& key, Value value, size_t cost = 0) {
        if (auto it = index.find(key); it != index.end()) {
            totalCost -= it->second->cost;
            items.erase(it->second);
            index.erase(it);
        }
        items.push_front(Entry{key, std::move(value), cost});
        index.emplace(key, items.begin());
        totalCost += cost;
        while (items.size() > 1 && (items.size() > capacity || (maxCost > 0 && totalCost > maxCost))) {
            totalCost -= items.back().cost;
            index.erase(items.back().key);
            items.pop_back();
        }
        return items.front().value;
    }

    // Removes and returns the least recently used value whose key satisfies pred, if any.
    template <class Pred>
    std::optional<Value> TakeOldestWhere(Pred pred) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!pred(it->key)) continue;
            auto entry = std::prev(it.base());
            std::optional<Value> value(std::move(entry->value));
            totalCost -= entry->cost;
            index.erase(entry->key);
            items.erase(entry);
            return value;
        }
        return std::nullopt;
    }
    bool Full() const { return items.size() >= capacity; }

    void Clear() {
        index.clear();
        items.clear();
        totalCost = 0;
    }
    size_t Size() const { return items.size(); }
    size_t TotalCost() const { return totalCost; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    size_t capacity;
    size_t maxCost;
    size_t totalCost = 0;
    std::list<Entry> items;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index;
};

// Combines hashes (boost's recipe). The seed is a size_t for hash tables or a uint64_t for
// frame digests; the two differ where size_t has 32 bits (the browser build).
template <class Seed>
inline void HashCombine(Seed& seed, uint64_t value) {
    const uint64_t s = seed;
    seed ^= static_cast<Seed>(value + 0x9e3779b97f4a7c15ULL + (s << 6) + (s >> 2));
}

}  // namespace vexla::sdl
