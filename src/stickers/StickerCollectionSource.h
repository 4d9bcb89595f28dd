#pragma once
// The sticker collection source: the packs (picture bundles) and their stickers, the
// thresholds that unlock further packs and the number of new stickers per completion.
// It is read from a JSON text resource; packs and stickers keep the file's order.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexla {

// A small map that keeps its keys in insertion order (the order of a JSON object).
template <class V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;

    // Sets the value under the key; a new key goes to the end, an existing one keeps its place.
    V& Set(const std::string& key, V value) {
        if (V* v = Find(key)) return *v = std::move(value);
        items.emplace_back(key, std::move(value));
        return items.back().second;
    }
    V* Find(std::string_view key) {
        for (auto& item : items)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    const V* Find(std::string_view key) const {
        for (auto& item : items)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(items.size());
        for (auto& item : items) keys.push_back(item.first);
        return keys;
    }

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<value_type> items;
};

// One sticker: its caption and the resource path of its picture (with extension).
struct StickerListing {
    std::string name;
    std::string image;
};

// One pack: its display title, its preview picture and its stickers by id.
struct PictureBundleSource {
    std::string title;
    std::string buttonImage;
    OrderedMap<StickerListing> stickers;
};

struct StickerCollectionSource {
    int awardedStickerCount = 0;  // in the format; unused
    // Decimal text of a pack's completion count → new stickers for the next completion.
    OrderedMap<int> stickersEarnedPerTurn;
    float maxGalleryTime = 0;        // in the format; unused
    float galleryCountdownTime = 0;  // in the format; unused
    float stickerRevealMaxTime = 0;  // in the format; unused
    // Entry k: distinct stickers owned that unlock the k-th pack after the automatic ones.
    std::vector<int> stickerCountsForUnlock;
    std::vector<std::string> automaticallyUnlockedBundles;
    OrderedMap<PictureBundleSource> pictureBundles;

    // Reads the source text. Never throws: every problem (not JSON, a missing or mistyped
    // key, a broken expectation such as fewer than two unlock thresholds or an automatic
    // pack that is not a pack) is appended to problems as a sentence, and whatever is
    // usable is kept. Records that cannot be used are left out:
    //  - a pack id that is empty or holds "," or "_" (the stored pack order and the stored
    //    sticker keys could not tell such ids apart),
    //  - a sticker without a usable picture path,
    //  - automatic packs that are not in pictureBundles, and repeated ones.
    // Picture paths must be relative resource paths without "..".
    static StickerCollectionSource Parse(std::string_view text, std::vector<std::string>& problems);
};

// The sprite resource path of a picture path: the part before the first ".".
std::string SpritePathOf(const std::string& imagePath);

}  // namespace vexla
