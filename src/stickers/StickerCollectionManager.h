#pragma once
// The sticker collection: reads the sticker source, keeps the order in which packs are
// offered, loads and stores the saved collection, unlocks packs as the child collects
// distinct stickers, and awards stickers when a quiz is completed.
//
// Stored keys (preference store):
//   "orderedPackIds"                                 pack ids in display order, joined by ","
//   "stickercollector_unlockedPackCount"             integer
//   "stickercollector_" + pack + ":completionCount"  integer
//   "stickercollector_" + pack + "_" + sticker       awarded count "_" shiny ("3_0")
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "stickers/StickerCollectionSaveData.h"
#include "stickers/StickerCollectionSource.h"

namespace vexla {

class StickerCollectionManager : public Component {
public:
    static StickerCollectionManager* instance;

    static constexpr const char* kDefaultSourceAsset = "stickers/collection.json";
    static constexpr int kDefaultStickersToAwardOnComplete = 3;

    static constexpr const char* kOrderedPackIdsKey = "orderedPackIds";
    static constexpr const char* kUnlockedPackCountKey = "stickercollector_unlockedPackCount";
    static std::string CompletionCountKey(const std::string& packId);
    static std::string StickerKey(const std::string& packId, const std::string& stickerId);

    // The source is read when the component is added (Awake), so the scene passes its
    // values here.
    explicit StickerCollectionManager(std::string sourceAsset = kDefaultSourceAsset,
                                      int stickersToAwardOnComplete = kDefaultStickersToAwardOnComplete);

    std::string sourceAsset;
    StickerCollectionSource collection;
    std::vector<std::string> orderedPackIds;
    StickerCollectionSaveData saveData;
    // The size of one award, new and repeated stickers together.
    int stickersToAwardOnComplete;
    // The stickers of the latest award: the new ones first, then the repeats.
    std::vector<std::string> lastAwardedStickers;
    // The pack the child chose; set by the menus, read by the quiz end.
    std::string selectedPackId;
    // Where the collection's analytics user properties go; unset, they go to
    // AnalyticsManager::instance (when there is one).
    std::function<void(const std::string& propertyId, const std::string& value)> setUserProperty;

    void Awake() override;
    void OnDestroy() override;
    // Also clears instance when the scene is freed without destroying its nodes first.
    ~StickerCollectionManager() override;

    // Reads the source, makes or loads the pack order, extends the unlock thresholds and
    // loads the saved collection. Runs at creation; running it again starts over.
    void Initialise();

    void PopulateSaveData();
    void StoreSaveData();
    void UpdatePackUnlockCount();

    // Lookups; nullptr when the pack or sticker is unknown. The saved records are the
    // collection's own (an award changes them); pointers stay valid until Initialise or
    // PopulateSaveData runs again.
    const PictureBundleSource* GetPictureBundle(const std::string& packId) const;
    const StickerListing* GetStickerListing(const std::string& packId, const std::string& stickerId) const;
    StickerPackSaveData* GetStickerPackSaveData(const std::string& packId);
    StickerItemSaveData* GetStickerSaveData(const std::string& packId, const std::string& stickerId);

    int GetTotalStickersInPack(const std::string& packId) const;
    int GetUniqueOwnedStickerCountInPack(const std::string& packId) const;
    int GetTotalUniqueOwnedStickers() const;

    // Position in orderedPackIds, −1 for a pack not in the order (which counts as unlocked).
    int PackPosition(const std::string& packId) const;
    bool PackIsUnlocked(const std::string& packId) const;
    bool PackWillBeUnlockedNext(const std::string& packId) const;
    int StickersUntilUnlockPack(const std::string& packId) const;
    std::vector<std::string> GetPacksForPage(int packCount, int pageIndex) const;

    // Per saved pack, in order, IntToBase32 of its distinct stickers owned, joined by ",".
    std::string GetStickerProgressAnalyticString() const;
    // Positions (IntToBase32) of the packs with the most distinct stickers owned (at
    // least one), joined by "/".
    std::string GetFavouritePackAnalyticString() const;

    std::vector<std::string> GetEarnedStickerIds(const std::string& packId) const;
    std::vector<std::string> GetUnearnedStickerIds(const std::string& packId) const;
    void AwardStickers(const std::string& _packId);
    // The award of a completed quiz: AwardStickers of the selected pack on the live
    // collection (nothing without one), for the quiz engine's awardStickers. (The game's
    // scene hands it an award of the pack chosen in the menus instead.)
    static void AwardSelectedPack();

private:
    const StickerPackSaveData* FindPackSaveData(const std::string& packId) const;
    void LoadSource();
    void MakeOrLoadPackOrder();
    void ExtendUnlockThresholds();
    void SendUserProperty(const std::string& propertyId, const std::string& value);
};

}  // namespace vexla
