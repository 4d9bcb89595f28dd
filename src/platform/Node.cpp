/*
 * Implements the scene tree: ownership, transforms, and message delivery to components. Each node
 * owns its children and components, while parent and scene are plain back pointers. World values
 * are not stored but worked out from the parent chain on every call, so moving a node needs no
 * update below it. Destroying only marks objects dead; the scene frees them at the end of a tick,
 * which keeps raw pointers usable while handlers run. Whatever is added under a dead node is
 * therefore marked dead too.
 */
#include "platform/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace vexla {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees gives about (0, 1). An angle of 0
// skips the trigonometry.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Scene& Component::GetScene() const { return node->GetScene(); }
Platform& Component::GetPlatform() const { return node->GetScene().GetPlatform(); }

namespace {
// The message being dispatched, for the warning of a handler that cannot take its argument.
thread_local std::string_view currentMessage;
// Set by Dispatch around each handler call and null outside of one, in which case the warning
// names no node.
thread_local const Node* currentNode = nullptr;

std::string Demangled(std::string_view name) {
    int status = 0;
    const std::string mangled(name);
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free
    // rather than delete.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : mangled;
}
}  // namespace

void WarnMessageArgumentMismatch(std::string_view expected, const EventArg* arg) {
    std::string line = "Node message ";
    line += currentMessage;
    if (currentNode) line += " to " + currentNode->name;
    line += ": handler expects an argument of type " + Demangled(expected);
    line += arg ? " but got another type" : " but the message has none";
    LogWarning(line);
}

Node::Node(Scene& s, std::string n) : name(std::move(n)), scene(&s) {}

Node::~Node() {
    // Children first, then components, so nothing outlives what it hangs under.
    children.clear();
    components.clear();
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf) return false;
    return true;
}

// The returned pointer is only borrowed; the child belongs to this node's list.
Node* Node::CreateChild(std::string childName) {
    auto owned = std::make_unique<Node>(*scene, std::move(childName));
    Node* n = owned.get();
    n->parent = this;
    // A child of a destroyed node goes with it.
    if (!IsAlive()) n->MarkDestroyed();
    children.push_back(std::move(owned));
    return n;
}

Node* Node::FindChild(std::string_view childName) const {
    for (auto& c : children)
        if (c->IsAlive() && c->name == childName) return c.get();
    return nullptr;
}

// A null parent means the scene root. The new parent's ancestors are searched first, because
// hanging a node under its own descendant would cut a loop off from the tree and make the parent
// walks endless.
void Node::SetParent(Node* newParent, bool keepWorld) {
    if (!newParent) newParent = &scene->Root();
    if (!parent || newParent == parent) return;  // the root stays where it is
    for (const Node* n = newParent; n; n = n->parent)
        if (n == this) {
            LogError("Node::SetParent would make a node its own ancestor: " + name);
            return;
        }
    // Read before the move, since these values depend on the old parent chain.
    const Vec3 wp = WorldPosition(), ws = WorldScale();
    const float wr = WorldRotation();
    std::unique_ptr<Node> self;
    if (parent) {
        auto& sib = parent->children;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        // Take ownership out of the slot before erasing it, or the erase would free this node.
        self = std::move(*it);
        sib.erase(it);
    }
    parent = newParent;
    newParent->children.push_back(std::move(self));
    if (keepWorld) {
        const Vec3 ps = newParent->WorldScale();
        // Dividing by the new parent's scale cancels it: world scale 2 under a parent of scale 4
        // needs local scale 0.5. On an axis where the parent's scale is 0 no local value can
        // restore it, so the world scale is stored as it is.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        localRotation = wr - newParent->WorldRotation();
        SetWorldPosition(wp);
    }
    // Moved under a destroyed node: it is freed with that node, so it is destroyed too.
    if (!newParent->IsAlive()) scene->Destroy(this);
}

// Each level scales, then rotates, then translates, from this node up to the root. With scale 2,
// rotation 90 and position (3, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (3, 2).
Vec3 Node::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Node* n = this; n; n = n->parent) {
        Vec2 xy = Rotate({p.x * n->localScale.x, p.y * n->localScale.y}, n->localRotation);
        p = {xy.x + n->localPosition.x, xy.y + n->localPosition.y, p.z * n->localScale.z + n->localPosition.z};
    }
    return p;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // Undo the chain from the root down to this node.
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent) chain.push_back(n);
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        Vec2 xy = Rotate({p.x - n->localPosition.x, p.y - n->localPosition.y}, -n->localRotation);
        // The steps of TransformPoint in reverse order. An axis with scale 0 has lost its
        // coordinate, so it comes back as 0 instead of dividing by zero.
        p = {n->localScale.x != 0 ? xy.x / n->localScale.x : 0, n->localScale.y != 0 ? xy.y / n->localScale.y : 0,
             n->localScale.z != 0 ? (p.z - n->localPosition.z) / n->localScale.z : 0};
    }
    return p;
}

Vec3 Node::WorldPosition() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

// localPosition lies in the parent's space, so the parent's inverse is used and this node's own
// scale and rotation play no part.
void Node::SetWorldPosition(Vec3 world) { localPosition = parent ? parent->InverseTransformPoint(world) : world; }

Vec3 Node::WorldScale() const {
    Vec3 s = localScale;
    for (const Node* n = parent; n; n = n->parent) s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
    return s;
}

// The sum is not wrapped: 350 under 20 gives 370.
float Node::WorldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent) r += n->localRotation;
    return r;
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before Awake runs, so that Awake can already reach its node and scene.
    raw->node = this;
    components.push_back(std::move(c));
    if (!IsAlive()) {
        // The node is destroyed and will be freed at the end of the tick: the component
        // is born destroyed and never enters the frame loop.
        raw->MarkDestroyed();
        return;
    }
    // Registering stamps the current tick, so Start waits for a later tick, while Awake runs right
    // here, even on an inactive node.
    scene->Register(raw);
    raw->Awake();
}

void Node::SendMessage(std::string_view message) const { Dispatch(message, nullptr); }

void Node::SendMessage(std::string_view message, const EventArg& arg) const { Dispatch(message, &arg); }

void Node::Dispatch(std::string_view message, const EventArg* arg) const {
    if (!IsAlive() || !IsActiveInHierarchy()) return;
    // An empty argument counts as none, so handlers see a null pointer in both cases.
    if (arg && !arg->HasValue()) arg = nullptr;
    // Index loop: a handler may add components to this node.
    for (size_t i = 0; i < components.size(); ++i) {
        // The component itself stays put when a handler makes the vector grow, so this pointer
        // outlasts a reallocation.
        Component* c = components[i].get();
        if (!c->IsAlive()) continue;
        if (const MessageTable* table = c->GetMessageTable())
            if (const MessageTable::Fn* fn = table->Find(message)) {
                // Handlers may send messages of their own: keep the outer one's name.
                const auto outerMessage = std::exchange(currentMessage, message);
                const auto* outerNode = std::exchange(currentNode, this);
                (*fn)(*c, arg);
                currentMessage = outerMessage;
                currentNode = outerNode;
            }
        // A handler may have destroyed this node; its remaining components then get nothing.
        if (!IsAlive()) return;
    }
}

// Stopping at a dead node is enough because everything below it is already dead: CreateChild,
// Attach and SetParent keep that rule.
void Node::MarkSubtreeDestroyed() {
    if (!IsAlive()) return;
    MarkDestroyed();
    for (auto& c : components) c->MarkDestroyed();
    for (auto& child : children) child->MarkSubtreeDestroyed();
}

}  // namespace vexla
