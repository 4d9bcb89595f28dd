#pragma once
// A node of the scene tree: a name, a local transform (position, scale, z-rotation in
// degrees), an active flag, owned children and owned components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/EventArg.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace vexla {

class Node : public Object {
public:
    Node(Scene& scene, std::string name);
    ~Node() override;

    std::string name;
    Vec3 localPosition;
    Vec3 localScale = Vec3::One();
    float localRotation = 0;  // z rotation in degrees, counter-clockwise

    Scene& GetScene() const { return *scene; }
    Node* GetParent() const { return parent; }

    // Active flags: the node's own, and whether it and every ancestor are active.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active) { activeSelf = active; }

    // Children, in order of creation (or of re-parenting).
    Node* CreateChild(std::string childName);
    size_t ChildCount() const { return children.size(); }
    Node* GetChild(size_t i) const { return children[i].get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    // First direct child with that name that is not destroyed.
    Node* FindChild(std::string_view childName) const;
    // Moves this node under another parent. With keepWorld the world position, scale and
    // rotation stay as they were; otherwise the local values stay.
    void SetParent(Node* newParent, bool keepWorld = false);

    // World transform, derived from the parent chain.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    Vec3 WorldScale() const;
    float WorldRotation() const;
    // A point in this node's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }
    // The first live component of type T on this node.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This node first, then its descendants depth-first; inactive nodes are searched too.
    template <class T>
    T* GetComponentInChildren() const {
        if (!IsAlive()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the handler of that name on every live component of this node that has one.
    // A destroyed or inactive node receives nothing.
    void SendMessage(std::string_view message) const;
    void SendMessage(std::string_view message, const EventArg& arg) const;

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void Dispatch(std::string_view message, const EventArg* arg) const;
    void MarkSubtreeDestroyed();
    template <class T>
    void CollectInChildren(std::vector<T*>& out) const {
        if (!IsAlive()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children) child->CollectInChildren(out);
    }

    Scene* scene;
    Node* parent = nullptr;
    bool activeSelf = true;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const { return node->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren() const { return node->GetComponentInChildren<T>(); }

}  // namespace vexla
