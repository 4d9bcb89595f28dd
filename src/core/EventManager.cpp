#include "core/EventManager.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/EventNames.h"
#include "platform/DebugChecks.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TypeName.h"

namespace vexla {

EventManager* EventManager::instance = nullptr;

std::vector<std::string_view> UnreachableBusHandlers(const Component& component) {
    std::vector<std::string_view> names;
    const MessageTable* table = component.GetMessageTable();
    if (!table) return names;
    for (const Node* n = &component.GetNode(); n; n = n->GetParent())
        if (n->GetComponent<RegisterWithEventManager>()) return names;
    for (std::string_view name : events::kBusEvents)
        if (table->Find(name)) names.push_back(name);
    return names;
}

namespace {
// Warns once per component class and node name, so that a template cloned many times
// gives one line.
void WatchForUnreachableHandlers(Scene& scene) {
    auto warned = std::make_shared<std::set<std::string>>();
    scene.AddStartHook([warned](Component& c) {
        const auto names = UnreachableBusHandlers(c);
        if (names.empty()) return;
        const std::string type = TypeName(typeid(c));
        if (!warned->insert(type + "\n" + c.GetNode().name).second) return;
        std::string list;
        for (std::string_view n : names) (list += list.empty() ? "" : ", ") += n;
        LogWarning(type + " on node '" + c.GetNode().name + "' handles the bus event" + (names.size() > 1 ? "s " : " ") +
                   list + " but neither its node nor one above it has a RegisterWithEventManager: the bus cannot reach it");
    });
}
}  // namespace

void EventManager::Awake() {
    instance = this;
    if (VEXLA_DEBUG_CHECKS) WatchForUnreachableHandlers(GetScene());
}

void EventManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
EventManager* Bus(std::string_view eventName) {
    if (!EventManager::instance) LogError("EventManager missing; event dropped: " + std::string(eventName));
    return EventManager::instance;
}
}  // namespace

void EventManager::FireEvent(std::string_view _eventName) {
    if (auto* bus = Bus(_eventName)) bus->Deliver(_eventName, nullptr);
}

void EventManager::FireEventWithObject(std::string_view _eventName, const EventArg& _obj) {
    if (auto* bus = Bus(_eventName)) bus->Deliver(_eventName, &_obj);
}

void EventManager::QueueEvent(std::string_view _eventName, float _delay) {
    if (auto* bus = Bus(_eventName)) bus->Enqueue(_eventName, false, EventArg(), _delay);
}

void EventManager::QueueEventWithObject(std::string_view _eventName, const EventArg& _obj, float _delay) {
    if (auto* bus = Bus(_eventName)) bus->Enqueue(_eventName, true, _obj, _delay);
}

void EventManager::Enqueue(std::string_view eventName, bool hasObject, const EventArg& obj, float delay) {
    Scene& scene = GetScene();
    queuedEvents.push_back({std::string(eventName), hasObject, obj, delay, scene.InTick() ? scene.TickCount() : -1});
    // Queued after the bus updated in this tick: the bus counts it only from the next one.
    if (scene.InTick()) scene.WakeWithin(delay);
}

void EventManager::AddListener(Node* _listener) {
    if (!instance) {
        LogError("EventManager missing; listener not registered");
        return;
    }
    instance->listeners.emplace_back(_listener);
}

void EventManager::Deliver(std::string_view eventName, const EventArg* obj) {
    std::string line = "EventManager firing event with name ";
    line += eventName;
    if (obj) {
        line += " and object ";
        line += obj->ToText();
    }
    Log(line);

    // Snapshot of the live listeners: a node registering during delivery gets the next event.
    std::vector<Node*> live;
    live.reserve(listeners.size());
    for (auto& l : listeners)
        if (l) live.push_back(l.Get());
    if (live.size() != listeners.size())
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const Ref<Node>& l) { return !l; }),
                        listeners.end());

    // Keep the argument alive even if a handler queues or replaces the record it came from.
    const EventArg arg = obj ? *obj : EventArg();
    const std::string name(eventName);
    for (Node* n : live) {
        if (!n->IsAlive()) continue;  // destroyed by an earlier handler of this delivery
        if (obj) n->SendMessage(name, arg);
        else n->SendMessage(name);
    }
}

void EventManager::Update(float dt) {
    // Decrease every pending event first; then fire the due ones in queuing order.
    // Events queued in this tick (by components that updated earlier, by input handlers,
    // or while these fire) are first decreased next tick.
    std::vector<size_t> due;
    const long tick = GetScene().TickCount();
    const size_t count = queuedEvents.size();
    for (size_t i = 0; i < count; ++i) {
        if (queuedEvents[i].queuedInTick != tick) {
            queuedEvents[i].timeUntilFire -= dt;
            if (queuedEvents[i].timeUntilFire <= 0) {
                due.push_back(i);
                continue;
            }
        }
        // A loop that sleeps while the screen stands still wakes when this comes due.
        GetScene().WakeWithin(queuedEvents[i].timeUntilFire);
    }
    if (due.empty()) return;
    std::vector<QueuedEvent> firing;
    firing.reserve(due.size());
    for (size_t i : due) firing.push_back(queuedEvents[i]);
    // Remove the due records (indices ascending; erase from the back).
    for (auto it = due.rbegin(); it != due.rend(); ++it) queuedEvents.erase(queuedEvents.begin() + static_cast<long>(*it));
    for (auto& e : firing) Deliver(e.eventName, e.hasObject ? &e.obj : nullptr);
}

void RegisterWithEventManager::Start() { EventManager::AddListener(&GetNode()); }

}  // namespace vexla
