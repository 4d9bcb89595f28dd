/*
 * Draws an SVG text into an SDL surface, sharing a large picture out among threads.
 * RasteriseSvgText has ReadSvgFrame find the root tag and its measures; each thread then takes
 * band numbers from a shared counter, has SvgBand write a complete SVG for those rows, rasterises
 * it and converts the pixels into that band's rows of one output surface. A small picture, an
 * unreadable frame or a failed band leads to the whole text being rasterised in one go instead.
 */
#include "platform/sdl/SvgBands.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace vexla::sdl {

namespace {

// Where the root element's opening tag starts: the first "<svg" outside comments.
std::optional<size_t> RootTag(const std::string& svg) {
    for (size_t at = 0; (at = svg.find('<', at)) != std::string::npos;) {
        if (svg.compare(at, 4, "<!--") == 0) {
            const size_t end = svg.find("-->", at + 4);
            // A comment that is not closed swallows the rest of the text, so no root can follow
            // it.
            if (end == std::string::npos) return std::nullopt;
            at = end + 3;
            continue;
        }
        // The character after the name is checked too, so a longer element name such as "<svgx"
        // does not pass for the root.
        if (svg.compare(at, 4, "<svg") == 0 && at + 4 < svg.size() &&
            (std::isspace(static_cast<unsigned char>(svg[at + 4])) || svg[at + 4] == '>'))
            return at;
        // Step past this '<', or the search would find the same one for ever.
        ++at;
    }
    return std::nullopt;
}

// The views point into the tag's text and are valid only while it lives. The offsets count from
// the start of the tag, not of the whole SVG.
struct TagAttribute {
    std::string_view name, value;
    size_t start = 0, end = 0;  // " name="value"" in the tag, with the white space before it
};

// The attributes of an opening tag ("<svg a="1" b='2'>"); nothing when it is malformed.
std::optional<std::vector<TagAttribute>> Attributes(std::string_view tag) {
    std::vector<TagAttribute> out;
    size_t at = tag.find_first_of(" \t\r\n>");
    while (at < tag.size()) {
        // Taken before the white space is skipped, so that a copied attribute brings its own
        // separator along.
        const size_t start = at;
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        if (at >= tag.size()) return std::nullopt;
        if (tag[at] == '>' || tag[at] == '/') return out;
        const size_t nameStart = at;
        while (at < tag.size() && tag[at] != '=' && !std::isspace(static_cast<unsigned char>(tag[at])) && tag[at] != '>')
            ++at;
        const std::string_view name = tag.substr(nameStart, at - nameStart);
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        if (at >= tag.size() || tag[at] != '=') return std::nullopt;
        ++at;
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
        const char quote = tag[at++];
        const size_t valueEnd = tag.find(quote, at);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        // In <svg a="1" b='2'> the first attribute covers [4, 10) and the second [10, 16), each
        // ending just past its closing quote.
        out.push_back({name, tag.substr(at, valueEnd - at), start, valueEnd + 1});
        at = valueEnd + 1;
    }
    return std::nullopt;
}

const TagAttribute* Find(const std::vector<TagAttribute>& attributes, std::string_view name) {
    for (const auto& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

// A length in pixels: a plain number, or one ending in "px".
std::optional<double> Pixels(std::string_view text) {
    // strtod needs a terminated string, which a view into the tag is not.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    // Written as !(v > 0) so that NaN is refused along with zero and negative numbers. "12px"
    // gives 12, "50%" nothing.
    if (!(rest.empty() || rest == "px") || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    return v;
}

SDL_Surface* RasteriseWhole(const std::string& svg, int width, int height) {
    // The stream reads the string's own bytes without copying them, so the text must outlive the
    // load.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

std::optional<SvgFrame> ReadSvgFrame(const std::string& svg) {
    const auto start = RootTag(svg);
    if (!start) return std::nullopt;
    // A '>' inside a quoted value ends the tag too early here; Attributes then misses the closing
    // quote and returns nothing, and the picture is drawn whole.
    const size_t end = svg.find('>', *start);
    if (end == std::string::npos) return std::nullopt;
    const auto attributes = Attributes(std::string_view(svg).substr(*start, end - *start + 1));
    if (!attributes) return std::nullopt;
    const TagAttribute *w = Find(*attributes, "width"), *h = Find(*attributes, "height");
    if (!w || !h) return std::nullopt;
    SvgFrame frame;
    const auto pw = Pixels(w->value), ph = Pixels(h->value);
    if (!pw || !ph) return std::nullopt;
    frame.width = *pw, frame.height = *ph;
    // Without a viewBox, one unit is one pixel.
    frame.viewW = frame.width, frame.viewH = frame.height;
    if (const TagAttribute* box = Find(*attributes, "viewBox")) {
        std::string numbers(box->value);
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        double v[4];
        int n = 0;
        const char* p = numbers.c_str();
        // Stops at the first thing that is no finite number, leaving n below 4. "0,0 24,24" gives
        // four numbers; a fifth one stays unread at p and is refused below.
        for (char* next = nullptr; n < 4; ++n, p = next) {
            v[n] = std::strtod(p, &next);
            if (next == p || !std::isfinite(v[n])) break;
        }
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (n != 4 || *p != '\0' || !(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
        frame.viewX = v[0], frame.viewY = v[1], frame.viewW = v[2], frame.viewH = v[3];
    }
    // Of other proportions, the picture's place in its frame depends on preserveAspectRatio.
    if (std::fabs(frame.viewW / frame.viewH - frame.width / frame.height) > 1e-6 * (frame.width / frame.height))
        return std::nullopt;
    // The last closing tag is the root's: those of nested svg elements come before it.
    const size_t close = svg.rfind("</svg>");
    if (close == std::string::npos || close < end) return std::nullopt;
    frame.tagStart = *start;
    frame.tagEnd = end + 1;
    frame.closeStart = close;
    return frame;
}

std::string SvgBand(const std::string& svg, const SvgFrame& frame, double scale, int firstRow, int rows) {
    // For a picture 100 high with a viewBox 200 high, at scale 2, firstRow 128 and 129 rows: units
    // is 2, top 64 and high 64.5, so the band's viewBox is 129 high and its content moves up by
    // 128.
    const double units = frame.viewH / frame.height;  // viewBox units for each of the picture's pixels
    const double top = firstRow / scale, high = rows / scale;
    const std::string_view tag = std::string_view(svg).substr(frame.tagStart, frame.tagEnd - frame.tagStart);
    // Six numbers of at most 24 characters each and the fixed text fit well within this; 17 digits
    // let a double be read back exactly.
    char root[256];
    std::snprintf(root, sizeof root, "<svg width=\"%.17g\" height=\"%.17g\" viewBox=\"%.17g %.17g %.17g %.17g\"",
                  frame.width, high, frame.viewX, frame.viewY, frame.viewW, high * units);
    std::string out = svg.substr(0, frame.tagStart) + root;
    // The root's other attributes as they were (ReadSvgFrame has read them once already).
    const auto attributes = Attributes(tag);
    size_t kept = tag.size() - 1;  // the closing ">"
    // What follows the last attribute, up to and including the closing ">", is copied after the
    // kept ones.
    if (attributes && !attributes->empty()) kept = attributes->back().end;
    if (attributes)
        for (const auto& a : *attributes)
            if (a.name != "width" && a.name != "height" && a.name != "viewBox" && a.name != "preserveAspectRatio")
                out.append(tag.substr(a.start, a.end - a.start));
    out.append(tag.substr(kept));
    char move[96];
    std::snprintf(move, sizeof move, "<g transform=\"translate(0 %.17g)\">", -top * units);
    out.append(move);
    out.append(svg, frame.tagEnd, frame.closeStart - frame.tagEnd);
    out.append("</g>");
    out.append(svg, frame.closeStart, std::string::npos);
    return out;
}

int SvgThreads() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of 1.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
#endif
}

SDL_Surface* RasteriseSvgText(const std::string& svg, int width, int height, int threads) {
    if (width <= 0 || height <= 0) return nullptr;
    const auto frame = static_cast<long>(width) * height >= kBandedPixels ? ReadSvgFrame(svg) : std::nullopt;
    if (!frame) return RasteriseWhole(svg, width, height);
    const double scale = std::min(width / frame->width, height / frame->height);
    // The small subtraction keeps a rounding error from adding a column: 1000.0000001 must give
    // 1000, not 1001.
    const int outW = std::min(width, static_cast<int>(std::ceil(frame->width * scale - 1e-3)));
    const int outH = std::min(height, static_cast<int>(std::ceil(frame->height * scale - 1e-3)));
    // A single band would gain nothing over drawing the picture whole.
    if (outW <= 0 || outH <= kBandRows) return RasteriseWhole(svg, width, height);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;

    // Rounded up: 500 rows make 4 bands, three of 128 rows and a last one of 116.
    const int bands = (outH + kBandRows - 1) / kBandRows;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // The atomic increment hands each band to one thread, and bands share no rows of the
        // output, so the pixels need no lock. After a failure no thread starts another band.
        for (int band; !failed && (band = next++) < bands;) {
            const int first = band * kBandRows, rows = std::min(kBandRows, outH - first);
            // A row more than needed and a column more than the width allows: the band's own
            // rounding can then only add to what is copied, never cut it short.
            const std::string text = SvgBand(svg, *frame, scale, first, rows + 1);
            // The height decides the scale here, as the extra column leaves the width room to
            // spare; so every band is drawn at the same scale.
            SDL_Surface* part = RasteriseWhole(text, outW + 1, rows + 1);
            // Into the renderer's own pixel format here, on this thread, rather than by
            // the renderer on the main one.
            if (!part || part->w < outW || part->h < rows ||
                SDL_ConvertPixels(outW, rows, part->format->format, part->pixels, part->pitch, out->format->format,
                                  static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(first) * out->pitch,
                                  out->pitch) != 0)
                failed = true;
            if (part) SDL_FreeSurface(part);
        }
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too; with one thread or fewer no helper is
    // started.
    for (int i = 1; i < std::min(threads, bands); ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer do the work
        }
    }
    work();
    // The helpers use this function's locals by reference, so all must have ended before the
    // result is read or the function returns.
    for (auto& t : helpers) t.join();
    if (failed) {
        SDL_FreeSurface(out);
        return RasteriseWhole(svg, width, height);
    }
    return out;
}

}  // namespace vexla::sdl
