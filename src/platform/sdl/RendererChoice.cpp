/*
 * Picks the renderer in two steps: a forced kind wins outright, otherwise the GL renderer's name
 * decides, and a missing, empty or software name leads to the software renderer. Names are lowered
 * before comparing, so case does not matter.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vexla::sdl {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<RendererKind> ForcedRenderer(const char* value) {
    if (!value) return std::nullopt;
    const std::string v = Lower(value);
    if (v == "software") return RendererKind::Software;
    if (v == "accelerated" || v == "gpu") return RendererKind::Accelerated;
    return std::nullopt;
}

bool IsSoftwareGl(std::string_view glRenderer) {
    const std::string r = Lower(glRenderer);
    // Kept in lower case to match the lowered text, and searched for anywhere in it, since a
    // driver may add details around the name.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

RendererKind ChooseRenderer(std::optional<RendererKind> forced, const std::optional<std::string_view>& glRenderer) {
    if (forced) return *forced;
    if (!glRenderer || glRenderer->empty() || IsSoftwareGl(*glRenderer)) return RendererKind::Software;
    return RendererKind::Accelerated;
}

}  // namespace vexla::sdl
