#pragma once
// A fake machine with one scene, and a component that writes its life into a journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {

// Entries look like "a.Start@1": the probe's tag, what ran, and the scene's tick count.
struct Journal {
    std::vector<std::string> entries;
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(entries.begin(), entries.end(), entry));
    }
    bool Has(const std::string& entry) const { return Count(entry) > 0; }
    // Entries that start with the tag, e.g. "a." for probe a.
    std::vector<std::string> Of(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.rfind(tag + ".", 0) == 0) out.push_back(e);
        return out;
    }
};

class Probe : public Component {
public:
    Probe(Journal& j, std::string t) : journal(&j), tag(std::move(t)) {}

    void Awake() override { Note("Awake"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update(float dt) override {
        Note("Update");
        lastDt = dt;
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    float lastDt = 0;

private:
    void Note(const std::string& what) {
        journal->entries.push_back(tag + "." + what + "@" + std::to_string(GetScene().TickCount()));
    }
    Journal* journal;
    std::string tag;
};

class EngineTest : public ::testing::Test {
protected:
    // The journal outlives the scene, so OnDestroy at scene teardown can still write.
    Journal journal;
    FakePlatform platform;
    std::unique_ptr<Scene> scenePtr = std::make_unique<Scene>(platform);
    Scene& scene = *scenePtr;

    Probe* AddProbe(const std::string& tag, Node* parent = nullptr) {
        return scene.CreateNode(tag, parent)->AddComponent<Probe>(journal, tag);
    }
    void Ticks(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
};

}  // namespace vexla::testing
