#pragma once
// The named-event bus. Events are delivered as node messages to every registered
// listener node; queued events fire in a later tick, in the order they were queued.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventArg.h"
#include "platform/Ref.h"

namespace vexla {

struct QueuedEvent {
    std::string eventName;
    bool hasObject = false;
    EventArg obj;
    float timeUntilFire = 0;
    // The frame tick it was queued in (-1: between ticks); it is counted down from the
    // next tick on, whether its sender updates before or after the bus.
    long queuedInTick = -1;
};

class EventManager : public Component {
public:
    static EventManager* instance;

    std::vector<Ref<Node>> listeners;
    std::vector<QueuedEvent> queuedEvents;

    static void FireEvent(std::string_view _eventName);
    static void FireEventWithObject(std::string_view _eventName, const EventArg& _obj);
    static void QueueEvent(std::string_view _eventName, float _delay);
    static void QueueEventWithObject(std::string_view _eventName, const EventArg& _obj, float _delay);
    static void AddListener(Node* _listener);

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

private:
    void Deliver(std::string_view eventName, const EventArg* obj);
    void Enqueue(std::string_view eventName, bool hasObject, const EventArg& obj, float delay);
};

// Registers its node with the bus on its first frame.
class RegisterWithEventManager : public Component {
public:
    void Start() override;
};

// The bus events (see EventNames.h) that a component has handlers for while neither its
// node nor any node above it carries a RegisterWithEventManager, so that nothing can bring
// them the event. (Parts of a registered element, such as a button's label, are handed the
// event by the element's own component, which refits them; registering them as well would
// fit them twice.) Development builds log a warning for each such component class and
// node name as it starts.
std::vector<std::string_view> UnreachableBusHandlers(const Component& component);

}  // namespace vexla
