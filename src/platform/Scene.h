#pragma once
// The scene: the node tree and the frame loop.
//
// Tick(dt): input (touch presses and releases go to click areas), then Start for every
// component created before this tick began, then Update for every started component,
// then due delayed destroys, then destroyed nodes are freed, then the end-of-tick hooks
// (the preference store commits there).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Ref.h"

namespace vexla {

class Platform;
class Camera;
class ClickArea;

class Scene {
public:
    explicit Scene(Platform& platform);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Platform& GetPlatform() const { return platform; }

    // The invisible root; nodes made without a parent hang under it.
    Node& Root() const { return *root; }
    Node* CreateNode(std::string name, Node* parent = nullptr);

    void Tick(float dt);
    long TickCount() const { return tickCount; }
    // True while Tick runs.
    bool InTick() const { return inTick; }
    // Seconds of game time passed, the sum of all ticks' dt.
    double Time() const { return time; }
    float DeltaTime() const { return deltaTime; }

    // The next wake-up: seconds from now until something comes due that the picture does
    // not show yet (a queued event, a delayed start or destroy). Components lower it while
    // they update; a windowed loop whose frame stands still may sleep that long. Reset at
    // the start of every tick; infinity when nothing asked.
    void WakeWithin(float seconds);
    float NextWake() const { return nextWake; }

    // Destroys the node (and its subtree) now or after a delay in seconds. It compares as
    // absent at once and is freed at the end of the tick.
    void Destroy(Node* node, float delay = 0);
    void Destroy(Component* component);

    // The camera that maps pixels to world positions.
    Camera* MainCamera() const { return mainCamera.Get(); }
    void SetMainCamera(Camera* camera);

    // Functions run at the end of every tick, after destroyed nodes are freed.
    void AddEndOfTickHook(std::function<void()> hook) { endOfTickHooks.push_back(std::move(hook)); }
    // Functions run on each component right after its Start (development checks use this).
    void AddStartHook(std::function<void(Component&)> hook) { startHooks.push_back(std::move(hook)); }

    // The click area that took each touch still down, by touch id.
    ClickArea* PressedArea(int touchId) const;
    // The area a press at that pixel would go to: the frontmost live, enabled, started area
    // under it (smallest world z), or nothing.
    ClickArea* HitTest(Vec2 pixel) const;

    // Every component, in order of creation (destroyed ones until they are freed).
    const std::vector<Component*>& AllComponents() const { return components; }

private:
    friend class Node;
    void Register(Component* c);
    void DispatchInput();
    void FreeDestroyed();

    struct PendingDestroy {
        Ref<Node> node;
        float timeLeft;
        long askedInTick;  // counted down from the tick after this one; -1 = asked between ticks
    };
    struct Press {
        int touchId;
        Ref<ClickArea> area;
    };

    Platform& platform;
    std::unique_ptr<Node> root;
    std::vector<Component*> components;
    std::vector<PendingDestroy> delayedDestroys;
    std::vector<Ref<Component>> destroyedComponents;
    std::vector<Press> presses;
    std::vector<std::function<void()>> endOfTickHooks;
    std::vector<std::function<void(Component&)>> startHooks;
    Ref<Camera> mainCamera;
    long tickCount = 0;
    double time = 0;
    float deltaTime = 0;
    float nextWake;
    bool inTick = false;
    bool anyDestroyed = false;
};

}  // namespace vexla
