#pragma once
// The object templates of the game, by name. Each group of templates lives in its own
// source file under scene/templates/ and is added here.
namespace vexla {

class Node;
class PrefabManager;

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

}  // namespace vexla
