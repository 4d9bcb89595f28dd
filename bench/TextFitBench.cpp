// One line-breaking fit of a 12-word text into a banner, with at most 4 lines (232
// distinct breakings; the fitter measures the 78 runs of consecutive words and three
// heights). "Cold" measures with the real font (fresh fitter, fresh font metrics: the first
// fit of a new text); "Refit" fits the same text again (a screen resize), answered from the
// fitter's measurement cache. "LongTitle" fits pack titles of growing length (cut at 200
// characters), "Exhaustive" is the choice over every breaking that the fitters made before,
// for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "platform/sdl/SdlServices.h"
#include "widgets/FitTextToScreenSizeWithLineBreaks.h"
#include "widgets/TextBreaking.h"

using namespace vexla;

namespace {

constexpr const char* kText = "Seven times eight is fifty six, so what is seven times nine?";

// The fake machine, but measuring text with the real font through SDL_ttf.
class RealFontPlatform : public FakePlatform {
public:
    RealFontPlatform()
        : resources(VEXLA_BENCH_ASSETS, std::make_shared<sdl::RendererLife>()), fonts(resources) {
        NewMetrics();
    }
    ITextMetrics& Text() override { return *metrics; }
    // Forgets every measurement (the backend's cache lives in its metrics).
    void NewMetrics() { metrics = std::make_unique<sdl::SdlTextMetrics>(fonts); }
    size_t Taken() const { return metrics->MeasurementsTaken(); }

private:
    sdl::SdlResources resources;
    sdl::SdlFonts fonts;
    std::unique_ptr<sdl::SdlTextMetrics> metrics;
};

struct FitScene {
    RealFontPlatform platform;
    Scene scene{platform};
    FitScene() {
        platform.screen.pixelSize = {1080, 2340};
        Node* cam = scene.CreateNode("Main Camera");
        cam->localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        scene.SetMainCamera(camera);
        scene.CreateNode("Managers")->AddComponent<ScreenManager>()->mainCamera = camera;
    }
    FitTextToScreenSizeWithLineBreaks* NewFitter() {
        Node* n = scene.CreateNode("Text");
        auto* text = n->AddComponent<TextDrawable>();
        text->font = "fonts/Andika-Regular.ttf";
        text->fontSize = 72;
        text->text = kText;
        auto* fit = n->AddComponent<FitTextToScreenSizeWithLineBreaks>();
        fit->maxLines = 4;
        return fit;
    }
};

constexpr Vec2 kBox{0.86f, 0.2f};

void BM_LineBreakingFitCold(benchmark::State& state) {
    std::string error;
    if (!sdl::SdlFonts::StartFontEngine(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FitScene s;
    size_t measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.platform.NewMetrics();
        auto* fit = s.NewFitter();
        state.ResumeTiming();
        fit->FitInsideRelativeScreenDims(kBox, 0.05f);
        state.PauseTiming();
        measured = s.platform.Taken();
        s.scene.Destroy(&fit->GetNode());
        s.scene.Tick(0);
        state.ResumeTiming();
    }
    state.counters["measured"] = static_cast<double>(measured);
}
BENCHMARK(BM_LineBreakingFitCold)->Unit(benchmark::kMillisecond);

void BM_LineBreakingRefit(benchmark::State& state) {
    std::string error;
    if (!sdl::SdlFonts::StartFontEngine(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FitScene s;
    auto* fit = s.NewFitter();
    fit->FitInsideRelativeScreenDims(kBox, 0.05f);
    for (auto _ : state) {
        fit->GetNode().GetComponent<TextDrawable>()->text = kText;
        fit->FitInsideRelativeScreenDims(kBox, 0.05f);
        benchmark::DoNotOptimize(fit->GetNode().localScale);
    }
}
BENCHMARK(BM_LineBreakingRefit)->Unit(benchmark::kMicrosecond);

// A title of that many characters, words of 3 to 9 letters.
std::string TitleOf(size_t length) {
    std::string title;
    for (size_t w = 0; title.size() < length; ++w) title += std::string(3 + w % 7, static_cast<char>('a' + w % 26)) + " ";
    title.resize(length);
    return title;
}

void BM_LongTitleFit(benchmark::State& state) {
    std::string error;
    if (!sdl::SdlFonts::StartFontEngine(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FitScene s;
    const std::string title = TitleOf(static_cast<size_t>(state.range(0)));
    size_t measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.platform.NewMetrics();
        auto* fit = s.NewFitter();
        fit->GetNode().GetComponent<TextDrawable>()->text = title;
        state.ResumeTiming();
        fit->FitInsideRelativeScreenDims(kBox, 0.05f);
        state.PauseTiming();
        measured = s.platform.Taken();
        s.scene.Destroy(&fit->GetNode());
        s.scene.Tick(0);
        state.ResumeTiming();
    }
    state.counters["measured"] = static_cast<double>(measured);
}
BENCHMARK(BM_LongTitleFit)->Arg(40)->Arg(100)->Arg(200)->Arg(1000)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The exhaustive choice of the same title, measured with the real font (cached).
void BM_ExhaustiveChoice(benchmark::State& state) {
    std::string error;
    if (!sdl::SdlFonts::StartFontEngine(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    FitScene s;
    const std::string title = TitleOf(static_cast<size_t>(state.range(0)));
    size_t candidates = 0;
    for (auto _ : state) {
        s.platform.NewMetrics();
        const auto all = LineBreakCandidates(title, 4, true);
        candidates = all.size();
        const auto best = ChooseBestBreaking(all, {5, 1}, [&s](const std::string& text) {
            return s.platform.Text().Measure("fonts/Andika-Regular.ttf", 72, text);
        });
        benchmark::DoNotOptimize(best);
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_ExhaustiveChoice)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
