#pragma once
// The sealed sticker packet shown after a quiz. Tapping it fires "OnRequestStickerPackOpen";
// the menu controller then opens it: the two halves play "dismiss", the top is hidden, and
// the awarded stickers come out one after another onto a grid over the packet's area.
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "layout/CustomBehaviour.h"
#include "layout/GridDefinition.h"
#include "platform/Ref.h"

namespace vexla {

class AwardedStickerAnimation;
class FitSpriteToScreenSize;
class OscillateRotation;
class RespondToClick;
class SpriteDrawable;
class TweenConductor;

class StickerRevealAnimation : public CustomBehaviour {
public:
    // Each half has a tween "dismiss" that sends it away.
    Ref<TweenConductor> leftConductor, rightConductor;
    Ref<SpriteDrawable> packetTop;
    // Fits the packet; its relativeScreenDims are also the stickers' area and the size of
    // the packet's click area.
    Ref<FitSpriteToScreenSize> fitTopPack;
    // The fitters of all three pieces (the top's among them): they share the area.
    std::vector<Ref<FitSpriteToScreenSize>> pieceFitters;
    // The largest area of the packet and its stickers (relative screen dimensions), centred
    // on the node unless the node moves up to keep clear of the box below.
    Vec2 relativeAreaDims{0.9f, 0.6f};
    // A box the area keeps clear of (relative screen position and size; a button there grows
    // to the minimum touch size, and so does this box, moving up as far as it must to stay
    // inside the safe area): "Continue" below the stickers.
    Vec2 keepClearOfCentre{0, -0.5f};
    Vec2 keepClearOfDims;
    Ref<RespondToClick> respondToClick;
    // Rocks the sealed packet a little, to invite the tap; stopped when it opens.
    Ref<OscillateRotation> sealedWiggle;
    std::vector<Ref<AwardedStickerAnimation>> awardedStickers;
    // The last grid computed, kept to look at while debugging.
    GridDefinition DEBUG_gridDefinition;
    // Seconds between one sticker leaving the packet and the next.
    float emergeInterval = 0.3f;
    // The packet's node goes this long after Dismiss.
    float destroyDelay = 3;
    bool isOpen = false;

    void Start() override;
    // Opens the packet once: no more taps, halves away, top hidden, stickers out.
    void OpenPacket();
    // The stickers of the latest award, from the pack selected in the menus.
    void GenerateStickers();
    void UpdateStickerPositions();
    void FitToScreen();
    // The stickers slide away; the packet goes destroyDelay seconds later.
    void Dismiss();
    // Seconds from now until every sticker has reached its cell (0 when none is moving).
    float TimeUntilStickersSettle();

    void OnScreenResize();

    VEXLA_MESSAGES(StickerRevealAnimation, CustomBehaviour,
        VEXLA_EVENT_HANDLER(OnScreenResize))

private:
    GridDefinition Grid(int count) const;
    // Sizes the area to stay above the box to keep clear of, moving the node up if need be.
    void PlaceArea();
    // No more taps, the halves away, the top hidden.
    void TearOpen();
};

}  // namespace vexla
