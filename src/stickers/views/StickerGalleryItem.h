#pragma once
// One sticker of the gallery. This part holds its close-up pose: in the centre the sticker
// follows two fingers (the distance between them scales it, the point between them moves
// it, the line through them turns it), relative to the pose it had when the gesture began;
// when every finger is lifted that pose is the base of the next gesture. On a computer the
// mouse wheel zooms, the wheel with Shift or Ctrl held turns, and dragging with the right
// button turns and zooms about the sticker's centre, through the same arithmetic.
#include <optional>
#include <string>
#include <vector>

#include "layout/CustomBehaviour.h"
#include "platform/Math.h"
#include "platform/Touch.h"
#include "stickers/StickerCollectionSaveData.h"
#include "stickers/StickerCollectionSource.h"

namespace vexla {

class TextDrawable;

class StickerGalleryItem : public CustomBehaviour {
public:
    Vec2 relativeScreenDims;
    Vec2 relativeScreenDimsOnZoomedIn;
    StickerListing stickerListing;
    std::string stickerId;
    StickerItemSaveData saveData;
    bool isShiny = false;
    bool isShowingInCentre = false;
    bool isBeingScaled = false;
    std::vector<Touch> scalingTouches;
    std::vector<Vec2> scalingTouchStartPositions;
    std::vector<Vec2> scalingTouchEndPositions;
    Vec3 startingScale = Vec3::One();
    Ref<TextDrawable> debugText;
    float defaultFullscreenScale = 0;
    float fullscreenScaleMultiplier = 1;
    float cachedRotation = 0;
    Vec2 cahcedOffset;
    bool transitionIsActive = false;

    // Desktop pointer: one wheel notch zooms by this factor, or turns by this many degrees
    // with the modifier held.
    float wheelZoomPerNotch = 1.1f;
    float wheelTurnPerNotch = 15;

    void Update(float dt) override;

    float GetStartScaleForReturnTween() const { return defaultFullscreenScale * fullscreenScaleMultiplier; }
    // The diagnostic text of the last frame.
    const std::string& DebugText() const { return lastDebugText; }

private:
    // Sets the node's pose from two start and two end pixel positions, relative to
    // startingScale, cahcedOffset and cachedRotation.
    void ApplyGesturePose(Vec2 s0, Vec2 s1, Vec2 e0, Vec2 e1);
    // The node's pose becomes the base of the next gesture.
    void CachePose();
    void SetClickResponder(bool on);
    // The right-button drag and the wheel, while no finger is down.
    void StepPointer();
    void EndPointerGesture();
    Vec2 CentrePixel() const;
    void BuildDebugText(size_t touchCount);

    // The right-button drag: its start positions (the pointer and its mirror through the
    // sticker's centre) and that centre.
    struct PointerGesture {
        Vec2 centre;
        Vec2 start0, start1;
    };
    std::optional<PointerGesture> pointerGesture;
    float lastRatio = 0;
    Vec2 lastOffset;
    std::string lastDebugText;
};

}  // namespace vexla
