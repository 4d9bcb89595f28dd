#include "platform/sdl/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>

namespace vexla::web {

namespace {

std::function<std::string(const std::string&)> probeAnswer;
std::string lastAnswer;

// The page's hooks are optional: a page without them (a bare test page) still runs the game.
EM_JS(void, JsFirstFrameShown, (), { if (Module.vexlaPage) Module.vexlaPage.firstFrameShown(); });
EM_JS(void, JsFrameDone, (double busyMs), { if (Module.vexlaPage) Module.vexlaPage.frameDone(busyMs); });
EM_JS(double, JsDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, JsCoarsePointer, (), { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });
// Insets in CSS pixels, top, right, bottom, left, into four doubles at `out`.
EM_JS(int, JsSafeAreaInsets, (double* out), {
    if (!Module.vexlaPage) return 0;
    var insets = Module.vexlaPage.safeAreaInsets();
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = insets[i];
    return 1;
});
EM_JS(void, JsShowKeyboard, (int show), { if (Module.vexlaPage) Module.vexlaPage.keyboard(!!show); });

}  // namespace

void FirstFrameShown() { JsFirstFrameShown(); }
void FrameDone(double busyMs) { JsFrameDone(busyMs); }

float PageDpi() {
    const double cssPixelsPerInch = JsCoarsePointer() ? 160.0 : 96.0;
    return static_cast<float>(cssPixelsPerInch * JsDevicePixelRatio());
}

std::optional<Rect> PageSafeArea(Vec2 pixels) {
    double insets[4] = {0, 0, 0, 0};
    if (!JsSafeAreaInsets(insets)) return std::nullopt;
    if (insets[0] <= 0 && insets[1] <= 0 && insets[2] <= 0 && insets[3] <= 0) return std::nullopt;
    const float ratio = static_cast<float>(JsDevicePixelRatio());
    const float top = static_cast<float>(insets[0]) * ratio, right = static_cast<float>(insets[1]) * ratio;
    const float bottom = static_cast<float>(insets[2]) * ratio, left = static_cast<float>(insets[3]) * ratio;
    const Rect area{left, bottom, pixels.x - left - right, pixels.y - top - bottom};
    if (area.w <= 0 || area.h <= 0) return std::nullopt;
    return area;
}

void ShowKeyboard() { JsShowKeyboard(1); }
bool TouchScreenKeyboard() { return JsCoarsePointer() != 0; }
void HideKeyboard() { JsShowKeyboard(0); }

void SetProbe(std::function<std::string(const std::string&)> probe) { probeAnswer = std::move(probe); }

}  // namespace vexla::web

// Called by the page.
extern "C" {

// The answer stays valid until the next question.
EMSCRIPTEN_KEEPALIVE const char* vexla_probe(const char* query) {
    using namespace vexla::web;
    lastAnswer = probeAnswer ? probeAnswer(query ? query : "") : std::string();
    return lastAnswer.c_str();
}

// Typing from the phone's keyboard, as SDL's own text events.
EMSCRIPTEN_KEEPALIVE void vexla_type_text(const char* text) {
    if (!text) return;
    // An SDL text event holds up to 31 bytes: longer text goes in pieces, never inside a
    // character's UTF-8 bytes.
    const size_t length = std::strlen(text);
    size_t start = 0;
    while (start < length) {
        size_t end = std::min(length, start + sizeof(SDL_TextInputEvent::text) - 1);
        while (end < length && end > start && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (end == start) break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text + start, end - start);
        SDL_PushEvent(&e);
        start = end;
    }
}

// A key the keyboard sends without text (deleting, confirming): 8 Backspace, 13 Return.
EMSCRIPTEN_KEEPALIVE void vexla_press_key(int key) {
    const SDL_Keycode sym = key == 8 ? SDLK_BACKSPACE : key == 13 ? SDLK_RETURN : SDLK_UNKNOWN;
    if (sym == SDLK_UNKNOWN) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

}
