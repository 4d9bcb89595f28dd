#include "platform/fake/FakePlatform.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vexla {

void FakeInput::Press(int id, Vec2 pixel) {
    events.push_back({TouchEvent::Phase::Began, id, pixel});
    down.push_back({id, pixel});
}

void FakeInput::Move(int id, Vec2 pixel) {
    events.push_back({TouchEvent::Phase::Moved, id, pixel});
    for (auto& t : down)
        if (t.id == id) t.pixel = pixel;
}

// The last position is looked up before the touch is erased, so the Ended event can carry it. An
// id that is not down still queues an Ended event, at a default Vec2.
void FakeInput::Release(int id) {
    Vec2 at{};
    for (auto& t : down)
        if (t.id == id) at = t.pixel;
    events.push_back({TouchEvent::Phase::Ended, id, at});
    down.erase(std::remove_if(down.begin(), down.end(), [id](const Touch& t) { return t.id == id; }), down.end());
}

// Hands over each event once and leaves the queue empty; the touches held down are not affected.
std::vector<TouchEvent> FakeInput::TakeTouchEvents() { return std::exchange(events, {}); }

bool FakeInput::KeyPressed(std::string_view keyName) const {
    return std::find(keys.begin(), keys.end(), keyName) != keys.end();
}

void FakeKeyboard::Open(const std::string& t, int limit) {
    // Set before SetText, which cuts the text to the current limit.
    characterLimit = limit;
    SetText(t);
    active = true;
    status = KeyboardStatus::Visible;
    ++openCount;
}

void FakeKeyboard::SetActive(bool a) {
    // Only a keyboard still showing becomes LostFocus. Confirm and Cancel clear `active`
    // themselves, so a later SetActive(false) keeps their Done or Canceled.
    if (active && !a && status == KeyboardStatus::Visible) status = KeyboardStatus::LostFocus;
    active = a;
}

void FakeKeyboard::SetText(const std::string& t) {
    // A limit of zero or less means no limit. Text already held is not cut when the limit alone
    // changes, only at the next SetText.
    text = characterLimit > 0 && static_cast<int>(t.size()) > characterLimit ? t.substr(0, characterLimit) : t;
}

// Ignored while inactive. What goes past the limit is lost from the end: with limit 5, "abcd" plus
// "xyz" gives "abcdx".
void FakeKeyboard::Type(const std::string& s) {
    if (active) SetText(text + s);
}

void FakeKeyboard::Confirm() {
    if (!active) return;
    active = false;
    status = KeyboardStatus::Done;
}

void FakeKeyboard::Cancel() {
    if (!active) return;
    active = false;
    status = KeyboardStatus::Canceled;
}

// Only paths listed in `clipLengths` load; any other gives nullptr, which is how a missing clip is
// played. Each call makes a new clip object.
std::shared_ptr<AudioClip> FakeAudio::LoadClip(const std::string& resourcePath) {
    auto it = clipLengths.find(resourcePath);
    if (it == clipLengths.end()) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = resourcePath;
    clip->length = it->second;
    return clip;
}

int FakeAudio::Play(const AudioClip& clip, float volume, float pitch) {
    played.push_back({clip.name, volume, pitch});
    return nextId++;
}

std::shared_ptr<Texture> FakeResources::LoadTexture(const std::string& resourcePath) {
    Vec2 size = anyTextureSize;
    // An entry for the path wins over the general size, so a zero size there makes one texture
    // fail to load while the others succeed.
    if (auto it = textureSizes.find(resourcePath); it != textureSizes.end()) size = it->second;
    if (size.x <= 0 || size.y <= 0) return nullptr;
    auto t = std::make_shared<Texture>();
    t->path = resourcePath;
    t->width = static_cast<int>(size.x);
    t->height = static_cast<int>(size.y);
    return t;
}

std::shared_ptr<Texture> FakeResources::LoadSvgTexture(const std::string& resourcePath, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = std::make_shared<Texture>();
    t->path = resourcePath;
    t->width = width;
    t->height = height;
    return t;
}

std::optional<std::string> FakeResources::LoadText(const std::string& resourcePath) {
    // Registered text hides a file of the same path on disk.
    if (auto it = texts.find(resourcePath); it != texts.end()) return it->second;
    if (fallbackDirectory.empty()) return std::nullopt;
    std::ifstream in(PathOf(resourcePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string FakeResources::PathOf(const std::string& resourcePath) const {
    return fallbackDirectory.empty() ? resourcePath : fallbackDirectory + "/" + resourcePath;
}

Vec2 FakeTextMetrics::Measure(const std::string&, float fontSize, const std::string& text) {
    ++measureCount;
    size_t widest = 0, lines = 1, start = 0;
    // Runs one step past the end so that the last line, which has no "\n", is measured too.
    // "ab\ncde" has 2 lines and a widest of 3; with charWidth 0.5 and fontSize 10 it is 15 wide.
    // Empty text still has the height of one line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, CodePointCount(std::string_view(text).substr(start, i - start)));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    return {static_cast<float>(widest) * charWidth * fontSize, static_cast<float>(lines) * lineHeight * fontSize};
}

int FakeRandom::Range(int min, int max) {
    // `max` itself is never returned: Range(0, 3) gives 0, 1 or 2. An empty or reversed range
    // returns `min` without drawing from the engine, so the later sequence does not shift.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

float FakeRandom::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine); }

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings.find(key);
    return it == strings.end() ? defaultValue : it->second;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    // A key holds one kind of value at a time: setting a string removes the integer of that name,
    // and GetInt then returns its default.
    ints.erase(key);
    strings[key] = value;
    // Counts writes, not distinct keys, and counts a write even when the value is unchanged.
    ++dirty;
    dirtyKeys.insert(key);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    strings.erase(key);
    ints[key] = value;
    ++dirty;
    dirtyKeys.insert(key);
}

void MemoryPreferenceStore::Commit() {
    // A commit with nothing written leaves the count and the details of the last commit as they
    // were.
    if (dirty == 0) return;
    ++commitCount;
    lastCommitSize = dirty;
    dirty = 0;
    lastCommitKeys = std::move(dirtyKeys);
    // A moved-from container has unspecified contents, so it is emptied explicitly before the next
    // writes.
    dirtyKeys.clear();
}

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> out(strings.begin(), strings.end());
    for (auto& [k, v] : ints) out.emplace_back(k, std::to_string(v));
    // Merges the two kinds into one order by key, with integers shown as decimal text.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vexla
