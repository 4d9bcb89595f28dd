// Contact sheets of the game's SVG art, drawn through SDL_image's rasteriser, the one the
// game uses, so that what is judged on a sheet is what the game shows. Built and run by
// scripts/art-sheet.sh.
//
//   art-sheet ASSETS OUT_DIR [MOCKUP.txt …]
//
// Writes OUT_DIR/sprites.png: every SVG under ASSETS/sprites/ at two sizes on the game's
// sky colour, with its path under it. Each mock-up file becomes OUT_DIR/<name>.png, a
// phone-sized picture laid out by lines of this form (pixels from the top-left corner,
// positions are centres, colours #RRGGBB or #RRGGBBAA, angles anticlockwise in degrees as
// the game turns nodes; a line starting with "#" is a comment):
//
//   canvas W H COLOUR
//   sprite PATH CX CY W H [tint COLOUR] [rot DEG]     stretched to exactly W × H (PATH in the
//                                                     assets; an SVG, or a PNG for context)
//   fit PATH CX CY W H [tint COLOUR] [rot DEG]        fitted inside W × H, proportions kept
//   nine PATH CX CY W H CORNER [tint COLOUR]          nine-cell box, corner cells CORNER px
//   text CX CY SIZE COLOUR STRING…                    the game's font, centred
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgba {
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

bool ParseColour(const std::string& text, Rgba* out) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) return false;
    const unsigned long v = std::stoul(hex, nullptr, 16);
    if (hex.size() == 6) *out = {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
    else *out = {Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)};
    return true;
}

// The width and height declared on the <svg> element (of another picture, its size), 1 × 1
// when unreadable.
SDL_FPoint DeclaredSize(const fs::path& file) {
    if (file.extension() != ".svg") {
        SDL_Surface* s = IMG_Load(file.c_str());
        const SDL_FPoint size = s ? SDL_FPoint{float(s->w), float(s->h)} : SDL_FPoint{1, 1};
        SDL_FreeSurface(s);
        return size;
    }
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const size_t at = text.find("<svg");
    auto attribute = [&](const char* name) {
        const size_t p = text.find(std::string(" ") + name + "=\"", at);
        if (p == std::string::npos) return 1.0f;
        try {
            return std::max(std::stof(text.substr(p + std::string(name).size() + 3)), 1.0f);
        } catch (const std::exception&) {
            return 1.0f;
        }
    };
    return {attribute("width"), attribute("height")};
}

class Sheet {
public:
    Sheet(const fs::path& assets, int w, int h, Rgba background) : assets(assets) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
    }
    ~Sheet() {
        for (auto& [key, texture] : textures) SDL_DestroyTexture(texture);
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The SVG rasterised at w × h pixels (kept in proportion by SDL_image), cached.
    SDL_Texture* Raster(const std::string& path, int w, int h) {
        const std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
        if (auto it = textures.find(key); it != textures.end()) return it->second;
        SDL_Surface* s = nullptr;
        if (fs::path(path).extension() == ".svg") {
            SDL_RWops* rw = SDL_RWFromFile((assets / path).c_str(), "rb");
            s = rw ? IMG_LoadSizedSVG_RW(rw, std::max(w, 1), std::max(h, 1)) : nullptr;
            if (rw) SDL_RWclose(rw);
        } else {
            s = IMG_Load((assets / path).c_str());  // other pictures at their own size
        }
        SDL_Texture* texture = nullptr;
        if (s) {
            texture = SDL_CreateTextureFromSurface(renderer, s);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        } else {
            std::fprintf(stderr, "art-sheet: cannot rasterise %s\n", path.c_str());
        }
        return textures[key] = texture;
    }

    // Rasterised at the picture's own proportions, big enough to cover w × h.
    SDL_Texture* RasterCovering(const std::string& path, float w, float h) {
        const SDL_FPoint d = DeclaredSize(assets / path);
        const float scale = std::max(w / d.x, h / d.y);
        return Raster(path, int(std::ceil(d.x * scale)), int(std::ceil(d.y * scale)));
    }

    void Draw(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Rgba tint, float degrees = 0) {
        if (!texture) return;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyExF(renderer, texture, src, &dst, -degrees, nullptr, SDL_FLIP_NONE);
    }

    void Sprite(const std::string& path, float cx, float cy, float w, float h, Rgba tint, float degrees, bool fit) {
        if (fit) {
            const SDL_FPoint d = DeclaredSize(assets / path);
            const float scale = std::min(w / d.x, h / d.y);
            w = d.x * scale;
            h = d.y * scale;
        }
        Draw(RasterCovering(path, w, h), nullptr, {cx - w / 2, cy - h / 2, w, h}, tint, degrees);
    }

    // Nine-cell box: the picture is a 3 × 3 grid of equal cells; corners keep their size,
    // edges stretch along their length, the middle stretches both ways.
    void Nine(const std::string& path, float cx, float cy, float w, float h, float corner, Rgba tint) {
        const int cell = std::max(1, int(std::ceil(corner)));
        SDL_Texture* texture = Raster(path, 3 * cell, 3 * cell);
        corner = std::min({corner, w / 2, h / 2});
        const float xs[4] = {cx - w / 2, cx - w / 2 + corner, cx + w / 2 - corner, cx + w / 2};
        const float ys[4] = {cy - h / 2, cy - h / 2 + corner, cy + h / 2 - corner, cy + h / 2};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect src{col * cell, row * cell, cell, cell};
                Draw(texture, &src, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, tint);
            }
    }

    void Text(const std::string& text, float cx, float cy, int size, Rgba colour) {
        TTF_Font*& font = fonts[size];
        if (!font) font = TTF_OpenFont((assets / "fonts/Andika-Regular.ttf").c_str(), size);
        if (!font) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {colour.r, colour.g, colour.b, colour.a});
        if (!s) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
        Draw(texture, nullptr, {cx - s->w / 2.0f, cy - s->h / 2.0f, float(s->w), float(s->h)}, {});
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(s);
    }

    bool Save(const fs::path& file) {
        SDL_RenderPresent(renderer);
        return IMG_SavePNG(surface, file.c_str()) == 0;
    }

private:
    fs::path assets;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<std::string, SDL_Texture*> textures;
    std::map<int, TTF_Font*> fonts;
};

const Rgba kSky{0xD0, 0xEB, 0xFF, 255};
const Rgba kDark{0x2B, 0x2D, 0x42, 255};

// Every sprite at a small and a large size, in cells of a grid.
bool SpriteSheet(const fs::path& assets, const fs::path& out) {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(assets / "sprites"))
        if (e.is_regular_file() && e.path().extension() == ".svg")
            paths.push_back(fs::relative(e.path(), assets).generic_string());
    std::sort(paths.begin(), paths.end());
    constexpr int kCellW = 300, kCellH = 230, kColumns = 6, kSmall = 40, kLarge = 150;
    const int rows = int(paths.size() + kColumns - 1) / kColumns;
    Sheet sheet(assets, kCellW * kColumns, kCellH * rows, kSky);
    for (size_t i = 0; i < paths.size(); ++i) {
        const float x = float(i % kColumns) * kCellW, y = float(i / kColumns) * kCellH;
        sheet.Sprite(paths[i], x + 40, y + 95, kSmall, kSmall, {}, 0, true);
        sheet.Sprite(paths[i], x + 80 + kLarge / 2.0f + 20, y + 95, kLarge, kLarge, {}, 0, true);
        sheet.Text(paths[i].substr(std::string("sprites/").size()), x + kCellW / 2.0f, y + kCellH - 22, 15, kDark);
    }
    return sheet.Save(out);
}

bool Mockup(const fs::path& assets, const fs::path& description, const fs::path& out) {
    std::ifstream in(description);
    std::string line;
    std::unique_ptr<Sheet> sheet;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        auto fail = [&] {
            std::fprintf(stderr, "%s:%d: cannot read this line\n", description.c_str(), number);
            return false;
        };
        if (verb == "canvas") {
            int w = 0, h = 0;
            std::string colour;
            Rgba bg;
            if (!(words >> w >> h >> colour) || !ParseColour(colour, &bg)) return fail();
            sheet = std::make_unique<Sheet>(assets, w, h, bg);
            continue;
        }
        if (!sheet) return fail();
        if (verb == "sprite" || verb == "fit" || verb == "nine") {
            std::string path;
            float cx, cy, w, h, corner = 0;
            if (!(words >> path >> cx >> cy >> w >> h)) return fail();
            if (verb == "nine" && !(words >> corner)) return fail();
            Rgba tint;
            float degrees = 0;
            std::string option, value;
            while (words >> option >> value) {
                if (option == "tint" && ParseColour(value, &tint)) continue;
                if (option == "rot" && std::istringstream(value) >> degrees) continue;
                return fail();
            }
            if (verb == "nine") sheet->Nine(path, cx, cy, w, h, corner, tint);
            else sheet->Sprite(path, cx, cy, w, h, tint, degrees, verb == "fit");
        } else if (verb == "text") {
            float cx, cy;
            int size;
            std::string colour, rest;
            Rgba c;
            if (!(words >> cx >> cy >> size >> colour) || !ParseColour(colour, &c)) return fail();
            std::getline(words >> std::ws, rest);
            sheet->Text(rest, cx, cy, size, c);
        } else {
            return fail();
        }
    }
    return sheet && sheet->Save(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art-sheet ASSETS OUT_DIR [MOCKUP.txt …]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    const fs::path assets = argv[1], out = argv[2];
    fs::create_directories(out);
    bool ok = SpriteSheet(assets, out / "sprites.png");
    for (int i = 3; i < argc; ++i) ok = Mockup(assets, argv[i], out / (fs::path(argv[i]).stem().string() + ".png")) && ok;
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
