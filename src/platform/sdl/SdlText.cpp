// Fonts by resource path and size, and text measured with their real metrics.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"

namespace vexla::sdl {

namespace {
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Whether the font file really draws: it opens, and "7 × 8" comes out as visible pixels (a
// damaged file may open and still draw nothing). Otherwise *why says what went wrong.
bool DrawsText(const std::string& file, std::string* why) {
    if (!IsFile(file)) {
        *why = "no such file";
        return false;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
    if (!font) {
        *why = TTF_GetError();
        return false;
    }
    bool visible = false;
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, "7 \xC3\x97 8", SDL_Color{0, 0, 0, 255})) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba && SDL_LockSurface(rgba) == 0) {
            for (int y = 0; y < rgba->h && !visible; ++y) {
                const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
                for (int x = 0; x < rgba->w && !visible; ++x) visible = row[x * 4 + 3] > 0;
            }
            SDL_UnlockSurface(rgba);
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
    if (!visible) *why = "it draws no visible text";
    return visible;
}
}  // namespace

bool SdlFonts::StartFontEngine(std::string* error) {
    if (TTF_WasInit() != 0 || TTF_Init() == 0) return true;
    if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return false;
}

void FontCloser::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

size_t SdlFonts::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.file);
    HashCombine(h, std::hash<int>()(k.size));
    return h;
}

SdlFonts::SdlFonts(const SdlResources& resources_) : resources(resources_) {
    // The bundled font, else the system's copy of the same font (also when the bundled file
    // is there but damaged): a game without words is no game for a child.
    const std::string bundled = JoinPath(resources.AssetsDir(), kDefaultFontResource);
    std::string bundledWhy, systemWhy;
    if (DrawsText(bundled, &bundledWhy)) {
        defaultFile = bundled;
        return;
    }
    if (IsFile(bundled)) {
        LogWarning("The bundled font " + bundled + " cannot be used (" + bundledWhy + "): using " + kSystemDefaultFont);
        files.emplace(kDefaultFontResource, kSystemDefaultFont);  // texts that name it get the same
    }
    if (DrawsText(kSystemDefaultFont, &systemWhy)) {
        defaultFile = kSystemDefaultFont;
        return;
    }
    problem = std::string("no usable font: ") + bundled + " (" + bundledWhy + ") and " + kSystemDefaultFont + " (" +
              systemWhy + ")";
    LogError("No default font: " + problem);
}

const std::string& SdlFonts::FileOf(const std::string& font) {
    if (auto it = files.find(font); it != files.end()) return it->second;
    std::string file = defaultFile;
    if (!font.empty()) {
        const std::string path = resources.PathOf(font);
        if (IsFile(path))
            file = path;
        else if (!path.empty() && reported.insert(font).second)
            LogError("Font " + ForLog(font) + " not found at " + path + ": using the default font");
    }
    return files.emplace(font, std::move(file)).first->second;
}

TTF_Font* SdlFonts::Get(const std::string& font, int pixelSize) {
    const std::string& file = FileOf(font);
    if (file.empty()) return nullptr;
    const Key key{file, pixelSize};
    if (auto* f = open.Find(key)) return f->get();
    // With every slot taken, the oldest font of the same file is resized: cheaper than
    // opening the file again (texts in a scale animation ask for a new size each frame).
    if (open.Full()) {
        if (auto reused = open.TakeOldestWhere([&](const Key& k) { return k.file == file; })) {
            if (TTF_SetFontSize(reused->get(), pixelSize) == 0) return open.Insert(key, std::move(*reused)).get();
        }
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        if (reported.insert("file:" + file).second) LogError("Could not open font " + file + ": " + TTF_GetError());
        if (file == defaultFile) return nullptr;
        files[font] = defaultFile;  // a damaged font: the default one from now on
        return Get(font, pixelSize);
    }
    return open.Insert(key, std::unique_ptr<TTF_Font, FontCloser>(f)).get();
}

size_t SdlTextMetrics::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.font);
    HashCombine(h, std::hash<float>()(k.size));
    HashCombine(h, std::hash<std::string>()(k.text));
    return h;
}

Vec2 SdlTextMetrics::Measure(const std::string& font, float fontSize, const std::string& text) {
    if (!(fontSize > 0) || !std::isfinite(fontSize)) return {0, 0};
    Key key{font, fontSize, text};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    ++taken;

    // TTF sizes are whole points (1 point = 1 pixel here); a fractional size scales the
    // metrics of the nearest whole size.
    constexpr float kMaxMeasuredSize = 1000;
    const int whole = static_cast<int>(std::lround(std::clamp(fontSize, 1.0f, kMaxMeasuredSize)));
    const float k = fontSize / static_cast<float>(whole);
    const auto lines = SplitLines(text);
    Vec2 size;
    if (TTF_Font* f = fonts.Get(font, whole)) {
        int widest = 0;
        for (auto line : lines) {
            if (line.empty()) continue;
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        size = {static_cast<float>(widest) * k,
                static_cast<float>(lines.size()) * static_cast<float>(TTF_FontLineSkip(f)) * k};
    } else {
        // No font at all: an estimate keeps the layout going.
        if (!fallbackReported) LogError("No font to measure text with: using estimated sizes");
        fallbackReported = true;
        size_t widest = 0;
        for (auto line : lines) widest = std::max(widest, CodePointCount(line));
        size = {static_cast<float>(widest) * 0.5f * fontSize, static_cast<float>(lines.size()) * fontSize};
    }
    if (cache.size() >= kMaxCached) cache.clear();
    cache.emplace(std::move(key), size);
    return size;
}

float SdlTextMetrics::CapHeight(const std::string& font, float fontSize) {
    if (!(fontSize > 0) || !std::isfinite(fontSize)) return 0;
    constexpr float kMaxMeasuredSize = 1000;
    const int whole = static_cast<int>(std::lround(std::clamp(fontSize, 1.0f, kMaxMeasuredSize)));
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_Font* f = fonts.Get(font, whole); f && TTF_GlyphMetrics32(f, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0)
        return static_cast<float>(maxY) * fontSize / static_cast<float>(whole);
    return ITextMetrics::CapHeight(font, fontSize);
}

}  // namespace vexla::sdl
