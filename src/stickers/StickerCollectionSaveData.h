#pragma once
// The saved collection in memory: per pack how often it was completed, per sticker how
// many copies the child owns and whether it is shiny. It is kept in the preference store,
// one key per value (see StickerCollectionManager).
#include <string>
#include <string_view>
#include <vector>

namespace vexla {

struct StickerItemSaveData {
    std::string stickerId;
    int awardedCount = 0;  // copies owned; 0 = not owned
    bool isShiny = false;  // kept and stored as read; nothing in the game sets it

    // The stored form: the awarded count, "_", then "1" (shiny) or "0"; e.g. "3_0".
    std::string ToStoredValue() const;
    // Applies a stored value to this record. The value is split at "_" (empty pieces are
    // dropped): the first piece is the count, the second, as an integer other than 0,
    // the shine. A damaged value is read leniently, with a warning line naming keyForWarnings:
    // a count that is not a number or is negative reads as not owned, a shine that is not
    // a number as not shiny, further pieces are ignored. An empty value changes nothing.
    void ApplyStoredValue(std::string_view storedValue, std::string_view keyForWarnings);
};

struct StickerPackSaveData {
    std::string packId;
    int completionCount = 0;  // quizzes completed with this pack selected
    std::vector<StickerItemSaveData> stickers;
};

struct StickerCollectionSaveData {
    std::vector<StickerPackSaveData> stickerPacks;
    int unlockedPackCount = 0;  // unlock thresholds reached
};

}  // namespace vexla
