#pragma once
// Sticker tiles for looking at by eye (the headless driver's "show-sticker-tiles"): a row of
// four tiles (not owned, one copy, three copies, shiny with two) and below them a sticker
// in the close-up, which two fingers (or press2 / move2 / release2) can pinch and turn.
#include <vector>

#include "platform/Ref.h"

namespace vexla {

class CompoundStickerTile;
class Scene;
class StickerGalleryItem;

struct StickerTileDemo {
    std::vector<Ref<CompoundStickerTile>> tiles;
    Ref<StickerGalleryItem> closeUp;
};

// Needs the main scene's templates and views container; nothing (with an error line)
// without them.
StickerTileDemo BuildStickerTileDemo(Scene& scene);

}  // namespace vexla
