/*
 * Turns JSON text into keypad layouts and desktop key mappings, and answers lookups on them by id
 * or key text. Load fetches the text and passes it to ParseSceneData, which hands each layout
 * entry to ParseLayout and, through it, each key to ParseKey. A bad entry costs only itself: it is
 * logged with its place in the data and the rest is still read. MissingNeeds works on the parsed
 * data alone, so it can run before a manager exists. The lookups scan in file order, so the first
 * of two equal ids wins.
 */
#include "quizview/KeypadManager.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla {

KeypadManager* KeypadManager::instance = nullptr;

// The latest manager to awake becomes the shared one, replacing an earlier one without notice.
void KeypadManager::Awake() { instance = this; }

void KeypadManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's, so destroying a replaced manager
    // doesn't cut off its successor.
    if (instance == this) instance = nullptr;
}

// The pointer leads into keypadLayouts, so it holds only while that vector is unchanged and the
// manager lives.
const KeypadLayout* KeypadManager::GetLayout(std::string_view layoutId) const {
    for (const KeypadLayout& layout : keypadLayouts)
        if (layout.layoutId == layoutId) return &layout;
    return nullptr;
}

std::string KeypadManager::GetKeyCodeForKey(std::string_view keyText) const {
    for (const DebugKeyMapping& mapping : debugKeyMappings)
        if (mapping.keyName == keyText) return mapping.keyCode;
    return {};
}

namespace {

using nlohmann::json;

// Matching is exact, capitals included. The data's "NULL" stands for NULL_KEY.
std::optional<KeypadButtonColour> ColourNamed(const std::string& name) {
    static const std::pair<const char*, KeypadButtonColour> kNames[] = {
        {"WHITE", KeypadButtonColour::WHITE}, {"BLUE", KeypadButtonColour::BLUE}, {"RED", KeypadButtonColour::RED},
        {"GREEN", KeypadButtonColour::GREEN}, {"NULL", KeypadButtonColour::NULL_KEY}};
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

// An integer field of at least minimum; nothing when it is there but not such a number.
bool ReadInt(const json& entry, const char* field, int minimum, int& out) {
    auto it = entry.find(field);
    // An absent field leaves out at the caller's default and counts as success, so optional fields
    // need no check of their own.
    if (it == entry.end()) return true;
    // The limit of 1000 also keeps sums such as x + width far from int overflow. A number written
    // as 2.0 is refused, because it isn't stored as an integer.
    if (!it->is_number_integer() || it->get<long long>() < minimum || it->get<long long>() > 1000) return false;
    out = it->get<int>();
    return true;
}

// On failure the reason goes into why, worded to follow the key's number in ParseLayout's error
// line.
std::optional<KeypadButtonListing> ParseKey(const json& entry, const KeypadLayout& layout, std::string& why) {
    KeypadButtonListing key;
    if (!entry.is_object() || !entry.contains("text") || !entry["text"].is_string()) {
        why = "needs a text";
        return std::nullopt;
    }
    key.text = entry["text"].get<std::string>();
    if (!ReadInt(entry, "x", 0, key.x) || !ReadInt(entry, "y", 0, key.y) || !ReadInt(entry, "width", 1, key.width) ||
        !ReadInt(entry, "height", 1, key.height)) {
        why = "x and y must be whole numbers from 0, width and height from 1";
        return std::nullopt;
    }
    // Columns and rows count from 0, so a key may end exactly at the edge: in a grid 4 wide, x 2
    // with width 2 gives 4 and fits, while x 3 with width 2 gives 5 and is refused.
    if (key.x + key.width > layout.gridWidth || key.y + key.height > layout.gridHeight) {
        why = "lies outside the " + std::to_string(layout.gridWidth) + " x " + std::to_string(layout.gridHeight) + " grid";
        return std::nullopt;
    }
    // Without a colour the key stays WHITE; a colour that is present but not a known name rejects
    // the key.
    if (auto c = entry.find("colour"); c != entry.end()) {
        auto colour = c->is_string() ? ColourNamed(c->get<std::string>()) : std::nullopt;
        if (!colour) {
            why = "colour must be one of WHITE, BLUE, RED, GREEN, NULL";
            return std::nullopt;
        }
        key.colour = *colour;
    }
    return key;
}

std::optional<KeypadLayout> ParseLayout(const json& entry, const std::string& origin, size_t index) {
    const std::string where = "keypadLayouts[" + std::to_string(index) + "]";
    KeypadLayout layout;
    if (!entry.is_object() || !entry.contains("layoutId") || !entry["layoutId"].is_string()) {
        LogError("Keypad scene data " + origin + ": " + where + " needs a layoutId; skipped");
        return std::nullopt;
    }
    layout.layoutId = entry["layoutId"].get<std::string>();
    // The grid size must be read before the keys, since ParseKey checks each one against it.
    if (!ReadInt(entry, "gridWidth", 1, layout.gridWidth) || !ReadInt(entry, "gridHeight", 1, layout.gridHeight)) {
        LogError("Keypad scene data " + origin + ": " + where + " (" + layout.layoutId +
                 ") needs gridWidth and gridHeight of at least 1; skipped");
        return std::nullopt;
    }
    const json buttons = entry.value("buttons", json::array());
    if (!buttons.is_array()) {
        LogError("Keypad scene data " + origin + ": " + where + " (" + layout.layoutId + ").buttons is not a list; skipped");
        return std::nullopt;
    }
    // A rejected key doesn't reject its layout, which may even end up with no keys.
    for (size_t i = 0; i < buttons.size(); ++i) {
        std::string why;
        if (auto key = ParseKey(buttons[i], layout, why)) layout.buttons.push_back(*key);
        else
            LogError("Keypad scene data " + origin + ": " + layout.layoutId + " key " + std::to_string(i) + " " + why +
                     "; skipped");
    }
    return layout;
}

}  // namespace

KeypadSceneData KeypadManager::ParseSceneData(std::string_view text, const std::string& origin,
                                              std::string* unreadable) {
    KeypadSceneData data;
    // The false turns off exceptions: bad syntax yields a discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        LogError("Keypad scene data " + origin + " is not a JSON object; no keypad layouts");
        if (unreadable) *unreadable = root.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        return data;
    }
    // A missing list reads as an empty one, without an error line; only a value of another type is
    // reported.
    const json layouts = root.value("keypadLayouts", json::array());
    if (layouts.is_array()) {
        for (size_t i = 0; i < layouts.size(); ++i)
            if (auto layout = ParseLayout(layouts[i], origin, i)) data.keypadLayouts.push_back(std::move(*layout));
    } else {
        LogError("Keypad scene data " + origin + ": keypadLayouts is not a list");
    }
    const json mappings = root.value("debugKeyMappings", json::array());
    if (!mappings.is_array()) {
        LogError("Keypad scene data " + origin + ": debugKeyMappings is not a list");
        // The layouts read so far are still returned.
        return data;
    }
    for (size_t i = 0; i < mappings.size(); ++i) {
        const json& m = mappings[i];
        if (!m.is_object() || !m.contains("keyName") || !m["keyName"].is_string() || !m.contains("keyCode") ||
            !m["keyCode"].is_string()) {
            LogError("Keypad scene data " + origin + ": debugKeyMappings[" + std::to_string(i) +
                     "] needs a keyName and a keyCode; skipped");
            continue;
        }
        data.debugKeyMappings.push_back({m["keyName"].get<std::string>(), m["keyCode"].get<std::string>()});
    }
    return data;
}

KeypadSceneData KeypadManager::Load(IResources& resources, const std::string& resourcePath) {
    const auto text = resources.LoadText(resourcePath);
    if (!text) {
        LogError("Keypad scene data " + resourcePath + " not found; no keypad layouts");
        return {};
    }
    return ParseSceneData(*text, resourcePath);
}

std::string KeypadManager::MissingNeeds(const KeypadSceneData& data, const std::vector<KeypadNeed>& needs) {
    std::string missing;
    const auto add = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    for (const KeypadNeed& need : needs) {
        const KeypadLayout* layout = nullptr;
        // Takes the first layout with the id, as GetLayout does, so the check covers the one the
        // game will get.
        for (const KeypadLayout& l : data.keypadLayouts)
            if (!layout && l.layoutId == need.layoutId) layout = &l;
        if (!layout) {
            add("no layout " + need.layoutId);
            continue;
        }
        std::string keys;
        for (const std::string& key : need.keys) {
            bool found = false;
            // An inert placeholder doesn't count as having the key, even when its text matches.
            for (const KeypadButtonListing& b : layout->buttons)
                found = found || (b.text == key && b.colour != KeypadButtonColour::NULL_KEY);
            if (!found) keys += (keys.empty() ? "" : " ") + key;
        }
        // Missing keys of one layout are joined by spaces and separate needs by commas, as in "no
        // layout a, layout b has no key 7 OK".
        if (!keys.empty()) add("layout " + need.layoutId + " has no key " + keys);
    }
    return missing;
}

}  // namespace vexla
