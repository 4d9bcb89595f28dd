#pragma once
// The base of everything that sits on a node. Awake runs when the component is added;
// Start runs in the first frame tick that begins after that (once its node is active);
// Update runs every tick after, while the node is active and the component enabled.
#include <string_view>

#include "platform/EventArg.h"
#include "platform/MessageTable.h"
#include "platform/Ref.h"

namespace vexla {

class Node;
class Scene;
class Platform;

class Component : public Object {
public:
    ~Component() override = default;

    Node& GetNode() const { return *node; }
    Scene& GetScene() const;
    Platform& GetPlatform() const;

    bool enabled = true;
    bool HasStarted() const { return started; }

    // Lookups on this component's node (see Node).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    // Runs when the node (or the component) is freed at the end of the tick.
    virtual void OnDestroy() {}

    // Handlers of node messages; see MessageTable.h.
    virtual const MessageTable* GetMessageTable() const { return nullptr; }

private:
    friend class Node;
    friend class Scene;
    Node* node = nullptr;
    bool started = false;
    long createdInTick = 0;
};

}  // namespace vexla
