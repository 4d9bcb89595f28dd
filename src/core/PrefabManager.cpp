/*
 * Keeps a list of named builders and runs one to make each clone. A lookup by name yields a
 * template, whose Build creates a root node in the manager's scene and lets the builder fill it,
 * so clones share no nodes.
 */
#include "core/PrefabManager.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace vexla {

PrefabManager* PrefabManager::instance = nullptr;

Node* ObjectTemplate::Build(Scene& scene, Node* parent) const {
    if (!build) return nullptr;
    Node* root = scene.CreateNode(name, parent);
    // The root exists under its parent before the builder runs, so the builder can add to it
    // directly.
    build(*root);
    return root;
}

void PrefabManager::Awake() { instance = this; }

void PrefabManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PrefabManager::AddPrefab(std::string name, std::function<void(Node&)> build) {
    prefabs.push_back({std::move(name), std::move(build)});
}

// The result points into prefabs, so don't keep it across AddPrefab: growing the vector may move
// its elements. With duplicate names the earliest one added wins.
const ObjectTemplate* PrefabManager::GetPrefab(std::string_view withName) const {
    for (const auto& p : prefabs)
        if (p.name == withName) return &p;
    return nullptr;
}

Node* PrefabManager::Instantiate(const ObjectTemplate* prefab, Node* _parent) {
    if (!prefab) return nullptr;
    return prefab->Build(GetScene(), _parent);
}

Node* PrefabManager::Instantiate(std::string_view _name, Node* _parent) {
    const ObjectTemplate* prefab = GetPrefab(_name);
    if (!prefab) {
        LogError("PrefabManager has no template named " + std::string(_name));
        return nullptr;
    }
    return Instantiate(prefab, _parent);
}

}  // namespace vexla
