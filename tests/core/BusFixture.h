#pragma once
// A scene with the event bus and listener nodes that write what they hear into one list.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/fake/FakePlatform.h"

namespace vexla::testing {

// Entries look like "a:OnPing" or "a:OnText=hello", with the tick as "@n" when asked.
struct Heard {
    std::vector<std::string> entries;
    bool withTicks = false;
};

class Recorder : public Component {
public:
    Recorder(Heard& h, std::string t) : heard(&h), tag(std::move(t)) {}

    // Run inside the handler of the named event (after it was written down).
    std::map<std::string, std::function<void()>> reactions;

    void OnPing() { Note("OnPing"); }
    void OnPong() { Note("OnPong"); }
    void OnOuter() { Note("OnOuter"); }
    void OnInner() { Note("OnInner"); }
    void OnFirst() { Note("OnFirst"); }
    void OnSecond() { Note("OnSecond"); }
    void OnThird() { Note("OnThird"); }
    void OnText(const std::string& s) { Note("OnText=" + s); }
    void OnNumber(int i) { Note("OnNumber=" + std::to_string(i)); }

    VEXLA_MESSAGES(Recorder, Component,
        VEXLA_HANDLER(OnPing),
        VEXLA_HANDLER(OnPong),
        VEXLA_HANDLER(OnOuter),
        VEXLA_HANDLER(OnInner),
        VEXLA_HANDLER(OnFirst),
        VEXLA_HANDLER(OnSecond),
        VEXLA_HANDLER(OnThird),
        VEXLA_HANDLER(OnText),
        VEXLA_HANDLER(OnNumber))

private:
    void Note(const std::string& what) {
        std::string e = tag + ":" + what;
        if (heard->withTicks) e += "@" + std::to_string(GetScene().TickCount());
        heard->entries.push_back(e);
        const std::string name = what.substr(0, what.find('='));
        if (auto it = reactions.find(name); it != reactions.end()) it->second();
    }
    Heard* heard;
    std::string tag;
};

// Runs a function in its Update (once per tick).
class Ticker : public Component {
public:
    std::function<void(Ticker&)> onUpdate;
    void Update(float) override {
        if (onUpdate) onUpdate(*this);
    }
};

class BusTest : public ::testing::Test {
protected:
    BusTest() {
        busNode = scene->CreateNode("Managers");
        bus = busNode->AddComponent<EventManager>();
    }

    // A node with a recorder that registers with the bus in its first tick.
    Recorder* AddListener(const std::string& tag) {
        Node* n = scene->CreateNode(tag);
        auto* r = n->AddComponent<Recorder>(heard, tag);
        n->AddComponent<RegisterWithEventManager>();
        return r;
    }
    void Ticks(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene->Tick(dt);
    }
    using Entries = std::vector<std::string>;

    Heard heard;
    FakePlatform platform;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(platform);
    Node* busNode;
    EventManager* bus;
};

}  // namespace vexla::testing
