#pragma once
// Holds every keypad layout by id and the desktop keys that type on the keypad. Both are
// scene data, read from assets/scene/keypad.json; they do not change at run time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "quizview/KeypadLayout.h"

namespace vexla {

class IResources;

struct KeypadSceneData {
    std::vector<KeypadLayout> keypadLayouts;
    std::vector<DebugKeyMapping> debugKeyMappings;
};

class KeypadManager : public Component {
public:
    static KeypadManager* instance;

    KeypadManager() = default;
    explicit KeypadManager(KeypadSceneData data)
        : keypadLayouts(std::move(data.keypadLayouts)), debugKeyMappings(std::move(data.debugKeyMappings)) {}

    std::vector<KeypadLayout> keypadLayouts;
    std::vector<DebugKeyMapping> debugKeyMappings;

    void Awake() override;
    void OnDestroy() override;

    // The first layout with that id, or nothing.
    const KeypadLayout* GetLayout(std::string_view layoutId) const;
    // The key of the first mapping for that key text; empty when there is none.
    std::string GetKeyCodeForKey(std::string_view keyText) const;

    // Reads layouts and key mappings from JSON text. A malformed entry is skipped with an
    // error line naming origin and the entry; unreadable text gives nothing at all.
    static KeypadSceneData ParseSceneData(std::string_view json, const std::string& origin);
    // The scene's file; empty data (with an error line) when it is missing.
    static KeypadSceneData Load(IResources& resources, const std::string& resourcePath = "scene/keypad.json");
};

}  // namespace vexla
