#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sdl/SdlDetail.h"
#include "platform/sdl/SdlResources.h"

typedef struct _TTF_Font TTF_Font;

namespace vexla::sdl {

struct FontCloser {
    void operator()(TTF_Font* font) const;
};

class SdlFonts {
public:
    explicit SdlFonts(const SdlResources& resources);
    // The font (resource path, "" = the default font) at a pixel size, or nullptr when
    // neither it nor the default font can be opened. Valid until the next call.
    TTF_Font* Get(const std::string& font, int pixelSize);
    // The file of the default font, empty when there is none.
    const std::string& DefaultFontFile() const { return defaultFile; }
    // Why there is no default font ("" when there is one).
    const std::string& Problem() const { return problem; }

    // Starts SDL_ttf unless something has (the SDL machine starts it itself; fonts used
    // without the machine need this first). False with *error set when it cannot start.
    static bool StartFontEngine(std::string* error);

    static constexpr const char* kDefaultFontResource = "fonts/Andika-Regular.ttf";
    static constexpr const char* kSystemDefaultFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

private:
    struct Key {
        std::string file;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // The file of a font resource, falling back to the default font (logged once per font).
    const std::string& FileOf(const std::string& font);

    const SdlResources& resources;
    std::string defaultFile;
    std::string problem;
    std::unordered_map<std::string, std::string> files;
    std::unordered_set<std::string> reported;
    LruCache<Key, std::unique_ptr<TTF_Font, FontCloser>, KeyHash> open{24};
};

}  // namespace vexla::sdl
