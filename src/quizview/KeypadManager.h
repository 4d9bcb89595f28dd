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

// A layout the game shows and the keys it cannot do without there.
struct KeypadNeed {
    std::string layoutId;
    std::vector<std::string> keys;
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

    static constexpr const char* kSceneDataPath = "scene/keypad.json";

    // Reads layouts and key mappings from JSON text. A malformed entry is skipped with an
    // error line naming origin and the entry; unreadable text gives nothing at all (and
    // says so in *unreadable when given).
    static KeypadSceneData ParseSceneData(std::string_view json, const std::string& origin,
                                          std::string* unreadable = nullptr);
    // The scene's file; empty data (with an error line) when it is missing.
    static KeypadSceneData Load(IResources& resources, const std::string& resourcePath = kSceneDataPath);
    // What the data lacks of what the game needs ("no layout normal", "layout normal has no
    // key OK"); empty when it has everything.
    static std::string MissingNeeds(const KeypadSceneData& data, const std::vector<KeypadNeed>& needs);
};

}  // namespace vexla
