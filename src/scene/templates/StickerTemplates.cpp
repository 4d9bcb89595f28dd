// The object templates of the stickers: the compound tile, the outline flash, the gallery's
// item, and the packet opened after a quiz with the stickers that come out of it.
#include <algorithm>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/PrefabManager.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/FitSpriteToUnitSize.h"
#include "platform/ClickArea.h"
#include "platform/Curve.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "scene/templates/ObjectTemplates.h"
#include "stickers/views/AwardedStickerAnimation.h"
#include "stickers/views/CompoundStickerTile.h"
#include "stickers/views/StickerGalleryItem.h"
#include "stickers/views/StickerRevealAnimation.h"
#include "tween/OscillateRotation.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/FitTextToUnitSizeWithLineBreaks.h"
#include "widgets/NineCellSprites.h"
#include "widgets/RespondToClick.h"

namespace vexla {

namespace {

constexpr const char* kFont = "fonts/Andika-Regular.ttf";
// The frames and outlines are 400 × 500: the tile is 1 × 1.25 units at scale 1.
constexpr Vec2 kTileDims{1, 1.25f};
constexpr float kBadgeFadeDuration = 0.2f;
constexpr float kFlashDuration = 0.6f;
constexpr float kFlashScale = 1.12f;

// The gallery item's motion. The award's pulse is long enough for a child to see the
// sticker swell before it changes in the middle.
constexpr float kAwardPulseDuration = 0.6f;
constexpr float kAwardPulseScale = 1.25f;
constexpr float kMoveToCentreDuration = 0.45f;
constexpr float kReturnFromCentreDuration = 0.4f;
constexpr float kLeaveFromCentreDuration = 0.3f;
// The close-up fills this much of the safe area (the sticker keeps its proportions), clear
// of the top banner and of the "Back to Gallery" button.
constexpr Vec2 kCloseUpDims{0.86f, 0.6f};

// Tile pictures are rasterised for the screen: wide enough for a close-up across most of
// the screen, in steps of 32 pixels so that few sizes are made.
int TilePixelWidth(Platform& platform) {
    const Vec2 px = platform.Screen().PixelSize();
    const int wanted = static_cast<int>(0.8f * std::max(px.x, px.y));
    return std::clamp((wanted + 31) / 32 * 32, 256, 1280);
}

// An SVG as a sprite of the given size in units.
std::shared_ptr<Sprite> UnitSvgSprite(Platform& platform, const char* path, int pixelWidth, Vec2 unitDims) {
    const int pixelHeight = static_cast<int>(std::lround(pixelWidth * unitDims.y / unitDims.x));
    auto sprite = LoadSvgSprite(platform, path, pixelWidth, pixelHeight);
    if (sprite && sprite->texture && sprite->texture->width > 0)
        sprite->pixelsPerUnit = static_cast<float>(sprite->texture->width) / unitDims.x;
    return sprite;
}

void AddFade(Node& node, const char* id, float fromAlpha, float toAlpha) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = id;
    t->duration = kBadgeFadeDuration;
    t->tweenColour.enabled = true;
    t->tweenColour.fromColour = {1, 1, 1, fromAlpha};
    t->tweenColour.toColour = {1, 1, 1, toAlpha};
}

// One drawable of the badge on a node of its own, with the conductor of its fades.
Node* BadgePart(Node& badge, const char* name, float z, StickerCopyCountHolder& holder) {
    Node* part = badge.CreateChild(name);
    part->localPosition = {0, 0, z};
    AddFade(*part, "fadeIn", 0, 1);
    AddFade(*part, "fadeOut", 1, 0);
    holder.tweenConductors.emplace_back(part->AddComponent<TweenConductor>());
    return part;
}

void BuildCompoundStickerTile(Node& root) {
    Platform& platform = root.GetScene().GetPlatform();
    const int pixels = TilePixelWidth(platform);
    auto* tile = root.AddComponent<CompoundStickerTile>();
    tile->rawDims = kTileDims;
    tile->standardBorder = UnitSvgSprite(platform, "sprites/stickers/frame_standard.svg", pixels, kTileDims);
    tile->shinyBorder = UnitSvgSprite(platform, "sprites/stickers/frame_shiny.svg", pixels, kTileDims);
    tile->emptyBorder = UnitSvgSprite(platform, "sprites/stickers/frame_empty.svg", pixels, kTileDims);
    auto* frame = root.AddComponent<SpriteDrawable>();
    frame->sprite = tile->emptyBorder;
    tile->frame = frame;

    // The frames' picture window and name plate (scripts/build-sticker-frames.py).
    Node* pictureNode = root.CreateChild("Picture");
    pictureNode->localPosition = {0, 0.19f, -0.01f};
    tile->picture = pictureNode->AddComponent<SpriteDrawable>();
    auto* fitPicture = pictureNode->AddComponent<FitSpriteToUnitSize>();
    fitPicture->unitDims = {0.72f, 0.72f};
    tile->fitSprite = fitPicture;

    Node* titleNode = root.CreateChild("Title");
    titleNode->localPosition = {0, -0.36f, -0.01f};
    auto* title = titleNode->AddComponent<TextDrawable>();
    title->font = kFont;
    title->fontSize = 72;
    title->alignment = TextAlignment::Centre;
    tile->titleText = title;
    auto* fitTitle = titleNode->AddComponent<FitTextToUnitSizeWithLineBreaks>();
    // As tall as the plate and a little more: the font's line has room for accents above
    // the letters, which stay inside the plate.
    fitTitle->unitDims = {0.8f, 0.36f};
    fitTitle->maxLines = 2;
    tile->fitText = fitTitle;

    // The badge sits on the top-right corner, 0.36 tile units across: its count is read
    // as well as the name.
    Node* badge = root.CreateChild("CopyCount");
    badge->localPosition = {0.38f, 0.5f, -0.02f};
    badge->localScale = {0.36f, 0.36f, 1};
    auto* holder = badge->AddComponent<StickerCopyCountHolder>();
    const int badgePixels = std::max(32, pixels / 3);
    auto* backing = BadgePart(*badge, "Backing", 0, *holder)->AddComponent<SpriteDrawable>();
    backing->sprite = UnitSvgSprite(platform, "sprites/stickers/copy_badge_backing.svg", badgePixels, {1, 1});
    auto* outline = BadgePart(*badge, "Outline", -0.001f, *holder)->AddComponent<SpriteDrawable>();
    outline->sprite = UnitSvgSprite(platform, "sprites/stickers/copy_badge_outline.svg", badgePixels, {1, 1});
    Node* countNode = BadgePart(*badge, "Count", -0.002f, *holder);
    countNode->localScale = {0.8f, 0.8f, 1};
    auto* count = countNode->AddComponent<TextDrawable>();
    count->font = kFont;
    count->fontSize = 72;
    count->alignment = TextAlignment::Centre;
    holder->backing = backing;
    holder->outline = outline;
    holder->countDrawable = count;
    holder->countText = count;
    holder->ApplyStickerCount(0);
    tile->copyCountHolder = holder;
}

void BuildStickerOutlinePulse(Node& root) {
    Platform& platform = root.GetScene().GetPlatform();
    const int pixels = TilePixelWidth(platform);
    auto* pulse = root.AddComponent<StickerOutlinePulse>();
    pulse->basicOutline = UnitSvgSprite(platform, "sprites/stickers/outline_basic.svg", pixels, kTileDims);
    pulse->shinyOutline = UnitSvgSprite(platform, "sprites/stickers/outline_shiny.svg", pixels, kTileDims);
    // The outline is fitted on a child, so that the flash's growth on the root adds to it.
    Node* outlineNode = root.CreateChild("Outline");
    auto* outline = outlineNode->AddComponent<SpriteDrawable>();
    outline->sprite = pulse->basicOutline;
    pulse->outlineDrawable = outline;
    pulse->fitSprite = outlineNode->AddComponent<FitSpriteToScreenSize>();

    auto* flash = root.AddComponent<Tween>();
    flash->identifier = "flash";
    flash->duration = kFlashDuration;
    flash->activateOnStart = true;
    flash->destroyOnComplete = true;
    flash->tweenColour.enabled = true;
    flash->tweenColour.fromColour = Colour::White();
    flash->tweenColour.toColour = {1, 1, 1, 0};
    flash->tweenScale.enabled = true;
    flash->tweenScale.fromScale = 1;
    flash->tweenScale.toScale = kFlashScale;
}

Tween* AddItemTween(Node& node, const char* id, float duration) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = id;
    t->duration = duration;
    return t;
}

// A sticker of the gallery: it slides in and out with the grid, pulses when an award
// changes it, grows into the centre for a close-up and goes back, turning upright again.
// The tile is made by the item when it is given its sticker.
void BuildStickerGalleryItem(Node& root) {
    root.AddComponent<RegisterWithEventManager>();
    root.AddComponent<ClickArea>()->size = {0, 0};
    auto* click = root.AddComponent<RespondToClick>();
    click->eventOnPressed = events::OnGalleryItemSelected;
    click->soundEffectOnClick = "short_click";
    click->soundVolumeOnClick = 0.8f;
    auto* item = root.AddComponent<StickerGalleryItem>();
    item->relativeScreenDimsOnZoomedIn = kCloseUpDims;

    AddEnterAndLeaveTweens(root);

    Tween* pulse = AddItemTween(root, "pulse", kAwardPulseDuration);
    pulse->animationCurve = Curve::Through({{0, 0}, {0.5f, 1}, {1, 0}});
    pulse->tweenScale.enabled = true;
    pulse->tweenScale.calculateStartSettingsOnBegin = true;
    pulse->tweenScale.toScale = kAwardPulseScale;

    Tween* in = AddItemTween(root, "moveToCentre", kMoveToCentreDuration);
    in->tweenPosition.enabled = true;
    in->tweenPosition.endPos = {0, 0};
    in->tweenScale.enabled = true;
    in->localEventOnStart = events::OnMoveToCentreBegin;
    in->localEventOnComplete = events::OnMoveToCentreComplete;

    // From wherever two fingers left the sticker, back to its cell and upright.
    Tween* back = AddItemTween(root, "returnFromCentre", kReturnFromCentreDuration);
    back->tweenPosition.enabled = true;
    back->tweenPosition.calculateStartSettingsOnBegin = true;
    back->tweenScale.enabled = true;
    back->tweenScale.toScale = 1;
    back->tweenZRotation.enabled = true;
    back->tweenZRotation.calculateStartSettingsOnBegin = true;
    back->localEventOnComplete = events::OnReturnFromCentreComplete;

    Tween* away = AddItemTween(root, "leaveFromCentre", kLeaveFromCentreDuration);
    away->animationCurve = Curve::Through({{0, 0}, {1, 1}});
    away->tweenScale.enabled = true;
    away->tweenScale.toScale = 0;
    away->destroyOnComplete = true;

    root.AddComponent<TweenConductor>();
}

// ---- The packet after a quiz ------------------------------------------------------------

// The packet (3 : 4) fills at most this much of the safe area; the stickers come out onto
// a grid over the same area.
constexpr Vec2 kPacketArea{0.9f, 0.6f};
constexpr Vec2 kPacketSvgDims{3, 4};
// Each half flies out to its own side, turning outwards as if torn off, and fades.
constexpr float kHalfDismissDuration = 0.7f;
constexpr Vec2 kHalfDismissTo{0.85f, -0.2f};
constexpr float kHalfDismissTurn = 18;
// A sticker grows out of the packet's middle onto its cell, then rocks gently.
constexpr float kEmergeDuration = 0.7f;
constexpr float kStickerLeaveDuration = 0.45f;
constexpr float kRockDegrees = 4;
constexpr float kRockSeconds = 2.6f;
constexpr float kHiddenScale = 0.01f;
// The sealed packet rocks a little, asking to be tapped.
constexpr float kSealedWiggleDegrees = 2.5f;
constexpr float kSealedWiggleSeconds = 1.8f;

// Overshoots its end a little and settles: the sticker pops into place.
Curve PopOut() { return Curve({{0, 0, 0, 3.2f}, {0.65f, 1.08f, 0, 0}, {1, 1, 0, 0}}); }
// Speeds up as it goes, as if flicked away.
Curve FlickAway() { return Curve({{0, 0, 0, 0}, {1, 1, 2, 2}}); }

// The packet pictures are drawn at the size the packet has on this screen.
Vec2 PacketPixels(Platform& platform) {
    const Vec2 px = platform.Screen().PixelSize();
    const float tall = std::clamp(kPacketArea.y * std::max(px.x, px.y), 256.0f, 2048.0f);
    return {tall * kPacketSvgDims.x / kPacketSvgDims.y, tall};
}

// One piece of the packet on a node of its own, fitted inside the packet's area. It hears
// the bus itself, so that it refits when the screen turns.
Node* PacketPiece(Node& root, const char* name, const char* svg, float z, Vec2 pixels) {
    Platform& platform = root.GetScene().GetPlatform();
    Node* piece = root.CreateChild(name);
    piece->localPosition = {0, 0, z};
    piece->AddComponent<RegisterWithEventManager>();
    auto* drawable = piece->AddComponent<SpriteDrawable>();
    drawable->sprite = LoadSvgSprite(platform, svg, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    piece->AddComponent<FitSpriteToScreenSize>()->relativeScreenDims = kPacketArea;
    return piece;
}

// A half of the packet with its conductor and its "dismiss" tween; side −1 is the left.
TweenConductor* PacketHalf(Node& root, const char* name, const char* svg, float z, Vec2 pixels, float side,
                           const char* sound) {
    Node* half = PacketPiece(root, name, svg, z, pixels);
    auto* dismiss = half->AddComponent<Tween>();
    dismiss->identifier = "dismiss";
    dismiss->duration = kHalfDismissDuration;
    dismiss->animationCurve = FlickAway();
    dismiss->tweenPosition.enabled = true;
    dismiss->tweenPosition.endPos = {side * kHalfDismissTo.x, kHalfDismissTo.y};
    dismiss->tweenZRotation.enabled = true;
    dismiss->tweenZRotation.toAngle = -side * kHalfDismissTurn;
    dismiss->tweenColour.enabled = true;
    dismiss->tweenColour.fromColour = Colour::White();
    dismiss->tweenColour.toColour = {1, 1, 1, 0};
    if (sound) dismiss->soundOnBegin = {sound, 0.6f};
    return half->AddComponent<TweenConductor>();
}

void BuildStickerRevealAnimation(Node& root) {
    Platform& platform = root.GetScene().GetPlatform();
    const Vec2 pixels = PacketPixels(platform);
    root.AddComponent<RegisterWithEventManager>();
    auto* packet = root.AddComponent<StickerRevealAnimation>();
    root.AddComponent<ClickArea>();
    auto* click = root.AddComponent<RespondToClick>();
    click->eventOnPressed = events::OnRequestStickerPackOpen;
    packet->respondToClick = click;
    auto* wiggle = root.AddComponent<OscillateRotation>();
    wiggle->rotationSize = kSealedWiggleDegrees;
    wiggle->duration = kSealedWiggleSeconds;
    packet->sealedWiggle = wiggle;

    // The top covers both halves until the packet opens; the stickers lie behind all three.
    packet->leftConductor = PacketHalf(root, "LeftHalf", "sprites/stickers/packet_left.svg", 0, pixels, -1,
                                       "short_swoosh");
    packet->rightConductor = PacketHalf(root, "RightHalf", "sprites/stickers/packet_right.svg", -0.01f, pixels, 1,
                                        nullptr);
    Node* top = PacketPiece(root, "Top", "sprites/stickers/packet_top.svg", -0.02f, pixels);
    packet->fitTopPack = top->GetComponent<FitSpriteToScreenSize>();
    packet->packetTop = top->GetComponent<SpriteDrawable>();
    packet->relativeAreaDims = kPacketArea;
    for (Node* piece : {top, &packet->leftConductor->GetNode(), &packet->rightConductor->GetNode()})
        packet->pieceFitters.emplace_back(piece->GetComponent<FitSpriteToScreenSize>());
}

void BuildAwardedStickerAnimation(Node& root) {
    root.AddComponent<RegisterWithEventManager>();
    // Hardly anything shows until "enter" grows the sticker out of the packet. Not quite 0:
    // the tile's name is fitted by its drawn size, which a scale of 0 would hide.
    root.localScale = {kHiddenScale, kHiddenScale, 1};
    auto* sticker = root.AddComponent<AwardedStickerAnimation>();
    auto* rock = root.AddComponent<OscillateRotation>();
    rock->rotationSize = kRockDegrees;
    rock->duration = kRockSeconds;
    sticker->oscillateRotation = rock;

    auto* enter = root.AddComponent<Tween>();
    enter->identifier = "enter";
    enter->duration = kEmergeDuration;
    enter->animationCurve = PopOut();
    enter->activateOnStart = true;
    enter->initialiseOnStart = true;
    enter->tweenPosition.enabled = true;
    enter->tweenScale.enabled = true;
    enter->tweenScale.fromScale = kHiddenScale;
    enter->tweenScale.toScale = 1;
    enter->localEventOnComplete = "OnEmergeComplete";
    enter->soundOnBegin = {"KRUV_small_pop", 0.5f};

    auto* leave = root.AddComponent<Tween>();
    leave->identifier = "leave";
    leave->duration = kStickerLeaveDuration;
    leave->animationCurve = FlickAway();
    leave->tweenPosition.enabled = true;
    leave->tweenPosition.calculateStartSettingsOnBegin = true;
    root.AddComponent<TweenConductor>();
}

}  // namespace

void AddStickerTemplates(PrefabManager& prefabs) {
    prefabs.AddPrefab("CompoundStickerTile", BuildCompoundStickerTile);
    prefabs.AddPrefab("StickerOutlinePulse", BuildStickerOutlinePulse);
    prefabs.AddPrefab("StickerGalleryItem", BuildStickerGalleryItem);
    prefabs.AddPrefab("StickerRevealAnimation", BuildStickerRevealAnimation);
    prefabs.AddPrefab("AwardedStickerAnimation", BuildAwardedStickerAnimation);
}

}  // namespace vexla
