// Component lifecycle and destruction in the frame loop.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace vexla::testing {
namespace {

using Entries = std::vector<std::string>;

// The number after @ shows when a call ran. The tick count goes up before a tick's calls, so the
// first tick writes @1, and what happens before it writes @0.
class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, AwakeAtAddStartAndUpdateInTheFirstTickThenUpdateEveryTick) {
    AddProbe("a");
    // Awake runs inside AddComponent, so it is in the journal before any tick.
    EXPECT_EQ(journal.entries, Entries({"a.Awake@0"}));

    scene.Tick(0.25f);
    EXPECT_EQ(journal.entries, Entries({"a.Awake@0", "a.Start@1", "a.Update@1"}));

    scene.Tick(0.5f);
    EXPECT_EQ(journal.entries, Entries({"a.Awake@0", "a.Start@1", "a.Update@1", "a.Update@2"}));
    // Scene time is the sum of the tick lengths, 0.25 + 0.5, while DeltaTime is the latest one
    // alone. Both are exact in binary.
    EXPECT_FLOAT_EQ(scene.Time(), 0.75);
    EXPECT_FLOAT_EQ(scene.DeltaTime(), 0.5f);
}

TEST_F(Lifecycle, SingletonSetInAwakeIsVisibleToEveryStart) {
    // Awake runs before any Start, so a component may rely on another's Awake in its Start.
    Probe* first = AddProbe("first");
    // Added after the first probe, so the first one's Start can see this Awake only if adding a
    // component runs it at once.
    Probe* second = AddProbe("second");
    bool sawSecondAwake = false;
    first->onStart = [&](Probe&) { sawSecondAwake = journal.Has("second.Awake@0"); };
    Ticks(1);
    EXPECT_TRUE(sawSecondAwake);
    EXPECT_TRUE(second->HasStarted());
}

TEST_F(Lifecycle, ComponentCreatedDuringATickStartsInTheNextTick) {
    Probe* a = AddProbe("a");
    a->onUpdate = [&](Probe& self) {
        // The check on the tick count keeps a from adding another b in every tick.
        if (self.GetScene().TickCount() == 1) AddProbe("b");
    };
    Ticks(1);
    // Awake comes at once, even in the middle of a tick, but Start and Update wait. A new
    // component thus does not get a partial first tick that depends on where in the order it was
    // added.
    EXPECT_EQ(journal.Of("b"), Entries({"b.Awake@1"}));

    Ticks(1);
    EXPECT_EQ(journal.Of("b"), Entries({"b.Awake@1", "b.Start@2", "b.Update@2"}));
}

TEST_F(Lifecycle, ComponentCreatedInAnotherStartAlsoWaitsForTheNextTick) {
    Probe* a = AddProbe("a");
    // Start runs once, so this needs no check on the tick count. Adding a component here also must
    // not upset the pass over the components being started.
    a->onStart = [&](Probe&) { AddProbe("b"); };
    Ticks(1);
    EXPECT_EQ(journal.Of("b"), Entries({"b.Awake@1"}));
    Ticks(1);
    EXPECT_EQ(journal.Of("b"), Entries({"b.Awake@1", "b.Start@2", "b.Update@2"}));
}

TEST_F(Lifecycle, InactiveNodeGetsNoStartNoUpdateUntilActive) {
    Node* parent = scene.CreateNode("parent");
    Probe* own = AddProbe("own");
    Probe* child = AddProbe("child", parent);
    own->GetNode().SetActive(false);
    parent->SetActive(false);  // inactive through its parent

    Ticks(3);
    EXPECT_EQ(journal.Of("own"), Entries({"own.Awake@0"}));
    EXPECT_EQ(journal.Of("child"), Entries({"child.Awake@0"}));
    EXPECT_FALSE(child->GetNode().IsActiveInHierarchy());
    // Switching off the parent leaves the child's own flag alone. The child comes back with its
    // parent without being switched on itself.
    EXPECT_TRUE(child->GetNode().IsActiveSelf());

    own->GetNode().SetActive(true);
    parent->SetActive(true);
    Ticks(1);
    // Three ticks went by while inactive, so the delayed Start falls in tick 4, together with the
    // first Update.
    EXPECT_EQ(journal.Of("own"), Entries({"own.Awake@0", "own.Start@4", "own.Update@4"}));
    EXPECT_EQ(journal.Of("child"), Entries({"child.Awake@0", "child.Start@4", "child.Update@4"}));

    // Deactivated again: no more updates, and no second Start when it comes back.
    parent->SetActive(false);
    Ticks(2);
    parent->SetActive(true);
    Ticks(1);
    // Ticks 5 and 6 leave no entry, and tick 7 brings an Update without a new Start.
    EXPECT_EQ(journal.Of("child"), Entries({"child.Awake@0", "child.Start@4", "child.Update@4", "child.Update@7"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdate) {
    Probe* a = AddProbe("a");
    Ticks(1);
    a->enabled = false;
    Ticks(2);
    a->enabled = true;
    Ticks(1);
    // Disabled for ticks 2 and 3. Enabling it again resumes the updates and does not repeat Start.
    EXPECT_EQ(journal.Of("a"), Entries({"a.Awake@0", "a.Start@1", "a.Update@1", "a.Update@4"}));
}

TEST_F(Lifecycle, DestroyNowIsAbsentAtOnceAndFreedAtTheEndOfTheTick) {
    Probe* a = AddProbe("a");
    Probe* child = AddProbe("child", &a->GetNode());
    Ticks(1);
    Node* node = &a->GetNode();
    Ref<Node> nodeRef = node;
    Ref<Probe> probeRef = a, childRef = child;

    scene.Destroy(node);
    // Absent at once, with its whole subtree, though still in memory until the tick ends.
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(nodeRef == nullptr);
    EXPECT_EQ(scene.Root().FindChild("a"), nullptr);
    EXPECT_EQ(scene.Root().GetComponentInChildren<Probe>(), nullptr);
    // The node is still in the root's child list until the tick ends, so ChildCount includes it
    // although the searches above skip it.
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
    // Destroy itself does not call OnDestroy. Had it done so, the entry would be stamped @1, as no
    // further tick has run.
    EXPECT_FALSE(journal.Has("a.OnDestroy@1"));

    Ticks(1);
    // There is no Update@2: the tick that frees the node no longer updates it.
    EXPECT_EQ(journal.Of("a"), Entries({"a.Awake@0", "a.Start@1", "a.Update@1", "a.OnDestroy@2"}));
    EXPECT_EQ(journal.Of("child"),
              Entries({"child.Awake@0", "child.Start@1", "child.Update@1", "child.OnDestroy@2"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
    EXPECT_TRUE(scene.AllComponents().empty());

    // Destroying again, or destroying nothing, is harmless.
    scene.Destroy(nodeRef.Get());
    // The cast picks the overload for nodes, as Destroy also takes components.
    scene.Destroy(static_cast<Node*>(nullptr));
    Ticks(1);
}

TEST_F(Lifecycle, NodeDestroyedInAnotherComponentsUpdateGetsNoFurtherCalls) {
    Probe* killer = AddProbe("killer");
    Probe* victim = AddProbe("victim");  // updates after the killer
    AddProbe("early");
    Ticks(1);
    Node* victimNode = &victim->GetNode();
    killer->onUpdate = [&](Probe& self) {
        // Limited to tick 2 because the node is freed at the end of it, and the captured raw
        // pointer would dangle afterwards.
        if (self.GetScene().TickCount() == 2) scene.Destroy(victimNode);
    };
    Ticks(1);
    // The victim comes after the killer in the same update pass, yet has no Update@2. The pass
    // must check that a component is alive right before calling it.
    EXPECT_EQ(journal.Of("victim"), Entries({"victim.Awake@0", "victim.Start@1", "victim.Update@1", "victim.OnDestroy@2"}));
    EXPECT_EQ(scene.Root().ChildCount(), 2u);
    Ticks(1);
    EXPECT_EQ(journal.Count("early.Update@3"), 1u);
}

TEST_F(Lifecycle, NodeDestroyedInTheSameTickBeforeItsFirstStartNeverStarts) {
    Probe* a = AddProbe("a");
    Probe* b = AddProbe("b");
    a->onStart = [&](Probe&) { scene.Destroy(&b->GetNode()); };
    Ticks(2);
    // Both were due to start in tick 1. The Start pass must skip b once a has destroyed it, but b
    // had its Awake, so it still gets OnDestroy.
    EXPECT_EQ(journal.Of("b"), Entries({"b.Awake@0", "b.OnDestroy@1"}));
}

TEST_F(Lifecycle, DestroyedComponentAloneLeavesItsNodeAndSiblings) {
    Node* node = scene.CreateNode("n");
    Probe* a = node->AddComponent<Probe>(journal, "a");
    node->AddComponent<Probe>(journal, "b");
    Ticks(1);
    scene.Destroy(a);
    // The lookup leaves the destroyed component out at once. Components() is checked after the
    // tick, when it has been freed.
    EXPECT_EQ(node->GetComponents<Probe>().size(), 1u);
    Ticks(1);
    EXPECT_EQ(journal.Of("a"), Entries({"a.Awake@0", "a.Start@1", "a.Update@1", "a.OnDestroy@2"}));
    EXPECT_TRUE(journal.Has("b.Update@2"));
    EXPECT_EQ(node->Components().size(), 1u);
    EXPECT_TRUE(node->IsAlive());
}

TEST_F(Lifecycle, DestroyWithDelayWaitsThatLong) {
    Probe* a = AddProbe("a");
    Ref<Node> ref = &a->GetNode();
    scene.Destroy(&a->GetNode(), 0.5f);
    scene.Tick(0.25f);
    EXPECT_TRUE(ref);
    scene.Tick(0.125f);
    EXPECT_TRUE(ref);
    // 0.25 + 0.125 + 0.125 is exactly 0.5 in binary, so the delay runs out in this tick without
    // rounding trouble.
    scene.Tick(0.125f);  // 0.5 s have passed
    EXPECT_FALSE(ref);
    // In the tick where the delay runs out the node still gets its Update, and is destroyed and
    // freed after it.
    EXPECT_EQ(journal.Of("a"), Entries({"a.Awake@0", "a.Start@1", "a.Update@1", "a.Update@2", "a.Update@3", "a.OnDestroy@3"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(Lifecycle, DestroyWithDelayFromAnUpdateCountsFromTheNextTick) {
    // Asked for in tick 1, so the half second is made of ticks 2 and 3.
    Probe* a = AddProbe("a");
    Probe* b = AddProbe("b");
    Ref<Node> ref = &b->GetNode();
    a->onUpdate = [&](Probe& self) {
        if (self.GetScene().TickCount() == 1) scene.Destroy(&b->GetNode(), 0.5f);
    };
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    // Two ticks of 0.25 s have run, but the first was the one that asked. Counting it would
    // destroy the node one tick early.
    EXPECT_TRUE(ref);
    scene.Tick(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(journal.Has("b.OnDestroy@3"));
}

TEST_F(Lifecycle, DestroyNowOverridesAPendingDelayedDestroy) {
    Probe* a = AddProbe("a");
    scene.Destroy(&a->GetNode(), 1.0f);
    scene.Destroy(&a->GetNode());
    Ticks(1);
    EXPECT_EQ(journal.Count("a.OnDestroy@1"), 1u);
    // Long enough for the first request to fall due. It must have been dropped with the node, or
    // it would act on freed memory or run OnDestroy twice.
    scene.Tick(2.0f);
    EXPECT_EQ(journal.Of("a").size(), 2u);  // Awake and one OnDestroy, nothing after
}

TEST_F(Lifecycle, TheRootCannotBeDestroyed) {
    AddProbe("a");
    scene.Destroy(&scene.Root());
    Ticks(1);
    EXPECT_TRUE(scene.Root().IsAlive());
    // Destroying the root is ignored altogether, so its children go on updating too.
    EXPECT_TRUE(journal.Has("a.Update@1"));
}

TEST_F(Lifecycle, WhatIsAddedToADestroyedNodeGoesWithIt) {
    // A node destroyed earlier in the tick may still be reached through a raw pointer; a
    // component or child added to it then must not outlive it in the frame loop.
    Probe* a = AddProbe("a");
    Node* doomed = scene.CreateNode("doomed");
    Node* mover = scene.CreateNode("mover");
    mover->AddComponent<Probe>(journal, "moved");
    Ticks(1);
    // Two components at this point: a and moved.
    const size_t before = scene.AllComponents().size();
    a->onUpdate = [&](Probe& self) {
        if (self.GetScene().TickCount() != 2) return;
        scene.Destroy(doomed);
        doomed->AddComponent<Probe>(journal, "late");
        doomed->CreateChild("lateChild")->AddComponent<Probe>(journal, "lateChild");
        // mover was alive until now. Moving it under a destroyed node destroys it as well, with
        // its component.
        mover->SetParent(doomed);
    };
    Ticks(1);
    EXPECT_EQ(scene.Root().ChildCount(), 1u);  // only "a" is left
    // Of the two only a is left; late and lateChild were added and freed within the same tick.
    EXPECT_EQ(scene.AllComponents().size(), before - 1);
    Ticks(2);
    // Tick 3 is when components added in tick 2 would have had their Start.
    EXPECT_FALSE(journal.Has("late.Start@3"));
    EXPECT_FALSE(journal.Has("lateChild.Start@3"));
    EXPECT_FALSE(journal.Has("moved.Update@3"));
    EXPECT_TRUE(journal.Has("moved.OnDestroy@2"));
    EXPECT_TRUE(journal.Has("a.Update@4"));
}

TEST_F(Lifecycle, FreeingTheSceneRunsOnDestroyOfEveryComponentOnce) {
    AddProbe("a");
    Probe* b = AddProbe("b", &scene.Root());
    AddProbe("c", &b->GetNode());
    Probe* d = AddProbe("d");
    Ticks(1);
    scene.Destroy(&d->GetNode());  // destroyed but not yet freed
    // The fixture's scene reference dangles from here on, so the checks below read the journal,
    // which outlives the scene.
    scenePtr.reset();
    // The count of 1 for d matters most: it was waiting to be freed, and teardown must not run its
    // OnDestroy a second time. The stamp is still @1 because no tick has followed.
    for (const char* tag : {"a", "b", "c", "d"})
        EXPECT_EQ(journal.Count(std::string(tag) + ".OnDestroy@1"), 1u) << tag;
}

TEST_F(Lifecycle, RefToAFreedTargetStaysFalse) {
    Ref<Probe> ref;
    {
        Probe* a = AddProbe("a");
        ref = a;
        EXPECT_TRUE(ref);
        EXPECT_EQ(ref.Get(), a);
        scene.Destroy(&a->GetNode());
    }
    Ticks(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // A Ref to a derived type converts to one of its base, and a dead target stays dead through
    // the conversion.
    Ref<Component> base = ref;
    EXPECT_FALSE(base);
}

// Reaching through a Ref whose target is gone (or that was never set) stops with a message
// naming the type, instead of dereferencing null.
TEST_F(Lifecycle, RefUsedAfterItsTargetWentStopsWithTheTypeName) {
    if (!VEXLA_DEBUG_CHECKS) GTEST_SKIP() << "release builds leave the check out";
    // In this style googletest runs the test binary again for the child process, instead of just
    // forking one that may hold other threads' locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Probe* a = AddProbe("a");
    Ref<Probe> ref = a;
    ref->lastDt = 1;  // live: reaches it
    EXPECT_EQ(a->lastDt, 1);
    scene.Destroy(&a->GetNode());
    // The target is still in memory as no tick has followed, so the check must go by its destroyed
    // state. The statement runs in a child process, and its error output is matched against the
    // pattern, where \* stands for a plain star.
    EXPECT_DEATH(ref->lastDt = 2, R"(Ref<vexla::testing::Probe> used through -> or \* while its target is destroyed)");
    Ref<Node> empty;
    // A Ref that was never set gets its own wording, which tells a missing assignment from a
    // target that went away.
    EXPECT_DEATH((void)(*empty).name, R"(Ref<vexla::Node> used through -> or \* while it is empty)");
}

}  // namespace
}  // namespace vexla::testing
