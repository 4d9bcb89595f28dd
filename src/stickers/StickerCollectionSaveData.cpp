/*
 * Turns one sticker record into its stored text and back, reading damaged text piece by piece and
 * reporting each problem through stored::WarnDamaged instead of failing.
 */
#include "stickers/StickerCollectionSaveData.h"

#include "core/StoredValues.h"

namespace vexla {

std::string StickerItemSaveData::ToStoredValue() const {
    return std::to_string(awardedCount) + (isShiny ? "_1" : "_0");
}

void StickerItemSaveData::ApplyStoredValue(std::string_view storedValue, std::string_view keyForWarnings) {
    if (storedValue.empty()) return;
    // Since empty pieces are dropped, "_" yields no pieces at all, while "_1" yields one, which is
    // then read as the count.
    const auto pieces = stored::SplitNonEmpty(storedValue, '_');
    if (pieces.empty()) {
        stored::WarnDamaged(keyForWarnings, storedValue, "no count in it; the sticker is not owned");
        return;
    }
    const auto count = stored::ParseInt(pieces[0]);
    if (!count) {
        stored::WarnDamaged(keyForWarnings, storedValue, "the count is not a number; the sticker is not owned");
    } else if (*count < 0) {
        stored::WarnDamaged(keyForWarnings, storedValue, "the count is negative; the sticker is not owned");
        awardedCount = 0;
    } else {
        awardedCount = *count;
    }
    // The shine is read whatever became of the count: "-2_1" warns, sets the count to 0 and still
    // sets isShiny.
    if (pieces.size() > 1) {
        if (const auto shiny = stored::ParseInt(pieces[1])) isShiny = *shiny != 0;
        else stored::WarnDamaged(keyForWarnings, storedValue, "the shine is not a number; the sticker is not shiny");
    }
    if (pieces.size() > 2) stored::WarnDamaged(keyForWarnings, storedValue, "what follows the shine is ignored");
}

}  // namespace vexla
