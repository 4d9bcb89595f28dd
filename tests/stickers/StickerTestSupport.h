/*
 * Turns short specs of sticker packs into JSON text and runs a StickerCollectionManager on it, in
 * a scene of its own over a fake platform. A SourceSpec goes through MakeSource into the fake
 * resources under the manager's default asset name, and Restart creates the manager with that same
 * name. Stored stickers live in the platform's preferences, outside the scene, so they outlast
 * each manager. LogLines stands apart and takes over the log sink for its own lifetime.
 */
#pragma once
// Small sticker sources and a scene holding just the sticker collection, for the sticker
// tests. Restart() frees the scene and builds it again over the same preference store, as
// a new run of the game would.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "stickers/StickerCollectionManager.h"

namespace vexla::testing {

struct PackSpec {
    std::string id;
    int stickerCount = 4;
};

struct SourceSpec {
    std::vector<PackSpec> packs;
    std::vector<std::string> automatic;
    std::vector<int> thresholds{5, 15};
    std::vector<std::pair<std::string, int>> earnedPerTurn{{"0", 3}};
};

// Sticker ids are "s0", "s1", …; pictures "stickers/<pack>/s<i>.png".
inline std::string StickerId(int i) { return "s" + std::to_string(i); }

inline nlohmann::ordered_json MakeSource(const SourceSpec& setup) {
    // ordered_json keeps keys in the order they are added, so packs and stickers stay in the order
    // of the spec. Sorted keys would put "s10" before "s2".
    nlohmann::ordered_json j;
    j["awardedStickerCount"] = 3;
    j["stickersEarnedPerTurn"] = nlohmann::ordered_json::object();
    for (auto& [count, n] : setup.earnedPerTurn) j["stickersEarnedPerTurn"][count] = n;
    j["maxGalleryTime"] = 30.0;
    j["galleryCountdownTime"] = 10.0;
    j["stickerRevealMaxTime"] = 20.5;
    j["stickerCountsForUnlock"] = setup.thresholds;
    j["automaticallyUnlockedBundles"] = setup.automatic;
    j["pictureBundles"] = nlohmann::ordered_json::object();
    for (auto& pack : setup.packs) {
        auto& p = j["pictureBundles"][pack.id];
        p["title"] = "Title " + pack.id;
        p["buttonImage"] = "stickers/previews/" + pack.id + ".png";
        // Set even when stickerCount is 0, so that such a pack has an empty object here and not a
        // missing key.
        p["stickers"] = nlohmann::ordered_json::object();
        for (int i = 0; i < pack.stickerCount; ++i)
            p["stickers"][StickerId(i)] = {{"name", "Name " + std::to_string(i)},
                                           {"image", "stickers/" + pack.id + "/" + StickerId(i) + ".png"}};
    }
    return j;
}

// n packs "p0" … with the given number of stickers each.
inline std::vector<PackSpec> Packs(int n, int stickerCount) {
    std::vector<PackSpec> packs;
    for (int i = 0; i < n; ++i) packs.push_back({"p" + std::to_string(i), stickerCount});
    return packs;
}

// Collects log lines with their level while alive.
class LogLines {
public:
    LogLines() {
        // The sink holds this object's address and only stores the lines, without passing them to
        // the sink it replaced. Nested collectors must end in reverse order, or the last to go
        // would put back a sink whose object is gone.
        previous = SetLogSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : others).emplace_back(line);
        });
    }
    ~LogLines() { SetLogSink(previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool HasError(std::string_view text) const { return Find(errors, text); }
    bool Contains(std::string_view text) const { return Find(errors, text) || Find(others, text); }
    void Clear() {
        errors.clear();
        others.clear();
    }
    std::vector<std::string> errors, others;

private:
    static bool Find(const std::vector<std::string>& lines, std::string_view text) {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    LogSink previous;
};

class StickerWorld {
public:
    explicit StickerWorld(unsigned seed = 1) : platform(seed) {}
    ~StickerWorld() { scene.reset(); }

    // Declared before the scene, which is built on it and so has to be destroyed first.
    FakePlatform platform;
    std::unique_ptr<Scene> scene;

    void SetSource(const std::string& text) {
        platform.resources.texts[StickerCollectionManager::kDefaultSourceAsset] = text;
    }
    StickerCollectionManager& Start(const SourceSpec& setup, int stickersToAward = 3) {
        SetSource(MakeSource(setup).dump());
        return Restart(stickersToAward);
    }
    StickerCollectionManager& Restart(int stickersToAward = 3) {
        // Frees the old scene before the new one is built; the assignment alone would keep both
        // alive during construction. References returned by an earlier Start or Restart dangle
        // from here on.
        scene.reset();
        scene = std::make_unique<Scene>(platform);
        Node* node = scene->CreateNode("Managers");
        return *node->AddComponent<StickerCollectionManager>(StickerCollectionManager::kDefaultSourceAsset,
                                                             stickersToAward);
    }

    // Stores "owned" copies of the first n stickers of a pack (before Start/Restart).
    void StoreOwned(const std::string& packId, int n, int copies = 1) {
        // With copies = 2 each stored text is "2_0". n is not checked against the number of
        // stickers in the pack.
        for (int i = 0; i < n; ++i)
            platform.prefs.SetString(StickerCollectionManager::StickerKey(packId, StickerId(i)),
                                     std::to_string(copies) + "_0");
    }
};

}  // namespace vexla::testing
