#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Drawables.h"
#include "platform/IResources.h"
#include "platform/sdl/RendererLife.h"

struct SDL_Surface;

namespace vexla::sdl {

// Whether every pixel of the surface is fully opaque (false for a format it cannot tell).
bool IsOpaque(const SDL_Surface& surface);

// The largest side of a picture the game makes or loads, in pixels: an SVG is not
// rasterised, nor a PNG decoded, any larger (a 20000 × 20000 picture is 1.6 GB of pixels).
inline constexpr int kMaxPictureSide = 8192;

// The width and height a PNG file declares in its header, read without decoding it;
// nothing when the file cannot be read or is not a PNG.
std::optional<std::pair<long, long>> PngSize(const std::string& file);
// Why the picture file must not be decoded ("20000x20000 is larger than 8192 pixels a
// side"), or nothing.
std::optional<std::string> PictureTooLarge(const std::string& file);
// The picture in ARGB8888 with the colour of its visible edge carried into the clear pixels
// beside it (their alpha stays 0). Most PNGs keep black in their clear pixels, and smooth
// scaling mixes that black into the edge: a dark, hairy rim round a sticker shown larger or
// turned. Takes the surface; nullptr when it cannot be converted.
SDL_Surface* WithEdgeColourInClearPixels(SDL_Surface* surface);

// SVG pictures rasterised on other threads before they are asked for: the sky, while SDL
// starts and the window opens.
class PreparedSvgs {
public:
    PreparedSvgs() = default;
    PreparedSvgs(PreparedSvgs&&) = default;
    PreparedSvgs& operator=(PreparedSvgs&&) = default;
    ~PreparedSvgs();  // waits for what is still being made
    // Starts rasterising the file to fit width × height, under the key it will be asked for.
    void Start(const std::string& key, const std::string& file, int width, int height);
    // The picture made for the key (waiting for it if need be), for the caller to free;
    // nullptr when none was started or it failed (the caller then makes it itself).
    SDL_Surface* Take(const std::string& key);
    // Whether one was started for the key and not taken yet.
    bool Has(const std::string& key) const { return pending.count(key) != 0; }

private:
    std::unordered_map<std::string, std::future<SDL_Surface*>> pending;
};

class SdlResources final : public IResources {
public:
    SdlResources(std::string assetsDir, std::shared_ptr<RendererLife> life, PreparedSvgs prepared = {});
    // The key under which LoadSvgTexture keeps that picture at that size.
    static std::string SvgKey(const std::string& resourcePath, int width, int height);
    // Whether that picture at that size is being made beforehand (and not asked for yet).
    bool Prepared(const std::string& resourcePath, int width, int height) const {
        return prepared.Has(SvgKey(resourcePath, width, height));
    }

    std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath) override;
    // Rasterised to fit the width × height box with the picture's own proportions (the
    // texture's size says what it became).
    std::shared_ptr<Texture> LoadSvgTexture(const std::string& resourcePath, int width, int height) override;
    std::optional<std::string> LoadText(const std::string& resourcePath) override;
    // The file path of a resource; empty (with an error line) for a path that would leave
    // the assets folder.
    std::string PathOf(const std::string& resourcePath) const override;

    // The SVG rasterised to fit the box, as a new surface the caller frees; nullptr (with an
    // error line) when it cannot be read. The size is not checked here.
    SDL_Surface* RasteriseSvg(const std::string& resourcePath, int width, int height) const;

    const std::string& AssetsDir() const { return assetsDir; }

    // Files a build delivers after the start (the browser build's sticker pictures and
    // spoken sentences), listed in `late-files.tsv` in the assets folder: one resource path a
    // line, a picture's width and height after tabs. True for a listed file not there yet;
    // a path is tried as written and with ".ogg" and ".wav" added, as sounds are named.
    bool IsLate(const std::string& resourcePath) const;
    // Pictures handed out before their file arrived get it now; true when one did (what
    // shows it must be drawn again: nothing else on screen may have changed).
    bool FillArrivedPictures();

    static constexpr const char* kLateFilesList = "late-files.tsv";

private:
    struct LateFile {
        int width = 0;
        int height = 0;
    };
    // The late file a path names (tried with the sound extensions too), or none.
    const LateFile* FindLate(const std::string& resourcePath) const;
    void ReadLateFiles();
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& resourcePath);
    // Makes the surface's texture into `texture` (handle and size); frees the surface.
    bool FillTexture(Texture& texture, SDL_Surface* surface);

    std::string assetsDir;
    std::shared_ptr<RendererLife> life;
    // Pictures still in use are shared rather than loaded again.
    std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
    PreparedSvgs prepared;
    std::unordered_map<std::string, LateFile> lateFiles;
    // Pictures of late files, drawn as nothing until the file comes.
    struct Waiting {
        std::weak_ptr<Texture> texture;
        std::string file;
    };
    std::vector<Waiting> waiting;
};

}  // namespace vexla::sdl
