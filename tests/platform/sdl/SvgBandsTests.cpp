// Large SVG pictures drawn in bands on several threads come out as the picture drawn whole.
#include "platform/sdl/SvgBands.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace vexla::sdl {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string Asset(const std::string& path) {
    const char* assets = std::getenv("VEXLA_ASSETS");
    std::ifstream in(std::string(assets ? assets : VEXLA_TEST_ASSETS) + "/" + path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

SurfacePtr Whole(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h), SDL_FreeSurface);
    SDL_RWclose(rw);
    return s;
}

// The pixels as RGBA bytes, whatever the surface's format.
std::vector<uint8_t> Rgba(SDL_Surface* s) {
    std::vector<uint8_t> out(static_cast<size_t>(s->w) * s->h * 4);
    EXPECT_EQ(SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, out.data(),
                                s->w * 4),
              0);
    return out;
}

TEST(SvgBands, ReadsTheRootFrameOnlyWhenItCanBeCut) {
    struct Case {
        const char* svg;
        bool cut;
        double width = 0, height = 0, viewY = 0, viewH = 0;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960" viewBox="0 0 540 960"></svg>)", true, 540, 960, 0, 960},
        {R"(<svg width='100px' height="50" viewBox="10, 20, 200, 100"><rect/></svg>)", true, 100, 50, 20, 100},
        {R"(<svg width="100" height="50"></svg>)", true, 100, 50, 0, 50},
        {R"(<svg width="100" height="50">)", false},  // never closed
        // The first <svg> outside a comment is the root.
        {R"(<!-- <svg width="1" height="9"> --><svg width="40" height="40" viewBox="0 0 4 4"></svg>)", true, 40, 40, 0, 4},
        {R"(<svg width="100%" height="100%" viewBox="0 0 10 10">)", false},
        {R"(<svg width="10mm" height="10mm">)", false},
        {R"(<svg width="100" viewBox="0 0 100 50">)", false},
        {R"(<svg width="100" height="50" viewBox="0 0 100 100">)", false},  // other proportions
        {R"(<svg width="100" height="50" viewBox="0 0 100">)", false},
        {R"(<svg width="100" height="50" viewBox="0 0 -100 -50">)", false},
        {R"(<svg width="100 height="50">)", false},
        {R"(<rect width="100" height="50"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto frame = ReadSvgFrame(c.svg);
        ASSERT_EQ(frame.has_value(), c.cut);
        if (!frame) continue;
        EXPECT_DOUBLE_EQ(frame->width, c.width);
        EXPECT_DOUBLE_EQ(frame->height, c.height);
        EXPECT_DOUBLE_EQ(frame->viewY, c.viewY);
        EXPECT_DOUBLE_EQ(frame->viewH, c.viewH);
        EXPECT_EQ(std::string(c.svg).substr(frame->tagStart, 4), "<svg");
    }
}

TEST(SvgBands, ABandKeepsTheRootsOtherAttributesAndMovesItsContentUp) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200" )"
                            R"(viewBox="0 0 50 100" preserveAspectRatio="none" fill="red"><rect/></svg>)";
    const auto frame = ReadSvgFrame(svg);
    ASSERT_TRUE(frame);
    // At 2 pixels for each of the picture's, rows 40..80 are its pixels 20..40: 10 units down.
    EXPECT_EQ(SvgBand(svg, *frame, 2, 40, 40),
              R"(<svg width="100" height="20" viewBox="0 0 50 10" xmlns="http://www.w3.org/2000/svg" )"
              R"x(fill="red"><g transform="translate(0 -10)"><rect/></g></svg>)x");
}

// Gradients in user space, a viewBox that starts elsewhere than 0 0 and is scaled, stripes
// whose sharp horizontal edges show a band drawn a row off, strokes and a turned group.
constexpr const char* kFixture = R"x(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"
    viewBox="-50 30 600 400">
  <defs>
    <linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="30" x2="0" y2="430">
      <stop offset="0" stop-color="#2060c0"/><stop offset="1" stop-color="#f0e0a0"/>
    </linearGradient>
    <radialGradient id="sun" gradientUnits="userSpaceOnUse" cx="250" cy="230" r="150">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="#ffff00" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect x="-50" y="30" width="600" height="400" fill="url(#sky)"/>
  <rect x="-50" y="61" width="600" height="9" fill="#c03030"/>
  <rect x="-50" y="143" width="600" height="17" fill="#30c030"/>
  <rect x="-50" y="251" width="600" height="4" fill="#3030c0"/>
  <circle cx="250" cy="230" r="150" fill="url(#sun)"/>
  <g transform="rotate(20 250 230)"><circle cx="250" cy="230" r="90" fill="none" stroke="#202020" stroke-width="12"/></g>
</svg>)x";

// Premultiplied RGBA, so that the colour of a nearly clear pixel does not count.
std::vector<int> Premultiplied(SDL_Surface* s) {
    const auto rgba = Rgba(s);
    std::vector<int> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i)
        out[i] = i % 4 == 3 ? rgba[i] : rgba[i] * rgba[i / 4 * 4 + 3] / 255;
    return out;
}

TEST(SvgBands, PicturesDrawnInBandsMatchThemDrawnWhole) {
    // SDL_image steps a long slanted edge down from the picture's top in fixed point, so in
    // a picture drawn whole such an edge drifts by up to a pixel far down; each band starts
    // its edges afresh. These pictures have no long slanted edges (the ray burst has).
    for (const auto& [name, svg, w, h] : {std::tuple{"fixture", std::string(kFixture), 900, 600},
                                          std::tuple{"sky", Asset("sprites/background.svg"), 540, 960},
                                          std::tuple{"cloud", Asset("sprites/menus/TitleBanner.svg"), 1000, 700}}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(svg.empty());
        ASSERT_GE(static_cast<long>(w) * h, kBandedPixels);
        SurfacePtr whole = Whole(svg, w, h);
        SurfacePtr banded(RasteriseSvgText(svg, w, h, 4), SDL_FreeSurface);
        SurfacePtr oneThread(RasteriseSvgText(svg, w, h, 1), SDL_FreeSurface);
        ASSERT_TRUE(whole && banded && oneThread);
        ASSERT_EQ(banded->w, w);
        ASSERT_EQ(banded->h, h);
        ASSERT_EQ(whole->w, w);
        ASSERT_EQ(whole->h, h);
        const auto a = Premultiplied(whole.get()), b = Premultiplied(banded.get());
        size_t differ = 0;
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            const int d = std::abs(a[i] - b[i]);
            differ += d > 2;
            most = std::max(most, d);
        }
        EXPECT_LE(most, 8);
        EXPECT_LT(static_cast<double>(differ) / static_cast<double>(a.size()), 1e-4);
        // However many threads draw the bands, the pixels are the same.
        EXPECT_EQ(Rgba(oneThread.get()), Rgba(banded.get()));
    }
}

TEST(SvgBands, SmallOrBrokenPicturesAreDrawnWholeOrNotAtAll) {
    const std::string svg = Asset("sprites/background.svg");
    SurfacePtr small(RasteriseSvgText(svg, 54, 96, 4), SDL_FreeSurface);
    ASSERT_TRUE(small);
    EXPECT_EQ(Rgba(small.get()), Rgba(Whole(svg, 54, 96).get()));
    EXPECT_EQ(RasteriseSvgText("not a picture", 1000, 1000, 4), nullptr);
    EXPECT_EQ(RasteriseSvgText(svg, 0, 1000, 4), nullptr);
}

}  // namespace
}  // namespace vexla::sdl
