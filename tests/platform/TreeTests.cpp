// The scene tree: component lookups and transforms through the parent chain.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "platform/Log.h"

namespace vexla::testing {
namespace {

class Marker : public Component {
public:
    explicit Marker(std::string t) : tag(std::move(t)) {}
    std::string tag;
};
class SpecialMarker : public Marker {
public:
    using Marker::Marker;
};
class Other : public Component {};

// Turns the found components into their tags, so that one comparison checks both which ones were
// found and in what order.
std::vector<std::string> Tags(const std::vector<Marker*>& markers) {
    std::vector<std::string> out;
    for (auto* m : markers) out.push_back(m->tag);
    return out;
}

class Tree : public EngineTest {};

TEST_F(Tree, GetComponentFindsTheFirstLiveComponentOfTheType) {
    Node* n = scene.CreateNode("n");
    EXPECT_EQ(n->GetComponent<Marker>(), nullptr);
    n->AddComponent<Other>();
    // The derived marker is added before the plain one. A lookup by the base type must return it
    // because it comes first, while a lookup for SpecialMarker must not fall back to the plain
    // marker once this one is destroyed.
    auto* first = n->AddComponent<SpecialMarker>("first");
    auto* second = n->AddComponent<Marker>("second");
    EXPECT_EQ(n->GetComponent<Marker>(), first);  // a derived class counts as its base
    EXPECT_EQ(n->GetComponent<SpecialMarker>(), first);
    EXPECT_EQ(Tags(n->GetComponents<Marker>()), (std::vector<std::string>{"first", "second"}));
    // A lookup started from a component searches the node it sits on, so both sides find the same
    // Other.
    EXPECT_EQ(second->GetComponent<Other>(), n->GetComponent<Other>());

    scene.Destroy(first);
    EXPECT_EQ(n->GetComponent<Marker>(), second);
    EXPECT_EQ(n->GetComponent<SpecialMarker>(), nullptr);
}

TEST_F(Tree, GetComponentInChildrenSearchesTheNodeFirstThenDepthFirst) {
    //  top
    //  ├── a
    //  │   └── a1 (Marker "a1")
    //  │       └── a1x (Marker "a1x")
    //  └── b (Marker "b"), inactive
    //      └── b1 (Marker "b1")
    Node* top = scene.CreateNode("top");
    Node* a = scene.CreateNode("a", top);
    Node* a1 = scene.CreateNode("a1", a);
    Node* a1x = scene.CreateNode("a1x", a1);
    Node* b = scene.CreateNode("b", top);
    Node* b1 = scene.CreateNode("b1", b);
    // The markers are attached in an order that differs from the tree's. The results must follow
    // the children of each node, not the time at which a component was added.
    b->AddComponent<Marker>("b");  // added first, but b's subtree comes after a's
    b1->AddComponent<Marker>("b1");
    a1x->AddComponent<Marker>("a1x");
    a1->AddComponent<Marker>("a1");
    b->SetActive(false);

    EXPECT_EQ(top->GetComponentInChildren<Marker>()->tag, "a1");
    // A node comes before its children, and a whole subtree before the next sibling: a has no
    // marker, then come a1 and a1x, then b and b1. Being inactive does not hide b or what lies
    // below it.
    EXPECT_EQ(Tags(top->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"a1", "a1x", "b", "b1"}));

    top->AddComponent<Marker>("top");
    EXPECT_EQ(top->GetComponentInChildren<Marker>()->tag, "top");
    EXPECT_EQ(b->GetComponentInChildren<Marker>()->tag, "b");  // inactive nodes are searched too
    EXPECT_EQ(a->GetComponentInChildren<Other>(), nullptr);

    // Destroyed subtrees are skipped at once.
    scene.Destroy(a1);
    // The node a is still alive, but its only markers were on a1 and a1x, and destroying a1 takes
    // its child along. Starting the search at the destroyed node itself finds nothing either.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(Tags(top->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"top", "b", "b1"}));
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(Tree, FindChildAndChildrenInCreationOrder) {
    Node* p = scene.CreateNode("p");
    Node* x = scene.CreateNode("x", p);
    Node* y = scene.CreateNode("y", p);
    ASSERT_EQ(p->ChildCount(), 2u);
    EXPECT_EQ(p->GetChild(0), x);
    EXPECT_EQ(p->GetChild(1), y);
    EXPECT_EQ(p->FindChild("y"), y);
    EXPECT_EQ(p->FindChild("z"), nullptr);
    EXPECT_EQ(x->GetParent(), p);
    // A node created without a parent hangs below the scene root, not below null.
    EXPECT_EQ(p->GetParent(), &scene.Root());
}

// Compares each axis within a tolerance, since sine and cosine in floating point leave small
// errors: a turn by 90 degrees does not give an exact zero. The label tells which row or step of a
// test failed.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& label, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << label;
    EXPECT_NEAR(actual.y, expected.y, tol) << label;
    EXPECT_NEAR(actual.z, expected.z, tol) << label;
}

// One row of the transform table: the parent's local values, the child's local values, then the
// world values expected for the child. Rotations are in degrees and turn x and y only; z is just
// scaled and moved.
struct ChainCase {
    const char* label;
    Vec3 parentPos, parentScale;
    float parentRot;
    Vec3 childPos, childScale;
    float childRot;
    Vec3 worldPos, worldScale;
    float worldRot;
};

// The parent's scale is applied first, then its rotation, then its position. In the row with
// rotation and scale, (1, 0.5) becomes (2, 1), turns by 90 degrees to (-1, 2) and moves by 10 to
// (9, 2). Scales multiply and rotations add up along the chain.
TEST_F(Tree, WorldTransformThroughTheParentChain) {
    const std::vector<ChainCase> cases = {
        {"identity parent", {0, 0, 0}, {1, 1, 1}, 0, {1, 2, 3}, {1, 1, 1}, 0, {1, 2, 3}, {1, 1, 1}, 0},
        {"translated parent", {10, -5, 1}, {1, 1, 1}, 0, {1, 2, 3}, {2, 2, 1}, 0, {11, -3, 4}, {2, 2, 1}, 0},
        {"scaled parent", {1, 1, 0}, {2, 3, 4}, 0, {1, 1, 1}, {0.5f, 2, 1}, 0, {3, 4, 4}, {1, 6, 4}, 0},
        {"rotated parent", {10, 0, 0}, {1, 1, 1}, 90, {1, 0, 0}, {1, 1, 1}, 30, {10, 1, 0}, {1, 1, 1}, 120},
        {"rotated and scaled parent", {10, 0, 0}, {2, 2, 1}, 90, {1, 0.5f, -2}, {1, 1, 1}, 0, {9, 2, -2}, {2, 2, 1}, 90},
        {"negative rotation", {0, 0, 0}, {1, 1, 1}, -90, {0, 2, 0}, {1, 1, 1}, 0, {2, 0, 0}, {1, 1, 1}, -90},
    };
    for (const auto& c : cases) {
        Node* p = scene.CreateNode("p");
        p->localPosition = c.parentPos;
        p->localScale = c.parentScale;
        p->localRotation = c.parentRot;
        Node* ch = scene.CreateNode("c", p);
        ch->localPosition = c.childPos;
        ch->localScale = c.childScale;
        ch->localRotation = c.childRot;
        ExpectNear(ch->WorldPosition(), c.worldPos, std::string(c.label) + " position");
        ExpectNear(ch->WorldScale(), c.worldScale, std::string(c.label) + " scale");
        EXPECT_NEAR(ch->WorldRotation(), c.worldRot, 1e-4f) << c.label;
    }
}

TEST_F(Tree, ThreeLevelChainAndTransformPoint) {
    Node* a = scene.CreateNode("a");
    a->localPosition = {1, 0, 0};
    a->localRotation = 90;
    Node* b = scene.CreateNode("b", a);
    b->localPosition = {2, 0, 0};
    b->localScale = {3, 3, 1};
    Node* c = scene.CreateNode("c", b);
    c->localPosition = {1, 0, 0};
    // a maps (x, y) to (1 - y, x); b to (2 + 3x, 3y) in a's space.
    ExpectNear(b->WorldPosition(), {1, 2, 0}, "b");
    // The origin of c is (1, 0) in b, which becomes (5, 0) in a and (1, 5) in the world.
    ExpectNear(c->WorldPosition(), {1, 5, 0}, "c");
    // The point (0, 1) of c is (1, 1) in b, then (5, 3) in a, and so (1 - 3, 5) in the world.
    ExpectNear(c->TransformPoint({0, 1, 0}), {-2, 5, 0}, "point of c");
}

TEST_F(Tree, SetWorldPositionAndInverseTransformPointRoundTrip) {
    Node* a = scene.CreateNode("a");
    a->localPosition = {3, -2, 5};
    // Uneven scale above a rotated child shears the child's space, which a single world position,
    // rotation and scale cannot express. The inverse must therefore account for the whole chain.
    // No scale here is zero, since a zero scale could not be undone.
    a->localScale = {2, 0.5f, 2};
    a->localRotation = 37;
    Node* b = scene.CreateNode("b", a);
    b->localPosition = {-1, 4, 1};
    b->localScale = {1.5f, 1.5f, 1};
    b->localRotation = -110;
    Node* c = scene.CreateNode("c", b);

    for (Vec3 target : {Vec3{0, 0, 0}, Vec3{7.5f, -3.25f, 2}, Vec3{-100, 40, -9}}) {
        c->SetWorldPosition(target);
        ExpectNear(c->WorldPosition(), target, "SetWorldPosition", 1e-3f);
        ExpectNear(b->InverseTransformPoint(b->TransformPoint(target)), target, "inverse of transform", 1e-3f);
        ExpectNear(b->TransformPoint(b->InverseTransformPoint(target)), target, "transform of inverse", 1e-3f);
        // As b is the parent of c, taking c's world position back into b's space must give exactly
        // the local position that SetWorldPosition stored, within the tolerance.
        ExpectNear(b->InverseTransformPoint(c->WorldPosition()), c->localPosition, "local of world", 1e-3f);
    }
}

TEST_F(Tree, SetParentKeepsTheLocalValuesOrTheWorldValues) {
    Node* from = scene.CreateNode("from");
    from->localPosition = {1, 1, 0};
    Node* to = scene.CreateNode("to");
    to->localPosition = {10, 0, 2};
    to->localScale = {2, 2, 1};
    to->localRotation = 90;

    Node* keepLocal = scene.CreateNode("keepLocal", from);
    keepLocal->localPosition = {1, 0, 0};
    // By default the local values stay and the node jumps in the world: (1, 0) is doubled to (2,
    // 0), turned by 90 degrees to (0, 2) and moved to (10, 2), with z taken from the new parent.
    keepLocal->SetParent(to);
    EXPECT_EQ(keepLocal->GetParent(), to);
    EXPECT_EQ(from->ChildCount(), 0u);
    EXPECT_EQ(to->GetChild(0), keepLocal);
    ExpectNear(keepLocal->localPosition, {1, 0, 0}, "local kept");
    ExpectNear(keepLocal->WorldPosition(), {10, 2, 2}, "new world");

    Node* keepWorld = scene.CreateNode("keepWorld", from);
    keepWorld->localPosition = {1, 0, 0};
    keepWorld->localScale = {4, 4, 1};
    keepWorld->localRotation = 30;
    // Read before the move, because afterwards the world values are computed through the new
    // parent and there would be nothing left to compare with.
    const Vec3 wp = keepWorld->WorldPosition(), ws = keepWorld->WorldScale();
    const float wr = keepWorld->WorldRotation();
    // With true the local values are recomputed so that the node stays where it is. The scale of 4
    // below a parent scaled by 2 becomes 2, and the rotation of 30 below one of 90 becomes -60 or
    // an equal angle.
    keepWorld->SetParent(to, true);
    EXPECT_EQ(keepWorld->GetParent(), to);
    ExpectNear(keepWorld->WorldPosition(), wp, "world position kept");
    ExpectNear(keepWorld->WorldScale(), ws, "world scale kept");
    EXPECT_NEAR(keepWorld->WorldRotation(), wr, 1e-4f);
    ExpectNear(keepWorld->localScale, {2, 2, 1}, "local scale");

    // No parent means the scene root.
    keepWorld->SetParent(nullptr, true);
    EXPECT_EQ(keepWorld->GetParent(), &scene.Root());
    ExpectNear(keepWorld->localPosition, wp, "at the root local is world");
}

// A node placed below its own descendant would form a loop cut off from the root, and a walk up
// the parents would never end. Both the indirect and the direct case leave the tree as it was and
// log one line each.
TEST_F(Tree, SetParentRefusesToMakeANodeItsOwnAncestor) {
    Node* a = scene.CreateNode("a");
    Node* b = scene.CreateNode("b", a);
    LogCapture log;
    a->SetParent(b);
    EXPECT_EQ(a->GetParent(), &scene.Root());
    EXPECT_EQ(b->GetParent(), a);
    a->SetParent(a);
    EXPECT_EQ(a->GetParent(), &scene.Root());
    EXPECT_EQ(log.Count("own ancestor"), 2u);
}

}  // namespace
}  // namespace vexla::testing
