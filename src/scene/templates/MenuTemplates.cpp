// Templates of the menus: the title screen's art (ray burst, cloud banner, logo), the
// times-table button, the pack tile and page-turn arrow, and the top banner's two icon
// buttons.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/PrefabManager.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/FitSpriteToUnitSize.h"
#include "layout/UIRegistryElement.h"
#include "menus/PackSelectTile.h"
#include "menus/PageTurnArrow.h"
#include "menus/TableSelectButton.h"
#include "menus/TesterModeActivationButton.h"
#include "menus/TopBannerButton.h"
#include "platform/ClickArea.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "scene/templates/ObjectTemplates.h"
#include "tween/ContinuousRotation.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/FitTextToUnitSizeWithLineBreaks.h"
#include "widgets/NineCellSprites.h"
#include "widgets/Palette.h"
#include "widgets/RespondToClick.h"

namespace vexla {

namespace {

// An SVG picture rasterised for this screen: its longer side gets `share` of the screen's
// longer side in pixels (so it is drawn near its raster size, crisp on a small phone and
// on a tablet), and its size in units at scale 1 is `unitWidth` wide whatever the raster.
std::shared_ptr<Sprite> ScreenSprite(Node& node, const std::string& path, Vec2 aspect, float share,
                                     float unitWidth) {
    Platform& platform = node.GetScene().GetPlatform();
    const Vec2 px = platform.Screen().PixelSize();
    const float longest = std::clamp(std::max(px.x, px.y) * share, 64.0f, 2048.0f);
    const float w = aspect.x >= aspect.y ? longest : longest * aspect.x / aspect.y;
    const float h = w * aspect.y / aspect.x;
    auto shared = LoadSvgSprite(platform, path, static_cast<int>(w), static_cast<int>(h));
    if (!shared) return nullptr;
    auto sprite = std::make_shared<Sprite>(*shared);
    sprite->pixelsPerUnit = static_cast<float>(sprite->rect.w) / unitWidth;
    return sprite;
}

// A sprite on its own child node, fitted inside a box of relative screen dimensions.
Node* AddFittedPicture(Node& parent, const char* name, const std::string& path, Vec2 aspect, float share,
                       Vec2 relativeDims) {
    Node* picture = parent.CreateChild(name);
    picture->AddComponent<RegisterWithEventManager>();
    picture->AddComponent<SpriteDrawable>()->sprite = ScreenSprite(*picture, path, aspect, share, aspect.x / 100);
    auto* fit = picture->AddComponent<FitSpriteToScreenSize>();
    fit->relativeScreenDims = relativeDims;
    return picture;
}

// The title screen's pieces share one centre in the upper part of the screen. They drop
// in from above, the logo a moment after its cloud, and fly back up when the title leaves.
constexpr Vec2 kTitleCentre{0, 0.14f};
// The box the cloud banner fits inside; the logo takes 0.86 of it, the rays 1.75.
constexpr Vec2 kTitleBannerDims{0.92f, 0.5f};

UIRegistryElement* AddTitleRoot(Node& root, const char* identifier, float z, float enterDelay) {
    AddUIElementRoot(root, false);
    auto* element = root.GetComponent<UIRegistryElement>();
    element->identifier = identifier;
    const Vec2 above{kTitleCentre.x, kTitleCentre.y + 1};
    element->ApplyEnterTween(above, kTitleCentre);
    element->ApplyLeaveTween(kTitleCentre, above);
    element->SetZPosition(z);
    if (Tween* enter = element->GetTween("enter")) enter->delay = enterDelay;
    return element;
}

void BuildTitleRadial(Node& root) {
    AddTitleRoot(root, "titleRadial", 3, 0);
    // The rays turn slowly on a node of their own, so the turn and the fit do not meet.
    Node* spin = root.CreateChild("Spin");
    auto* turn = spin->AddComponent<ContinuousRotation>();
    turn->rotationSpeed = 6;
    // Twelve steps a second: the soft rays still seem to glide, and a frame is drawn for
    // each step only (a new frame for every pixel their rim moves costs a core on a big screen).
    turn->stepDegrees = 0.5f;
    AddFittedPicture(*spin, "Rays", "sprites/menus/TitleRadial.svg", {1000, 1000}, 1.2f,
                     {kTitleBannerDims.x * 1.75f, kTitleBannerDims.y * 1.75f});
}

void BuildTitleBanner(Node& root) {
    AddTitleRoot(root, "titleBanner", 2, 0.05f);
    AddFittedPicture(root, "Cloud", "sprites/menus/TitleBanner.svg", {1000, 700}, 1, kTitleBannerDims);
}

void BuildVexlaTablesBanner(Node& root) {
    AddTitleRoot(root, "vexlaTablesBanner", 1.5f, 0.2f);
    AddFittedPicture(root, "Logo", "sprites/menus/VexlaTablesBanner.svg", {900, 600}, 0.9f,
                     {kTitleBannerDims.x * 0.86f, kTitleBannerDims.y * 0.86f});
}

// ---- Table button -------------------------------------------------------------------
// The backing is 3 × 2 units at scale 1; the label and the tick are laid out in those units.
constexpr float kTableButtonUnits = 3;

void BuildTableSelectButton(Node& root) {
    // No registry entry: table buttons are found through the table select view.
    root.AddComponent<RegisterWithEventManager>();
    AddEnterAndLeaveTweens(root);
    root.AddComponent<TweenConductor>();
    root.AddComponent<ClickArea>()->size = {0, 0};
    auto* click = root.AddComponent<RespondToClick>();
    click->eventOnPressed = events::OnTableToggled;
    click->soundEffectOnClick = "short_click";
    click->soundVolumeOnClick = 0.8f;

    Node* backing = root.CreateChild("Backing");
    auto* backingSprite = backing->AddComponent<SpriteDrawable>();
    backingSprite->sprite = ScreenSprite(*backing, "sprites/menus/table_button.svg", {3, 2}, 0.35f, kTableButtonUnits);
    auto* fit = backing->AddComponent<FitSpriteToScreenSize>();

    Node* textHolder = root.CreateChild("TextHolder");
    textHolder->localPosition = {0, 0, -0.01f};
    Node* label = textHolder->CreateChild("Label");
    // A little left of the middle, leaving the right part for the tick.
    label->localPosition = {-0.3f, 0.06f, 0};
    auto* text = AddTemplateText(*label, PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1}));
    auto* fitLabel = label->AddComponent<FitTextToUnitSizeWithLineBreaks>();
    fitLabel->unitDims = {1.7f, 1.1f};
    fitLabel->maxLines = 1;

    Node* tickHolder = root.CreateChild("TickHolder");
    tickHolder->localPosition = {0, 0, -0.02f};
    Node* tick = tickHolder->CreateChild("Tick");
    auto* tickSprite = tick->AddComponent<SpriteDrawable>();
    tickSprite->sprite = ScreenSprite(*tick, "sprites/menus/table_tick.svg", {1, 1}, 0.1f, 0.8f);

    auto* button = root.AddComponent<TableSelectButton>();
    button->fitBacking = fit;
    button->respondToClick = click;
    button->label = text;
    button->tick = tickSprite;
    button->backing = backingSprite;
    button->tickOffset = 0.3f * kTableButtonUnits;
    button->textHolder = textHolder;
    button->tickHolder = tickHolder;
}

// ---- Pack tile ----------------------------------------------------------------------
// One unit square at scale 1 (the pack select view scales it to its cell); the pulse
// swells the body, so the cell's scale on the root stays as it is.
void BuildPackSelectTile(Node& root) {
    root.AddComponent<RegisterWithEventManager>();
    AddEnterAndLeaveTweens(root);
    // A tile sent away while still sliding in leaves from where it is.
    for (Tween* t : root.GetComponents<Tween>())
        if (t->identifier == "leave") t->tweenPosition.calculateStartSettingsOnBegin = true;
    Node* body = root.CreateChild("Body");
    AddPulseTween(root)->target = body;
    root.AddComponent<TweenConductor>();
    root.AddComponent<ClickArea>()->size = {1, 1};
    auto* click = root.AddComponent<RespondToClick>();
    click->eventOnPressed = events::OnSelectPack;
    click->soundEffectOnClick = "short_click";
    click->soundVolumeOnClick = 0.8f;

    auto* tile = root.AddComponent<PackSelectTile>();
    tile->body = body;
    tile->respondToClick = click;
    tile->unlockedSprite = ScreenSprite(*body, "sprites/menus/pack_tile.svg", {1, 1}, 0.3f, 1);
    tile->lockedSprite = ScreenSprite(*body, "sprites/menus/pack_tile_locked.svg", {1, 1}, 0.3f, 1);
    tile->lockedPreviewSprite = ScreenSprite(*body, "sprites/menus/pack_preview_locked.svg", {1, 1}, 0.18f, 1);

    Node* border = body->CreateChild("Border");
    tile->border = border->AddComponent<SpriteDrawable>();
    tile->border->sprite = tile->unlockedSprite;

    Node* preview = body->CreateChild("Preview");
    preview->localPosition = {0, 0, -0.01f};
    tile->preview = preview->AddComponent<SpriteDrawable>();
    auto* fit = preview->AddComponent<FitSpriteToUnitSize>();
    fit->unitDims = {0.55f, 0.55f};
    tile->fitPreview = fit;

    const Colour dark = PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1});
    for (auto [name, slot] : {std::pair{"Title", &tile->titleText}, std::pair{"Status", &tile->statusText},
                              std::pair{"Unlock", &tile->unlockText}}) {
        Node* text = body->CreateChild(name);
        text->localPosition = {0, 0, -0.02f};
        *slot = AddTemplateText(*text, dark);
    }
}

// ---- Page-turn arrow ----------------------------------------------------------------
// The arrow picture points right; the pack select view mirrors the left one's sprite
// holder. "showInactive" dims it where the page cannot turn further.
void BuildPageTurnArrow(Node& root) {
    root.AddComponent<RegisterWithEventManager>();
    AddEnterAndLeaveTweens(root);
    Node* pulse = root.CreateChild("PulseHolder");
    AddPulseTween(root)->target = pulse;
    for (auto [id, from, to] : {std::tuple{"showActive", 0.4f, 1.0f}, std::tuple{"showInactive", 1.0f, 0.4f}}) {
        auto* t = root.AddComponent<Tween>();
        t->identifier = id;
        t->duration = 0.2f;
        t->tweenColour.enabled = true;
        t->tweenColour.fromColour = {1, 1, 1, from};
        t->tweenColour.toColour = {1, 1, 1, to};
    }
    root.AddComponent<TweenConductor>();
    root.AddComponent<ClickArea>()->size = {0, 0};
    auto* click = root.AddComponent<RespondToClick>();
    click->eventOnPressed = events::OnPageTurnPressed;
    click->soundEffectOnClick = "short_click";
    click->soundVolumeOnClick = 0.8f;

    Node* holder = pulse->CreateChild("SpriteHolder");
    Node* sprite = holder->CreateChild("Arrow");
    sprite->AddComponent<SpriteDrawable>()->sprite =
        ScreenSprite(*sprite, "sprites/menus/page_turn_arrow.svg", {1, 1}, 0.12f, 1);
    auto* fit = sprite->AddComponent<FitSpriteToScreenSize>();
    // A child's finger must be able to hit it on the smallest phone.
    fit->enforceMinimumInches = true;

    auto* arrow = root.AddComponent<PageTurnArrow>();
    arrow->fitSprite = fit;
    arrow->spriteHolder = holder;
    arrow->respondToClick = click;
}

// ---- Top banner buttons -------------------------------------------------------------
void BuildTopBannerButton(Node& root, const char* identifier, std::string_view pressedEvent, const char* iconPath,
                          float side) {
    AddUIElementRoot(root, true);
    auto* element = root.GetComponent<UIRegistryElement>();
    element->identifier = identifier;
    // Slides along the strip from beyond its own edge to the corner, as the strip enters.
    const Vec2 corner{side * 0.5f, 0.5f};
    const Vec2 beyond{side * 0.8f, 0.5f};
    element->ApplyEnterTween(beyond, corner);
    element->ApplyLeaveTween(corner, beyond);
    element->SetZPosition(-0.1f);
    if (Tween* enter = element->GetTween("enter")) enter->delay = 0.3f;

    root.AddComponent<ClickArea>()->size = {0, 0};
    auto* click = root.AddComponent<RespondToClick>();
    click->eventOnPressed = std::string(pressedEvent);
    click->soundEffectOnClick = "short_click";
    click->soundVolumeOnClick = 0.8f;

    Node* icon = root.CreateChild("Icon");
    icon->AddComponent<SpriteDrawable>()->sprite = ScreenSprite(*icon, iconPath, {1, 1}, 0.12f, 1);
    auto* fit = icon->AddComponent<FitSpriteToScreenSize>();
    auto* button = root.AddComponent<TopBannerButton>();
    button->side = side;
    button->iconFit = fit;
}

// ---- Tester mode ----------------------------------------------------------------------
// The hidden tap area: nothing drawn, a click area in the safe area's top-left corner.
void BuildTesterModeActivationButton(Node& root) {
    AddUIElementRoot(root, false);
    auto* element = root.GetComponent<UIRegistryElement>();
    element->identifier = "TesterModeActivationButton";
    const Vec2 corner{-0.5f, 0.5f};
    element->ApplyEnterTween(corner, corner);
    element->ApplyLeaveTween(corner, corner);
    // In front of the title's art, which takes no touches anyway.
    element->SetZPosition(-1);
    root.AddComponent<ClickArea>()->size = {0, 0};
    root.AddComponent<RespondToClick>()->eventOnPressed = std::string(events::OnTersterModeActivationButtonPressed);
    root.AddComponent<TesterModeActivationButton>();
}

// One point of the performance graph: a white bar one unit wide and a little tall,
// tinted light.
void BuildPerformancePoint(Node& root) {
    auto sprite = LoadSvgSprite(root.GetScene().GetPlatform(), "sprites/menus/performance_point.svg", 16, 16);
    if (sprite) {
        sprite = std::make_shared<Sprite>(*sprite);
        sprite->pixelsPerUnit = static_cast<float>(sprite->rect.w);
    }
    Node* bar = root.CreateChild("Bar");
    bar->localScale = {1, 0.04f, 1};
    auto* drawable = bar->AddComponent<SpriteDrawable>();
    drawable->sprite = sprite;
    drawable->tint = {0.55f, 0.85f, 1, 1};
}

}  // namespace

void AddMenuTemplates(PrefabManager& prefabs) {
    prefabs.AddPrefab("TitleRadial", BuildTitleRadial);
    prefabs.AddPrefab("TitleBanner", BuildTitleBanner);
    prefabs.AddPrefab("VexlaTablesBanner", BuildVexlaTablesBanner);
    prefabs.AddPrefab("TableSelectButton", BuildTableSelectButton);
    prefabs.AddPrefab("TesterModeActivationButton", BuildTesterModeActivationButton);
    prefabs.AddPrefab("performancePoint", BuildPerformancePoint);
    prefabs.AddPrefab("PackSelectTile", BuildPackSelectTile);
    prefabs.AddPrefab("PageTurnArrow", BuildPageTurnArrow);
    prefabs.AddPrefab("FeedbackButton", [](Node& root) {
        BuildTopBannerButton(root, "feedbackButton", events::OnFeedbackButtonPressed, "sprites/menus/icon_feedback.svg", -1);
    });
    prefabs.AddPrefab("SchoolCodeButton", [](Node& root) {
        BuildTopBannerButton(root, "schoolCodeButton", events::OnSchoolCodeButtonPressed,
                             "sprites/menus/icon_school_code.svg", 1);
    });
}

}  // namespace vexla
