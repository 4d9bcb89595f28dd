// One frame of the quiz screen: a question on the keypad with its timer running (held half
// run down), the progress bar and 20 letter particles in flight. "Fake" ticks the scene on
// the fake machine; "SoftwareRenderer" ticks it on the SDL machine (dummy video driver,
// SDL's software renderer) and also builds the frame's draw list and rasterises it, once
// drawing again only what changed and once drawing the whole frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "platform/sdl/SdlPlatform.h"
#include "menus/GameMenuView.h"
#include "quiz/QuestionManager.h"
#include "quiz/QuizDriving.h"
#include "quizview/KeyBox.h"
#include "quizview/KeypadHolder.h"
#include "quizview/ProgressBarView.h"
#include "quizview/QuizView.h"
#include "quizview/TextParticle.h"
#include "quizview/TextParticleGenerator.h"
#include "scene/SceneBuilder.h"

namespace {

using namespace vexla;

constexpr float kFrame = 1.0f / 60;

// Keeps the question's timer half run down, so that the meter is redrawn every frame and
// the "I don't know" button never comes.
void HoldTimer() {
    QuestionManager* engine = QuestionManager::instance;
    engine->questionTimer = engine->questionMaxTime / 2;
}

// Starts a quiz in the main scene, waits for the keypad to settle, and puts 20 letters in
// flight for good. False (with the reason in state) when the quiz screen did not come up.
bool BuildQuizScreen(Scene& scene, benchmark::State& state) {
    SceneBuilder::Build(scene);
    // The quiz starts from the title screen once that has come in, as a child's would, so
    // that the title leaves rather than staying behind the keypad.
    for (int frame = 0; frame < 3 * 60; ++frame) scene.Tick(kFrame);
    std::string error;
    if (!quizdriving::StartQuiz(&error)) {
        state.SkipWithError(("start quiz: " + error).c_str());
        return false;
    }
    // The menus make way, as they do for "Play".
    if (GameMenuView::instance) GameMenuView::instance->DismissForQuiz();
    for (int frame = 0; frame < 5 * 60; ++frame) {
        if (QuestionManager::instance->activeQuestion) HoldTimer();
        scene.Tick(kFrame);
    }
    KeypadHolder* keypad = QuizView::instance ? QuizView::instance->activeKeypad.Get() : nullptr;
    if (!keypad || !keypad->keyBox || keypad->keyBox->buttons.empty()) {
        state.SkipWithError("no keypad on screen after 5 s");
        return false;
    }
    if (!QuizView::instance->progressBarView) {
        state.SkipWithError("no progress bar on screen");
        return false;
    }
    Node* sourceNode = scene.CreateNode("Question");
    auto* source = sourceNode->AddComponent<TextDrawable>();
    source->text = "12 × 11 = 132";
    for (int n = 0; n < 2; ++n)
        for (TextParticle* p : TextParticleGenerator::instance->GenerateForText(*source, "7 × 8 = 56", 1))
            p->moveDuration = 1e9f;  // in flight for the whole benchmark
    scene.Tick(kFrame);
    return true;
}

void QuizScreenFrameFake(benchmark::State& state) {
    LogCapture quiet;
    FakePlatform platform;
    platform.resources.anyTextureSize = {100, 100};
    platform.resources.fallbackDirectory = VEXLA_BENCH_ASSETS;  // the keypad layouts
    platform.screen.pixelSize = {1080, 1920};
    Scene scene(platform);
    if (!BuildQuizScreen(scene, state)) return;
    for (auto _ : state) {
        HoldTimer();
        scene.Tick(kFrame);
    }
}
BENCHMARK(QuizScreenFrameFake)->Unit(benchmark::kMicrosecond);

// state.range(0) = 1: the camera steps a pixel sideways and back each frame, so that every
// item moves and the whole frame is drawn again (the frame of a scroll or a resize); 0:
// only what moved is drawn again (the timer held, the letters all but still).
void QuizScreenFrameSoftwareRenderer(benchmark::State& state) {
    LogCapture quiet;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlOptions options;
    options.size = {1080, 1920};
    options.dpi = 440;
    options.headless = true;
    options.assetsDir = VEXLA_BENCH_ASSETS;
    options.seed = 1;
    options.audio = false;
    std::string error;
    auto platform = SdlPlatform::Create(options, std::make_unique<MemoryPreferenceStore>(), &error);
    if (!platform) {
        state.SkipWithError(("SDL machine: " + error).c_str());
        return;
    }
    const bool whole = state.range(0) == 1;
    {
        Scene scene(*platform);
        if (!BuildQuizScreen(scene, state)) return;
        Node& camera = scene.MainCamera()->GetNode();
        const float pixel = scene.MainCamera()->UnitsPerPixel();
        // Textures, texts and the pictures at their shown size made once.
        for (int frame = 0; frame < 3; ++frame) platform->Render(DrawList::Build(scene));
        int step = 0;
        for (auto _ : state) {
            HoldTimer();
            if (whole) camera.localPosition.x += (step++ % 2 ? -pixel : pixel);
            scene.Tick(kFrame);
            platform->Render(DrawList::Build(scene));
        }
    }  // the scene goes before the machine it uses
}
BENCHMARK(QuizScreenFrameSoftwareRenderer)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMicrosecond);

}  // namespace
