#pragma once
// One sticker of the gallery. In the grid it shows its tile at the size of its cell and
// reports taps; a sticker the last quiz awarded first shows its old state and switches to
// the new one, with an outline flash and a pop, in the middle of a pulse. Tapped, it moves
// to the centre and grows to its close-up size; tapped again it goes back. In the centre the sticker
// follows two fingers (the distance between them scales it, the point between them moves
// it, the line through them turns it), relative to the pose it had when the gesture began;
// when every finger is lifted that pose is the base of the next gesture. On a computer the
// mouse wheel zooms, the wheel with Shift or Ctrl held turns, and dragging with the right
// button turns and zooms about the sticker's centre, through the same arithmetic.
#include <optional>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "platform/Math.h"
#include "platform/Touch.h"
#include "stickers/StickerCollectionSaveData.h"
#include "stickers/StickerCollectionSource.h"

namespace vexla {

class CompoundStickerTile;
class TextDrawable;

class StickerGalleryItem : public CustomBehaviour {
public:
    Vec2 relativeScreenDims;
    Vec2 relativeScreenDimsOnZoomedIn;
    Ref<CompoundStickerTile> stickerTile;
    StickerListing stickerListing;
    std::string stickerId;
    StickerItemSaveData saveData;
    bool shouldShowQueuedSaveData = false;
    StickerItemSaveData queuedSaveDataToShow;
    float queuedImageSwitchDuration = 0;
    float imageSwitchTime = 0;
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

    void Start() override;
    void Update(float dt) override;

    // Stores the sticker, makes its tile and shows the sticker on it.
    void ApplyStickerPreset(const std::string& id, const StickerListing& listing);
    // Shows the state; with shouldTransition the state before the award first, and the
    // new one in the middle of the pulse that starts after pulseDelay.
    void ApplySaveData(const StickerItemSaveData& data, bool shouldTransition, float pulseDelay);
    // The place in the grid (relative screen position) the moves to and from the centre use.
    void ApplyRelativeTargetPosition(Vec2 pos);
    // Where the close-up goes and the most it may fill (relative screen position and
    // size), so that a short screen's banners do not cover it.
    void ApplyCloseUpArea(Vec2 centre, Vec2 maxDims);
    // The gallery is leaving: the item takes no more taps, whatever it was doing.
    void StopTakingTaps();
    // On its way back from the close-up to its place in the grid.
    bool IsReturningFromCentre();
    // Recomputes the close-up scale from relativeScreenDimsOnZoomedIn.
    void UpdateCentreViewScale();
    void MoveIntoCentre();
    void ReturnFromCentre();
    void GenerateStickerTile();
    void FitToScreen();
    void GeneratePulse();

    // Node messages of the item's own tweens, and the bus event queued after arriving.
    void OnMoveToCentreBegin();
    void OnMoveToCentreComplete();
    void OnReturnFromCentreComplete();
    void OnRequestReenableTouch();

    float GetStartScaleForReturnTween() const { return defaultFullscreenScale * fullscreenScaleMultiplier; }
    // The diagnostic text of the last frame.
    const std::string& DebugText() const { return lastDebugText; }

    VEXLA_MESSAGES(StickerGalleryItem, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnMoveToCentreBegin),
        VEXLA_EVENT_HANDLER(OnMoveToCentreComplete),
        VEXLA_EVENT_HANDLER(OnReturnFromCentreComplete),
        VEXLA_EVENT_HANDLER(OnRequestReenableTouch))

private:
    // The close-up scale: how much the node grows the tile's grid fit so that the tile
    // fills relativeScreenDimsOnZoomedIn.
    float CloseUpScale();
    bool MoveIsRunning();
    void StepQueuedSwitch(float dt);
    // Sets the node's pose from two start and two end pixel positions, relative to
    // startingScale, cahcedOffset and cachedRotation.
    void ApplyGesturePose(Vec2 s0, Vec2 s1, Vec2 e0, Vec2 e1);
    // The node's pose becomes the base of the next gesture.
    void CachePose();
    void SetClickResponder(bool on);
    bool takesTaps = true;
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
    std::optional<Vec2> closeUpLimit;
    float lastRatio = 0;
    Vec2 lastOffset;
    std::string lastDebugText;
};

}  // namespace vexla
