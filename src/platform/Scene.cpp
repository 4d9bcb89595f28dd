#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Camera.h"
#include "platform/ClickArea.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace vexla {

Scene::Scene(Platform& p)
    : platform(p), root(std::make_unique<Node>(*this, "SceneRoot")), nextWake(std::numeric_limits<float>::infinity()) {}

void Scene::WakeWithin(float seconds) {
    if (std::isnan(seconds)) return;
    nextWake = std::min(nextWake, std::max(seconds, 0.0f));
}

namespace {
// Index loops: an OnDestroy may add components or children to the dying node.
void CallOnDestroy(Node& n) {
    for (size_t i = 0; i < n.Components().size(); ++i) n.Components()[i]->OnDestroy();
    for (size_t i = 0; i < n.ChildCount(); ++i) CallOnDestroy(*n.GetChild(i));
}
}  // namespace

Scene::~Scene() {
    // Every component still in the tree is freed now, so each gets its OnDestroy (singletons
    // forget their instance). Components may look at the scene while they go; free the tree
    // while it still exists.
    CallOnDestroy(*root);
    components.clear();
    root.reset();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    return (parent ? parent : root.get())->CreateChild(std::move(name));
}

void Scene::Register(Component* c) {
    c->createdInTick = tickCount;
    components.push_back(c);
}

void Scene::SetMainCamera(Camera* camera) { mainCamera = camera; }

void Scene::Destroy(Node* node, float delay) {
    if (!node || !node->IsAlive() || node == root.get()) return;
    if (delay > 0) {
        delayedDestroys.push_back({node, delay, inTick ? tickCount : -1});
        return;
    }
    node->MarkSubtreeDestroyed();
    anyDestroyed = true;
}

void Scene::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->MarkDestroyed();
    destroyedComponents.push_back(component);
    anyDestroyed = true;
}

void Scene::Tick(float dt) {
    inTick = true;
    ++tickCount;
    deltaTime = dt;
    time += dt;
    nextWake = std::numeric_limits<float>::infinity();

    DispatchInput();

    // Components created during this tick are appended past n and wait for the next one.
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (c->started || !c->IsAlive() || c->createdInTick >= tickCount) continue;
        if (!c->node->IsActiveInHierarchy()) continue;
        c->started = true;
        c->Start();
        for (size_t h = 0; h < startHooks.size(); ++h) startHooks[h](*c);
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (!c->started || !c->enabled || !c->IsAlive()) continue;
        if (!c->node->IsActiveInHierarchy()) continue;
        c->Update(dt);
    }

    // Delayed destroys whose time has come. One asked for during this tick starts counting
    // in the next, so the delay is measured from the tick it was asked in.
    for (size_t i = 0; i < delayedDestroys.size();) {
        auto& d = delayedDestroys[i];
        if (d.askedInTick == tickCount) {
            WakeWithin(d.timeLeft);
            ++i;
            continue;
        }
        d.timeLeft -= dt;
        if (!d.node) {
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<long>(i));
        } else if (d.timeLeft <= 0) {
            Node* node = d.node.Get();
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<long>(i));
            Destroy(node);
        } else {
            WakeWithin(d.timeLeft);
            ++i;
        }
    }

    FreeDestroyed();
    platform.Input().EndFrame();
    inTick = false;
    for (auto& hook : endOfTickHooks) hook();
    // Everything written to the preference store in this tick becomes durable at once.
    platform.Prefs().Commit();
}

void Scene::FreeDestroyed() {
    if (!anyDestroyed) return;
    anyDestroyed = false;

    // Forget destroyed components in the tick list while they are still in memory.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](Component* c) { return !c->IsAlive(); }),
                     components.end());
    destroyedComponents.clear();

    // Detach destroyed subtrees; free destroyed components of live nodes.
    std::vector<std::unique_ptr<Node>> doomed;
    std::vector<Node*> stack{root.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        auto& comps = n->components;
        for (auto it = comps.begin(); it != comps.end();) {
            if ((*it)->IsAlive()) {
                ++it;
                continue;
            }
            std::unique_ptr<Component> dead = std::move(*it);
            it = comps.erase(it);
            dead->OnDestroy();
        }
        auto& ch = n->children;
        for (auto it = ch.begin(); it != ch.end();) {
            if (!(*it)->IsAlive()) {
                doomed.push_back(std::move(*it));
                it = ch.erase(it);
            } else {
                stack.push_back(it->get());
                ++it;
            }
        }
    }
    for (auto& d : doomed) CallOnDestroy(*d);
    doomed.clear();
}

ClickArea* Scene::PressedArea(int touchId) const {
    for (auto& p : presses)
        if (p.touchId == touchId) return p.area.Get();
    return nullptr;
}

ClickArea* Scene::HitTest(Vec2 pixel) const {
    Camera* cam = MainCamera();
    if (!cam) return nullptr;
    const Vec2 world = cam->ScreenToWorld(pixel);
    ClickArea* best = nullptr;
    float bestZ = 0;
    for (Component* c : components) {
        auto* area = dynamic_cast<ClickArea*>(c);
        if (!area || !area->IsAlive() || !area->enabled || !area->HasStarted()) continue;
        if (!area->GetNode().IsActiveInHierarchy() || !area->Contains(world)) continue;
        const float z = area->GetNode().WorldPosition().z;
        if (!best || z <= bestZ) {
            best = area;
            bestZ = z;
        }
    }
    return best;
}

void Scene::DispatchInput() {
    for (const TouchEvent& e : platform.Input().TakeTouchEvents()) {
        switch (e.phase) {
        case TouchEvent::Phase::Began: {
            ClickArea* area = HitTest(e.pixel);
            presses.erase(std::remove_if(presses.begin(), presses.end(), [&](auto& p) { return p.touchId == e.id; }),
                          presses.end());
            if (!area) break;
            presses.push_back({e.id, area});
            if (area->onPress) area->onPress();
            break;
        }
        case TouchEvent::Phase::Moved:
            break;
        case TouchEvent::Phase::Ended: {
            auto it = std::find_if(presses.begin(), presses.end(), [&](auto& p) { return p.touchId == e.id; });
            if (it == presses.end()) break;
            Ref<ClickArea> area = it->area;
            presses.erase(it);
            if (!area || !area->onRelease) break;
            const Camera* cam = MainCamera();
            const bool inside = cam && area->Contains(cam->ScreenToWorld(e.pixel));
            area->onRelease(inside);
            break;
        }
        }
    }
}

}  // namespace vexla
