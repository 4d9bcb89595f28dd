// The named-event bus: immediate and queued delivery, listeners, re-entrancy, the log.
#include <gtest/gtest.h>

#include <cmath>

#include "BusFixture.h"
#include "core/EventNames.h"

namespace vexla::testing {
namespace {

// Pins down who hears a named event, in what order and in which tick. Listeners made with
// AddListener register in their first tick, so most tests run Ticks(1) before firing, and the next
// tick is then number 2. Recorders append to the shared heard list and can run a reaction inside a
// handler, which is how nested firing, destruction and late registration are staged. Fired events
// are delivered before the call returns; queued ones wait for the bus to count them down in later
// ticks.
class EventBus : public BusTest {};

TEST_F(EventBus, InstanceIsSetWhenTheBusIsCreated) {
    EXPECT_EQ(EventManager::instance, bus);
}

TEST_F(EventBus, FiringWithNoListenersOnlyLogs) {
    LogCapture log;
    EventManager::FireEvent("OnNobodyListens");
    EXPECT_EQ(log.Lines(), Entries{"EventManager firing event with name OnNobodyListens"});
    EXPECT_TRUE(heard.entries.empty());
}

TEST_F(EventBus, LogLineNamesTheEventAndItsArgument) {
    struct Case {
        EventArg arg;
        const char* line;
    };
    // The argument is written as plain text after the name; a float has no trailing zeros.
    const std::vector<Case> cases = {
        {EventArg("pack2"), "EventManager firing event with name OnSomething and object pack2"},
        {EventArg(7), "EventManager firing event with name OnSomething and object 7"},
        {EventArg(0.5f), "EventManager firing event with name OnSomething and object 0.5"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so it holds the one line of that case.
        LogCapture log;
        EventManager::FireEventWithObject("OnSomething", c.arg);
        EXPECT_EQ(log.Lines(), Entries{c.line});
    }
}

TEST_F(EventBus, DeliversToEveryListenerInRegistrationOrder) {
    AddListener("a");
    scene->CreateNode("deaf")->AddComponent<RegisterWithEventManager>();  // no handlers: skipped
    AddListener("b");
    Node* unregistered = scene->CreateNode("unregistered");
    unregistered->AddComponent<Recorder>(heard, "unregistered");
    Ticks(1);
    // The three are a, the deaf node and b: a node without handlers still takes a place in the
    // list, while the one that never registered does not.
    ASSERT_EQ(bus->listeners.size(), 3u);

    LogCapture log;
    EventManager::FireEvent("OnPing");
    EventManager::FireEventWithObject("OnText", "hello");
    EventManager::FireEventWithObject("OnNumber", 12);
    EXPECT_EQ(heard.entries, (Entries{"a:OnPing", "b:OnPing", "a:OnText=hello", "b:OnText=hello", "a:OnNumber=12",
                                      "b:OnNumber=12"}));
    EXPECT_EQ(log.Lines().size(), 3u);  // only the three firing lines, no warnings
}

TEST_F(EventBus, ListenerIsAddedAgainWithoutCheck) {
    Recorder* a = AddListener("a");
    Ticks(1);
    // The node is already in the list from its first tick. A second entry is added, so one event
    // reaches its handler twice.
    EventManager::AddListener(&a->GetNode());
    EventManager::FireEvent("OnPing");
    EXPECT_EQ(heard.entries, (Entries{"a:OnPing", "a:OnPing"}));
}

TEST_F(EventBus, DestroyedListenerIsSkippedAndPruned) {
    AddListener("a");
    Recorder* b = AddListener("b");
    AddListener("c");
    Ticks(1);
    // Destroying does not free the node until the next tick, so this delivery meets a listener
    // that is doomed but still in memory. It must be passed over now, and its entry dropped from
    // the list.
    scene->Destroy(&b->GetNode());
    EventManager::FireEvent("OnPing");
    EXPECT_EQ(heard.entries, (Entries{"a:OnPing", "c:OnPing"}));
    ASSERT_EQ(bus->listeners.size(), 2u);
    Ticks(1);  // b is freed
    EventManager::FireEvent("OnPing");
    // Two entries from the first firing and two from this one; the freed listener adds nothing.
    EXPECT_EQ(heard.entries.size(), 4u);
    for (auto& l : bus->listeners) EXPECT_TRUE(l);
}

TEST_F(EventBus, ListenerDestroyedByAnEarlierHandlerOfTheSameDeliveryIsSkipped) {
    Recorder* a = AddListener("a");
    Recorder* b = AddListener("b");
    Ticks(1);
    // The reaction runs while b is still waiting its turn in the same delivery, so liveness has to
    // be checked just before each listener is called, not once at the start.
    a->reactions["OnPing"] = [&] { scene->Destroy(&b->GetNode()); };
    EventManager::FireEvent("OnPing");
    EXPECT_EQ(heard.entries, Entries{"a:OnPing"});
}

TEST_F(EventBus, InactiveListenerHearsNothingUntilActiveAgain) {
    Recorder* a = AddListener("a");
    Ticks(1);
    // Being inactive does not remove the listener. The ping is lost, not held back, and the later
    // pong arrives without registering again.
    a->GetNode().SetActive(false);
    EventManager::FireEvent("OnPing");
    a->GetNode().SetActive(true);
    EventManager::FireEvent("OnPong");
    EXPECT_EQ(heard.entries, Entries{"a:OnPong"});
}

TEST_F(EventBus, NodeCreatedInTheFrameOfADeliveryDoesNotReceiveIt) {
    // The new listener registers in its first tick, which is the next one.
    Recorder* a = AddListener("a");
    Ticks(1);
    // Runs in tick 3. The new node cannot register before tick 4, so it misses both the delivery
    // in progress and OnSecond, fired right after it was created.
    a->reactions["OnFirst"] = [&] {
        AddListener("late");
        EventManager::FireEvent("OnSecond");
    };
    // Created after tick 1, so its updates begin in tick 2; the count of 3 is the first moment it
    // fires.
    auto* driver = scene->CreateNode("driver")->AddComponent<Ticker>();
    driver->onUpdate = [](Ticker& self) {
        if (self.GetScene().TickCount() == 3) EventManager::FireEvent("OnFirst");
    };
    Ticks(2);  // tick 2 starts the driver, tick 3 fires
    EXPECT_EQ(heard.entries, (Entries{"a:OnFirst", "a:OnSecond"}));
    Ticks(1);
    EventManager::FireEvent("OnThird");
    EXPECT_EQ(heard.entries, (Entries{"a:OnFirst", "a:OnSecond", "a:OnThird", "late:OnThird"}));
}

TEST_F(EventBus, ListenerRegisteredDuringADeliveryGetsOnlyTheNextEvent) {
    Recorder* a = AddListener("a");
    AddListener("b");
    AddListener("c");
    Ticks(1);
    Node* lateNode = scene->CreateNode("late");
    lateNode->AddComponent<Recorder>(heard, "late");
    // Grows the list while it is being walked. The walk must stop at the listeners it began with,
    // and must survive the list moving in memory as it grows.
    a->reactions["OnPing"] = [&] { EventManager::AddListener(lateNode); };
    EventManager::FireEvent("OnPing");
    EXPECT_EQ(heard.entries, (Entries{"a:OnPing", "b:OnPing", "c:OnPing"}));
    a->reactions.clear();
    EventManager::FireEvent("OnPong");
    EXPECT_EQ(heard.entries, (Entries{"a:OnPing", "b:OnPing", "c:OnPing", "a:OnPong", "b:OnPong", "c:OnPong",
                                      "late:OnPong"}));
}

TEST_F(EventBus, FiringInsideAHandlerDeliversDepthFirst) {
    Recorder* a = AddListener("a");
    AddListener("b");
    AddListener("c");
    Ticks(1);
    // The inner event runs through a, b and c before b hears the outer one, because firing
    // delivers within the call.
    a->reactions["OnOuter"] = [] { EventManager::FireEvent("OnInner"); };
    LogCapture log;
    EventManager::FireEvent("OnOuter");
    EXPECT_EQ(heard.entries, (Entries{"a:OnOuter", "a:OnInner", "b:OnInner", "c:OnInner", "b:OnOuter", "c:OnOuter"}));
    // The outer line comes first, so an event is logged before its delivery starts.
    EXPECT_EQ(log.Lines(), (Entries{"EventManager firing event with name OnOuter",
                                    "EventManager firing event with name OnInner"}));
}

TEST_F(EventBus, InnerDeliveryThatPrunesDoesNotDisturbTheOuterOne) {
    Recorder* a = AddListener("a");
    Recorder* b = AddListener("b");
    AddListener("c");
    Ticks(1);
    // The inner firing shrinks the list from three entries to two while the outer one is still at
    // a. The outer delivery must then reach c exactly once, and b not at all.
    a->reactions["OnOuter"] = [&] {
        scene->Destroy(&b->GetNode());
        EventManager::FireEvent("OnInner");  // prunes b from the list
    };
    EventManager::FireEvent("OnOuter");
    EXPECT_EQ(heard.entries, (Entries{"a:OnOuter", "a:OnInner", "c:OnInner", "c:OnOuter"}));
    EXPECT_EQ(bus->listeners.size(), 2u);
}

TEST_F(EventBus, QueuedEventFiresAfterItsDelayWithItsArgument) {
    AddListener("a");
    heard.withTicks = true;
    Ticks(1);
    // With ticks of 0.25 the text's 0.5 runs out in tick 3 and the ping's 0.75 in tick 4. Quarters
    // are exact in binary, so no rounding shifts an event into a neighbouring tick.
    EventManager::QueueEventWithObject("OnText", std::string("later"), 0.5f);
    EventManager::QueueEvent("OnPing", 0.75f);
    ASSERT_EQ(bus->queuedEvents.size(), 2u);
    EXPECT_TRUE(bus->queuedEvents[0].hasObject);
    EXPECT_FALSE(bus->queuedEvents[1].hasObject);
    Ticks(1, 0.25f);
    EXPECT_TRUE(heard.entries.empty());
    Ticks(1, 0.25f);
    EXPECT_EQ(heard.entries, Entries{"a:OnText=later@3"});
    Ticks(1, 0.25f);
    EXPECT_EQ(heard.entries, (Entries{"a:OnText=later@3", "a:OnPing@4"}));
    EXPECT_TRUE(bus->queuedEvents.empty());
}

// A loop that sleeps while the screen stands still must wake when a queued event comes
// due, whether it was queued between ticks or by a component after the bus updated.
TEST_F(EventBus, NextWakeIsTheSoonestQueuedEvent) {
    Ticks(1);
    // Infinity means that nothing is pending and the loop may sleep for as long as it likes.
    EXPECT_TRUE(std::isinf(scene->NextWake()));
    EventManager::QueueEvent("OnPing", 0.75f);
    EventManager::QueueEvent("OnPong", 0.5f);
    Ticks(1, 0.25f);
    // The pong was queued second but is due first: 0.5 - 0.25 leaves 0.25, against 0.5 for the
    // ping.
    EXPECT_FLOAT_EQ(scene->NextWake(), 0.25f);
    Ticks(1, 0.25f);  // OnPong fires; OnPing is left
    EXPECT_FLOAT_EQ(scene->NextWake(), 0.25f);
    Ticks(1, 0.25f);
    EXPECT_TRUE(std::isinf(scene->NextWake()));

    // Queued by a component updating after the bus: not yet counted down by it.
    auto* late = scene->CreateNode("late")->AddComponent<Ticker>();
    Ticks(1);
    late->onUpdate = [](Ticker& t) {
        EventManager::QueueEvent("OnPing", 2);
        t.onUpdate = nullptr;
    };
    Ticks(1);
    // The bus had already updated in this tick when the event was queued, so the frame's time is
    // not taken off and the full 2 seconds remain.
    EXPECT_FLOAT_EQ(scene->NextWake(), 2.0f);
}

TEST_F(EventBus, DueEventsFireInQueuingOrder) {
    AddListener("a");
    Ticks(1);
    struct Case {
        const char* label;
        float first, second, third, frame;
    };
    // Each frame is at least as long as the longest delay, so all three events fall due in one
    // tick. In the last case the delays are 0.59, 0.3 and 0, yet the first one queued still fires
    // first: ties within a tick go by queuing order, not by time remaining.
    const std::vector<Case> cases = {
        {"equal delays", 0.5f, 0.5f, 0.5f, 0.5f},
        {"zero then half a second, one long frame", 0.0f, 0.5f, 0.1f, 0.6f},
        {"longest first", 0.59f, 0.3f, 0.0f, 0.6f},
    };
    for (const auto& c : cases) {
        // The cases share one bus and one list, so entries from the previous case must go; the
        // empty-queue check below makes sure no event is carried over either.
        heard.entries.clear();
        EventManager::QueueEvent("OnFirst", c.first);
        EventManager::QueueEvent("OnSecond", c.second);
        EventManager::QueueEvent("OnThird", c.third);
        Ticks(1, c.frame);
        EXPECT_EQ(heard.entries, (Entries{"a:OnFirst", "a:OnSecond", "a:OnThird"})) << c.label;
        EXPECT_TRUE(bus->queuedEvents.empty()) << c.label;
    }
}

TEST_F(EventBus, EventQueuedWithDelayZeroFiresInTheNextTickNeverInsideTheCall) {
    AddListener("a");
    Ticks(1);
    heard.withTicks = true;
    EventManager::QueueEvent("OnPing", 0);
    EXPECT_TRUE(heard.entries.empty());
    Ticks(1);
    EXPECT_EQ(heard.entries, Entries{"a:OnPing@2"});
}

TEST_F(EventBus, EventQueuedDuringATickIsFirstCountedDownInTheNextTick) {
    // Whether the sender updates before or after the bus makes no difference.
    for (bool senderBeforeBus : {true, false}) {
        heard = Heard{};
        heard.withTicks = true;
        // Replaces the fixture's scene, and the bus and busNode pointers are left behind with the
        // old one. From here on the test must use the static calls and the bus it creates below.
        scene = std::make_unique<Scene>(platform);
        auto makeSender = [&] {
            auto* t = scene->CreateNode("sender")->AddComponent<Ticker>();
            t->onUpdate = [](Ticker& self) {
                // Queues during tick 2. Were the frame time of that tick counted when the sender
                // runs first, the pong would arrive in tick 3 instead of tick 4, and the result
                // would depend on the order of creation.
                if (self.GetScene().TickCount() == 2) {
                    EventManager::QueueEvent("OnPing", 0);
                    EventManager::QueueEvent("OnPong", 0.5f);
                }
            };
        };
        // Components update in the order their nodes were created, so placing the sender before or
        // after the bus covers both cases.
        if (senderBeforeBus) makeSender();
        scene->CreateNode("Managers")->AddComponent<EventManager>();
        if (!senderBeforeBus) makeSender();
        AddListener("a");
        // Ends with the tick that queues the events: even the ping with no delay must not have
        // fired yet.
        Ticks(2, 0.25f);
        EXPECT_TRUE(heard.entries.empty()) << senderBeforeBus;
        Ticks(2, 0.25f);
        EXPECT_EQ(heard.entries, (Entries{"a:OnPing@3", "a:OnPong@4"})) << senderBeforeBus;
    }
}

TEST_F(EventBus, EventsQueuedByHandlersOfDueEventsWaitForTheNextTick) {
    Recorder* a = AddListener("a");
    heard.withTicks = true;
    Ticks(1);
    // A chain in which each handler queues the next event with no delay. Working through the queue
    // until it was empty would run the whole chain in tick 2; the bus must take one link per tick.
    a->reactions["OnFirst"] = [] { EventManager::QueueEvent("OnSecond", 0); };
    a->reactions["OnSecond"] = [] { EventManager::QueueEvent("OnThird", 0); };
    EventManager::QueueEvent("OnFirst", 0);
    Ticks(3, 5.0f);  // long frames cannot pull them into the same tick
    EXPECT_EQ(heard.entries, (Entries{"a:OnFirst@2", "a:OnSecond@3", "a:OnThird@4"}));
}

TEST_F(EventBus, FiringInsideAQueuedEventsHandlerIsImmediate) {
    Recorder* a = AddListener("a");
    AddListener("b");
    heard.withTicks = true;
    Ticks(1);
    // Firing from a queued event's handler does not go through the queue: the inner event carries
    // the same tick number and finishes before b hears the outer one.
    a->reactions["OnOuter"] = [] { EventManager::FireEvent("OnInner"); };
    EventManager::QueueEvent("OnOuter", 0.1f);
    Ticks(1, 0.1f);
    EXPECT_EQ(heard.entries, (Entries{"a:OnOuter@2", "a:OnInner@2", "b:OnInner@2", "b:OnOuter@2"}));
}

TEST_F(EventBus, PendingEventFiresEvenIfItsSenderIsGone) {
    AddListener("a");
    Node* sender = scene->CreateNode("sender");
    Ticks(1);
    // Queuing takes a name, an argument and a delay but no node, so a pending event has no tie to
    // a sender that could cancel it.
    EventManager::QueueEventWithObject("OnNumber", 3, 0.5f);
    scene->Destroy(sender);
    Ticks(1, 0.5f);
    EXPECT_EQ(heard.entries, Entries{"a:OnNumber=3"});
}

TEST_F(EventBus, EventQueuedBeforeTheFirstTickReachesListenersOfTheFirstTick) {
    // Start-up: listeners register in the Start phase of the first tick, before the bus
    // counts down in its Update, so an event queued while the scene is built reaches them.
    AddListener("a");
    heard.withTicks = true;
    EventManager::QueueEvent("OnPing", 0);
    // Still waiting after the call, although the delay is zero and no tick has run.
    EXPECT_EQ(bus->queuedEvents.size(), 1u);
    Ticks(1);
    EXPECT_EQ(heard.entries, Entries{"a:OnPing@1"});
}

TEST(EventBusWithoutBus, CallsWithoutABusLogAnErrorAndDoNothing) {
    // A plain test without the fixture, whose constructor would create a bus.
    FakePlatform platform;
    {
        // A bus that lived and was freed with its scene must not be reached afterwards.
        Scene scene(platform);
        scene.CreateNode("Managers")->AddComponent<EventManager>();
        scene.Tick(0.1f);
        EXPECT_NE(EventManager::instance, nullptr);
    }
    EXPECT_EQ(EventManager::instance, nullptr);
    LogCapture log;
    EventManager::FireEvent("OnPing");
    EventManager::FireEventWithObject("OnText", "x");
    EventManager::QueueEvent("OnPing", 1);
    EventManager::QueueEventWithObject("OnText", "x", 1);
    // This scene has no bus; it is here to supply a node for the AddListener call.
    Scene scene(platform);
    EventManager::AddListener(scene.CreateNode("n"));
    // One error for each of the five calls: two fired, two queued and one registration.
    EXPECT_EQ(log.Count("EventManager missing"), 5u);
    EXPECT_TRUE(log.Contains("OnPing"));
}

TEST(EventBusWithoutBus, DestroyedBusClearsItsInstance) {
    FakePlatform platform;
    Scene scene(platform);
    Node* n = scene.CreateNode("Managers");
    auto* bus = n->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::instance, bus);
    scene.Destroy(n);
    // Destroying is deferred, so a tick has to pass before the bus is freed and its instance must
    // be null.
    scene.Tick(0.1f);
    EXPECT_EQ(EventManager::instance, nullptr);
}

// A component whose handlers answer catalogue events on a node the bus cannot reach.
class ResizeListener : public Component {
public:
    // The bodies are empty because the test asks which handlers are declared and fires no event.
    void OnScreenResize() {}
    void OnDismissAlert(int) {}
    VEXLA_MESSAGES(ResizeListener, Component,
        VEXLA_EVENT_HANDLER(OnScreenResize),
        VEXLA_EVENT_HANDLER(OnDismissAlert))
};

TEST_F(BusTest, AHandlerOfABusEventOnANodeTheBusCannotReachIsReported) {
    Node* registered = scene->CreateNode("View");
    registered->AddComponent<RegisterWithEventManager>();
    Node* part = scene->CreateNode("Label", registered);  // handed the event by its element
    Node* lonely = scene->CreateNode("Lonely");
    Node* pinger = scene->CreateNode("Pinger");  // handles only names outside the catalogue
    pinger->AddComponent<Recorder>(heard, "p");
    for (Node* n : {registered, part, lonely}) n->AddComponent<ResizeListener>();

    // Registration counts on the component's own node or on one above it, so the view and its
    // label report nothing. The pinger has no registration at all but is passed over, since its
    // handler names are not bus events. The lonely node reports both names in the order they were
    // declared.
    EXPECT_TRUE(UnreachableBusHandlers(*registered->GetComponent<ResizeListener>()).empty());
    EXPECT_TRUE(UnreachableBusHandlers(*part->GetComponent<ResizeListener>()).empty());
    EXPECT_TRUE(UnreachableBusHandlers(*pinger->GetComponent<Recorder>()).empty());
    EXPECT_EQ(UnreachableBusHandlers(*lonely->GetComponent<ResizeListener>()),
              (std::vector<std::string_view>{"OnScreenResize", "OnDismissAlert"}));

    // Skipping leaves the test here, so the direct checks above run in every build and the warning
    // is tested just where debug checks are on.
    if (!VEXLA_DEBUG_CHECKS) GTEST_SKIP() << "release builds do not warn";
    LogCapture log;
    // Now two nodes share the class and the name. The capture was set up before the first tick, so
    // it hears the warnings about both, and they must come out as one line.
    scene->CreateNode("Lonely")->AddComponent<ResizeListener>();  // the same class and name: one line
    Ticks(1);
    const std::string line =
        "vexla::testing::(anonymous namespace)::ResizeListener on node 'Lonely' handles the bus events "
        "OnScreenResize, OnDismissAlert but neither its node nor one above it has a RegisterWithEventManager";
    EXPECT_EQ(log.Count(line), 1u);
    // Counts the wording common to such warnings, whatever the class or node, so a warning about
    // the view, label or pinger would raise it above one.
    EXPECT_EQ(log.Count("RegisterWithEventManager: the bus cannot reach it"), 1u) << "nothing about the others";
}

}  // namespace
}  // namespace vexla::testing
