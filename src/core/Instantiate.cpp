/*
 * Holds the untemplated part of Instantiate<T>: finding and cloning a template by name, and
 * discarding a clone that lacks the wanted component. The type arrives as text because it is
 * needed here only for error lines.
 */
#include "core/Instantiate.h"

#include "core/PrefabManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace vexla {
namespace detail {

namespace {
// Gives error lines the form of the failed call, such as Instantiate<BasicButton>("BasicButton").
std::string Call(std::string_view templateName, const std::string& asked) {
    return "Instantiate<" + asked + ">(\"" + std::string(templateName) + "\")";
}
}  // namespace

Node* CloneTemplate(std::string_view templateName, Node* parent, const std::string& asked) {
    PrefabManager* prefabs = PrefabManager::instance;
    if (!prefabs) {
        LogError(Call(templateName, asked) + ": there is no PrefabManager in the scene");
        return nullptr;
    }
    const ObjectTemplate* prefab = prefabs->GetPrefab(templateName);
    if (!prefab) {
        LogError(Call(templateName, asked) + ": there is no object template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return prefabs->Instantiate(prefab, parent);
}

void RejectClone(Node& clone, std::string_view templateName, const std::string& asked) {
    LogError(Call(templateName, asked) + ": the template's clone has no " + asked);
    // The clone already belongs to the scene, so returning null to the caller would not remove it.
    clone.GetScene().Destroy(&clone);
}

}  // namespace detail
}  // namespace vexla
