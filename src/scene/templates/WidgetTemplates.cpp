// Templates of the widgets: grid boxes, buttons, banners and the text input area, with
// the game's look (box pictures, font, colours) and motion ("enter", "leave", "pulse").
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/PrefabManager.h"
#include "layout/UIRegistryElement.h"
#include "layout/FitSpriteToScreenSize.h"
#include "platform/ClickArea.h"
#include "platform/Curve.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "scene/templates/ObjectTemplates.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/AssignGridBoxSprites.h"
#include "widgets/BackingBoxBanner.h"
#include "widgets/BasicButton.h"
#include "widgets/FitTextToScreenSize.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"
#include "widgets/GridBox.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/GridCellLayout.h"
#include "widgets/NineCellSprites.h"
#include "widgets/Palette.h"
#include "widgets/TextBanner.h"
#include "widgets/TextInputArea.h"

namespace vexla {

namespace {

// ---- Look ---------------------------------------------------------------------------
// Andika: letter shapes made for children learning to read (a single-storey a, a clear
// 1 and l, an I with serifs).
constexpr const char* kFont = "fonts/Andika-Regular.ttf";
// Texts are measured at this size and scaled to fit; the renderer rasterises them at the
// size they have on screen.
constexpr float kFontSize = 72;

Colour Palette(const char* id, Colour fallback) { return PaletteColour(id, fallback); }

// ---- Motion -------------------------------------------------------------------------
// Slides in fast and overshoots a little before it settles: lively, never sluggish.
Curve BackOut() { return Curve({{0, 0, 0, 3.4f}, {0.62f, 1.06f, 0, 0}, {1, 1, 0, 0}}); }
// Leaves by speeding up, as if flicked away.
Curve EaseIn() { return Curve({{0, 0, 0, 0}, {1, 1, 2, 2}}); }
// Up and back down again: 0 → 1 → 0.
Curve PulseCurve() { return Curve::Through({{0, 0}, {0.3f, 1}, {1, 0}}); }

constexpr float kEnterDuration = 0.38f;
constexpr float kLeaveDuration = 0.24f;
constexpr float kPulseDuration = 0.36f;
constexpr float kPulseScale = 1.08f;

Tween* AddPositionTween(Node& node, const char* id, float duration, Curve curve) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = id;
    t->duration = duration;
    t->animationCurve = std::move(curve);
    t->tweenPosition.enabled = true;
    return t;
}

// "enter" slides the element onto its place as soon as it exists; "leave" slides it away
// and removes it. The message (a button's "EnableClick") comes when the element reaches
// its place, as it looks ready, and again when the slide has settled.
void AddEnterAndLeave(Node& node, std::string_view enterCompleteMessage = {}) {
    Tween* enter = AddPositionTween(node, "enter", kEnterDuration, BackOut());
    enter->initialiseOnStart = true;
    enter->activateOnStart = true;
    enter->localEventOnArrive = enterCompleteMessage;
    enter->localEventOnComplete = enterCompleteMessage;
    Tween* leave = AddPositionTween(node, "leave", kLeaveDuration, EaseIn());
    leave->destroyOnComplete = true;
}

Tween* AddPulse(Node& node) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = "pulse";
    t->duration = kPulseDuration;
    t->animationCurve = PulseCurve();
    t->tweenScale.enabled = true;
    t->tweenScale.calculateStartSettingsOnBegin = true;
    t->tweenScale.fromScale = 1;
    t->tweenScale.toScale = kPulseScale;
    return t;
}

// The parts every UI element's root has: bus registration, registry entry, tweens and
// their conductor.
void AddElementRoot(Node& root, bool pulse, std::string_view enterCompleteMessage = {}) {
    root.AddComponent<RegisterWithEventManager>();
    root.AddComponent<UIRegistryElement>();
    AddEnterAndLeave(root, enterCompleteMessage);
    if (pulse) AddPulse(root);
    root.AddComponent<TweenConductor>();
}

TextDrawable* AddText(Node& node, Colour colour) {
    auto* text = node.AddComponent<TextDrawable>();
    text->font = kFont;
    text->fontSize = kFontSize;
    text->colour = colour;
    text->alignment = TextAlignment::Centre;
    return text;
}

}  // namespace

// ---- Grid boxes ---------------------------------------------------------------------
// cardSvg: an untinted picture drawn behind each cell (the white card of a secondary
// button); each cell carries its piece of it on a child node, so it follows the cell's
// place and scale.
void BuildGridBox(Node& root, const char* svgPath, const char* cardSvg) {
    Platform& platform = root.GetScene().GetPlatform();
    const int cellPixels = NineCellPixelsForScreen(platform);
    SpriteCollection card;
    if (cardSvg) card = LoadNineCellSprites(platform, cardSvg, cellPixels);
    std::vector<Ref<Node>> cells;
    for (std::string_view name : kGridCellNames) {
        Node* cell = root.CreateChild(std::string(name));
        cell->AddComponent<SpriteDrawable>();
        if (cardSvg) {
            Node* back = cell->CreateChild("Card");
            back->localPosition = {0, 0, 0.001f};
            back->AddComponent<SpriteDrawable>()->sprite = card.GetSprite(name);
        }
        cells.emplace_back(cell);
    }
    auto* box = root.AddComponent<GridBox>();
    box->cells = std::move(cells);
    box->RefreshCellDrawables();
    auto* assign = root.AddComponent<AssignGridBoxSprites>();
    assign->target = box;
    assign->sprites = LoadNineCellSprites(platform, svgPath, cellPixels);
}

namespace {

// ---- Button -------------------------------------------------------------------------
void BuildBasicButton(Node& root) {
    AddElementRoot(root, false, events::EnableClick);
    auto* area = root.AddComponent<ClickArea>();
    area->size = {0, 0};

    Node* pulse = root.CreateChild("PulseHolder");
    AddPulse(*pulse);
    auto* pulseConductor = pulse->AddComponent<TweenConductor>();
    Node* scale = pulse->CreateChild("ScaleHolder");
    Node* box = scale->CreateChild("Box");
    box->AddComponent<GridBoxHolder>()->boxTemplateId = "BasicGridBox";
    Node* label = scale->CreateChild("Label");
    label->localPosition = {0, 0, -0.01f};
    AddText(*label, Colour::White());
    auto* fit = label->AddComponent<FitTextToScreenSize>();

    auto* button = root.AddComponent<BasicButton>();
    button->textHolder = fit;
    button->fitText = fit;
    button->pulseConductor = pulseConductor;
    button->pulseHolder = pulse;
    button->scaleHolder = scale;
    button->buttonColour = Palette("BTN_ORANGE", {0.91f, 0.35f, 0.05f, 1});
    button->textColour = Colour::White();
    // The label keeps clear of the rounded ends. Vertically little is needed: the font's
    // line box is much taller than its letters.
    button->textInsetRelativeToBounds = {0.1f, 0.08f};
    button->soundEffectOnClick = "short_click";
    button->soundVolumeOnClick = 0.8f;
}

// ---- Banners ------------------------------------------------------------------------
void BuildTextBanner(Node& root) {
    AddElementRoot(root, true);
    // The text sits on a node of its own, so the fitters' scale and the pulse's scale do
    // not fight over one node.
    Node* textNode = root.CreateChild("Text");
    textNode->AddComponent<RegisterWithEventManager>();
    auto* text = AddText(*textNode, Colour::White());
    auto* fit = textNode->AddComponent<FitTextToScreenSize>();
    auto* fitLines = textNode->AddComponent<FitTextToScreenSizeWithLineBreaks>();
    fitLines->enabled = false;

    auto* banner = root.AddComponent<TextBanner>();
    banner->targetTextDrawable = text;
    banner->fitText = fit;
    banner->fitTextWithLineBreaks = fitLines;
}

void BuildBackingBoxBanner(Node& root) {
    AddElementRoot(root, true);
    Node* band = root.CreateChild("Band");
    band->AddComponent<RegisterWithEventManager>();
    auto* sprite = band->AddComponent<SpriteDrawable>();
    sprite->sprite = LoadSvgSprite(root.GetScene().GetPlatform(), "sprites/boxes/band.svg", 16, 16);
    // One unit square at scale 1, so an anchor of (0, 0.5) in the band's own units puts its
    // bottom edge on its position, whatever size it is fitted to.
    if (sprite->sprite) sprite->sprite->pixelsPerUnit = 16;
    sprite->tint = Palette("BANNER_LIGHT", {1, 1, 1, 0.9f});
    auto* fit = band->AddComponent<FitSpriteToScreenSize>();
    fit->fitStyle = FitStyle::MATCH_PROPORTIONS;

    auto* banner = root.AddComponent<BackingBoxBanner>();
    banner->targetSpriteDrawable = sprite;
    banner->fitSprite = fit;
}

// ---- Text input area ----------------------------------------------------------------
void BuildTextInputArea(Node& root) {
    AddElementRoot(root, true);
    auto* area = root.AddComponent<ClickArea>();
    area->size = {0, 0};
    Ref<Node> self(&root);
    area->onPress = [self] {
        if (self) self->SendMessage(events::OnTextInputAreaClicked);
    };

    const Colour ink = Palette("INPUT_OUTLINE", {0.17f, 0.18f, 0.26f, 1});
    Node* border = root.CreateChild("Border");
    auto* borderHolder = border->AddComponent<GridBoxHolder>();
    borderHolder->boxTemplateId = "FlatGridBox";
    borderHolder->curveSize = 0.05f;
    Node* inner = root.CreateChild("Inner");
    inner->localPosition = {0, 0, -0.005f};
    auto* innerHolder = inner->AddComponent<GridBoxHolder>();
    innerHolder->boxTemplateId = "FlatGridBox";
    innerHolder->curveSize = 0.04f;
    // The outline shows as a ring of this width (in units) around the white field.
    innerHolder->unitInset = {0.09f, 0.09f};

    // The text and the caret keep this margin (units) from the box's outer edge.
    constexpr float kTextInset = 0.16f;
    Node* input = root.CreateChild("InputText");
    input->localPosition = {0, 0, -0.01f};
    auto* inputText = AddText(*input, ink);
    input->AddComponent<FitTextToScreenSize>()->unitInset = kTextInset;
    Node* marker = root.CreateChild("Marker");
    marker->localPosition = {0, 0, -0.01f};
    auto* markerText = AddText(*marker, ink);
    marker->AddComponent<FitTextToScreenSize>()->unitInset = kTextInset;

    // Added last, so it starts after the parts it lays out.
    auto* field = root.AddComponent<TextInputArea>();
    field->inputTextHolder = input;
    field->inputTextBounds = static_cast<Drawable*>(inputText);
    field->markerTextHolder = marker;
    field->inputTextDrawable = inputText;
    field->markerTextDrawable = markerText;
    field->outlineColour = ink;
    field->whiteInternalHolder = innerHolder;
    field->borderBoxHolder = borderHolder;
}

}  // namespace

void AddUIElementRoot(Node& root, bool pulse, std::string_view enterCompleteMessage) {
    AddElementRoot(root, pulse, enterCompleteMessage);
}
TextDrawable* AddTemplateText(Node& node, Colour colour) { return AddText(node, colour); }
void AddEnterAndLeaveTweens(Node& node) { AddEnterAndLeave(node); }
Tween* AddPulseTween(Node& node) { return AddPulse(node); }

void AddWidgetTemplates(PrefabManager& prefabs) {
    // Nine-cell boxes: the raised main button, the outlined secondary button (a coloured
    // rim on a white card) and a flat box for fields.
    prefabs.AddPrefab("BasicGridBox", [](Node& root) { BuildGridBox(root, "sprites/boxes/candy.svg"); });
    prefabs.AddPrefab("SecondaryButtonGridBox",
                      [](Node& root) { BuildGridBox(root, "sprites/boxes/outline.svg", "sprites/boxes/card.svg"); });
    prefabs.AddPrefab("FlatGridBox", [](Node& root) { BuildGridBox(root, "sprites/boxes/flat.svg"); });
    // An outline alone (the timer bar's frame).
    prefabs.AddPrefab("OutlineGridBox", [](Node& root) { BuildGridBox(root, "sprites/boxes/outline.svg"); });
    prefabs.AddPrefab("BasicButton", BuildBasicButton);
    prefabs.AddPrefab("TextBanner", BuildTextBanner);
    prefabs.AddPrefab("BackingBoxBanner", BuildBackingBoxBanner);
    prefabs.AddPrefab("TextInputArea", BuildTextInputArea);
}

}  // namespace vexla
