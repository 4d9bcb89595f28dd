// Costs of the engine's two hot paths: one bus event reaching every listener node, and one
// frame tick of a large scene. Log lines go to a sink that drops them, so the figures hold
// the cost of building each line but not of writing it to a terminal.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Drawables.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"

namespace vexla {
namespace {

class BenchListener : public Component {
public:
    int heard = 0;
    void OnBenchEvent() { ++heard; }
    void OnBenchValue(int v) { heard += v; }
    VEXLA_MESSAGES(BenchListener, Component,
        VEXLA_HANDLER(OnBenchEvent),
        VEXLA_HANDLER(OnBenchValue))
};

class BenchUpdater : public Component {
public:
    float elapsed = 0;
    void Update(float dt) override { elapsed += dt; }
};

struct QuietLog {
    QuietLog() : previous(SetLogSink([](LogLevel, std::string_view) {})) {}
    ~QuietLog() { SetLogSink(previous); }
    LogSink previous;
};

// A scene with the bus and `listeners` registered listener nodes.
struct BusScene {
    explicit BusScene(int listeners) {
        scene.CreateNode("Managers")->AddComponent<EventManager>();
        for (int i = 0; i < listeners; ++i) {
            Node* n = scene.CreateNode("listener" + std::to_string(i));
            n->AddComponent<BenchListener>();
            n->AddComponent<RegisterWithEventManager>();
        }
        scene.Tick(1.0f / 60);  // registers them
    }
    FakePlatform platform;
    Scene scene{platform};
};

void BM_FireEventTo200Listeners(benchmark::State& state) {
    QuietLog quiet;
    BusScene s(200);
    for (auto _ : state) EventManager::FireEvent("OnBenchEvent");
    state.SetItemsProcessed(state.iterations() * 200);
    state.counters["listeners"] = static_cast<double>(EventManager::instance->listeners.size());
}
BENCHMARK(BM_FireEventTo200Listeners)->Unit(benchmark::kMicrosecond);

void BM_FireEventWithIntTo200Listeners(benchmark::State& state) {
    QuietLog quiet;
    BusScene s(200);
    for (auto _ : state) EventManager::FireEventWithObject("OnBenchValue", 1);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FireEventWithIntTo200Listeners)->Unit(benchmark::kMicrosecond);

// 2,000 nodes with one updating component each; `depth` > 1 hangs them in chains, so the
// active-in-hierarchy checks walk longer parent chains.
void BM_Tick2000Nodes(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    FakePlatform platform;
    Scene scene(platform);
    Node* parent = nullptr;
    for (int i = 0; i < 2000; ++i) {
        if (i % depth == 0) parent = nullptr;
        Node* n = scene.CreateNode("node" + std::to_string(i), parent);
        n->AddComponent<BenchUpdater>();
        parent = n;
    }
    scene.Tick(1.0f / 60);  // the first tick also runs Start
    for (auto _ : state) scene.Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Tick2000Nodes)->Arg(1)->Arg(8)->ArgName("depth")->Unit(benchmark::kMicrosecond);

// The frame's draw list for 600 sprites in chains of three (a screen of grid boxes has a
// few hundred), with the offsets adding up along each chain so that most lie off screen
// ("drawn" counts the rest), and its signature.
void BM_DrawListOf600Sprites(benchmark::State& state) {
    FakePlatform platform;
    Scene scene(platform);
    Node* cam = scene.CreateNode("Camera");
    cam->localPosition = {0, 0, -10};
    scene.SetMainCamera(cam->AddComponent<Camera>());
    auto texture = std::make_shared<Texture>(Texture{"box.png", 64, 64, nullptr});
    Node* parent = nullptr;
    for (int i = 0; i < 600; ++i) {
        if (i % 3 == 0) parent = nullptr;
        Node* n = scene.CreateNode("sprite" + std::to_string(i), parent);
        n->localPosition = {static_cast<float>(i % 7) - 3, static_cast<float>(i % 11) - (i % 6 == 0 ? 40 : 5),
                            static_cast<float>(i % 5) * 0.1f};
        n->AddComponent<SpriteDrawable>()->sprite = MakeSprite(texture);
        parent = n;
    }
    size_t drawn = 0;
    for (auto _ : state) {
        const DrawList list = DrawList::Build(scene);
        benchmark::DoNotOptimize(list.Signature());
        drawn = list.items.size();
    }
    state.SetItemsProcessed(state.iterations() * 600);
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_DrawListOf600Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexla
