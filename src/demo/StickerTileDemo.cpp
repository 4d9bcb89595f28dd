/*
 * Builds a row of four sticker tiles and one enlarged tile under the views container's node.
 * MakeTile instantiates each tile from a template and gives it its listing and then its save data;
 * the caller fits it to a cell size shared by the row and the close-up. A tile that cannot be made
 * leaves its parent node in place, and in the row it is left out of the returned list.
 */
#include "demo/StickerTileDemo.h"

#include "core/PrefabManager.h"
#include "layout/ScreenManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "stickers/views/CompoundStickerTile.h"
#include "stickers/views/StickerGalleryItem.h"
#include "widgets/ViewsContainer.h"

namespace vexla {

namespace {

struct DemoSticker {
    StickerListing listing;
    StickerItemSaveData save;
};

// Returns null when the template cannot be instantiated or carries no tile component, so callers
// test the result before fitting.
CompoundStickerTile* MakeTile(Node& parent, const DemoSticker& s) {
    Node* node = PrefabManager::instance->Instantiate("CompoundStickerTile", &parent);
    auto* tile = node ? node->GetComponent<CompoundStickerTile>() : nullptr;
    if (!tile) return nullptr;
    tile->ApplyStickerSource(s.listing);
    tile->ApplySaveData(s.save);
    return tile;
}

}  // namespace

StickerTileDemo BuildStickerTileDemo(Scene&) {
    StickerTileDemo demo;
    ViewsContainer* container = ViewsContainer::instance;
    // Checked before any node is created, so a failure returns an empty demo and adds nothing to
    // the scene.
    if (!container || !PrefabManager::instance || !ScreenManager::instance) {
        LogError("The sticker tiles need the main scene (templates, views container and screen manager)");
        return demo;
    }
    Node& root = container->GetNode();
    const DemoSticker row[] = {
        {{"Dog", "stickers/animals/dog.png"}, {"dog", 0, false}},
        {{"Cat", "stickers/animals/cat.png"}, {"cat", 1, false}},
        {{"Bunny", "stickers/animals/bunny.png"}, {"bunny", 3, false}},
        {{"Hamster", "stickers/animals/hamster.png"}, {"hamster", 2, true}},
    };
    const Vec2 cell = ScreenManager::RelativePosToUnitPos({0.22f, 0.2f});
    for (int i = 0; i < 4; ++i) {
        Node* holder = root.CreateChild("DemoTile");
        // The centres fall at x = -0.36, -0.12, 0.12 and 0.36; with cells 0.22 wide, 0.02 stays
        // free between neighbours.
        holder->localPosition = Vec3(ScreenManager::RelativePosToUnitPos({-0.36f + 0.24f * static_cast<float>(i), 0.36f}));
        if (CompoundStickerTile* tile = MakeTile(*holder, row[i])) {
            tile->FitInsideUnitSize(cell);
            demo.tiles.emplace_back(tile);
        }
    }

    // The close-up: the tile keeps its grid fit, the item's node carries the zoom.
    constexpr float kCloseUpScale = 2;
    Node* itemNode = root.CreateChild("StickerGalleryItem");
    itemNode->localPosition = Vec3(ScreenManager::RelativePosToUnitPos({0, -0.12f}));
    itemNode->localScale = {kCloseUpScale, kCloseUpScale, kCloseUpScale};
    auto* item = itemNode->AddComponent<StickerGalleryItem>();
    item->relativeScreenDims = {0.22f, 0.2f};
    // Kept equal to the node's scale above, so the item's default agrees with the scale it starts
    // at.
    item->defaultFullscreenScale = kCloseUpScale;
    item->isShowingInCentre = true;
    if (CompoundStickerTile* tile = MakeTile(*itemNode, {{"Hamster", "stickers/animals/hamster.png"}, {"hamster", 2, true}}))
        tile->FitInsideUnitSize(cell);
    demo.closeUp = item;
    return demo;
}

}  // namespace vexla
