// Synthetic SDL events for tests of the event handling.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/SdlServices.h"

namespace vexla::sdl::synthetic {

namespace {
// Keyboard focus is tried first, then mouse focus; with neither, 1 is used so that the event still
// carries a window id.
Uint32 WindowId() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    return w ? SDL_GetWindowID(w) : 1;
}
}  // namespace

void MouseButton(bool pressed, int x, int y, bool fromTouch, bool leftButton) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    // SDL marks mouse events it makes from touches with this id, so a handler can tell the copy
    // from a real mouse.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = leftButton ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&e);
}

void MouseMotion(int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void Finger(TouchEvent::Phase phase, int64_t fingerId, float x, float y, bool fromMouse) {
    SDL_Event e{};
    // Any phase other than Began or Moved is sent as a release.
    e.type = phase == TouchEvent::Phase::Began ? SDL_FINGERDOWN
             : phase == TouchEvent::Phase::Moved ? SDL_FINGERMOTION
                                                 : SDL_FINGERUP;
    // The same fingerId under the two touch ids counts as two different fingers where device and
    // finger are matched together.
    e.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

void Wheel(float x, float y, int mouseX, int mouseY, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowId();
    e.wheel.which = 0;
    // The whole steps are cut towards zero: 0.5 gives 0 here and -1.7 gives -1, while preciseX
    // keeps the fraction.
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    // Only the direction flag changes; the amounts are not negated.
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    SDL_PushEvent(&e);
}

void Key(const std::string& keyName, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    // A name SDL doesn't know becomes SDLK_UNKNOWN, and the event is still pushed.
    e.key.keysym.sym = SDL_GetKeyFromName(keyName.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void Text(const std::string& typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    // The zeroed event supplies the terminator after a full copy. Text beyond the 31 bytes that
    // fit is cut, possibly inside a UTF-8 character.
    std::strncpy(e.text.text, typed.c_str(), sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace vexla::sdl::synthetic
