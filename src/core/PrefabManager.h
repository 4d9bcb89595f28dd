#pragma once
// Object templates by name. A template is a builder that makes a fresh node tree (the
// root's name is the template's name) with its components configured; cloning it under a
// parent gives the clone the template's own local transform.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace vexla {

struct ObjectTemplate {
    std::string name;
    // Fills a fresh root node: its local transform, components and children.
    std::function<void(Node& root)> build;

    // Makes a clone under parent (the scene root when none). Nothing without a builder.
    Node* Build(Scene& scene, Node* parent) const;
};

class PrefabManager : public Component {
public:
    static PrefabManager* instance;

    std::vector<ObjectTemplate> prefabs;

    void Awake() override;
    void OnDestroy() override;

    // Adds a template (the scene content does this when the scene is built).
    void AddPrefab(std::string name, std::function<void(Node& root)> build);
    // The first template of that name, or nothing.
    const ObjectTemplate* GetPrefab(std::string_view withName) const;
    // A clone of the template under _parent (the scene root when none), or nothing.
    Node* Instantiate(const ObjectTemplate* prefab, Node* _parent);
    Node* Instantiate(std::string_view _name, Node* _parent);
};

}  // namespace vexla
