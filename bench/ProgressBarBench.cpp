// One frame tick of the main scene on the fake machine with the progress bar on screen and
// 20 letter particles in flight (the quiz screen's progress part; the keypad adds its own).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Instantiate.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "quizview/ProgressBarView.h"
#include "quizview/TextParticle.h"
#include "quizview/TextParticleGenerator.h"
#include "scene/SceneBuilder.h"
#include "widgets/ViewsContainer.h"

namespace {

using namespace vexla;

void ProgressBarWithParticlesFrame(benchmark::State& state) {
    LogCapture quiet;
    FakePlatform platform;
    platform.resources.anyTextureSize = {100, 100};
    Scene scene(platform);
    SceneBuilder::Build(scene);
    scene.Tick(1.0f / 60);
    Instantiate<ProgressBarView>("ProgressBarView", ViewsContainer::instance->liftHolder.Get());
    Node* sourceNode = scene.CreateNode("Question");
    auto* source = sourceNode->AddComponent<TextDrawable>();
    source->text = "12 × 11 = 132";
    for (int n = 0; n < 2; ++n)
        for (TextParticle* p : TextParticleGenerator::instance->GenerateForText(*source, "7 × 8 = 56", 1))
            p->moveDuration = 1e9f;  // in flight for the whole benchmark
    scene.Tick(1.0f / 60);
    for (auto _ : state) scene.Tick(1.0f / 60);
}
BENCHMARK(ProgressBarWithParticlesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
