// One frame tick of a scene in which 500 nodes each run a tween.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/EventManager.h"
#include "layout/ScreenManager.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"
#include "tween/Tween.h"
#include "tween/TweenConductor.h"

namespace {

using namespace vexla;

// The constructor builds a complete scene of tweening views and spends one tick starting them, so
// that RunTicks can time further ticks of the same running scene. Both registered benchmarks share
// this path and differ only in the flag that adds colour and rotation to position and scale. The
// platform is declared before the scene because the scene is built on it and has to be destroyed
// first.
struct TweenScene {
    FakePlatform platform;
    std::unique_ptr<Scene> scene;

    TweenScene(int count, bool allChannels) {
        scene = std::make_unique<Scene>(platform);
        Node* cam = scene->CreateNode("Main Camera");
        auto* camera = cam->AddComponent<Camera>();
        scene->SetMainCamera(camera);
        Node* managers = scene->CreateNode("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<ScreenManager>()->mainCamera = camera;
        Node* views = scene->CreateNode("Views");
        for (int i = 0; i < count; ++i) {
            Node* n = views->CreateChild("view");
            n->AddComponent<SpriteDrawable>();
            n->AddComponent<TextDrawable>()->text = "7 × 8";
            n->AddComponent<TweenConductor>();
            auto* t = n->AddComponent<Tween>();
            t->identifier = "enter";
            // At 1/60 a tick this lasts about 6e10 ticks, so no tween ends and drops out of the
            // measured work.
            t->duration = 1e9f;  // runs for the whole benchmark
            t->tweenPosition.enabled = true;
            // Start and end share the same height, so only x changes; view 499 slides from (-1,
            // 0.499) to (0, 0.499).
            t->tweenPosition.startPos = {-1, 0.001f * static_cast<float>(i)};
            t->tweenPosition.endPos = {0, 0.001f * static_cast<float>(i)};
            t->tweenScale.enabled = true;
            t->tweenScale.toScale = 1.2f;
            if (allChannels) {
                t->tweenColour.enabled = true;
                t->tweenColour.toColour = {1, 1, 1, 0};
                t->tweenZRotation.enabled = true;
                t->tweenZRotation.toAngle = 90;
            }
            // Must be set before the constructor's closing tick, which is what starts the tweens.
            t->activateOnStart = true;
        }
        scene->Tick(1.0f / 60);  // first frame: every tween starts
    }
};

void RunTicks(benchmark::State& state, bool allChannels) {
    // Declared before the scene so that it is already capturing while the constructor runs and is
    // still there when the scene is destroyed.
    LogCapture quiet;  // the screen manager's start-up lines
    TweenScene s(static_cast<int>(state.range(0)), allChannels);
    for (auto _ : state) s.scene->Tick(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(state.range(0));
}

void BM_TickWithRunningTweens(benchmark::State& state) { RunTicks(state, false); }
void BM_TickWithRunningTweensAllChannels(benchmark::State& state) { RunTicks(state, true); }

}  // namespace

// Position and scale: the channels of the views' enter, leave and pulse tweens.
BENCHMARK(BM_TickWithRunningTweens)->Arg(500)->Unit(benchmark::kMicrosecond);
// Position, scale, colour and rotation at once.
BENCHMARK(BM_TickWithRunningTweensAllChannels)->Arg(500)->Unit(benchmark::kMicrosecond);
