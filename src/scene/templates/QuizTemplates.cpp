// Templates of the quiz screen's input: the keypad holder (backing, question, answer box,
// timer bar and key box) and the key button, with the quiz art of sprites/quiz/.
//
// The quiz pictures are drawn in SVG units; every sprite here is made so that 100 SVG
// units are 1 world unit at scale 1, whatever resolution it is rasterised at. Parts drawn
// in the same units (the panel and its answer box, a key's face and base) then keep their
// proportions when the holder scales them alike, and texts can be sized in SVG units too
// (a font size of 60 is 60 SVG units tall).
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/PrefabManager.h"
#include "layout/FitSpriteToScreenSize.h"
#include "layout/FitSpriteToUnitSize.h"
#include "platform/ClickArea.h"
#include "platform/Curve.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "quizview/AnswerBox.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadButton.h"
#include "quizview/KeypadHolder.h"
#include "quizview/TimerBox.h"
#include "scene/templates/ObjectTemplates.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"
#include "widgets/GridBoxHolder.h"
#include "widgets/Palette.h"
#include "widgets/RespondToClick.h"

namespace vexla {

namespace {

constexpr const char* kFont = "fonts/Andika-Regular.ttf";

// The quiz sprites, rasterised once per picture and size for the screen the game started
// on, and shared by every clone.
class QuizArt {
public:
    // The whole picture (svgW × svgH SVG units), unitsWide world units wide at scale 1
    // (svgW ÷ 100 when not given), rasterised pixelsPerSvgUnit pixels per SVG unit.
    std::shared_ptr<Sprite> Get(Platform& platform, const std::string& path, float svgW, float svgH,
                                float pixelsPerSvgUnit, float unitsWide = 0) {
        const int w = std::max(1, static_cast<int>(std::lround(svgW * pixelsPerSvgUnit)));
        const int h = std::max(1, static_cast<int>(std::lround(svgH * pixelsPerSvgUnit)));
        const std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h) + "/" + std::to_string(unitsWide);
        auto& slot = sprites[key];
        if (slot) return slot;
        auto texture = platform.Resources().LoadSvgTexture("sprites/quiz/" + path, w, h);
        if (!texture) {
            LogError("Could not load sprite: sprites/quiz/" + path);
            return nullptr;
        }
        const float units = unitsWide > 0 ? unitsWide : svgW / 100;
        slot = MakeSprite(texture, static_cast<float>(texture->width) / units);
        return slot;
    }
    // A square of a solid picture, 1 × 1 unit at scale 1 (the timer's centre line).
    std::shared_ptr<Sprite> Square(Platform& platform, const std::string& path, int pixels) {
        const std::string key = path + "#square";
        auto& slot = sprites[key];
        if (slot) return slot;
        auto texture = platform.Resources().LoadSvgTexture("sprites/quiz/" + path, pixels, pixels * 10);
        if (!texture) {
            LogError("Could not load sprite: sprites/quiz/" + path);
            return nullptr;
        }
        const float side = static_cast<float>(std::min(texture->width, texture->height));
        slot = MakeSprite(texture, Rect{0, 0, side, side}, side);
        return slot;
    }

    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

// Pixels per SVG unit for pictures that span about `share` of the screen's shorter side
// when they are `svgSize` SVG units long: crisp without wasting memory.
float RasterScale(Platform& platform, float svgSize, float share) {
    const Vec2 px = platform.Screen().PixelSize();
    const float shorter = std::max(64.0f, std::min(px.x, px.y));
    return std::clamp(shorter * share / svgSize, 0.2f, 4.0f);
}

TextDrawable* AddQuizText(Node& node, float fontSize, Colour colour) {
    auto* text = node.AddComponent<TextDrawable>();
    text->font = kFont;
    text->fontSize = fontSize;
    text->colour = colour;
    text->alignment = TextAlignment::Centre;
    return text;
}

// ---- Key button --------------------------------------------------------------------------

const char* ColourName(KeypadButtonColour colour) {
    switch (colour) {
        case KeypadButtonColour::WHITE: return "white";
        case KeypadButtonColour::BLUE: return "blue";
        case KeypadButtonColour::RED: return "red";
        case KeypadButtonColour::GREEN: return "green";
        case KeypadButtonColour::NULL_KEY: break;
    }
    return "empty";
}

// The face goes down and comes back up.
Tween* AddDepress(Node& node) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = "depress";
    t->duration = 0.14f;
    t->animationCurve = Curve::Through({{0, 0}, {0.35f, 1}, {1, 0}});
    t->tweenPosition.enabled = true;
    t->tweenPosition.useUnitDistance = true;
    t->tweenPosition.startPos = {0, 0};
    t->tweenPosition.endPos = {0, -0.1f};
    node.AddComponent<TweenConductor>();
    return t;
}

void BuildKeypadButton(Node& root, QuizArt& art) {
    Platform& platform = root.GetScene().GetPlatform();
    // A key is about a fifth of the screen's shorter side.
    const float k = RasterScale(platform, 100, 0.22f);

    root.AddComponent<RegisterWithEventManager>();
    auto* area = root.AddComponent<ClickArea>();
    area->size = {0, 0};
    auto* responder = root.AddComponent<RespondToClick>();
    // Keys answer as the finger lands: quick typing must never lose a digit. No click sound
    // of their own: the quiz plays the one sound each key gives (a click, a refusal, none
    // for "OK").
    responder->isMouseUp = false;

    Node* base = root.CreateChild("Base");
    auto* bottom = base->AddComponent<SpriteDrawable>();
    auto* fitBottom = base->AddComponent<FitSpriteToUnitSize>();
    Node* face = root.CreateChild("Top");
    face->localPosition = {0, 0, -0.01f};
    auto* top = face->AddComponent<SpriteDrawable>();
    auto* fitTop = face->AddComponent<FitSpriteToUnitSize>();
    AddDepress(*face);

    Node* textHolder = root.CreateChild("TextHolder");
    textHolder->localPosition = {0, 0, -0.02f};
    AddDepress(*textHolder);
    Node* labelNode = textHolder->CreateChild("Label");
    // On the face, a little above the key's centre (the base shows below it).
    labelNode->localPosition = {0, 0.05f, 0};
    const Colour ink = PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1});
    auto* label = AddQuizText(*labelNode, 62, ink);
    Node* iconNode = textHolder->CreateChild("Icon");
    iconNode->localPosition = {0, 0.05f, 0};
    auto* icon = iconNode->AddComponent<SpriteDrawable>();
    icon->visible = false;

    auto* button = root.AddComponent<KeypadButton>();
    button->label = label;
    button->textHolder = textHolder;
    button->textTweens = textHolder->GetComponent<TweenConductor>();
    button->topSprite = top;
    button->bottomSprite = bottom;
    button->fitTopSprite = fitTop;
    button->fitBottomSprite = fitBottom;
    button->respondToClick = responder;
    button->icon = icon;

    const KeypadButtonColour colours[] = {KeypadButtonColour::WHITE, KeypadButtonColour::BLUE,
                                          KeypadButtonColour::RED, KeypadButtonColour::GREEN,
                                          KeypadButtonColour::NULL_KEY};
    const struct {
        int w, h;
    } spans[] = {{1, 1}, {2, 1}, {1, 2}};
    for (KeypadButtonColour colour : colours) {
        const bool inert = colour == KeypadButtonColour::NULL_KEY;
        for (const auto& span : spans) {
            const std::string suffix = std::string(ColourName(colour)) + "_" + std::to_string(span.w) + "x" +
                                       std::to_string(span.h) + ".svg";
            const float w = 100.0f * static_cast<float>(span.w), h = 100.0f * static_cast<float>(span.h);
            KeypadButtonSpriteListing set;
            set.colour = colour;
            set.width = span.w;
            set.height = span.h;
            set.bottomSprite = art.Get(platform, "keys/key_base_" + suffix, w, h, k);
            // An inert key has no face: its top (hidden) is its base, so the fitter has a sprite.
            set.topSprite = inert ? set.bottomSprite : art.Get(platform, "keys/key_top_" + suffix, w, h, k);
            set.textColour = colour == KeypadButtonColour::WHITE ? ink : Colour::White();
            button->keypadButtonSpriteListings.push_back(set);
        }
    }
    // Icons: delete about 60 % of a key's width, the tick about 55 % of its height.
    button->keyTextToSpriteMaps.push_back({"<", art.Get(platform, "icon_delete.svg", 124, 100, k * 0.6f, 0.6f)});
    button->keyTextToSpriteMaps.push_back({"OK", art.Get(platform, "icon_ok.svg", 100, 100, k * 0.55f, 0.55f)});
}

// ---- Keypad holder -----------------------------------------------------------------------

Tween* AddHolderTween(Node& node, const char* id, float duration, Curve curve) {
    auto* t = node.AddComponent<Tween>();
    t->identifier = id;
    t->duration = duration;
    t->animationCurve = std::move(curve);
    return t;
}

void BuildKeypadHolder(Node& root, QuizArt& art) {
    Platform& platform = root.GetScene().GetPlatform();
    // The panel spans most of the shorter side in portrait.
    const float k = RasterScale(platform, 600, 0.9f);
    const float timerK = RasterScale(platform, 400, 0.7f);
    const Colour ink = PaletteColour("TEXT_DARK", {0.17f, 0.18f, 0.26f, 1});

    root.AddComponent<RegisterWithEventManager>();
    // Slides in with a little overshoot, leaves by speeding up, and removes itself.
    Tween* enter = AddHolderTween(root, "enter", 0.4f, Curve({{0, 0, 0, 3.2f}, {0.65f, 1.04f, 0, 0}, {1, 1, 0, 0}}));
    enter->tweenPosition.enabled = true;
    enter->initialiseOnStart = true;
    enter->activateOnStart = true;
    Tween* leave = AddHolderTween(root, "leave", 0.3f, Curve({{0, 0, 0, 0}, {1, 1, 2, 2}}));
    leave->tweenPosition.enabled = true;
    leave->destroyOnComplete = true;
    Tween* pulse = AddHolderTween(root, "pulse", 0.3f, Curve::Through({{0, 0}, {0.3f, 1}, {1, 0}}));
    pulse->tweenScale.enabled = true;
    pulse->tweenScale.calculateStartSettingsOnBegin = true;
    pulse->tweenScale.fromScale = 1;
    pulse->tweenScale.toScale = 1.04f;
    root.AddComponent<TweenConductor>();

    Node* backingNode = root.CreateChild("Backing");
    backingNode->localPosition = {0, 0, 0.05f};
    auto* backing = backingNode->AddComponent<SpriteDrawable>();
    auto* fitBacking = backingNode->AddComponent<FitSpriteToScreenSize>();
    fitBacking->fitStyle = FitStyle::INSIDE;

    Node* questionHolder = root.CreateChild("QuestionHolder");
    questionHolder->localPosition = {0, 0, -0.01f};
    Node* questionNode = questionHolder->CreateChild("QuestionText");
    auto* question = AddQuizText(*questionNode, 84, ink);

    Node* answerNode = root.CreateChild("AnswerBox");
    answerNode->localPosition = {0, 0, -0.01f};
    answerNode->AddComponent<RegisterWithEventManager>();
    Node* inputHolder = answerNode->CreateChild("InputBoxSpriteHolder");
    inputHolder->localPosition = {0, 0, 0.02f};
    auto* inputBox = inputHolder->CreateChild("InputBox")->AddComponent<SpriteDrawable>();
    Node* cell = answerNode->CreateChild("TextCellHolder");
    cell->localPosition = {0, 0, -0.01f};
    auto* answerText = AddQuizText(*cell->CreateChild("AnswerText"), 74, ink);
    auto* answer = answerNode->AddComponent<AnswerBox>();
    answer->textCellHolder = cell;
    answer->answerTextHolder = answerText;

    Node* timerNode = root.CreateChild("TimerBox");
    timerNode->localPosition = {0, 0, -0.01f};
    auto* outline = timerNode->AddComponent<GridBoxHolder>();
    outline->boxTemplateId = "OutlineGridBox";
    Node* back = timerNode->CreateChild("Back");
    back->localPosition = {0, 0, 0.003f};
    back->AddComponent<SpriteDrawable>()->sprite = art.Get(platform, "timer_back.svg", 400, 40, timerK, 10);
    auto* fitBack = back->AddComponent<FitSpriteToScreenSize>();
    fitBack->fitStyle = FitStyle::MATCH_PROPORTIONS;
    Node* meter = timerNode->CreateChild("Meter");
    meter->localPosition = {0, 0, 0.002f};
    meter->AddComponent<SpriteDrawable>()->sprite = art.Get(platform, "timer_meter.svg", 400, 40, timerK, 10);
    auto* fitMeter = meter->AddComponent<FitSpriteToScreenSize>();
    fitMeter->fitStyle = FitStyle::MATCH_PROPORTIONS;
    Node* lineHolder = timerNode->CreateChild("CentreLineHolder");
    lineHolder->localPosition = {0, 0, 0.001f};
    auto* line = lineHolder->AddComponent<SpriteDrawable>();
    line->sprite = art.Square(platform, "timer_centre_line.svg", 4);
    auto* timer = timerNode->AddComponent<TimerBox>();
    timer->fitBacking = fitBack;
    timer->fitMeter = fitMeter;
    timer->centreLineHolder = lineHolder;
    timer->centreLine = line;
    // The line's sprite is 1 unit square, so this is its width in units: thin, but
    // a few pixels on a phone.
    timer->centreLineUnitWidth = 0.015f;
    timer->outlineColour = PaletteColour("INPUT_OUTLINE", {0.17f, 0.18f, 0.26f, 1});

    Node* keyBoxNode = root.CreateChild("KeyBox");
    keyBoxNode->localPosition = {0, 0, -0.02f};
    Node* tray = keyBoxNode->CreateChild("Tray");
    auto* traySprite = tray->AddComponent<SpriteDrawable>();
    // Invisible: it only gives the area the keys fill (the drawn tray is on the backing).
    traySprite->visible = false;
    traySprite->sprite = std::make_shared<Sprite>();
    traySprite->sprite->rect = {0, 0, 1, 1};
    traySprite->sprite->pixelsPerUnit = 1;
    Node* keysHolder = keyBoxNode->CreateChild("KeysHolder");
    auto* keyBox = keyBoxNode->AddComponent<KeyBox>();
    keyBox->keysHolder = keysHolder;
    keyBox->backing = traySprite;
    keyBox->unitInset = 0.1f;
    keyBox->relativeButtonSpacing = 0.1f;

    auto* holder = root.AddComponent<KeypadHolder>();
    holder->keyBox = keyBox;
    holder->answerBox = answer;
    holder->timerBox = timer;
    holder->questionHolder = questionHolder;
    holder->questionText = question;
    holder->fitBacking = fitBacking;
    holder->backingSprite = backing;
    holder->inputBoxSpriteHolder = inputHolder;
    holder->inputBoxSprite = inputBox;
    // The normal panel's tray: 472 × 628 of its 600 × 1000.
    holder->keyBoxBounds = {{0, -0.162f}, {472.0f / 600, 628.0f / 1000}};
    holder->timerBounds.size = {0.77f, 0.04f};

    // "normal": question, answer, timer and a 3 × 4 keypad, left of the progress bar.
    KeypadHolderLayoutPreset normal;
    normal.identifier = "normal";
    // In portrait the width limits it; in landscape it takes the height down to the top
    // of the "I don't know" strip, for the largest keys.
    normal.size = {0.84f, 0.86f};
    normal.centre = {-0.04f, 0.04f};
    normal.keyLayout = kNormalKeypad;
    normal.backingSprite = art.Get(platform, "holder_backing_normal.svg", 600, 1000, k);
    normal.inputBoxSprite = art.Get(platform, "answer_box.svg", 460, 120, k);
    normal.inputBoxLocation = {0, 0.26f};
    normal.questionBoxLocation = {0, 0.405f};
    normal.timerLocation = {0, 0.175f};
    holder->presets.push_back(normal);

    // "normal" on a screen wider than tall: the question, answer box and timer in a column
    // beside the keys, so that four rows of keys get the screen's whole height.
    KeypadHolderLayoutPreset normalWide = normal;
    normalWide.forWideScreen = true;
    normalWide.backingSprite = art.Get(platform, "holder_backing_normal_wide.svg", 1100, 700, k);
    normalWide.inputBoxLocation = {-0.227f, -0.129f};
    normalWide.questionBoxLocation = {-0.227f, 0.271f};
    normalWide.timerLocation = {-0.227f, -0.314f};
    normalWide.timerSize = {460.0f / 1100, 40.0f / 700};
    normalWide.hasKeyBoxBounds = true;
    normalWide.keyBoxBounds = {{0.256f, 0.011f}, {472.0f / 1100, 628.0f / 700}};
    holder->presets.push_back(normalWide);

    // "talkAndLearn": a wide answer box for the whole sentence over a 4 × 4 keypad; no
    // timer and no question (the sentence is what the child types).
    KeypadHolderLayoutPreset tal;
    tal.identifier = "talkAndLearn";
    // A little wider than the normal panel, for keys of a fingertip's size in four columns.
    tal.size = {0.86f, 0.72f};
    tal.centre = {-0.05f, -0.02f};
    tal.keyLayout = kTalkAndLearnKeypad;
    tal.backingSprite = art.Get(platform, "holder_backing_tal.svg", 680, 880, k);
    tal.inputBoxSprite = art.Get(platform, "answer_box_wide.svg", 600, 120, k);
    tal.inputBoxLocation = {0, 0.4f};
    tal.questionBoxLocation = {0, 0.4f};
    tal.timerLocation = {0, 0.4f};
    tal.hasTimer = false;
    tal.hasQuestionBox = false;
    // Its tray: 600 × 600 of the 680 × 880 panel, lower than the normal one.
    tal.hasKeyBoxBounds = true;
    tal.keyBoxBounds = {{0, -0.095f}, {600.0f / 680, 600.0f / 880}};
    holder->presets.push_back(tal);

    // "talkAndLearn" on a screen wider than tall: between the lesson's bars there is room
    // for two rows of large keys under the answer box, not four.
    KeypadHolderLayoutPreset talWide = tal;
    talWide.forWideScreen = true;
    talWide.keyLayout = kTalkAndLearnWideKeypad;
    // Between the prompt bar and the bottom bar, which it would touch at full height.
    talWide.size = {0.86f, 0.69f};
    talWide.backingSprite = art.Get(platform, "holder_backing_tal_wide.svg", 1130, 540, k);
    talWide.inputBoxLocation = {0, 0.33f};
    talWide.keyBoxBounds = {{0, -0.119f}, {1050.0f / 1130, 300.0f / 540}};
    holder->presets.push_back(talWide);
}

}  // namespace

std::vector<KeypadNeed> KeypadNeedsOfTheQuiz() {
    // An answer is typed with the digits and given with "OK"; the lesson's sentence also
    // needs "x" and "=". ("<" only takes a key back: without it the child can still answer.)
    std::vector<std::string> digits;
    for (char d = '0'; d <= '9'; ++d) digits.emplace_back(1, d);
    std::vector<std::string> answer = digits, sentence = digits;
    answer.push_back("OK");
    for (const char* key : {"x", "=", "OK"}) sentence.push_back(key);
    return {{kNormalKeypad, answer}, {kTalkAndLearnKeypad, sentence}, {kTalkAndLearnWideKeypad, sentence}};
}

void AddQuizTemplates(PrefabManager& prefabs) {
    auto art = std::make_shared<QuizArt>();
    prefabs.AddPrefab("KeypadButton", [art](Node& root) { BuildKeypadButton(root, *art); });
    prefabs.AddPrefab("KeypadHolder", [art](Node& root) { BuildKeypadHolder(root, *art); });
}

}  // namespace vexla
