// libFuzzer target for the sticker collection: the source loader and the stored sticker
// values. The input is the source text, then (after the first NUL byte) stored values, one
// a line: "orderedPackIds", "stickercollector_unlockedPackCount", then in turn every pack's
// completion count and every sticker's value, cycling through the lines.
// Build with clang: -fsanitize=fuzzer,address,undefined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "core/StoredValues.h"
#include "stickers/StickerCollectionManager.h"
#include "stickers/StickerCollectionSource.h"

using namespace vexla;

namespace {

using fuzz::Check;
using fuzz::Lines;

}  // namespace

// The same bytes pass through three stages of growing scope: the source parser, single sticker
// values, then a whole StickerCollectionManager on a fake platform. Resources and preferences are
// filled before the manager is created, and no tick is run, so it must be usable straight after
// AddComponent. Broken invariants abort through Check, while calls with discarded results are made
// only to exercise their code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initialiser runs once per process, so the sink is installed on the first input and
    // stays for the later ones.
    static const bool quiet = (SetLogSink([](LogLevel, std::string_view) {}), true);
    (void)quiet;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view sourceText = input.substr(0, split);
    // No NUL gives an empty list, but a NUL as the last byte gives one empty line, which still
    // counts as stored data below. The bytes "a", NUL, "1\n2" give the source "a" and the lines
    // "1" and "2".
    const std::vector<std::string> stored =
        split == std::string_view::npos ? std::vector<std::string>{} : Lines(input.substr(split + 1));

    // The loader on its own.
    std::vector<std::string> problems;
    const StickerCollectionSource source = StickerCollectionSource::Parse(sourceText, problems);
    for (const auto& id : source.automaticallyUnlockedBundles) Check(source.pictureBundles.Contains(id));
    for (const auto& [packId, bundle] : source.pictureBundles) {
        Check(!packId.empty() && packId.find_first_of(",_") == std::string::npos);
        for (const auto& [stickerId, listing] : bundle.stickers) Check(!stickerId.empty() && !listing.image.empty());
    }

    // Stored values on their own.
    for (const auto& line : stored) {
        StickerItemSaveData item;
        item.ApplyStoredValue(line, "fuzz");
        Check(item.awardedCount >= 0);
    }

    // The whole collection over the stored values.
    FakePlatform platform(static_cast<unsigned>(size));
    // The manager gets the same text that was parsed above, so the pack and sticker ids in
    // `source` can be used to build its preference keys.
    platform.resources.texts[StickerCollectionManager::kDefaultSourceAsset] = std::string(sourceText);
    size_t next = 0;
    auto nextLine = [&]() -> std::string {
        if (stored.empty()) return "";
        return stored[next++ % stored.size()];
    };
    if (!stored.empty()) {
        platform.prefs.SetString(StickerCollectionManager::kOrderedPackIdsKey, nextLine());
        // The line is used up even when it is not a number, and the key then stays unset.
        if (auto n = stored::ParseInt(nextLine())) platform.prefs.SetInt(StickerCollectionManager::kUnlockedPackCountKey, *n);
        for (const auto& [packId, bundle] : source.pictureBundles) {
            const std::string count = nextLine();
            // Unlike the unlocked count, text that is not a number is still stored, as a string
            // under a key that otherwise holds an int.
            if (auto n = stored::ParseInt(count)) platform.prefs.SetInt(StickerCollectionManager::CompletionCountKey(packId), *n);
            else platform.prefs.SetString(StickerCollectionManager::CompletionCountKey(packId), count);
            for (const auto& entry : bundle.stickers)
                platform.prefs.SetString(StickerCollectionManager::StickerKey(packId, entry.first), nextLine());
        }
    }

    Scene scene(platform);
    auto* m = scene.CreateNode("Managers")->AddComponent<StickerCollectionManager>(
        StickerCollectionManager::kDefaultSourceAsset, static_cast<int>(size % 7));
    Check(m->collection.stickerCountsForUnlock.size() >= m->orderedPackIds.size());
    // Stored text may name any pack, but an id kept in the order must resolve to a bundle.
    for (const auto& id : m->orderedPackIds) Check(m->GetPictureBundle(id) != nullptr);
    (void)m->GetPacksForPage(4, 0);
    (void)m->GetPacksForPage(4, 1);

    // A copy, so that the empty id can be added as an extra case without touching the manager's
    // own order.
    std::vector<std::string> packs = m->orderedPackIds;
    packs.push_back("");
    for (int round = 0; round < 3; ++round) {
        for (const auto& id : packs) {
            (void)m->PackIsUnlocked(id);
            (void)m->PackWillBeUnlockedNext(id);
            (void)m->StickersUntilUnlockPack(id);
            m->AwardStickers(id);
            const auto& award = m->lastAwardedStickers;
            // The set drops repeats, so an award of a, b, a would compare 2 with 3 and abort. An
            // empty award passes.
            Check(std::set<std::string>(award.begin(), award.end()).size() == award.size());
            for (const auto& stickerId : award) Check(m->GetStickerSaveData(id, stickerId) != nullptr);
        }
    }
    (void)m->GetStickerProgressAnalyticString();
    (void)m->GetFavouritePackAnalyticString();
    return 0;
}
