#pragma once
// Which SDL renderer the window gets. Where the only GL is a software one (Mesa's llvmpipe
// or softpipe, under Xvfb or on a machine without a GPU driver), SDL's own software
// renderer on a plain framebuffer costs a fraction of the CPU and memory; on a real GPU the
// accelerated renderer with vsync. VEXLA_RENDERER=software or =accelerated forces either.
#include <optional>
#include <string_view>

namespace vexla::sdl {

enum class RendererKind { Software, Accelerated };

// The kind forced by the VEXLA_RENDERER value, nothing when unset, empty, "auto" or unknown.
std::optional<RendererKind> ForcedRenderer(const char* value);
// Whether a GL_RENDERER string names a software rasteriser.
bool IsSoftwareGl(std::string_view glRenderer);
// The choice from the probed GL renderer string (nothing: no GL could be started).
RendererKind ChooseRenderer(std::optional<RendererKind> forced, const std::optional<std::string_view>& glRenderer);

}  // namespace vexla::sdl
