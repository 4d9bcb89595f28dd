#pragma once
// Large SVG pictures rasterised in bands of rows on several threads. SDL_image draws an SVG
// on one core only, and a full-screen picture on a large screen takes it most of a tenth of
// a second; each band is the same picture with its root's viewBox cut to those rows, so the
// bands together give the same pixels as the picture drawn whole.
#include <optional>
#include <string>

struct SDL_Surface;

namespace vexla::sdl {

// What the root <svg> element declares: its size in pixels and its viewBox, and where the
// element stands in the text.
struct SvgFrame {
    double width = 0, height = 0;
    double viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    size_t tagStart = 0, tagEnd = 0;  // the root element's opening tag, "<svg" to ">"
    size_t closeStart = 0;            // its closing "</svg>"
};

// The root's frame, when it can be cut into bands: a plain width and height in pixels and a
// viewBox (or none) of the same proportions, so that the picture is scaled the same way
// whatever its preserveAspectRatio, and a closing tag. Nothing otherwise (percentages,
// units, another shape).
std::optional<SvgFrame> ReadSvgFrame(const std::string& svg);

// The same picture cut to the rows [firstRow, firstRow + rows) of the picture drawn at
// `scale` pixels for each of its own: a root `rows / scale` pixels high, its content moved
// up into it. (Moved by a transform rather than by the viewBox's origin: the rasteriser
// misplaces gradients in a viewBox that does not start at the top.)
std::string SvgBand(const std::string& svg, const SvgFrame& frame, double scale, int firstRow, int rows);

// Rasterises the SVG text to fit width × height with its own proportions, as SDL_image's
// IMG_LoadSizedSVG_RW does, into a new surface that the caller frees. A picture of at least
// kBandedPixels is drawn in bands of kBandRows rows on up to `threads` threads (the
// caller's among them), into ARGB8888 and exactly the size asked for when that has the
// picture's proportions. nullptr when the text cannot be drawn.
SDL_Surface* RasteriseSvgText(const std::string& svg, int width, int height, int threads);
inline constexpr int kBandRows = 128;
inline constexpr long kBandedPixels = 512L * 512L;
// The threads a large picture is drawn on here.
int SvgThreads();

}  // namespace vexla::sdl
