// The SDL machine: starts SDL and its add-ons, owns the window and the services, and
// turns SDL's events into touches, key presses and keyboard text.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/Log.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlWindowState.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebPage.h"
#endif

namespace vexla {

namespace {

using namespace vexla::sdl;

class SdlMachine final : public SdlPlatform {
public:
    SdlMachine(const SdlOptions& options_, std::unique_ptr<IPreferenceStore> prefs_)
        : options(options_),
          windowState(options_.windowGeometryFile, options_.restoreWindow),
          random(options_.seed),
          prefs(std::move(prefs_)) {}
    ~SdlMachine() override;

    bool Start(std::string& why);

    IScreen& Screen() override { return screen; }
    IInput& Input() override { return input; }
    IOnScreenKeyboard& Keyboard() override { return keyboard; }
    IAudio& Audio() override { return *audio; }
    IResources& Resources() override { return *resources; }
    ITextMetrics& Text() override { return *text; }
    IRandom& Random() override { return random; }
    IClock& Clock() override { return clock; }
    IBrowser& Browser() override { return browser; }
    IDeviceInfo& Device() override { return *device; }
    IScreenshots& Screenshots() override { return *screenshots; }
    IPreferenceStore& Prefs() override { return *prefs; }

    bool PumpEvents() override;
    void Render(const DrawList& frame) override { renderer->Render(frame); }
    void InjectTouch(const TouchEvent& event) override;
    void InjectKey(const std::string& keyName) override { TakeKey(keyName); }
    void InjectText(const std::string& typed) override { keyboard.Type(typed); }
    void Resize(int width, int height) override;
    void SetSafeArea(std::optional<Rect> safeArea) override { screen.SetSafeArea(safeArea); }
    int TargetFrameRate() const override { return screen.TargetFrameRate(); }
    int DisplayRefreshRate() const override;
    bool PresentWaitsForDisplay() const override { return vsync; }
    bool TakeRedrawRequest() override {
        // A frame that drew a picture stretched is followed by one that draws it sharp.
        const bool sharper = renderer->TakeSharperFrameDue();
        return std::exchange(redrawAsked, false) || sharper;
    }
    void DrawNextFrameWhole() override {
        renderer->DrawNextFrameWhole();
        redrawAsked = true;
    }
    void WaitForEvent(int milliseconds) override { SDL_WaitEventTimeout(nullptr, std::max(milliseconds, 0)); }
    bool FullScreen() const override { return SdlWindowState::IsFullScreen(window); }
    SDL_Window* Window() const override { return window; }
    void OpenSound() override { audio->OpenDevice(); }

private:
    void HandleEvent(const SDL_Event& e);
    // A key goes to the open keyboard, else it counts as pressed this frame.
    void TakeKey(const std::string& keyName);
    Vec2 MousePixel(int x, int y) const;
    void FollowPageSafeArea();
    Vec2 FingerPixel(float x, float y) const;
    bool CreateRenderer(RendererKind kind, std::string& why);

    SdlOptions options;
    bool videoStarted = false, imageStarted = false, ttfStarted = false;
    SDL_Window* window = nullptr;
    SdlWindowState windowState;
    SDL_Renderer* sdlRenderer = nullptr;
    std::shared_ptr<RendererLife> life;

    SdlScreen screen;
    SdlInput input;
    SdlKeyboard keyboard;
    std::unique_ptr<SdlResources> resources;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlTextMetrics> text;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlAudio> audio;
    SdlRandom random;
    SdlClock clock;
    SdlBrowser browser;
    std::unique_ptr<SdlDeviceInfo> device;
    std::unique_ptr<SdlScreenshots> screenshots;
    std::unique_ptr<IPreferenceStore> prefs;
    bool quit = false;
    bool screenKeyboardSeen = false;
    bool vsync = false;
    bool redrawAsked = true;
};

// The GL renderer string of a throw-away hidden window's context (never mapped), nothing
// when no GL context can be made.
std::optional<std::string> ProbeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return std::nullopt;
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Whether the machine has a GPU device node at all; without one, any GL is a software one
// and is not worth loading to ask.
bool HasGpuDevice() {
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidia0"})
        if (std::filesystem::exists(node, ec)) return true;
    return false;
}

// The renderer for a real window: forced by VEXLA_RENDERER, else by what GL there is.
RendererKind PickRenderer() {
    if (auto forced = ForcedRenderer(std::getenv("VEXLA_RENDERER"))) return *forced;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool desktopGl = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    if (desktopGl && !HasGpuDevice()) {
        Log("No GPU device: drawing with SDL's software renderer");
        return RendererKind::Software;
    }
    const auto gl = ProbeGlRenderer();
    const RendererKind kind = ChooseRenderer(std::nullopt, gl ? std::optional<std::string_view>(*gl) : std::nullopt);
    Log("GL renderer: " + (gl ? *gl : std::string("none")) +
        (kind == RendererKind::Software ? " (drawing with SDL's software renderer)" : ""));
    return kind;
}

int SdlMachine::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window, &mode) == 0 ? std::max(mode.refresh_rate, 0) : 0;
}

bool SdlMachine::CreateRenderer(RendererKind kind, std::string& why) {
    const Uint32 accelerated[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
    };
    if (kind == RendererKind::Accelerated) {
        for (const Uint32 flags : accelerated) {
            if ((sdlRenderer = SDL_CreateRenderer(window, -1, flags))) {
                SDL_RendererInfo info{};
                if (SDL_GetRendererInfo(sdlRenderer, &info) == 0) {
                    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                    if (info.name) Log(std::string("Drawing with SDL's ") + info.name + " renderer");
                }
                return true;
            }
        }
        Log(std::string("No accelerated renderer (") + SDL_GetError() + "): using the software renderer");
    }
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) why = std::string("no renderer: ") + SDL_GetError();
    return sdlRenderer != nullptr;
}

bool SdlMachine::Start(std::string& why) {
    // Scripted runs draw with SDL's dummy video driver unless the caller chose another.
    if (options.headless) ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A mouse click is taken as a mouse event only, a touch as a finger event only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // The pictures the first frame covers the screen with (the sky) are rasterised on other
    // threads meanwhile: starting SDL and opening the window take a few hundredths too.
    const int w = options.size.x >= 1 ? static_cast<int>(std::lround(options.size.x)) : 540;
    const int h = options.size.y >= 1 ? static_cast<int>(std::lround(options.size.y)) : 960;
    PreparedSvgs prepared;
    const auto [likelyW, likelyH] = windowState.LikelySize(w, h);
    for (const std::string& picture : options.screenPictures)
        if (IsSafeResourcePath(picture))
            prepared.Start(SdlResources::SvgKey(picture, likelyW, likelyH), JoinPath(options.assetsDir, picture), likelyW,
                           likelyH);

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        LogWarning(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    imageStarted = true;
    if (TTF_Init() != 0) {
        why = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    ttfStarted = true;

    // Where the window was last time, if that is remembered.
    const auto place = windowState.Open(w, h);
    // Scripted runs draw in software. A real window gets its GL flag from the start when it
    // is drawn with GL, so that it is mapped once (SDL would recreate it otherwise); drawn in
    // software, it is a plain framebuffer that GL is never loaded for.
    const RendererKind kind = options.headless ? RendererKind::Software : PickRenderer();
    if (kind == RendererKind::Software && !options.headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | place.flags |
                         (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                         (kind == RendererKind::Accelerated ? SDL_WINDOW_OPENGL : 0);
    window = SDL_CreateWindow("Vexla Tables", place.x, place.y, place.w, place.h, flags);
    if (!window) {
        why = std::string("no window: ") + SDL_GetError();
        return false;
    }
    windowState.Track(window);
    if (!CreateRenderer(kind, why)) return false;
    life = std::make_shared<RendererLife>(RendererLife{sdlRenderer});

    screen.givenDpi = options.dpi;
    screen.SetSafeArea(options.safeArea);
    screen.UpdateDpi(window);
    resources = std::make_unique<SdlResources>(options.assetsDir, life, std::move(prepared));
    browser.assetsDir = options.assetsDir;
    browser.launch = options.openUrls;
    fonts = std::make_unique<SdlFonts>(*resources);
    if (fonts->DefaultFontFile().empty()) {  // the game cannot show a single word
        why = fonts->Problem();
        return false;
    }
    text = std::make_unique<SdlTextMetrics>(*fonts);
    renderer = std::make_unique<SdlRenderer>(sdlRenderer, screen, *fonts, *resources, life);
    renderer->SetWholeFrames(options.wholeFrames);
    if (options.headless) renderer->SetUnlimitedRasterTime();
    FollowPageSafeArea();  // the renderer has just measured the screen
    audio = std::make_unique<SdlAudio>(*resources, options.audio, !options.deferSound);
    device = std::make_unique<SdlDeviceInfo>(options.dataDir);
    screenshots = std::make_unique<SdlScreenshots>(*renderer);

    // Desktop SDL starts with text input on; only the open keyboard takes text.
    SDL_StopTextInput();
    return true;
}

SdlMachine::~SdlMachine() {
    prefs.reset();  // saves what is still uncommitted
    windowState.Save(window);
    audio.reset();
    screenshots.reset();
    renderer.reset();
    text.reset();
    fonts.reset();  // fonts close before TTF_Quit
    resources.reset();
    // Textures the game still holds were freed with the renderer: their handles must not.
    if (life) life->renderer = nullptr;
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfStarted) TTF_Quit();
    if (imageStarted) IMG_Quit();
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

// In the browser the page's safe-area insets (a notch, rounded corners) are the screen's
// safe area, unless one was given; they change with rotation.
void SdlMachine::FollowPageSafeArea() {
#ifdef __EMSCRIPTEN__
    if (!options.safeArea) screen.SetSafeArea(web::PageSafeArea(screen.PixelSize()));
#endif
}

Vec2 SdlMachine::MousePixel(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vec2 px = screen.PixelSize();
    const float sx = ww > 0 ? px.x / static_cast<float>(ww) : 1, sy = wh > 0 ? px.y / static_cast<float>(wh) : 1;
    // The centre of the pixel under the pointer, y from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx, px.y - (static_cast<float>(y) + 0.5f) * sy};
}

Vec2 SdlMachine::FingerPixel(float x, float y) const {
    const Vec2 px = screen.PixelSize();
    return {x * px.x, (1 - y) * px.y};
}

void SdlMachine::TakeKey(const std::string& keyName) {
    if (keyName.empty()) return;
    if (keyboard.HandleKey(keyName)) return;
    input.Key(keyName);
}

void SdlMachine::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.EndAll();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    renderer->UpdateOutputSize();
                    renderer->WindowContentLost();
                    FollowPageSafeArea();
                    windowState.Track(window);
                    redrawAsked = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    renderer->WindowContentLost();
                    redrawAsked = true;  // what the window showed may be gone
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    windowState.PlaceReported();
                    windowState.Track(window);
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    screen.UpdateDpi(window);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.EndAll();  // no release would arrive for what is down now
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) input.Began(0, MousePixel(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) input.SetRightDrag(MousePixel(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (input.IsDown(0)) input.Moved(0, MousePixel(e.motion.x, e.motion.y));
            if (input.RightDrag()) input.SetRightDrag(MousePixel(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) input.Ended(0, MousePixel(e.button.x, e.button.y));
            if (e.button.button == SDL_BUTTON_RIGHT) input.SetRightDrag(std::nullopt);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const bool modifier = (SDL_GetModState() & (KMOD_SHIFT | KMOD_CTRL)) != 0;
            input.TurnWheel({MousePixel(e.wheel.mouseX, e.wheel.mouseY),
                             {e.wheel.preciseX * flip, e.wheel.preciseY * flip}, modifier});
            break;
        }
        case SDL_FINGERDOWN:
            // The mouse's own copy of itself as a finger is not a finger.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            input.Began(input.IdForNewFinger(e.tfinger.touchId, e.tfinger.fingerId), FingerPixel(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (auto id = input.IdOfFinger(e.tfinger.touchId, e.tfinger.fingerId))
                input.Moved(*id, FingerPixel(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto id = input.IdOfFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                input.Ended(*id, FingerPixel(e.tfinger.x, e.tfinger.y));
                input.ForgetFinger(e.tfinger.touchId, e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            // F11 is the desktop's full-screen key, whatever the game is doing.
            if (sym == SDLK_F11) {
                if (!e.key.repeat) windowState.ToggleFullScreen(window);
                break;
            }
            // Held keys repeat only for deleting typed text.
            if (e.key.repeat && !(keyboard.IsActive() && sym == SDLK_BACKSPACE)) break;
            if (keyboard.IsActive() && (e.key.keysym.mod & KMOD_CTRL) && sym == SDLK_v) {
                if (char* pasted = SDL_GetClipboardText()) {
                    keyboard.Type(pasted);
                    SDL_free(pasted);
                }
                break;
            }
            TakeKey(SDL_GetKeyName(sym));
            break;
        }
        case SDL_TEXTINPUT:
            if (keyboard.IsActive()) keyboard.Type(e.text.text);
            break;
        default:
            break;
    }
}

bool SdlMachine::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // A phone's keyboard hidden by the user (not by confirming) cancels the typing.
    if (keyboard.IsActive() && SDL_HasScreenKeyboardSupport()) {
        if (SDL_IsScreenKeyboardShown(window))
            screenKeyboardSeen = true;
        else if (screenKeyboardSeen)
            keyboard.Close(KeyboardStatus::Canceled);
    }
    if (!keyboard.IsActive()) screenKeyboardSeen = false;
    // Pictures and sounds asked for before their late file came get it once it is there. A
    // picture that came is drawn at once: the frame may look the same to the loop otherwise
    // (the tiles of a gallery opened before the stickers' pack stayed blank cards).
    if (resources->FillArrivedPictures()) redrawAsked = true;
    audio->FillArrivedClips();
    renderer->UpdateOutputSize();
    return !quit;
}

void SdlMachine::InjectTouch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchEvent::Phase::Began:
            input.Began(event.id, event.pixel);
            break;
        case TouchEvent::Phase::Moved:
            input.Moved(event.id, event.pixel);
            break;
        case TouchEvent::Phase::Ended:
            input.Ended(event.id, event.pixel);
            break;
    }
}

void SdlMachine::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogError("Cannot resize the screen to " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    SDL_SetWindowSize(window, width, height);
    renderer->UpdateOutputSize();
    renderer->WindowContentLost();
    redrawAsked = true;
}

}  // namespace

SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::unique_ptr<IPreferenceStore> prefs,
                                                 std::string* error) {
    std::string why;
    if (!prefs) {
        why = "no preference store was given";
        if (error) *error = why;
        LogError("Could not start the SDL machine: " + why);
        return nullptr;
    }
    auto machine = std::make_unique<SdlMachine>(options, std::move(prefs));
    if (!machine->Start(why)) {
        if (error) *error = why;
        LogError("Could not start the SDL machine: " + why);
        return nullptr;
    }
    return machine;
}

std::optional<RgbaImage> ReadImageFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] = {p[0], p[1], p[2], p[3]};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace vexla
