// Templates of the progress bar with its letter particles, and of the Talk-and-Learn view
// with its bars, visual hint and countdown dial.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/PrefabManager.h"
#include "layout/EnforceRelativeScreenPosition.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/ScreenManager.h"
#include "platform/Curve.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "quizview/ProgressBar.h"
#include "quizview/ProgressBarView.h"
#include "quizview/TalkAndLearnBottomBar.h"
#include "quizview/TalkAndLearnInstructionsBar.h"
#include "quizview/TalkAndLearnTimer.h"
#include "quizview/TalkAndLearnView.h"
#include "quizview/TalkAndLearnVisualHint.h"
#include "quizview/TextParticle.h"
#include "scene/templates/ObjectTemplates.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/NineCellSprites.h"
#include "widgets/Palette.h"

namespace vexla {

namespace {

constexpr const char* kFont = "fonts/Andika-Regular.ttf";
constexpr float kFontSize = 72;
const Colour kTextDark{0.17f, 0.18f, 0.26f, 1};

// Slides or grows in fast with a little overshoot; leaves by speeding up.
Curve BackOut() { return Curve({{0, 0, 0, 3.4f}, {0.62f, 1.06f, 0, 0}, {1, 1, 0, 0}}); }
Curve EaseIn() { return Curve({{0, 0, 0, 0}, {1, 1, 2, 2}}); }

Tween* AddTween(Node& node, const char* id, float duration, Curve curve) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = id;
    t->duration = duration;
    t->animationCurve = std::move(curve);
    return t;
}

Tween* AddSlide(Node& node, const char* id, Vec2 from, Vec2 to, float duration, Curve curve) {
    Tween* t = AddTween(node, id, duration, std::move(curve));
    t->tweenPosition.enabled = true;
    t->tweenPosition.startPos = from;
    t->tweenPosition.endPos = to;
    return t;
}

Tween* AddGrow(Node& node, const char* id, float from, float to, float duration, Curve curve) {
    Tween* t = AddTween(node, id, duration, std::move(curve));
    t->tweenScale.enabled = true;
    t->tweenScale.fromScale = from;
    t->tweenScale.toScale = to;
    return t;
}

TextDrawable* AddText(Node& node, Colour colour) {
    auto* text = node.AddComponent<TextDrawable>();
    text->font = kFont;
    text->fontSize = kFontSize;
    text->colour = colour;
    text->alignment = TextAlignment::Centre;
    return text;
}

// The pixel size at which a picture of relative height h (of the safe area) is drawn.
int PixelsForRelativeHeight(Platform& platform, float h) {
    const Vec2 px = platform.Screen().PixelSize();
    return std::max(8, static_cast<int>(std::ceil(h * std::max(px.x, px.y))));
}

// A stretched backing sprite on its own child, so its fitter's scale moves nothing else.
FitSpriteToScreenSize* AddBacking(Node& parent, const char* svg, Vec2 svgSize) {
    Platform& platform = parent.GetScene().GetPlatform();
    Node* backing = parent.CreateChild("Backing");
    const int w = PixelsForRelativeHeight(platform, 1.0f);
    const int h = std::max(8, static_cast<int>(static_cast<float>(w) * svgSize.y / svgSize.x));
    backing->AddComponent<SpriteDrawable>()->sprite = LoadSvgSprite(platform, svg, w, h);
    auto* fit = backing->AddComponent<FitSpriteToScreenSize>();
    fit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    return fit;
}

// ---- Progress bar ---------------------------------------------------------------------
// Right-hand edge of the safe area, from 0.35 below the middle to 0.3 above it.
constexpr Vec2 kBarSize{0.045f, 0.62f};
constexpr float kBarRim = 0.012f;
constexpr float kBarX = 0.445f;

void BuildProgressBarView(Node& root) {
    Platform& platform = root.GetScene().GetPlatform();
    root.AddComponent<RegisterWithEventManager>();
    // Slides in from the right edge; "leave" slides it back out and removes it.
    Tween* enter = AddSlide(root, "enter", {0.6f, 0}, {kBarX, 0}, 0.45f, BackOut());
    enter->initialiseOnStart = true;
    enter->activateOnStart = true;
    AddSlide(root, "leave", {kBarX, 0}, {0.6f, 0}, 0.3f, EaseIn())->destroyOnComplete = true;
    root.AddComponent<TweenConductor>();

    const Vec2 frameSize{kBarSize.x + 2 * kBarRim, kBarSize.y + 2 * kBarRim};
    // The frame in front: its white rim hides the fill's square corners.
    auto* frame = root.AddComponent<GridBoxHolder>();
    frame->boxTemplateId = "ProgressFrameGridBox";
    frame->screenDimsToFit = frameSize;
    frame->curveSize = kBarSize.x / 2;

    Node* track = root.CreateChild("Track");
    track->localPosition = {0, 0, 0.02f};
    auto* trackHolder = track->AddComponent<GridBoxHolder>();
    trackHolder->boxTemplateId = "ProgressTrackGridBox";
    trackHolder->screenDimsToFit = frameSize;
    trackHolder->curveSize = kBarSize.x / 2;

    Node* barNode = root.CreateChild("Bar");
    barNode->localPosition = {0, 0, 0.01f};
    barNode->AddComponent<RegisterWithEventManager>();
    const int barPixels = PixelsForRelativeHeight(platform, kBarSize.y);
    barNode->AddComponent<SpriteDrawable>()->sprite =
        LoadSvgSprite(platform, "sprites/quiz/progress_fill.svg", std::max(8, barPixels / 4), barPixels);
    auto* fit = barNode->AddComponent<FitSpriteToScreenSize>();
    fit->fitStyle = FitStyle::MATCH_PROPORTIONS;
    auto* bar = barNode->AddComponent<ProgressBar>();
    bar->sizeOnMaxFill = kBarSize;
    bar->fitSprite = fit;

    root.AddComponent<ProgressBarView>()->progressBar = bar;
}

// The letters lift off in the ink of the question they come from and arrive in the fill's
// green: white letters would vanish against the pale sky. Each fans out from the answer and
// swells a little, then sweeps into the top of the fill, shrinking to a speck as it lands:
// the fan and the swell both die away before the end, so the flight ends where the fill is.
void BuildTextParticle(Node& root) {
    Node* textNode = root.CreateChild("Text");
    const Colour ink = PaletteColour("TEXT_DARK", kTextDark);
    auto* text = AddText(*textNode, ink);
    auto* particle = root.AddComponent<TextParticle>();
    particle->text = text;
    particle->startColour = ink;
    particle->endColour = PaletteColour("BTN_GREEN", {0.17f, 0.54f, 0.24f, 1});
    // Out to the side by up to a unit (a sixth of a phone's width upright), back by the end.
    particle->emergeDistance = 0.6f;
    particle->emergeCurve = Curve({{0, 0, 0, 4}, {0.3f, 1, 0, 0}, {1, 0, 0, 0}});
    // Half as big again while it fans out, nothing extra by the time it lands.
    particle->emergeScale = 0.5f;
    particle->emergeScaleCurve = Curve({{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {0.75f, 0, 0, 0}});
    // Near its own size most of the way, shrinking as it lands.
    particle->startScale = 1;
    particle->endScale = 0.25f;
    particle->scaleCurve = Curve({{0, 0, 0, 0}, {1, 1, 2.5f, 0}});
    // Slow to leave, quick to arrive.
    particle->goToDestCurve = Curve({{0, 0, 0, 0.3f}, {1, 1, 1.2f, 0}});
}

// ---- Talk-and-Learn view ----------------------------------------------------------------

void BuildTalkAndLearnView(Node& root) {
    root.AddComponent<RegisterWithEventManager>();
    auto* view = root.AddComponent<TalkAndLearnView>();
    view->dimsToFitIn = {1, 1};
    view->instructionsBounds = {{0, 0.415f}, {1, 0.17f}};
    // Taller than the "Remind me" button on it, so the button keeps clear of the edges.
    view->bottomBarBounds = {{0, -0.435f}, {1, 0.13f}};
    const Colour ink = PaletteColour("TEXT_DARK", kTextDark);

    // Each bar is placed by the view; its "Slide" child is what the bar's tweens move, so a
    // bar that has not come in yet stays out of sight whatever the layout does.
    Node* prompt = root.CreateChild("InstructionsBar");
    Node* promptSlide = prompt->CreateChild("Slide");
    Tween* promptEnter = AddSlide(*promptSlide, "enter", {0, 0.25f}, {0, 0}, 0.4f, BackOut());
    promptEnter->initialiseOnStart = true;
    promptEnter->activateOnStart = true;
    AddSlide(*promptSlide, "leave", {0, 0}, {0, 0.25f}, 0.3f, EaseIn());
    auto* promptBar = prompt->AddComponent<TalkAndLearnInstructionsBar>();
    promptBar->backingFitScript = AddBacking(*promptSlide, "sprites/quiz/tal_prompt_bar.svg", {600, 100});
    Node* promptText = promptSlide->CreateChild("Text");
    promptText->localPosition = {0, 0.01f, -0.01f};
    AddText(*promptText, ink);
    auto* promptFit = promptText->AddComponent<FitTextToScreenSizeWithLineBreaks>();
    promptFit->maxLines = 4;
    // Keeps the lines clear of the bar's lip.
    promptFit->unitInset = 0.12f;
    promptBar->textFitScript = promptFit;
    auto* promptConductor = prompt->AddComponent<TweenConductor>();
    promptConductor->target = promptSlide;
    promptBar->tweenConductor = promptConductor;
    view->instructionsBar = promptBar;

    Node* bottom = root.CreateChild("BottomBar");
    Node* bottomSlide = bottom->CreateChild("Slide");
    bottomSlide->localPosition = {0, 0, 0.01f};
    Tween* bottomEnter = AddSlide(*bottomSlide, "enter", {0, -0.2f}, {0, 0}, 0.4f, BackOut());
    // Out of sight until the first wrong sentence brings it in.
    bottomEnter->initialiseOnStart = true;
    AddSlide(*bottomSlide, "leave", {0, 0}, {0, -0.2f}, 0.3f, EaseIn());
    auto* bottomBar = bottom->AddComponent<TalkAndLearnBottomBar>();
    bottomBar->backingFitScript = AddBacking(*bottomSlide, "sprites/quiz/tal_bottom_bar.svg", {600, 100});
    auto* bottomConductor = bottom->AddComponent<TweenConductor>();
    bottomConductor->target = bottomSlide;
    bottomBar->tweenConductor = bottomConductor;
    view->bottomBar = bottomBar;
}

// The sentence of the no-sound path: "7 × 8 = " in the dark ink, "56" in green.
void BuildVisualHint(Node& root) {
    root.AddComponent<RegisterWithEventManager>();
    root.AddComponent<EnforceRelativeScreenPosition>()->screenPosition = {0, 0.12f};
    AddGrow(root, "leave", 1, 0, 0.3f, EaseIn())->destroyOnComplete = true;
    root.AddComponent<TweenConductor>();
    auto* hint = root.AddComponent<TalkAndLearnVisualHint>();
    hint->screenDimsToFit = {0.8f, 0.16f};

    const Colour ink = PaletteColour("TEXT_DARK", kTextDark);
    const Colour green = PaletteColour("BTN_GREEN", {0.17f, 0.54f, 0.24f, 1});
    auto part = [&](const char* name, Colour colour, Ref<Node>& holder, Ref<TextDrawable>& text,
                    Ref<TweenConductor>& conductor) {
        Node* node = root.CreateChild(name);
        holder = node;
        text = AddText(*node, colour);
        Tween* fade = AddTween(*node, "fadeIn", 0.6f, Curve::EaseInOut());
        fade->tweenColour.enabled = true;
        fade->tweenColour.fromColour = {colour.r, colour.g, colour.b, 0};
        fade->tweenColour.toColour = colour;
        fade->initialiseOnStart = true;
        fade->activateOnStart = true;
        conductor = node->AddComponent<TweenConductor>();
    };
    part("Left", ink, hint->leftTextHolder, hint->leftText, hint->leftConductor);
    part("Right", green, hint->rightTextHolder, hint->rightText, hint->rightConductor);
}

// The countdown dial: the face, four turning quarters, four completed quarters and the
// rim, stacked on one square (see assets/sprites/README.md).
void BuildTimer(Node& root) {
    Platform& platform = root.GetScene().GetPlatform();
    root.AddComponent<EnforceRelativeScreenPosition>()->screenPosition = {0, 0.05f};
    root.localScale = {0, 0, 1};
    AddGrow(root, "enter", 0, 1, 0.45f, BackOut())->localEventOnComplete = "BeginCountdown";
    AddGrow(root, "leave", 1, 0, 0.3f, EaseIn())->destroyOnComplete = true;
    root.AddComponent<TweenConductor>();
    auto* timer = root.AddComponent<TalkAndLearnTimer>();

    constexpr Vec2 kDialSize{0.6f, 0.36f};
    const int px = PixelsForRelativeHeight(platform, kDialSize.y);
    auto load = [&](const std::string& name) { return LoadSvgSprite(platform, "sprites/quiz/dial/" + name + ".svg", px, px); };
    Node* dial = root.CreateChild("Dial");
    dial->AddComponent<SpriteDrawable>()->sprite = load("dial_face");
    dial->AddComponent<FitSpriteToScreenSize>()->relativeScreenDims = kDialSize;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        Node* quarter = dial->CreateChild("Quarter" + n);
        quarter->localPosition = {0, 0, -0.01f};
        auto* sprite = quarter->AddComponent<SpriteDrawable>();
        sprite->sprite = load("dial_quarter_" + n);
        timer->middleQuarters.emplace_back(quarter);
        timer->middleQuarterSprites.emplace_back(sprite);
    }
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        Node* done = dial->CreateChild("Done" + n);
        done->localPosition = {0, 0, -0.02f};
        auto* sprite = done->AddComponent<SpriteDrawable>();
        sprite->sprite = load("dial_done_" + n);
        sprite->visible = false;
        timer->frontQuarters.emplace_back(sprite);
    }
    Node* rim = dial->CreateChild("Rim");
    rim->localPosition = {0, 0, -0.03f};
    rim->AddComponent<SpriteDrawable>()->sprite = load("dial_rim");
}

}  // namespace

void AddTalkAndLearnTemplates(PrefabManager& prefabs) {
    prefabs.AddPrefab("ProgressFrameGridBox", [](Node& root) { BuildGridBox(root, "sprites/quiz/progress_frame.svg"); });
    prefabs.AddPrefab("ProgressTrackGridBox", [](Node& root) { BuildGridBox(root, "sprites/quiz/progress_track.svg"); });
    prefabs.AddPrefab("ProgressBarView", BuildProgressBarView);
    prefabs.AddPrefab("TextParticle", BuildTextParticle);
    prefabs.AddPrefab("TalkAndLearnView", BuildTalkAndLearnView);
    prefabs.AddPrefab("TalkAndLearnVisualHint", BuildVisualHint);
    prefabs.AddPrefab("TalkAndLearnTimer", BuildTimer);
}

}  // namespace vexla
