// Touches (mouse and fingers), key presses and the on-screen keyboard.
#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/sdl/SdlServices.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebPage.h"
#endif

namespace vexla::sdl {

namespace {
// Compares without regard to case, byte by byte; the cast is needed because tolower is undefined
// for negative char values.
bool SameKeyName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// ---- Touches and keys ----------------------------------------------------------------------
std::vector<TouchEvent> SdlInput::TakeTouchEvents() { return std::exchange(events, {}); }

bool SdlInput::KeyPressed(std::string_view keyName) const {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameKeyName(k, keyName); });
}

bool SdlInput::IsDown(int id) const {
    return std::any_of(down.begin(), down.end(), [id](const Touch& t) { return t.id == id; });
}

void SdlInput::Began(int id, Vec2 pixel) {
    // Ending the old touch first keeps at most one entry per id in down, which Moved and Ended
    // rely on when they stop at the first match.
    if (IsDown(id)) Ended(id);  // a release that never arrived
    events.push_back({TouchEvent::Phase::Began, id, pixel});
    down.push_back({id, pixel});
}

// A move for an id that isn't down is dropped, so no Moved event appears without a Began before
// it. The stored position is updated as well, since Ended falls back on it.
void SdlInput::Moved(int id, Vec2 pixel) {
    for (auto& t : down) {
        if (t.id != id) continue;
        t.pixel = pixel;
        events.push_back({TouchEvent::Phase::Moved, id, pixel});
        return;
    }
}

void SdlInput::Ended(int id, std::optional<Vec2> pixel) {
    auto it = std::find_if(down.begin(), down.end(), [id](const Touch& t) { return t.id == id; });
    if (it == down.end()) return;
    // Without a position of its own, the release is reported where the touch was last seen. The
    // event must be queued before the erase, which invalidates the iterator.
    events.push_back({TouchEvent::Phase::Ended, id, pixel.value_or(it->pixel)});
    down.erase(it);
}

// Each call to Ended removes the front entry, so the loop finishes, and every open touch gets its
// Ended event before the finger table is emptied.
void SdlInput::EndAll() {
    while (!down.empty()) Ended(down.front().id);
    fingers.clear();
    right.reset();
}

int SdlInput::IdForNewFinger(int64_t touchDevice, int64_t finger) {
    if (auto known = IdOfFinger(touchDevice, finger)) return *known;
    // Takes the lowest free number from 1 up: with 1 and 3 in use a new finger gets 2. Zero is
    // never handed out here.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers.push_back({touchDevice, finger, id});
    return id;
}

std::optional<int> SdlInput::IdOfFinger(int64_t touchDevice, int64_t finger) const {
    for (const auto& f : fingers)
        if (f.device == touchDevice && f.finger == finger) return f.id;
    return std::nullopt;
}

// Frees the finger's id for reuse but queues no event; the touch itself is closed through Ended.
void SdlInput::ForgetFinger(int64_t touchDevice, int64_t finger) {
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                 [&](const Finger& f) { return f.device == touchDevice && f.finger == finger; }),
                  fingers.end());
}

// ---- On-screen keyboard ----------------------------------------------------------------------
void SdlKeyboard::Open(const std::string& initial, int limit) {
    // The limit has to be set before SetText, which cuts the initial text by it. Negative limits
    // become 0, which means unlimited.
    characterLimit = std::max(0, limit);
    SetText(initial);
    active = true;
    status = KeyboardStatus::Visible;
    SDL_StartTextInput();
#ifdef __EMSCRIPTEN__
    web::ShowKeyboard();
#endif
}

bool SdlKeyboard::ShowsOnScreen() const {
#ifdef __EMSCRIPTEN__
    return web::TouchScreenKeyboard();
#else
    return SDL_HasScreenKeyboardSupport() == SDL_TRUE;
#endif
}

// Switching on again reopens with the text and limit kept from before. Switching off from outside
// reads as lost focus, unlike the Done and Canceled that HandleKey reports.
void SdlKeyboard::SetActive(bool a) {
    if (a == active) return;
    if (a)
        Open(text, characterLimit);
    else
        Close(status == KeyboardStatus::Visible ? KeyboardStatus::LostFocus : status);
}

void SdlKeyboard::Close(KeyboardStatus how) {
    // The first close decides the status: a later call finds the keyboard inactive and can't turn
    // Done into something else.
    if (!active) return;
    active = false;
    status = how;
    SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    web::HideKeyboard();
#endif
}

void SdlKeyboard::SetText(const std::string& t) {
    // The limit counts code points, not bytes, so an accented letter of two bytes uses up one
    // place and isn't cut in half.
    text = characterLimit > 0 ? TruncateCodePoints(t, static_cast<size_t>(characterLimit)) : t;
}

void SdlKeyboard::SetCharacterLimit(int limit) {
    characterLimit = std::max(0, limit);
    // Applies the new limit to the present text at once; raising it later doesn't bring back what
    // was cut.
    SetText(text);
}

void SdlKeyboard::Type(const std::string& typed) {
    if (!active) return;
    std::string clean;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 letters survive. SetText then cuts the joined text:
        // with limit 5, "abcd" plus "xyz" becomes "abcdx".
        if (u >= 0x20 && u != 0x7f) clean += c;
    }
    SetText(text + clean);
}

// While open, the keyboard claims each key, even those it does nothing with here, so the caller
// can tell typing from the game's own keys.
bool SdlKeyboard::HandleKey(const std::string& keyName) {
    if (!active) return false;
    if (SameKeyName(keyName, "Return") || SameKeyName(keyName, "Keypad Enter")) {
        Close(KeyboardStatus::Done);
    } else if (SameKeyName(keyName, "Escape") || SameKeyName(keyName, "AC Back")) {
        Close(KeyboardStatus::Canceled);
    } else if (SameKeyName(keyName, "Backspace")) {
        text = DropLastCodePoint(text);
    }
    // Every other key reaches the keyboard as typed text.
    return true;
}

}  // namespace vexla::sdl
