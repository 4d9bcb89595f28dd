/*
 * Keeps the player's sticker collection: loads the packs from a source asset, fixes the order in
 * which they open, and records in the preference store what has been awarded. Awake runs
 * Initialise, whose steps build on each other: source, pack order, unlock thresholds, then saved
 * progress. From then on saveData is the working copy that the queries read. AwardStickers changes
 * it, recomputes the unlocked packs, stores everything and reports to analytics. The source's pack
 * order and the shuffled orderedPackIds are separate: saveData and the analytics strings follow
 * the first, paging and unlocking the second.
 */
#include "stickers/StickerCollectionManager.h"

#include <algorithm>
#include <climits>

#include "analytics/AnalyticsManager.h"
#include "analytics/QuizEngineValues.h"
#include "core/MathTools.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "core/StoredValues.h"

namespace vexla {

// Null until a manager has run Awake and again after that one goes, so users test it first.
StickerCollectionManager* StickerCollectionManager::instance = nullptr;

namespace {

// Adds in 64 bits and clamps to the int range, so a huge threshold or count from a file or the
// store sticks at the limit and does not overflow, which for int is undefined behaviour.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

}  // namespace

// Saved progress is found by these exact key texts, so a change of format orphans what players
// already have. Pack "sea" gives "stickercollector_sea:completionCount"; the colon keeps it apart
// from the key of a sticker, which has an underscore there.
std::string StickerCollectionManager::CompletionCountKey(const std::string& packId) {
    return "stickercollector_" + packId + ":completionCount";
}

std::string StickerCollectionManager::StickerKey(const std::string& packId, const std::string& stickerId) {
    return "stickercollector_" + packId + "_" + stickerId;
}

// Only keeps the settings; nothing is loaded before Awake.
StickerCollectionManager::StickerCollectionManager(std::string sourceAsset, int stickersToAwardOnComplete)
    : sourceAsset(std::move(sourceAsset)), stickersToAwardOnComplete(stickersToAwardOnComplete) {}

// The newest manager to wake becomes the shared one, replacing any earlier one.
void StickerCollectionManager::Awake() {
    instance = this;
    Initialise();
}

void StickerCollectionManager::OnDestroy() {
    // An older manager that goes after a newer one has woken must not clear the newer one's
    // pointer.
    if (instance == this) instance = nullptr;
}

// Covers a manager that is deleted without OnDestroy, so that the shared pointer does not dangle.
StickerCollectionManager::~StickerCollectionManager() {
    if (instance == this) instance = nullptr;
}

// Starts from empty state, so it can run again to reload. The order of the steps matters: the pack
// order is checked against the loaded source, the thresholds are extended to the length of the
// order, and the saved unlock count is capped by the number of thresholds.
void StickerCollectionManager::Initialise() {
    collection = {};
    orderedPackIds.clear();
    saveData = {};
    lastAwardedStickers.clear();
    LoadSource();
    MakeOrLoadPackOrder();
    ExtendUnlockThresholds();
    PopulateSaveData();
}

void StickerCollectionManager::LoadSource() {
    IResources& resources = GetPlatform().Resources();
    std::string name = sourceAsset;
    // The path is added to the log name only when it tells more than the asset name does.
    if (const std::string path = resources.PathOf(sourceAsset); path != sourceAsset) name += " (" + path + ")";
    const std::string prefix = "Sticker collection source " + name + ": ";

    const auto text = resources.LoadText(sourceAsset);
    if (!text) {
        // The collection stays empty here and Initialise carries on, so later steps must cope with
        // a source that has no packs.
        LogError(prefix + "the file could not be read; no sticker packs are available");
        return;
    }
    std::vector<std::string> problems;
    collection = StickerCollectionSource::Parse(*text, problems);
    // Problems are reported but do not stop the load: whatever Parse returned is used.
    for (const auto& problem : problems) LogError(prefix + problem);
}

// Reads the comma-separated order from the store, or makes one and stores it, so a player keeps
// the same order from one start to the next.
void StickerCollectionManager::MakeOrLoadPackOrder() {
    IPreferenceStore& prefs = GetPlatform().Prefs();
    const std::string stored = stored::ReadText(prefs, kOrderedPackIdsKey, "", "a new order is made");
    if (!stored.empty()) {
        std::vector<std::string> unknown;
        size_t start = 0;
        // After the last piece start is one past the size, which ends the loop: for "a,b" (size 3)
        // it goes 0, 2, 4. Empty pieces, as from a trailing comma, are skipped.
        while (start <= stored.size()) {
            size_t end = stored.find(',', start);
            if (end == std::string::npos) end = stored.size();
            std::string id = stored.substr(start, end - start);
            start = end + 1;
            if (id.empty()) continue;
            // Unknown ids are collected for a single log entry; of a repeated id only the first
            // place counts.
            if (!collection.pictureBundles.Contains(id)) unknown.push_back(id);
            else if (std::find(orderedPackIds.begin(), orderedPackIds.end(), id) == orderedPackIds.end())
                orderedPackIds.push_back(std::move(id));
        }
        if (!unknown.empty())
            LogError("Stored sticker pack order \"" + std::string(kOrderedPackIdsKey) + "\" names packs that are not in " +
                     sourceAsset + ": " + Join(unknown, ", ") + "; they are left out");
        // The stored order is kept even when the source has no packs (a broken file), so
        // that it is still there once the file is sound again.
        if (!orderedPackIds.empty() || collection.pictureBundles.empty()) return;
        LogError("Stored sticker pack order names none of the packs of " + sourceAsset + "; a new order is made");
    }

    // The automatic packs go first because the unlock checks count them off from the front of the
    // order. The others follow shuffled, without those already placed.
    for (const auto& id : collection.automaticallyUnlockedBundles) orderedPackIds.push_back(id);
    const std::vector<std::string> ids = collection.pictureBundles.Keys();
    for (int index : MathTools::ShuffledIndexList(static_cast<int>(ids.size()))) {
        const std::string& id = ids[index];
        if (std::find(orderedPackIds.begin(), orderedPackIds.end(), id) == orderedPackIds.end())
            orderedPackIds.push_back(id);
    }
    // An empty order is not written, so a source without packs leaves nothing in the store to be
    // read back later.
    if (!orderedPackIds.empty()) prefs.SetString(kOrderedPackIdsKey, Join(orderedPackIds, ","));
}

// Carries the list on at an even step until it has at least one threshold for each ordered pack.
void StickerCollectionManager::ExtendUnlockThresholds() {
    auto& counts = collection.stickerCountsForUnlock;
    // The step is the difference of the last two entries. With fewer than two (a broken
    // source, already reported) the list is taken to start from 0.
    if (counts.empty()) counts.push_back(0);
    // With 5, 12 and four packs the step is 7 and the list becomes 5, 12, 19, 26. A single entry
    // of 10 is its own step: 10, 20, 30, 40.
    const int step = counts.size() >= 2 ? counts[counts.size() - 1] - counts[counts.size() - 2] : counts.back();
    while (counts.size() < orderedPackIds.size()) counts.push_back(SaturatingAdd(counts.back(), step));
}

// Builds one record per pack and sticker of the source, in source order, and fills it from the
// store. Stored entries for stickers that the source does not list are not read.
void StickerCollectionManager::PopulateSaveData() {
    IPreferenceStore& prefs = GetPlatform().Prefs();
    saveData = {};
    const int maxUnlocked = static_cast<int>(collection.stickerCountsForUnlock.size());
    // Unlocks are counted by thresholds, so a stored count above their number is cut down to it.
    saveData.unlockedPackCount = std::min(stored::ReadCount(prefs, kUnlockedPackCountKey), maxUnlocked);
    for (const auto& [packId, bundle] : collection.pictureBundles) {
        StickerPackSaveData pack;
        pack.packId = packId;
        pack.completionCount = stored::ReadCount(prefs, CompletionCountKey(packId));
        for (const auto& entry : bundle.stickers) {
            StickerItemSaveData item;
            item.stickerId = entry.first;
            const std::string key = StickerKey(packId, entry.first);
            item.ApplyStoredValue(stored::ReadText(prefs, key, "", "the sticker is not owned"), key);
            pack.stickers.push_back(std::move(item));
        }
        saveData.stickerPacks.push_back(std::move(pack));
    }
}

// Writes each sticker and pack, changed or not, under the same keys that PopulateSaveData reads.
void StickerCollectionManager::StoreSaveData() {
    IPreferenceStore& prefs = GetPlatform().Prefs();
    for (const auto& pack : saveData.stickerPacks)
        for (const auto& item : pack.stickers) prefs.SetString(StickerKey(pack.packId, item.stickerId), item.ToStoredValue());
    for (const auto& pack : saveData.stickerPacks) prefs.SetInt(CompletionCountKey(pack.packId), pack.completionCount);
    prefs.SetInt(kUnlockedPackCountKey, saveData.unlockedPackCount);
}

void StickerCollectionManager::UpdatePackUnlockCount() {
    const int total = GetTotalUniqueOwnedStickers();
    int lastReached = -1;
    const auto& counts = collection.stickerCountsForUnlock;
    // Takes the last threshold reached, so the list is expected to rise. With 5, 12, 19 and a
    // total of 13 the last index is 1, which makes two unlocked packs; below 5 it stays -1 and
    // makes none.
    for (size_t i = 0; i < counts.size(); ++i)
        if (total >= counts[i]) lastReached = static_cast<int>(i);
    saveData.unlockedPackCount = lastReached + 1;
    StoreSaveData();
}

const PictureBundleSource* StickerCollectionManager::GetPictureBundle(const std::string& packId) const {
    return collection.pictureBundles.Find(packId);
}

// Null when either the pack or the sticker in it is unknown.
const StickerListing* StickerCollectionManager::GetStickerListing(const std::string& packId,
                                                                  const std::string& stickerId) const {
    const PictureBundleSource* bundle = GetPictureBundle(packId);
    return bundle ? bundle->stickers.Find(stickerId) : nullptr;
}

// The pointer leads into saveData, so it must not be kept across Initialise, which rebuilds the
// list.
const StickerPackSaveData* StickerCollectionManager::FindPackSaveData(const std::string& packId) const {
    for (const auto& pack : saveData.stickerPacks)
        if (pack.packId == packId) return &pack;
    return nullptr;
}

StickerPackSaveData* StickerCollectionManager::GetStickerPackSaveData(const std::string& packId) {
    // This method is not const, so the cast only restores the write access that the shared const
    // lookup takes away.
    return const_cast<StickerPackSaveData*>(FindPackSaveData(packId));
}

StickerItemSaveData* StickerCollectionManager::GetStickerSaveData(const std::string& packId,
                                                                 const std::string& stickerId) {
    StickerPackSaveData* pack = GetStickerPackSaveData(packId);
    if (!pack) return nullptr;
    for (auto& item : pack->stickers)
        if (item.stickerId == stickerId) return &item;
    return nullptr;
}

int StickerCollectionManager::GetTotalStickersInPack(const std::string& packId) const {
    const PictureBundleSource* bundle = GetPictureBundle(packId);
    return bundle ? static_cast<int>(bundle->stickers.size()) : 0;
}

// Counts different stickers, not copies: one awarded three times counts once. Unlocking builds on
// this, so repeats bring no pack closer.
int StickerCollectionManager::GetUniqueOwnedStickerCountInPack(const std::string& packId) const {
    const StickerPackSaveData* pack = FindPackSaveData(packId);
    if (!pack) return 0;
    return static_cast<int>(std::count_if(pack->stickers.begin(), pack->stickers.end(),
                                          [](const StickerItemSaveData& s) { return s.awardedCount > 0; }));
}

int StickerCollectionManager::GetTotalUniqueOwnedStickers() const {
    int total = 0;
    for (const auto& pack : saveData.stickerPacks) total += GetUniqueOwnedStickerCountInPack(pack.packId);
    return total;
}

// Zero-based place in the opening order, or -1 for a pack that is not in it.
int StickerCollectionManager::PackPosition(const std::string& packId) const {
    auto it = std::find(orderedPackIds.begin(), orderedPackIds.end(), packId);
    return it == orderedPackIds.end() ? -1 : static_cast<int>(it - orderedPackIds.begin());
}

bool StickerCollectionManager::PackIsUnlocked(const std::string& packId) const {
    const long long automatic = static_cast<long long>(collection.automaticallyUnlockedBundles.size());
    return PackPosition(packId) < automatic + saveData.unlockedPackCount;
}

bool StickerCollectionManager::PackWillBeUnlockedNext(const std::string& packId) const {
    const long long automatic = static_cast<long long>(collection.automaticallyUnlockedBundles.size());
    // With 2 automatic packs and 3 unlocked ones, places 0 to 4 are open and the pack at place 5
    // is next.
    return PackPosition(packId) == automatic + saveData.unlockedPackCount;
}

int StickerCollectionManager::StickersUntilUnlockPack(const std::string& packId) const {
    // Thresholds start after the automatic packs. With 2 of those, the pack at place 3 uses
    // counts[1]; if that is 12 and 9 stickers are owned, 3 are left. A total past the threshold
    // gives a negative number.
    const int k = PackPosition(packId) - static_cast<int>(collection.automaticallyUnlockedBundles.size());
    const auto& counts = collection.stickerCountsForUnlock;
    // Automatic packs and packs outside the order have no threshold to wait for.
    if (k < 0 || k >= static_cast<int>(counts.size())) return 0;
    return SaturatingAdd(counts[k], -GetTotalUniqueOwnedStickers());
}

std::vector<std::string> StickerCollectionManager::GetPacksForPage(int packCount, int pageIndex) const {
    std::vector<std::string> page;
    if (packCount <= 0 || pageIndex < 0) return page;
    // Worked out in 64 bits, as the product may exceed an int. With 10 packs and 4 to a page, page
    // 2 starts at 8 and holds two; a later page is empty.
    const long long first = static_cast<long long>(pageIndex) * packCount;
    for (long long i = first; i < first + packCount && i < static_cast<long long>(orderedPackIds.size()); ++i)
        page.push_back(orderedPackIds[static_cast<size_t>(i)]);
    return page;
}

// One number per pack in source order, zeros included, so that a number's place tells which pack
// it belongs to.
std::string StickerCollectionManager::GetStickerProgressAnalyticString() const {
    std::vector<std::string> parts;
    for (const auto& pack : saveData.stickerPacks)
        parts.push_back(MathTools::IntToBase32(GetUniqueOwnedStickerCountInPack(pack.packId)));
    return Join(parts, ",");
}

std::string StickerCollectionManager::GetFavouritePackAnalyticString() const {
    std::vector<std::string> favourites;
    // Starting at 1 keeps packs without stickers out. Owned counts of 2, 5, 0, 5 first list
    // position 0, then replace it with 1, then add 3 as a tie. With nothing owned the result is
    // empty.
    int best = 1;
    int position = 0;
    for (const auto& pack : saveData.stickerPacks) {
        const int owned = GetUniqueOwnedStickerCountInPack(pack.packId);
        if (owned == best) {
            favourites.push_back(MathTools::IntToBase32(position));
        } else if (owned > best) {
            favourites = {MathTools::IntToBase32(position)};
            best = owned;
        }
        ++position;
    }
    return Join(favourites, "/");
}

std::vector<std::string> StickerCollectionManager::GetEarnedStickerIds(const std::string& packId) const {
    std::vector<std::string> ids;
    if (const StickerPackSaveData* pack = FindPackSaveData(packId))
        for (const auto& item : pack->stickers)
            if (item.awardedCount > 0) ids.push_back(item.stickerId);
    return ids;
}

std::vector<std::string> StickerCollectionManager::GetUnearnedStickerIds(const std::string& packId) const {
    std::vector<std::string> ids;
    if (const StickerPackSaveData* pack = FindPackSaveData(packId))
        for (const auto& item : pack->stickers)
            if (item.awardedCount == 0) ids.push_back(item.stickerId);
    return ids;
}

// Draws new stickers first, fills up with repeats, then updates, stores and reports the progress.
void StickerCollectionManager::AwardStickers(const std::string& _packId) {
    // Cleared before the pack check, so a failed call does not leave the previous award on show.
    lastAwardedStickers.clear();
    StickerPackSaveData* pack = GetStickerPackSaveData(_packId);
    if (!pack) {
        // Only reachable with a broken source or no pack chosen; the quiz still ends.
        LogError("Cannot award stickers: there is no sticker pack \"" + _packId + "\"");
        return;
    }

    // Both lists are taken before any count changes, so the repeats come from stickers owned
    // before this award and not from the new ones in it.
    const std::vector<std::string> earned = GetEarnedStickerIds(_packId);
    const std::vector<std::string> unearned = GetUnearnedStickerIds(_packId);
    const std::vector<int> earnedOrder = MathTools::ShuffledIndexList(static_cast<int>(earned.size()));
    const std::vector<int> unearnedOrder = MathTools::ShuffledIndexList(static_cast<int>(unearned.size()));

    // Looked up with the completions before this one, so the first completion uses the entry "0".
    // A missing entry means no new stickers.
    const int* perTurn = collection.stickersEarnedPerTurn.Find(std::to_string(pack->completionCount));
    const int newCount = perTurn ? *perTurn : 0;
    Log("Awarding " + std::to_string(newCount) + " new stickers");

    std::vector<std::string> award;
    // A negative count is raised to 0 first, since the cast to size_t would turn it into a huge
    // number.
    const size_t takeNew = std::min(static_cast<size_t>(std::max(newCount, 0)), unearned.size());
    for (size_t i = 0; i < takeNew; ++i) award.push_back(unearned[unearnedOrder[i]]);

    // With 5 to award, 3 new per turn but only 2 unearned, 2 are new and 3 are repeats. If the new
    // ones alone exceed the total this is negative and no repeats are added. With few owned
    // stickers the award may fall short.
    const long long repeats = static_cast<long long>(stickersToAwardOnComplete) - static_cast<long long>(award.size());
    Log("Awarding " + std::to_string(repeats) + " existing stickers");
    const size_t takeRepeats = repeats > 0 ? std::min(static_cast<size_t>(repeats), earned.size()) : 0;
    for (size_t i = 0; i < takeRepeats; ++i) award.push_back(earned[earnedOrder[i]]);

    lastAwardedStickers = award;
    pack->completionCount = SaturatingAdd(pack->completionCount, 1);
    for (const auto& id : award)
        for (auto& item : pack->stickers)
            if (item.stickerId == id) item.awardedCount = SaturatingAdd(item.awardedCount, 1);

    // Must follow the raised counts above, as it works from the number of stickers now owned.
    UpdatePackUnlockCount();
    StoreSaveData();

    const std::string progress = GetStickerProgressAnalyticString();
    Log("Sending stickers analytic: " + progress);
    SendUserProperty("stickers_collected_per_p", progress);
    const std::string favourite = GetFavouritePackAnalyticString();
    Log("Sending favouritePackAnalytic: " + favourite);
    SendUserProperty("favourite_pack", favourite);
}

// The callback, when set, takes the place of the analytics manager. With neither, the value is
// dropped.
void StickerCollectionManager::SendUserProperty(const std::string& propertyId, const std::string& value) {
    if (setUserProperty) setUserProperty(propertyId, value);
    else if (AnalyticsManager::instance) AnalyticsManager::instance->SetUserProperty(propertyId, value);
}

void StickerCollectionManager::AwardSelectedPack() {
    // Does nothing while no manager is awake.
    if (auto* stickers = instance) stickers->AwardStickers(stickers->selectedPackId);
}

namespace {
// The pack analytics reports as chosen: the one the menus set here.
std::string ReadSelectedPackId() {
    // Looks up the manager at each call, so it can be installed before one exists; until then the
    // id is empty.
    return StickerCollectionManager::instance ? StickerCollectionManager::instance->selectedPackId : std::string();
}
// Initialising this constant is what installs the reader, during static initialisation. Its value
// is not read, hence the attribute.
[[maybe_unused]] const bool kSelectedPackIdInstalled = InstallSelectedPackIdReader(&ReadSelectedPackId);
}  // namespace

}  // namespace vexla
