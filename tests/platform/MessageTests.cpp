// Node messages: handlers declared in one table per class, with and without an argument.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Log.h"
#include "platform/MessageTable.h"

namespace vexla::testing {
namespace {

struct Payload {
    int number = 0;
    std::string word;
};

// Every handler writes what it got into the shared list.
class Listener : public Component {
public:
    // The component keeps a pointer to the caller's list and appends to it later, so the list must
    // outlive every message sent. The tag tells several listeners apart in the one list: with tag
    // "second", a ping arrives as "second:ping".
    explicit Listener(std::vector<std::string>& out, std::string t = "L") : got(&out), tag(std::move(t)) {}

    void OnPing() { Note("ping"); }
    void OnText(const std::string& s) { Note("text:" + s); }
    void OnNumber(int i) { Note("int:" + std::to_string(i)); }
    void OnAmount(float f) { Note("float:" + FloatToText(f)); }
    void OnPayload(const Payload& p) {
        Note("payload:" + std::to_string(p.number) + p.word);
        // Keeps the address of the received struct, not a copy, so that a test can compare which
        // object two listeners were given. It may be dereferenced only while the sender's EventArg
        // is still alive.
        lastPayload = &p;
    }
    // DerivedListener overrides this without listing it in its own table. The order test expects
    // "derived" from it, so the entry made here in the base table has to reach the override
    // through virtual dispatch.
    virtual void OnOverridable() { Note("base"); }

    const Payload* lastPayload = nullptr;

    VEXLA_MESSAGES(Listener, Component,
        VEXLA_HANDLER(OnPing),
        VEXLA_HANDLER(OnText),
        VEXLA_HANDLER(OnNumber),
        VEXLA_HANDLER(OnAmount),
        VEXLA_HANDLER(OnPayload),
        VEXLA_HANDLER(OnOverridable))

protected:
    void Note(const std::string& s) { got->push_back(tag + ":" + s); }

private:
    std::vector<std::string>* got;
    std::string tag;
};

// Answers its base's messages as well as its own.
class DerivedListener : public Listener {
public:
    using Listener::Listener;
    void OnExtra() { Note("extra"); }
    void OnOverridable() override { Note("derived"); }
    VEXLA_MESSAGES(DerivedListener, Listener, VEXLA_HANDLER(OnExtra))
};

// Inherits the table without declaring one of its own.
class QuietDerived : public Listener {
public:
    using Listener::Listener;
};

// Has no message table of its own, so it stands for the components a message must pass over, and
// serves as filler when Grower enlarges the node.
class NoHandlers : public Component {};

class Messages : public EngineTest {
protected:
    std::vector<std::string> got;
    // The initializer can use the scene because the base fixture is constructed before the members
    // of this class. Each test therefore starts with one empty, active node.
    Node* node = scene.CreateNode("listener");
};

struct MessageCase {
    const char* label;
    const char* message;
    EventArg arg;
    // Chooses between the two forms of SendMessage. It is separate from arg because an empty
    // EventArg passed explicitly is a case of its own, which must behave like a message sent
    // without one.
    bool withArg;
    std::vector<std::string> expected;
};

// Covers the matches and the conversions between number types: an int 3 reaches the float handler
// as 3 and is noted as "float:3". A name that no handler has, or one that differs only in case,
// leaves both the list and the log empty.
TEST_F(Messages, HandlersReceiveTheArgumentOfTheirType) {
    const std::vector<MessageCase> cases = {
        {"no argument", "OnPing", {}, false, {"L:ping"}},
        {"argument ignored by a handler without parameter", "OnPing", EventArg(5), true, {"L:ping"}},
        {"string", "OnText", EventArg("hello"), true, {"L:text:hello"}},
        {"std::string", "OnText", EventArg(std::string("7x8=56")), true, {"L:text:7x8=56"}},
        {"int", "OnNumber", EventArg(7), true, {"L:int:7"}},
        {"float", "OnAmount", EventArg(2.5f), true, {"L:float:2.5"}},
        {"int to a float handler", "OnAmount", EventArg(3), true, {"L:float:3"}},
        {"double to a float handler", "OnAmount", EventArg(0.25), true, {"L:float:0.25"}},
        {"size_t to an int handler", "OnNumber", EventArg(std::size_t{12}), true, {"L:int:12"}},
        {"struct", "OnPayload", EventArg(Payload{4, "four"}), true, {"L:payload:4four"}},
        {"unknown message", "OnNobodyHandlesThis", {}, false, {}},
        {"name is matched exactly", "onping", {}, false, {}},
    };
    node->AddComponent<Listener>(got);
    for (const auto& c : cases) {
        got.clear();
        // A new capture for each case keeps the log check to the lines of that case. The listener
        // is shared by all cases, which is why the list is cleared as well.
        LogCapture log;
        if (c.withArg) node->SendMessage(c.message, c.arg);
        else node->SendMessage(c.message);
        EXPECT_EQ(got, c.expected) << c.label;
        EXPECT_TRUE(log.Lines().empty()) << c.label;
    }
}

// Text is not parsed into numbers: "2.5" sent to the float handler is a mismatch, although the
// double 0.25 is converted in the test above. The expected lists stay empty here because no
// handler may run.
TEST_F(Messages, ArgumentOfTheWrongTypeOrMissingWarnsAndSkipsTheHandler) {
    const std::vector<MessageCase> cases = {
        {"handler wants a string, message has none", "OnText", {}, false, {}},
        {"handler wants an int, message has a string", "OnNumber", EventArg("seven"), true, {}},
        {"handler wants a float, message has a string", "OnAmount", EventArg("2.5"), true, {}},
        {"handler wants a struct, message has an int", "OnPayload", EventArg(1), true, {}},
        {"empty argument counts as none", "OnNumber", EventArg(), true, {}},
    };
    node->AddComponent<Listener>(got);
    for (const auto& c : cases) {
        got.clear();
        LogCapture log;
        if (c.withArg) node->SendMessage(c.message, c.arg);
        else node->SendMessage(c.message);
        EXPECT_TRUE(got.empty()) << c.label;
        // ASSERT rather than EXPECT, because the next check indexes the first line and would read
        // past the end of an empty list.
        ASSERT_EQ(log.Lines().size(), 1u) << c.label;
        // The warning names the message, so the faulty sender can be found.
        EXPECT_NE(log.Lines()[0].find(c.message), std::string::npos) << c.label << ": " << log.Lines()[0];
    }
}

// The components answer in the order they were added. QuietDerived is reached through the table it
// inherits, and DerivedListener answers OnNumber from its base's table while being the only one to
// answer OnExtra.
TEST_F(Messages, EveryComponentOfTheNodeInOrderAndThoseWithoutTheHandlerAreSkipped) {
    node->AddComponent<Listener>(got, "first");
    node->AddComponent<NoHandlers>();
    node->AddComponent<DerivedListener>(got, "second");
    node->AddComponent<QuietDerived>(got, "third");
    LogCapture log;
    node->SendMessage("OnNumber", 9);
    EXPECT_EQ(got, (std::vector<std::string>{"first:int:9", "second:int:9", "third:int:9"}));
    got.clear();
    node->SendMessage("OnExtra");
    EXPECT_EQ(got, (std::vector<std::string>{"second:extra"}));
    got.clear();
    node->SendMessage("OnOverridable");
    EXPECT_EQ(got, (std::vector<std::string>{"first:base", "second:derived", "third:base"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Messages, TheArgumentIsSharedNotCopied) {
    auto* a = node->AddComponent<Listener>(got, "a");
    auto* b = node->AddComponent<Listener>(got, "b");
    // Held in a named variable because the last check compares the stored pointers with the struct
    // inside it. A temporary would be gone after the SendMessage statement, leaving the listeners
    // with dangling pointers.
    const EventArg arg(Payload{1, "x"});
    node->SendMessage("OnPayload", arg);
    ASSERT_NE(a->lastPayload, nullptr);
    EXPECT_EQ(a->lastPayload, b->lastPayload);
    EXPECT_EQ(a->lastPayload, arg.Get<Payload>());
}

TEST_F(Messages, InactiveOrDestroyedNodesReceiveNothing) {
    node->AddComponent<Listener>(got);
    Node* child = scene.CreateNode("child", node);
    child->AddComponent<Listener>(got, "child");

    node->SetActive(false);
    node->SendMessage("OnPing");
    child->SendMessage("OnPing");  // inactive through its parent
    EXPECT_TRUE(got.empty());

    node->SetActive(true);
    child->SendMessage("OnPing");
    EXPECT_EQ(got, (std::vector<std::string>{"child:ping"}));

    got.clear();
    // Both nodes are still called after Destroy and no tick runs in between. The test thus relies
    // on the objects staying in memory for now, while messages to the node and to its child stop
    // at once.
    scene.Destroy(node);
    node->SendMessage("OnPing");
    child->SendMessage("OnPing");
    EXPECT_TRUE(got.empty());
}

TEST_F(Messages, DestroyedComponentReceivesNothingWhileItsSiblingsDo) {
    auto* a = node->AddComponent<Listener>(got, "a");
    node->AddComponent<Listener>(got, "b");
    // No tick follows, so the destroyed component has to be skipped although the end of the tick
    // has not come yet.
    scene.Destroy(a);
    node->SendMessage("OnPing");
    EXPECT_EQ(got, (std::vector<std::string>{"b:ping"}));
}

// Destroys its own node when it hears the message.
class SelfDestroyer : public Component {
public:
    // Runs while SendMessage is still going through the components of this very node, so the loop
    // has to notice the destruction before it moves on to the next component.
    void OnPing() { GetScene().Destroy(&GetNode()); }
    VEXLA_MESSAGES(SelfDestroyer, Component, VEXLA_HANDLER(OnPing))
};

// Adds another component to its node when it hears the message.
class Grower : public Component {
public:
    explicit Grower(std::vector<std::string>& out) : got(&out) {}
    void OnPing() {
        // Adds twenty components while the message is still being delivered. An iterator or
        // reference into a growing vector would be at risk of dangling here.
        for (int i = 0; i < 20; ++i) GetNode().AddComponent<NoHandlers>();
        got->push_back("grew");
    }
    VEXLA_MESSAGES(Grower, Component, VEXLA_HANDLER(OnPing))
    std::vector<std::string>* got;
};

TEST_F(Messages, HandlerThatDestroysItsNodeStopsTheMessageThere) {
    node->AddComponent<SelfDestroyer>();
    // Added after SelfDestroyer, so its turn comes when the node is already destroyed. In the
    // opposite order it would hear the ping first and the list would not be empty.
    node->AddComponent<Listener>(got);
    node->SendMessage("OnPing");
    EXPECT_TRUE(got.empty());
}

TEST_F(Messages, HandlerThatAddsComponentsDuringTheMessageIsSafe) {
    node->AddComponent<Grower>(got);
    node->AddComponent<Listener>(got);
    node->SendMessage("OnPing");
    EXPECT_EQ(got, (std::vector<std::string>{"grew", "L:ping"}));
    // Grower and Listener plus the 20 components added by the handler make 22. Had the handler run
    // twice, the count would be 42.
    EXPECT_EQ(node->Components().size(), 22u);
}

TEST_F(Messages, ComponentsReceiveMessagesBeforeTheirFirstFrame) {
    // Messages do not wait for Start: a freshly built view can be told things at once.
    node->AddComponent<Listener>(got);
    node->SendMessage("OnPing");
    EXPECT_EQ(got, (std::vector<std::string>{"L:ping"}));
}

}  // namespace
}  // namespace vexla::testing
