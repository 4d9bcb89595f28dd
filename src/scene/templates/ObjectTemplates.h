#pragma once
// The object templates of the game, by name. Each group of templates lives in its own
// source file under scene/templates/ and is added here.
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "quizview/KeypadManager.h"

namespace vexla {

class Node;
class PrefabManager;
class TextDrawable;
class Tween;

// Adds every template of the game to the registry.
void AddObjectTemplates(PrefabManager& prefabs);

// The groups.
void AddLayoutTemplates(PrefabManager& prefabs);
void AddWidgetTemplates(PrefabManager& prefabs);
void AddTalkAndLearnTemplates(PrefabManager& prefabs);

// A nine-cell grid box of the SVG picture (see WidgetTemplates.cpp).
void BuildGridBox(Node& root, const char* svgPath, const char* cardSvg = nullptr);
void AddStickerTemplates(PrefabManager& prefabs);
void AddQuizTemplates(PrefabManager& prefabs);
void AddMenuTemplates(PrefabManager& prefabs);

// The keypad layouts the quiz and the lesson show (from scene/keypad.json), and the keys each
// must have for a question to be answered at all.
inline constexpr const char* kNormalKeypad = "normal";
inline constexpr const char* kTalkAndLearnKeypad = "talkAndLearn";
inline constexpr const char* kTalkAndLearnWideKeypad = "talkAndLearnWide";
std::vector<KeypadNeed> KeypadNeedsOfTheQuiz();

// Parts the groups share: a UI element's root (bus registration, registry entry, "enter"
// and "leave" tweens, optionally "pulse", and their conductor), and a text in the game's font.
void AddUIElementRoot(Node& root, bool pulse, std::string_view enterCompleteMessage = {});
TextDrawable* AddTemplateText(Node& node, Colour colour);
// The standard "enter" (slides in at once) and "leave" (slides away and destroys) tweens.
void AddEnterAndLeaveTweens(Node& node);
// The standard "pulse" (a quick swell and back) on the node; set its target to pulse another.
Tween* AddPulseTween(Node& node);

}  // namespace vexla
