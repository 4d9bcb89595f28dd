// Which renderer a real window gets: from the GL renderer string, or forced by VEXLA_RENDERER.
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace vexla::sdl;

namespace {

// No kind is forced here, so the GL string alone decides. Matching has to ignore case ("LLVMPIPE")
// and find the name anywhere in the string. The Radeon row also contains "LLVM 15.0.6" yet is
// accelerated, so a match on "llvm" alone would break it.
TEST(RendererChoice, SoftwareGlMeansSdlsSoftwareRenderer) {
    struct Case {
        std::optional<std::string_view> gl;
        RendererKind kind;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"Gallium 0.4 on softpipe", RendererKind::Software},
        {"Mesa DRI R200 (swrast)", RendererKind::Software},
        {"Software Rasterizer", RendererKind::Software},
        {"Google SwiftShader", RendererKind::Software},
        {"LLVMPIPE", RendererKind::Software},
        {std::nullopt, RendererKind::Software},  // no GL context at all
        {"", RendererKind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::Accelerated},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", RendererKind::Accelerated},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", RendererKind::Accelerated},
        {"virgl", RendererKind::Accelerated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRenderer(std::nullopt, c.gl), c.kind) << (c.gl ? *c.gl : "no GL");
}

// ForcedRenderer turns the variable's text into an optional kind, which ChooseRenderer takes as
// its first argument; nullopt there leaves the choice to the GL string.
TEST(RendererChoice, TheEnvironmentForcesEitherAndIgnoresTheRest) {
    EXPECT_EQ(ForcedRenderer("software"), RendererKind::Software);
    EXPECT_EQ(ForcedRenderer("Accelerated"), RendererKind::Accelerated);
    EXPECT_EQ(ForcedRenderer("gpu"), RendererKind::Accelerated);
    for (const char* ignored : {"", "auto", "opengl", "fast"}) EXPECT_EQ(ForcedRenderer(ignored), std::nullopt) << ignored;
    // getenv returns null for an unset variable, so null must count as nothing forced.
    EXPECT_EQ(ForcedRenderer(nullptr), std::nullopt);

    // Each GL string here would give the opposite kind by itself, which proves that the forced
    // kind wins.
    EXPECT_EQ(ChooseRenderer(RendererKind::Accelerated, "llvmpipe"), RendererKind::Accelerated);
    EXPECT_EQ(ChooseRenderer(RendererKind::Software, "NVIDIA GeForce GTX 1050"), RendererKind::Software);
}

}  // namespace
