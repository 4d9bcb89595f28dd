/*
 * Runs one gallery sticker through its states: in the grid, on the way to the centre, in close-up,
 * and on the way back. ApplyStickerPreset and ApplySaveData prepare the tile, and Update shows a
 * queued award before it looks at any gesture. The moves are tweens: MoveIntoCentre and
 * ReturnFromCentre set transitionIsActive, and the matching completion handlers clear it, so no
 * new gesture starts in between. Touch, right-button drag and wheel all end in ApplyGesturePose,
 * which works from startingScale, cahcedOffset and cachedRotation; these must hold the pose from
 * the gesture's beginning before it is called.
 */
#include "stickers/views/StickerGalleryItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Instantiate.h"
#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Log.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "stickers/views/CompoundStickerTile.h"
#include "tween/Tween.h"
#include "widgets/RespondToClick.h"

namespace vexla {
namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Half the distance between the two pretend fingers of a wheel notch, in pixels.
constexpr float kWheelFingerReach = 100;

Vec2 Midpoint(Vec2 a, Vec2 b) { return (a + b) * 0.5f; }

// The signed angle in degrees from a to b, + anticlockwise.
float SignedAngle(Vec2 a, Vec2 b) {
    // The dot product divided by both lengths gives the cosine, and the cross product below gives
    // the sign. From (1, 0) to (0, 1) the cosine is 0 and the cross product 1, so the result is
    // +90.
    const double d = std::sqrt((double(a.x) * a.x + double(a.y) * a.y) * (double(b.x) * b.x + double(b.y) * b.y));
    // A zero-length vector, such as two fingers on one pixel, has no direction and counts as no
    // turn.
    if (d < 1e-15) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN and spoil the node's
    // rotation.
    const double c = std::clamp((double(a.x) * b.x + double(a.y) * b.y) / d, -1.0, 1.0);
    const double angle = std::acos(c) * 180.0 / std::numbers::pi;
    return static_cast<float>(double(a.x) * b.y - double(a.y) * b.x >= 0 ? angle : -angle);
}

// Prefers the screen manager's camera to the scene's own. The result can be null, so callers check
// it.
Camera* CameraOf(const Scene& scene) {
    if (ScreenManager::instance)
        if (Camera* c = ScreenManager::instance->mainCamera.Get()) return c;
    return scene.MainCamera();
}

std::string PairText(Vec2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

}  // namespace

// ---- The tile and the grid ----------------------------------------------------------

void StickerGalleryItem::Start() { FitToScreen(); }

void StickerGalleryItem::GenerateStickerTile() {
    // An existing tile is kept, so repeated calls only refit it.
    if (!stickerTile) stickerTile = Instantiate<CompoundStickerTile>("CompoundStickerTile", &GetNode());
    FitToScreen();
}

void StickerGalleryItem::ApplyStickerPreset(const std::string& id, const StickerListing& listing) {
    stickerId = id;
    stickerListing = listing;
    GenerateStickerTile();
    // The gallery view finds a selected sticker by its picture path, not by its id, so the
    // responder has to carry the same path as stickerListing.
    if (RespondToClick* responder = GetRespondToClick()) responder->objectOnPressed = listing.image;
    if (stickerTile) stickerTile->ApplyStickerSource(listing);
    FitToScreen();
}

void StickerGalleryItem::FitToScreen() {
    CompoundStickerTile* tile = stickerTile.Get();
    if (!tile) return;
    tile->FitInsideUnitSize(ScreenManager::RelativePosToUnitPos(relativeScreenDims));
    // The whole tile takes taps, its name included.
    if (ClickArea* area = GetClickArea()) {
        // Read after the fit, because the fit sets this scale. Raw dimensions of 1 by 1.25 at
        // scale 0.4 give a click area of 0.4 by 0.5.
        const Vec3 s = tile->GetNode().localScale;
        area->size = {tile->rawDims.x * s.x, tile->rawDims.y * s.y};
    }
}

void StickerGalleryItem::ApplySaveData(const StickerItemSaveData& data, bool shouldTransition, float pulseDelay) {
    // The new state is stored at once, even while the old one is still drawn; the gallery view
    // reads its count to decide whether a tap may open the sticker.
    saveData = data;
    if (!shouldTransition) {
        isShiny = data.isShiny;
        if (stickerTile) stickerTile->ApplySaveData(data);
        return;
    }
    Tween* pulse = GetTween("pulse");
    if (pulse) {
        pulse->delay = pulseDelay;
        pulse->Activate();
    }
    // The state before the award: one copy fewer (none shows the empty frame).
    StickerItemSaveData before = data;
    // A first copy steps back from 1 to 0 and so starts as the empty frame; the lower bound keeps
    // a count of 0 from going negative.
    before.awardedCount = std::max(0, data.awardedCount - 1);
    isShiny = before.isShiny;
    if (stickerTile) stickerTile->ApplySaveData(before);
    queuedSaveDataToShow = data;
    shouldShowQueuedSaveData = true;
    imageSwitchTime = 0;
    // Half the pulse after its delay: with a delay of 0.8 s and a duration of 0.4 s the switch
    // comes 1.0 s from now. Without a pulse tween only the delay counts.
    queuedImageSwitchDuration = (pulse ? pulse->duration * 0.5f : 0) + pulseDelay;
}

void StickerGalleryItem::StepQueuedSwitch(float dt) {
    if (!shouldShowQueuedSaveData) return;
    imageSwitchTime += dt;
    if (imageSwitchTime < queuedImageSwitchDuration) return;
    // Must be set before GeneratePulse, which picks the flash's outline from isShiny.
    isShiny = queuedSaveDataToShow.isShiny;
    if (stickerTile) stickerTile->ApplySaveData(queuedSaveDataToShow);
    imageSwitchTime = 0;
    shouldShowQueuedSaveData = false;
    GeneratePulse();
}

void StickerGalleryItem::GeneratePulse() {
    if (auto* flash = Instantiate<StickerOutlinePulse>("StickerOutlinePulse", &GetNode())) {
        flash->GetNode().localPosition = {0, 0, -1};
        flash->ApplyShinyState(isShiny);
        flash->ApplyRelativeScreenSize(relativeScreenDims);
    }
    if (AudioManager::instance)
        AudioManager::instance->PlaySound("end_of_pop", 0.4f, 0.8f + 0.4f * GetPlatform().Random().Value());
}

void StickerGalleryItem::ApplyRelativeTargetPosition(Vec2 pos) {
    // One grid place serves as the start of the way out and the end of the way back, so both
    // tweens are set together.
    if (Tween* t = GetTween("moveToCentre")) t->tweenPosition.startPos = pos;
    if (Tween* t = GetTween("returnFromCentre")) t->tweenPosition.endPos = pos;
}

// ---- The close-up -------------------------------------------------------------------

void StickerGalleryItem::ApplyCloseUpArea(Vec2 centre, Vec2 maxDims) {
    if (Tween* t = GetTween("moveToCentre")) t->tweenPosition.endPos = centre;
    // Only stored here; the scale takes it into account when CloseUpScale next runs, through
    // UpdateCentreViewScale or MoveIntoCentre.
    closeUpLimit = maxDims;
}

// Measures by really fitting the tile twice, first to the close-up box and then to the grid cell.
// The grid fit has to come last, since it leaves the tile at its normal size. Scales of 2.0 and
// 0.5 give a node scale of 4. Without a tile the previous scale is returned.
float StickerGalleryItem::CloseUpScale() {
    CompoundStickerTile* tile = stickerTile.Get();
    if (!tile) return defaultFullscreenScale;
    Vec2 box = relativeScreenDimsOnZoomedIn;
    // The limit applies to each axis separately and can only shrink the box.
    if (closeUpLimit) box = {std::min(box.x, closeUpLimit->x), std::min(box.y, closeUpLimit->y)};
    tile->FitInsideUnitSize(ScreenManager::RelativePosToUnitPos(box));
    const float zoomed = tile->GetNode().localScale.x;
    tile->FitInsideUnitSize(ScreenManager::RelativePosToUnitPos(relativeScreenDims));
    const float inGrid = tile->GetNode().localScale.x;
    // The node's scale multiplies the tile's grid fit, so the close-up is their ratio: the
    // sticker then fills the close-up box whatever the size of its grid cell.
    return inGrid > 0 ? zoomed / inGrid : 1;
}

void StickerGalleryItem::UpdateCentreViewScale() {
    const float z = CloseUpScale();
    defaultFullscreenScale = z;
    // The way out ends and the way back begins at the same scale, so a new fit has to reach both
    // tweens.
    if (Tween* t = GetTween("moveToCentre")) t->tweenScale.toScale = z;
    if (Tween* t = GetTween("returnFromCentre")) t->tweenScale.fromScale = z;
    if (!isShowingInCentre) FitToScreen();
    else GetNode().localScale = {z, z, z};
}

bool StickerGalleryItem::MoveIsRunning() {
    for (const char* id : {"moveToCentre", "returnFromCentre"})
        if (Tween* t = GetTween(id); t && t->activated) return true;
    return false;
}

bool StickerGalleryItem::IsReturningFromCentre() {
    const Tween* t = GetTween("returnFromCentre");
    return t && t->activated;
}

void StickerGalleryItem::MoveIntoCentre() {
    if (MoveIsRunning()) return;
    // A sticker tapped while its award is still to show: the pulse would fight the move
    // over the scale, so the new state shows now, with its flash.
    StopTween("pulse");
    // Passing the whole waiting time makes the switch due at once, however much of it has already
    // passed.
    if (shouldShowQueuedSaveData) StepQueuedSwitch(queuedImageSwitchDuration);
    const float z = CloseUpScale();
    // Forgets the zoom of an earlier close-up; otherwise the next return would start from that old
    // factor.
    fullscreenScaleMultiplier = 1;
    defaultFullscreenScale = z;
    if (Tween* t = GetTween("moveToCentre")) t->tweenScale.toScale = z;
    if (Tween* t = GetTween("returnFromCentre")) {
        t->tweenScale.fromScale = z;
        // Taken while the sticker is still in its grid place, so it must come before the move is
        // activated.
        t->tweenPosition.endPos = ScreenManager::UnitPosToRelativePos(GetNode().localPosition.xy());
    }
    ActivateTween("moveToCentre");
    isShowingInCentre = true;
    // Keeps Update from starting gestures while the tween owns the pose; OnMoveToCentreComplete
    // clears it.
    transitionIsActive = true;
    if (RespondToClick* responder = GetRespondToClick()) {
        responder->isMouseUp = true;
        responder->enabled = false;
    }
}

void StickerGalleryItem::OnMoveToCentreBegin() {
    Node& node = GetNode();
    // This depth lasts for the whole close-up, since ApplyGesturePose keeps z, and goes back to 0
    // in OnReturnFromCentreComplete.
    node.localPosition.z = -5;
    if (stickerTile) stickerTile->FadeOutCopyCount();
}

void StickerGalleryItem::OnMoveToCentreComplete() {
    FitToScreen();
    EventManager::QueueEvent(events::OnRequestReenableTouch, 1);
    // The gallery view refuses selections and dismissals until its handler for this event clears
    // its own transition flag.
    EventManager::FireEvent(events::OnStickerTransitionComplete);
    transitionIsActive = false;
}

void StickerGalleryItem::OnRequestReenableTouch() { SetClickResponder(true); }

void StickerGalleryItem::ReturnFromCentre() {
    // Starts from the scale the user left, so the sticker does not jump: a close-up scale of 3
    // pinched to 1.5 times its size starts back at 4.5.
    const float from = GetStartScaleForReturnTween();
    if (Tween* t = GetTween("returnFromCentre")) t->tweenScale.fromScale = from;
    {
        std::ostringstream line;
        line << "returnFromCentre.tweenScale.fromScale = " << from;
        Log(line.str());
    }
    if (MoveIsRunning()) return;
    ActivateTween("returnFromCentre");
    // isShowingInCentre stays true until the tween completes, so for the gallery view a sticker on
    // its way back still counts as centred.
    transitionIsActive = true;
}

void StickerGalleryItem::OnReturnFromCentreComplete() {
    GetNode().localPosition.z = 0;
    FitToScreen();
    isShowingInCentre = false;
    if (RespondToClick* responder = GetRespondToClick()) responder->isMouseUp = false;
    SetClickResponder(true);
    if (stickerTile) stickerTile->FadeInCopyCount();
    EventManager::FireEvent(events::OnStickerTransitionComplete);
    transitionIsActive = false;
}

// ---- Every frame --------------------------------------------------------------------

void StickerGalleryItem::Update(float dt) {
    StepQueuedSwitch(dt);
    const std::vector<Touch> touches = GetPlatform().Input().Touches();
    lastRatio = 0;
    lastOffset = {};

    // The gesture under way follows the first two fingers down; with fewer down the
    // sticker keeps its pose, and a finger put down again picks the same gesture up.
    if (scalingTouches.size() == 2) {
        if (touches.size() >= 2) {
            for (size_t i = 0; i < 2; ++i) {
                // A negative x marks a start not yet recorded. It is filled with the same position
                // as the end, so the first step gives ratio 1, no turn and no offset, and the
                // sticker does not jump.
                if (scalingTouchStartPositions[i].x < 0) scalingTouchStartPositions[i] = touches[i].pixel;
                scalingTouchEndPositions[i] = touches[i].pixel;
            }
        }
        ApplyGesturePose(scalingTouchStartPositions[0], scalingTouchStartPositions[1], scalingTouchEndPositions[0],
                         scalingTouchEndPositions[1]);
    }

    // Built before the early returns below, so the text is refreshed in every state.
    BuildDebugText(touches.size());

    if (!isShowingInCentre || transitionIsActive) {
        // Clears the gesture base outside the close-up, so the turn and offset of one viewing do
        // not carry over into the next.
        cachedRotation = 0;
        cahcedOffset = {};
        pointerGesture.reset();
        return;
    }

    if (touches.empty()) {
        isBeingScaled = false;
        SetClickResponder(true);
        // The touch gesture ends only here, when no finger is left; lifting one of two keeps its
        // start positions.
        scalingTouches.clear();
        // Not during a right-button drag: its turn is measured from where the drag began, so
        // caching each frame would add it again. A drag held at 10 degrees would show 20 on the
        // next frame.
        if (!pointerGesture) CachePose();
        StepPointer();
        return;
    }
    // Fingers win over the mouse.
    if (pointerGesture) EndPointerGesture();
    if (touches.size() < 2) return;

    SetClickResponder(false);
    isBeingScaled = true;
    // A gesture under way keeps its starting scale and positions; taking them again each frame
    // would lose the ratio.
    if (!scalingTouches.empty()) return;

    scalingTouches = {touches[0], touches[1]};
    scalingTouchStartPositions = {{-1, -1}, {-1, -1}};
    scalingTouchEndPositions = {touches[0].pixel, touches[1].pixel};
    startingScale = GetNode().localScale;
}

// Computes the pose from the gesture's start rather than from the last frame, so calling it again
// with the same positions gives the same pose and rounding does not build up.
void StickerGalleryItem::ApplyGesturePose(Vec2 s0, Vec2 s1, Vec2 e0, Vec2 e1) {
    Node& node = GetNode();
    // The point between the fingers has moved by this many pixels. It is a distance, so it
    // is converted with the camera's units per pixel: the sticker stays under the fingers
    // also where the safe area is smaller than the screen.
    const Vec2 movedPixels = Midpoint(e0, e1) - Midpoint(s0, s1);
    const Camera* camera = CameraOf(GetScene());
    const Vec2 offset = camera ? movedPixels * camera->UnitsPerPixel() : ScreenManager::PixelPosToUnitPos(movedPixels);
    const float angle = SignedAngle(s1 - s0, e1 - e0);
    const float startDistance = (s0 - s1).Length();
    // Both fingers on one pixel at the start: no ratio, the scale stays as it is.
    if (startDistance > 0) {
        // Fingers that go from 100 to 150 pixels apart give 1.5, applied to the scale the node had
        // at the start.
        const float ratio = (e0 - e1).Length() / startDistance;
        node.localScale = startingScale * ratio;
        lastRatio = ratio;
    }
    node.localPosition = {offset.x + cahcedOffset.x, offset.y + cahcedOffset.y, node.localPosition.z};
    node.localRotation = angle + cachedRotation;
    // Remembers the zoom relative to the close-up scale, for the start of the return tween. The
    // check avoids dividing by a scale that was never set.
    if (defaultFullscreenScale != 0) fullscreenScaleMultiplier = node.localScale.x / defaultFullscreenScale;
    lastOffset = offset;
}

void StickerGalleryItem::CachePose() {
    const Node& node = GetNode();
    cahcedOffset = node.localPosition.xy();
    // fmod keeps the sign, so a full turn is added to negative results: -30 becomes 330, and 750
    // becomes 30.
    float turn = std::fmod(node.localRotation, 360.0f);
    if (turn < 0) turn += 360;
    cachedRotation = turn;
}

void StickerGalleryItem::SetClickResponder(bool on) {
    // Every change of the responder's enabled state to true passes through takesTaps, so a late
    // tween or event cannot make a dismissed sticker tappable again.
    if (RespondToClick* responder = GetRespondToClick()) responder->enabled = on && takesTaps;
}

void StickerGalleryItem::StopTakingTaps() {
    takesTaps = false;
    SetClickResponder(false);
}

Vec2 StickerGalleryItem::CentrePixel() const {
    const Camera* camera = CameraOf(GetScene());
    const Vec3 world = GetNode().WorldPosition();
    return camera ? camera->WorldToScreen(world.xy()) : Vec2{};
}

void StickerGalleryItem::StepPointer() {
    const std::optional<Vec2> right = GetPlatform().Input().RightDrag();
    if (right) {
        // The pointer is one finger and its mirror through the sticker's centre the other:
        // circling the centre turns the sticker, moving out or in zooms it, and the point
        // between the two stays where it is.
        if (!pointerGesture) {
            const Vec2 c = CentrePixel();
            // With the centre at (400, 300) and the pointer at (500, 300), the mirror is (300,
            // 300). Moving the pointer to (400, 400) puts the mirror at (400, 200): the distance
            // stays 200 and the sticker turns 90 degrees.
            pointerGesture = PointerGesture{c, *right, c * 2 - *right};
            startingScale = GetNode().localScale;
        }
        const PointerGesture& g = *pointerGesture;
        // Uses the centre stored at the start, so the midpoint is the same before and after and
        // the offset stays zero.
        ApplyGesturePose(g.start0, g.start1, *right, g.centre * 2 - *right);
        return;
    }
    // The button is up: the dragged pose must become the base before a wheel motion builds on it.
    if (pointerGesture) EndPointerGesture();

    // Each wheel motion is a gesture of its own, of two fingers either side of the centre.
    for (const WheelMotion& wheel : GetPlatform().Input().Wheel()) {
        const Vec2 c = CentrePixel();
        const Vec2 reach{kWheelFingerReach, 0};
        Vec2 e0 = c - reach, e1 = c + reach;
        if (wheel.modifier) {
            // Falls back to the horizontal axis, because a wheel turned with Shift held is often
            // reported as sideways scrolling.
            const float notches = wheel.scroll.y != 0 ? wheel.scroll.y : wheel.scroll.x;
            // One notch at 15 degrees per notch is about 0.26 radians, which swings the 100-pixel
            // arm to about (96.6, 25.9) without changing its length, so the scale stays.
            const float radians = notches * wheelTurnPerNotch / kDegreesPerRadian;
            const Vec2 arm{kWheelFingerReach * std::cos(radians), kWheelFingerReach * std::sin(radians)};
            e0 = c - arm;
            e1 = c + arm;
        } else if (wheel.scroll.y != 0) {
            // The power makes opposite notches cancel: +1 stretches the arm from 100 to 110 pixels
            // and -1 shortens it to about 90.9.
            const Vec2 arm = reach * std::pow(wheelZoomPerNotch, wheel.scroll.y);
            e0 = c - arm;
            e1 = c + arm;
        }
        // Scale and pose are renewed for each motion, so several in one frame build on each other:
        // two zoom notches give 1.1 times 1.1, or 1.21.
        startingScale = GetNode().localScale;
        ApplyGesturePose(c - reach, c + reach, e0, e1);
        CachePose();
    }
}

void StickerGalleryItem::EndPointerGesture() {
    pointerGesture.reset();
    // Makes the dragged pose the base of whatever comes next, including a touch gesture that
    // interrupts the drag.
    CachePose();
}

void StickerGalleryItem::BuildDebugText(size_t touchCount) {
    std::ostringstream out;
    out << touchCount << "\n";
    out << "scalingTouchStartPositions: " << scalingTouchStartPositions.size() << "\n";
    out << "scalingTouchEndPositions: " << scalingTouchEndPositions.size() << "\n";
    // Bounded by all three lists, which are separate vectors and start out empty.
    for (size_t i = 0; i < scalingTouches.size() && i < scalingTouchStartPositions.size() &&
                       i < scalingTouchEndPositions.size();
         ++i)
        out << PairText(scalingTouchStartPositions[i]) << " --> " << PairText(scalingTouchEndPositions[i]) << "\n";
    out << lastRatio << "\n" << PairText(lastOffset);
    lastDebugText = out.str();
    if (TextDrawable* text = debugText.Get()) text->text = lastDebugText;
}

}  // namespace vexla
